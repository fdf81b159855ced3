#pragma once
// Media the panel tests write for themselves with GStreamer's encoders.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zel::test {

inline bool Launch(const QStringList& pipeline) {
    QProcess launch;
    launch.start(QStringLiteral("gst-launch-1.0"), QStringList{QStringLiteral("-q")} + pipeline);
    return launch.waitForFinished(60000) && launch.exitStatus() == QProcess::NormalExit &&
           launch.exitCode() == 0;
}

// A file of 44.1 kHz stereo sound, WAV or (for a name ending in ".mp3") MP3:
// `segments` of (frequency, hundredths of a second) played one after the
// other. Returns false when it cannot be written.
inline bool WriteToneWav(const QString& path, const std::vector<std::pair<int, int>>& segments) {
    const bool mp3 = path.endsWith(QLatin1String(".mp3"));
    const QString wav = mp3 ? path + QStringLiteral(".wav") : path;
    QStringList pipeline{QStringLiteral("concat"),
                         QStringLiteral("name=c"),
                         QStringLiteral("!"),
                         QStringLiteral("audioconvert"),
                         QStringLiteral("!"),
                         QStringLiteral("wavenc"),
                         QStringLiteral("!"),
                         QStringLiteral("filesink"),
                         QStringLiteral("location=") + wav};
    for (const auto& [frequency, hundredths] : segments) {
        pipeline << QStringLiteral("audiotestsrc")
                 << QStringLiteral("num-buffers=%1").arg(hundredths)
                 << QStringLiteral("samplesperbuffer=441")
                 << QStringLiteral("freq=%1").arg(frequency) << QStringLiteral("volume=0.5")
                 << QStringLiteral("!") << QStringLiteral("audio/x-raw,rate=44100,channels=2")
                 << QStringLiteral("!") << QStringLiteral("c.");
    }
    if (!Launch(pipeline)) return false;
    if (!mp3) return true;
    // The MP3 encoder takes the joined tone from the WAV file.
    return Launch({QStringLiteral("filesrc"), QStringLiteral("location=") + wav,
                   QStringLiteral("!"), QStringLiteral("wavparse"), QStringLiteral("!"),
                   QStringLiteral("audioconvert"), QStringLiteral("!"),
                   QStringLiteral("lamemp3enc"), QStringLiteral("!"), QStringLiteral("xingmux"),
                   QStringLiteral("!"), QStringLiteral("filesink"),
                   QStringLiteral("location=") + path});
}

}  // namespace zel::test
