#include "ui/codes/DisBarDelegate.h"

#include "lottery/uCodeDis.h"
#include "ui/codes/uDisGrid.h"

#include <QPainter>
#include <QTableWidget>
#include <cmath>

TDisBarDelegate::TDisBarDelegate(QTableWidget* grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

std::array<int, 3> TDisBarDelegate::BarWidths(int areaWidth, const QString& t3, const QString& t1, const QString& t0)
{
    return {int(std::lround(areaWidth * CodeDisShare(t3))), int(std::lround(areaWidth * CodeDisShare(t1))),
            int(std::lround(areaWidth * CodeDisShare(t0)))};
}

void TDisBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row();
    const QColor lineColour(0xC0, 0xC0, 0xC0);
    const bool bars = ShowMap && row >= 2 && col >= 2 && col <= 4;
    if (!bars) {
        painter->save();
        painter->fillRect(option.rect, row < 2 ? QColor(0xEE, 0xEE, 0xEE) : Qt::white);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        painter->setPen(lineColour);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
        return;
    }
    if (col != 2)
        return;   // the outcome area is drawn once, from its first cell
    const int left = m_grid->columnViewportPosition(2) + 1;
    const int right = m_grid->columnViewportPosition(4) + m_grid->columnWidth(4) - 1;
    const QRect area(left, option.rect.top(), right - left, option.rect.height() - 1);
    painter->save();
    painter->fillRect(QRect(area.left() - 1, area.top(), area.width() + 2, option.rect.height()), Qt::white);
    const auto widths = BarWidths(area.width(), DisCell(m_grid, 2, row), DisCell(m_grid, 3, row), DisCell(m_grid, 4, row));
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 0)};
    int x = area.left();
    for (int i = 0; i < 3; ++i) {
        if (widths[size_t(i)] > 0)
            painter->fillRect(QRect(x, area.top(), widths[size_t(i)], area.height()), colours[i]);
        x += widths[size_t(i)];
    }
    const int total = x - area.left();
    if (total > 0) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(area.left(), area.top(), total - 1, area.height() - 1));
    }
    painter->setPen(lineColour);
    painter->drawLine(QPoint(area.left() - 1, option.rect.bottom()), QPoint(right, option.rect.bottom()));
    painter->drawLine(QPoint(right, option.rect.top()), QPoint(right, option.rect.bottom()));
    painter->restore();
}
