#pragma once
// The base of the play pages' filter frames (the jingcai, single-match and choose-9 pages): the
// frame owns the prize modes ("中奖优先" / "奖金优先", kept as "ct" 0 or 1), the code area (TCodeAreaControls: "过滤结果", the code tools, the code panel the page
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
#include <cstdint>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QRect;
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
    // The code rows of the code area and their distance.
    static constexpr int CodeRows = 10;
    static constexpr int CodeRowStep = 21;

    explicit TfaPageFilter(QWidget* AOwner = nullptr);

    // 0 while "中奖优先" is ticked, else 1 (1 on a frame without the prize modes).
    int CodeType() const;
    // "中奖优先" ticked for 0, else "奖金优先" (nothing on a frame without them).
    void SetCodeType(int64_t type);
    // The wanted count typed in "处理后"; fallback when it is empty or no whole number.
    int64_t WantedCount(int64_t fallback) const;

    // The code area as one value (for WireCodePager).
    const TCodeAreaControls& CodeArea() const { return *this; }
    // Each button raises its command and is usable exactly when the command is.
    void BindPlanCommands(const TPlanCommands& c);

    // The prize modes (BuildCodeTypes; none on a frame without them).
    QRadioButton* rbwin = nullptr;          // "中奖优先"
    QRadioButton* rbbonus = nullptr;        // "奖金优先"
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
    // The prize modes in panel (one choice), the one of type ticked.
    void BuildCodeTypes(QWidget* panel, const char* winName, const QRect& win, const char* bonusName,
                        const QRect& bonus, int type);
    // The code area at top, for CodeRows code rows.
    void BuildCodeArea(int top);
    // The plan bar under the code area; captionPrefix goes before "测试", "保存" and "代购"
    // ("我要" on some pages); help opens the bar's help.
    void BuildPlanBar(const QString& captionPrefix, bool syndicate, std::function<void()> help);

    void resizeEvent(QResizeEvent* e) override;
};
