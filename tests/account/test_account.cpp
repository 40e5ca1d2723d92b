// The account centre against the local service: the head (balances, VIP level), the records
// pages with their pager, the tabs, the voucher activation, the experience sharing and the
// award-task hint; the VIP rules on their own; and the main window's ways in.
#include "AccountProbe.h"
#include "Shot.h"
#include "AccountWindow.h"
#include "MenuWindowsFixture.h"
#include "ServiceVipLevels.h"
#include "TestSupport.h"

#include "AccountCentre.h"
#include "PlanCharge.h"
#include "ServiceDb.h"

#include "account/frmAccount.h"
#include "account/frmAwardsTask.h"
#include "api/Account.h"
#include "base/state/uLotVar.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

namespace {

// ---- rules ---------------------------------------------------------------------------------

Json Levels(std::initializer_list<std::pair<int, double>> jyz)
{
    // Builds a VIP table from pairs of level and required experience, with rates computed from the
    // level: level 5 gets "flrate" 25 and "fwfrate" 5 + 5 x 2.5 = 17.5.
    Json list = Json::array();
    for (const auto& [id, value] : jyz)
        list.push_back(Json{{"id", id}, {"jyzvalue", value}, {"flrate", id * 5}, {"fwfrate", id >= 4 ? 5 + id * 2.5 : 0}});
    return list;
}

TEST(AccountVip, TrackValue)
{
    struct Case {
        const char* name;
        int level;
        double experience;
        Json levels;
        int want;
    };
    // The fraction is the experience above the current level's value divided by the next level's
    // value, not by the gap between the two: (800 - 500) / 1000 = 0.3, so (3 + 0.3) x 100 / 7 =
    // 47.1 gives 47. Without a fraction, level 3 gives 42.86 and the wanted 42 shows that the
    // result is cut, not rounded.
    const Case cases[] = {
        {"level 3, 800 between 500 and 1000", 3, 800, Levels({{3, 500}, {4, 1000}}), 47},   // 330 / 7
        {"level 0 counts towards level 1", 0, 250, Levels({{1, 500}}), 7},
        {"level 7 is full", 7, 10, Levels({}), 100},
        {"above 7 too", 9, 10, Levels({}), 100},
        {"missing next level: fraction 0", 3, 800, Levels({{3, 500}}), 42},
        {"zero divisor: fraction 0", 0, 250, Levels({{1, 0}}), 0},
        {"no table at all", 2, 800, Json(), 28},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfmAccount::VipTrackValue(c.level, c.experience, c.levels), c.want) << c.name;
}

TEST(AccountVip, BenefitLines)
{
    const Json levels = Levels({{1, 500}, {2, 2000}, {3, 5000}, {4, 20000}, {5, 50000}, {6, 100000}, {7, 500000}});
    // The last "%" stands before "<" and not before a digit, so arg() leaves it in the text as the
    // percent sign after the rate.
    const auto line = [](const char* head, const char* benefit, const char* rate) {
        return QStringLiteral("<FONT color=\"#666666\" >%1%2</FONT><FONT color=\"#CE0000\" ><B>%3</B></FONT>"
                              "<FONT color=\"#666666\">%</FONT>")
            .arg(QString::fromUtf8(head), QString::fromUtf8(benefit), QString::fromUtf8(rate));
    };
    struct Case {
        int button, level;
        QStringList want;
    };
    // Level 0 has no current benefit and level 7 no next one, so each yields one line where the
    // levels between can yield two. Button 3 has no rate: it is a single line whose heading
    // changes once level 3 is reached. The rates follow from Levels, for example 5 + 6 x 2.5 = 20
    // for level 6.
    const Case cases[] = {
        {1, 0, {line("下级福利：", "Fenlo币购买附赠", "5")}},
        {1, 2, {line("目前福利：", "Fenlo币购买附赠", "10"), line("下级福利：", "Fenlo币购买附赠", "15")}},
        {1, 7, {line("目前福利：", "Fenlo币购买附赠", "35")}},
        {2, 3, {line("VIP4级福利：", "服务费收取优惠", "10")}},
        {2, 5, {line("目前福利：", "服务费收取优惠", "17.5"), line("下级福利：", "服务费收取优惠", "20")}},
        {2, 7, {line("目前福利：", "服务费收取优惠", "22.5")}},
        {3, 2, {QStringLiteral("<FONT color=\"#666666\" >VIP3级福利：中奖短信提醒</FONT>")}},
        {3, 3, {QStringLiteral("<FONT color=\"#666666\" >目前福利：中奖短信提醒</FONT>")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfmAccount::VipBenefitLines(c.button, c.level, levels), c.want) << c.button << " " << c.level;
}

TEST(AccountExperience, CountsCharactersButTabsAndLineBreaks)
{
    // 199 characters are one short of the 200 the experience page asks for, so a line break
    // counted by mistake would show.
    const QString han(199, QChar(0x7ECF));
    EXPECT_EQ(TAccExperienceTab::ExperienceCharCount(han + QStringLiteral("\r\n\r\n")), 199);
    // The two leading spaces, the tab, the 0x17 character and the line break must add nothing: 199
    // + 1 = 200.
    EXPECT_EQ(TAccExperienceTab::ExperienceCharCount(QStringLiteral("  ") + han + QStringLiteral("\t\x17\n") + QChar(0x7ECF)), 200);
}

// ---- the window against the service --------------------------------------------------------

class AccountWindowTest : public MenuWindowsFixture {
protected:
    // Each test starts signed in as "demo" with a known ledger. The base fixture comes first
    // because the sign-in and the database calls need its service. A failed ASSERT here ends the
    // set-up, and the test body is then not run.
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
        ASSERT_TRUE(TakeServiceVipLevels());
        // The account's id is looked up by name, as the ledger and experience queries of the tests
        // select by it.
        demoId = JsonRead::Whole(service->db().queryOne("SELECT id FROM accounts WHERE name = 'demo'"), "id");
        // Twelve cash rows this week and fifteen coin rows, newest first by their number.
        service->db().exec("DELETE FROM ledger WHERE account_id = ?", {demoId});
        // All times are counted back from the service's clock, not the test machine's.
        const QDateTime now = service->now();
        for (int i = 1; i <= 27; ++i) {
            const bool isCash = i <= 12;
            // Record i lies 10 x i minutes back, so record 1 is the newest and the numbers rise
            // down the grid. Records 1 to 12 are cash (kind 1) and 13 to 27 coins (kind 0). All
            // amounts are negative, thus expenses; the cash ones add up to 2.5 x 78 = 195. The
            // balance 1000 + i lets a row be recognised by its balance too.
            service->db().exec(
                "INSERT INTO ledger(account_id, at, kind, lottery, amount, balance, note) VALUES(?,?,?,?,?,?,?)",
                {demoId, now.addSecs(-600 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(),
                 isCash ? 1 : 0, i % 2 ? 10 : 20, isCash ? -2.5 * i : -10.0 * i, 1000.0 + i,
                 QStringLiteral("记录%1").arg(i).toStdString()});
        }
    }
    void TearDown() override
    {
        // The window must go before the base fixture is torn down; left to the member's
        // destructor, it would outlive that step.
        w.reset();
        MenuWindowsFixture::TearDown();
    }

    // The window shown, its first answers in ("5", the cash page, the experience).
    TfmAccount* open()
    {
        w = OpenAccountWindow();
        EXPECT_EQ(w->lblusername->text(), QStringLiteral("demo"));
        return w.get();
    }
    // A cell without an item reads as an empty text, so callers need not tell a missing item from
    // a blank one.
    static QString cell(QTableWidget* g, int row, int col)
    {
        const QTableWidgetItem* item = g->item(row, col);
        return item ? item->text() : QString();
    }
    static bool rowEmpty(QTableWidget* g, int row)
    {
        for (int c = 0; c < g->columnCount(); ++c)
            if (!cell(g, row, c).isEmpty())
                return false;
        return true;
    }

    int64_t demoId = 0;
    std::unique_ptr<TfmAccount> w;
};

// Checks the whole first view against the ledger of SetUp and the demo account's balances. A
// change to the seeded rows changes the totals expected here.
TEST_F(AccountWindowTest, OpeningShowsBalancesVipAndTheFirstCashPage)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("账户信息"));
    EXPECT_EQ(w->clientSize(), QSize(715, 545));
    EXPECT_EQ(w->lblrmb->text(), QStringLiteral("1,300.50"));   // cash 1280.5 and vouchers 20
    EXPECT_EQ(w->lblfl->text(), QStringLiteral("5,000"));
    EXPECT_EQ(w->VipLevel, 2);
    // Exactly one of the eight level pictures may show, the one whose index is the VIP level.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w->imgvip[size_t(i)]->isVisibleTo(w.get()), i == 2) << i;
    // 2.3 x 100 / 7 is 32.86, and the track takes the whole part.
    EXPECT_EQ(w->tbvip->value(), 32);   // ((3500 - 2000) / 5000 + 2) x 100 / 7
    EXPECT_EQ(w->lbljyz->text(), QStringLiteral("当前经验值：3500"));
    // At level 2 only the first of the three benefit buttons has its "vip" skin; the other two
    // keep the "novip" one.
    EXPECT_EQ(w->btnvip[0]->property("skin").toString(), QStringLiteral("buttonvip1"));
    EXPECT_EQ(w->btnvip[1]->property("skin").toString(), QStringLiteral("buttonnovip2"));
    EXPECT_EQ(w->btnvip[2]->property("skin").toString(), QStringLiteral("buttonnovip3"));
    EXPECT_FALSE(w->btnrmbtofl->isVisibleTo(w.get()));
    EXPECT_TRUE(w->btnpayout->isVisibleTo(w.get()));
    EXPECT_TRUE(w->btntransfer->isVisibleTo(w.get()));

    QTableWidget* g = w->cash->grid;
    // Row 0 of the grid holds the column titles as ordinary cells, so a page of ten records needs
    // 11 rows and record n of the first page stands in row n.
    EXPECT_EQ(g->rowCount(), 11);
    EXPECT_EQ(cell(g, 0, 0), QStringLiteral("交易时间"));
    EXPECT_EQ(cell(g, 1, 1), QStringLiteral("记录1"));
    // The ledger holds -2.5; the expense column shows the amount without its sign.
    EXPECT_EQ(cell(g, 1, 3), QStringLiteral("2.50元"));
    EXPECT_EQ(cell(g, 1, 4), QStringLiteral("1,001.00元"));
    EXPECT_EQ(cell(g, 1, 5), QStringLiteral("竞彩"));
    EXPECT_EQ(cell(g, 10, 1), QStringLiteral("记录10"));
    EXPECT_EQ(w->cash->nav->l1->text(), QStringLiteral("总数:12　每页：10 页次:1/2"));
    EXPECT_EQ(w->cash->nav->cb1->count(), 2);
    EXPECT_EQ(w->cash->lblec->text(), QStringLiteral("支出现金笔数合计：12笔"));
    // The sum covers all 12 records of the period. The ten on this page alone would give 2.5 x 55
    // = 137.50.
    EXPECT_EQ(w->cash->lbles->text(), QStringLiteral("支出现金金额合计：195.00元"));
    EXPECT_EQ(g->columnWidth(0), 126);
    EXPECT_EQ(g->columnWidth(4), 101);
    // The benefit buttons show their whole captions side by side within the window.
    for (size_t i = 0; i < 3; ++i) {
        const SkinButton* b = w->btnvip[i];
        // The 8 pixels are room around the caption, so that a text that just fits does not count
        // as whole.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->text().toStdString();
        EXPECT_LE(b->geometry().right(), w->clientArea()->width());
        if (i > 0) {
            EXPECT_GT(b->x(), w->btnvip[i - 1]->geometry().right());
        }
    }
    EXPECT_GT(w->btnvip[0]->x(), w->btnhelp->geometry().right());
    Shot(w.get(), "account-centre");
    // The experience sharing of 北单 came with it.
    EXPECT_TRUE(w->experience->rbexp[0]->isChecked());
    EXPECT_EQ(w->experience->clot, 1);
    EXPECT_EQ(w->experience->lblexpdate->text(), QStringLiteral("暂无任何经验分享"));
    // CurUser.RMB holds the cash alone; the 1,300.50 in the head is this plus the 20 of vouchers.
    EXPECT_EQ(CurUser.RMB, 1280.5);
    EXPECT_TRUE(ui->asked().empty());
}

// Feeds replies straight into the pages, which allows answers the seeded service would not give: a
// page count of 0, amounts sent as text, missing members.
TEST_F(AccountWindowTest, RecordsRepliesFillTheGridAndPager)
{
    TfmAccount a;   // not shown: nothing is asked of the service
    // "e" comes as a number and as the text "12", and both must be read as amounts. The page count
    // is 0 although there are three records.
    const Json three = Json::parse(R"({"l": [{"d": "2026-12-01 10:00:00", "t": "余额购买Fenlo币", "r": 1234.5, "e": 0, "b": 1234.5, "m": ""},
        {"d": "2026-12-02 10:00:00", "t": "代购", "r": 0, "e": "12", "b": 1222.5, "m": "竞彩"},
        {"d": "2026-12-03 10:00:00", "t": "代购", "r": 0, "e": 2, "b": 1220.5, "m": "任九"}],
        "p": 0, "c": 3, "s": {"ec": 2, "rc": 1, "es": 14, "rs": 1234.5}})");
    a.cash->ShowRecords(Account::ReadRecords(true, QString(), three));
    QTableWidget* g = a.cash->grid;
    // A page count of 0 still leaves one page to choose in the combo.
    EXPECT_EQ(a.cash->nav->cb1->count(), 1);
    EXPECT_EQ(a.cash->nav->cb1->currentText(), QStringLiteral("1"));
    ASSERT_EQ(g->rowCount(), 11);
    EXPECT_EQ(cell(g, 1, 2), QStringLiteral("1,234.50元"));
    EXPECT_EQ(cell(g, 2, 3), QStringLiteral("12.00元"));
    EXPECT_EQ(cell(g, 3, 5), QStringLiteral("任九"));
    for (int r = 4; r <= 10; ++r)
        EXPECT_TRUE(rowEmpty(g, r)) << r;
    // The kind column shows its longest text whole.
    EXPECT_GE(g->columnWidth(1), g->fontMetrics().horizontalAdvance(cell(g, 1, 1)) + 6);
    EXPECT_EQ(a.cash->lblrs->text(), QStringLiteral("收入现金金额合计：1,234.50元"));

    // Page 2 keeps the sums and the page combo.
    a.cash->nav->CurPage = 2;
    // The reply claims 5 pages and sums of 9, so any of them taken over would show below. Only the
    // rows are replaced: the list is empty and the first record row must be blank again.
    a.cash->ShowRecords(Account::ReadRecords(true, QString(), Json::parse(R"({"l": [], "p": 5, "c": 50, "s": {"ec": 9, "rc": 9, "es": 9, "rs": 9}})")));
    EXPECT_EQ(a.cash->nav->cb1->count(), 1);
    EXPECT_EQ(a.cash->lblec->text(), QStringLiteral("支出现金笔数合计：2笔"));
    EXPECT_EQ(a.cash->lblrs->text(), QStringLiteral("收入现金金额合计：1,234.50元"));
    EXPECT_TRUE(rowEmpty(g, 1));

    // Coins: whole numbers with their unit.
    a.coins->ShowRecords(Account::ReadRecords(true, QString(), Json::parse(R"({"l": [{"d": "x", "t": "y", "r": 12345, "e": 0, "b": 5000}], "p": 1, "c": 1, "s": {"es": 1500}})")));
    // The coin reply lacks "m" and most of the sums, and must still be shown.
    EXPECT_EQ(cell(a.coins->grid, 1, 2), QStringLiteral("12,345Fenlo币"));
    EXPECT_EQ(a.coins->lbles->text(), QStringLiteral("支出Fenlo币数量合计：1,500Fenlo币"));

    // The coin page's lottery sends its own "Type", whatever the cash page shows.
    a.coins->cblot->setCurrentIndex(3);   // " 任  九"
    a.cash->cblot->setCurrentIndex(4);    // " 竞  彩"
    EXPECT_EQ(a.coins->cblot->currentText(), QStringLiteral(" 任  九"));
    const Json coinParams = Account::RecordsParams(a.coins->RecordsQuery());
    EXPECT_EQ(coinParams["Type"], 20);
    EXPECT_EQ(coinParams["a"], 0);
    EXPECT_EQ(Account::RecordsParams(a.cash->RecordsQuery())["Type"], 10);
    EXPECT_TRUE(ui->asked().empty());
}

