// Tests of the filter list tool's window, with a scripted enumeration and with
// the GStreamer registry.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <stdexcept>

#include <ostream>

#include "filterlist/FilterCategories.h"
#include "filterlist/GstComponentEnumerator.h"
#include "filterlist/frmMain.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace filterlist {
namespace {

// Names per category identifier; every enumeration object it hands out notes
// the identifiers it is asked for. Unknown identifiers fail.
struct ScriptedRegistry {
    // An identifier with an empty list succeeds and finds nothing, while one that is absent makes
    // the enumeration throw.
    std::map<QString, std::vector<QString>> names;
    // Kept here and not in the enumerator, because each refresh makes a new one and the order
    // across refreshes matters.
    QStringList asked;
    int created = 0;
    bool failCreation = false;

    // The function keeps a pointer to this registry, which must stay in place as long as the
    // window may refresh. It reads the fields at each call, so a test can change names or
    // failCreation after the window exists.
    EnumeratorFactory Factory() {
        return [this]() -> std::unique_ptr<IComponentEnumerator> {
            if (failCreation) throw std::runtime_error("no enumeration");
            ++created;
            return std::make_unique<Enumerator>(*this);
        };
    }

    class Enumerator final : public IComponentEnumerator {
      public:
        explicit Enumerator(ScriptedRegistry& r) : r_(r) {}
        std::vector<QString> Enumerate(const QString& id) override {
            // Noted before the lookup, so a request that fails is recorded too.
            r_.asked.append(id);
            auto found = r_.names.find(id);
            if (found == r_.names.end()) throw std::runtime_error("category fails");
            return found->second;
        }

      private:
        ScriptedRegistry& r_;
    };
};

// The text has to be one from the category table, as the result of the lookup is used without a
// check.
QString Id(const char* text) {
    return QLatin1String(CategoryByText(QLatin1String(text))->identifier);
}

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines.append(list.item(i)->text());
    return lines;
}

class FilterListWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Audio Capture and Audio Compressor get no entry, so enumerating them fails. Midi Render
        // gets an empty one and works without finding anything.
        registry.names[Id("Video Capture")] = {"Video test source"};
        registry.names[Id("Video Compressor")] = {"x264 encoder", "VP8 encoder"};
        registry.names[Id("Audio Render")] = {"pulse sink", "Alsa sink", "Fake Audio Sink"};
        registry.names[Id("Midi Render")] = {};
        registry.names[Id("GStreamer Elements")] = {"zeta", "Alpha", "beta", "Alpha", "Gamma"};
    }
    // Changing the box's current text is what makes the window refresh, just as when a user picks
    // a category.
    void Select(const char* text) { window.comboCategory->setCurrentText(QLatin1String(text)); }

    // Must stay declared before the window: the window is built from its factory and, being
    // destroyed first, never holds a pointer to a registry that is gone.
    ScriptedRegistry registry;
    frmMain window{registry.Factory()};
};

// Loading passes through Video Capture twice before it settles on GStreamer Elements. The exact
// sequence is fixed here, so a change that saves or adds a refresh will fail this test.
TEST_F(FilterListWindow, LoadOpensOnGStreamerElementsAfterTwoVideoCaptureRefreshes) {
    window.Form_Load();

    QStringList texts;
    for (int i = 0; i < window.comboCategory->count(); ++i)
        texts.append(window.comboCategory->itemText(i));
    EXPECT_EQ(texts,
              (QStringList{"Video Capture", "Video Compressor", "Audio Capture", "Audio Compressor",
                           "Audio Render", "Midi Render", "GStreamer Elements"}));
    EXPECT_EQ(registry.asked,
              (QStringList{Id("Video Capture"), Id("Video Capture"), Id("GStreamer Elements")}));
    EXPECT_EQ(registry.created, 3);  // a new enumeration object for every refresh
    EXPECT_EQ(window.comboCategory->currentText(), "GStreamer Elements");
    // The order ignores case, since otherwise "Gamma" would come before "beta". Equal names are
    // both kept and both counted, which makes 5.
    EXPECT_EQ(Lines(*window.listFilters), (QStringList{"Alpha", "Alpha", "beta", "Gamma", "zeta"}));
    EXPECT_EQ(window.lblNumberOfItems->text(), "5 GStreamer Elements found.");
}

TEST_F(FilterListWindow, CountLineEndsAsTheCategoryWants) {
    window.Form_Load();
    // The words after the category differ: most take "components found.", while names that already
    // are a plural, such as "Video Compressors", take only "found.". One component still reads
    // "components".
    const struct {
        const char* category;
        const char* countLine;
    } cases[] = {
        {"Video Capture", "1 Video Capture components found."},
        {"Video Compressor", "2 Video Compressors found."},
        {"Audio Render", "3 Audio Render components found."},
        {"Midi Render", "0 Midi Render components found."},
        {"GStreamer Elements", "5 GStreamer Elements found."},
    };
    for (const auto& c : cases) {
        Select(c.category);
        EXPECT_EQ(window.lblNumberOfItems->text(), c.countLine);
        // The number shown has to be the number of lines in the list, not a count taken
        // separately.
        EXPECT_EQ(window.lblNumberOfItems->text().section(u' ', 0, 0).toInt(),
                  window.listFilters->count());
    }
}

