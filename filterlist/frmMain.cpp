/*
 * Builds a fixed-size dialog and keeps its list and count line in step with the chosen category.
 * The constructor leaves the category box empty, so Form_Load must run afterwards, and only once,
 * since it adds the entries without clearing old ones. A change of selection then passes through
 * comboCategory_Click, which refills the list from a new enumerator and afterwards writes the
 * count read from that list.
 */
#include "filterlist/frmMain.h"

#include <QSignalBlocker>
#include <cmath>

#include "filterlist/FilterCategories.h"

namespace filterlist {
namespace {

constexpr int kTwipsPerPixel = 15;

// Layout numbers are in twips, 15 to the pixel, rounded to the nearest: 3700 twips give 246.67, so
// 247 pixels.
int Pixels(int twips) {
    return static_cast<int>(std::lround(twips / double{kTwipsPerPixel}));
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
    return widget;
}

QFont VerdanaFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    return font;
}

// The list sorts itself alphabetically, without regard to letter case.
class AlphabeticItem final : public QListWidgetItem {
  public:
    using QListWidgetItem::QListWidgetItem;
    // Texts that differ only in case fall back to the case-sensitive order, so "ABC" comes before
    // "abc" whatever order they arrived in.
    bool operator<(const QListWidgetItem& other) const override {
        const int order = QString::compare(text(), other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

}  // namespace

frmMain::frmMain(EnumeratorFactory makeEnumerator, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      makeEnumerator_(std::move(makeEnumerator)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QCoreApplication::translate("FilterList", "FilterList"));
    setFixedSize(Pixels(5145), Pixels(3765));
    // The controls must exist before the connections below use them; as children of this window
    // they are deleted with it.
    BuildControls();
    connect(comboCategory, &QComboBox::currentIndexChanged, this,
            [this] { comboCategory_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &QWidget::close);
}

void frmMain::BuildControls() {
    Label1 = Place(new QLabel(QCoreApplication::translate("FilterList", "Select a category"), this),
                   "Label1", 120, 120, 3000, 255);
    Label1->setFont(VerdanaFont());
    comboCategory = Place(new QComboBox(this), "comboCategory", 120, 420, 4905, 330);
    listFilters = Place(new QListWidget(this), "listFilters", 120, 870, 4905, 2130);
    listFilters->setSortingEnabled(true);
    lblNumberOfItems = Place(
        new QLabel(QCoreApplication::translate("FilterList", "Registered components..."), this),
        "lblNumberOfItems", 120, 3120, 3700, 255);
    lblNumberOfItems->setFont(VerdanaFont());
    cmdOk = Place(new QPushButton(QCoreApplication::translate("FilterList", "Ok"), this), "cmdOk",
                  3945, 3090, 1080, 375);
}

void frmMain::Form_Load() {
    {
        const QSignalBlocker quiet(comboCategory);  // adding the first entry selects it silently
        for (const FilterCategory& category : kFilterCategories)
            comboCategory->addItem(CategoryCaption(category), QLatin1String(category.text));
        comboCategory->setCurrentIndex(0);
    }
    comboCategory_Click();  // the selection of "Video Capture"
    RefreshList();
    // The blocker is gone here, so moving away from index 0 emits the signal and runs
    // comboCategory_Click again for this entry.
    comboCategory->setCurrentIndex(comboCategory->findData(QStringLiteral("GStreamer Elements")));
}

void frmMain::comboCategory_Click() {
    RefreshList();
    WriteCountLine();
}

std::vector<QString> frmMain::EnumerateSelectedCategory() {
    const FilterCategory* category = CategoryByText(comboCategory->currentData().toString());
    if (!category || !makeEnumerator_) return {};
    try {
        // Each call makes its own enumerator, released on return. Creating it stays inside the try
        // because the factory may throw as well, for instance when GStreamer cannot be
        // initialised.
        std::unique_ptr<IComponentEnumerator> enumerator = makeEnumerator_();
        if (!enumerator) return {};
        return enumerator->Enumerate(QLatin1String(category->identifier));
    } catch (const std::exception&) {
        return {};
    }
}

void frmMain::RefreshList() {
    components_ = EnumerateSelectedCategory();
    // One sort after filling instead of a sorted insert per line.
    listFilters->setSortingEnabled(false);
    // Clearing deletes the old items, as the list owns what addItem gives it.
    listFilters->clear();
    for (const QString& name : components_) listFilters->addItem(new AlphabeticItem(name));
    listFilters->sortItems();
    listFilters->setSortingEnabled(true);
}

void frmMain::WriteCountLine() {
    const FilterCategory* category = CategoryByText(comboCategory->currentData().toString());
    // Counts the rows in the list, so RefreshList has to run first.
    lblNumberOfItems->setText(category ? CountLine(*category, listFilters->count())
                                       : QString::number(listFilters->count()) + u' ' +
                                             comboCategory->currentText());
}

}  // namespace filterlist