// Each load has a request tag, and a reply counts only while its tag is the newest. The test
// overtakes a running load first, then hands in old replies by hand.
TEST_F(AccountWindowTest, PagingAndAStaleReply)
{
    open();
    TAccRecordsTab& cash = *w->cash;
    // ">>" during the wait for page 1: the page-1 answer, older, changes nothing.
    const TPageRequestTag before = cash.requests.Tag();
    // A timer of 0 fires only when events are processed again, so the click lands after Load has
    // been called and not before it.
    QTimer::singleShot(0, w.get(), [&] { cash.nav->AdvToolButton4->click(); });
    w->cash->Load();
    ASSERT_EVENTUALLY(!w->Waiting(), 20000);
    EXPECT_EQ(cash.nav->CurPage, 2);
    // Ten of the 12 records fill page 1, which leaves 11 and 12 for this one and the third row
    // blank.
    EXPECT_EQ(cell(cash.grid, 1, 1), QStringLiteral("记录11"));
    EXPECT_EQ(cell(cash.grid, 2, 1), QStringLiteral("记录12"));
    EXPECT_TRUE(rowEmpty(cash.grid, 3));
    EXPECT_EQ(cash.nav->l1->text(), QStringLiteral("总数:12　每页：10 页次:2/2"));

    // A reply that arrives after a newer load is dropped, whatever it says.
    w->cash->RecordsReply(before,
                    Account::ReadRecords(true, QString(), Json::parse(R"({"l": [{"t": "旧的"}], "p": 1, "c": 1})")));
    // An old failure must be dropped like an old success: a failure that counts shows a message
    // box and closes the window, hence the checks that it is still visible and that nothing was
    // asked.
    w->cash->RecordsReply(before, Account::ReadRecords(false, QStringLiteral("旧的失败"), Json()));
    EXPECT_EQ(cell(cash.grid, 1, 1), QStringLiteral("记录11"));
    EXPECT_TRUE(w->isVisible());

    // A period chosen starts again at page 1; "末页" and "首页" page the coins.
    cash.cbdt->setCurrentIndex(4);
    // Setting the index in code does not send activated, which Qt keeps for a choice by the user,
    // so the test sends it itself. The next checks do not wait, so the new page must be in the
    // grid when this returns.
    emit cash.cbdt->activated(4);
    EXPECT_EQ(cash.nav->CurPage, 1);
    EXPECT_EQ(cell(cash.grid, 1, 1), QStringLiteral("记录1"));
    w->pg1->setCurrentIndex(TfmAccount::pgCoins);
    // The coin records are 13 to 27, so page 1 starts with 13 and the last page with 23.
    EXPECT_EQ(w->coins->nav->l1->text(), QStringLiteral("总数:15　每页：10 页次:1/2"));
    w->coins->nav->AdvToolButton2->click();
    EXPECT_EQ(cell(w->coins->grid, 1, 1), QStringLiteral("记录23"));
    EXPECT_EQ(cell(w->coins->grid, 1, 4), QStringLiteral("1,023Fenlo币"));
    w->coins->nav->AdvToolButton3->click();
    EXPECT_EQ(cell(w->coins->grid, 1, 1), QStringLiteral("记录13"));
    EXPECT_TRUE(ui->asked().empty());
}

