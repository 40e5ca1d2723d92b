#pragma once
// The base of the play pages' filter frames (the jingcai, single-match and choose-9 pages): the
// frame owns the code area (TCodeAreaControls: "过滤结果", the code tools, the code panel the page
// puts its code title and rows into, the count line and the pager) and the plan bar under it
// (测试 / 保存 / 代购 / 发起合买 and a help button), which keeps to the frame's bottom when the
// frame is taller than its controls. A frame builds its own request controls, then BuildCodeArea
// and BuildPlanBar; the page binds the bar and the code tools to its commands with
// BindPlanCommands.
//
// Main thread only.

#include "ui/pages/fraBet.h"
#include "ui/pages/uPageCodeArea.h"

#include <QString>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;
class SkinButton;

// The commands a page gives its filter frame's buttons (any may be null: that button keeps none).
struct TPlanCommands {
    QAction* select = nullptr;        // "智能过滤"
    QAction* test = nullptr;          // "测试"
    QAction* save = nullptr;          // "保存"
    QAction* shopping = nullptr;      // "代购"
    QAction* syndicate = nullptr;     // "发起合买"
    QAction* distribution = nullptr;  // "投注分布"
    QAction* deleteCode = nullptr;    // "删除选择号码"
    QAction* followUp = nullptr;      // "后续过滤"
};

class TfaPageFilter : public TfaBet, public TCodeAreaControls {
    Q_OBJECT
public:
    explicit TfaPageFilter(QWidget* AOwner = nullptr);

    // The code area as one value (for WireCodePager).
    const TCodeAreaControls& CodeArea() const { return *this; }
    // Each button raises its command and is usable exactly when the command is.
    void BindPlanCommands(const TPlanCommands& c);

    // The request row (BuildRateBar, BuildCountRow).
    QSlider* trbfilterrate = nullptr;       // "过滤比例" 0 .. 100
    QLabel* lblfilterrate = nullptr;
    QLabel* edtbefore = nullptr;            // the before count (red)
    QLineEdit* edtafter = nullptr;          // the wanted count
    SkinButton* spsknbtnselect = nullptr;   // "智能过滤"
    SkinButton* spsknbtnhelp0 = nullptr;    // its help
    // The plan bar.
    QFrame* FPlan = nullptr;
    SkinButton* spsknbtnTest = nullptr;
    SkinButton* spSkinButton8 = nullptr;
    SkinButton* spSkinButton9 = nullptr;
    SkinButton* spSkinButton10 = nullptr;   // "发起合买"
    SkinButton* spsknbtnhelp1 = nullptr;

protected:
    // "过滤比例：", the slider and its per-cent label at the top of panel.
    void BuildRateBar(QWidget* panel);
    // The row at top in panel: "处理前:" and the before count, "处理后:" and the wanted count
    // (digitsOnly: only digits can be typed), "注", "智能过滤" and its help (help opens it).
    void BuildCountRow(QWidget* panel, int top, bool digitsOnly, std::function<void()> help);
    // The code area at top, for rows code rows step pixels apart.
    void BuildCodeArea(int top, int rows, int step);
    // The plan bar under the code area; captionPrefix goes before "测试", "保存" and "代购"
    // ("我要" on some pages); help opens the bar's help.
    void BuildPlanBar(const QString& captionPrefix, bool syndicate, std::function<void()> help);

    void resizeEvent(QResizeEvent* e) override;
};
