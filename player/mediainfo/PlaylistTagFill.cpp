/*
 * Passes the entries the playlist names to the tag worker and hands each batch of results back to
 * the playlist by entry id.
 */
#include "player/mediainfo/PlaylistTagFill.h"

namespace zel {

PlaylistTagFill::PlaylistTagFill(ITaggedPlaylist& playlist, std::unique_ptr<ITagReader> reader,
                                 const QString& cachePath)
    : playlist_(playlist), worker_(std::move(reader), cachePath) {
    // The worker hands its results over to this thread itself.
    connect(&worker_, &TagWorker::TagsRead, this, &PlaylistTagFill::Take);
}

void PlaylistTagFill::Refresh() {
    worker_.Read(playlist_.EntriesToRead());
}

void PlaylistTagFill::Clear() {
    worker_.Clear();
}

void PlaylistTagFill::Take(const QList<TagResult>& results) {
    // All tags of the batch are stored first, so the playlist is notified once.
    for (const TagResult& result : results) playlist_.SetEntryTags(result.id, result.tags);
    playlist_.EntryTagsChanged();
}

}  // namespace zel
