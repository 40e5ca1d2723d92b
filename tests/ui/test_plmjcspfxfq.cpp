// The syndicate window with the codes uploaded later: its figures from the expected bets, the
// partner message of each kind, the project, the entrusted plan and their link against the local
// service (the success box only after the link), a link that failed once retried without a
// second project or plan and without asking for the save's coins again, and the start dialog
// opening it.
#include "AccountProbe.h"
#include "Shot.h"
#include "SyndicatePlans.h"
#include "TestSupport.h"
#include "ValueBesideUnit.h"

#include "ServiceDb.h"

#include "api/Partner.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/frmPlmJcSpfXfq.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PlmLaterTest : public SyndicateFixture {
protected:
    void SetUp() override
    {
        SyndicateFixture::SetUp();
        // The smart-filter plan the entrusted plan is made from.
        service->db().exec("INSERT OR IGNORE INTO plans(id, account_id, ltid, type, hash, plan_key, created)"
                           " SELECT ?, id, 10, 0, '', 'filter', '' FROM accounts WHERE name = 'demo'",
                           {PlanNumber});
    }
    // The window filled as the start dialog fills it.
    static void Fill(SyndicatePlan& plan, TfmPlmJcSpfXfq& w, int64_t bets)
    {
        w.xcLot = plan.kind;
        w.xissue = plan.issue;
        w.xFilttype = plan.lten;
        w.xSelMatchID = plan.positions;
        w.xFcurCode = plan.selection;
        w.xcuritms = &plan.items;
        w.xAfterFiltNo = plan.wanted;
        if (plan.kind == LotKind::DcSpf) {
            w.xDCurCode = &plan.dc;
        } else {
            w.xCurCode = &plan.jc;
            w.xFCurMatcheDTID = plan.DateIds();
        }
        w.SetFiltNum(bets);
        w.Prepare();
        w.initGUI();
    }
    int64_t Count(const char* table) const
    {
        return JsonRead::Whole(service->db().queryOne(std::string("SELECT COUNT(*) AS n FROM ") + table), "n");
    }
    // Presses "发起合买" when w shows and waits until settled; the answers queued after it take
    // the boxes it shows.
    void pressOnShow(TfmPlmJcSpfXfq& w, std::function<bool()> settled)
    {
        ui->answerDialog([&w, settled](QDialog*) {
            w.btnok->click();
            EXPECT_TRUE(QTest::qWaitFor(settled, 30000));
            return w.isVisible() ? int(mrCancel) : w.result();
        });
    }
};

TEST_F(PlmLaterTest, FiguresFollowTheExpectedBetsAndTheMultiple)
{
    SyndicatePlan plan(LotKind::Jc, service->now().date());
    TfmPlmJcSpfXfq w;
    Fill(plan, w, 14);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vornex代上传"));
    EXPECT_EQ(w.edtfiltnum->text(), QStringLiteral("14"));
    EXPECT_EQ(w.lblplanmoney->text(), QStringLiteral("28.00"));
    EXPECT_EQ(w.edtshares->text(), QStringLiteral("14"));
    EXPECT_EQ(w.lblshareprice->text(), QStringLiteral("2.00"));
    EXPECT_EQ(w.lbltotal->text(), QStringLiteral("28"));
    EXPECT_EQ(w.lblcoins->text(), QStringLiteral("140"));
    EXPECT_EQ(w.edtsub->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lblsummary->text(), QStringLiteral("倍数：1倍， 过关方式：2串1。"));
    EXPECT_FALSE(w.btnshowcode->isVisibleTo(&w));
    EXPECT_FALSE(w.chkprotocol->isVisibleTo(&w));

    w.edtmultiple->setText(QStringLiteral("2"));
    EXPECT_EQ(w.edtshares->text(), QStringLiteral("28"));
    EXPECT_EQ(w.lbltotal->text(), QStringLiteral("56.00"));
    EXPECT_EQ(w.lblcoins->text(), QStringLiteral("140"));
    // Each amount reads between its caption's currency mark and its unit.
    for (const QLabel* v : {w.lblplanmoney, w.lbltotal, w.lblshareprice, w.lblsubmoney, w.lblbaodimoney})
        ExpectValueBesideNext(v);
    ExpectValueClearOfPrevious(w.lblcoins);   // the coins end their line
    const std::pair<const QLabel*, const char*> captions[] = {
        {w.lblplanmoney, "注 预计金额 ￥"}, {w.lbltotal, "总金额 ￥"}, {w.lblshareprice, "份 每份：￥"},
        {w.lblsubmoney, "），认购金额：￥"}, {w.lblbaodimoney, "%），保底金额：￥"}};
    for (const auto& [value, caption] : captions) {
        ASSERT_NE(LabelBefore(value), nullptr) << caption;
        EXPECT_EQ(LabelBefore(value)->text(), QString::fromUtf8(caption));
        ExpectValueClearOfPrevious(value);
    }
    EXPECT_EQ(w.clientArea()->findChild<QLabel*>(QStringLiteral("lblbaodinote2"))->text(),
              QStringLiteral("【注】保底就是截止后，系统将会以保底金额进行认购以最大限度保证方案满员。"));
    Shot(&w, "syndicate-later");
    // The subscription's rule runs while typing: at most the shares.
    w.edtsub->setText(QStringLiteral("99"));
    EXPECT_EQ(w.edtsub->text(), QStringLiteral("28"));
}

