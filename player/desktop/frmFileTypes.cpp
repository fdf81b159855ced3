/*
 * Lets the user choose which kinds of file the player opens. Form_Load fills the list, selects the
 * kinds now associated and remembers them in associatedAtLoad_. Saving compares that record with
 * the present selection: kinds given up are unregistered first, then the selected ones are
 * registered, and failures are gathered into one message. A row's number is also its index in
 * FileKinds() and in associatedAtLoad_, so the list must keep its order.
 */
#include "player/desktop/frmFileTypes.h"

#include <QCoreApplication>
#include <QGridLayout>

#include "player/core/Failure.h"
#include "player/core/Modal.h"
#include "player/core/Units.h"
#include "player/desktop/FileAssociation.h"

namespace zel {
namespace {

// The macro only marks the text for the translators; the lookup happens in BuildControls, which
// must use the same context, "frmFileTypes".
const char* const kExplanation = QT_TRANSLATE_NOOP(
    "frmFileTypes",
    "Select the file types you'd like to associate with the Player. Zel_Player then becomes "
    "the default application for them: opening such a file from the file manager or the "
    "desktop plays it here. Each click selects or deselects one type, so several can be "
    "selected; a type deselected and saved goes back to the program that had it before.");

}  // namespace

// Builds the controls and the popup menu but leaves the list empty until Form_Load, so the menu
// can be used without the list.
frmFileTypes::frmFileTypes()
    : ZelForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmFileTypes"));
    setWindowTitle(QCoreApplication::translate("frmFileTypes", "File Type handling"));
    BuildControls();
    BuildPopUpMenu();
}

frmFileTypes::~frmFileTypes() {
    delete mnuPopUp;  // a top-level menu: no parent owns it
}

