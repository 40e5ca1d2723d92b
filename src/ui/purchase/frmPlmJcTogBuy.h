#pragma once
// The window "发起合买" in which the user sets up a syndicate on the partner site Pelmora and
// uploads the plan's codes at once (single match, jingcai and choose 9). The start dialog
// (TfmHeMaiLogin) creates it, copies the page's data into it, prepares it by kind (Prepare:
// the match grid and the partner code lines), calls initGUI and shows it modally.
//
// The page's matches are named by 1-based positions (xSelMatchID: the match is item n-1 of
// xcuritms); everything the window sends names them by their keys (xSelMatch: the jingcai
// match's id, else its number Index), and the labels, the first kick-off and the deadline come
// from the same items.
//
// The figures (bets = the partner code lines, m the multiple, the shares, the subscription and
// the guarantee) follow the rules of the controls' handlers; all are 64-bit.
//
// "发起合买": the bound Pelmora user (loaded when not yet known), the coins of the save
// (CoverCoinCost), then the partner purchase ("3003" id 2, waited for) and, once the partner
// accepted it, the save of the codes (request "4" Type 2) without waiting. The button stays
// off until the save has answered. The partner's project number is kept (xDid, its digits):
// after a failed save "发起合买" again retries only the save. A save that went through takes its
// coins off the balances the client shows and resets FilterPlanId, also when the window has gone
// meanwhile; then, with the window still there, the success box and the window's end with mrOk.
//
// Main thread.

#include "ui/kit/frmBase.h"
#include "ui/pages/uPagePurchase.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class TDcCode;
class TPLMJzVXinterface;
class TPLMKxVXinterface;
class TDcItem;
class TDcItems;
class TJcCode;
class TR9Code;
class Tfmwaiting;
struct TPlaceProjectForm;
struct TPlaceProjectResult;
struct TPlanResult;
struct TSyndicateSaveForm;

class TfmPlmJcTogBuy : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmPlmJcTogBuy(QWidget* AOwner = nullptr);
    ~TfmPlmJcTogBuy() override;

    // Copied from the start dialog.
    uint8_t xcLot = 0;              // LotKind::DcSpf, Jc or R9 (any other kind is prepared as jingcai)
    QString xissue;
    int xFilttype = 0;              // N of N串1 (9 for choose 9)
    int xCodetype = 0;              // 0 hit-first, 1 prize-first
    QStringList xFCurMatcheDTID;    // jingcai: the match codes of the positions
    QStringList xSelMatchID;        // 1-based positions in xcuritms, in code order
    QString xFcurCode;              // the page's selection text
    TDcItems* xcuritms = nullptr;
    int xBeforeDelCount = 0;
    int64_t xAfterFiltNo = 0;
    QString xReqBonus;              // choose 9: "min-max"
    TDcCode* xDCurCode = nullptr;
    TJcCode* xCurCode = nullptr;
    TR9Code* xRCurCode = nullptr;
    QString xSelMatchName;          // the description's match lines

    QStringList FCodeList;          // the partner code lines, one a bet
    QStringList xSelMatch;          // the keys of the selected matches
    QString xDid;                   // the accepted partner project number (digits); empty before
    int64_t xJid = 0;               // the service's record of that purchase ("jid")

    // Preparation by kind.
    void initmatchinf();            // jingcai match grid
    void initmatchinf1();           // single match
    void initmatchinfr9();          // choose 9
    void initcodeinfo();            // jingcai code lines
    void initcodeinfo1();           // single match (fills xSelMatch too)
    void initcodeinfor9();          // choose 9
    // The two above of xcLot's kind.
    void Prepare();
    void initGUI();

    // The figures as the controls hold them.
    virtual int64_t Bets() const { return FCodeList.size(); }
    int64_t Multiple() const;       // 1..100000; 1 when the edit holds no number (shown on leaving it)
    int64_t Shares() const;
    int64_t Subscription() const;
    int64_t Guarantee() const;      // 0 unless the box is ticked
    double SharePrice() const;
    int64_t CoinCost() const { return Bets() * 10; }

    // The partner purchase of the current inputs: its parameters, or the refusal of the kind's
    // builder (refusal set, nullopt returned). xSelMatch must be filled.
    virtual std::optional<TPlaceProjectForm> PlaceForm(QString& refusal) const;
    // The save of the codes.
    TSyndicateSaveForm SaveForm() const;

    // The rules run by the controls.
    void MultipleChanged();
    void MultipleLeft();
    void SharesChanged();
    void SubscriptionLeft();
    void BaodiClicked();
    void BaodiLeft();
    void RoyaltyChanged();
    void btnokClick();
    void btnshowcodeClick();

    QTableWidget* grdmatch;
    QLabel* lblsummary;
    SkinButton* btnshowcode;        // "显示号码"
    QLabel* lbluser;                // 方案发起人
    QLabel* lblplanmoney;           // 方案金额
    QLineEdit* edtmultiple;
    QLabel* lbltotal;               // 总金额
    QLabel* lblcoins;               // Fenlo币
    QLineEdit* edtshares;
    QLabel* lblshareprice;
    QButtonGroup* grppublic;        // ids 0..3
    QLineEdit* edtsub;
    QLabel* lblsubpercent;
    QLabel* lblsubmoney;
    SkinCheckBox* chkbaodi;
    QLineEdit* edtbaodi;
    QLabel* lblbaodipercent;
    QLabel* lblbaodimoney;
    QButtonGroup* grproyalty;       // 0 "净利润的10%", 1 "税后奖金的"
    QComboBox* cbbscale;
    QLineEdit* edttitle;
    QPlainTextEdit* memcontent;
    QLabel* lblconfirm;
    SkinCheckBox* chkprotocol;

