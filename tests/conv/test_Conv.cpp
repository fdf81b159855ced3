// The picture converter: "source;target" split where the source exists, the
// format from the target's extension, atomic writes that never touch the
// source, and the executable's exit status.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "conv/ConvertPicture.h"

namespace zel::conv {
namespace {

// Returns the path it was given, so a test can create a picture and name it in one expression. The
// save is checked with EXPECT because ASSERT cannot be used in a function that returns a value: a
// failed save marks the test as failed, yet the path still comes back. The format is passed on its
// own and is not taken from the name.
QString MakePicture(const QString& path, const char* format, QSize size = {64, 48}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    EXPECT_TRUE(image.save(path, format));
    return path;
}

TEST(ConvArgument, SplitsWhereTheSourceExists) {
    QTemporaryDir dir;
    const QString plain = MakePicture(dir.filePath("a.png"), "PNG");
    const QString odd = MakePicture(dir.filePath("x;y.png"), "PNG");
    struct Case {
        QString argument;
        QString source;
        QString target;
    };
    // Row two holds three semicolons. The cut after "x" names no file, the one after "x;y.png"
    // does, and the rest, "c;d.bmp", stays whole as the target. Row three shows that a missing
    // source is still split at its only semicolon, and row four that an empty target passes this
    // stage.
    const Case cases[] = {
        {plain + ";" + dir.filePath("b.jpg"), plain, dir.filePath("b.jpg")},
        {odd + ";" + dir.filePath("c;d.bmp"), odd, dir.filePath("c;d.bmp")},
        {"/no/such.png;/tmp/t.png", "/no/such.png", "/tmp/t.png"},
        {plain + ";", plain, ""},
    };
    for (const Case& c : cases) {
        const auto request = SplitArgument(c.argument).request;
        // ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(request) << c.argument.toStdString();
        EXPECT_EQ(request->source, c.source);
        EXPECT_EQ(request->target, c.target);
    }
    // Without a semicolon there is no request at all, and `problem` carries the usage line
    // instead.
    EXPECT_FALSE(SplitArgument(plain).request);
    EXPECT_EQ(SplitArgument(plain).problem, "Usage: Conv \"source;target\"");
}

// A name holding ";" whose first part is a picture as well: the split whose
// target lies in an existing folder wins; where two readings fit alike the
// argument is refused, naming both; a choice made is said.
TEST(ConvArgument, ANameHoldingASemicolonIsReadOneWayOrRefused) {
    QTemporaryDir dir;
    const QString first = MakePicture(dir.filePath("a.png"), "PNG");
    const QString joined = MakePicture(dir.filePath("a.png;b.png"), "PNG");
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString target = dir.filePath("out/c.jpg");

    // Cutting after "a.png" would leave a target starting with "b.png;", in a folder that does not
    // exist. Cutting after "b.png" leaves a target in "out", which was made above, so that reading
    // is taken.
    const ArgumentSplit intended = SplitArgument(joined + ";" + target);
    ASSERT_TRUE(intended.request);
    EXPECT_EQ(intended.request->source, joined) << "not the first part that is a file";
    EXPECT_EQ(intended.request->target, target);
    EXPECT_TRUE(intended.choice.contains(joined)) << intended.choice.toStdString();

    // Relative names, from the pictures' folder: "a.png" to "b.png;c.jpg"
    // and "a.png;b.png" to "c.jpg" are both sound.
    const QString startedIn = QDir::currentPath();
    // Relative names make both targets land in the current folder, which exists, so the folder
    // rule cannot decide between them.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const ArgumentSplit twoWays = SplitArgument("a.png;b.png;c.jpg");
    // The current folder belongs to the whole process, so it is put back before any check and
    // before the temporary folder goes away.
    QDir::setCurrent(startedIn);
    EXPECT_FALSE(twoWays.request);
    EXPECT_TRUE(twoWays.problem.contains("\"a.png\" to \"b.png;c.jpg\""))
        << twoWays.problem.toStdString();
    EXPECT_TRUE(twoWays.problem.contains("\"a.png;b.png\" to \"c.jpg\""))
        << twoWays.problem.toStdString();

    const ArgumentSplit single = SplitArgument(first + ";" + target);
    EXPECT_TRUE(single.choice.isEmpty()) << "one \";\": nothing to choose";
}

// The case of the extension does not matter, and "jpg" and "tif" become the names "jpeg" and
// "tiff". An empty result stands for an extension that is not written, or for none; a ".gif"
// target is refused by Convert in a test below.
TEST(ConvArgument, FormatFollowsTheTargetExtension) {
    EXPECT_EQ(TargetFormat("/x/a.BMP"), "bmp");
    EXPECT_EQ(TargetFormat("/x/a.jpg"), "jpeg");
    EXPECT_EQ(TargetFormat("/x/a.jpeg"), "jpeg");
    EXPECT_EQ(TargetFormat("/x/a.png"), "png");
    EXPECT_EQ(TargetFormat("/x/a.tif"), "tiff");
    EXPECT_EQ(TargetFormat("/x/a.gif"), "");
    EXPECT_EQ(TargetFormat("/x/a"), "");
}

TEST(Convert, WritesEachFormatAtTheSourceSize) {
    QTemporaryDir dir;
    const QString source = MakePicture(dir.filePath("photo.jpeg"), "JPEG", {320, 200});
    for (const char* name : {"out.bmp", "out.jpg", "out.png", "out.tif"}) {
        const QString target = dir.filePath(name);
        // Convert returns a message for the user, so an empty string means success.
        EXPECT_EQ(Convert({source, target}), "") << name;
        QImageReader check(target);
        EXPECT_EQ(check.size(), QSize(320, 200)) << name;
    }
}

TEST(Convert, FailuresLeaveNothingAndSpareTheSource) {
    QTemporaryDir dir;
    const QString source = MakePicture(dir.filePath("p.png"), "PNG");
    // The source's bytes are kept from before the attempts, to be compared once they have all
    // failed.
    const QByteArray before = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile notPicture(dir.filePath("clip.avi"));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    // "RIFF" also opens a WebP picture, so these first four bytes alone do not tell a film from a
    // picture.
    notPicture.write("RIFF....AVI LIST not a picture");
    notPicture.close();
    QDir(dir.path()).mkdir("locked");
    const QString locked = dir.filePath("locked");
    // The owner may list and enter this folder but not create files in it, so writing a target
    // there has to fail.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_NE(Convert({source, source}), "");                   // onto itself
    EXPECT_NE(Convert({source, dir.filePath("./p.png")}), "");  // the same, spelled otherwise
    EXPECT_NE(Convert({source, dir.filePath("p.gif")}), "");    // unknown format
    EXPECT_NE(Convert({dir.filePath("gone.png"), dir.filePath("a.png")}), "");
    EXPECT_NE(Convert({notPicture.fileName(), dir.filePath("b.png")}), "");
    if (!QFileInfo(locked).isWritable()) {  // root writes everywhere
        EXPECT_NE(Convert({source, locked + "/c.png"}), "");
    }

    QFile after(source);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The listing is sorted by name and holds files only, so "locked" is not in it. A half-written
    // target left beside the source would show up here.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({"clip.avi", "p.png"}));
    EXPECT_TRUE(QDir(locked).isEmpty());
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What cannot be read says why: a pipe (never opened: it would wait for a
// writer), a folder, a device, and a picture over the reader's memory limit.
TEST(Convert, RefusesWhatIsNoOrdinaryFileAndSaysWhenAPictureIsTooLarge) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.png");
    // Nothing ever writes to this pipe, so a converter that opened it for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.png");
    // The device is reached through a symbolic link with a picture's name, so neither the link nor
    // the extension may hide what it is.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.png")));
    for (const char* name : {"pipe.png", "folder.png", "zero.png"}) {
        const QString message = Convert({dir.filePath(name), dir.filePath("out.png")});
        EXPECT_TRUE(message.contains("not an ordinary file"))
            << name << ": " << message.toStdString();
    }

    // At four bytes a pixel, 1024 x 512 takes 2,097,152 bytes, twice the one megabyte allowed
    // below, although the file itself is small.
    const QString large = MakePicture(dir.filePath("large.png"), "PNG", {1024, 512});
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);  // megabytes
    const QString message = Convert({large, dir.filePath("out.png")});
    // The limit is shared by every reader in the process, so it is restored before the checks.
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(message.contains("1024 x 512")) << message.toStdString();
    EXPECT_TRUE(message.contains("larger")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.png")));
}

// Runs the converter as its own process and returns its exit code, or -1 after a crash, so that a
// crash is never taken for success. The argument is handed over as one list element without a
// shell, so spaces and semicolons arrive unchanged.
int RunConv(const QString& argument) {
    QProcess conv;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start where there is no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    conv.setProcessEnvironment(environment);
    conv.start(QStringLiteral(ZEL_CONV_PATH), {argument});
    EXPECT_TRUE(conv.waitForFinished(120000));
    return conv.exitStatus() == QProcess::NormalExit ? conv.exitCode() : -1;
}

TEST(ConvExecutable, ConvertsARealJpegAndFailsLoudly) {
    QTemporaryDir dir;
    // Source and target both hold a space and a semicolon, so the whole argument has three
    // semicolons, and only the cut after "1.jpeg" leaves a source that exists.
    const QString source = MakePicture(dir.filePath("my photo;1.jpeg"), "JPEG", {1200, 800});
    const QString target = dir.filePath("my photo;1.png");
    EXPECT_EQ(RunConv(source + ";" + target), 0);
    QImageReader written(target);
    EXPECT_EQ(written.format(), "png");
    EXPECT_EQ(written.size(), QSize(1200, 800));

    EXPECT_NE(RunConv(dir.filePath("missing.jpeg") + ";" + dir.filePath("x.png")), 0);
    EXPECT_NE(RunConv("no separator"), 0);
    // The run with the missing source must not leave an empty target behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

}  // namespace
}  // namespace zel::conv
