/*
 * Saves the playlist in the background and restores it, using one file format for both directions.
 * Changed starts a timer, StartWrite copies the list on the UI thread and hands it to a writer
 * thread, and WriteFinished takes the result back on the UI thread. The snapshot in saved_ tells
 * which state the file holds; comparing it with Now decides whether a write is needed. The model
 * and the members are used on the UI thread only, so there is no lock. SaveNow has to be called
 * before destruction if pending changes are to be kept, because the destructor only waits for the
 * writer.
 */
#include "player/playlist/PlaylistAutosave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "player/core/ThreadHandOver.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/PlaylistFormats.h"

namespace zel {
namespace {

const QByteArray kHeader = "#Zel_Player saved playlist 1";
const QByteArray kCurrent = "#current ";
const QByteArray kEnd = "#end ";
// No saved list is larger than a playlist file may be.
constexpr qint64 kMaxSavedSize = kMaxPlaylistFileSize;

// RestoreSavedPlaylist rejects a file with a zero byte anywhere, so a single such name would cost
// the whole list. Leaving out that entry keeps the others readable.
bool savable(const PlaylistEntry& e) {
    return !e.name.isEmpty() && !e.name.contains(QChar(0)) && !e.folder.contains(QChar(0));
}

// The line that starts at `at`, without its end; `at` moves past it.
QByteArrayView takeLine(QByteArrayView bytes, qsizetype& at) {
    qsizetype end = at;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    const QByteArrayView line = bytes.sliced(at, end - at);
    // "\r\n" counts as one line end, and so does a lone "\r" or "\n". At the end of the bytes the
    // line is empty and the position stays put.
    if (end < bytes.size() && bytes[end] == '\r') ++end;
    if (end < bytes.size() && bytes[end] == '\n') ++end;
    at = end;
    return line;
}

std::optional<qint64> numberAfter(QByteArrayView line, const QByteArray& prefix) {
    if (!line.startsWith(prefix)) return std::nullopt;
    bool ok = false;
    const qint64 value = line.sliced(prefix.size()).toByteArray().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

QByteArray WriteSavedPlaylist(std::span<const PlaylistEntry> entries, int currentRow) {
    std::vector<PlaylistEntry> kept;
    kept.reserve(entries.size());
    int row = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!savable(entries[i])) continue;
        // The row is counted among the entries kept: if entry 1 of three is dropped, current row 2
        // is written as 1. It stays -1 when the current entry itself is dropped.
        if (int(i) == currentRow) row = int(kept.size());
        kept.push_back(entries[i]);
    }
    QByteArray out = kHeader + "\r\n" + kCurrent + QByteArray::number(row) + "\r\n";
    out += WriteNativePlaylist(kept);
    out += kEnd + QByteArray::number(qsizetype(kept.size())) + "\r\n";
    return out;
}

std::optional<SavedPlaylist> ReadSavedPlaylist(QByteArrayView bytes) {
    qsizetype at = 0;
    if (takeLine(bytes, at) != QByteArrayView(kHeader)) return std::nullopt;
    const std::optional<qint64> current = numberAfter(takeLine(bytes, at), kCurrent);
    if (!current) return std::nullopt;
    // The end line is the last one.
    QByteArrayView rest = bytes.sliced(at);
    while (rest.endsWith('\n') || rest.endsWith('\r')) rest.chop(1);
    // Without a line break lastIndexOf gives -1, so the last line starts at 0.
    const qsizetype lastStart = std::max(rest.lastIndexOf('\n'), rest.lastIndexOf('\r')) + 1;
    const std::optional<qint64> count = numberAfter(rest.sliced(lastStart), kEnd);
    if (!count) return std::nullopt;
    SavedPlaylist list;
    list.entries = ReadNativePlaylist(rest.first(lastStart));
    // Catches a cut inside the end line: "#end 12" shortened to "#end 1" still parses, but 12
    // entries do not match a count of 1.
    if (qint64(list.entries.size()) != *count) return std::nullopt;
    // A current row outside the list does not condemn it: row 7 of 5 entries just means no current
    // entry.
    list.currentRow = *current >= 0 && *current < *count ? int(*current) : -1;
    return list;
}

QString SavedPlaylistPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zel_player/playlist.zel");
}

