/*
 * Keeps one last point and a list of file positions, and turns both into tab-separated lines and
 * back. Remember and Read remove a path's old entry before they append the new one, so each path
 * stands once and the order of `files_` is the order of age. Both cut a list that has grown too
 * long from its front. Write follows the same order, so reading its lines back restores the ages.
 */
#include "player/shell/ResumeStore.h"

#include <QList>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "player/core/FileNames.h"

namespace zel {
namespace {

constexpr QByteArrayView kHeader = "ZelResume 1";

bool IsTime(double seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}

// Tabs, newlines and percent signs in a name are escaped, so a name can never split a line or a
// field. The slash is exempt and stays readable.
QByteArray EncodedName(const QString& path) {
    return NameToBytes(path).toPercentEncoding("/");
}

QString DecodedName(const QByteArray& field) {
    return NameFromBytes(QByteArray::fromPercentEncoding(field));
}

QByteArray StatusWord(PlaybackStatus status) {
    switch (status) {
        case PlaybackStatus::Playing:
            return "playing";
        case PlaybackStatus::Paused:
            return "paused";
        case PlaybackStatus::Stopped:
            break;
    }
    return "stopped";
}

// An unknown word gives no value, and Read then leaves out the whole "last" line.
std::optional<PlaybackStatus> StatusOfWord(const QByteArray& word) {
    if (word == "playing") return PlaybackStatus::Playing;
    if (word == "paused") return PlaybackStatus::Paused;
    if (word == "stopped") return PlaybackStatus::Stopped;
    return std::nullopt;
}

std::optional<double> TimeOf(const QByteArray& field) {
    bool ok = false;
    const double seconds = field.toDouble(&ok);
    if (!ok || !IsTime(seconds)) return std::nullopt;
    return seconds;
}

}  // namespace

bool ResumeStore::Remember(const QString& path, double position, double duration) {
    if (path.isEmpty() || !IsTime(position) || !IsTime(duration)) return false;
    if (duration < kLongFileSeconds) return false;
    // Back at the start (a rewind, a new play) the kept place still stands: it
    // is what the user is offered.
    if (position < kNearStartSeconds) return false;
    // For a file of 1800 seconds, 1790 is still kept and anything above it counts as finished. The
    // result is true only if there was an entry to remove, which has to be asked before Forget.
    if (position > duration - kNearEndSeconds) {
        const bool known = PositionOf(path).has_value();
        Forget(path);
        return known;
    }
    const auto kept = std::find_if(files_.begin(), files_.end(),
                                   [&](const auto& file) { return file.first == path; });
    // Only the newest entry with the same position is no change. An older entry with the same
    // position still moves to the end, since its age changes.
    if (kept != files_.end() && kept + 1 == files_.end() && kept->second == position) return false;
    if (kept != files_.end()) files_.erase(kept);
    files_.emplace_back(path, position);
    if (files_.size() > kMostRemembered)
        files_.erase(files_.begin(), files_.end() - std::ptrdiff_t(kMostRemembered));
    return true;
}

std::optional<double> ResumeStore::PositionOf(const QString& path) const {
    for (const auto& [name, position] : files_) {
        if (name == path) return position;
    }
    return std::nullopt;
}

void ResumeStore::Forget(const QString& path) {
    std::erase_if(files_, [&](const auto& file) { return file.first == path; });
}

QByteArray ResumeStore::Write() const {
    QByteArray bytes = kHeader.toByteArray() + '\n';
    if (last_) {
        // Times are written with three decimals, so a position read back is exact to the
        // millisecond only.
        bytes += "last\t" + StatusWord(last_->status) + '\t' +
                 QByteArray::number(last_->position, 'f', 3) + '\t' + EncodedName(last_->path) +
                 '\n';
    }
    for (const auto& [path, position] : files_)
        bytes += "file\t" + QByteArray::number(position, 'f', 3) + '\t' + EncodedName(path) + '\n';
    return bytes;
}

ResumeStore ResumeStore::Read(QByteArrayView bytes) {
    ResumeStore store;
    const QList<QByteArray> lines = bytes.toByteArray().split('\n');
    // The first line must match the header exactly; otherwise the result is an empty store.
    if (lines.isEmpty() || lines.front() != kHeader) return store;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The newline that ends the last line leaves an empty piece after it, which has one field
        // and matches neither form.
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() == 4 && fields[0] == "last") {
            const auto status = StatusOfWord(fields[1]);
            const auto position = TimeOf(fields[2]);
            const QString path = DecodedName(fields[3]);
            if (status && position && !path.isEmpty()) store.last_ = {path, *position, *status};
        } else if (fields.size() == 3 && fields[0] == "file") {
            const auto position = TimeOf(fields[1]);
            const QString path = DecodedName(fields[2]);
            if (!position || path.isEmpty()) continue;
            // When a path occurs twice, the later line wins and takes the newer place.
            store.Forget(path);
            store.files_.emplace_back(path, *position);
        }
    }
    if (store.files_.size() > kMostRemembered)
        store.files_.erase(store.files_.begin(),
                           store.files_.end() - std::ptrdiff_t(kMostRemembered));
    return store;
}

double StartPositionFor(double position, double duration) {
    if (!IsTime(position)) return 0;
    // A NaN length fails the comparison too, so it counts as unknown like zero or a negative one.
    if (!(duration > 0) || !std::isfinite(duration)) return position;
    return position < duration ? position : 0;
}

QString ResumeStorePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zel_player/resume");
}

}  // namespace zel
