#pragma once
// The playlist's entries as the tag worker reads them: the rows on screen
// first, then every entry whose tags are not known yet; what it finds goes
// into the model by the entry's identity. A row then shows "Artist - Title"
// and its length (RowTexts.h).

#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>
#include <unordered_set>

#include "player/mediainfo/PlaylistTagFill.h"
#include "player/playlist/PlaylistModel.h"

namespace zel {

// The length a row shows at its right edge (a QString, "3:45" or empty).
inline constexpr int kRowLengthRole = Qt::UserRole + 1;

// The text of a row with tags: "Artist - Title"; empty when the entry has no
// title (the row then shows its file name).
QString TaggedRowText(const EntryTags* tags);
// "3:45"; empty while the length is not known.
QString RowLengthText(const EntryTags* tags);

// "Total 1:23:45" over the entries whose length is known, "+" after it while
// some are not; empty while no length is known.
QString TotalLengthCaption(const PlaylistModel& model);

class PlaylistTagSource final : public QObject, public ITaggedPlaylist {
    Q_OBJECT
  public:
    // Reads with TagLib through the cache in the user's cache folder; the
    // rows on screen are those of `view`. Starts reading what the model holds.
    PlaylistTagSource(PlaylistModel& model, QListView& view,
                      std::unique_ptr<ITagReader> reader = CreateTagLibTagReader(),
                      const QString& cachePath = TagCache::DefaultPath());

    std::vector<TagRequest> EntriesToRead() const override;
    void SetEntryTags(EntryId id, const RowTags& tags) override;
    void EntryTagsChanged() override {}

  private:
    // Entries came, went or scrolled into view: asks again once the events
    // of the moment are handled.
    void ScheduleRefresh();

    // A CUE track brings its title from its sheet; its file is read for its
    // length only (the last track runs to the file's end), once.
    bool NeedsFileLength(int row) const;

    PlaylistModel& model_;
    QPointer<QListView> view_;
    std::unordered_set<EntryId> fileLengthsAsked_;
    bool refreshScheduled_ = false;
    PlaylistTagFill fill_;
};

// Paints a row's length right-aligned after its text. A row is never wider
// than the list: a long text is cut short and the length stays in sight.
class PlaylistRowDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zel
