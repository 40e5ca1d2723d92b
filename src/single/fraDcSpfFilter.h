#pragma once
// The filter frames of the single-match pages, made by one builder (TfaDcFilterFrame) from the
// pass range and whether the prize-mode boxes exist:
//   TfaDcSpfFilter  the win/draw/lose and win/lose pages: "4串1" .. "12串1", "中奖优先" / "奖金优先"
//                   (kept under "rgcodetype": 0 "中奖优先", else 1; missing "奖金优先");
//   TfaDcBfFilter   the correct-score page: "2串1" and "3串1", no prize modes, nothing stored.
// Upper panel: the filter rate bar with its label, the before count, the wanted count (digits
// only), the smart-filter button and the pass choices (all disabled at first; Tag property N).
// Lower panel: the code area (title and ten rows, placed by the page), the count line, the pager,
// the code tools and the plan buttons. The page drives every control.
//
// Main thread only.

#include "ui/pages/fraPageFilter.h"

#include <QList>

class TfaDcFilterFrame : public TfaPageFilter {
    Q_OBJECT
public:
    // The pass choices passMin .. passMax ("N串1"); prizeModes: the "中奖优先" / "奖金优先" boxes.
    TfaDcFilterFrame(QWidget* AOwner, int passMin, int passMax, bool prizeModes);

    void GetConfig() override;
    void SetConfig() override;
    // The pass choice of N, or null outside the range.
    QRadioButton* PassBox(int n) const;

    // Upper panel.
    QFrame* sknpnlup;
    // (the rate bar and the count row are the base's)
    QList<QRadioButton*> PassBoxes; // "spscrb" + N, in order
    // (the prize modes, "spsknchckrdbx1" and "spsknchckrdbx2", are the base's)
    // Lower panel: the code area and the plan bar ("测试", "保存", "代购"; "发起合买" hidden) are
    // the base's.
};

class TfaDcSpfFilter : public TfaDcFilterFrame {
    Q_OBJECT
public:
    explicit TfaDcSpfFilter(QWidget* AOwner = nullptr) : TfaDcFilterFrame(AOwner, 4, 12, true) {}
};

class TfaDcBfFilter : public TfaDcFilterFrame {
    Q_OBJECT
public:
    explicit TfaDcBfFilter(QWidget* AOwner = nullptr) : TfaDcFilterFrame(AOwner, 2, 3, false) {}
};
