// The playlist's rows fill in from the tag worker: "Artist - Title" and the
// length, by entry, after a sort as before it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTemporaryDir>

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
}

}  // namespace
}  // namespace zel
