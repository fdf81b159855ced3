// Files whose tags claim sizes that do not fit them never reach GStreamer's
// tag demuxer (it asserts on some of them and ends the process): the graph
// refuses them when it opens them and does not take them as the following
// file, and it plays the next file as usual. The test process itself would
// end where one slipped through.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include "GstTestSupport.h"
#include "player/core/Failure.h"

namespace zel::test {
namespace {

QByteArray Le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray ApeFooter(quint32 size) {
    return "APETAGEX" + Le32(2000) + Le32(size) + Le32(0) + Le32(0) + QByteArray(8, '\0');
}

struct HostileTag {
    const char* name;
    QByteArray bytes;  // appended to the file
};

const HostileTag kHostileTags[] = {
    {"ape-all-ones", ApeFooter(0xffffffffu)},
    {"ape-before-id3v1", ApeFooter(0xffffffffu) + "TAG" + QByteArray(125, ' ')},
    {"id3v2-footer", QByteArray("3DI\x04\x00\x10\x7f\x7f\x7f\x7f", 10)},
    {"lyrics3", QByteArray("LYRICSBEGIN999999LYRICS200")},
};

class GstHostileTags : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    QByteArray WavPack() {
        const QString path = dir_.filePath(QStringLiteral("tone.wv"));
        QProcess launch;
        launch.start(
            QStringLiteral("gst-launch-1.0"),
            {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=50"),
             QStringLiteral("!"), QStringLiteral("wavpackenc"), QStringLiteral("!"),
             QStringLiteral("filesink"), QStringLiteral("location=") + path});
        EXPECT_TRUE(launch.waitForFinished(60000) && launch.exitCode() == 0);
        return Read(path);
    }

    // The three kinds of file such tags come with: an MP3, a WavPack file and
    // the start of a Monkey's Audio file (no encoder for it here: the check
    // comes before any element reads the file, so its start is enough).
    std::vector<std::pair<QString, QByteArray>> Carriers() {
        return {{QStringLiteral("mp3"), Read(MediaPath(QStringLiteral("tone.mp3")))},
                {QStringLiteral("wv"), WavPack()},
                {QStringLiteral("ape"), "MAC " + Le32(3990) + QByteArray(4000, '\0')}};
    }

    QTemporaryDir dir_;
};

TEST_F(GstHostileTags, AreRefusedWhenOpenedAndTheGraphPlaysOn) {
    auto graph = NewGraph();
    for (const auto& [extension, carrier] : Carriers()) {
        ASSERT_FALSE(carrier.isEmpty()) << extension.toStdString();
        for (const HostileTag& tag : kHostileTags) {
            const QString path =
                Write(QString::fromLatin1(tag.name) + u'.' + extension, carrier + tag.bytes);
            SCOPED_TRACE(path.toStdString());
            EXPECT_THROW(graph->RenderFile(path), PlatformError);
            EXPECT_THROW(graph->BeginRender(path, [] {}), PlatformError);
            EXPECT_EQ(graph->GetState(0), 0);
        }
    }
    graph->RenderFile(MediaPath(QStringLiteral("tone.mp3")));
    graph->Run();
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > 0.2; }, 10000));
}

TEST_F(GstHostileTags, AreNotTakenAsTheFollowingFile) {
    const QByteArray carrier = Read(MediaPath(QStringLiteral("tone.mp3")));
    const QString hostile = Write(QStringLiteral("next.mp3"), carrier + kHostileTags[0].bytes);
    auto graph = NewGraph();
    int asked = 0;
    QStringList switched;
    graph->FollowWith(
        [&](const QString&) {
            ++asked;
            return hostile;
        },
        [&](const QString& path, bool) { switched << path; });
    bool ready = false;
    graph->BeginRender(MediaPath(QStringLiteral("tone.wav")), [&] { ready = true; });
    ASSERT_TRUE(WaitHandlingEvents([&] { return ready; }, 10000));
    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->WaitForCompletion(0) != 0; }, 20000));
    EXPECT_EQ(graph->WaitForCompletion(0), media::gst::kEventComplete);
    EXPECT_GE(asked, 1);
    EXPECT_TRUE(switched.isEmpty());
}

}  // namespace
}  // namespace zel::test
