/*
 * Turns playback signals into text a test can compare. The constructor connects one lambda per
 * signal, and they all end in Note, which raises the count for that name and appends one line.
 * Paths are cut to the file name, so expected lines do not depend on the folder.
 */
#include "support/Announcements.h"

#include <QFileInfo>

namespace zel::test {
namespace {

const char* WhyText(RateChange why) {
    switch (why) {
        case RateChange::Set:
            return "Set";
        case RateChange::Reset:
            return "Reset";
        case RateChange::Refused:
            return "Refused";
    }
    return "?";
}

}  // namespace

Announcements::Announcements(PlaybackEvents& events) {
    // The connections hang on context_, the last member declared and so the first destroyed: they
    // are cut before counts and lines go away, and events may outlive this object.
    QObject* c = &context_;
    QObject::connect(&events, &PlaybackEvents::Started, c, [this](const QString& path, bool video) {
        Note("Started", QFileInfo(path).fileName() + (video ? " video" : " audio"));
    });
    QObject::connect(&events, &PlaybackEvents::Paused, c, [this] { Note("Paused"); });
    QObject::connect(&events, &PlaybackEvents::Resumed, c, [this] { Note("Resumed"); });
    QObject::connect(&events, &PlaybackEvents::Stopped, c, [this] { Note("Stopped"); });
    QObject::connect(&events, &PlaybackEvents::Ended, c, [this] { Note("Ended"); });
    QObject::connect(&events, &PlaybackEvents::Failed, c,
                     [this](const QString& path) { Note("Failed", QFileInfo(path).fileName()); });
    QObject::connect(&events, &PlaybackEvents::PositionJumped, c,
                     [this](double at) { Note("PositionJumped", QString::number(at)); });
    QObject::connect(&events, &PlaybackEvents::RateChanged, c, [this](double rate, RateChange why) {
        Note("RateChanged", QString::number(rate) + u' ' + QLatin1String(WhyText(why)));
    });
    QObject::connect(&events, &PlaybackEvents::VolumeChanged, c,
                     [this](long volume) { Note("VolumeChanged", QString::number(volume)); });
    QObject::connect(&events, &PlaybackEvents::DurationChanged, c,
                     [this](double seconds) { Note("DurationChanged", QString::number(seconds)); });
}

void Announcements::Note(const char* name, const QString& detail) {
    ++counts[name];
    // Without a detail the line is the bare name, with no trailing space: "Paused", but
    // "VolumeChanged -600".
    lines << (detail.isEmpty() ? QLatin1String(name) : QLatin1String(name) + u' ' + detail);
}

}  // namespace zel::test
