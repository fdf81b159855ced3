#include "player/desktop/frmFileTypes.h"

#include "player/core/Failure.h"
#include "player/core/Modal.h"
#include "player/core/Units.h"
#include "player/desktop/FileAssociation.h"

namespace zel {
namespace {

const QString kExplanation = QStringLiteral(
    "Select the file types you'd like to associate with the Player. When a file type is "
    "associated with Zel_Player, it will be used as the default Player when opening files from "
    "Windows Explorer.");

}  // namespace

frmFileTypes::frmFileTypes()
    : ZelForm(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmFileTypes"));
    setWindowTitle(QStringLiteral("File Type handling"));
    setFixedSize(TwipsToPixels(4035), TwipsToPixels(3585));
    BuildControls();
    BuildPopUpMenu();
}

frmFileTypes::~frmFileTypes() {
    delete mnuPopUp;  // a top-level menu: no parent owns it
}

void frmFileTypes::BuildControls() {
    Label1 = new QLabel(kExplanation, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstFileTypes = new QListWidget(this);
    lstFileTypes->setObjectName(QStringLiteral("lstFileTypes"));
    lstFileTypes->setSelectionMode(QAbstractItemView::MultiSelection);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    cmdSave = new QPushButton(QStringLiteral("Save and Exit"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));

    struct Place {
        QWidget* control;
        QRect twips;
    };
    const Place places[] = {
        {Label1, {120, 120, 3855, 810}},
        {lstFileTypes, {120, 960, 2535, 2565}},
        {Command2, {2760, 2640, 1215, 375}},
        {cmdSave, {2760, 3120, 1215, 375}},
    };
    for (const Place& p : places)
        SetFormPlace(*p.control, p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height());
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { RunCommand([this] { cmdSave_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Command2_Click(); }); });
}

void frmFileTypes::Form_Load() {
    for (const FileKind& kind : FileKinds()) lstFileTypes->addItem(QLatin1String(kind.entry));
    for (int row = 0; row < lstFileTypes->count(); ++row) {
        QListWidgetItem* item = lstFileTypes->item(row);
        const QString value = ReadRegistryString(u'.' + item->text());
        item->setSelected(IsPlayerAssociation(value));
    }
}

void frmFileTypes::cmdSave_Click() {
    const ProgramLocation program = ProgramLocation::Current();
    QStringList failures;
    {
        AssociationBatch batch;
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
    // now opens these files with the player when it does not.
    if (!failures.isEmpty()) {
        MsgBox(QStringLiteral("Not every file type could be associated with Zel_Player:\n\n") +
                   failures.join(u'\n'),
               vbExclamation);
    }
    Unload();
}

void frmFileTypes::Command2_Click() {
    Unload();
}

}  // namespace zel
