/*
 * Puts up the program's message boxes, input boxes and file dialogs through one replaceable
 * provider. MsgBox, InputBox and ShowFileDialog take the same path: test the suppression flag,
 * count themselves open with a ModalScope, then forward to whatever ModalProvider() returns. While
 * suppressed they return the answer of a dismissed box, touching neither the provider nor the
 * count. The provider pointer, the count and the flag are function-local statics without locks, so
 * they belong to one thread, as Qt's widgets do.
 */
#include "player/core/Modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QInputDialog>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>

#include "player/dialogs/BrowseDirectorysOnly.h"

namespace zel {
namespace {

// The masked bits are one number, not separate flags: vbExclamation (48) equals vbCritical |
// vbQuestion, so testing single bits would confuse them. Style 52 gives 52 & 0x70 = 48, a warning
// icon, and 52 & 0x0F = 4, the Yes and No buttons.
QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A box or dialog has a title and a close button, nothing to minimise or
// maximise it with.
constexpr Qt::WindowFlags kBoxFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The file list shows every column whole: the name takes what is left.
void FitColumns(QFileDialog& dialog) {
    auto* details = dialog.findChild<QTreeView*>();
    if (!details) return;
    QHeaderView* header = details->header();
    // A stretching last column would compete with the name for the spare width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all columns, which would otherwise overwrite this mode.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

class DesktopModalProvider final : public IModalProvider {
  public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        QMessageBox box(iconOf(style), title, prompt, QMessageBox::NoButton,
                        QApplication::activeWindow());
        // Replaces the whole set of flags; without Qt::Dialog among them, a box with a parent
        // would become a child widget inside it.
        box.setWindowFlags(kBoxFlags);
        switch (style & 0x0F) {
            case vbOKCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case vbYesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
            default:
                box.setStandardButtons(QMessageBox::Ok);
                break;
        }
        // Escape or the close button yields Cancel, or No in a Yes/No box, so a dismissed box
        // gives the same result as dismissedAnswer.
        switch (box.exec()) {
            case QMessageBox::Cancel:
                return vbCancel;
            case QMessageBox::Yes:
                return vbYes;
            case QMessageBox::No:
                return vbNo;
            default:
                return vbOK;
        }
    }

    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                  defaultText, &ok, kBoxFlags);
        // An accepted empty answer and a cancelled box both satisfy isEmpty().
        return ok ? answer : QString();
    }

    QStringList FileDialog(const FileDialogRequest& request) override {
        QFileDialog dialog(request.owner, request.title, request.initialFolder);
        dialog.setWindowFlags(kBoxFlags);
        dialog.setViewMode(QFileDialog::Detail);
        FitColumns(dialog);
        // Room for the name beside the size, type and date columns, as far
        // as the screen holds it.
        QSize size = dialog.sizeHint().expandedTo(QSize(760, 460));
        // The screen limit is applied last and wins over the minimum: 760x460 on an available
        // 800x600 becomes 720x460.
        if (const QScreen* screen = dialog.screen())
            size = size.boundedTo(screen->availableSize() * 0.9);
        dialog.resize(size);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // `multiple` counts only for opening; AnyFile lets the user name a file that does not
        // exist yet.
        if (request.save) {
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles
                                                : QFileDialog::ExistingFile);
        }
        if (request.keepLinks) dialog.setOption(QFileDialog::DontResolveSymlinks);
        if (!request.filters.isEmpty()) {
            // The kinds by name ("Audio", "All files"): the media filter's
            // dozens of patterns would not fit the box, and the list shows
            // what each one matches anyway.
            dialog.setOption(QFileDialog::HideNameFilterDetails);
            dialog.setNameFilters(request.filters);
            // The list is not empty here, so the upper bound is at least 0, as std::clamp needs.
            // With three filters, 7 becomes 2 and -1 becomes 0.
            const int index = std::clamp(request.filterIndex, 0, int(request.filters.size()) - 1);
            dialog.selectNameFilter(request.filters.at(index));
        }
        if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.selectedFiles();
    }

    QString BrowseForDirectory(QWidget* owner, const QString& title,
                               const QString& initialFolder) override {
        return ShowFolderPicker(owner, title, initialFolder);
    }
};

// Not owned; nullptr stands for the desktop provider.
IModalProvider*& currentProvider() {
    static IModalProvider* provider = nullptr;
    return provider;
}

QString titleOrDefault(const QString& title) {
    return title.isEmpty() ? kAppTitle : title;
}

int& depth() {
    static int open = 0;
    return open;
}

bool& suppressed() {
    static bool on = false;
    return on;
}

// The answer of a box dismissed without a choice.
int dismissedAnswer(int style) {
    // Keep these cases in step with the button sets in DesktopModalProvider::MsgBox: style 36 (4 +
    // 32) has Yes and No, so it answers vbNo.
    switch (style & 0x0F) {
        case vbOKCancel:
            return vbCancel;
        case vbYesNo:
            return vbNo;
        default:
            return vbOK;
    }
}

}  // namespace

ModalScope::ModalScope() {
    ++depth();
}

// Runs on an exception too, so a provider that throws leaves the count right.
ModalScope::~ModalScope() {
    --depth();
}

bool ModalBoxesSuppressed() {
    return suppressed();
}

IModalProvider& ModalProvider() {
    static DesktopModalProvider desktop;
    // Read anew on each call, so a replacement takes effect from the next box.
    IModalProvider* p = currentProvider();
    return p ? *p : desktop;
}

// The caller keeps ownership, and the provider must live until another one or nullptr is set.
void SetModalProvider(IModalProvider* provider) {
    currentProvider() = provider;
}

QStringList ShowFileDialog(const FileDialogRequest& request) {
    if (suppressed()) return {};
    // Lives until the provider has returned, so ModalDepth() includes this dialog while it runs.
    ModalScope open;
    return ModalProvider().FileDialog(request);
}

int ModalDepth() {
    return depth();
}

// Affects later calls only; a box already open stays open.
void SuppressModalBoxes() {
    suppressed() = true;
}

void AllowModalBoxes() {
    suppressed() = false;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    if (suppressed()) return dismissedAnswer(style);
    ModalScope open;
    return ModalProvider().MsgBox(prompt, style, titleOrDefault(title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    // `defaultText` is not taken as the answer: suppression counts as cancelling.
    if (suppressed()) return QString();
    ModalScope open;
    return ModalProvider().InputBox(prompt, titleOrDefault(title), defaultText);
}

}  // namespace zel
