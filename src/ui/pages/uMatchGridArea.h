#pragma once
// The match grid of a play page: the scroll area "scbgrid" (no frame, no horizontal bar, step
// pixels a scroll step) over the panel "pnlgrid" the page puts its match panels into, the blank
// panel under the last panel (when the page has one: PlaceFiller keeps it there and the grid as
// high as both), and the wheel: one notch over the rows or the scroll bar moves the grid by
// positions steps. The title toggles below switch what every match panel of the grid shows.
//
// Main thread only.

#include "ui/rows/uMatchPanel.h"

#include <QList>
#include <QObject>

class QFrame;
class QLabel;
class QScrollArea;
class QString;
class QWidget;
class SkinLinkLabel;

class TMatchGridArea : public QObject {
public:
    // The grid in parent; fillerName: the blank panel's object name, or none.
    TMatchGridArea(QWidget* parent, int step, int positions, const char* fillerName);

    QScrollArea* const scroll;
    QWidget* const grid;
    QWidget* const filler;

    // The blank panel at bottom (the bottom of the last panel), the grid as high as both.
    void PlaceFiller(int bottom);
    // Every panel of the grid goes (MatchGrdList, the group names counted from 0 again), the
    // blank panel at the top.
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const int m_positions;
};

// The column titles over a match grid: the panel "pnltitle" (skin "level3panel") in parent and
// its centred titles, each height high; a toggle is a title the user clicks to switch what the
// grid shows.
class TGridTitles {
public:
    TGridTitles(QWidget* parent, int height);

    QFrame* const panel;

    QLabel* Title(const char* name, const QString& text, int left, int width) const;
    SkinLinkLabel* Toggle(const char* name, const QString& text, int left, int width) const;

private:
    const int m_height;
};

// Every panel of a grid shows the time, score (or priority) and SP kinds its titles chose.
template <class TPanel>
void ShowTimeType(const QList<TPanel*>& panels, TShowTimeType type)
{
    for (TPanel* p : panels)
        p->Setshowtimetype(type);
}
template <class TPanel>
void ShowScoreType(const QList<TPanel*>& panels, TShowScoreType type)
{
    for (TPanel* p : panels)
        if (p->ShowScoreType() != type)
            p->SetShowScoreType(type);
}
template <class TPanel>
void ShowSp(const QList<TPanel*>& panels, bool show)
{
    for (TPanel* p : panels)
        p->Setshowsp(show);
}
// The score title's click: score and priority take turns.
inline TShowScoreType OtherScoreType(TShowScoreType type)
{
    return type == sScore ? sPriority : sScore;
}
