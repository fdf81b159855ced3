#pragma once
// One accessor per window. Each returns the window's single instance, creating
// it hidden and running its Form_Load the first time it is referenced after
// start or after an unload. IsLoaded asks without creating.

namespace zel {

class frmMain;
class frmPlayList;
class frmMovie;
class frmOptions;
class frmFileTypes;
class frmFileInfo;
class frmHelp;
class frmAbout;

namespace forms {

// The main window is created by the program's start, not on reference.
frmMain& frmMain();
bool HasMain();
void SetMain(zel::frmMain* main);

zel::frmPlayList& frmPlayList();
zel::frmMovie& frmMovie();
zel::frmOptions& frmOptions();
zel::frmFileTypes& frmFileTypes();
zel::frmFileInfo& frmFileInfo();
zel::frmHelp& frmHelp();
zel::frmAbout& frmAbout();

template <class Form>
bool IsLoaded();

// Unloads the window if it exists (nothing happens otherwise).
template <class Form>
void Unload();

// Unloads every secondary window at once (test teardown).
void UnloadAll();

}  // namespace forms
}  // namespace zel