// The multiple box holds 1 to 100000 and shows the multiple the figures and the partner message
// use, whatever is typed or set.
TEST_F(PlmLaterTest, MultipleBoxShowsWhatIsSent)
{
    SyndicatePlan plan(LotKind::Jc, service->now().date());
    TfmPlmJcSpfXfq w;
    Fill(plan, w, 14);
    const struct {
        const char* set;     // set by code; else typed into the cleared box
        const char* typed;
        const char* shown;   // after leaving the box
    } cases[] = {
        {nullptr, "0", "1"},   // a leading 0 cannot be typed: the box stays empty, then shows 1
        {nullptr, "", "1"},
        {nullptr, "05", "5"},
        {nullptr, "1000009", "100000"},
        {"0", nullptr, "1"},
        {"000", nullptr, "1"},
        {"999999", nullptr, "100000"},
        {"7", nullptr, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set ? c.set : c.typed);
        if (c.set) {
            w.edtmultiple->setText(QString::fromLatin1(c.set));
        } else {
            w.edtmultiple->selectAll();
            QTest::keyClick(w.edtmultiple, Qt::Key_Backspace);
            QTest::keyClicks(w.edtmultiple, QString::fromLatin1(c.typed));
            QTest::keyClick(w.edtmultiple, Qt::Key_Return);   // leaves it as far as the form goes
        }
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(w.edtmultiple->text(), shown);
        EXPECT_EQ(w.edtshares->text(), QString::number(14 * shown.toLongLong()));
        EXPECT_EQ(w.lbltotal->text(), FormatMoney(double(28 * shown.toLongLong()), 2, false));
        QString refusal;
        const std::optional<TPlaceProjectForm> form = w.PlaceForm(refusal);
        ASSERT_TRUE(form) << refusal.toStdString();
        EXPECT_TRUE(form->reqStr.contains(QStringLiteral(" beishu=\"%1\"").arg(shown))) << form->reqStr.toStdString();
    }
}

