#pragma once
// The filter frame of the choose-9 page (fr9fltr1): what the user asks the service for. The first
// tab ("  单个参数  ") holds one request's settings: the wanted number of codes after filtering
// (处理后), the prize range (奖金段), the filter type ("中奖优先" 0, "奖金优先" 1) and the multiple;
// the second ("  组合参数  ") a list of parameter groups, each a TR9ParamRowGrd asking for its own
// range, type, number of codes and multiple. The tab strip pg1 switches the two (the stacked
// pages show no tabs of their own). Below them: the code area that holds the page's code title
// and rows, the pager, and the plan buttons. The page drives the request, code and pager
// controls; the frame keeps the groups and its settings.
//
// Settings (object "TfaR9Filter" of UserSettings; 0 or absent reads as the default): "rgcodetype"
// (0), "minzgjj" (100), "maxzgjj" (10000), "muti" (1), "edtafter" (5000), "rgSelType" (the tab)
// and "params" (the groups' configurations, rebuilt as rows). The page saves the frame in its
// BeforeDestruction, while the group rows exist.
//
// Group rows are named "r9pr" + a running number that only grows while the frame lives; they
// stand 23 pixels apart, three of them in view, more scrolled up and down. Main thread only.

#include "ui/pages/fraPageFilter.h"

#include <QList>
#include <cstdint>

class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class SkinLinkLabel;
class TR9ParamRowGrd;

class TfaR9Filter : public TfaPageFilter {
    Q_OBJECT
public:
    static constexpr int ParamRowStep = 23;
    // Groups the second tab's list shows without scrolling.
    static constexpr int ParamRowsShown = 3;

    explicit TfaR9Filter(QWidget* AOwner = nullptr);

    // ---- TfaBet operations ----
    // The base's, then the before count shows "0".
    void ClearCode() override;
    void GetConfig() override;
    void SetConfig() override;

    // The groups' configurations in list order ({"bo", "ct", "nu", "mu"} each).
    Json ReadToCfg() const;
    // The sum of the groups' counts (max(nu, 1) x max(mu, 1) each); 0 without groups.
    int64_t CalTotalCount() const;
    // The coin-relevant total of the groups for count codes: with S the sum of their counts and
    // T = count x the sum of their multiples (each at least 1), 0 when S equals T, else S.
    int64_t CalTotalFLCount(int64_t count) const;
    // The after count as typed (0 when it is no whole number).
    int64_t AfterCount() const;
    // The after count as it is kept: 5000 when the edit holds no whole number.
    int64_t KeptAfterCount() const;
    // The values a stored filter setting keeps ("ft"): {"minzgjj", "maxzgjj", "rgcodetype",
    // "edtafter"}, all whole numbers.
    Json FilterValues() const;
    // Takes such values back; 0 or missing read as 100, 5000, "中奖优先" and 5000.
    void TakeFilterValues(const Json& ft);

    // "添加到组合参数" (the page wires the button and checks first): an after count not above 0 is refused
    // ("请输入有效的注数！"); otherwise a group of the first tab's values is added and the second
    // tab shown.
    void spSkinButton1Click();
    // "继续添加": back to the first tab.
    void spSkinLabel8Click();
    // The tab strip: the stacked page follows it.
    void pg1Change(int index);
    // Removes every group row (the running number starts again).
    void FreeParamRows();

    // The group rows in order.
    QList<TR9ParamRowGrd*> lstparam;
    // The running number of the group rows' names.
    int Frowindex = 0;

    // ---- controls ----
    QTabBar* pg1;
    QStackedWidget* pgcParam;
    // First tab.
    // (the before and after counts, "智能过滤" and its help are the base's)
    // (the prize modes are the base's)
    QSpinBox* spnedtmulti;        // multiple 1 .. 99
    SkinButton* spSkinButton1;    // "添加到组合参数"
    SkinButton* spsknbtnhelp3;    // help of the groups
    QSpinBox* spnedtmin;          // prize range 1 .. 99,999,999
    QSpinBox* spnedtmax;          // and 1 .. 999,999,999
    QLabel* lblparamcount;        // "您添加了%d组参数" (red)
    // Second tab.
    QLabel* htmllbltotal;         // "总注数：" with the total in red
    QScrollArea* sbparams;        // the group rows
    QWidget* pnlparams;
    SkinButton* spsknbtnhelp2;
    SkinButton* spsknbtnselect2;  // "智能过滤"
    SkinLinkLabel* spSkinLabel8;  // "继续添加"
    // The code area ("结果处理" hidden) and the plan bar ("我要测试", "我要保存", "我要代购";
    // "发起合买" hidden) are the base's.

private:
    // A group row for a configuration, named with the next running number, under the others.
    TR9ParamRowGrd* AddParamRow(const Json& cfg);
    // A group row's delete image: the later groups move up one place, the last row goes.
    void DeleteParamRow(QObject* Sender);
    // The total label and the group count.
    void ShowParamTotals();

};
