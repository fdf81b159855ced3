#include "player/playlist/frmPlayList.h"

#include <QMenu>

#include "player/desktop/frmOptions.h"
#include "player/shell/Failure.h"
#include "player/shell/Forms.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Settings.h"
#include "player/shell/Units.h"
#include "player/shell/frmMain.h"

namespace zel {

frmPlayList::frmPlayList()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPlayList"));
    setWindowTitle(QStringLiteral("PlayList"));
    setStyleSheet(QStringLiteral("frmPlayList { background: black; }"));
    setAttribute(Qt::WA_StyledBackground);

    menuBar = new QMenuBar(this);
    QMenu* add = menuBar->addMenu(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("mnuAdd"));
    QMenu* settings = menuBar->addMenu(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    mnuRandomPlay = settings->addAction(QStringLiteral("Play files in Random order"));
    mnuRandomPlay->setObjectName(QStringLiteral("mnuRandomPlay"));
    mnuRandomPlay->setCheckable(true);
    mnuFilter = settings->addAction(QStringLiteral("Filetype Filter"));
    mnuFilter->setObjectName(QStringLiteral("mnuFilter"));
    mnuFilter->setCheckable(true);
    // The handlers invert the check marks themselves.
    connect(mnuRandomPlay, &QAction::triggered, this, [this] {
        mnuRandomPlay->setChecked(!mnuRandomPlay->isChecked());
        RunCommand([this] { mnuRandomPlay_Click(); });
    });
    connect(mnuFilter, &QAction::triggered, this, [this] {
        mnuFilter->setChecked(!mnuFilter->isChecked());
        RunCommand([this] { mnuFilter_Click(); });
    });

    lstPlayList = new QListWidget(this);
    lstPlayList->setObjectName(QStringLiteral("lstPlayList"));
    lstPlayList->setSortingEnabled(true);
    lstPlayList->setStyleSheet(
        QStringLiteral("QListWidget { background: black; color: rgb(0, 192, 192); }"));
    lstPlayList->setFont(QFont(QStringLiteral("Verdana"), 8));
    connect(lstPlayList, &QListWidget::itemDoubleClicked, this,
            [this] { RunCommand([this] { lstPlayList_DblClick(); }); });

    SetFormPlace(*this, 2970, 2130, 4050, 5190);
}

void frmPlayList::Form_Load() {
    if (forms::HasMain()) forms::frmMain().ApplyOnTopSetting(this);
    UpdateCountCaption();
    TryStep([this] {
        if (ReadBoolSetting(kSectionSettings, QStringLiteral("FiletypeFilter"), false)) {
            mnuFilter->setChecked(true);
            playerState().FiletypeFilter = true;
        }
    });
}

void frmPlayList::UpdateCountCaption() {
    setWindowTitle(QStringLiteral("PlayList - ") + QString::number(lstPlayList->count()) +
                   QStringLiteral(" files in list"));
}

void frmPlayList::LoadPlayList(const QString&, const QString&) {
    throw PlatformError("playlist files cannot be read yet");
}

void frmPlayList::mnuRandomPlay_Click() {
    PlayerState& s = playerState();
    mnuRandomPlay->setChecked(!mnuRandomPlay->isChecked());
    s.RandomPlay = mnuRandomPlay->isChecked();
    s.blnRandomFromMenu = true;
    TryStep([&] { forms::frmOptions().chkRandomPlay->setChecked(s.RandomPlay); });
    s.blnRandomFromMenu = false;
    WriteSetting(kSectionSettings, QStringLiteral("RandomPlay"), BooleanText(s.RandomPlay));
}

void frmPlayList::mnuFilter_Click() {
    mnuFilter->setChecked(!mnuFilter->isChecked());
    playerState().FiletypeFilter = mnuFilter->isChecked();
    WriteSetting(kSectionSettings, QStringLiteral("FiletypeFilter"),
                 BooleanText(playerState().FiletypeFilter));
}

void frmPlayList::lstPlayList_DblClick() {}

void frmPlayList::AddEntry(const QString& name, const QString& folder) {
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, folder + name);
    lstPlayList->addItem(item);
    UpdateCountCaption();
}

QString frmPlayList::EntryPathAt(int row) const {
    const QListWidgetItem* item = lstPlayList->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool frmPlayList::Form_QueryUnloadByUser() {
    hide();  // the user's close only hides the playlist
    return false;
}

void frmPlayList::resizeEvent(QResizeEvent* event) {
    ZelForm::resizeEvent(event);
    // The list fills the window below the menu bar, with the designed margins.
    const int barHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), barHeight);
    const int margin = TwipsToPixels(120);
    lstPlayList->setGeometry(margin, barHeight + margin / 2, std::max(0, width() - 2 * margin),
                             std::max(0, height() - barHeight - margin));
}

}  // namespace zel
