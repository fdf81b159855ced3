#pragma once
// The shared file dialog for opening and saving files. The player keeps one
// object, cdOpenFile of the main window; its properties keep their values
// between callers, so a property one caller sets stays in force for the next
// caller that does not set it.
//
// Callers set what they need, call ShowOpen or ShowSave, then read FileName:
// empty text means the dialog was cancelled.

#include <QString>
#include <QStringList>
#include <algorithm>

#include "player/core/MediaKinds.h"

class QWidget;

namespace zel {

class Cmdlg {
  public:
    // Dialog options (the classic flag bits the callers pass).
    static constexpr long kAllowMultiSelect = 0x200;
    static constexpr long kNoDereferenceLinks = 0x100000;

    Cmdlg();

    // Shows the dialog for opening a file and updates the results.
    void ShowOpen();
    // Shows the dialog for saving a file and updates the results.
    void ShowSave();

    // The part of the text before its first NUL (the whole text when it holds none).
    static QString TrimNull(const QString& text);

    // Before a dialog the proposed name; after it the chosen file: its full
    // path, or with multiple selection and several files the folder, a NUL,
    // each name followed by a NUL, and one more NUL. Empty after a cancel.
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& sFilename) { fileName_ = sFilename; }
    // The chosen file's name without folder.
    QString Filetitle() const { return fileTitle_; }
    void SetFiletitle(const QString& sFileTitle) { fileTitle_ = sFileTitle; }
    // Pairs of a description and a pattern list, separated by "|" (or NUL):
    // "Audio (*.wav;*.mp3)|*.wav;*.mp3|All Files (*.*)|*.*".
    QString Filter() const { return filter_; }
    void SetFilter(const QString& sFilter) { filter_ = sFilter; }
    // 1-based entry of the filter selected when the dialog opens; 0 stores 1.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int iFilterIndex) { filterIndex_ = iFilterIndex == 0 ? 1 : iFilterIndex; }
    // Folder the dialog opens in; empty: the platform's choice.
    QString InitDir() const { return initDir_; }
    void SetInitDir(const QString& sInitDir) { initDir_ = sInitDir; }
    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString& sDialogTitle) { dialogTitle_ = sDialogTitle; }
    // Added to a typed name that has none; empty: nothing is added.
    QString DefaultExtension() const { return defaultExtension_; }
    void SetDefaultExtension(const QString& s) { defaultExtension_ = s; }
    long Flags() const { return flags_; }
    void SetFlags(long lFlags) { flags_ = lFlags; }
    // Owner window; nullptr: the dialog has no owner.
    QWidget* hWnd() const { return owner_; }
    void SethWnd(QWidget* lhWnd) { owner_ = lhWnd; }
    // Room for the chosen path or paths, in characters; below 1024 stores 1024.
    int MaxFileSize() const { return maxFileSize_; }
    void SetMaxFileSize(int iMaxFileSize) { maxFileSize_ = std::max(iMaxFileSize, 1024); }
    // True after a dialog that ended without a choice.
    bool CancelPressed() const { return cancelPressed_; }
    // The folder of the last file chosen in a dialog of this object; empty
    // before the first choice.
    QString LastFolder() const { return lastFolder_; }

  private:
    void Show(bool save);

    QString fileName_;
    QString fileTitle_;
    QString filter_;
    int filterIndex_ = 1;
    QString initDir_;
    QString dialogTitle_;
    QString defaultExtension_;
    long flags_ = 0;
    QWidget* owner_ = nullptr;
    int maxFileSize_ = 2048;
    bool cancelPressed_ = false;
    QString lastFolder_;
};

// The user's folders a dialog may start in, as the desktop names them
// (xdg-user-dirs: MUSIC, VIDEOS, PICTURES); empty where none is set up.
struct UserFolders {
    QString music;
    QString videos;
    QString pictures;
    QString home;
};
UserFolders DesktopUserFolders();

// Where a dialog opens when its caller names no folder: the last folder used,
// else the user's Videos or Pictures folder for a dialog whose first file type
// holds only films or only pictures, else the Music folder, else home. A
// folder that does not exist (any more) is passed over.
QString DialogStartFolder(const QString& lastFolder, const QStringList& qtFilters,
                          const UserFolders& folders);

// The filter text turned into Qt's filter list: one "description (patterns)"
// entry per pair. Blanks around the patterns are dropped, "*.*" matches every
// file (also one without a dot), a description's own "(...)" is replaced by
// the patterns, and a trailing description without patterns is left out.
QStringList QtFilterList(const QString& filterText);

// Chosen full paths in the dialog's result form: one path as it is; several as
// the folder, a NUL, each name followed by a NUL, and one more NUL.
QString SelectionText(const QStringList& chosenPaths);

// The media files the player opens, as the dialog's filter text: all supported
// types, then audio, movies and pictures, then every file (MediaKinds.h).
inline const QString kMediaFilesFilter = MediaFilesDialogFilter();
// The main window's open command offers the same.
inline const QString kMediaOrAnyFileFilter = kMediaFilesFilter;

// The full paths a FileName answer names: one path, or (several chosen) the
// folder, a NUL and each chosen name followed by a NUL. Empty for no answer.
QStringList SelectedPaths(const QString& answer);

}  // namespace zel
