/*
 * Runs the account window: a head with balances and VIP state above a stack of pages.
 * GetAccountInfo is the centre of the flow: it reads the balances, and ShowAccountInfo spreads the
 * reply over the head, the pages, CurUser and the lottery host. Pages do not touch each other;
 * they report through signals, and the window keeps AccountInfo current and passes changes on.
 * Withdrawal works from that stored AccountInfo, so it must follow what the pages save. A failed
 * read, or a failure reported by a page, closes the whole window.
 */
#include "account/frmAccount.h"
#include "ui/kit/uUserBound.h"

#include "account/frmAccDetail.h"
#include "account/frmAccHelp.h"
#include "account/frmFlTransfer.h"
#include "account/frmMoveBase.h"
#include "account/frmPayoutRequest.h"
#include "account/uAccBankTab.h"
#include "account/uAccExperienceTab.h"
#include "account/uAccPartnerTab.h"
#include "account/uAccProfileTab.h"
#include "account/uAccRecordsTab.h"
#include "account/uAccVoucherTab.h"
#include "api/Tasks.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "session/uBalances.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/VipPicture.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmRecharge.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace {
// The level table's entry of a level; nullptr when there is none.
const Json* LevelEntry(const Json& levels, int level)
{
    if (!levels.is_array())
        return nullptr;
    for (const Json& entry : levels)
        if (JsonRead::WholeMember(entry, "id") == level)
            return &entry;
    return nullptr;
}

// Gives 0 when the level has no entry, which the callers then treat as a threshold or rate of
// zero.
double LevelValue(const Json& levels, int level, const char* key)
{
    const Json* entry = LevelEntry(levels, level);
    return entry ? JsonRead::Number(*entry, key) : 0;
}

QString RateText(const Json& levels, int level, const char* key)
{
    // Format 'g' drops trailing zeros, so 10.0 becomes "10" and 12.5 stays "12.5"; 15 digits keep
    // binary rounding noise out of the text.
    return QString::number(LevelValue(levels, level, key), 'g', 15);
}

QString BenefitLine(const QString& head, const QString& benefit, const QString& rate)
{
    // The three texts go in with one arg() call, so a percent sign inside one of them is not taken
    // for a placeholder. The last % is plain text after the rate.
    return QStringLiteral("<FONT color=\"#666666\" >%1%2</FONT><FONT color=\"#CE0000\" ><B>%3</B></FONT>"
                          "<FONT color=\"#666666\">%</FONT>")
        .arg(head, benefit, rate);
}

}

// =============================================================================================
// rules

int TfmAccount::VipTrackValue(int level, double experience, const Json& levels)
{
    // A missing or zero threshold counts as no progress, which avoids a division by zero while the
    // level table is empty.
    const auto fraction = [](double numerator, double divisor) { return divisor > 0 ? numerator / divisor : 0.0; };
    double value;
    if (level <= 0)
        value = fraction(experience, LevelValue(levels, 1, "jyzvalue")) * 100 / 7;
    else if (level < 7)
        value = (fraction(experience - LevelValue(levels, level, "jyzvalue"), LevelValue(levels, level + 1, "jyzvalue"))
                 + level)
            * 100 / 7;
    else
        value = 100;
    // NaN and infinity are sorted out first and the rest is clamped before the cast, because
    // converting a double outside int's range is undefined.
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::trunc(value), 0.0, 100.0));
}

