/*
 * Narrows the full facts of a file to the few a playlist row keeps. The reader asks ReadFileFacts
 * for a fast reading, shortens the texts and marks a missing length.
 */
#include "player/mediainfo/TagReader.h"

#include "player/mediainfo/FileFacts.h"

namespace zel {
namespace {

// 300 units become 256, or 255 when the 256th is the high half of a pair.
QString RowText(const QString& text) {
    if (text.size() <= kMaxRowTagLength) return text;
    qsizetype cut = kMaxRowTagLength;
    if (text.at(cut - 1).isHighSurrogate()) --cut;  // never split a pair
    return text.left(cut);
}

class TagLibTagReader final : public ITagReader {
  public:
    RowTags Read(const QString& path) override {
        const FileFacts facts = ReadFileFacts(path, LengthReading::Fast);
        RowTags tags;
        tags.title = RowText(facts.tags.title);
        tags.artist = RowText(facts.tags.artist);
        tags.album = RowText(facts.tags.album);
        tags.track = facts.tags.track;
        // A length of 0 or less becomes -1, the value RowTags uses for unknown.
        tags.lengthMs = facts.audio.lengthMs > 0 ? facts.audio.lengthMs : -1;
        return tags;
    }
};

}  // namespace

std::unique_ptr<ITagReader> CreateTagLibTagReader() {
    return std::make_unique<TagLibTagReader>();
}

}  // namespace zel
