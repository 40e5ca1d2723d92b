#pragma once
// The window "Vornex代上传": a syndicate placed on the partner site Pelmora now, without codes;
// the service makes the codes later from the smart-filter plan and uploads them to the project.
// Single match and jingcai only. The start dialog fills it as it fills the upload-now window,
// sets FiltNum (the expected bets: the number of the page's codes), fills the match grid
// (initmatchinf1 or initmatchinf), calls initGUI and shows it modally.
//
// The form is the upload-now window's with the expected bets in place of the code lines: the
// amounts, the shares and the coins follow FiltNum and the multiple, the subscription starts at
// one share and its rule runs on every change.
//
// "发起合买": the checks of the upload-now window, the partner project without codes ("3003"
// id 2, "optype" 3, waited for), then the entrusted plan (request "4" Type 6) naming the
// smart-filter plan, then the link of that plan to the project ("3003" id 4); the waiting window
// stays up and the button off until the last answer. The project and the saved plan are kept:
// after a failed save or link, "发起合买" again sends only what failed. Once linked, the success
// box and the window's end with mrOk. A partner refusal shows in a plain box.
// Main thread.

#include "ui/purchase/frmPlmJcTogBuy.h"

struct TApiStatus;
struct TEntrustedSaveForm;

class TfmPlmJcSpfXfq : public TfmPlmJcTogBuy {
    Q_OBJECT
public:
    explicit TfmPlmJcSpfXfq(QWidget* AOwner = nullptr);

    // The expected bets; runs the rule of the amounts.
    void SetFiltNum(int64_t bets);
    int64_t Bets() const override { return FFiltNum; }

    // The match grid of the kind (single match or jingcai).
    void Prepare();
    void initGUI();

    std::optional<TPlaceProjectForm> PlaceForm(QString& refusal) const override;
    // The entrusted plan of the current inputs.
    TEntrustedSaveForm EntrustForm() const;

    int64_t xSaveID = 0;            // the plan linked to the project: FilterPlanId once saved

    SkinCheckBox* rbfixed;          // "固定投注："
    QLineEdit* edtfiltnum;          // the expected bets, read-only

protected:
    void ShowPlanMoney(int64_t amount) override;
    void ShowPartnerRefusal(const QString& reason) override;
    void saveplan() override;
    // Once the plan is saved only the link is sent again, which costs nothing.
    int64_t CoinsToSend() const override { return xSaveID != 0 ? 0 : CoinCost(); }

private:
    void OnEntrustSaved(const TPlanResult& r);
    void linkplan();
    void OnLinkDone(const TApiStatus& r);

    int64_t FFiltNum = 0;
};