// The walk of a new user: a jingcai purchase of 22 yuan takes the 20 yuan of vouchers and 2 of
// cash; the balance shown falls from 1,300.50 to 1,278.50 and the cash records show both parts,
// the sums counting the cash alone.
TEST_F(AccountWindowTest, APurchasePaidWithVouchersShowsBothPartsInTheCashRecords)
{
    // The charge is booked directly in the service's database, before the window opens, so the
    // window only has to show the result. 11 bets cost the 22 yuan, 2 yuan each.
    vsvc::PlanCharge charge;
    charge.accountId = demoId;
    charge.bets = 11;
    charge.lottery = LotKind::Jc;
    charge.note = vsvc::purchaseNote(LotKind::Jc, QStringLiteral("代购"));
    charge.profitShare = true;
    const vsvc::PlanChargeResult taken = vsvc::chargePlan(service->db(), charge, service->now());
    ASSERT_TRUE(taken.ok) << taken.error.toStdString();
    // Vouchers are used up before cash is touched, which leaves 22 - 20 = 2 yuan of cash to pay.
    ASSERT_EQ(taken.cj, 20);
    open();
    EXPECT_EQ(w->lblrmb->text(), QStringLiteral("1,278.50"));
    QTableWidget* g = w->cash->grid;
    // Columns 1 to 5 of the two newest rows. Column 0 is left out because its time comes from the
    // clock. The voucher row carries the balance of the vouchers, now 0, and not the cash balance.
    const QStringList want[] = {
        {QStringLiteral("竞彩代购"), QStringLiteral("0.00元"), QStringLiteral("2.00元"), QStringLiteral("1,278.50元"), QStringLiteral("竞彩")},
        {QStringLiteral("竞彩代购（彩金券）"), QStringLiteral("0.00元"), QStringLiteral("20.00元"), QStringLiteral("0.00元"), QStringLiteral("竞彩")},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 6; ++c)
            EXPECT_EQ(cell(g, r + 1, c), want[r][c - 1]) << r << " " << c;
    // The seeded records start ten minutes back, so the purchase stands above them and record 1
    // moves down to row 3.
    EXPECT_EQ(cell(g, 3, 1), QStringLiteral("记录1"));
    EXPECT_EQ(w->cash->nav->l1->text(), QStringLiteral("总数:14　每页：10 页次:1/2"));
    // The pager counts 14 rows, but the voucher part stays out of the sums: 12 + 1 = 13 expenses
    // and 195 + 2 = 197 yuan.
    EXPECT_EQ(w->cash->lblec->text(), QStringLiteral("支出现金笔数合计：13笔"));
    EXPECT_EQ(w->cash->lbles->text(), QStringLiteral("支出现金金额合计：197.00元"));
    EXPECT_TRUE(ui->asked().empty());
}

