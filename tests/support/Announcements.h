#pragma once
// Records what an engine announces: how often each announcement came, and a
// readable line for each ("Started clip.avi video", "RateChanged 1 Reset").

#include <QObject>
#include <QStringList>
#include <map>
#include <string>

#include "player/engine/PlaybackEvents.h"

namespace zel::test {

class Announcements {
  public:
    explicit Announcements(PlaybackEvents& events);
    void Clear() {
        counts.clear();
        lines.clear();
    }
    std::map<std::string, int> counts;
    QStringList lines;

  private:
    void Note(const char* name, const QString& detail = QString());
    QObject context_;
};

}  // namespace zel::test
