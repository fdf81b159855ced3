#pragma once
// What every TagLib reader of the player shares: a file opened the safe way
// (a regular file only, by descriptor, its format chosen by its name), texts
// as clean bounded Unicode, and a tag's properties asked of its own kind.

#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace zel {

// A text longer than `maxLength` is cut there; a title of a megabyte is
// garbage, not a title.
QString CleanTagText(const TagLib::String& text, qsizetype maxLength);
// The same for a text read some other way (an ID3 version 1 field).
QString CleanTagText(const QString& text, qsizetype maxLength);

// Tag::properties() is no virtual function: called on the base class it
// reports a single artist, so each kind is asked itself.
TagLib::PropertyMap TagProperties(const TagLib::Tag* tag);

// The first non-empty value of `key`, cleaned; empty when there is none.
QString FirstTagValue(const TagLib::PropertyMap& properties, const char* key, qsizetype maxLength);

// The tags a file of its kind carries besides ID3 version 1 (which the
// player reads itself), the one that speaks for the file first.
std::vector<TagLib::Tag*> OwnTagsOf(TagLib::File& file);

// A file opened for TagLib. Anything but a plain file (folder, FIFO, device,
// socket) is never opened; file() is then null, as it is for a file TagLib
// does not know or finds broken.
class TagLibFile {
  public:
    TagLibFile(const QString& path, bool readAudioProperties,
               TagLib::AudioProperties::ReadStyle style = TagLib::AudioProperties::Average);
    ~TagLibFile();
    TagLibFile(const TagLibFile&) = delete;
    TagLibFile& operator=(const TagLibFile&) = delete;

    TagLib::File* file() const;

  private:
    // The stream outlives the reference that reads from it.
    std::unique_ptr<TagLib::FileStream> stream_;
    std::unique_ptr<TagLib::FileRef> ref_;
};

}  // namespace zel