// Both records grids show their ten rows of a page whole and no scroll bar, also when the kind
// column widens for long texts (the coin transfers name the other user).
TEST_F(AccountWindowTest, RecordsGridsShowTenRowsWithoutScrollBars)
{
    // The texts are spread by the row's id, so that the short kinds and the very long one are
    // mixed in the coin grid. This has to happen before open(), which loads the first page.
    service->db().exec("UPDATE ledger SET note = CASE id % 3 WHEN 0 THEN '余额购买Fenlo币' WHEN 1 THEN 'Fenlo币转入自vip'"
                       " ELSE 'Fenlo币转出至一个名字很长的用户abcdefgh' END WHERE kind = 0 AND account_id = ?",
                       {demoId});
    service->db().exec("UPDATE ledger SET note = '竞彩代购（彩金券）' WHERE kind = 1 AND account_id = ?", {demoId});
    open();
    for (TAccRecordsTab* tab : {w->cash, w->coins}) {
        SCOPED_TRACE(tab->IsCash() ? "cash" : "coins");
        w->pg1->setCurrentIndex(tab->IsCash() ? TfmAccount::pgCash : TfmAccount::pgCoins);
        ASSERT_EVENTUALLY(!w->Waiting(), 20000);
        QTableWidget* g = tab->grid;
        ASSERT_EQ(g->rowCount(), 11);
        // Both kinds have more than ten records, so the last row must be filled; otherwise a short
        // page could pass the checks on scroll bars.
        EXPECT_FALSE(cell(g, 10, 1).isEmpty());
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        // visualRect gives viewport coordinates, so a cell cut off at an edge fails even when no
        // scroll bar appears.
        const QRect shown = g->viewport()->rect();
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                EXPECT_TRUE(shown.contains(g->visualRect(g->model()->index(r, c)))) << r << " " << c;
        // The kind column still shows the purchase's voucher part whole.
        if (tab->IsCash())
            EXPECT_GE(g->columnWidth(1), g->fontMetrics().horizontalAdvance(cell(g, 1, 1)) + 6);
        Shot(w.get(), tab->IsCash() ? "account-cash-records" : "account-coin-records");
    }
}

