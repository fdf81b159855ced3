#pragma once
// A modal provider for tests: records every box and answers from a script.

#include <QString>
#include <deque>
#include <vector>

#include "player/core/Modal.h"

namespace zel::test {

struct ShownBox {
    QString prompt;
    int style = 0;
    QString title;
    QString defaultText;  // input boxes only
    bool input = false;
};

class ScriptedModal final : public IModalProvider {
  public:
    ScriptedModal() { SetModalProvider(this); }
    ~ScriptedModal() override { SetModalProvider(nullptr); }

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QStringList FileDialog(const FileDialogRequest& request) override;

    QString BrowseForDirectory(QWidget* owner, const QString& title,
                               const QString& initialFolder) override;

    // Answers used in order; when they run out, message boxes answer OK (or
    // Yes) and input boxes answer the empty text (Cancel).
    std::deque<int> msgBoxAnswers;
    std::deque<QString> inputAnswers;
    std::vector<ShownBox> shown;

    // File dialogs: each answer is the list of chosen full paths (empty list:
    // cancelled); when they run out the dialog is cancelled. Every request is
    // kept in `fileDialogs`.
    std::deque<QStringList> fileAnswers;
    std::vector<FileDialogRequest> fileDialogs;

    // The folder picker answers from `folderAnswers` (empty text = cancel) and
    // records each showing.
    struct ShownPicker {
        QWidget* owner = nullptr;
        QString title;
        QString initialFolder;
    };
    std::deque<QString> folderAnswers;
    std::vector<ShownPicker> pickers;
};

}  // namespace zel::test
