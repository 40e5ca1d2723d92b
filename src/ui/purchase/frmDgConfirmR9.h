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
// frame; client height with the agreement closed): 78/140/161/163/196, 257 without the multiple
// row, which then leaves no gap under the cost text; 108/170/191/193/226, 287 with it. "查看" makes the window 143 px taller, "隐藏" as much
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
    static constexpr int ClosedHeight = 257;
    static constexpr int MultipleRowStep = 30;
    static constexpr int AgreementStep = 143;

    explicit TfmDgConfirmR9(QWidget* AOwner = nullptr);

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

    SkinCheckBox* spsknchckrdbx5;    // the agreement (agreementBox)

private:
    // Puts the upload panel, the note, the agreement and its frame under the multiple row or in
    // its place, and sizes the window for the agreement as it stands.
    void PlaceOptions();

    bool FFL0 = false;
    bool Fmultivisible = false;
};