TEST_F(AccountWindowTest, AllSevenTabsReachTheirPages)
{
    open();
    const QStringList tabs{QStringLiteral("个人资料"), QStringLiteral("现金交易明细"), QStringLiteral("Fenlo币交易明细"),
                           QStringLiteral("银行卡绑定"), QStringLiteral("彩金券激活"), QStringLiteral("合买绑定"),
                           QStringLiteral("经验分享")};
    const QStringList pages{QStringLiteral("tsprofile"), QStringLiteral("tscash"), QStringLiteral("tscoins"),
                            QStringLiteral("tsbank"), QStringLiteral("tsvoucher"), QStringLiteral("tspartner"),
                            QStringLiteral("tsexperience")};
    ASSERT_EQ(w->pg1->count(), 7);
    // The window opens on the cash page, index 1. Going down from 6 makes every step a real change
    // of tab; choosing the tab already shown would send no change and load nothing.
    for (int i = 6; i >= 0; --i) {
        EXPECT_EQ(w->pg1->tabText(i), tabs[i]);
        w->pg1->setCurrentIndex(i);
        ASSERT_EVENTUALLY(!w->Waiting(), 20000);
        EXPECT_EQ(w->pgc->currentIndex(), i);
        // The page is checked by name as well as by index, since tabs and pages are two separate
        // widgets that must keep the same order.
        EXPECT_EQ(w->pgc->currentWidget()->objectName(), pages[i]);
    }
    // A page whose request failed would have left a message box or closed the window.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ui->asked().empty());
}

