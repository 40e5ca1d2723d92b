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

#include "ui/pages/fraBet.h"
#include "ui/pages/uPageCodeArea.h"

#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class SkinButton;

class TfaDcFilterFrame : public TfaBet {
    Q_OBJECT
public:
    static constexpr int CodeRows = 10;
    static constexpr int CodeRowStep = 21;

    // The pass choices passMin .. passMax ("N串1"); prizeModes: the "中奖优先" / "奖金优先" boxes.
    TfaDcFilterFrame(QWidget* AOwner, int passMin, int passMax, bool prizeModes);

    void GetConfig() override;
    void SetConfig() override;
    // 0 while "中奖优先" is ticked, else 1 (1 without the boxes).
    int CodeType() const;
    // The pass choice of N, or null outside the range.
    QRadioButton* PassBox(int n) const;

    // Upper panel.
    QFrame* sknpnlup;
    QSlider* trbfilterrate;
    QLabel* lblfilterrate;
    QLabel* edtbefore;
    QLineEdit* edtafter;
    SkinButton* spsknbtnselect;     // "智能过滤"
    SkinButton* spsknbtnhelp0;      // help centre tab 0
    QList<QRadioButton*> PassBoxes; // "spscrb" + N, in order
    QRadioButton* spsknchckrdbx1 = nullptr;   // "中奖优先"
    QRadioButton* spsknchckrdbx2 = nullptr;   // "奖金优先"
    // Lower panel.
    TCodeAreaControls CodeArea;   // the lower panel: code tools, code panel, count line, pager
    QFrame* sknpnldown;
    QLabel* spSkinPanel5;           // "过滤结果"
    SkinButton* btnDistribution;    // "投注分布"
    SkinButton* btnDeleteCode;      // "删除选择号码"
    SkinButton* spSkinButton5;      // "后续过滤"
    SkinButton* btnresult;          // "结果处理"
    QFrame* sknpnlcode;
    QLabel* htmlbl1;
    SkinButton* btnfirst;
    SkinButton* btnprior;
    SkinButton* btnnext;
    SkinButton* btnlast;
    QComboBox* spcmbpage;
    SkinButton* spsknbtnTest;       // "测试"
    SkinButton* spSkinButton8;      // "保存"
    SkinButton* spSkinButton9;      // "代购"
    SkinButton* spSkinButton10;     // "发起合买" (hidden)
    SkinButton* spsknbtnhelp1;      // help centre tab 1

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QFrame* FPlan;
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
