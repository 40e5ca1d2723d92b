// The partner project log under a real X server, reached as a user reaches it: the account
// centre's "合买绑定" tab, "合买记录", "[>]" to page 2, and a click on a "合买方案编号" cell that
// opens the project's page on the partner trade site.
#include "AccountWindow.h"
#include "MenuWindowsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "account/frmAccount.h"
#include "account/frmHemailog.h"
#include "platform/DeploySettings.h"
#include "ui/kit/uPageNav.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PartnerLogE2ETest : public MenuWindowsFixture {
protected:
    // Runs even when an ASSERT ends the test early, so the TradeUrl set by the test is cleared in
    // that case too, before the base fixture is torn down.
    void TearDown() override
    {
        Deploy::setValue(QStringLiteral("TradeUrl"), QString());
        MenuWindowsFixture::TearDown();
    }
};

TEST_F(PartnerLogE2ETest, LogOpensFromThePartnerPagePagesAndOpensAProject)
{
    E2E_NEEDS_DISPLAY();
    // Set before the log is opened, because the address checked at the end has to start with this
    // service's base URL.
    Deploy::setValue(QStringLiteral("TradeUrl"), service->baseUrl());
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    TfmAccount w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(AccountWindowSettled(w));
    ClickAt(w.pg1, w.pg1->tabRect(TfmAccount::pgPartner).center());
    ASSERT_EVENTUALLY(!w.Waiting(), 20000);
    EXPECT_EQ(w.partner->edtsiteuser->text(), QStringLiteral("pelmora_demo"));
    Shot(&w, "fmAccount-partner");

    QString project;
    bool answered = false;
    // Queued before the click on btnhemailog, which brings the dialog up. Another kind of dialog
    // leaves answered false, and the check after the click then fails.
    ui->answerDialog([&](QDialog* d) {
        auto* log = qobject_cast<TfmHemailog*>(d);
        if (!log)
            return int(mrCancel);
        answered = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(log));
        // The pager text is the sign that the page has loaded: 25 records at 20 a page make 2
        // pages, the second holding 5.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log->nav->l1->text() == QStringLiteral("总数:25　每页：20 页次:1/2"); }, 20000));
        const QString firstPageTop = log->grd->item(1, 2)->text();
        Shot(log, "fmHemailog-1");
        ClickOn(log->nav->AdvToolButton4);   // [>]
        EXPECT_TRUE(QTest::qWaitFor([&] { return log->nav->l1->text() == QStringLiteral("总数:25　每页：20 页次:2/2"); }, 20000));
        EXPECT_NE(log->grd->item(1, 2)->text(), firstPageTop);
        Shot(log, "fmHemailog-2");
        QTableWidgetItem* cell = log->grd->item(2, TfmHemailog::ProjectColumn);
        if (!cell)
            return int(mrCancel);
        project = cell->text();
        // visualItemRect gives viewport coordinates, so the click goes to the viewport; measured
        // from the table itself, the point would be shifted by its headers and frame.
        ClickAt(log->grd->viewport(), log->grd->visualItemRect(cell).center());
        return int(mrCancel);
    });
    ClickOn(w.partner->btnhemailog);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(project.isEmpty());
    // Comparing whole lists also demands that the click opened exactly one address, ending in the
    // number read from the cell.
    EXPECT_EQ(ui->openedUrls(),
              QStringList{service->baseUrl() + QStringLiteral("/trade/inc/project_dcinfo.html?lottype=25&projectid=") + project});
    EXPECT_EQ(ui->unexpected(), 0);
}
}
