#pragma once
// The filter frame of the jingcai page (filtering layout, dtNone): the recommendation panel
// (default filter model) or the custom-count panel, the pass choices, the multiple choices, the
// code list with its title row, ten code rows and pager, and the plan buttons. The page (TfaJcSpf)
// drives every control; the frame keeps only "rgcodetype" ("中奖优先" 0, "奖金优先" 1) in its
// own settings.
//
// Main thread only.

#include "ui/pages/fraPageFilter.h"

class QButtonGroup;
class QSpinBox;

class TfaJcSpfFilter : public TfaPageFilter {
    Q_OBJECT
public:
    explicit TfaJcSpfFilter(QWidget* AOwner = nullptr);

    void GetConfig() override;
    void SetConfig() override;

    // The recommendation panel's count of recommended tickets ("N注(系统推荐)").
    static QString RecommendCountHtml(int count);
    // The planned amount before any codes set it.
    static constexpr int PlannedAmountStart = 400;

    // Recommendation panel ("系统推荐注数").
    QFrame* pnlsysrecom;
    QLabel* splblafter2;     // recommended count (rich text)
    QLabel* edtbefore2;      // bets of the selection
    QLabel* edtafter2;       // codes after filtering
    QLabel* lblrecpass;      // "过关方式：2串1"
    SkinButton* spsknbtn1;   // asks the service for the recommended tickets
    SkinButton* spsknbtn2;   // help
    // Custom-count panel ("自定义注数").
    QFrame* pnlnone;
    // (its rate bar and count row are the base's)
    QRadioButton* spscrb2;        // pass choices "2串1" .. "4串1" (Tag property 2 .. 4)
    QRadioButton* spscrb3;
    QRadioButton* spscrb4;
    QButtonGroup* grpchip;
    // (its prize modes are the base's)
    // Multiple choices.
    QFrame* sknpnl2;
    QRadioButton* ck1;   // "平均设置倍数"
    QRadioButton* ck2;   // "方案金额设置倍数"
    QRadioButton* ck3;   // "按收益设置倍数"
    QButtonGroup* grpmulti;
    QSpinBox* spnedt1;   // planned amount
    SkinButton* spsknbtnhelp3;
    // Result panel (the code area is the base's).
    QLabel* lblreccount;    // recommendation count on the title in mixed play
    SkinButton* spsknbtn3;  // help of the result title
    QLabel* lblamount;      // amount line

    // Unticks the three multiple choices.
    void ClearMultiChoices();
};
