// The partner project log ("合买记录") against the local service's demo projects of "demo"
// (45 single-match projects within two months, 25 of them within the week): the first query,
// the pager's counts and captions, a period change after the last page, "[>]" on the last page,
// the type and status texts, the project page opened from its cell only, a stale reply dropped.
#include "AccountWindow.h"
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "ServiceDb.h"

#include "Partner.h"
#include "account/frmHemailog.h"
#include "api/Partner.h"
#include "base/wire/JsonRead.h"
#include "platform/DeploySettings.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The kind picks both the page name and the lottype: 1 gives project_dcinfo with 25, 10 gives
// project_jcinfo with 27, 20 gives project_zcinfo with 1. Any other kind tried here, such as 2,
// yields an empty address.
TEST(ProjectPageAddress, KindAndDigitsOnly)
{
    Deploy::setValue(QStringLiteral("TradeUrl"), QStringLiteral("https://trade.example.cn"));
    struct Case {
        int clot;
        QString id;
        QString want;
    };
    // The refused ids are the empty one, one that would add a query parameter of its own, digits
    // outside ASCII, and nineteen nines, which is more than a signed 64-bit number can hold
    // (9223372036854775807).
    const Case cases[] = {
        {1, QStringLiteral("52300001"), QStringLiteral("https://trade.example.cn/trade/inc/project_dcinfo.html?lottype=25&projectid=52300001")},
        {10, QStringLiteral("7"), QStringLiteral("https://trade.example.cn/trade/inc/project_jcinfo.html?lottype=27&projectid=7")},
        {20, QStringLiteral("7"), QStringLiteral("https://trade.example.cn/trade/inc/project_zcinfo.html?lottype=1&projectid=7")},
        {2, QStringLiteral("7"), QString()},
        {1, QString(), QString()},
        {1, QStringLiteral("12&x=1"), QString()},
        {1, QStringLiteral("１２"), QString()},   // full-width digits
        {1, QString(19, QLatin1Char('9')), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Partner::ProjectPageAddress(c.clot, c.id), c.want) << c.clot << " " << c.id.toStdString();
    // Without a configured site there is no address even for a valid kind and id. This also leaves
    // the setting empty for the tests that follow.
    Deploy::setValue(QStringLiteral("TradeUrl"), QString());
    EXPECT_TRUE(Partner::ProjectPageAddress(1, QStringLiteral("7")).isEmpty());
}

TEST(HemailogTexts, TypeAndStatus)
{
    const QString types[] = {QStringLiteral("未知"), QStringLiteral("直接代购"), QStringLiteral("直接发起合买"), QStringLiteral("先发起后上传"), QString()};
    const QString states[] = {QStringLiteral("未知"), QStringLiteral("发起成功"), QStringLiteral("发起失败"), QStringLiteral("上传成功"),
                              QStringLiteral("上传失败"), QString()};
    // The last entry of each table is the first number past the known texts, so type 4 and status
    // 5 must give an empty text.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TfmHemailog::TypeText(i), types[i]) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TfmHemailog::StatusText(i), states[i]) << i;
    EXPECT_TRUE(TfmHemailog::TypeText(-1).isEmpty());
}

class HemailogTest : public MenuWindowsFixture {
protected:
    // The base set-up comes first because the service's address and the sign-in depend on it. If
    // the sign-in fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        Deploy::setValue(QStringLiteral("TradeUrl"), service->baseUrl());
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    }
    void TearDown() override
    {
        Deploy::setValue(QStringLiteral("TradeUrl"), QString());
        MenuWindowsFixture::TearDown();
    }
    // Waits until the log shows status.
    static bool Shows(TfmHemailog& w, const QString& status)
    {
        // The wait keeps processing events, so replies can arrive meanwhile. It gives false if the
        // exact caption has not appeared after 20 seconds.
        return QTest::qWaitFor([&] { return w.nav->l1->text() == status; }, 20000);
    }
    // Counts the rows with text in the first column. Row 0 is the header and is skipped, and a
    // cell may have no item yet, so the pointer is tested before its text.
    static int FilledRows(TfmHemailog& w)
    {
        int n = 0;
        for (int r = 1; r < w.grd->rowCount(); ++r)
            n += w.grd->item(r, 0) && !w.grd->item(r, 0)->text().isEmpty();
        return n;
    }
};

