/*
 * Lays out tick boxes in columns inside a scroll area, and puts a bar with the select-all and
 * invert buttons below them. The boxes are placed by hand: each change of the items, the column
 * count or the size ends in Arrange, which sets the inner widget's size and every box's place
 * again. The panel reaches the boxes through the group's index-based calls, where an index outside
 * the list does nothing.
 */
#include "ui/codes/fraEventsPick.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

// ---- check group --------------------------------------------------------------------------------

TAdvOfficeCheckGroup::TAdvOfficeCheckGroup(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("chckgrp"));
    setFrameShape(QFrame::NoFrame);
    FScroll = new QScrollArea(this);
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Arrange sets the inner widget's size itself, so the scroll area must not resize it.
    FScroll->setWidgetResizable(false);
    FScroll->viewport()->setAutoFillBackground(false);
    FInner = new QWidget;
    FInner->setObjectName(QStringLiteral("chckgrpitems"));
    FInner->setAutoFillBackground(false);
    FScroll->setWidget(FInner);
}

void TAdvOfficeCheckGroup::SetColumns(int columns)
{
    // At least one column, because ContentHeight and Arrange divide by FColumns.
    FColumns = std::max(1, columns);
    Arrange();
}

int TAdvOfficeCheckGroup::Add(const QString& text)
{
    auto* box = new SkinCheckBox(text, FInner);
    box->setObjectName(QStringLiteral("chkitem%1").arg(FBoxes.size()));
    box->setFocusPolicy(Qt::TabFocus);
    // A child added to a parent that is already visible stays hidden until it is shown.
    box->show();
    FBoxes.push_back(box);
    Arrange();
    return int(FBoxes.size()) - 1;
}

int TAdvOfficeCheckGroup::IndexOf(const QString& text) const
{
    for (size_t i = 0; i < FBoxes.size(); ++i)
        if (FBoxes[i]->text() == text)
            return int(i);
    return -1;
}

QString TAdvOfficeCheckGroup::Text(int index) const { return Box(index) ? Box(index)->text() : QString(); }

bool TAdvOfficeCheckGroup::Checked(int index) const { return Box(index) && Box(index)->isChecked(); }

void TAdvOfficeCheckGroup::SetChecked(int index, bool checked)
{
    if (SkinCheckBox* box = Box(index))
        box->setChecked(checked);
}

// The one range check of the group: Text, Checked and SetChecked rely on the null answer for an
// index outside the list.
SkinCheckBox* TAdvOfficeCheckGroup::Box(int index) const
{
    return index >= 0 && index < Count() ? FBoxes[size_t(index)] : nullptr;
}

void TAdvOfficeCheckGroup::Clear()
{
    for (SkinCheckBox* box : FBoxes)
        delete box;
    // The pointers go before Arrange runs, which would otherwise touch deleted boxes.
    FBoxes.clear();
    Arrange();
}

int TAdvOfficeCheckGroup::ContentHeight() const
{
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows, a height of 3 * 21 + 4 = 67.
    const int rows = (Count() + FColumns - 1) / FColumns;
    return rows * RowPitch + 4;
}

void TAdvOfficeCheckGroup::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    Arrange();
}

void TAdvOfficeCheckGroup::Arrange()
{
    FScroll->setGeometry(contentsRect());
    const bool scrolls = ContentHeight() > FScroll->height();
    // Leaves room for the vertical scroll bar when it will appear; horizontal scrolling is off, so
    // wider boxes would be cut.
    const int width = std::max(0, FScroll->width() - (scrolls ? FScroll->verticalScrollBar()->sizeHint().width() : 0));
    FInner->resize(width, ContentHeight());
    // Column by column, as a radio group fills its columns.
    const int perColumn = std::max(1, (Count() + FColumns - 1) / FColumns);
    const int colWidth = width / FColumns;
    // With 7 items in 3 columns perColumn is 3, so item 4 lands in column 1, row 1. Few items can
    // leave the last columns empty: 5 in 4 columns fill three.
    for (int i = 0; i < Count(); ++i) {
        const int col = i / perColumn;
        const int row = i % perColumn;
        FBoxes[size_t(i)]->setGeometry(6 + col * colWidth, 2 + row * RowPitch, std::max(0, colWidth - 8), RowPitch - 1);
    }
}

// ---- panel with the two buttons -----------------------------------------------------------------

TfaEventsPick::TfaEventsPick(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("faEventsPick"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("#faEventsPick { border: 1px solid #c5d0dd; background: #ffffff; }"));

    chckgrp1 = new TAdvOfficeCheckGroup(this);
    chckgrp1->setObjectName(QStringLiteral("chckgrp1"));

    pnlbtn = new QWidget(this);
    pnlbtn->setObjectName(QStringLiteral("pnlbtn"));
    btnall = new SkinButton(QStringLiteral("全选"), pnlbtn);
    btnall->setObjectName(QStringLiteral("btnall"));
    btnunall = new SkinButton(QStringLiteral("反选"), pnlbtn);
    btnunall->setObjectName(QStringLiteral("btnunall"));
    btnall->setGeometry(6, 3, 60, 22);
    btnunall->setGeometry(72, 3, 60, 22);

    connect(btnall, &QPushButton::clicked, this, &TfaEventsPick::SelectAll);
    connect(btnunall, &QPushButton::clicked, this, &TfaEventsPick::InvertAll);
}

void TfaEventsPick::SetButtonsVisible(bool visible)
{
    pnlbtn->setVisible(visible);
    Arrange();
}

void TfaEventsPick::SelectAll()
{
    for (int i = 0; i < chckgrp1->Count(); ++i)
        chckgrp1->SetChecked(i, true);
}

void TfaEventsPick::InvertAll()
{
    for (int i = 0; i < chckgrp1->Count(); ++i)
        chckgrp1->SetChecked(i, !chckgrp1->Checked(i));
}

void TfaEventsPick::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    Arrange();
}

void TfaEventsPick::Arrange()
{
    // isHidden, not !isVisible: before the panel is first shown isVisible is false even for a bar
    // that will appear.
    const int bar = pnlbtn->isHidden() ? 0 : 28;
    chckgrp1->setGeometry(1, 2, std::max(0, width() - 2), std::max(0, height() - 3 - bar));
    // The bar begins where the group ends: at height 200 the group takes 2 to 170 and the bar
    // starts at 171.
    pnlbtn->setGeometry(1, height() - 1 - bar, std::max(0, width() - 2), bar);
}
