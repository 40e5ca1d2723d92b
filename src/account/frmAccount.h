#pragma once
// The account centre ("账户信息"), opened modally by the main window for a signed-in user: the
// head with the balances, the VIP level and the money buttons; a tab strip over seven pages
// (profile, cash records, coin records, bank card, voucher activation, partner binding,
// experience sharing).
//
// Reply "5" (Session::Balance, not waited for) fills the head and CurUser, then reloads the
// current cash page and the experience sharing of "北单". The records ("9"), the award-task hint
// ("gettask"), the experience sharing ("3002") are waited for with the message loop running;
// every records load takes a new generation of its page's TPageRequests, so a reply of an
// older load (a page changed during the wait) is dropped. A failed "5" or "9" shows its text and
// closes the window; other failures show their text and leave it as it was. The window ends with
// mrOk only from a click on the award-task picture (the main window then opens the award tasks).
// Main thread.

#include "account/uTimeShow.h"
#include "api/Account.h"
#include "api/Session.h"
#include "ui/kit/frmBase.h"
#include "ui/pages/uPageRequest.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class TfmAccDetail;
class TfmMoveBase;
class TPageNav;

class TfmAccount : public TfrmBase {
    Q_OBJECT
public:
    // Pages of the page control (the tab strip offers all seven).
    enum Page { pgProfile = 0, pgCash, pgCoins, pgBank, pgVoucher, pgPartner, pgExperience, PageCount };
    // Record kinds, as Load takes them.
    static constexpr int CashKind = 1;
    static constexpr int CoinKind = 0;
    // Rows of a records grid at least, the title row included.
    static constexpr int MinGridRows = 11;
    static constexpr int RecordsPageSize = 10;
    static constexpr int ExperienceMinChars = 200;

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
    // The characters of an experience text that count: after trimming, every one but tab, line
    // feed, carriage return and the control character 23.
    static int ExperienceCharCount(const QString& text);
    // text kept up to keep characters, mask once for every further one; a shorter text as it is
    // (names keep 1, identity numbers 4).
    static QString MaskTail(const QString& text, const QString& mask, int keep);
    // A card number of L characters with positions max(1, L - 5) to L - 1 (from 1) as "*".
    static QString MaskCard(const QString& number);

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
    SkinLinkLabel* img1;        // the award-task picture (profile page)

    // Profile page. The stored name and identity number are kept in members, never in a box's
    // text, hint or tooltip: the boxes show them masked.
    QLabel* lblprofileuser;
    QLineEdit* realName;        // the stored name, masked, read-only
    QLineEdit* realName2;       // the first entry of the name
    QLineEdit* icard;           // the stored identity number, masked, read-only
    QLineEdit* icard2;          // the first entry of the identity number
    QLabel* lblmobile;
    SkinButton* spsknbtnmobile; // "修改" (MobileTag 0, bound) or "绑定" (1)
    QWidget* pnlmobile;         // 修改手机号码, hidden until the mobile button opens it
    QLineEdit* edtmobile;
    SkinButton* btngetcode;     // 点击获取验证码
    QLineEdit* edtcode;
    SkinButton* btnconfirmmobile;   // " 确认 "
    SkinButton* btncancelmobile;    // " 取消 "
    QLabel* lblemail;
    QLineEdit* edtemail;        // at the label's place while the address is edited
    SkinButton* spsknbtnemail;  // "修改" (EmailTag 0) or "绑定" (1); "确定" while editing (2 from 0, 3 from 1)
    QLineEdit* edtqq;
    SkinButton* btnsaveprofile; // " 保 存 "
    SkinButton* btnchangepwd;   // 修改密码

    // Bank card page: one of two panels.
    QWidget* pnlnoid;           // 用户名身份证未填写
    QLineEdit* edtidname;
    QLineEdit* edtidcard;
    SkinButton* btnsaveid;      // " 保 存 "
    QWidget* pnlid;             // 用户名身份证已填写
    QLineEdit* edtbankname;     // the name, masked
    QLineEdit* edtbankicard;    // the identity number, masked
    QLineEdit* edtbank;         // the bank's name, read-only
    SkinButton* btnchoosebank;  // 选择银行
    QLineEdit* edtbranch;       // 开户银行
    QLineEdit* edtcard;         // 卡号: the stored number masked, or the number typed
    QLineEdit* edtbankpwd;      // Vornex登录密码
    SkinButton* btnsavecard;    // " 保 存 "

    // One records page (cash or coins).
    struct RecordsPage {
        QWidget* page = nullptr;
        QComboBox* cbdt = nullptr;    // the period
        QComboBox* cblot = nullptr;   // the lottery
        QLabel* lblec = nullptr;      // expense count
        QLabel* lblrc = nullptr;      // income count
        QLabel* lbles = nullptr;      // expense sum
        QLabel* lblrs = nullptr;      // income sum
        QTableWidget* grid = nullptr;
        TPageNav* nav = nullptr;      // CurPage, fp, fc and the pager's controls
        TPageRequests requests;       // one generation per load
    };
    RecordsPage cash;
    RecordsPage coins;

    QLineEdit* edtcjcode;       // the voucher code, 13 characters
    SkinButton* btnactivate;    // 确 定

    // Partner binding page.
    QRadioButton* rbsite0;      // 彩票Pelmora, in the group 请选择绑定网站
    QLabel* lblsiteuser;        // "Pelmora用户名：" (by site)
    QLineEdit* edtsiteuser;
    SkinButton* btnbind;        // 绑定
    SkinButton* btnhemailog;    // 合买记录

