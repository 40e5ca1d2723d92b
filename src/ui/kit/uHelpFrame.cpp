/*
 * Gives a borderless modal dialog its translucency and its rounded outline.
 */
#include "ui/kit/uHelpFrame.h"

#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>

THelpFrame::THelpFrame(QWidget* owner, double cornerRadius) : QDialog(owner), m_radius(cornerRadius)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setWindowOpacity(Opacity);
}

void THelpFrame::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // The mask is cut for one size, so each resize needs a new one.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
