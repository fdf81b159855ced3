#pragma once
// The playlist window: the sorted list of entries and the playlist commands.

#include <QAction>
#include <QListWidget>
#include <QMenuBar>

#include "player/shell/ZelForm.h"

namespace zel {

class frmPlayList : public ZelForm {
    Q_OBJECT
  public:
    frmPlayList();
    void Form_Load() override;

    // Replaces ("NoAppend") or extends the list with the entries of a playlist file.
    void LoadPlayList(const QString& strParameter, const QString& strCommand);

    // Toggles random order, keeps the options dialog's box in step and saves it.
    void mnuRandomPlay_Click();
    // Toggles the file-type filter and saves it.
    void mnuFilter_Click();
    // Plays the selected entry (double click or Enter on the list).
    void lstPlayList_DblClick();

    // Adds one entry: the file name and its folder (ending in "/").
    void AddEntry(const QString& name, const QString& folder);
    // The full path of the entry shown at `row`; empty when there is none.
    QString EntryPathAt(int row) const;

    QListWidget* lstPlayList = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* mnuRandomPlay = nullptr;
    QAction* mnuFilter = nullptr;

  protected:
    bool Form_QueryUnloadByUser() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void UpdateCountCaption();
};

}  // namespace zel