    std::array<QRadioButton*, 3> rbexp{};   // 北单, 任九, 竞彩
    QLabel* lblexpdate;
    QPlainTextEdit* mmexp;
    SkinButton* btnexpsave;     // " 保 存 "
    SkinButton* btnexpcancel;   // " 取 消 "

    // ---- state ------------------------------------------------------------------------------
    int VipLevel = 0;
    TfmAccDetail* AccDetailForm;
    TfmMoveBase* VipMoveForm;
    int clot = 1;               // the lottery of the experience sharing: 1, 10 or 20
    QString BankCode;           // the code of the card's bank
    bool SMoInfo = false;       // the withdrawal has asked for the password (a profile save clears it)
    TBalanceResult AccountInfo; // the last reply "5"
    int MobileTag = 1;
    int EmailTag = 1;
    QString Fvercode;           // the SMS code sent (never logged)
    QString Fverphone;          // the number it was sent to
    QDateTime Fverdatetime;     // when it was sent (the server's clock)
    // The countdown of the code button: its seconds and the length of one (tests shorten it).
    int TimeShowSeconds = 25;
    int TimeShowTickMs = 1000;
    std::shared_ptr<TTimeShow::TState> FTimeShow;
    // How long a code sent may be confirmed.
    static constexpr int VerCodeSeconds = 300;

    // ---- operations -------------------------------------------------------------------------
    // Request "5", not waited for.
    void GetAccountInfo();
    // Takes a reply "5" over (its end event).
    void ShowAccountInfo(const TBalanceResult& info);
    // The head's coins and cash (with the vouchers) as the balances stand.
    void ShowBalances();
    void ShowVip(int level, double experience);
    // Request "9" for the current page of a kind, waited for.
    void Load(int kind);
    // The query Load(kind) sends now.
    TRecordsQuery RecordsQuery(int kind) const;
    // Takes a reply "9" over (a failure closes the window).
    void ShowRecords(int kind, const TRecordsResult& result);
    // The end of a load sent with tag: dropped unless the kind's generation is still tag's.
    void RecordsReply(int kind, const TPageRequestTag& tag, const TRecordsResult& result);
    // A request the window waits for, or "5", is out.
    bool Waiting() const { return FBusy > 0; }
    RecordsPage& Records(int kind) { return kind == CashKind ? cash : coins; }
    // A tab chosen: the page shown, then its load.
    void pg1Change(int index);
    // The experience option: 1 北单, 10 竞彩, 20 任九; request "3002", waited for.
    void LoadExperience(int lt);
    void btnexpsaveClick();
    void btnactivateClick();
    // The award-task hint: "gettask", waited for.
    void LoadAwardTask();
    // The current-password prompt: true with the typed password when confirmed and not empty.
    // Nothing is compared here: the request that follows carries it and the service checks it.
    bool CheckCurPassWord(QString& password);
    // "提款申请": the bank data checked, the password asked, then the withdrawal dialog.
    void btnpayoutClick();
    // "Fenlo币转账".
    void btntransferClick();
    // Fills the profile and bank pages from a reply "5".
    void ShowProfile(const TBalanceResult& info);
    // The profile's " 保 存 ": the checks, the password, then "15" (not waited for).
    void btnsaveprofileClick();
    // Checks the profile and sends it; false when a check or the prompt stopped it.
    bool ModifyProfiles();
    void btnsaveidClick();
    void btnchoosebankClick();
    void btnsavecardClick();
    // The mobile button: opens the panel with the bound number, the code forgotten.
    void spsknbtnmobileClick();
    // 点击获取验证码: a new code made here and sent with "21" (not waited for); on success the
    // countdown runs and is waited for with the message loop running.
    void btngetcodeClick();
    // " 确认 ": the checks, then "bindmobile", waited for.
    void btnconfirmmobileClick();
    // The e-mail button: tag 0/1 opens the box, 2/3 checks and sends "bindemail", waited for.
    void spsknbtnemailClick();
    void SetMobileBound(bool bound);
    // The partner binding page for site 0 to 2: its label, the bound name loaded
    // (LoadBoundSiteUser); a bound name is read-only and "绑定" disabled.
    void ShowPartnerSite(int site);
    // "绑定": "3003" id 1 (not waited for); the window closes with its answer and, on success,
    // the partner's page opens.
    void btnbindClick();
    // The label of a site's user name.
    static QString SiteUserCaption(int site);
    void SetEmailBound(bool bound);

    // Ends the countdown too.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildHead(QWidget* client);
    void BuildPages(QWidget* client);
    void BuildRecordsPage(RecordsPage& p, int kind);
    QWidget* BuildVoucherPage();
    QWidget* BuildExperiencePage();
    QWidget* BuildProfilePage();
    QWidget* BuildBankPage();
    QWidget* BuildPartnerPage();
    // Shows the identity as stored (masked on both pages), or the boxes to enter it.
    void ShowIdentity(const QString& name, const QString& identity);
    void RestartRecords(int kind);
    void Busy(bool on);
    // Runs job and waits for it (RunRequestAndWait) with button disabled and the hourglass on.
    void WaitWithButton(QWidget* button, TReqThread* job);
    void CloseOnFailure(const QString& error);

    QString FStoredName;        // "rname"
    QString FStoredIcard;       // "icard"
    TPageRequests FExperience;   // one generation per experience load
    int FBusy = 0;
    bool FShown = false;
    bool FClosed = false;   // a failure has closed the window
};
