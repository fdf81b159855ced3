/*
 * Fills a menu from one table that ties each action field to its object name, caption and command,
 * then keeps the changeable items in step with the player. Choosing an item passes its command to
 * RunCommand, and the command calls the playback controller or a panel callback. Refresh runs at
 * the end of construction and again whenever the menu is about to open.
 */
#include "player/desktop/TrayMenu.h"

#include <QCoreApplication>

#include "player/core/Failure.h"
#include "player/shell/PlaybackController.h"

namespace zel {

TrayMenu::TrayMenu(PlaybackController& playback, PanelCommands panel, QWidget* parent)
    : QMenu(parent), playback_(playback), panel_(std::move(panel)) {
    setObjectName(QStringLiteral("mnuTray"));
    struct Item {
        // Refers to the member pointer itself, so the loop below stores each new action in the
        // menu's own field.
        QAction*& field;
        const char* name;
        const char* caption;
        std::function<void()> command;
    };
    PlaybackController* p = &playback_;
    const Item items[] = {
        {mnuTrayPlayPause, "mnuTrayPlayPause", QT_TRANSLATE_NOOP("TrayMenu", "Play / Pause"),
         [p] { p->PlayPause(); }},
        {mnuTrayStop, "mnuTrayStop", QT_TRANSLATE_NOOP("TrayMenu", "Stop"), [p] { p->Stop(); }},
        {mnuTrayPrevious, "mnuTrayPrevious", QT_TRANSLATE_NOOP("TrayMenu", "Previous"),
         [p] { p->Previous(); }},
        {mnuTrayNext, "mnuTrayNext", QT_TRANSLATE_NOOP("TrayMenu", "Next"), [p] { p->Next(); }},
        {mnuTrayStopAfterCurrent, "mnuTrayStopAfterCurrent",
         QT_TRANSLATE_NOOP("TrayMenu", "Stop after current"), [p] { p->ToggleStopAfterCurrent(); }},
        {mnuTrayShowPanel, "mnuTrayShowPanel", QT_TRANSLATE_NOOP("TrayMenu", "Show the panel"),
         [this] {
             if (panel_.toggle) panel_.toggle();
         }},
        {mnuTrayQuit, "mnuTrayQuit", QT_TRANSLATE_NOOP("TrayMenu", "Quit"),
         [this] {
             if (panel_.quit) panel_.quit();
         }},
    };
    for (const Item& item : items) {
        // Comparing addresses tells which member an entry refers to; Quit gets no separator and
        // stays in the panel's group.
        if (&item.field == &mnuTrayStopAfterCurrent || &item.field == &mnuTrayShowPanel)
            addSeparator();
        item.field = addAction(QCoreApplication::translate("TrayMenu", item.caption));
        item.field->setObjectName(QLatin1String(item.name));
        // The command is copied into the lambda because the table is gone once the constructor
        // returns.
        connect(item.field, &QAction::triggered, this,
                [command = item.command] { RunCommand(command); });
    }
    mnuTrayStopAfterCurrent->setCheckable(true);
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::Refresh);
    Refresh();
}

void TrayMenu::Refresh() {
    // setChecked does not emit triggered, so showing the state here cannot toggle it in the
    // controller.
    mnuTrayStopAfterCurrent->setChecked(playback_.StopsAfterCurrent());
    // Without a shown callback the panel counts as hidden.
    const bool shown = panel_.shown && panel_.shown();
    mnuTrayShowPanel->setText(shown ? QCoreApplication::translate("TrayMenu", "Hide the panel")
                                    : QCoreApplication::translate("TrayMenu", "Show the panel"));
}

}  // namespace zel
