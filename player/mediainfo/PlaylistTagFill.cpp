#include "player/mediainfo/PlaylistTagFill.h"

namespace zel {

PlaylistTagFill::PlaylistTagFill(ITaggedPlaylist& playlist, std::unique_ptr<ITagReader> reader,
                                 const QString& cachePath)
    : playlist_(playlist), worker_(std::move(reader), cachePath) {
    // The worker emits from its own thread: the results arrive queued, on
    // the thread this object lives on.
    connect(&worker_, &TagWorker::TagsRead, this, &PlaylistTagFill::Take, Qt::QueuedConnection);
}

void PlaylistTagFill::Refresh() {
    worker_.Read(playlist_.EntriesToRead());
}

void PlaylistTagFill::Clear() {
    worker_.Clear();
}

void PlaylistTagFill::Take(const QList<TagResult>& results) {
    for (const TagResult& result : results) playlist_.SetEntryTags(result.id, result.tags);
    playlist_.EntryTagsChanged();
}

}  // namespace zel
