#pragma once
// Where the tag worker meets the playlist's model: the model names its
// entries in view order (the rows on screen first) and takes each entry's
// tags back by its identity, whatever row it has moved to meanwhile. The
// model then shows RowCaption and RowLength (RowTexts.h) per row and the sum
// of the lengths, and sorts with ComesBefore.

#include <QObject>
#include <memory>
#include <vector>

#include "player/mediainfo/TagWorker.h"

namespace zel {

class ITaggedPlaylist {
  public:
    virtual ~ITaggedPlaylist() = default;
    // Every entry whose tags are not known yet, the rows in view first.
    virtual std::vector<TagRequest> EntriesToRead() const = 0;
    // The tags of entry `id`; an entry removed meanwhile is ignored.
    virtual void SetEntryTags(EntryId id, const RowTags& tags) = 0;
    // A batch of SetEntryTags is over: the time to repaint rows and the total.
    virtual void EntryTagsChanged() = 0;
};

class PlaylistTagFill : public QObject {
    Q_OBJECT
  public:
    // `cachePath` as TagWorker takes it (TagCache::DefaultPath() in the player).
    PlaylistTagFill(ITaggedPlaylist& playlist, std::unique_ptr<ITagReader> reader,
                    const QString& cachePath);

    // After a load, an add or a scroll: what the playlist names now is read,
    // in the order it names it, ahead of what was still waiting.
    void Refresh();
    // After the list was emptied.
    void Clear();

  private:
    void Take(const QList<TagResult>& results);

    ITaggedPlaylist& playlist_;
    TagWorker worker_;
};

}  // namespace zel
