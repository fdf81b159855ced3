#include "player/mediainfo/frmFileInfo.h"

#include <QCoreApplication>

#include "player/engine/clsDShowControl.h"
#include "player/mediainfo/CodecTool.h"
#include "player/core/Failure.h"
#include "player/shell/Forms.h"
#include "player/core/Units.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

QFont VerdanaFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    return font;
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    if (name) widget->setObjectName(QLatin1String(name));
    SetFormPlace(*widget, left, top, width, height);
    return widget;
}

QLabel* CaptionLabel(QWidget* parent, const QString& text, int left, int top, int width,
                     int height) {
    return Place(new QLabel(text, parent), nullptr, left, top, width, height);
}

QLineEdit* LockedTextBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* box = Place(new QLineEdit(parent), name, left, top, width, 285);
    box->setReadOnly(true);  // the text can be selected and copied, not changed
    return box;
}

// The media engine, when the main window and its engine exist.
clsDShowControl* Engine() {
    if (!forms::HasMain()) return nullptr;
    return forms::frmMain().clDShow.get();
}

}  // namespace

frmFileInfo::frmFileInfo()
    : ZelForm(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmFileInfo"));
    setWindowTitle(QStringLiteral("File Info"));
    setFixedSize(TwipsToPixels(7230), TwipsToPixels(4020));
    BuildControls();
    ConnectEvents();
}

void frmFileInfo::BuildControls() {
    lblFileName = Place(new QLabel(this), "lblFileName", 0, 0, 7215, 255);
    lblFileName->setFrameShape(QFrame::Box);
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setFont(VerdanaFont());

    BuildTagFrame();
    BuildMoreInfoFrame();
    BuildFilterFrame();

    cmdCodecTool = Place(new QPushButton(QStringLiteral("Codec tool"), this), "cmdCodecTool", 3450,
                         2565, 1080, 390);
}

void frmFileInfo::BuildTagFrame() {
    Frame1 = Place(new QGroupBox(QStringLiteral("ID3 Info"), this), "Frame1", 60, 360, 4575, 2055);
    Frame1->setFont(VerdanaFont());
    CaptionLabel(Frame1, QStringLiteral("Title:"), 120, 240, 700, 285);
    CaptionLabel(Frame1, QStringLiteral("Artist:"), 120, 600, 700, 285);
    CaptionLabel(Frame1, QStringLiteral("Album:"), 120, 960, 700, 285);
    CaptionLabel(Frame1, QStringLiteral("Year:"), 120, 1320, 700, 285);
    CaptionLabel(Frame1, QStringLiteral("Genre:"), 1560, 1320, 600, 285);
    CaptionLabel(Frame1, QStringLiteral("Comment:"), 120, 1680, 720, 285);
    txtTitle = LockedTextBox(Frame1, "txtTitle", 840, 240, 3615);
    txtArtist = LockedTextBox(Frame1, "txtArtist", 840, 600, 3615);
    txtAlbum = LockedTextBox(Frame1, "txtAlbum", 840, 960, 3615);
    txtYear = LockedTextBox(Frame1, "txtYear", 840, 1320, 615);
    txtGenre = LockedTextBox(Frame1, "txtGenre", 2160, 1320, 1095);
    txtComments = LockedTextBox(Frame1, "txtComments", 840, 1680, 3615);
    cmdSaveID3 = Place(new QPushButton(QStringLiteral("Save ID3"), Frame1), "cmdSaveID3", 120, 2040,
                       975, 375);
    cmdSaveID3->setVisible(false);
}

void frmFileInfo::BuildMoreInfoFrame() {
    Frame2 =
        Place(new QGroupBox(QStringLiteral("More Info"), this), "Frame2", 4740, 360, 2415, 2055);
    Frame2->setFont(VerdanaFont());
    const struct {
        QLabel** label;
        const char* name;
        const char* caption;
    } rows[] = {
        {&lblSize, "lblSize", "Size (Bytes):"},     {&lblLength, "lblLength", "Length:"},
        {&lblBitrate, "lblBitrate", "Bitrate:"},    {&lblFreq, "lblFreq", "Freq:"},
        {&lblChannels, "lblChannels", "Channels:"}, {&lblMpeg, "lblMpeg", "Mpeg:"},
        {&lblLayer, "lblLayer", "Layer:"},
    };
    int top = 240;
    for (const auto& row : rows) {
        CaptionLabel(Frame2, QLatin1String(row.caption), 120, top, 975, 255);
        // Every value label reads "Bitrate" until the window is first filled.
        *row.label =
            Place(new QLabel(QStringLiteral("Bitrate"), Frame2), row.name, 1200, top, 1095, 255);
        top += 240;
    }
}

void frmFileInfo::BuildFilterFrame() {
    Frame3 = Place(new QGroupBox(QStringLiteral("Codecs / Filters in use"), this), "Frame3", 60,
                   2445, 3315, 1500);
    ListFilters = Place(new QListWidget(Frame3), "ListFilters", 135, 255, 3030, 840);
    ListFilters->setSelectionMode(QAbstractItemView::SingleSelection);
    Label14 =
        Place(new QLabel(QStringLiteral("Double click a filter/codec for detailed info"), Frame3),
              "Label14", 150, 1155, 3030, 300);
    Label14->setWordWrap(true);
}

void frmFileInfo::ConnectEvents() {
    // A list box's Click comes with every change of its selection, the engine's
    // own selection of the first line included, and with a click on a line.
    connect(ListFilters, &QListWidget::itemSelectionChanged, this, [this] { ListFilters_Click(); });
    connect(ListFilters, &QListWidget::itemClicked, this, [this] { ListFilters_Click(); });
    connect(ListFilters, &QListWidget::itemDoubleClicked, this, [this] { ListFilters_DblClick(); });
    connect(cmdCodecTool, &QPushButton::clicked, this, [this] { cmdCodecTool_Click(); });
}

void frmFileInfo::Form_Load() {
    RunCommand([] {
        if (auto* engine = Engine()) engine->RefreshFilters();
    });
}

void frmFileInfo::ListFilters_Click() {
    if (ListFilters->selectedItems().isEmpty()) return;
    RunCommand([] {
        if (auto* engine = Engine()) engine->SetFilterInfo();
    });
}

void frmFileInfo::ListFilters_DblClick() {
    RunCommand([] {
        if (auto* engine = Engine()) engine->ShowProperties();
    });
}

void frmFileInfo::cmdCodecTool_Click() {
    // A missing tool is not reported: the button then does nothing visible.
    StartFilterListTool(QCoreApplication::applicationDirPath());
}

}  // namespace zel
