#pragma once
// Pictures of the main window, drawn for this program.

#include <QColor>
#include <QPixmap>
#include <QString>

namespace MainPictures {
// The name of an item of the lottery picture bar (1 to 5).
QString BarItemName(int item);
// The bar (40 x 557) with item `shown` drawn taller and item `hover` lit (0: none).
QPixmap LotteryBar(int shown, int hover);
// A menu button's picture for its skin element, the caption written under it in captionColour
// (white for the window's dark top bar; a dark colour on a light ground).
QPixmap MenuButtonPicture(const QString& skin, const QString& caption, const QColor& captionColour = Qt::white);
QPixmap MailPicture(bool hasNew);
// "close", "min" or "menu".
QPixmap WindowButtonPicture(const QString& kind);
QPixmap LogoPicture();
}
