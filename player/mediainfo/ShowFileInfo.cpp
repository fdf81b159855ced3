#include "player/mediainfo/ShowFileInfo.h"

#include <functional>

#include "player/core/Failure.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/Mp3Information.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

QString TrackCaption() {
    if (!forms::HasMain() || !forms::frmMain().lblCurrentTrack) return {};
    return forms::frmMain().lblCurrentTrack->text();
}

QString WithoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    text.truncate(end);
    return text;
}

// A text box or label shows its text up to the first zero character.
QString Shown(const QString& text) {
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

template <class Control>
void SetShownText(Control& control, const QString& text) {
    control.setText(Shown(text));
}

// Runs a reader; on failure tells the user what could not be read.
bool ReadOrReport(const std::function<void()>& read, const QString& what, const QString& path) {
    try {
        read();
        return true;
    } catch (const std::exception& failure) {
        MsgBox(QStringLiteral("File Info could not read the %1 of\n%2\n\n(%3)")
                   .arg(what, path, QString::fromStdString(failure.what())),
               vbExclamation);
        return false;
    }
}

// The genre box: the name of a tag's genre (0 is "Blues"); empty for a genre
// without a name (255 is what tagging tools write for none) and for a file
// without a tag, so the previous file's genre never stays.
QString GenreText(const Id3TagRecord& tag, bool tagFound) {
    if (!tagFound) return {};
    return GenreName(tag.Genre).value_or(QString());
}

void FillTagBoxes(frmFileInfo& window, const Id3TagRecord& tag, bool tagFound) {
    SetShownText(*window.txtTitle, WithoutTrailingBlanks(tag.Title.Text()));
    SetShownText(*window.txtArtist, WithoutTrailingBlanks(tag.Artist.Text()));
    SetShownText(*window.txtAlbum, WithoutTrailingBlanks(tag.Album.Text()));
    SetShownText(*window.txtYear, WithoutTrailingBlanks(tag.Year.Text()));
    SetShownText(*window.txtGenre, GenreText(tag, tagFound));
    SetShownText(*window.txtComments, WithoutTrailingBlanks(tag.Comment.Text()));
}

void FillMpegLabels(frmFileInfo& window, const MpegAudioInfo& info) {
    SetShownText(*window.lblBitrate, info.Bitrate);
    SetShownText(*window.lblChannels, info.Channels);
    SetShownText(*window.lblFreq, info.Frequency);
    SetShownText(*window.lblLayer, info.Layer);
    SetShownText(*window.lblLength, info.Length);
    SetShownText(*window.lblMpeg, info.Mpeg);
    SetShownText(*window.lblSize, info.Size);
}

}  // namespace

void ShowFileInfo() {
    ClearId3Tag();
    const QString path = playerState().strCurrentFilePath;
    if (TrackCaption().isEmpty() || path.isEmpty()) return;

    bool tagFound = false;
    if (!ReadOrReport([&] { tagFound = ReadId3Tag(path); }, QStringLiteral("ID3 tag"), path))
        return;

    // The first touch creates the window; its Load fills the filter list.
    frmFileInfo& window = forms::frmFileInfo();
    window.lblFileName->setText(path);
    window.lblFileName->setToolTip(path);
    FillTagBoxes(window, Id3Tag(), tagFound);

    MpegAudioInfo info;
    HeaderSearch search = HeaderSearch::NotRun;
    const bool read = ReadOrReport([&] { ReadMpegInfo(path, info, search); },
                                   QStringLiteral("MPEG audio header"), path);
    if (search != HeaderSearch::NotRun) window.Frame1->setEnabled(search == HeaderSearch::Found);
    if (!read) return;

    FillMpegLabels(window, info);
    window.show();
}

}  // namespace zel
