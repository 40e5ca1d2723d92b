#pragma once
// A panel of tickable items in columns (TAdvOfficeCheckGroup) with the buttons "全选" and "反选"
// below it; the league and date picker shows one for the leagues and one for the sale days.

#include "ui/kit/SkinKit.h"

#include <QFrame>
#include <QStringList>
#include <vector>

class QScrollArea;

// Tickable items arranged in columns, filled column by column. Items that do not fit the height
// scroll.
class TAdvOfficeCheckGroup : public QFrame {
    Q_OBJECT
public:
    static constexpr int RowPitch = 21;

    explicit TAdvOfficeCheckGroup(QWidget* parent = nullptr);

    int Columns() const { return FColumns; }
    void SetColumns(int columns);

    int Count() const { return int(FBoxes.size()); }
    // Appends an item (unticked); returns its index.
    int Add(const QString& text);
    // The index of the first item with exactly this text; -1 when none.
    int IndexOf(const QString& text) const;
    QString Text(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    SkinCheckBox* Box(int index) const;
    void Clear();

    // The height that shows every item without scrolling.
    int ContentHeight() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Arrange();

    QScrollArea* FScroll;
    QWidget* FInner;
    std::vector<SkinCheckBox*> FBoxes;
    int FColumns = 1;
};

class TfaEventsPick : public QFrame {
    Q_OBJECT
public:
    explicit TfaEventsPick(QWidget* parent = nullptr);

    TAdvOfficeCheckGroup* chckgrp1;
    QWidget* pnlbtn;
    SkinButton* btnall;      // "全选"
    SkinButton* btnunall;    // "反选"

    void SetButtonsVisible(bool visible);

    // "全选": ticks every item; "反选": inverts every item.
    void SelectAll();
    void InvertAll();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Arrange();
};
