#pragma once
// Where listening stopped, kept across runs: the file, position and state the
// player was closed at (to start there again when the user wants it), and the
// positions of long files (audiobooks, mixes), offered when one of them is
// played again from its start. Plain data: the window reads and writes the
// file, the rules live here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "player/engine/PlaybackEvents.h"

namespace zel {

struct ResumePoint {
    QString path;
    double position = 0;
    PlaybackStatus status = PlaybackStatus::Stopped;
    bool operator==(const ResumePoint&) const = default;
};

class ResumeStore {
  public:
    // Files at least this long remember their own position.
    static constexpr double kLongFileSeconds = 20 * 60;
    // So many long files are remembered; the one left longest ago goes first.
    static constexpr std::size_t kMostRemembered = 200;
    // A position this close to the start or the end is no place to come back to.
    static constexpr double kNearStartSeconds = 5;
    static constexpr double kNearEndSeconds = 10;

    void SetLast(ResumePoint point) { last_ = std::move(point); }
    const std::optional<ResumePoint>& Last() const { return last_; }

    // Where a file of `duration` seconds stands now. A long file is
    // remembered (as the newest) and forgotten once finished; at its very
    // start it keeps the place it had. Short files and times that are not
    // numbers change nothing.
    // Returns whether anything changed.
    bool Remember(const QString& path, double position, double duration);
    std::optional<double> PositionOf(const QString& path) const;
    void Forget(const QString& path);
    std::size_t RememberedCount() const { return files_.size(); }

    // The kept form: a header line, then one line per point, the names as
    // percent-encoded bytes. Reading skips every line it cannot take, so a
    // damaged file costs the damaged lines only.
    QByteArray Write() const;
    static ResumeStore Read(QByteArrayView bytes);

  private:
    std::optional<ResumePoint> last_;
    std::vector<std::pair<QString, double>> files_;  // oldest first
};

// Where a file of `duration` seconds starts when asked to resume at
// `position`: from 0 when the position is no number, negative or not before
// the end; as asked when the length is not known (yet).
double StartPositionFor(double position, double duration);

// $XDG_DATA_HOME/zel_player/resume (~/.local/share/zel_player/resume).
QString ResumeStorePath();

}  // namespace zel