// Returns the hover lines for benefit button 1 (coins), 2 (service fee) or 3 (SMS). Button 1 at
// level 2 gives two lines, the rates of level 2 and of level 3; at level 0 only the next level's
// line remains, and from level 7 only the current one.
QStringList TfmAccount::VipBenefitLines(int button, int level, const Json& levels)
{
    const QString now = QStringLiteral("目前福利：");
    const QString next = QStringLiteral("下级福利：");
    if (button == 3)
        return {level >= 3 ? QStringLiteral("<FONT color=\"#666666\" >目前福利：中奖短信提醒</FONT>")
                           : QStringLiteral("<FONT color=\"#666666\" >VIP3级福利：中奖短信提醒</FONT>")};
    const bool coins = button == 1;
    const QString benefit = coins ? QStringLiteral("Fenlo币购买附赠") : QStringLiteral("服务费收取优惠");
    const char* key = coins ? "flrate" : "fwfrate";
    // The fee benefit starts at level 4, so up to level 3 a single line with the fixed rate 10 is
    // shown and the table is not read.
    if (!coins && level <= 3)
        return {BenefitLine(QStringLiteral("VIP4级福利："), benefit, QStringLiteral("10"))};
    if (level <= 0)
        return {BenefitLine(next, benefit, RateText(levels, 1, key))};
    // Levels above 7 use the entry of level 7, and no next level is looked up.
    if (level >= 7)
        return {BenefitLine(now, benefit, RateText(levels, 7, key))};
    return {BenefitLine(now, benefit, RateText(levels, level, key)), BenefitLine(next, benefit, RateText(levels, level + 1, key))};
}

// =============================================================================================
// the window

TfmAccount::TfmAccount(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmAccount"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("账户信息"));
    captionBar()->setCloseVisible(true);
    setClientSize(715, 545);
    btnok->hide();
    btncancel->hide();
    QWidget* client = clientArea();
    BuildHead(client);
    // Connected after BuildHead because ShowBalances writes to the labels made there. The balances
    // in the head thus also follow reads started elsewhere.
    connect(&TBalances::Get(), &TBalances::changed, this, &TfmAccount::ShowBalances);
    BuildPages(client);

    AccDetailForm = new TfmAccDetail(this);
    MakeHoverWindow(AccDetailForm);
    VipMoveForm = new TfmMoveBase(this);
    // Gives the head a defined state until the first reply arrives; without it all eight VIP
    // pictures would lie visible on top of each other.
    ShowVip(0, 0);
}

TfmAccount::~TfmAccount() = default;

void TfmAccount::done(int r)
{
    // The countdown must end before the window closes, whatever the result code.
    profile->StopCountdown();
    TfrmBase::done(r);
}

