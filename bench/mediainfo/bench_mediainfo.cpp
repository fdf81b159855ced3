// Benchmarks of the media information readers and of ShowFileInfo on a file
// information window that already exists.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "player/core/PlayerState.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/Mp3Information.h"
#include "player/mediainfo/MpegAudioLength.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A 10 MB file written out in full: two MPEG 1 layer 3 frame headers at the
// start, audio-like bytes, an ID3 version 1 tag at the end.
const QString& TenMegabyteMp3() {
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("ten.mp3"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        const qint64 size = 10 * 1000 * 1000;
        QByteArray block(1 << 20, '\x55');
        block.replace(0, 4, QByteArray("\xFF\xFB\x90\x64", 4));
        block.replace(417, 4, QByteArray("\xFF\xFB\x90\x64", 4));
        qint64 written = 0;
        while (written < size - 128) {
            const qint64 n = std::min<qint64>(block.size(), size - 128 - written);
            file.write(block.constData(), n);
            block.replace(0, 421, QByteArray(421, '\x55'));
            written += n;
        }
        QByteArray tag("TAG");
        tag += QByteArray("Benchmark title").leftJustified(30, '\0');
        tag += QByteArray("Artist").leftJustified(30, ' ');
        tag += QByteArray("Album").leftJustified(30, '\0');
        tag += "2024";
        tag += QByteArray("Comment").leftJustified(30, '\0');
        tag += char(17);
        file.write(tag);
        return p;
    }();
    return path;
}

void BM_ReadersOnTenMegabyteFile(benchmark::State& state) {
    const QString& path = TenMegabyteMp3();
    for (auto _ : state) {
        zel::ClearId3Tag();
        zel::ReadId3Tag(path);
        zel::MpegAudioInfo info;
        zel::HeaderSearch search;
        zel::ReadMpegInfo(path, info, search);
        benchmark::DoNotOptimize(info.Bitrate.size());
    }
}
BENCHMARK(BM_ReadersOnTenMegabyteFile)->Unit(benchmark::kMicrosecond);

// A 1 MB ID3 version 2 tag (a cover picture's worth of noise, full of bytes that
// look like frame headers) in front of 2000 MPEG 1 layer 3 frames and an ID3
// version 1 tag.
const QString& MegabyteTagMp3() {
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("tagged.mp3"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        const int body = 1 << 20;
        const char size[] = {char((body >> 21) & 0x7F), char((body >> 14) & 0x7F),
                             char((body >> 7) & 0x7F), char(body & 0x7F)};
        file.write(QByteArray("ID3\x03\x00\x00", 6) + QByteArray(size, 4));
        QByteArray noise(body, '\0');
        quint32 state = 12345;
        for (char& c : noise) {
            state = state * 1664525u + 1013904223u;
            c = char(state >> 24);
        }
        file.write(noise);
        QByteArray frame(417, '\0');
        frame.replace(0, 4, QByteArray("\xFF\xFB\x90\x64", 4));
        for (int i = 0; i < 2000; ++i) file.write(frame);
        file.write(QByteArray("TAG") + QByteArray(125, ' '));
        return p;
    }();
    return path;
}

void BM_ReadersBehindOneMegabyteTag(benchmark::State& state) {
    const QString& path = MegabyteTagMp3();
    for (auto _ : state) {
        zel::ClearId3Tag();
        zel::ReadId3Tag(path);
        zel::MpegAudioInfo info;
        zel::HeaderSearch search;
        zel::ReadMpegInfo(path, info, search);
        if (search != zel::HeaderSearch::Found) state.SkipWithError("no frame found");
        benchmark::DoNotOptimize(info.Bitrate.size());
    }
}
BENCHMARK(BM_ReadersBehindOneMegabyteTag)->Unit(benchmark::kMicrosecond);

// A 10 MB VBR MP3 without a frame-count header: an ID3 version 2 tag, then
// MPEG 1 layer III frames at 44.1 kHz whose bit rate changes from frame to
// frame (32 to 320 kbit/s), filled with noise, and an ID3 version 1 tag.
const QString& TenMegabyteVbrMp3() {
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("vbr.mp3"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        QByteArray bytes("ID3\x04\x00\x00\x00\x00\x08\x00", 10);
        bytes += QByteArray(1024, '\0');
        static constexpr int kKbit[15] = {0,   32,  40,  48,  56,  64,  80, 96,
                                          112, 128, 160, 192, 224, 256, 320};
        quint32 state = 2024;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        const qint64 size = 10 * 1000 * 1000;
        while (bytes.size() < size - 128 - 1441) {
            const int index = 1 + int(next() % 14);
            const bool padded = next() % 2;
            const int frameBytes = 144 * kKbit[index] * 1000 / 44100 + padded;
            const char header[4] = {'\xFF', '\xFB', char(index << 4 | (padded ? 0x02 : 0)), '\x64'};
            bytes.append(header, 4);
            for (int i = 4; i < frameBytes; ++i) bytes += char(next());
        }
        bytes += QByteArray("TAG") + QByteArray(125, ' ');
        file.write(bytes);
        return p;
    }();
    return path;
}

