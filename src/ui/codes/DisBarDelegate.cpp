/*
 * Paints the outcome columns of a distribution row as one stacked bar, and other cells as plain
 * text with their own grid lines. paint decides per cell which of the two applies; in a bar row
 * the first outcome cell draws across all outcome columns and the others draw nothing. The widths
 * are read back from the cell texts through BarWidths and roundPixels, so the bars follow what the
 * grid holds.
 */
#include "ui/codes/DisBarDelegate.h"

#include "lottery/uCodeDis.h"
#include "ui/codes/uDisGrid.h"

#include <QPainter>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

TDisBarDelegate::TDisBarDelegate(QTableWidget* grid, const TDisColumns& columns)
    : QStyledItemDelegate(grid), m_grid(grid), m_columns(columns)
{
}

namespace {
int roundPixels(double x, TDisHalf half)
{
    if (!std::isfinite(x))
        return 0;
    // The clamp keeps the value inside the range of int, where the casts below are defined.
    x = std::clamp(x, -1e9, 1e9);
    const double r = std::round(x);   // halves away from zero
    // With ToEven an exact half goes to the even neighbour: 2.5 gives 2 * round(1.25) = 2, where
    // round alone gives 3.
    if (half == TDisHalf::ToEven && std::fabs(x - std::trunc(x)) == 0.5)
        return int(2 * std::round(x / 2));
    return int(r);
}
}

std::vector<int> TDisBarDelegate::BarWidths(int areaWidth, const QStringList& cellTexts, TDisHalf half)
{
    std::vector<int> out;
    out.reserve(size_t(cellTexts.size()));
    // Each width is rounded on its own, so the sum can miss the area by some pixels: two shares of
    // 0.5 in 101 pixels give 51 + 51, or 50 + 50 with ToEven.
    for (const QString& t : cellTexts)
        out.push_back(roundPixels(areaWidth * CodeDisShare(t), half));
    return out;
}

void TDisBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row();
    const QColor lineColour(0xC0, 0xC0, 0xC0);
    const int n = m_columns.count();
    const int first = m_first;
    const int last = first + n - 1;
    const bool bars = ShowMap && n > 0 && row >= 2 && col >= first && col <= last;
    if (!bars) {
        painter->save();
        painter->fillRect(option.rect, row < 2 ? QColor(0xEE, 0xEE, 0xEE) : Qt::white);
        const QVariant colour = index.data(Qt::ForegroundRole);
        const QVariant font = index.data(Qt::FontRole);
        painter->setPen(colour.canConvert<QBrush>() ? colour.value<QBrush>().color() : QColor(Qt::black));
        painter->setFont(font.canConvert<QFont>() ? font.value<QFont>() : option.font);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const int flags = align.isValid() ? align.toInt() : int(Qt::AlignCenter);
        painter->drawText(option.rect.adjusted(0, 2, 0, -2), flags, index.data().toString());
        painter->setPen(lineColour);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
        return;
    }
    if (col != first)
        return;   // the outcome area is drawn once, from its first cell
    const int left = m_grid->columnViewportPosition(first) + 1;
    const int right = m_grid->columnViewportPosition(last) + m_grid->columnWidth(last) - 1;
    const QRect area(left, option.rect.top(), right - left, option.rect.height() - 1);
    painter->save();
    painter->fillRect(QRect(area.left() - 1, area.top(), area.width() + 2, option.rect.height()), Qt::white);
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << DisCell(m_grid, first + i, row);
    const std::vector<int> widths = BarWidths(area.width(), texts, m_columns.half);
    // Shares that add up to more than the whole (a damaged file) stay inside the area.
    painter->setClipRect(QRect(area.left() - 1, area.top(), area.width() + 2, option.rect.height()));
    int x = area.left();
    for (int i = 0; i < n; ++i) {
        const int w = widths[size_t(i)];
        if (w > 0)
            painter->fillRect(QRect(x, area.top(), w, area.height()), m_columns.outcomes[i].colour);
        x += std::max(w, 0);
    }
    // x may have run past the area, so the frame is cut to it; QRect::right() is left + width - 1,
    // hence the + 1.
    const int total = std::min(x, area.right() + 1) - area.left();
    if (total > 0) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel larger than its size each way, hence the -
        // 1.
        painter->drawRect(QRect(area.left(), area.top(), total - 1, area.height() - 1));
    }
    painter->setPen(lineColour);
    painter->drawLine(QPoint(area.left() - 1, option.rect.bottom()), QPoint(right, option.rect.bottom()));
    painter->drawLine(QPoint(right, option.rect.top()), QPoint(right, option.rect.bottom()));
    painter->restore();
}
