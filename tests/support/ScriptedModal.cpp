/*
 * Records each request before looking for an answer, then takes the next one from that dialog's
 * own queue. Unanswered requests are therefore recorded too, and an empty queue never blocks a
 * test.
 */
#include "support/ScriptedModal.h"

namespace zel::test {

int ScriptedModal::MsgBox(const QString& prompt, int style, const QString& title) {
    shown.push_back({prompt, style, title, QString(), false});
    if (!msgBoxAnswers.empty()) {
        const int answer = msgBoxAnswers.front();
        msgBoxAnswers.pop_front();
        return answer;
    }
    // The mask keeps only the low four bits of the style, so flags in higher bits do not hide a
    // yes/no box.
    return (style & 0x0F) == vbYesNo ? vbYes : vbOK;
}

QString ScriptedModal::InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
    // Input boxes share the list with message boxes, marked by the last field; style is 0.
    shown.push_back({prompt, 0, title, defaultText, true});
    if (inputAnswers.empty()) return QString();
    QString answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QStringList ScriptedModal::FileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (fileAnswers.empty()) return {};
    QStringList answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString ScriptedModal::BrowseForDirectory(QWidget* owner, const QString& title,
                                          const QString& initialFolder) {
    pickers.push_back({owner, title, initialFolder});
    if (folderAnswers.empty()) return QString();
    QString answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

}  // namespace zel::test
