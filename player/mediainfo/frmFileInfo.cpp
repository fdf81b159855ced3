#include "player/mediainfo/frmFileInfo.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <algorithm>

#include "player/core/Failure.h"
#include "player/core/Units.h"
#include "player/engine/clsDShowControl.h"
#include "player/mediainfo/CodecTool.h"
#include "player/shell/Forms.h"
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

// How far the text of `caption` would reach past `boxLeft` (a small gap
// included); 0 when it ends before it.
int CaptionOverlap(const QLabel& caption, int boxLeft) {
    constexpr int kGap = 3;
    const int textEnd =
        caption.x() + caption.fontMetrics().horizontalAdvance(caption.text()) + kGap;
    return std::max(0, textEnd - boxLeft);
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
    setWindowTitle(QCoreApplication::translate("frmFileInfo", "File Info"));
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
    MakeRoomForMoreInfo();
    BuildFilterFrame();

    cmdCodecTool =
        Place(new QPushButton(QCoreApplication::translate("frmFileInfo", "Codec tool"), this),
              "cmdCodecTool", 3450, 2565, 1080, 390);
    BuildFileFrames();
}

// Two frames under the design's ones, as wide as the window; the window grows
// by their height. Their rows are laid out by the font, at any scale.
void frmFileInfo::BuildFileFrames() {
    BuildFileTagFrame();
    BuildStreamFrame();
    const int margin = TwipsToPixels(60);
    const int top =
        std::max(Frame3->geometry().bottom(), cmdCodecTool->geometry().bottom()) + 1 + margin;
    const int height = std::max(FrameTags->sizeHint().height(), FrameStreams->sizeHint().height());
    const int split = TwipsToPixels(4035);
    FrameTags->setGeometry(margin, top, split - margin, height);
    const int streamsLeft = split + margin;
    FrameStreams->setGeometry(streamsLeft, top, width() - margin - streamsLeft, height);
    setFixedSize(width(), top + height + margin);
    // The rows get their places now, so a value can be fitted to its row
    // before the window is first shown.
    FrameTags->layout()->activate();
    FrameStreams->layout()->activate();
}

namespace {

// A caption on the left of `field` in row `row` of `grid`, spanning `span`
// columns; the caption names the field for a screen reader too.
void AddRow(QGridLayout& grid, int row, int column, const QString& caption, QWidget* field,
            int span = 1) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid.addWidget(label, row, column);
    grid.addWidget(field, row, column + 1, 1, span);
}

QLineEdit* LockedBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);  // selected and copied, not changed: tags are not saved yet
    return box;
}

QLabel* ValueLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