// Runs the window modally and returns its result. The QPointer turns null if the dialog is
// destroyed while the modal loop runs, and the delete is then harmless.
int TfmAccount::Execute(QWidget* owner)
{
    QPointer<TfmAccount> dlg = new TfmAccount(owner);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

void TfmAccount::BuildHead(QWidget* client)
{
    TAccountTab::Caption(client, QStringLiteral("用户名："), 20, 8);
    lblusername = TAccountTab::Caption(client, QString(), 80, 8, 200, "lblusername");
    lblusername->setTextFormat(Qt::PlainText);

    TAccountTab::Caption(client, QStringLiteral("您的账户余额："), 20, 34);
    lblrmb = TAccountTab::Caption(client, QStringLiteral("0.00"), 126, 34, 90, "lblrmb");
    lblrmb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblrmb->setStyleSheet(QStringLiteral("color: #ce0000; font-weight: bold;"));
    TAccountTab::Caption(client, QStringLiteral("元"), 220, 34);
    btnaccdetail = MakeButton(client, "btnaccdetail", QStringLiteral("详细"), QRect(240, 32, 40, 22));
    // Hovering, not clicking, opens the balance window, so eventFilter has to see this button's
    // enter and leave events.
    btnaccdetail->installEventFilter(this);
    TAccountTab::Caption(client, QStringLiteral("（账户余额为现金+彩金）"), 286, 34);

    TAccountTab::Caption(client, QStringLiteral("您的Fenlo币余额："), 20, 64);
    lblfl = TAccountTab::Caption(client, QStringLiteral("0"), 126, 64, 90, "lblfl");
    lblfl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblfl->setStyleSheet(QStringLiteral("color: #ce0000; font-weight: bold;"));
    TAccountTab::Caption(client, QStringLiteral("Fenlo币"), 220, 64);
    TAccountTab::Caption(client, QStringLiteral("（用于软件做单）"), 286, 64);

    btnrefreshrmb = MakeButton(client, "btnrefreshrmb", QStringLiteral("刷新余额"), QRect(450, 31, 82, 24));
    btnrecharge = MakeButton(client, "btnrecharge", QStringLiteral("账户充值"), QRect(537, 31, 82, 24));
    btnpayout = MakeButton(client, "btnpayout", QStringLiteral("提款申请"), QRect(624, 31, 82, 24));
    btnrefreshfl = MakeButton(client, "btnrefreshfl", QStringLiteral("刷新Fenlo币"), QRect(450, 61, 82, 24));
    btnbuyfl = MakeButton(client, "btnbuyfl", QStringLiteral("购买Fenlo币"), QRect(537, 61, 82, 24));
    btntransfer = MakeButton(client, "btntransfer", QStringLiteral("Fenlo币转账"), QRect(624, 61, 82, 24));
    btnrmbtofl = MakeButton(client, "btnrmbtofl", QStringLiteral("现金余额转Fenlo币"), QRect(450, 91, 120, 24));
    btnrmbtofl->hide();

    TAccountTab::Caption(client, QStringLiteral(" 您的VIP等级："), 16, 100);
    tbvip = new QSlider(Qt::Horizontal, client);
    tbvip->setObjectName(QStringLiteral("tbvip"));
    // The range matches what VipTrackValue returns. The slider is disabled because it only
    // displays progress.
    tbvip->setRange(0, 100);
    tbvip->setEnabled(false);
    tbvip->setGeometry(112, 100, 170, 20);
    // All eight pictures share one place; ShowVip makes exactly one of them visible.
    for (int i = 0; i < 8; ++i) {
        auto* pic = new QLabel(client);
        pic->setObjectName(QStringLiteral("imgvip%1").arg(i));
        pic->setPixmap(VipPicture(i));
        pic->setGeometry(288, 97, 24, 24);
        pic->setToolTip(QStringLiteral("VIP%1").arg(i));
        imgvip[size_t(i)] = pic;
    }
    lbljyz = TAccountTab::Caption(client, QString(), 318, 100, 130, "lbljyz");
    btnhelp = MakeButton(client, "btnhelp", QStringLiteral("帮助"), QRect(450, 98, 44, 22));
    const char* const benefitNames[] = {"btnvip1", "btnvip2", "btnvip3"};
    const QString benefitTexts[] = {QStringLiteral("购币附赠"), QStringLiteral("服务费优惠"), QStringLiteral("短信提醒")};
    // Each benefit button as wide as its caption needs, the row ending at the right margin.
    int x = 500;
    for (int i = 0; i < 3; ++i) {
        SkinButton* b = MakeButton(client, benefitNames[i], benefitTexts[i], QRect(x, 97, 66, 24));
        b->resize(std::max(66, b->sizeHint().width()), 24);
        x += b->width() + 4;
        btnvip[size_t(i)] = b;
        btnvip[size_t(i)]->installEventFilter(this);
    }
    // x is 4 pixels past the last button, and the row may end at 715 - 8 = 707. With three buttons
    // of 66 it ends at 706 and stays. If one needs 80 it would end at 720, so the help button and
    // all three benefit buttons move 13 to the left, keeping their gaps.
    if (const int over = x - 4 - (715 - 8); over > 0) {
        for (QWidget* w : {static_cast<QWidget*>(btnhelp), static_cast<QWidget*>(btnvip[0]),
                           static_cast<QWidget*>(btnvip[1]), static_cast<QWidget*>(btnvip[2])})
            w->move(w->x() - over, w->y());
    }

    connect(btnrefreshrmb, &QPushButton::clicked, this, &TfmAccount::GetAccountInfo);
    connect(btnrefreshfl, &QPushButton::clicked, this, &TfmAccount::GetAccountInfo);
    connect(btnrecharge, &QPushButton::clicked, this, [this] {
        if (ShowBank(100, 1))
            GetAccountInfo();
    });
    // A negative result means there is nothing to read again; zero and above reload the account.
    connect(btnbuyfl, &QPushButton::clicked, this, [this] {
        if (ShowCoinRecharge(10000, false) >= 0)
            GetAccountInfo();
    });
    connect(btnpayout, &QPushButton::clicked, this, &TfmAccount::btnpayoutClick);
    connect(btntransfer, &QPushButton::clicked, this, &TfmAccount::btntransferClick);
    connect(btnhelp, &QPushButton::clicked, this, [] {
        QPointer<TfmAccHelp> help = new TfmAccHelp(nullptr);
        UiServices::instance().execDialog(help);
        delete help.data();
    });
}

// The captions and the AddPage calls must keep the same order, because pg1Change uses the tab's
// index directly as the page's index in pgc.
void TfmAccount::BuildPages(QWidget* client)
{
    pg1 = MakeTabBar(client, "pg1",
                     {QStringLiteral("个人资料"), QStringLiteral("现金交易明细"), QStringLiteral("Fenlo币交易明细"),
                      QStringLiteral("银行卡绑定"), QStringLiteral("彩金券激活"), QStringLiteral("合买绑定"),
                      QStringLiteral("经验分享")},
                     QPoint(8, 132));
    pgc = new QStackedWidget(client);
    pgc->setObjectName(QStringLiteral("pgc"));
    pgc->setGeometry(5, 158, 705, 382);

    AddPage(profile = new TAccProfileTab);
    AddPage(cash = new TAccRecordsTab(true));
    AddPage(coins = new TAccRecordsTab(false));
    AddPage(bank = new TAccBankTab);
    AddPage(voucher = new TAccVoucherTab);
    AddPage(partner = new TAccPartnerTab);
    AddPage(experience = new TAccExperienceTab);

    // What a page has saved is copied into AccountInfo at once, so the window's state is right
    // without another read.
    connect(profile, &TAccProfileTab::mobileBound, this, [this](const QString& number) {
        AccountInfo.mobile = number;
        AccountInfo.task1 = true;
    });
    // Name and identity number appear on two pages, so a change saved on the bank page is also
    // shown on the profile page.
    connect(bank, &TAccBankTab::identitySaved, this, [this](const QString& name, const QString& identity) {
        AccountInfo.rname = name;
        AccountInfo.icard = identity;
        ShowIdentity(name, identity);
    });
    // btnpayoutClick checks the branch and card number in AccountInfo; without this copy it would
    // still ask for them right after the card was saved.
    connect(bank, &TAccBankTab::cardSaved, this, [this](const TBankCardForm& card) {
        AccountInfo.bname = card.bankCode;
        AccountInfo.baddress = card.branch;
        AccountInfo.baccount = card.cardNumber;
    });
    // Connected last, so a tab selected while the bar is being filled does not start a request
    // before the pages exist.
    connect(pg1, &QTabBar::currentChanged, this, &TfmAccount::pg1Change);
}

// Hands the page to the stack, which becomes its parent, and connects the signals that all pages
// share. Each page must balance its busy signals, since they go into the window's common counter.
void TfmAccount::AddPage(TAccountTab* page)
{
    pgc->addWidget(page);
    connect(page, &TAccountTab::busy, this, &TfmAccount::Busy);
    connect(page, &TAccountTab::failed, this, &TfmAccount::CloseOnFailure);
    connect(page, &TAccountTab::accountChanged, this, &TfmAccount::GetAccountInfo);
    connect(page, &TAccountTab::closeRequested, this, [this](int result) {
        if (result == mrOk)
            done(mrOk);
        else
            reject();
    });
}

void TfmAccount::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // A window can be shown more than once; the first load belongs to the first show only.
    if (FShown)
        return;
    FShown = true;
    GetAccountInfo();
    LoadAwardTask();
}

