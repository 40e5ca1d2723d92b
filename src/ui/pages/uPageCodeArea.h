#pragma once
// Pieces every play page with a filter frame builds the same way:
//
//   MakeCodeArea      the frame's code area: the heading "过滤结果", the code tools ("投注分布",
//                     "删除选择号码", "后续过滤", "结果处理"), the code panel the page puts its
//                     title and code rows into, the count line and the pager ("首页", "<<",
//                     ">>", "末页", "第" page box "页")
//   MakeCodeRows      the page's code rows in that panel ("xcoderow" + i, under the title, each
//                     opening the page's code menu)
//   WireCodePager     the pager's buttons and page box showing a page of the page's codes
//   PickCodesByPrize  "号码提取": the codes whose prize lies in none of the pick dialog's ranges go
//
// Main thread only.

#include "lottery/uDcCode.h"

#include <QKeySequence>
#include <functional>
#include <QList>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <cstdint>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class SkinButton;

struct TCodeAreaControls {
    QFrame* panel = nullptr;            // the whole area
    QLabel* spSkinPanel5 = nullptr;     // the heading
    SkinButton* btnDistribution = nullptr;
    SkinButton* btnDeleteCode = nullptr;
    SkinButton* spSkinButton5 = nullptr;
    SkinButton* btnresult = nullptr;
    QFrame* sknpnlcode = nullptr;       // the code title and rows go here
    QLabel* htmlbl1 = nullptr;          // the count line (right-hand half of the line under the codes)
    SkinButton* btnfirst = nullptr;
    SkinButton* btnprior = nullptr;
    SkinButton* btnnext = nullptr;
    SkinButton* btnlast = nullptr;
    QComboBox* spcmbpage = nullptr;
    int below = 0;                      // top of the line under the code panel
};

// The code area of a 424-pixel frame at top, sized for rows code rows step pixels apart.
TCodeAreaControls MakeCodeArea(QWidget* frame, int top, int rows, int step);

// count rows of TRow in panel under title, step pixels apart, each opening menu on a right click.
template <class TRow>
QList<TRow*> MakeCodeRows(QWidget* panel, QWidget* title, int count, int step, QMenu* menu)
{
    QList<TRow*> rows;
    for (int i = 0; i < count; ++i) {
        auto* row = new TRow(panel);
        row->setObjectName(QStringLiteral("xcoderow%1").arg(i));
        row->move(0, title->y() + title->height() + i * step);
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(row, &QWidget::customContextMenuRequested, menu,
                         [menu, row](const QPoint& at) { menu->popup(row->mapToGlobal(at)); });
        rows.append(row);
    }
    return rows;
}


// "首页", "<<" (the page before), ">>" (the page after, never beyond the last), "末页" and the page
// box (its page) call show with a page of codes; context ends the connections.
void WireCodePager(QObject* context, const TCodeAreaControls& pager, const TDcCode& codes, std::function<void(int)> show);

// "号码提取" on a page's codes: the pick dialog under key (its ranges remembered there); on OK
// with ranges, every code whose prize lies in none of them goes in one pass, firstRemoval
// running before the first goes, and the list is on page 1. False when cancelled or no range
// was given (the codes unchanged).
bool PickCodesByPrize(QWidget* owner, const QString& key, TDcCode& codes, const std::function<void()>& firstRemoval);
