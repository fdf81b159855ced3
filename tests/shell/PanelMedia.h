#pragma once
// Media the panel tests write for themselves with GStreamer's encoders.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zel::test {

// A file of 44.1 kHz stereo sound, WAV or (for a name ending in ".mp3") MP3:
// `segments` of (frequency, hundredths of a second) played one after the
// other. Returns false when it cannot be written.
inline bool WriteToneWav(const QString& path, const std::vector<std::pair<int, int>>& segments) {
    QStringList arguments{QStringLiteral("-q"),           QStringLiteral("concat"),
                          QStringLiteral("name=c"),       QStringLiteral("!"),
                          QStringLiteral("audioconvert"), QStringLiteral("!")};
    if (path.endsWith(QLatin1String(".mp3"))) {
        arguments << QStringLiteral("lamemp3enc") << QStringLiteral("!")
                  << QStringLiteral("xingmux");
    } else {
        arguments << QStringLiteral("wavenc");
    }
    arguments << QStringLiteral("!") << QStringLiteral("filesink")
              << QStringLiteral("location=") + path;
    for (const auto& [frequency, hundredths] : segments) {
        arguments << QStringLiteral("audiotestsrc")
                  << QStringLiteral("num-buffers=%1").arg(hundredths)
                  << QStringLiteral("samplesperbuffer=441")
                  << QStringLiteral("freq=%1").arg(frequency) << QStringLiteral("volume=0.5")
                  << QStringLiteral("!") << QStringLiteral("audio/x-raw,rate=44100,channels=2")
                  << QStringLiteral("!") << QStringLiteral("c.");
    }
    QProcess launch;
    launch.start(QStringLiteral("gst-launch-1.0"), arguments);
    return launch.waitForFinished(60000) && launch.exitStatus() == QProcess::NormalExit &&
           launch.exitCode() == 0;
}

}  // namespace zel::test
