#pragma once
// The confirmation "代购确认" of a jingcai proxy purchase (the jingcai page's "我要代购", and the bet
// log buying a saved jingcai plan): what the purchase costs after the prize vouchers, how the
// plan is uploaded (now; entrusted to the service about an hour before the first match, with a
// fixed multiple or a plan amount; or bought again and again as the data change, up to a top-up
// limit), and the proxy-purchase agreement the user must accept (the skeleton TfmDgConfirmBase).
// It sends nothing: after mrOk the caller reads Choice() and builds the purchase.
//
// Caller's order: create; CodeMode; deadline; Count; Number; TransMode (checking the mode's box
// runs the mode layout); in mixed play HideContinuousMode; show modally; read back; free. The
// constructor only sets fields; Refresh and GetFl run once construction has ended.
//
// Mode layout (agreement box / "查看" / lblshow tops; client height with the agreement hidden and
// shown): 0 upload now 212/214/191, 301/403, no option group; 1 entrusted 354/356/333,
// 447/559, the multiple group; 2 continuous the same with the top-up group. A mode change
// keeps the agreement open or closed; "查看"/"隐藏" makes the window 112 px taller or lower from
// wherever it stands. TestVisible shows the SP note and adds 25 px. On show the cost text is
// built and the proxy agreement is fetched once (the wait keeps the message loop running; the
// dialog may be closed meanwhile). Main thread.

#include "ui/purchase/frmDgConfirmBase.h"

#include <QString>
#include <cstdint>

class QFrame;
class QLineEdit;
class QSpinBox;

// What the user chose, read after mrOk.
struct TDgJcChoice {
    int mode = 0;                 // 0 立即上传, 1 委托上传, 2 连续补单
    // Entrusted: the multiple fixed ("固定设置倍数", multiple) or set by the plan amount
    // ("方案金额设置倍数", planAmount yuan).
    bool byPlanAmount = false;
    int multiple = 1;
    int64_t planAmount = 0;
    // Continuous: the top-up amount limited ("金额设定", topUpLimit yuan, at least 2) or not.
    bool limitTopUp = false;
    int64_t topUpLimit = 0;
};

class TfmDgConfirmJc : public TfmDgConfirmBase {
    Q_OBJECT
public:
    // The agreement's step in height, and the client heights of the modes without it.
    static constexpr int AgreementStep = 112;
    static constexpr int TestNoteStep = 25;

    explicit TfmDgConfirmJc(QWidget* AOwner = nullptr);

    // Codes (tickets) of the plan; the plan amount's least value is 2 yuan a code.
    void SetNumber(int64_t value) override;
    // 2-yuan bets of the plan (the sum of the code multiples); the top-up edit starts at 20 times.
    int64_t Count() const { return FCount; }
    void SetCount(int64_t value);
    // 0 立即上传, 1 委托上传, 2 连续补单; writing checks the mode's box and lays the mode out.
    void SetTransMode(int value) override;
    // Shows the note that the prize follows the SP of the printed ticket.
    bool TestVisible() const { return FTestVisible; }
    void SetTestVisible(bool value);
    // Mixed play has no continuous buying: "立即上传" replaces a checked "连续补单", whose box goes,
    // and the other two boxes stand in the middle of the group.
    void HideContinuousMode();

    // The entrusted-upload lead time (minutes) the caller copies in; not read here.
    int deadline = 0;
    // The proxy-buy amount and the highest top-up amount (continuous mode with "金额设定"; else 0),
    // in yuan, as the last Refresh made them.
    int64_t dgmoney = 0;
    int64_t bdmoney = 0;

    // The coin fee of the plan: none for a jingcai proxy purchase.
    virtual int64_t GetFl();
    // Recomputes dgmoney, bdmoney and the cost text.
    void Refresh() override;
    // The chosen mode and its amounts.
    TDgJcChoice Choice() const;

    QFrame* advgrpdaigoumodal;
    SkinCheckBox* spsknchckrdbx5;   // "连续补单（…）"
    QLabel* eliplbl1;
    QFrame* AdvOfficeRadioGroup1;
    SkinCheckBox* spsknchckrdbx1;   // "固定设置倍数"
    QSpinBox* adved1;
    SkinCheckBox* spsknchckrdbx2;   // "方案金额设置倍数"
    QSpinBox* adved3;
    QLabel* EllipsLabel1;
    QFrame* AdvOfficeRadioGroup2;
    SkinCheckBox* spsknchckrdbx6;   // "不限金额"
    QLabel* EllipsLabel3;
    SkinCheckBox* spsknchckrdbx7;   // "金额设定"
    QLineEdit* AdvEdit1;
    QLabel* lblshow;
    SkinCheckBox* AdvOfficeCheckBox1;   // the agreement (agreementBox)
    QLabel* lblmark;

    // The handlers, by their established names.
    void advgrpdaigoumodalClick();
    void AdvOfficeRadioGroup1Click();
    void AdvOfficeRadioGroup2Click();

protected:
    // Puts the agreement frame, the notes and the buttons under whatever the height shows.
    void PlaceBottom() override;

private:

    int64_t FCount = 0;
    bool FTestVisible = false;
};