void frmFileInfo::BuildFileTagFrame() {
    FrameTags = new QGroupBox(QCoreApplication::translate("frmFileInfo", "Tags"), this);
    FrameTags->setObjectName(QStringLiteral("FrameTags"));
    auto* grid = new QGridLayout(FrameTags);
    grid->setVerticalSpacing(2);
    txtTagTitle = LockedBox("txtTagTitle");
    txtTagArtist = LockedBox("txtTagArtist");
    txtTagAlbum = LockedBox("txtTagAlbum");
    txtTagYear = LockedBox("txtTagYear");
    txtTagTrack = LockedBox("txtTagTrack");
    txtTagGenre = LockedBox("txtTagGenre");
    txtTagComment = LockedBox("txtTagComment");
    AddRow(*grid, 0, 0, QCoreApplication::translate("frmFileInfo", "Title:"), txtTagTitle, 3);
    AddRow(*grid, 1, 0, QCoreApplication::translate("frmFileInfo", "Artist:"), txtTagArtist, 3);
    AddRow(*grid, 2, 0, QCoreApplication::translate("frmFileInfo", "Album:"), txtTagAlbum, 3);
    AddRow(*grid, 3, 0, QCoreApplication::translate("frmFileInfo", "Year:"), txtTagYear);
    AddRow(*grid, 3, 2, QCoreApplication::translate("frmFileInfo", "Track:"), txtTagTrack);
    AddRow(*grid, 4, 0, QCoreApplication::translate("frmFileInfo", "Genre:"), txtTagGenre, 3);
    AddRow(*grid, 5, 0, QCoreApplication::translate("frmFileInfo", "Comment:"), txtTagComment, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void frmFileInfo::BuildStreamFrame() {
    FrameStreams =
        new QGroupBox(QCoreApplication::translate("frmFileInfo", "Audio and video"), this);
    FrameStreams->setObjectName(QStringLiteral("FrameStreams"));
    auto* grid = new QGridLayout(FrameStreams);
    grid->setVerticalSpacing(2);
    const struct {
        QLabel** label;
        const char* name;
        const char* caption;
    } rows[] = {
        {&lblStreamLength, "lblStreamLength", QT_TRANSLATE_NOOP("frmFileInfo", "Length:")},
        {&lblStreamBitrate, "lblStreamBitrate", QT_TRANSLATE_NOOP("frmFileInfo", "Bit rate:")},
        {&lblSampleRate, "lblSampleRate", QT_TRANSLATE_NOOP("frmFileInfo", "Sample rate:")},
        {&lblStreamChannels, "lblStreamChannels", QT_TRANSLATE_NOOP("frmFileInfo", "Channels:")},
        {&lblCodec, "lblCodec", QT_TRANSLATE_NOOP("frmFileInfo", "Codec:")},
        {&lblVideoWidth, "lblVideoWidth", QT_TRANSLATE_NOOP("frmFileInfo", "Width:")},
        {&lblVideoHeight, "lblVideoHeight", QT_TRANSLATE_NOOP("frmFileInfo", "Height:")},
        {&lblFrameRate, "lblFrameRate", QT_TRANSLATE_NOOP("frmFileInfo", "Frame rate:")},
    };
    int row = 0;
    for (const auto& r : rows) {
        *r.label = ValueLabel(r.name);
        AddRow(*grid, row++, 0, QCoreApplication::translate("frmFileInfo", r.caption), *r.label);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
}

void frmFileInfo::BuildTagFrame() {
    Frame1 = Place(new QGroupBox(QCoreApplication::translate("frmFileInfo", "ID3 Info"), this),
                   "Frame1", 60, 360, 4575, 2055);
    Frame1->setFont(VerdanaFont());
    QLabel* captions[] = {
        CaptionLabel(Frame1, QCoreApplication::translate("frmFileInfo", "Title:"), 120, 240, 700,
                     285),
        CaptionLabel(Frame1, QCoreApplication::translate("frmFileInfo", "Artist:"), 120, 600, 700,
                     285),
        CaptionLabel(Frame1, QCoreApplication::translate("frmFileInfo", "Album:"), 120, 960, 700,
                     285),
        CaptionLabel(Frame1, QCoreApplication::translate("frmFileInfo", "Year:"), 120, 1320, 700,
                     285),
        CaptionLabel(Frame1, QCoreApplication::translate("frmFileInfo", "Comment:"), 120, 1680, 720,
                     285),
    };
    QLabel* genre = CaptionLabel(Frame1, QCoreApplication::translate("frmFileInfo", "Genre:"), 1560,
                                 1320, 600, 285);
    txtTitle = LockedTextBox(Frame1, "txtTitle", 840, 240, 3615);
    txtArtist = LockedTextBox(Frame1, "txtArtist", 840, 600, 3615);
    txtAlbum = LockedTextBox(Frame1, "txtAlbum", 840, 960, 3615);
    txtYear = LockedTextBox(Frame1, "txtYear", 840, 1320, 615);
    txtGenre = LockedTextBox(Frame1, "txtGenre", 2160, 1320, 1095);
    txtComments = LockedTextBox(Frame1, "txtComments", 840, 1680, 3615);
    cmdSaveID3 =
        Place(new QPushButton(QCoreApplication::translate("frmFileInfo", "Save ID3"), Frame1),
              "cmdSaveID3", 120, 2040, 975, 375);
    cmdSaveID3->setVisible(false);
    MakeRoomForTagCaptions(captions, *genre);
}

// The design's places suit Verdana; with a wider font the captions would be
// cut ("Commen"). The boxes then move right just enough, the long ones
// keeping their right edge.
void frmFileInfo::MakeRoomForTagCaptions(std::span<QLabel* const> captions, QLabel& genre) {
    int shift = 0;
    for (QLabel* caption : captions)
        shift = std::max(shift, CaptionOverlap(*caption, txtTitle->x()));
    for (QLabel* caption : captions) caption->resize(caption->width() + shift, caption->height());
    for (QLineEdit* box : {txtTitle, txtArtist, txtAlbum, txtComments})
        box->setGeometry(box->x() + shift, box->y(), box->width() - shift, box->height());
    for (QWidget* control : std::initializer_list<QWidget*>{txtYear, &genre, txtGenre})
        control->move(control->x() + shift, control->y());

    const int genreShift = CaptionOverlap(genre, txtGenre->x());
    genre.resize(genre.width() + genreShift, genre.height());
    txtGenre->move(txtGenre->x() + genreShift, txtGenre->y());
}

void frmFileInfo::BuildMoreInfoFrame() {
    Frame2 = Place(new QGroupBox(QCoreApplication::translate("frmFileInfo", "More Info"), this),
                   "Frame2", 4740, 360, 2415, 2055);
    Frame2->setFont(VerdanaFont());
    const struct {
        QLabel** label;
        const char* name;
        const char* caption;
    } rows[] = {
        {&lblSize, "lblSize", QT_TRANSLATE_NOOP("frmFileInfo", "Size (Bytes):")},
        {&lblLength, "lblLength", QT_TRANSLATE_NOOP("frmFileInfo", "Length:")},
        {&lblBitrate, "lblBitrate", QT_TRANSLATE_NOOP("frmFileInfo", "Bitrate:")},
        {&lblFreq, "lblFreq", QT_TRANSLATE_NOOP("frmFileInfo", "Freq:")},
        {&lblChannels, "lblChannels", QT_TRANSLATE_NOOP("frmFileInfo", "Channels:")},
        {&lblMpeg, "lblMpeg", QT_TRANSLATE_NOOP("frmFileInfo", "Mpeg:")},
        {&lblLayer, "lblLayer", QT_TRANSLATE_NOOP("frmFileInfo", "Layer:")},
    };
    int top = 240;
    for (const auto& row : rows) {
        moreInfoCaptions_.push_back(CaptionLabel(
            Frame2, QCoreApplication::translate("frmFileInfo", row.caption), 120, top, 975, 255));
        // Every value label reads "Bitrate" until the window is first filled.
        *row.label =
            Place(new QLabel(QCoreApplication::translate("frmFileInfo", "Bitrate"), Frame2),
                  row.name, 1200, top, 1095, 255);
        top += 240;
    }
}

// "Size (Bytes):" and values such as "4294967295 bytes" need more room than
// the design gives them where the font is wider than Verdana: the captions
// take the width of the longest one, the values the rest of the frame, and the
// frame grows to the left into the tag frame's long boxes as far as needed.
void frmFileInfo::MakeRoomForMoreInfo() {
    constexpr int kGap = 4;
    const QFontMetrics metrics = Frame2->fontMetrics();
    int captionWidth = 0;
    for (const QLabel* caption : moreInfoCaptions_)
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(caption->text()));
    int valueWidth = 0;
    for (const QString& value :
         {QCoreApplication::translate("Mp3Information", "%1 bytes").arg(4294967295U),
          QCoreApplication::translate("Mp3Information", "%1 seconds").arg(99999),
          QCoreApplication::translate("Mp3Information", "%1 Kbit (VBR)").arg(448),
          QStringLiteral(" Joint Stereo")})
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(value));

    const int margin = moreInfoCaptions_.front()->x();
    const int valueLeft = std::max(lblSize->x(), margin + captionWidth + kGap);
    const int spareInTagFrame = Frame1->width() - (txtGenre->x() + txtGenre->width() + margin);
    const int grow = std::clamp(valueLeft + valueWidth + margin - Frame2->width(), 0,
                                std::max(0, spareInTagFrame));
    Frame2->setGeometry(Frame2->x() - grow, Frame2->y(), Frame2->width() + grow, Frame2->height());
    Frame1->resize(Frame1->width() - grow, Frame1->height());
    for (QLineEdit* box : {txtTitle, txtArtist, txtAlbum, txtComments})
        box->resize(box->width() - grow, box->height());

    for (QLabel* caption : moreInfoCaptions_)
        caption->resize(valueLeft - kGap - caption->x(), caption->height());
    for (QLabel* value : {lblSize, lblLength, lblBitrate, lblFreq, lblChannels, lblMpeg, lblLayer})
        value->setGeometry(valueLeft, value->y(), Frame2->width() - margin - valueLeft,
                           value->height());
}

void frmFileInfo::BuildFilterFrame() {
    Frame3 = Place(
        new QGroupBox(QCoreApplication::translate("frmFileInfo", "Codecs / Filters in use"), this),
        "Frame3", 60, 2445, 3315, 1500);
    ListFilters = Place(new QListWidget(Frame3), "ListFilters", 135, 255, 3030, 840);
    ListFilters->setSelectionMode(QAbstractItemView::SingleSelection);
    ListFilters->setAccessibleName(Frame3->title());
    Label14 = Place(new QLabel(QCoreApplication::translate(
                                   "frmFileInfo", "Double click a filter/codec for detailed info"),
                               Frame3),
                    "Label14", 150, 1155, 3030, 300);
    Label14->setWordWrap(true);
    MakeRoomForHint();
}

// The hint wraps onto a second line where the font is wider than Verdana: the
// frame and the window then grow by what the hint needs, so no line is cut.
void frmFileInfo::MakeRoomForHint() {
    const int extra = std::max(0, Label14->heightForWidth(Label14->width()) - Label14->height());
    if (extra == 0) return;
    Label14->resize(Label14->width(), Label14->height() + extra);
    Frame3->resize(Frame3->width(), Frame3->height() + extra);
    setFixedSize(width(), height() + extra);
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