void frmFileTypes::BuildControls() {
    Label1 = new QLabel(QCoreApplication::translate("frmFileTypes", kExplanation), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstFileTypes = new QListWidget(this);
    lstFileTypes->setObjectName(QStringLiteral("lstFileTypes"));
    // Each click toggles one row and leaves the others alone, as the explanation promises.
    lstFileTypes->setSelectionMode(QAbstractItemView::MultiSelection);
    lstFileTypes->setAccessibleName(QCoreApplication::translate("frmFileTypes", "File types"));
    Command2 = new QPushButton(QCoreApplication::translate("frmFileTypes", "Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    cmdSave = new QPushButton(QCoreApplication::translate("frmFileTypes", "Save and Exit"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));

    // The designed places, grown where the desktop's font needs more room so
    // that the explanation and the buttons read whole.
    auto* form = new QGridLayout(this);
    form->setContentsMargins(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(60),
                             TwipsToPixels(90));
    form->addWidget(Label1, 0, 0, 1, 2);
    form->addWidget(lstFileTypes, 1, 0, 3, 1);
    // The list spans rows 1 to 3, and row 1 takes the spare height, which pushes the two buttons
    // to the bottom right.
    form->setRowStretch(1, 1);
    form->addWidget(Command2, 2, 1);
    form->addWidget(cmdSave, 3, 1);
    Label1->setMinimumWidth(TwipsToPixels(3855));
    lstFileTypes->setMinimumSize(TwipsToPixels(2535), TwipsToPixels(2000));
    for (QPushButton* button : {Command2, cmdSave}) button->setMinimumWidth(TwipsToPixels(1215));
    const QSize designed(TwipsToPixels(4035), TwipsToPixels(3585));
    // Takes the larger of the two in each direction: a hint of 300 by 200 against a design of 269
    // by 239 gives 300 by 239. The minimum sizes above must be set first, as the hint depends on
    // them.
    setFixedSize(sizeHint().expandedTo(designed));
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { RunCommand([this] { cmdSave_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Command2_Click(); }); });
}

// Rows are added in FileKinds() order, which cmdSave_Click relies on to get from a row back to its
// kind.
void frmFileTypes::Form_Load() {
    for (const FileKind& kind : FileKinds()) lstFileTypes->addItem(QLatin1String(kind.entry));
    associatedAtLoad_.assign(static_cast<size_t>(lstFileTypes->count()), false);
    for (int row = 0; row < lstFileTypes->count(); ++row) {
        QListWidgetItem* item = lstFileTypes->item(row);
        // The key is the entry with a dot before it, so "Mpg" is looked up as ".Mpg".
        const QString value = ReadRegistryString(u'.' + item->text());
        associatedAtLoad_[static_cast<size_t>(row)] = IsPlayerAssociation(value);
        item->setSelected(IsPlayerAssociation(value));
    }
}

// The kinds shown associated when the window opened and deselected now, less
// those sharing a MIME type with a kind still selected (Mpeg and Mpg).
QList<int> frmFileTypes::DeselectedRows() const {
    // The types still wanted are collected in a pass of their own, because a selected row may come
    // after the deselected one that shares its type. With Mpeg deselected and Mpg still selected,
    // Mpeg is left out of the result; giving its type back would take it from Mpg too.
    QStringList kept;
    for (int row = 0; row < lstFileTypes->count(); ++row) {
        if (lstFileTypes->item(row)->isSelected())
            kept << MimeTypeOfExtensionKey(u'.' + lstFileTypes->item(row)->text());
    }
    QList<int> rows;
    for (int row = 0; row < lstFileTypes->count(); ++row) {
        // The size check makes a row without a reading count as not associated, so nothing is
        // given back for it.
        const bool wasAssociated = static_cast<size_t>(row) < associatedAtLoad_.size() &&
                                   associatedAtLoad_[static_cast<size_t>(row)];
        if (!wasAssociated || lstFileTypes->item(row)->isSelected()) continue;
        if (!kept.contains(MimeTypeOfExtensionKey(u'.' + lstFileTypes->item(row)->text())))
            rows << row;
    }
    return rows;
}

void frmFileTypes::cmdSave_Click() {
    const ProgramLocation program = ProgramLocation::Current();
    QStringList failures;
    {
        // The inner block ends the batch before the message box can open and before the window
        // unloads.
        AssociationBatch batch;
        // Deselected kinds give their types back before the selection is written.
        for (const int row : DeselectedRows()) {
            const FileKind& kind = FileKinds().at(static_cast<size_t>(row));
            const QString entry = lstFileTypes->item(row)->text();
            // A failure text is noted with its entry and the loop goes on, so one refused type
            // does not keep the others from being changed.
            TryStep([&] {
                const QString failure =
                    UnregisterFileType(QLatin1String(kind.progId), u'.' + entry);
                if (!failure.isEmpty()) failures << entry + QStringLiteral(": ") + failure;
            });
        }
        // Selected kinds are registered even when they were associated at load, so saving an
        // unchanged selection writes them again.
        for (int row = 0; row < lstFileTypes->count(); ++row) {
            if (!lstFileTypes->item(row)->isSelected()) continue;
            const FileKind& kind = FileKinds().at(static_cast<size_t>(row));
            const QString iconPath = KindIconPath(kind, program);
            const QString entry = lstFileTypes->item(row)->text();
            TryStep([&] {
                const QString failure =
                    RegisterFileType(QLatin1String(kind.progId), u'.' + entry,
                                     QLatin1String(kind.description), iconPath, QString(), program);
                if (!failure.isEmpty()) failures << entry + QStringLiteral(": ") + failure;
            });
        }
    }
    // One message for the whole save: the user must not believe the desktop
    // now opens these files with the player (or no longer does) when it does not.
    if (!failures.isEmpty()) {
        MsgBox(QCoreApplication::translate("frmFileTypes",
                                           "Not every file type could be changed as chosen:\n\n") +
                   failures.join(u'\n'),
               vbExclamation);
    }
    // The window closes after failures too, once the message has been dismissed.
    Unload();
}

void frmFileTypes::Command2_Click() {
    Unload();
}

}  // namespace zel