RestoreOutcome RestoreSavedPlaylist(const QString& path) {
    RestoreOutcome outcome;
    const QFileInfo info(path);
    // exists() follows links, so a dangling link looks absent; the second test sends it on to be
    // set aside instead of being taken for a first start.
    if (!info.exists() && !info.isSymLink()) return outcome;
    QByteArray bytes;
    bool read = false;
    if (info.isFile() && info.size() <= kMaxSavedSize) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // Asking for one byte more than allowed reveals a file that grew past the limit after
            // its size was checked, without reading all of it.
            bytes = file.read(kMaxSavedSize + 1);
            read = file.error() == QFileDevice::NoError && bytes.size() <= kMaxSavedSize;
        }
    }
    if (read && !bytes.contains('\0')) {
        if (std::optional<SavedPlaylist> list = ReadSavedPlaylist(bytes)) {
            outcome.kind = RestoreOutcome::Restored;
            outcome.list = std::move(*list);
            ResolveCueEntries(outcome.list.entries);
            return outcome;
        }
    }
    outcome.kind = RestoreOutcome::SetAside;
    QString aside = path + QStringLiteral(".damaged");
    // The link test also keeps a name held by a dangling link from being chosen.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".damaged-%1").arg(n);
    if (QFile::rename(path, aside)) outcome.setAsideAs = aside;
    return outcome;
}

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("PlaylistAutosave", "the folder %1 cannot be made")
            .arg(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // The reason is fetched before cancelWriting, which puts an error of its own in its place.
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

// ---- Writing a moment after each change --------------------------------------------------

PlaylistAutosave::PlaylistAutosave(const PlaylistModel& model, QString path, int delayMs,
                                   QObject* parent)
    : QObject(parent), model_(model), path_(std::move(path)) {
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &PlaylistAutosave::StartWrite);
    // The list counts as saved as it stands at construction; one filled in from the file
    // afterwards needs MarkSaved, or it is written again.
    saved_ = Now();
}

PlaylistAutosave::~PlaylistAutosave() {
    // A std::thread destroyed while joinable ends the process, and the writer still uses this
    // object to post its result.
    JoinWriter();
}

void PlaylistAutosave::MarkSaved() {
    saved_ = Now();
    timer_.stop();
}

void PlaylistAutosave::Changed() {
    if (Now() == saved_) return;
    // A running timer is not restarted, so steady editing cannot put the write off forever: with a
    // delay of 1000 ms, changes at 0, 300 and 900 ms lead to one write at 1000 ms.
    if (!timer_.isActive()) timer_.start();
}

void PlaylistAutosave::JoinWriter() {
    if (writer_.joinable()) writer_.join();
}

void PlaylistAutosave::StartWrite() {
    if (Now() == saved_) return;
    if (writer_.joinable()) {
        if (!writerDone_) {
            timer_.start();  // one write at a time: the next follows this one
            return;
        }
        JoinWriter();
    }
    // Taken in the same turn as the entries and the row, so it describes exactly what is written.
    const Snapshot snapshot = Now();
    // Shared texts: the writer reads them while the list goes on changing.
    std::vector<PlaylistEntry> entries = model_.Entries();
    const int current = model_.CurrentRow();
    writerDone_ = false;
    writer_ = std::thread([this, snapshot, entries = std::move(entries), current, path = path_] {
        const std::optional<QString> error =
            WriteFileAtomically(path, WriteSavedPlaylist(entries, current));
        // Qt's event queue hands the result over to the UI thread.
        PostHandingOver(this, [&] {
            QMetaObject::invokeMethod(
                this,
                [this, snapshot, error] {
                    // Snapshot and error are captured by value, since the writer's own variables
                    // may be gone by the time this runs.
                    TakeHandOver(this);
                    WriteFinished(snapshot, error);
                },
                Qt::QueuedConnection);
        });
    });
}

void PlaylistAutosave::WriteFinished(Snapshot written, const std::optional<QString>& error) {
    writerDone_ = true;
    if (error) {
        // saved_ keeps its old value, so the next Changed or SaveNow tries again; no retry is
        // started here.
        Q_EMIT Failed(*error);
        return;
    }
    // The state written, not the present one: changes made during the write still differ from it
    // and start the timer below.
    saved_ = written;
    Q_EMIT Saved();
    if (Now() != saved_ && !timer_.isActive()) timer_.start();
}

bool PlaylistAutosave::SaveNow() {
    timer_.stop();
    JoinWriter();
    writerDone_ = true;
    // The result of a write just joined may still wait in the event queue, leaving saved_ behind.
    // The list is then written once more, which also covers a background write that failed.
    if (Now() == saved_) return true;
    const std::optional<QString> error =
        WriteFileAtomically(path_, WriteSavedPlaylist(model_.Entries(), model_.CurrentRow()));
    if (error) {
        Q_EMIT Failed(*error);
        return false;
    }
    saved_ = Now();
    return true;
}

}  // namespace zel