protected:
    // Shows a figure in its value label, as wide as its text, and moves what follows it on its
    // line by the change, so a unit stays beside its figure.
    static void SetValue(QLabel* value, const QString& text);

    // The form's inputs as the partner purchase reads them.
    struct TPlaceInputs {
        int64_t m = 1, s = 0, b = 0;   // multiple, shares, subscription
        int64_t box = 0, g = 0;        // guarantee box (0 or 1) and guaranteed shares
        int64_t showChoice = 0, royalty = 0, scale = 0;
        double price = 0;              // share price
        QString title, content;
    };
    TPlaceInputs Inputs() const;
    // The fields of the partner's single-match and jingcai messages that the inputs fill alike in
    // both upload modes (user, multiple, shares, subscription, guarantee, visibility, royalty,
    // texts); money in whole yuan rounded up.
    void FillPartnerInputs(TPLMKxVXinterface& k, const TPlaceInputs& in) const;
    void FillPartnerInputs(TPLMJzVXinterface& j, const TPlaceInputs& in) const;
    // A figure in whole yuan, rounded up (share prices may carry fractions).
    static int64_t WholeYuanUp(double v);
    // The built form, or none with the message's refusal.
    static std::optional<TPlaceProjectForm> CheckedPlaceForm(TPlaceProjectForm form, bool ok, QString& refusal);
    // The form with the fields every kind and mode shares (dates, plan number, kind, issue).
    TPlaceProjectForm BaseForm(int optype) const;
    // The figures shown beside the multiple once it changed: the plan amount (whole yuan).
    virtual void ShowPlanMoney(int64_t amount);
    // The partner purchase of the current inputs (after the checks); false when it was refused.
    bool submit();
    void OnSubmitDone(const std::optional<TPlaceProjectResult>& r);
    // The partner's reason for refusing the project.
    virtual void ShowPartnerRefusal(const QString& reason);
    // Sent once the partner accepted the project; the waiting window goes when it starts.
    virtual void saveplan();
    // The coins what "发起合买" sends next costs: the save of the codes, unless it went through.
    virtual int64_t CoinsToSend() const { return CoinCost(); }
    void OnSaveDone(const TPlanResult& r);
    // Runs a step after the partner accepted the project in the save slot: "发起合买" stays off
    // until its end, unless a later step took the slot.
    void RunSaveStep(TReqThread* job);
    const TDcItem* SelectedItem(int k) const;
    void HideWait();

    Tfmwaiting* frmWait = nullptr;
    TRequestSlot FSaveSlot;

private:
    QString KickOffText() const;
    QString CutOffText() const;
    void ShowConfirmLine();
    void SetGuaranteeShown(int64_t g);
};

// The box after a syndicate was placed and saved: "提示", "发起合买成功！id=<projectId>", with
// "查看详细信息", which opens the partner's page of the project (Partner::ProjectPageAddress) in
// the browser, "确定" and "否". Shown through UiServices; returns when it has closed.
void ShowSyndicateDone(QWidget* owner, int kind, const QString& projectId);
