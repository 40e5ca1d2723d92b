#pragma once
// The account centre ("账户信息"), opened modally by the main window for a signed-in user: the
// head with the balances, the VIP level and the money buttons; a tab strip over seven pages,
// each a widget of its own (uAcc*Tab): profile, cash records, coin records, bank card, voucher
// activation, partner binding, experience sharing.
//
// Reply "5" (TBalances::Read, not waited for) fills the head, the profile and the bank card, then
// reloads the cash page and the experience sharing of "北单". A page's waits make the window busy
// (hourglass, Waiting); a failed "5" or a failed records load shows its text and closes the
// window. The window ends with mrOk only from a click on the award-task picture (the main window
// then opens the award tasks). Main thread.

#include "api/Account.h"
#include "api/Session.h"
#include "ui/kit/frmBase.h"

#include <QStringList>
#include <array>

class QLabel;
class QSlider;
class QStackedWidget;
class QTabBar;
class TAccBankTab;
class TAccExperienceTab;
class TAccPartnerTab;
class TAccProfileTab;
class TAccRecordsTab;
class TAccVoucherTab;
class TAccountTab;
class TfmAccDetail;
class TfmMoveBase;

class TfmAccount : public TfrmBase {
    Q_OBJECT
public:
    // Pages of the page control (the tab strip offers all seven).
    enum Page { pgProfile = 0, pgCash, pgCoins, pgBank, pgVoucher, pgPartner, pgExperience, PageCount };

    explicit TfmAccount(QWidget* owner = nullptr);
    ~TfmAccount() override;

    // Shows the window modally and frees it; its result (mrOk: open the award tasks).
    static int Execute(QWidget* owner);

    // ---- rules without widgets --------------------------------------------------------------
    // The VIP track's value (0 to 100) for level L and experience X by the level table (entries
    // found by "id", read for "jyzvalue"): truncated; a missing or zero divisor counts the
    // fraction as 0.
    static int VipTrackValue(int level, double experience, const Json& levels);
    // The hover lines of benefit button 1 to 3 at a level (HTML, verbatim texts).
    static QStringList VipBenefitLines(int button, int level, const Json& levels);

    // ---- the head ---------------------------------------------------------------------------
    QLabel* lblusername;
    QLabel* lblrmb;             // cash plus vouchers, ",0.00"
    QLabel* lblfl;              // coins, ",0"
    SkinButton* btnaccdetail;   // the small button whose hover shows AccDetailForm
    SkinButton* btnrefreshrmb;  // 刷新余额
    SkinButton* btnrefreshfl;   // 刷新Fenlo币
    SkinButton* btnrecharge;    // 账户充值
    SkinButton* btnpayout;      // 提款申请
    SkinButton* btnbuyfl;       // 购买Fenlo币
    SkinButton* btntransfer;    // Fenlo币转账
    SkinButton* btnrmbtofl;     // 现金余额转Fenlo币 (hidden, no action)
    SkinButton* btnhelp;        // 帮助
    QSlider* tbvip;             // disabled, 0 to 100
    std::array<QLabel*, 8> imgvip{};   // the level pictures, only the current one shown
    QLabel* lbljyz;             // 当前经验值
    std::array<SkinButton*, 3> btnvip{};   // the benefit buttons

    // ---- the pages --------------------------------------------------------------------------
    QTabBar* pg1;
    QStackedWidget* pgc;
    TAccProfileTab* profile;
    TAccRecordsTab* cash;
    TAccRecordsTab* coins;
    TAccBankTab* bank;
    TAccVoucherTab* voucher;
    TAccPartnerTab* partner;
    TAccExperienceTab* experience;

    // ---- state ------------------------------------------------------------------------------
    int VipLevel = 0;
    TfmAccDetail* AccDetailForm;
    TfmMoveBase* VipMoveForm;
    TBalanceResult AccountInfo; // the last reply "5", with what the pages have saved since

    // ---- operations -------------------------------------------------------------------------
    // Request "5", not waited for.
    void GetAccountInfo();
    // Takes a reply "5" over (its end event).
    void ShowAccountInfo(const TBalanceResult& info);
    // The head's coins and cash (with the vouchers) as the balances stand.
    void ShowBalances();
    void ShowVip(int level, double experience);
    // Fills the profile and bank pages from a reply "5".
    void ShowProfile(const TBalanceResult& info);
    // A request the window waits for, or "5", is out.
    bool Waiting() const { return FBusy > 0; }
    // A tab chosen: the page shown, then its load.
    void pg1Change(int index);
    // The award-task hint: "gettask", waited for.
    void LoadAwardTask();
    // "提款申请": the bank data checked, the password asked, then the withdrawal dialog.
    void btnpayoutClick();
    // "Fenlo币转账".
    void btntransferClick();

    // Ends the countdown too.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildHead(QWidget* client);
    void BuildPages(QWidget* client);
    // Adds a page to the page control and takes its signals.
    void AddPage(TAccountTab* page);
    // The identity as the service stores it, on both pages that show it.
    void ShowIdentity(const QString& name, const QString& identity);
    void Busy(bool on);
    void CloseOnFailure(const QString& error);

    int FBusy = 0;
    bool FShown = false;
    bool FClosed = false;   // a failure has closed the window
};
