#pragma once
// The batch betting frame of the single-match win/draw/lose page and of the win/lose page
// (批量过滤): the page hands it its chosen matches and their picks (ChangeMatch, ChangeMatchDcSf);
// "智能分组" cuts them into groups of N matches by the grouping model (lottery/uGroupList) with the
// settings above it; the groups show five a page with their matches, prize range and bets, and
// can be deleted; "我要代购" (spsknbtn1) buys every group by proxy in one batch task
// (Purchase::BatchFilter) after the confirmation and the balance checks. curlot (1 or 2) tells
// the two pages apart and is sent as "ltid".
//
// Settings under "TfaDcBetBatch" (both pages): "brbcodetype" (type box index), "filttype" (0
// ratio, 1 count), "filtvalue", "groupstep", "grouptime", "grouptimevalue".
//
// The groups are cleared by a selection change, "选择所有场次", either filter option or a click
// into the count edit, the interval box, the skip step, the type box, the pass type (which also
// resets the skip-in-group setting), the skip-in-group dialog, the page making the frame
// current and a reload of the page's list. The submit stays disabled from the press until the
// batch's answer (or the step that stops it); it waits for the answer with the message loop
// running, so the frame may be gone when the wait returns.
//
// Main thread only.

#include "lottery/uGroupList.h"
#include "single/fraBetBatch.h"
#include "ui/pages/uPagePurchase.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class SkinCheckBox;
class SkinLinkLabel;
class TDcGroupBetRowGrd;
class TspSkinTrackEditVirtual;
struct TBatchFilterForm;
struct TBatchFilterResult;

class TfaDcBetBatch : public TfaBetBatch {
    Q_OBJECT
public:
    explicit TfaDcBetBatch(QWidget* AOwner = nullptr);
    ~TfaDcBetBatch() override;

    // ---- TfaBet operations ----
    void ChangeMatch(const TDcItems* Value, const QString& ACode) override;
    void ChangeMatchDcSf(const TDcSfItems* Value, const QString& ACode) override;
    void ClearCode() override;
    void GetConfig() override;
    void SetConfig() override;
    void SetAllowRegain(bool value) override;

    // ---- handlers ----
    void spsknbtn2Click();        // "智能分组"
    void spsknbtn1Click();        // submit
    void spSkinButton1Click();    // "设置": the skip-in-group dialog
    void ckselallClick();
    void ckfiltrateClick();       // either filter option, a click into the count edit
    void cktimeClick();
    void spndtskipstepChange();
    void spskncmbx1Change();
    void spcmbchipmodeChange();
    void spcmbpageChange();
    void splblwhybatchClick();
    void spSkinButton3Click();

    // ---- own operations ----
    // The bets after filtering over all groups.
    int64_t GetTotalCountAfter() const;
    void ClearRows();
    // Page (clamped) of the groups in the rows, the count line, the page box and the amount.
    void ShowGroupPage(int Page);
    // A row's delete: the group at the row's position on the page on show.
    void DeleteGroup(QObject* Sender, int oid);
    void OnBatchDone(const TBatchFilterResult& r);
    // The batch request of the groups (the confirmation's multiple, fee option and upload mode).
    TBatchFilterForm BatchForm(int64_t multiple, int serFreeMode, int transMode) const;
    // N of N串1: the pass box's index + 4.
    int ChipMode() const;
    // The count edit's number, 1 when it is not a number or below 1.
    int64_t CountValue() const;
    // The minutes edit's number, 60 when it is not a number.
    int64_t IntervalValue() const;
    // The batch request (or its checks) is under way.
    bool Submitting() const { return FSubmitting; }

    // ---- fields ----
    QList<TDcGroupBetRowGrd*> lstrows;   // "xdcgrps" 0 to 4
    int AGroupPageCount = 0;
    TDcItems selitms;
    TDcSfItems selDcSfitms;
    QString curcodes;
    TDcGroupCode curgroupcode;
    int curlot = 1;

    // ---- controls ----
    SkinCheckBox* ckselall;
    QComboBox* spcmbchipmode;
    QLabel* splbl1;              // "过关类型："
    QComboBox* spskncmbx1;       // "中奖优先" / "奖金优先"
    QRadioButton* ckfiltrate;    // "过滤比例："
    TspSkinTrackEditVirtual* tredtv1;
    QRadioButton* ckfiltcount;   // "结果注数："
    QLineEdit* spedtcount;
    QLineEdit* spedtinstep;      // "组内跳场："; its hint holds the skips
    SkinButton* spSkinButton1;   // "设置"
    QSpinBox* spndtskipstep;     // "组间跳场："
    SkinCheckBox* cktime;        // "场次间隔时间小于"
    QLineEdit* spedttime;
    SkinLinkLabel* splblwhybatch;   // "为何使用批量过滤？"

    static const QString NoSkipText;   // "点击设置按钮"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildSettings();
    void FillChipModes(int n);
    void ApplySelection(int n, int codeLength, bool allSelectable);
    // The first chosen match of a group: the chosen match at its first oid, else its first member.
    const TDcItem* FirstMatch(const TDcGroup& group) const;
    void ShowAmount(int64_t yuan);

    TRequestSlot FBuySlot;
    bool FSubmitting = false;
};
