#pragma once
// The confirmation "代购确认" every single-match proxy purchase passes (the single-match
// win/draw/lose, win/lose and score pages, the batch page, buying a saved plan again): what the
// purchase costs after the prize vouchers, how the filter service is paid (a coin fee or 5% of
// the profit), how the plan is uploaded (now, or entrusted to the service before the first
// match), the multiple, and the proxy-purchase agreement the user must accept (the skeleton
// TfmDgConfirmBase). It sends nothing: after mrOk the caller reads SerFreeMode, TransMode,
// multiple and the checked options and builds the purchase.
//
// Caller's order: create; CodeMode; deadline; FL0; multiple 1; Number; SerFreeMode and
// TransMode from the page's remembered choices (the batch page also groupcount, and may set the
// fee captions and check the options directly: checking an option by code runs its click
// handler); show modally; read back; free. The constructor only sets fields; Refresh and GetFl
// run once construction has ended (the property writes, the show).
//
// On show the cost text is built and the proxy agreement is fetched once (the wait keeps the
// message loop running; the dialog may be closed meanwhile). "查看" opens the agreement (the
// batch one for a batch purchase) and makes the window 556 high; "隐藏" closes it, 368.
// Main thread.

#include "ui/purchase/frmDgConfirmBase.h"

#include <QString>
#include <cstdint>

class QFrame;
class QSpinBox;

class TfmDgConfirm : public TfmDgConfirmBase {
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 368;
    static constexpr int OpenHeight = 556;

    // batch: the purchase of the batch page's groups (its cost text and agreement).
    explicit TfmDgConfirm(QWidget* AOwner = nullptr, bool batch = false);
    bool Batch() const { return FBatch; }

    // 0 coin fee, 1 five per cent of the profit; writing checks the matching option.
    int SerFreeMode() const { return FSerFreeMode; }
    void SetSerFreeMode(int value);
    // Groups of a batch purchase.
    int64_t groupcount = 0;
    // No coin fee is due (GetFl answers 0).
    bool FL0 = false;
    // The entrusted-upload lead time (minutes) the caller copies in; not read here.
    int deadline = 0;

    // The coin fee of the purchase: 0 with FL0, else ProxyCoinFee of Number at the proxy
    // preferential rate. The multiple does not enter it.
    virtual int64_t GetFl();
    // Rebuilds the cost text and, for the plain texts, the coin option's caption.
    void Refresh() override;

    QFrame* pnlfilter;
    SkinCheckBox* spsknchckrdbx1;   // the coin fee
    SkinCheckBox* spsknchckrdbx2;   // 5% of the profit
    SkinCheckBox* spsknchckrdbx5;   // the agreement (agreementBox)

    // The handlers, by their established names.
    void advfcrdgrpfiltserfeeClick();

private:
    const bool FBatch;
    int FSerFreeMode = 0;
};
