// The playlist's rows fill in from the tag worker: "Artist - Title" and the
// length, by entry, after a sort as before it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTemporaryDir>

#include "player/core/PlayerState.h"
#include "player/playlist/PlaylistTagSource.h"
#include "player/playlist/PlaylistView.h"
#include "support/Waiting.h"

namespace zel {
namespace {

class NamedTags final : public ITagReader {
  public:
    RowTags Read(const QString& path) override {
        RowTags tags;
        const QString name = QFileInfo(path).completeBaseName();
        if (name.startsWith(u'u')) return tags;  // untagged
        tags.title = QStringLiteral("Title ") + name;
        tags.artist = QStringLiteral("Artist");
        tags.lengthMs = 225'000;
        return tags;
    }
};

TEST(PlaylistTagSource, RowsShowArtistTitleAndLengthOnceRead) {
    QTemporaryDir dir;
    PlaylistModel model;
    for (const char* name : {"b.mp3", "a.mp3", "untagged.mp3"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        model.Add(QLatin1String(name), dir.path() + u'/');
    }
    PlaylistItemModel rows(model);
    QListView view;
    view.setModel(&rows);
    view.resize(300, 200);
    PlaylistTagSource source(model, view, std::make_unique<NamedTags>(),
                             dir.filePath(QStringLiteral("cache/tags")));
    ASSERT_TRUE(test::WaitHandlingEvents([&] {
        for (int row = 0; row < model.Count(); ++row)
            if (!model.TagsAt(row)) return false;
        return true;
    }));
    const auto text = [&](int row, int role) { return rows.index(row).data(role).toString(); };
    EXPECT_EQ(text(0, Qt::DisplayRole), "Artist - Title b");
    EXPECT_EQ(text(0, kRowLengthRole), "3:45");
    EXPECT_EQ(text(2, Qt::DisplayRole), "untagged.mp3");  // no title: its file name
    EXPECT_EQ(text(2, kRowLengthRole), "");

    EXPECT_EQ(TotalLengthCaption(model), "Total 7:30+");  // the untagged file has no length

    model.Sort(PlaylistSortKey::Title);
    EXPECT_EQ(text(0, Qt::DisplayRole), "Artist - Title a");
    EXPECT_EQ(text(1, Qt::DisplayRole), "Artist - Title b");

    // Options' "Show file names in the playlist" keeps the design's rows.
    playerState().ShowFileNamesInPlaylist = true;
    EXPECT_EQ(text(0, Qt::DisplayRole), "a.mp3");
    EXPECT_EQ(text(0, kRowLengthRole), "3:45");
    playerState().ShowFileNamesInPlaylist = false;
}

// The tracks of a CUE sheet keep their sheet's titles; their file is read for
// its length, which the last track runs to and no track runs past (a sheet
// made for a longer rip).
TEST(PlaylistTagSource, CueTracksTakeTheirLengthsFromTheFile) {
    QTemporaryDir dir;
    PlaylistModel model;
    // Two albums of 225 s each (as NamedTags reads them), tracks from these starts.
    const struct {
        const char* file;
        std::vector<qint64> starts;
    } albums[] = {{"album.flac", {0, 100'000}}, {"longer rip.flac", {0, 200'000, 300'000}}};
    for (const auto& album : albums) {
        QFile file(dir.filePath(QLatin1String(album.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        std::vector<PlaylistEntry> tracks;
        for (std::size_t t = 0; t < album.starts.size(); ++t) {
            const qint64 end = t + 1 < album.starts.size() ? album.starts[t + 1] : -1;
            const EntryStretch track{dir.filePath(QStringLiteral("album.cue")),
                                     int(t + 1),
                                     album.starts[t],
                                     end,
                                     QStringLiteral("Song %1").arg(t + 1),
                                     QStringLiteral("Band")};
            tracks.push_back({QLatin1String(album.file), dir.path() + u'/', track});
        }
        model.Append(tracks);
    }
    PlaylistItemModel rows(model);
    QListView view;
    view.setModel(&rows);
    view.resize(300, 200);
    const auto length = [&](int row) { return rows.index(row).data(kRowLengthRole).toString(); };
    EXPECT_EQ(length(0), "1:40") << "from the sheet at once";
    EXPECT_EQ(length(1), "") << "to the file's end: not known yet";
    PlaylistTagSource source(model, view, std::make_unique<NamedTags>(),
                             dir.filePath(QStringLiteral("cache/tags")));
    ASSERT_TRUE(test::WaitHandlingEvents([&] {
        return length(1) == "2:05" && length(3) == "0:25";
    })) << length(1).toStdString()
        << " " << length(3).toStdString();
    EXPECT_EQ(length(0), "1:40");
    EXPECT_EQ(length(2), "3:20");
    EXPECT_EQ(length(4), "") << "starts past the file's end";
    EXPECT_EQ(rows.index(1).data(Qt::DisplayRole).toString(), "Band - Song 2");
    EXPECT_EQ(TotalLengthCaption(model), "Total 7:30+");
}

// A row with a long text (the last one sets the size of all) stays inside
// the list, so every row's length at its right edge is in sight.
TEST(PlaylistTagSource, RowsAreNoWiderThanTheList) {
    PlaylistModel model;
    model.Add(QStringLiteral("short.mp3"), QStringLiteral("/m/"));
    model.Add(QStringLiteral("a very long name of a file that does not fit the list.mp3"),
              QStringLiteral("/m/"));
    PlaylistItemModel rows(model);
    PlayListView view;
    view.setModel(&rows);
    view.setItemDelegate(new PlaylistRowDelegate(&view));
    view.resize(160, 200);
    view.show();
    ASSERT_TRUE(
        test::WaitHandlingEvents([&] { return view.visualRect(rows.index(0)).width() > 0; }));
    for (int row = 0; row < 2; ++row)
        EXPECT_LE(view.visualRect(rows.index(row)).right(), view.viewport()->width()) << row;
    view.resize(120, 200);
    ASSERT_TRUE(test::WaitHandlingEvents(
        [&] { return view.visualRect(rows.index(1)).right() <= view.viewport()->width(); }));
}

}  // namespace
}  // namespace zel