TEST_F(AccountWindowTest, AFailedAccountAnswerShowsItsTextAndCloses)
{
    // The service is stopped after the sign-in of SetUp, so the account request itself is what
    // fails.
    service->stop();
    // The answer has to be queued before the window is shown, because the failure box appears
    // while the test is waiting.
    ui->answerDialog(mrOk);
    // Built here and not through open(), which expects the user name of a successful answer.
    w = std::make_unique<TfmAccount>();
    w->show();
    ASSERT_EVENTUALLY(!w->isVisible(), 20000);
    EXPECT_EQ(boxTexts(), QStringList{ReqConnectFailedText});
    EXPECT_EQ(w->result(), int(mrCancel));
}

TEST_F(AccountWindowTest, AVoucherRaisesTheVoucherBalance)
{
    open();
    // The probe asks the service for its balances, so the window's figures are compared with what
    // was really credited.
    AccountProbe demo(*service);
    w->voucher->edtcjcode->setText(vsvc::demoVoucherCode(5));   // 50 yuan
    ui->answerDialog(mrOk);
    w->voucher->btnactivate->click();
    // Disabled while the request runs, which keeps a second click from sending the code twice.
    EXPECT_FALSE(w->voucher->btnactivate->isEnabled());   // until the answer
    ASSERT_EVENTUALLY(ui->asked().size() == 1u, 20000);
    EXPECT_TRUE(w->voucher->btnactivate->isEnabled());
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("50")));
    // The 20 yuan of vouchers the account had plus the 50 of the code.
    EXPECT_EQ(demo.balances().cj, 70);
    EXPECT_EQ(CurUser.CJB, demo.balances().cj);
    // 1,280.50 of cash plus 70 of vouchers.
    EXPECT_EQ(w->lblrmb->text(), QStringLiteral("1,350.50"));

    // The same code again: the service's text, nothing credited.
    ui->answerDialog(mrOk);
    // The code is not typed again: it must still stand in the edit after the first activation.
    w->voucher->btnactivate->click();
    // asked() keeps every box since the test began, so the second one makes the size 2.
    ASSERT_EVENTUALLY(ui->asked().size() == 2u, 20000);
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("该彩金券已被激活，不能重复使用！"));
    EXPECT_EQ(CurUser.CJB, 70);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(AccountWindowTest, ExperienceNeedsTwoHundredCharacters)
{
    open();
    w->pg1->setCurrentIndex(TfmAccount::pgExperience);
    ASSERT_EVENTUALLY(!w->Waiting(), 20000);
    w->experience->rbexp[2]->setChecked(true);   // 竞彩
    // The lottery code does not follow the order of the radio buttons: index 0 stands for 1, index
    // 1 for 20 and index 2 for 10.
    EXPECT_EQ(w->experience->clot, 10);
    const QString han(199, QChar(0x7ECF));
    // 199 characters and some line breaks: more than 200 in plain length, but too few by the count
    // the page uses.
    w->experience->mmexp->setPlainText(han + QStringLiteral("\n\n\r\n"));
    ui->answerDialog(mrOk);
    w->experience->btnexpsave->click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您的输入不得少于200字！")});
    // The refusal must come before anything is sent, so no row may exist.
    EXPECT_TRUE(service->db().query("SELECT * FROM experiences").empty());

    // The added character is the 200th. The line break after it does not count, but it must be
    // stored with the text, as the comparison with the database row shows.
    const QString text = han + QChar(0x9A8C) + QStringLiteral("\n");
    w->experience->mmexp->setPlainText(text);
    ui->answerDialog(mrOk);
    w->experience->btnexpsave->click();
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("保存成功"));
    EXPECT_TRUE(w->experience->btnexpsave->isEnabled());
    const Json row = service->db().queryOne("SELECT lt, value FROM experiences WHERE account_id = ?", {demoId});
    EXPECT_EQ(JsonRead::Whole(row, "lt"), 10);
    EXPECT_EQ(JsonRead::Text(row, "value"), text);

    // Another lottery shows its own (empty) sharing, and back again the saved text.
    w->experience->rbexp[1]->setChecked(true);
    // Choosing a lottery loads its sharing at once; the text just saved must not remain in the
    // edit of another lottery.
    EXPECT_EQ(w->experience->clot, 20);
    EXPECT_TRUE(w->experience->mmexp->toPlainText().isEmpty());
    w->experience->rbexp[2]->setChecked(true);
    EXPECT_EQ(w->experience->mmexp->toPlainText(), text);
    EXPECT_NE(w->experience->lblexpdate->text(), QStringLiteral("暂无任何经验分享"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// Opens the window twice, as the picture depends on the status the service sends with the account
// data.
TEST_F(AccountWindowTest, AwardTaskPictureFollowsTheTaskStatus)
{
    // No bindings: "taskstatus" 0, the picture hidden.
    open();
    EXPECT_FALSE(w->profile->img1->isVisibleTo(w.get()));
    // The first window is released before the account is changed, so only the second one takes
    // part in what follows.
    w.reset();
    // Both bound: "taskstatus" 1, the picture shown; its click ends the window with OK.
    service->db().exec("UPDATE accounts SET mobile = '13812345678', email = 'demo@example.com' WHERE name = 'demo'");
    // Execute does not return until the dialog has ended, so the click must be made from inside
    // the scripted answer. If the window is of another type or the picture is hidden, mrCancel is
    // returned and the check on mrOk fails.
    ui->answerDialog([](QDialog* d) {
        auto* a = qobject_cast<TfmAccount*>(d);
        if (!a || !a->profile->img1->isVisibleTo(a))
            return int(mrCancel);
        QTest::mouseClick(a->profile->img1, Qt::LeftButton);
        // Hands back the result the click itself has set, so a click without effect is not covered
        // up by a fixed value.
        return a->result();
    });
    EXPECT_EQ(TfmAccount::Execute(nullptr), int(mrOk));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(AccountWindowTest, MainWindowOpensTheAccountCentreAndItsOkTheAwardTasks)
{
    // The play state and the guides are settled before the main window exists, so that the only
    // dialogs to answer are those of the two actions.
    FreshPlayState(LotKind::DcSpf);
    PlayGuidesSeen();
    win = std::make_unique<TfrmMain>();
    ASSERT_TRUE(win->IsLogin(false, true));
    int accounts = 0;
    int awards = 0;
    // Queues one answer that counts the dialog only if it is the account window. The result is
    // captured by value because the answer runs after this lambda has returned; the counters live
    // in the test and may be captured by reference.
    const auto answerAccount = [&](int result) {
        ui->answerDialog([&, result](QDialog* d) {
            accounts += qobject_cast<TfmAccount*>(d) != nullptr;
            return result;
        });
    };
    // "我的账户" ending with OK opens the award tasks.
    answerAccount(mrOk);
    // Answers are used in the order they were queued: the account window takes the first, the
    // award tasks this one.
    ui->answerDialog([&](QDialog* d) {
        awards += qobject_cast<TfmAwardsTask*>(d) != nullptr;
        return int(mrCancel);
    });
    EXPECT_TRUE(win->runAction(QStringLiteral("actmyaccount")));
    EXPECT_EQ(accounts, 1);
    EXPECT_EQ(awards, 1);

    // The VIP picture opens it too; closed without OK, nothing follows.
    answerAccount(mrCancel);
    QTest::mouseClick(win->imgvip, Qt::LeftButton);
    // The second count comes from the picture, while the award count stays at 1: mrCancel must not
    // open the tasks.
    EXPECT_EQ(accounts, 2);
    EXPECT_EQ(awards, 1);
    // An award window opened after the cancel would find no queued answer and be counted here.
    EXPECT_EQ(ui->unexpected(), 0);
}
}