TEST_F(HemailogTest, PagerFollowsTheServiceAndTheFilters)
{
    TfmHemailog w;
    // The query is compared as text before the window is shown, so the order of the members counts
    // as well as their values.
    EXPECT_EQ(Partner::ProjectLogParams(w.Query()).dump(), R"({"id":5,"p":1,"clot":1,"site":0,"dtlen":0})");
    EXPECT_EQ(w.nav->AdvToolButton3->text(), QStringLiteral("[<<]"));
    EXPECT_EQ(w.nav->AdvToolButton5->text(), QStringLiteral("[<]"));
    EXPECT_EQ(w.nav->AdvToolButton4->text(), QStringLiteral("[>]"));
    EXPECT_EQ(w.nav->AdvToolButton2->text(), QStringLiteral("[>>]"));
    EXPECT_EQ(w.nav->lblGoto->text(), QStringLiteral("  跳转到第"));
    w.show();
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:25　每页：20 页次:1/2")));
    EXPECT_EQ(FilledRows(w), 20);

    // Two months: 45 projects on 3 pages.
    w.rbperiod[3]->click();
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:45　每页：20 页次:1/3")));
    // Stops the test here if the list is shorter, since the next line reads its third entry.
    ASSERT_EQ(w.nav->cb1->count(), 3);
    EXPECT_EQ(w.nav->cb1->itemText(2), QStringLiteral("3"));
    // Two full pages take 40 of the 45 projects, which leaves 5 on page 3; the grid then has 6
    // rows with its header.
    w.nav->AdvToolButton2->click();
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:45　每页：20 页次:3/3")));
    EXPECT_EQ(FilledRows(w), 5);
    EXPECT_EQ(w.grd->rowCount(), 6);

    // "[>]" on the last page loads it again: a project gone meanwhile is gone from the page.
    service->db().exec("DELETE FROM partner_projects WHERE id = (SELECT MIN(id) FROM partner_projects WHERE clot = 1 "
                       "AND project_id = ?)",
                       {w.grd->item(5, TfmHemailog::ProjectColumn)->text().toStdString()});
    // The wait is on the filled rows, 5 before and 4 after the reload, because they show directly
    // that the page was fetched again.
    w.nav->AdvToolButton4->click();
    ASSERT_EVENTUALLY(FilledRows(w) == 4, 20000);
    EXPECT_EQ(w.nav->CurPage, 3);

    // A period change forgets the counts and goes back to page 1.
    w.rbperiod[0]->click();
    // Checked without waiting: the page number is reset by the click itself, not by the reply.
    EXPECT_EQ(w.nav->CurPage, 1);
    // Still 25, as the project deleted above came from the last page of the two-month list and
    // lies outside the week.
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:25　每页：20 页次:1/2")));
    EXPECT_EQ(w.nav->cb1->count(), 2);
    EXPECT_EQ(w.nav->cb1->currentIndex(), 0);

    // Another kind.
    w.cblot->setCurrentIndex(1);
    // The second entry of the list stands for kind 10, so the list index must not be used as the
    // kind.
    EXPECT_EQ(w.clot, 10);
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:3　每页：20 页次:1/1")));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(HemailogTest, CellsTextsAndTheProjectPage)
{
    const Json demo = service->db().queryOne("SELECT id FROM accounts WHERE name = 'demo'");
    vsvc::PartnerProject p;
    // The project must belong to the signed-in account to appear in its log, so the id is looked
    // up by name.
    p.accountId = JsonRead::Whole(demo, "id");
    p.userName = QStringLiteral("pelmora_demo");
    p.lotIssue = QStringLiteral("261217");
    p.betId = QStringLiteral("990001");
    p.lotDate = QStringLiteral("2099-01-01 20:00:00");
    p.sendDate = QStringLiteral("2099-01-01 09:00:00");   // the newest
    p.projectId = QStringLiteral("61000001");
    // Type 3 has a text and status 5 has none, so one project covers both a filled and an empty
    // text cell.
    p.projectType = 3;
    p.projectStatus = 5;
    vsvc::placePartnerProject(service->db(), p);

    TfmHemailog w;
    w.show();
    // Row 1 has no item until the reply is in, hence the null test. Finding this bet id there also
    // shows that the newest project is listed first.
    ASSERT_EVENTUALLY(w.grd->item(1, 2) && w.grd->item(1, 2)->text() == QStringLiteral("990001"), 20000);
    EXPECT_EQ(w.grd->item(1, 6)->text(), QStringLiteral("先发起后上传"));
    EXPECT_TRUE(w.grd->item(1, 7)->text().isEmpty());
    EXPECT_TRUE(w.grd->item(1, TfmHemailog::ProjectColumn)->font().underline());
    EXPECT_EQ(w.grd->item(1, 0)->textAlignment(), int(Qt::AlignCenter));

    // Both clicks that must do nothing come before the valid one, so the list of opened addresses
    // can be checked while it should still be empty.
    w.grdClick(0, TfmHemailog::ProjectColumn);   // the header
    w.grdClick(1, 4);                             // another column
    EXPECT_TRUE(ui->openedUrls().isEmpty());
    w.grdClick(1, TfmHemailog::ProjectColumn);
    EXPECT_EQ(ui->openedUrls(),
              QStringList{service->baseUrl() + QStringLiteral("/trade/inc/project_dcinfo.html?lottype=25&projectid=61000001")});
}

TEST_F(HemailogTest, ReplyOfAnOlderLoadIsDropped)
{
    TfmHemailog w;
    // The window is never shown in this test; the first load runs all the same.
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:25　每页：20 页次:1/2")));
    // Taken before the period change, so the load started by the click below makes this tag out of
    // date.
    const TPageRequestTag old = w.requests.Tag();
    w.rbperiod[3]->click();
    ASSERT_TRUE(Shows(w, QStringLiteral("总数:45　每页：20 页次:1/3")));
    // The late reply is a successful one with its own count and row, so only its tag can be the
    // reason for dropping it. Were it accepted, the caption would change from 45 to 1.
    TProjectLogResult late;
    late.ok = true;
    late.count = 1;
    late.pages = 1;
    late.items.push_back({QStringLiteral("x"), {}, {}, {}, {}, QStringLiteral("1"), 1, 1});
    // Handed over by a direct call, so the caption and the grid can be checked at once without
    // waiting.
    w.OnDone1(old, late);
    EXPECT_EQ(w.nav->l1->text(), QStringLiteral("总数:45　每页：20 页次:1/3"));
    EXPECT_NE(w.grd->item(1, 0)->text(), QStringLiteral("x"));
}
}