// Opens a hover window when the pointer enters one of the four watched buttons and hides it when
// the pointer leaves. The event is not swallowed: the base class gets it in either case, so the
// buttons keep their own hover look.
bool TfmAccount::eventFilter(QObject* watched, QEvent* e)
{
    const bool enter = e->type() == QEvent::Enter;
    if (!enter && e->type() != QEvent::Leave)
        return TfrmBase::eventFilter(watched, e);
    QWidget* hover = nullptr;
    if (watched == btnaccdetail) {
        hover = AccDetailForm;
    } else {
        for (int i = 0; i < 3; ++i)
            if (watched == btnvip[size_t(i)]) {
                hover = VipMoveForm;
                // Built anew on each enter, so the lines follow the level of the latest account
                // read. Index i counts from 0, the button numbers of VipBenefitLines from 1.
                if (enter)
                    VipMoveForm->SetLines(VipBenefitLines(i + 1, VipLevel, VipLevelCfg));
            }
    }
    if (hover) {
        if (enter)
            ShowBesidePointer(hover, static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
        else
            hover->hide();
    }
    return TfrmBase::eventFilter(watched, e);
}

// Counts overlapping operations, so the wait cursor stays until the last one ends: two starts and
// one end leave 1. The floor at 0 keeps a surplus end from cancelling out the next start.
void TfmAccount::Busy(bool on)
{
    FBusy = std::max(0, FBusy + (on ? 1 : -1));
    setWaitCursor(FBusy > 0);
}

void TfmAccount::CloseOnFailure(const QString& error)
{
    // Set before the error box opens, because ShowAccountInfo may be waiting further up the call
    // stack and checks this flag before it goes on.
    FClosed = true;
    ShowErrorBox(this, error);
    reject();
}

// ---- account information -------------------------------------------------------------------

void TfmAccount::GetAccountInfo()
{
    Busy(true);
    auto* job = TBalances::Get().Read(this, TBalances::TRead::All, [this](const TBalanceResult& r) {
        Busy(false);
        ShowAccountInfo(r);
    });
    job->Run();
}

// Takes the amounts from CurUser, not from a reply, so it can serve both the changed signal and
// ShowAccountInfo. The account balance is cash plus prize money, as the caption beside it says;
// coins are shown without decimals.
void TfmAccount::ShowBalances()
{
    lblfl->setText(FormatMoney(CurUser.FL, 0));
    lblrmb->setText(FormatMoney(CurUser.RMB + CurUser.CJB, 2));
}

void TfmAccount::ShowAccountInfo(const TBalanceResult& info)
{
    if (!info.ok) {
        CloseOnFailure(info.error);
        return;
    }
    // Stored before anything is displayed, so that a withdrawal started later checks the same data
    // the pages show.
    AccountInfo = info;
    ShowBalances();
    ShowVip(info.levelVip, info.jyz);
    lblusername->setText(CurUser.UserName);
    ShowProfile(info);
    CurUser.VipLevel = info.levelVip;
    if (TLotteryHost* host = LotteryHost())
        host->refreshBalance();
    // The window can be destroyed or closed by a failure while cash->Load() runs. self is tested
    // first because FClosed may not be read once the object is gone.
    QPointer<TfmAccount> self(this);
    cash->Load();
    if (!self || FClosed)
        return;
    experience->ShowFirst();
}

void TfmAccount::ShowProfile(const TBalanceResult& info)
{
    profile->ShowProfile(info);
    bank->ShowCard(info);
    ShowIdentity(info.rname, info.icard);
}

void TfmAccount::ShowIdentity(const QString& name, const QString& identity)
{
    profile->ShowIdentity(name, identity);
    bank->ShowIdentity(name, identity);
}

// Keeps the level as received for the hover lines and clamps it only to choose the picture, so
// level 9 shows picture 7. The button skins switch at the same levels as the texts in
// VipBenefitLines: coins from 1, service fee from 4, SMS from 3.
void TfmAccount::ShowVip(int level, double experience)
{
    VipLevel = level;
    const int shown = std::clamp(level, 0, 7);
    for (int i = 0; i < 8; ++i)
        imgvip[size_t(i)]->setVisible(i == shown);
    tbvip->setValue(VipTrackValue(level, experience, VipLevelCfg));
    lbljyz->setText(QStringLiteral("当前经验值：%1").arg(experience, 0, 'f', 0));
    SetSkin(btnvip[0], level > 0 ? QStringLiteral("buttonvip1") : QStringLiteral("buttonnovip1"));
    SetSkin(btnvip[1], level > 3 ? QStringLiteral("buttonvip2") : QStringLiteral("buttonnovip2"));
    SetSkin(btnvip[2], level > 2 ? QStringLiteral("buttonvip3") : QStringLiteral("buttonnovip3"));
}

void TfmAccount::LoadAwardTask()
{
    // A failed task request leaves the award picture as it was and, unlike a failed account read,
    // does not close the window.
    RunRequestAndWait(Tasks::GetTasks(this, [this](const TTaskResult& r) {
        if (r.ok)
            profile->img1->setVisible(r.taskStatus != 0);
    }));
}

// ---- tabs ----------------------------------------------------------------------------------

void TfmAccount::pg1Change(int index)
{
    // A tab bar reports -1 when it has no current tab, which must not reach the page stack.
    if (index < 0 || index >= PageCount)
        return;
    pgc->setCurrentIndex(index);
    switch (index) {
    case pgCash:
        cash->Restart();
        break;
    case pgCoins:
        coins->Restart();
        break;
    case pgPartner:
        partner->ShowPartnerSite(0);
        break;
    // The remaining pages are filled from the account data, so selecting one reads it again.
    // ShowAccountInfo then also loads the cash records and the experience page's first view.
    default:
        GetAccountInfo();
        break;
    }
}

// ---- withdrawal and coin transfer ----------------------------------------------------------

void TfmAccount::btnpayoutClick()
{
    // A reference, not a copy: if AccountInfo changes while the password prompt is open, the
    // request window is filled with the newer values.
    const TBalanceResult& info = AccountInfo;
    // Bank data is checked first, and a missing branch is reported before a missing card number.
    // Selecting the bank tab also starts a new account read through pg1Change.
    if (info.baddress.isEmpty() || info.baccount.isEmpty()) {
        ShowErrorBox(this, info.baddress.isEmpty() ? QStringLiteral("请您填写开户行地址！") : QStringLiteral("请您填写银行账户号码！"));
        pg1->setCurrentIndex(pgBank);
        return;
    }
    if (info.rname.isEmpty() || info.icard.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请您先完善真实姓名和证件号码信息后再申请提款!\r\n注：真实姓名必须与您提款银行卡开户人姓名一致！"));
        return;
    }
    profile->WithdrawalAsked();
    QString password;
    // Without a confirmed password no request window is created.
    if (!TAccountTab::AskCurrentPassword(this, password))
        return;
    QPointer<TfmPayoutRequest> dlg = new TfmPayoutRequest(nullptr);
    // Name, identity number and card number go through the masking helpers, while the branch is
    // passed as it is. The amount is the cash balance alone, not the sum shown in the head.
    dlg->Fill(TAccountTab::MaskTail(info.rname, QStringLiteral("*"), 1), TAccountTab::MaskTail(info.icard, QStringLiteral("*"), 4), info.baddress,
              TAccountTab::MaskCard(info.baccount), CurUser.RMB, password);
    // The local password is overwritten before the modal loop starts, since this function stays on
    // the stack until the dialog ends.
    password.fill(QChar(0));
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    if (result == mrOk)
        GetAccountInfo();
}

void TfmAccount::btntransferClick()
{
    // Only a completed transfer changes the balances, so a cancelled one causes no request.
    if (TfmFlTransfer::Execute(this) == mrOk)
        GetAccountInfo();
}

