#include "player/mediainfo/ShowFileInfo.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <functional>

#include "player/core/Failure.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/mediainfo/FactTexts.h"
#include "player/mediainfo/FileFacts.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/Mp3Information.h"
#include "player/mediainfo/StreamDiscovery.h"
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
        MsgBox(QCoreApplication::translate("ShowFileInfo",
                                           "File Info could not read the %1 of\n%2\n\n(%3)")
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

void FillFileTags(frmFileInfo& window, const FileTagTexts& tags) {
    window.txtTagTitle->setText(tags.title);
    window.txtTagArtist->setText(tags.artist);
    window.txtTagAlbum->setText(tags.album);
    window.txtTagYear->setText(tags.year);
    window.txtTagTrack->setText(tags.track > 0 ? QString::number(tags.track) : QString());
    window.txtTagGenre->setText(tags.genre);
    window.txtTagComment->setText(tags.comment);
    for (QLineEdit* box : window.FrameTags->findChildren<QLineEdit*>()) box->setCursorPosition(0);
}

// A value longer than its row (a codec's long name) ends in "…"; its tooltip
// holds it whole.
void SetValue(QLabel& label, const QString& text) {
    label.setText(
        label.fontMetrics().elidedText(text, Qt::ElideRight, label.contentsRect().width()));
    label.setToolTip(text);
}

void FillAudioFacts(frmFileInfo& window, const AudioFacts& audio) {
    SetValue(*window.lblStreamLength, LengthText(audio.lengthMs));
    SetValue(*window.lblStreamBitrate, BitrateText(audio.bitrateKbit));
    SetValue(*window.lblSampleRate, SampleRateText(audio.sampleRate));
    SetValue(*window.lblStreamChannels, ChannelsText(audio.channels));
    SetValue(*window.lblCodec, audio.codec);
}

void FillVideoFacts(frmFileInfo& window, const StreamFacts& facts) {
    SetValue(*window.lblVideoWidth, PixelsText(facts.width));
    SetValue(*window.lblVideoHeight, PixelsText(facts.height));
    SetValue(*window.lblFrameRate, FrameRateText(facts.frameRate));
}

// Which fill of the window a discovery belongs to: a later fill makes an
// earlier discovery's result stale.
quint64& FillNumber() {
    static quint64 number = 0;
    return number;
}

// What the discoverer found, applied when the window still shows that fill:
// the picture rows, and the sound rows where TagLib knew nothing. A video's
// length and bit rate are the whole file's (TagLib knows its sound alone).
void ApplyDiscovery(quint64 fill, const AudioFacts& fromTags, const StreamFacts& found) {
    if (fill != FillNumber() || !forms::IsLoaded<frmFileInfo>()) return;
    frmFileInfo& window = forms::frmFileInfo();
    AudioFacts audio = fromTags.Known() ? fromTags : found.audio;
    if (audio.lengthMs <= 0 || found.hasVideo) audio.lengthMs = found.audio.lengthMs;
    if (found.hasVideo && found.fileBitrateKbit > 0) audio.bitrateKbit = found.fileBitrateKbit;
    if (found.hasVideo) {
        const QString sound = audio.codec.isEmpty() ? found.audio.codec : audio.codec;
        audio.codec = sound.isEmpty() ? found.videoCodec : found.videoCodec + " / " + sound;
    } else if (audio.codec.isEmpty()) {
        audio.codec = found.audio.codec;
    }
    FillAudioFacts(window, audio);
    FillVideoFacts(window, found);
}

// Videos and files TagLib does not know are handed to GStreamer's
// discoverer on a worker thread (it builds a graph and decodes the first
// frames); the window shows the rest at once and these rows when they come.
void DiscoverInBackground(const QString& path, const AudioFacts& fromTags) {
    const quint64 fill = FillNumber();
    QThreadPool::globalInstance()->start([path, fromTags, fill] {
        const std::optional<StreamFacts> found = DiscoverStreams(path, std::chrono::seconds(5));
        if (!found) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [fill, fromTags, facts = *found] { ApplyDiscovery(fill, fromTags, facts); },
            Qt::QueuedConnection);
    });
}

void FillFileFacts(frmFileInfo& window, const QString& path) {
    ++FillNumber();
    const FileFacts facts = ReadFileFacts(path, LengthReading::Accurate);
    FillFileTags(window, facts.tags);
    FillAudioFacts(window, facts.audio);
    FillVideoFacts(window, StreamFacts{});
    if (facts.mayHoldVideo) DiscoverInBackground(path, facts.audio);
}

}  // namespace

void ShowFileInfo() {
    ClearId3Tag();
    const QString path = playerState().strCurrentFilePath;
    if (TrackCaption().isEmpty() || path.isEmpty()) return;

    bool tagFound = false;
    if (!ReadOrReport([&] { tagFound = ReadId3Tag(path); },
                      QCoreApplication::translate("ShowFileInfo", "ID3 tag"), path))
        return;

    // The first touch creates the window; its Load fills the filter list.
    frmFileInfo& window = forms::frmFileInfo();
    window.lblFileName->setText(path);
    window.lblFileName->setToolTip(path);
    FillTagBoxes(window, Id3Tag(), tagFound);
    FillFileFacts(window, path);

    MpegAudioInfo info;
    HeaderSearch search = HeaderSearch::NotRun;
    const bool read =
        ReadOrReport([&] { ReadMpegInfo(path, info, search); },
                     QCoreApplication::translate("ShowFileInfo", "MPEG audio header"), path);
    if (search != HeaderSearch::NotRun) window.Frame1->setEnabled(search == HeaderSearch::Found);
    if (!read) return;

    FillMpegLabels(window, info);
    window.show();
}

}  // namespace zel
