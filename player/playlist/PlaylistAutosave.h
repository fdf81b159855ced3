#pragma once
// The playlist survives the player: the list (its entries in order and the
// current entry) is written to the user's data folder a moment after every
// change and at shut-down, and read back at the next start.
//
// A snapshot of the entries is taken on the UI thread (shared texts, no
// copies of their characters) and written on a thread of its own through a
// temporary file that replaces the saved list only once it is complete: a
// player killed while it writes leaves the previous list whole, and of two
// players saving at once the one that saves last wins, neither list torn.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "player/playlist/PlaylistModel.h"

namespace zel {

struct SavedPlaylist {
    std::vector<PlaylistEntry> entries;
    int currentRow = -1;
};

// The saved list: a header line, the current row, the entries as a native
// playlist and an end line with their count, so that a list cut short or
// garbage is told from a whole one.
QByteArray WriteSavedPlaylist(std::span<const PlaylistEntry> entries, int currentRow);
// Nothing when the bytes are not a whole saved list.
std::optional<SavedPlaylist> ReadSavedPlaylist(QByteArrayView bytes);

// $XDG_DATA_HOME/zel_player/playlist.zel (~/.local/share/zel_player/...).
QString SavedPlaylistPath();

struct RestoreOutcome {
    enum Kind {
        Nothing,   // no saved list
        Restored,  // `list` holds it
        SetAside,  // it could not be read; it was renamed to `setAsideAs` (empty: it could not be)
    };
    Kind kind = Nothing;
    SavedPlaylist list;
    QString setAsideAs;
};
// Reads the saved list at `path`; one that is torn or garbage is renamed
// (playlist.zel.damaged, .damaged-2, ...) so that the next save does not
// destroy what may still be recovered by hand.
RestoreOutcome RestoreSavedPlaylist(const QString& path);

// Writes `bytes` to `path` atomically, making its folder first; the reason in
// words when it fails.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes);

class PlaylistAutosave : public QObject {
    Q_OBJECT
  public:
    // Changes closer together than `delayMs` are written once.
    PlaylistAutosave(const PlaylistModel& model, QString path, int delayMs = 1000,
                     QObject* parent = nullptr);
    ~PlaylistAutosave() override;

    // The list changed (entries, order or current entry): a write follows.
    void Changed();
    // Writes now if anything changed since the last write, waiting for a write
    // under way first (shut-down). Returns false when the write failed.
    bool SaveNow();
    // The list as it stands counts as saved (just restored from the file).
    void MarkSaved();
    bool Writing() const { return writer_.joinable(); }

  Q_SIGNALS:
    void Saved();
    // Every failed write says why; the window tells the user once.
    void Failed(const QString& reason);

  private:
    struct Snapshot {
        quint64 revision = 0;
        EntryId current = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Now() const { return {model_.Revision(), model_.CurrentId()}; }
    void StartWrite();
    void WriteFinished(Snapshot written, const std::optional<QString>& error);
    void JoinWriter();

    const PlaylistModel& model_;
    QString path_;
    QTimer timer_;
    Snapshot saved_;
    std::thread writer_;
    bool writerDone_ = false;  // its result has reached the UI thread
};

}  // namespace zel
