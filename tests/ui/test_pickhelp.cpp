// The prize-range pick dialog remembering its ranges per play kind, and the two help windows with
// their tabs and their links to the web site (served by the local service).
#include "LocalService.h"

#include "base/state/uAppVar.h"
#include "base/net/unt_http.h"
#include "ui/codes/frmDcHelp.h"
#include "ui/codes/frmJcDgHelp.h"
#include "ui/codes/frmPickCode.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the dialogs through scripted answers: a test queues a lambda with answerDialog, opens the
// dialog, and the lambda fills or inspects the widgets and returns the modal result. The range
// dialog keeps its ranges as text in UserSettings under the name given to Setflag, so they can be
// written through one instance and read back through another. The help tests find tabs and panels
// by object name. The link test starts a local service and puts its address in the WebUrl setting
// before it clicks.
void SetCell(QTableWidget* g, int col, int row, const QString& text)
{
    // setItem wants the row first, while this helper takes the column first, as Cell() does. The
    // table owns the new item and deletes the one it replaces.
    g->setItem(row, col, new QTableWidgetItem(text));
}

class PickCode : public ::testing::Test {
protected:
    // UserSettings outlives a test, so ranges left by an earlier one would change the row counts
    // and the check that "dcbfpk" is absent.
    void SetUp() override { UserSettings = Json::object(); }
    ScopedScriptedUi ui;
};

TEST_F(PickCode, RangesComeBackWhenReopened)
{
    {
        TfmPickCode dlg;
        dlg.Setflag(QStringLiteral("dcpk"));
        ui->answerDialog([](QDialog* d) {
            auto* g = d->findChild<QTableWidget*>(QStringLiteral("AdvStringGrid1"));
            EXPECT_EQ(g->rowCount(), 4);   // five rows with the header
            SetCell(g, 0, 0, QStringLiteral("100"));
            SetCell(g, 1, 0, QStringLiteral("500"));
            SetCell(g, 1, 1, QStringLiteral("900"));   // no lowest value: left out
            SetCell(g, 0, 2, QStringLiteral("2000.5"));   // only a lowest value
            // The click runs the dialog's own OK handling, and returning d->result() passes on
            // what that set. Returning mrOk outright would hide a button that failed to accept.
            d->findChild<QAbstractButton*>(QStringLiteral("btnok"))->click();
            return d->result();
        });
        ASSERT_EQ(UiServices::instance().execDialog(&dlg), mrOk);
        // Row 0 gives "100=500", row 1 is dropped, and row 2 gives "2000.5=" with nothing after
        // the sign; a comma joins them.
        EXPECT_EQ(dlg.codepick, QStringLiteral("100=500,2000.5="));
    }
    EXPECT_EQ(UserSettings["dcpk"], "100=500,2000.5=");

    // A second instance has none of the first one's cells, so what it shows must come from the
    // stored text.
    TfmPickCode again;
    again.Setflag(QStringLiteral("dcpk"));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = static_cast<TfmPickCode*>(d);
        EXPECT_EQ(dlg->AdvStringGrid1->rowCount(), 3);   // two ranges and a free row
        EXPECT_EQ(dlg->Cell(0, 0), QStringLiteral("100"));
        EXPECT_EQ(dlg->Cell(1, 0), QStringLiteral("500"));
        // The dropped row leaves no gap: the range typed in row 2 comes back in row 1.
        EXPECT_EQ(dlg->Cell(0, 1), QStringLiteral("2000.5"));
        EXPECT_EQ(dlg->Cell(1, 1), QString());
        // A click with the last row free adds nothing; once it is filled, one free row more.
        dlg->GridClick();
        EXPECT_EQ(dlg->AdvStringGrid1->rowCount(), 3);
        // Row 2 is the free third row. A lowest value alone counts as filled, so the next click
        // takes the grid from 3 rows to 4.
        SetCell(dlg->AdvStringGrid1, 0, 2, QStringLiteral("1"));
        dlg->GridClick();
        EXPECT_EQ(dlg->AdvStringGrid1->rowCount(), 4);
        d->grab().save(QDir::temp().filePath("vx_pickcode.png"));
        return int(mrCancel);
    });
    EXPECT_EQ(UiServices::instance().execDialog(&again), mrCancel);
    // Cancel stores nothing; another flag is separate.
    EXPECT_EQ(UserSettings["dcpk"], "100=500,2000.5=");
    EXPECT_FALSE(UserSettings.contains("dcbfpk"));
}

