/*
 * Keeps the playlist's tags, titles and lengths flowing between the model, the tag worker and the
 * window. Row changes and scrolling all end in ScheduleRefresh, which folds them into one refresh
 * of the fill. EntriesToRead then answers with the rows that still lack tags, and SetEntryTags
 * puts results into the model by id, so rows may move in the meantime. The text functions treat a
 * length of zero as unknown, and the delegate paints the length it gets through kRowLengthRole.
 */
#include "player/playlist/PlaylistTagSource.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "player/mediainfo/FactTexts.h"

namespace zel {

QString TaggedRowText(const EntryTags* tags) {
    if (!tags || tags->title.isEmpty()) return {};
    if (tags->artist.isEmpty()) return tags->title;
    return tags->artist + QStringLiteral(" - ") + tags->title;
}

QString RowLengthText(const EntryTags* tags) {
    if (!tags || tags->lengthSeconds <= 0) return {};
    return LengthText(qint64(tags->lengthSeconds * 1000));
}

QString TotalLengthCaption(const PlaylistModel& model) {
    double seconds = 0;
    bool partial = false;
    // Rows of 200 s, unknown and 100 s add up to 300 s and set partial, so the caption is the text
    // for 300 s followed by "+".
    for (int row = 0; row < model.Count(); ++row) {
        const EntryTags* tags = model.TagsAt(row);
        if (tags && tags->lengthSeconds > 0)
            seconds += tags->lengthSeconds;
        else
            partial = true;
    }
    if (seconds <= 0) return {};
    return QCoreApplication::translate("PlaylistTagSource", "Total %1")
        .arg(LengthText(qint64(seconds * 1000)) + (partial ? QStringLiteral("+") : QString()));
}

PlaylistTagSource::PlaylistTagSource(PlaylistModel& model, QListView& view,
                                     std::unique_ptr<ITagReader> reader, const QString& cachePath)
    : model_(model), view_(&view), fill_(*this, std::move(reader), cachePath) {
    // The view must already have its model here, since the signals are taken from that object.
    QAbstractItemModel* rows = view.model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &PlaylistTagSource::ScheduleRefresh);
    connect(rows, &QAbstractItemModel::modelReset, this, &PlaylistTagSource::ScheduleRefresh);
    // After a sort, other entries stand in the visible rows, so the reading order changes although
    // no entry is new.
    connect(rows, &QAbstractItemModel::layoutChanged, this, &PlaylistTagSource::ScheduleRefresh);
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PlaylistTagSource::ScheduleRefresh);
    ScheduleRefresh();
}

void PlaylistTagSource::ScheduleRefresh() {
    if (refreshScheduled_) return;
    refreshScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change that arrives during it can schedule another one.
        refreshScheduled_ = false;
        fill_.Refresh();
    });
}

std::vector<TagRequest> PlaylistTagSource::EntriesToRead() const {
    std::vector<TagRequest> requests;
    const int count = model_.Count();
    requests.reserve(std::size_t(count));
    const auto ask = [&](int row) {
        if (!model_.TagsAt(row)) requests.push_back({model_.IdAt(row), model_.PathAt(row)});
    };
    // An empty range: without a view the last loop asks for every row.
    int first = 0, last = -1;
    if (view_ && count > 0) {
        const QRect shown = view_->viewport()->rect();
        const QModelIndex top = view_->indexAt(shown.topLeft());
        const QModelIndex bottom = view_->indexAt(QPoint(shown.left(), shown.bottom()));
        first = top.isValid() ? top.row() : 0;
        // No item at the bottom edge means the rows end above it, so the last row counts as shown.
        last = bottom.isValid() ? bottom.row() : count - 1;
        for (int row = first; row <= last; ++row) ask(row);
    }
    // With rows 40 to 59 of 1000 on screen, the order is 40-59, 0-39, 60-999, and no row is asked
    // twice.
    for (int row = 0; row < count; ++row)
        if (row < first || row > last) ask(row);
    return requests;
}

void PlaylistTagSource::SetEntryTags(EntryId id, const RowTags& tags) {
    EntryTags entry;
    entry.title = tags.title;
    entry.artist = tags.artist;
    entry.album = tags.album;
    entry.track = tags.track;
    entry.lengthSeconds = tags.lengthMs > 0 ? double(tags.lengthMs) / 1000 : 0;
    model_.SetTags(id, entry);  // an entry removed meanwhile is no longer there
}

void PlaylistRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString length = index.data(kRowLengthRole).toString();
    if (length.isEmpty()) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    // The whole row is drawn (its selection too), its text cut short of the
    // length at its right.
    const int gap = row.fontMetrics.averageCharWidth();
    const int lengthWidth = row.fontMetrics.horizontalAdvance(length);
    // A 300-pixel row with a 28-pixel length and a gap of 7 leaves 300 - 28 - 21 = 251 pixels for
    // the text; a very narrow row leaves 0, not a negative width.
    row.text = row.fontMetrics.elidedText(row.text, Qt::ElideRight,
                                          std::max(0, row.rect.width() - lengthWidth - 3 * gap));
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

    // The view uses the same painter for other rows, so font and pen must be restored.
    painter->save();
    painter->setFont(row.font);
    painter->setPen(row.palette.color(row.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    painter->drawText(row.rect.adjusted(0, 0, -gap, 0), Qt::AlignRight | Qt::AlignVCenter, length);
    painter->restore();
}

}  // namespace zel
