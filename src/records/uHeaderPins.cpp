/*
 * Keeps widgets aligned with the sections of a table's horizontal header. Cover and AtRightEnd
 * both go through Add, which moves the widget onto the header's viewport and records it with its
 * section. Place then works out the positions afresh from the header's current geometry, so a pin
 * stores no coordinates. The constructor ties Place to the header and scroll bar signals, and the
 * event filter adds resizes of the viewport.
 */
#include "records/uHeaderPins.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>

THeaderPins::THeaderPins(QTableView* table) : QObject(table), m_header(table->horizontalHeader()), m_viewport(m_header->viewport())
{
    connect(m_header, &QHeaderView::sectionResized, this, &THeaderPins::Place);
    connect(m_header, &QHeaderView::geometriesChanged, this, &THeaderPins::Place);
    connect(m_header, &QHeaderView::sectionCountChanged, this, &THeaderPins::Place);
    // The header takes its new offset before the scroll bar's other receivers run.
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, &THeaderPins::Place);
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &THeaderPins::Place);
    m_viewport->installEventFilter(this);
}

bool THeaderPins::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_viewport && e->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, e);
}

void THeaderPins::Cover(QWidget* w, int section)
{
    Add(w, section, true);
}

void THeaderPins::AtRightEnd(QWidget* w, int section)
{
    // The header grows to hold the control whole, with a pixel above and below.
    m_header->setMinimumHeight(std::max(m_header->minimumHeight(), w->height() + 2));
    Add(w, section, false);
}

void THeaderPins::Add(QWidget* w, int section, bool cover)
{
    // setParent hides a widget, so its state is read first and put back after. isHidden, unlike
    // isVisible, does not depend on whether the parent is on screen.
    const bool shown = !w->isHidden();
    w->setParent(m_header->viewport());
    w->setVisible(shown);
    m_pins.append({w, section, cover});
    Place();
}

void THeaderPins::Place()
{
    const int height = m_header->viewport()->height();
    for (const Pin& p : m_pins) {
        // A widget deleted elsewhere leaves a null QPointer; its entry stays in the list and is
        // passed over.
        if (!p.w)
            continue;
        // With a section at 100 that is 80 wide, a 20 by 18 control in a header 24 high goes to x
        // 158, y 3.
        const int left = m_header->sectionViewportPosition(p.section);
        const int width = m_header->sectionSize(p.section);
        if (p.cover)
            p.w->setGeometry(left, 0, width, height);
        else
            p.w->move(left + width - p.w->width() - 2, (height - p.w->height()) / 2);
        p.w->raise();
    }
}