// Every text the tool shows, with four-digit counts (GStreamer has over a
// thousand elements): true on Linux, and whole in its control.
TEST_F(FilterListWindow, EveryTextIsWholeAndSpeaksOfTheLinuxComponents) {
    // Overwrites the names from SetUp and also fills the two categories that otherwise fail, so
    // every count line has four digits. It has to come before Form_Load, which already enumerates.
    for (const FilterCategory& category : kFilterCategories)
        registry.names[QLatin1String(category.identifier)] = std::vector<QString>(1345, "x");
    window.Form_Load();
    // The window is shown before measuring so that the layout has given the controls their real
    // sizes.
    window.show();

    // Compares the text's width in the control's own font with the space inside its frame, so a
    // longer caption or a narrower control fails here.
    const auto fits = [](const QWidget& control, const QString& text) {
        return control.fontMetrics().horizontalAdvance(text) <= control.contentsRect().width();
    };
    QStringList texts{window.windowTitle(), window.Label1->text(), window.cmdOk->text()};
    EXPECT_TRUE(fits(*window.Label1, window.Label1->text()));
    EXPECT_TRUE(fits(*window.cmdOk, window.cmdOk->text()));
    for (const FilterCategory& category : kFilterCategories) {
        Select(category.text);
        const QString countLine = window.lblNumberOfItems->text();
        // The space right after the digits also rules out a thousands separator.
        EXPECT_TRUE(countLine.startsWith(QStringLiteral("1345 "))) << countLine.toStdString();
        EXPECT_TRUE(fits(*window.lblNumberOfItems, countLine)) << countLine.toStdString();
        EXPECT_TRUE(fits(*window.comboCategory, window.comboCategory->currentText()));
        texts << window.comboCategory->currentText() << countLine;
    }
    for (const QString& text : texts) {
        // Words that would be untrue or misleading for GStreamer components on Linux. They are
        // looked for in the title, label, button, category names and count lines alike.
        for (const char* word : {"DirectShow", "Windows", "registered", "Filters"})
            EXPECT_FALSE(text.contains(QLatin1String(word))) << text.toStdString();
    }
    EXPECT_EQ(window.lblNumberOfItems->text(), "1345 GStreamer Elements found.");
}

// A failure must not leave the previous category's lines standing. After loading there are 5
// lines, so the 0 shows that the list was cleared and the count line written in spite of the
// exception.
TEST_F(FilterListWindow, FailedEnumerationLeavesThatCategoryEmpty) {
    window.Form_Load();
    Select("Audio Capture");  // the scripted registry fails for it
    EXPECT_EQ(window.listFilters->count(), 0);
    EXPECT_EQ(window.lblNumberOfItems->text(), "0 Audio Capture components found.");

    // Now the factory throws before any enumerator exists. Video Compressor has two names in the
    // registry, so a 0 can only come from this failure.
    registry.failCreation = true;
    Select("Video Compressor");
    EXPECT_EQ(window.listFilters->count(), 0);
    EXPECT_EQ(window.lblNumberOfItems->text(), "0 Video Compressors found.");
}

TEST_F(FilterListWindow, OkClosesTheWindow) {
    window.Form_Load();
    window.show();
    window.cmdOk->click();
    EXPECT_FALSE(window.isVisible());
}

// Runs the window on the real GStreamer registry. What is installed differs between machines, so
// mostly relations are checked: counts match lines, no category is longer than the list of all
// elements, and a second pass gives equal lists.
TEST(FilterListRegistry, ListsEveryCategoryAndGivesTheSameListEachTime) {
    frmMain window([] { return std::make_unique<GstComponentEnumerator>(); });
    window.Form_Load();
    const QStringList all = Lines(*window.listFilters);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(window.lblNumberOfItems->text(),
              QString::number(all.size()) + " GStreamer Elements found.");

    // The lists of the first pass by category text, compared line by line in the second pass, so
    // the order has to repeat as well.
    std::map<QString, QStringList> first;
    for (const FilterCategory& category : kFilterCategories) {
        window.comboCategory->setCurrentText(QLatin1String(category.text));
        first[category.text] = Lines(*window.listFilters);
        EXPECT_EQ(window.lblNumberOfItems->text(), QString::number(window.listFilters->count()) +
                                                       u' ' + category.text + category.countEnding);
        EXPECT_LE(window.listFilters->count(), all.size());
    }
    for (const FilterCategory& category : kFilterCategories) {
        window.comboCategory->setCurrentText(QLatin1String(category.text));
        EXPECT_EQ(Lines(*window.listFilters), first[category.text]) << category.text;
    }
    // These names come from GStreamer plug-ins, so the test needs those plug-ins on the machine.
    // They show that each category is matched to the right kind of element.
    EXPECT_TRUE(first["Audio Compressor"].contains("L.A.M.E. mp3 encoder"));
    EXPECT_TRUE(first["Audio Render"].contains("Fake Audio Sink"));  // class "Audio/Sink"
    EXPECT_TRUE(first["Video Capture"].contains("Video test source"));
    EXPECT_TRUE(first["Audio Capture"].contains("Audio test source"));
    EXPECT_TRUE(first["Midi Render"].contains("Fluidsynth"));
    // An element that accepts any data could take MIDI too, so accepting it is not enough to be
    // listed.
    EXPECT_FALSE(first["Midi Render"].contains("Fake Sink"));  // takes anything, not MIDI as such
}

// An identifier the enumerator doesn't know throws instead of returning an empty list, which would
// look like a category without components.
TEST(FilterListRegistry, UnknownIdentifierIsAFailure) {
    GstComponentEnumerator enumerator;
    EXPECT_THROW(enumerator.Enumerate(QStringLiteral("{860bb310-5d01-11d0-bd3b-00a0c911ce86}")),
                 std::invalid_argument);
}

}  // namespace
}  // namespace filterlist
