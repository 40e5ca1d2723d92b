#pragma once
// The confirmation "代购确认" of a choose-9 proxy purchase (the choose-9 page's "我要代购", and the
// bet log buying a saved or tested choose-9 plan again): what the purchase costs in Fenlo币 and in
// yuan after the prize vouchers, how the plan is uploaded (now, or entrusted to the service about
// an hour before the first match), optionally the multiple, and the proxy-purchase agreement the
// user must accept (the skeleton TfmDgConfirmBase). It sends nothing: after mrOk the caller reads
// multiple and TransMode (or the "立即上传" box) and builds the purchase.
//
// Caller's order: create; FL0; multiple; CodeMode; Number (each change of Number or of the
// multiple redraws the cost text); optionally TransMode and multivisible; show modally; read
// back; free. The choose-9 page leaves the multiple row hidden and passes its own multiple; the
// bet log shows the row with multiple 1 and disables spsknchckrdbx4.
//
// Layout (tops of the upload panel, the note, the agreement box, its link and the agreement
// frame; client height with the agreement closed): 105/167/188/190/223, 284 without the multiple
// row; 135/197/218/220/253, 314 with it. "查看" makes the window 143 px taller, "隐藏" as much
// lower. The cost text is drawn when the window is made and again on show, when the proxy
// agreement is also fetched once (the wait keeps the message loop running; the dialog may be
// closed meanwhile). Main thread.

#include "ui/purchase/frmDgConfirmBase.h"

#include <QString>
#include <cstdint>

class QFrame;
class QSpinBox;

class TfmDgConfirmR9 : public TfmDgConfirmBase {
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 284;
    static constexpr int MultipleRowStep = 30;
    static constexpr int AgreementStep = 143;

    explicit TfmDgConfirmR9(QWidget* AOwner = nullptr);

    // The play mode of the cost text (the page's mode text, or the match count, "转" and "9").
    QString CodeMode() const { return FCodeMode; }
    void SetCodeMode(const QString& value) { FCodeMode = value; }
    // The multiple; writing it puts it into the spin edit and redraws the cost text.
    int multiple() const { return Fmultiple; }
    void Setmultiple(int value);
    // Bets after filtering; writing it redraws the cost text.
    int64_t Number() const { return FNumber; }
    void SetNumber(int64_t value);
    // 0 upload now, 1 entrusted upload; writing ticks the matching box.
    int TransMode() const { return FTransMode; }
    void SetTransMode(int value);
    // No coin fee is due (GetFl answers 0).
    bool FL0() const { return FFL0; }
    void SetFL0(bool value) { FFL0 = value; }
    // Shows the multiple row and moves everything under it down.
    bool multivisible() const { return Fmultivisible; }
    void Setmultivisible(bool value);

    // The coin fee of the purchase: 0 with FL0, else ProxyCoinFee of Number at the proxy
    // preferential rate (the fee the service charges). The multiple does not enter it.
    virtual int64_t GetFl();
    // Rebuilds the cost text.
    void Refresh() override;

    QLabel* lblmultiple;             // "请输入倍数："
    QSpinBox* spsknspndtmultiple;
    QLabel* lblmultnote;             // "(最高99倍，多倍投注不额外收取Fenlo币)"
    QFrame* pnlupload;
    SkinCheckBox* spsknchckrdbx3;    // "立即上传"
    SkinCheckBox* spsknchckrdbx4;    // "委托上传（约开赛前1小时）"
    QLabel* splbl1;                  // "使用委托上传，将忽略之前的后续过滤设置"
    SkinCheckBox* spsknchckrdbx5;    // the agreement (agreementBox)

    // The handlers, by their established names.
    void spsknchckrdbx4Click();
    void spsknspndtmultipleChange();

private:
    // Puts the upload panel, the note, the agreement and its frame under the multiple row or in
    // its place, and sizes the window for the agreement as it stands.
    void PlaceOptions();

    QString FCodeMode;
    int Fmultiple = 1;
    int64_t FNumber = 0;
    int FTransMode = 0;
    bool FFL0 = false;
    bool Fmultivisible = false;
};
