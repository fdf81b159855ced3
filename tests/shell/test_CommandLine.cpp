// The paths a command line names: one path as a whole, several as a list, and
// every one of them absolute against the folder the player started in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "player/shell/CommandLine.h"

namespace zel::test {
namespace {

class CommandLine : public ::testing::Test {
  protected:
    CommandLine() {
        for (const char* name : {"a.mp3", "b.mp3", "my song.mp3"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString At(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

TEST_F(CommandLine, NamesItsPathsAbsolutelyOneAsAWholeSeveralInOrder) {
    struct Case {
        QStringList arguments;
        QStringList expected;
    };
    const QString here = dir.path();
    const Case cases[] = {
        {{}, {}},
        {{"a.mp3"}, {At("a.mp3")}},
        {{"./sub/../a.mp3"}, {At("a.mp3")}},
        {{"\"a.mp3\""}, {At("a.mp3")}},
        {{At("a.mp3")}, {At("a.mp3")}},
        {{"my song.mp3"}, {At("my song.mp3")}},
        // A name with a blank that reached the player in two pieces is one path.
        {{"my", "song.mp3"}, {At("my song.mp3")}},
        {{"a.mp3", "b.mp3"}, {At("a.mp3"), At("b.mp3")}},
        {{"b.mp3", At("a.mp3"), "missing.mp3"}, {At("b.mp3"), At("a.mp3"), At("missing.mp3")}},
        // One path is taken even when it names nothing: the start decides.
        {{"missing.mp3"}, {At("missing.mp3")}},
        // A stream's address stays as given, alone or among files.
        {{"http://127.0.0.1:8000/stream"}, {"http://127.0.0.1:8000/stream"}},
        {{"a.mp3", "\"https://radio.example/live?x=1\""},
         {At("a.mp3"), "https://radio.example/live?x=1"}},
        // Without a host it is no stream: a (strange) file name.
        {{"http:nohost"}, {At("http:nohost")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartPathsFrom(c.arguments, here), c.expected)
            << c.arguments.join(u'|').toStdString();
    }
}

TEST_F(CommandLine, ManyAndVeryLongPathsAreKept) {
    QStringList arguments;
    for (int i = 0; i < 500; ++i) arguments << QStringLiteral("f%1.mp3").arg(i);
    arguments << QString(4000, u'x');
    const QStringList paths = StartPathsFrom(arguments, dir.path());
    ASSERT_EQ(paths.size(), 501);
    EXPECT_EQ(paths.front(), At("f0.mp3"));
    EXPECT_EQ(paths.back(), dir.filePath(QString(4000, u'x')));
}

}  // namespace
}  // namespace zel::test