// Counting every frame of the file, which stays in the page cache.
void BM_LengthOfTenMegabyteVbrMp3WithoutHeader(benchmark::State& state) {
    const QString& path = TenMegabyteVbrMp3();
    for (auto _ : state) {
        const std::optional<zel::MpegAudioLength> length = zel::ReadMpegAudioLength(path);
        if (!length || !length->walked) state.SkipWithError("the frames were not counted");
        benchmark::DoNotOptimize(length);
    }
    if (const auto length = zel::ReadMpegAudioLength(path)) {
        state.counters["frames"] = double(length->frames);
        state.counters["seconds"] = length->Seconds();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_LengthOfTenMegabyteVbrMp3WithoutHeader)->Unit(benchmark::kMillisecond);

void BM_ShowFileInfoOnExistingWindow(benchmark::State& state) {
    zel::frmMain main;  // not loaded: no engine, so the filter list stays empty
    zel::forms::SetMain(&main);
    main.lblCurrentTrack->setText(QStringLiteral("ten.mp3"));
    zel::playerState().strCurrentFilePath = TenMegabyteMp3();
    zel::ShowFileInfo();  // creates the window
    QCoreApplication::processEvents();
    for (auto _ : state) {
        zel::ShowFileInfo();
        QCoreApplication::processEvents();  // the repaint the fill asks for
    }
    zel::forms::UnloadAll();
    QCoreApplication::processEvents();
    zel::forms::SetMain(nullptr);
}
BENCHMARK(BM_ShowFileInfoOnExistingWindow)->Unit(benchmark::kMicrosecond);

// A tagged FLAC of three minutes (a real encode, stereo at 44.1 kHz), and an
// MP3 whose ID3 version 2 tag carries a 10 MB cover picture in front of a
// minute of real audio.
QString Encoded(const char* name, const char* pipeline) {
    const QString path = Folder().filePath(QLatin1String(name));
    const QString launch = QString::fromLatin1(pipeline).arg(path);
    QProcess encoder;
    encoder.start(QStringLiteral("gst-launch-1.0"), QProcess::splitCommand(launch));
    if (!encoder.waitForFinished(120'000) || encoder.exitCode() != 0) std::abort();
    return path;
}

const QString& ThreeMinuteFlac() {
    static const QString path = Encoded(
        "album.flac",
        "-q audiotestsrc num-buffers=7752 ! audio/x-raw,rate=44100,channels=2 ! "
        "taginject tags=title=Bench,artist=Someone,album=Album ! flacenc ! filesink location=%1");
    return path;
}

const QString& TenMegabyteCoverMp3() {
    static const QString path = [] {
        const QString audio = Encoded("cover-audio.mp3",
                                      "-q audiotestsrc num-buffers=2584 ! lamemp3enc ! "
                                      "filesink location=%1");
        QFile in(audio);
        if (!in.open(QIODevice::ReadOnly)) std::abort();
        // One APIC frame (ID3 version 2.3: plain 32-bit sizes) of a JPEG's
        // first bytes and 10 MB of noise, then a title and an artist.
        QByteArray picture("\xFF\xD8\xFF\xE0", 4);
        picture += QByteArray(10 * 1024 * 1024, '\x5A');
        const auto frame = [](const char* id, const QByteArray& body) {
            QByteArray bytes(id, 4);
            const quint32 size = quint32(body.size());
            bytes += char(size >> 24);
            bytes += char(size >> 16);
            bytes += char(size >> 8);
            bytes += char(size);
            bytes += QByteArray(2, '\0');
            return bytes + body;
        };
        QByteArray frames = frame("TIT2", QByteArray("\x00"
                                                     "Covered",
                                                     8)) +
                            frame("TPE1", QByteArray("\x00"
                                                     "Artist",
                                                     7)) +
                            frame("APIC", QByteArray("\x00image/jpeg\x00\x03\x00", 14) + picture);
        const quint32 size = quint32(frames.size());
        QByteArray tag("ID3\x03\x00\x00", 6);
        for (int shift : {21, 14, 7, 0}) tag += char((size >> shift) & 0x7F);
        const QString covered = Folder().filePath(QStringLiteral("cover.mp3"));
        QFile out(covered);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        out.write(tag + frames);
        out.write(in.readAll());
        return covered;
    }();
    return path;
}

// File Info opened on a file: the window made, filled and shown, as the
// "File Info" command does the first time; then closed again.
void OpenFileInfo(benchmark::State& state, const QString& path, const char* title) {
    zel::frmMain main;  // not loaded: no engine, so the filter list stays empty
    zel::forms::SetMain(&main);
    main.lblCurrentTrack->setText(QFileInfo(path).fileName());
    zel::playerState().strCurrentFilePath = path;
    for (auto _ : state) {
        zel::ShowFileInfo();
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();
        if (zel::forms::frmFileInfo().txtTagTitle->text() != QLatin1String(title)) {
            state.SkipWithError("the tags were not shown");
            break;
        }
        zel::forms::Unload<zel::frmFileInfo>();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    zel::forms::UnloadAll();
    QCoreApplication::processEvents();
    zel::forms::SetMain(nullptr);
}

void BM_OpenFileInfoOnFlac(benchmark::State& state) {
    OpenFileInfo(state, ThreeMinuteFlac(), "Bench");
}
BENCHMARK(BM_OpenFileInfoOnFlac)->Unit(benchmark::kMillisecond);

void BM_OpenFileInfoOnMp3WithTenMegabyteCover(benchmark::State& state) {
    OpenFileInfo(state, TenMegabyteCoverMp3(), "Covered");
}
BENCHMARK(BM_OpenFileInfoOnMp3WithTenMegabyteCover)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless, with private settings folders.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", Folder().filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