TEST_F(PlmLaterTest, EachKindPlacesTheProjectSavesTheEntrustedPlanAndLinksThem)
{
    struct Case {
        uint8_t kind;
        const char* fileorcode;
        const char* actiontype;
    };
    const Case cases[] = {{LotKind::DcSpf, "fileorcode=\"SPF||||\"", "actiontype=\"5\""},
                          {LotKind::Jc, "fileorcode=\"\"", "actiontype=\"4\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        FilterPlanId = PlanNumber;
        SyndicatePlan plan(c.kind, service->now().date());
        TfmPlmJcSpfXfq w;
        Fill(plan, w, 14);
        QString refusal;
        const std::optional<TPlaceProjectForm> form = w.PlaceForm(refusal);
        ASSERT_TRUE(form) << refusal.toStdString();
        EXPECT_TRUE(form->reqStr.contains(QString::fromLatin1(c.fileorcode))) << form->reqStr.toStdString();
        EXPECT_TRUE(form->reqStr.contains(QString::fromLatin1(c.actiontype)));
        EXPECT_FALSE(form->reqStr.contains(QStringLiteral("projectid")));
        EXPECT_EQ(form->optype, 3);
        // Both sets go with every character outside ASCII escaped.
        for (const QString& set : {form->projectSet, form->lotSet})
            EXPECT_TRUE(std::all_of(set.begin(), set.end(), [](QChar ch) { return ch.unicode() < 128; }))
                << set.toStdString();

        const double coins = AccountProbe(*service).balances().fl;
        // The success box shows once the link is there.
        bool linkedWhenShown = false;
        pressOnShow(w, [&] { return !w.isVisible(); });
        ui->answerDialog([&](QDialog* d) {
            linkedWhenShown = Count("partner_links") > 0 && d->objectName() == QStringLiteral("fmSyndicateDone");
            return int(mrOk);
        });
        EXPECT_EQ(UiServices::instance().execDialog(&w), mrOk);
        EXPECT_TRUE(linkedWhenShown);
        const Json link = service->db().queryOne("SELECT plan_id FROM partner_links WHERE purchase_id = ?", {w.xJid});
        EXPECT_EQ(JsonRead::Whole(link, "plan_id"), PlanNumber);
        const Json logged = service->db().queryOne("SELECT project_type FROM partner_projects WHERE project_id = ?",
                                                   {w.xDid.toStdString()});
        EXPECT_EQ(JsonRead::Whole(logged, "project_type"), 3);
        EXPECT_DOUBLE_EQ(coins - AccountProbe(*service).balances().fl, 140);
        EXPECT_EQ(FilterPlanId, 0);
        service->db().exec("DELETE FROM partner_links");
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(PlmLaterTest, FailedLinkIsRetriedAloneWithOneProjectAndOnePlan)
{
    // The service's database refuses the first link.
    service->db().exec("CREATE TABLE link_refusals(n INTEGER)");
    service->db().exec("INSERT INTO link_refusals VALUES(1)");
    service->db().exec("CREATE TRIGGER refuse_link BEFORE INSERT ON partner_links WHEN EXISTS(SELECT 1 FROM link_refusals)"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SyndicatePlan plan(LotKind::Jc, service->now().date());
    TfmPlmJcSpfXfq w;
    Fill(plan, w, 14);
    // Just enough coins for the save: the retry sends only the link, which costs none.
    const double cost = double(w.CoinCost());
    service->db().exec("UPDATE accounts SET fl = ? WHERE name = 'demo'", {cost});
    TBalances::Get().Reset(cost, CurUser.RMB, CurUser.CJB);
    pressOnShow(w, [&] { return boxTexts().size() == 1 && w.btnok->isEnabled(); });
    ui->answerDialog(mrOk);   // the link's failure
    EXPECT_EQ(UiServices::instance().execDialog(&w), mrCancel);
    EXPECT_EQ(Count("partner_purchases"), 1);
    EXPECT_EQ(AccountProbe(*service).plans(ptEntrustCalc), 1);
    EXPECT_EQ(Count("partner_links"), 0);
    // The save took every coin, and the client shows what the service has left.
    ASSERT_EVENTUALLY(!TBalances::Get().Settling(), 20000);
    EXPECT_EQ(AccountProbe(*service).balances().fl, 0);
    EXPECT_EQ(CurUser.FL, 0);

    service->db().exec("DELETE FROM link_refusals");
    const QString project = w.xDid;
    pressOnShow(w, [&] { return !w.isVisible(); });
    ui->answerDialog(mrOk);   // the success box
    EXPECT_EQ(UiServices::instance().execDialog(&w), mrOk);
    EXPECT_EQ(w.xDid, project);
    EXPECT_EQ(Count("partner_purchases"), 1);
    EXPECT_EQ(AccountProbe(*service).plans(ptEntrustCalc), 1);
    EXPECT_EQ(Count("partner_links"), 1);
    EXPECT_EQ(AccountProbe(*service).balances().fl, 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(PlmLaterTest, StartDialogOpensItWithTheExpectedBetsAndClosesAfterIt)
{
    SyndicatePlan plan(LotKind::Jc, service->now().date());
    TfmHeMaiLogin d;
    plan.FillStart(d);
    d.rbuplater->setChecked(true);
    QString opened;
    int64_t bets = -1;
    int rows = -1;
    bool closed = false;
    ui->answerDialog([&](QDialog*) {
        d.btnok->click();
        closed = !d.isVisible();
        return int(mrCancel);
    });
    // The purchase window: closed without buying.
    ui->answerDialog([&](QDialog* w) {
        opened = w->objectName();
        if (auto* x = qobject_cast<TfmPlmJcSpfXfq*>(w)) {
            bets = x->Bets();
            rows = x->grdmatch->rowCount();
        }
        return int(mrCancel);
    });
    UiServices::instance().execDialog(&d);
    EXPECT_TRUE(closed);   // after the window, though nothing was bought
    EXPECT_EQ(opened, QStringLiteral("fmPlmJcSpfXfq"));
    EXPECT_EQ(bets, plan.jc.Count());
    EXPECT_EQ(rows, plan.positions.size());
    EXPECT_EQ(Count("partner_purchases"), 0);
}
}
