#pragma once
// The one seam for modal interactions. Commands call MsgBox and InputBox; the
// desktop provider shows real dialogs, tests install a scripted provider.

#include <QString>
#include <QStringList>

class QWidget;

namespace zel {

// The application title, used as the default title of message and input boxes.
inline const QString kAppTitle = QStringLiteral("Zel_Player");

// Buttons and icon of a message box (the classic numeric style flags).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// Which button closed a message box.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// What a file dialog is asked to show. Filters are in Qt's form, one entry per
// file type: "Audio (*.wav *.mp3)".
struct FileDialogRequest {
    bool save = false;       // a dialog for saving, else for opening
    bool multiple = false;   // several files may be chosen (opening only)
    bool keepLinks = false;  // chosen links are returned as links, not their targets
    QString title;
    QString initialFolder;  // empty: the platform's choice
    QString proposedName;   // empty: none
    QStringList filters;
    int filterIndex = 0;       // 0-based entry of `filters` selected at the start
    QString defaultSuffix;     // added to a typed name without one; empty: none
    QWidget* owner = nullptr;  // nullptr: the dialog has no owner
};

class IModalProvider {
  public:
    virtual ~IModalProvider() = default;
    virtual int MsgBox(const QString& prompt, int style, const QString& title) = 0;
    // Returns the typed answer; the empty text when the box was cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // Returns the chosen files' full paths; an empty list when the dialog was
    // cancelled or could not be shown.
    virtual QStringList FileDialog(const FileDialogRequest& request) = 0;
    // The folder picker: the chosen folder, or the empty text when cancelled.
    virtual QString BrowseForDirectory(QWidget* owner, const QString& title,
                                       const QString& initialFolder) = 0;
};

// Shows a message box; an empty title means the application title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// Shows a file dialog (through the shared file dialog object Cmdlg).
QStringList ShowFileDialog(const FileDialogRequest& request);

// How many message or input boxes are open right now (nested boxes count each).
int ModalDepth();

// From now on boxes are not shown: each answers at once as if dismissed (OK,
// Cancel or No; an input box answers the empty text). Used once the program has
// been asked to end, so that nothing waits for a person any more.
void SuppressModalBoxes();

// True once boxes are suppressed: a modal interaction then answers at once.
bool ModalBoxesSuppressed();
// Boxes are shown again (a test that asked the program to end goes on).
void AllowModalBoxes();

// Counts a modal interaction as open (ModalDepth) for as long as it lives.
class ModalScope {
  public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Replaces the provider (tests). Passing nullptr restores the desktop provider.
void SetModalProvider(IModalProvider* provider);
IModalProvider& ModalProvider();

}  // namespace zel