TEST_F(PickCode, EmptyGridStoresTheEmptyText)
{
    // An older range is stored first, to show that OK on an empty grid overwrites it.
    UserSettings["dcbfpk"] = "1=2";
    TfmPickCode dlg;
    dlg.Setflag(QStringLiteral("dcbfpk"));
    ui->answerDialog([](QDialog* d) {
        // clearContents deletes the items but keeps the rows, so OK meets cells that have no item
        // at all.
        static_cast<TfmPickCode*>(d)->AdvStringGrid1->clearContents();
        d->findChild<QAbstractButton*>(QStringLiteral("btnok"))->click();
        return d->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(&dlg), mrOk);
    EXPECT_TRUE(dlg.codepick.isEmpty());
    // The key stays, with an empty text as its value.
    EXPECT_EQ(UserSettings["dcbfpk"], "");
}

class HelpDialogs : public ::testing::Test {
protected:
    static QFrame* VisiblePanel(QDialog* d, int* count)
    {
        QFrame* shown = nullptr;
        *count = 0;
        // Panel names count from 1 and tab indexes from 0, so tab 4 goes with sknpnl5. A name that
        // is not found gives null and is skipped. isVisible() is true only while the dialog itself
        // is shown, so this must be called from inside the scripted answer.
        for (int i = 1; i <= 6; ++i)
            if (auto* p = d->findChild<QFrame*>(QStringLiteral("sknpnl%1").arg(i)); p && p->isVisible()) {
                shown = p;
                ++*count;
            }
        return shown;
    }
    ScopedScriptedUi ui;
};

TEST_F(HelpDialogs, DcHelpOpensOnItsTabAndSwitchesPanels)
{
    ui->answerDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("帮助中心"));
        auto* tabs = d->findChild<QTabBar*>(QStringLiteral("helppage"));
        EXPECT_EQ(tabs->count(), 6);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("  预估奖金  "));
        int n = 0;
        QFrame* p = VisiblePanel(d, &n);
        EXPECT_EQ(n, 1);
        EXPECT_EQ(p->objectName(), QStringLiteral("sknpnl5"));
        d->grab().save(QDir::temp().filePath("vx_dchelp_tab4.png"));

        tabs->setCurrentIndex(3);
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("  批量过滤  "));
        p = VisiblePanel(d, &n);
        EXPECT_EQ(n, 1);
        EXPECT_EQ(p->objectName(), QStringLiteral("sknpnl4"));
        d->grab().save(QDir::temp().filePath("vx_dchelp_tab3.png"));

        // An index outside the tabs changes nothing.
        static_cast<THelpDialogBase*>(d)->helppageChange();
        // QTabBar ignores an index it has no tab for, so tab 3 stays current and no change signal
        // comes. The handler is therefore called by hand, and the panel must still be p.
        tabs->setCurrentIndex(9);
        static_cast<THelpDialogBase*>(d)->helppageChange();
        EXPECT_EQ(VisiblePanel(d, &n), p);
        d->findChild<QAbstractButton*>(QStringLiteral("btnok"))->click();
        return d->result();
    });
    ShowDcHelp(4);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(HelpDialogs, JcDgHelpOpensOnFuzzyBankers)
{
    ui->answerDialog([](QDialog* d) {
        auto* tabs = d->findChild<QTabBar*>(QStringLiteral("helppage"));
        EXPECT_EQ(tabs->count(), 4);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral(" 模糊定胆  "));
        int n = 0;
        QFrame* panel = VisiblePanel(d, &n);
        EXPECT_EQ(panel->objectName(), QStringLiteral("sknpnl4"));
        EXPECT_EQ(n, 1);
        // The help reads as wrapped text: no line starts with closing punctuation, each fits.
        EXPECT_EQ(panel->findChildren<QLabel*>().size(), 6);
        for (const QLabel* l : panel->findChildren<QLabel*>()) {
            // An empty label fails here too, since every string contains the empty one.
            EXPECT_FALSE(QStringLiteral("，。、；：！？）”").contains(l->text().left(1))) << l->text().toStdString();
            // The right edge is worked out from the text's own width, because a label narrower
            // than its text would cut it off without showing that in its geometry.
            EXPECT_LE(l->x() + l->fontMetrics().horizontalAdvance(l->text()), panel->width()) << l->text().toStdString();
        }
        d->grab().save(QDir::temp().filePath("vx_jcdghelp_tab3.png"));
        return int(mrOk);
    });
    ShowJcDgHelp(3);
}

TEST_F(HelpDialogs, LinksOpenTheSiteHelpPages)
{
    QTemporaryDir dir;
    // The directory is declared before the service, so it is destroyed after it and the database
    // file's folder lasts as long as the service does.
    vsvc::ServiceOptions opt;
    opt.dbPath = dir.filePath("service.db").toStdString();
    vsvc::LocalService service(opt);
    ASSERT_TRUE(service.start());
    Deploy::setValue(QStringLiteral("WebUrl"), service.baseUrl() + QStringLiteral("/"));

    // The dialogs are not run here; their click handlers are called directly, and the addresses
    // are read back in click order.
    TfmDcHelp dc;
    dc.splbl9Click();
    dc.splbl23Click();
    TfmJcDgHelp jc;
    jc.splbl9Click();
    ASSERT_EQ(ui->openedUrls().size(), 3);
    EXPECT_EQ(ui->openedUrls()[0], service.baseUrl() + QStringLiteral("/help/index/4"));
    EXPECT_EQ(ui->openedUrls()[1], service.baseUrl() + QStringLiteral("/help/index/11#tab11_1"));
    EXPECT_EQ(ui->openedUrls()[2], ui->openedUrls()[0]);
    // The site serves both pages.
    EXPECT_TRUE(HttpGetText(service.baseUrl() + QStringLiteral("/help/index/4"), 10).contains(QStringLiteral("详细过滤流程")));
    // The part after "#" is left out of the request, as a browser resolves it within the page; the
    // test looks for that anchor's name in the text instead.
    EXPECT_TRUE(HttpGetText(service.baseUrl() + QStringLiteral("/help/index/11"), 10).contains(QStringLiteral("tab11_1")));
    // The setting outlives this test, while the service behind the address ends with it.
    Deploy::setValue(QStringLiteral("WebUrl"), QString());
}

}   // namespace
