/*
 * Paints a small shield badge on a transparent pixmap, takes its colour from a fixed table and
 * writes the level on it; the picture is drawn anew on every call.
 */
#include "ui/kit/VipPicture.h"

#include <QPainter>
#include <QPainterPath>

QPixmap VipPicture(int level)
{
    QPixmap pix(24, 24);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const bool known = level >= 0 && level <= 7;
    // Grey for level 0, then from bronze to red as the level rises.
    static const QColor colours[8] = {QColor(0x9a, 0xa3, 0xad), QColor(0xc0, 0x8a, 0x4e), QColor(0xb0, 0xb8, 0xc4),
                                      QColor(0xe8, 0xb9, 0x2e), QColor(0x3f, 0xa3, 0x4d), QColor(0x2a, 0x9d, 0xd4),
                                      QColor(0x7b, 0x4f, 0xc4), QColor(0xd4, 0x3c, 0x3c)};
    // The range check above keeps the index inside the eight entries: level 7 takes the last one,
    // while -1 or 8 falls back to entry 0.
    const QColor c = known ? colours[level] : colours[0];
    QPainterPath shield;
    shield.moveTo(12, 1);
    shield.lineTo(22, 5);
    shield.lineTo(21, 14);
    shield.quadTo(18, 20, 12, 23);
    shield.quadTo(6, 20, 3, 14);
    shield.lineTo(2, 5);
    shield.closeSubpath();
    p.fillPath(shield, c);
    p.setPen(QPen(c.darker(140), 1));
    p.drawPath(shield);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(known ? 11 : 9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 3, 24, 18), Qt::AlignCenter, QStringLiteral("V%1").arg(known ? level : 0));
    p.end();
    return pix;
}

