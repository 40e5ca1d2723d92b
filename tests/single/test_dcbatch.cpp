// Batch betting on the single-match page (批量过滤) in the real main window against the local
// service, the page opened on the batch tab: the selection handed to the batch frame, the pass
// types offered, select-all, the count option, grouping and paging with deletion, the deadline
// question, the batch request as the service gets it with the task it stores, the balances
// taken over, and replay sending the page back to normal betting.
#include "DcPageFixture.h"

#include "api/Purchase.h"
#include "base/state/Money.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcCode.h"
#include "platform/ProcessHelpers.h"
#include "single/fraDcBetBatch.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMessageBoxIn.h"
#include "ui/kit/uTspSkinTrackEditVirtual.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/rows/uDcMatchRows.h"
#include "PlanCharge.h"
#include "ServiceDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DcBatchTest : public DcPageFixture {
protected:
    void SetUp() override
    {
        DcPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        LotDetType = dtBatch;
        p = open();
        ASSERT_NE(p, nullptr);
        b = p->fDcBetbatch;
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(p->DotType(), dtBatch);
        ASSERT_TRUE(b->isVisibleTo(p));
        p->SetBanIntervalRemind(true);
        savedRate = PreferentialRates[1];
        // The demo account comes with tasks of its own; the tests count the ones they add.
        lastDemoTask = JsonRead::Whole(service->db().queryOne("SELECT COALESCE(MAX(i), 0) AS i FROM batch_tasks"), "i");
    }
    void TearDown() override
    {
        PreferentialRates[1] = savedRate;
        DcPageFixture::TearDown();
    }
    // Every outcome of the first n rows that take picks, and nothing else.
    void pick(int n)
    {
        p->ClearCheck();
        TickWholeMatches(p, n);
        ASSERT_EQ(p->CurrentSel, n);
    }
    // "智能分组" without the kick-off interval test.
    void group(int n)
    {
        if (b->cktime->isChecked())
            b->cktime->click();
        ASSERT_NO_FATAL_FAILURE(pick(n));
        b->spsknbtn2->click();
    }
    int enabledRows() const
    {
        int n = 0;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            n += row->rball->isEnabled() ? 1 : 0;
        return n;
    }
    QStringList passTypes() const
    {
        QStringList out;
        for (int i = 0; i < b->spcmbchipmode->count(); ++i)
            out << b->spcmbchipmode->itemText(i);
        return out;
    }
    // The balances at the service and in the client.
    void setBalances(double rmb, double cj, double fl)
    {
        service->db().exec("UPDATE accounts SET rmb = ?, cj = ?, fl = ? WHERE name = 'demo'", {rmb, cj, fl});
        CurUser.RMB = rmb;
        CurUser.CJB = cj;
        CurUser.FL = fl;
    }
    int64_t tasks() const
    {
        return JsonRead::Whole(service->db().queryOne("SELECT COUNT(*) AS n FROM batch_tasks WHERE i > ?", {lastDemoTask}), "n");
    }
    // The proxy deadline of the first chosen match.
    TDateTime firstDeadline() const
    {
        return ParseDateTime(JsonRead::Text(b->selitms.Items(0)->Js(), "dt_dg"), TDateTime());
    }

    TfaDcSpf* p = nullptr;
    TfaDcBetBatch* b = nullptr;
    double savedRate = 1;
    int64_t lastDemoTask = 0;
};

// The page's reset: select-all off, "奖金优先" chosen, the ratio option with the count "1" and
// the ratio edit usable, the interval box ticked with 60, the win/draw/lose kind; no banker box
// is usable and a 13th match stays picked.
TEST_F(DcBatchTest, ResetAndNoMatchLimit)
{
    EXPECT_FALSE(b->ckselall->isChecked());
    EXPECT_EQ(b->spskncmbx1->currentText(), QStringLiteral("奖金优先"));
    EXPECT_TRUE(b->ckfiltrate->isChecked());
    EXPECT_EQ(b->spedtcount->text(), QStringLiteral("1"));
    EXPECT_FALSE(b->spedtcount->isEnabled());
    EXPECT_TRUE(b->tredtv1->isEnabled());
    EXPECT_TRUE(b->cktime->isChecked());
    EXPECT_EQ(b->spedttime->text(), QStringLiteral("60"));
    EXPECT_EQ(b->curlot, 1);
    ASSERT_GE(enabledRows(), 15);
    ASSERT_NO_FATAL_FAILURE(pick(13));
    EXPECT_EQ(b->selitms.Count(), 13);
    for (TDcDetailRowGrd* row : DcGridRows(p))
        EXPECT_FALSE(row->rbdan() && row->rbdan()->isEnabled());
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The pass types follow the number of chosen matches (4串1 up to min(n, 12)串1); three matches
// only offer 4串1 and give no group.
TEST_F(DcBatchTest, PassTypesFollowTheSelection)
{
    const struct {
        int n;
        QString last;
        int entries;
    } cases[] = {{7, QStringLiteral("7串1"), 4}, {15, QStringLiteral("12串1"), 9}, {3, QStringLiteral("4串1"), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ASSERT_NO_FATAL_FAILURE(pick(c.n));
        const QStringList offered = passTypes();
        EXPECT_EQ(offered.size(), c.entries);
        EXPECT_EQ(offered.first(), QStringLiteral("4串1"));
        EXPECT_EQ(offered.last(), c.last);
        EXPECT_EQ(b->spcmbchipmode->currentIndex(), 0);
    }
    ui->answerDialog(mrOk);
    b->spsknbtn2->click();
    EXPECT_EQ(b->curgroupcode.Count(), 0);
    EXPECT_EQ(boxTexts().value(0), QStringLiteral("按您设置的条件，没有符合条件的分组！请重新设置！"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// Ticking select-all picks every match with every outcome and stays ticked; grouping works on
// them; unticking one match unticks the box and clears the groups.
TEST_F(DcBatchTest, SelectAllStaysUntilAMatchIsDropped)
{
    b->cktime->click();
    b->ckselall->click();
    EXPECT_EQ(p->CurrentSel, enabledRows());
    EXPECT_TRUE(b->ckselall->isChecked());
    b->spsknbtn2->click();
    EXPECT_EQ(b->curgroupcode.Count(), enabledRows() - 3);
    TDcDetailRowGrd* row = DcGridRows(p).first();
    row->rball->click();
    EXPECT_FALSE(b->ckselall->isChecked());
    EXPECT_EQ(b->curgroupcode.Count(), 0);
    EXPECT_EQ(b->htmlbl1->text(), JcCodeCountHtml(0, 0, QStringLiteral("组/")));
    EXPECT_EQ(ui->unexpected(), 0);
}

// The count option with "0": the grouping keeps 1 code a group and writes "1" back.
TEST_F(DcBatchTest, CountZeroIsUsedAsOne)
{
    b->ckfiltcount->click();
    EXPECT_TRUE(b->spedtcount->isEnabled());
    EXPECT_FALSE(b->tredtv1->isEnabled());
    b->spedtcount->setText(QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(group(5));
    ASSERT_EQ(b->curgroupcode.Count(), 2);
    EXPECT_EQ(b->spedtcount->text(), QStringLiteral("1"));
    for (const TDcGroup& g : b->curgroupcode.Groups())
        EXPECT_EQ(g.Countafter, 1);
    EXPECT_EQ(b->lstrows[0]->lblgrpcount->text(), QStringLiteral("1注"));
}

// Eleven groups are paged 5, 5 and 1; deleting the one on page 3 by its picture shows page 2
// with groups 6 to 10.
TEST_F(DcBatchTest, ElevenGroupsPagedAndTheLastDeleted)
{
    ASSERT_NO_FATAL_FAILURE(group(14));
    ASSERT_EQ(b->curgroupcode.Count(), 11);
    EXPECT_EQ(b->htmlbl1->text(), JcCodeCountHtml(11, 3, QStringLiteral("组/")));
    EXPECT_EQ(b->spcmbpage->count(), 3);
    b->spSkinButton16->click();
    EXPECT_EQ(b->spcmbpage->currentText(), QStringLiteral("3"));
    EXPECT_EQ(b->lstrows[0]->lblxuhao->text(), QStringLiteral("11"));
    for (int i = 1; i < TfaBetBatch::Rows; ++i) {
        EXPECT_TRUE(b->lstrows[i]->lblxuhao->text().isEmpty());
        EXPECT_FALSE(b->lstrows[i]->imdel->isVisibleTo(b));
    }
    QTest::mouseClick(b->lstrows[0]->imdel, Qt::LeftButton);
    EXPECT_EQ(b->curgroupcode.Count(), 10);
    EXPECT_EQ(b->curgroupcode.CurCodePage(), 2);
    EXPECT_EQ(b->spcmbpage->currentText(), QStringLiteral("2"));
    EXPECT_EQ(b->htmlbl1->text(), JcCodeCountHtml(10, 2, QStringLiteral("组/")));
    EXPECT_EQ(b->lstrows[0]->lblxuhao->text(), QStringLiteral("6"));
    EXPECT_EQ(b->lstrows[4]->lblxuhao->text(), QStringLiteral("10"));
}

// The first chosen match's proxy deadline exactly 5 minutes away asks nothing; 4:59 asks first.
TEST_F(DcBatchTest, DeadlineWithinFiveMinutesAsks)
{
    ASSERT_NO_FATAL_FAILURE(group(5));
    ASSERT_EQ(b->curgroupcode.Count(), 2);
    const TDateTime deadline = firstDeadline();
    ASSERT_TRUE(deadline.isValid());
    const TDateTime savedNow = GetServerTime();
    const struct {
        int secondsLeft;
        const char* asked;
    } cases[] = {{300, "TfmDgConfirm"}, {299, "TfrmMessageBox"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        SetServerTime(deadline.addSecs(-c.secondsLeft));
        QString asked;
        ui->answerDialog([&asked](QDialog* d) {
            asked = QString::fromLatin1(d->metaObject()->className());
            return int(mrCancel);
        });
        b->spsknbtn1->click();
        EXPECT_EQ(asked, QString::fromLatin1(c.asked));
        EXPECT_TRUE(b->spsknbtn1->isEnabled());
    }
    SetServerTime(savedNow);
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("5分钟")));
    EXPECT_EQ(tasks(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Five matches with every outcome, 4串1, ratio 10: the groups 1-4 and 2-5 of 81 bets keep 9 each;
// the request in the service's order; the confirmation offers 18 bets in 2 groups with the fee
// of 18 reduced bets (180 at the rate 1.0, 144 at 0.8); bought, the task and its two plans are
// stored and the client's balances fall by what the service took. A press during the waits
// starts nothing.
TEST_F(DcBatchTest, WorkedBatchBought)
{
    ASSERT_NO_FATAL_FAILURE(group(5));
    ASSERT_EQ(b->curgroupcode.Count(), 2);
    for (const TDcGroup& g : b->curgroupcode.Groups()) {
        EXPECT_EQ(g.Bets, 81);
        EXPECT_EQ(g.Countafter, 9);
    }
    EXPECT_TRUE(b->lstrows[0]->lblgrpbonus->text().endsWith(QStringLiteral("元")));
    EXPECT_TRUE(b->lstrows[0]->lblgrpbonus->text().contains(QStringLiteral("--")));
    EXPECT_EQ(b->lstrows[1]->lblgrpcount->text(), QStringLiteral("9注"));
    EXPECT_TRUE(b->spSkinLabel5->text().contains(QStringLiteral(">36.00<")));

    const Json params = Purchase::BatchFilterParams(b->BatchForm(1, 0, 1)).json();
    QStringList keys;
    for (auto it = params.begin(); it != params.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("group_intleap group_leap match_interval make_multiple make_mode make_type "
                                              "make_charge upload_mode issue ltid batch"));
    EXPECT_EQ(params["group_intleap"], "0,0,0,0");
    EXPECT_EQ(params["group_leap"], 0);
    EXPECT_EQ(params["match_interval"], 0);
    EXPECT_EQ(params["make_mode"], 4);
    EXPECT_EQ(params["make_type"], 1);
    EXPECT_EQ(params["ltid"], 1);
    EXPECT_EQ(QString::fromStdString(params["issue"].get<std::string>()), p->cbbissue->currentText());
    const QStringList chosen = p->SelMatchID;
    ASSERT_EQ(params["batch"].size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const Json& g = params["batch"][size_t(k)];
        EXPECT_EQ(QString::fromStdString(g["mid"].get<std::string>()), chosen.mid(k, 4).join(u','));
        EXPECT_EQ(g["count"], 9);
        EXPECT_EQ(g["code"], "SPF|0=3/1/0,1=3/1/0,2=3/1/0,3=3/1/0|4*1");
    }

    // The confirmation as offered, at two discount factors.
    const struct {
        double rate;
        QString fee;
    } rates[] = {{1.0, QStringLiteral("180Fenlo币")}, {0.8, QStringLiteral("144Fenlo币")}};
    for (const auto& r : rates) {
        SCOPED_TRACE(r.rate);
        PreferentialRates[1] = r.rate;
        ui->answerDialog([&](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirm*>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return int(mrCancel);
            EXPECT_EQ(c->groupcount, 2);
            EXPECT_EQ(c->Number(), 18);
            EXPECT_EQ(c->multiple(), 1);
            EXPECT_FALSE(c->FL0);
            EXPECT_EQ(c->spsknchckrdbx1->text(), r.fee);
            EXPECT_TRUE(c->spsknchckrdbx4->isChecked());
            EXPECT_FALSE(c->spsknchckrdbx3->isChecked());
            EXPECT_FALSE(c->splbl1->isHidden());
            return int(mrCancel);
        });
        b->spsknbtn1->click();
    }

    // Bought, entrusted, with the coin fee.
    PreferentialRates[1] = vsvc::proxyFeeRate(service->db());
    setBalances(100, 0, 10000);
    const AccountProbe::Mark mark = account().mark();
    ui->answerDialog([&](QDialog*) {
        EXPECT_FALSE(b->spsknbtn1->isEnabled());
        b->spsknbtn1Click();   // a second press while the first is prepared starts nothing
        return int(mrOk);
    });
    ui->answerDialog(mrOk);   // the success box
    b->spsknbtn1->click();
    ASSERT_EVENTUALLY(b->spsknbtn1->isEnabled() && !ScreenCursorBusy(), 60000);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的批量代购请求已提交，请在投注记录中查询！"));
    EXPECT_EQ(tasks(), 1);
    EXPECT_EQ(account().plans(ptEntrust), 2);
    const Json task = service->db().queryOne("SELECT i, gc, ca, gil, mi, mm FROM batch_tasks WHERE i > ?", {lastDemoTask});
    EXPECT_EQ(JsonRead::Whole(task, "gc"), 2);
    EXPECT_EQ(JsonRead::Whole(task, "ca"), 36);
    EXPECT_EQ(JsonRead::Text(task, "gil"), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(JsonRead::Whole(task, "mm"), 1);
    EXPECT_EQ(JsonRead::Whole(service->db().queryOne("SELECT COUNT(*) AS n FROM batch_task_plans WHERE task_id = ?",
                                                     {JsonRead::Whole(task, "i")}),
                              "n"),
              2);
    const AccountProbe::Balances taken = mark.taken();
    EXPECT_DOUBLE_EQ(taken.rmb, 36);
    EXPECT_DOUBLE_EQ(taken.fl, double(ProxyCoinFee(18, vsvc::proxyFeeRate(service->db()))));
    mark.expectClientFellByTaken();
    EXPECT_EQ(ui->unexpected(), 0);
}

// The batch selection is stored with the page's settings and ticked again by a later load:
// the stored matches with their picks, or every match while select-all was ticked.
TEST_F(DcBatchTest, SelectionStoredAndRestoredByALaterLoad)
{
    ASSERT_NO_FATAL_FAILURE(pick(3));
    DcGridRows(p)[0]->rbsp0->click();   // the first match keeps home win and draw
    p->GetConfig();
    const Json& stored = UserSettings["TfaDcSpf"];
    EXPECT_EQ(QString::fromStdString(stored["selmatchid"].get<std::string>()), p->SelMatchID.join(u','));
    EXPECT_EQ(stored["selmatchvalue"], "31,310,310");
    EXPECT_EQ(stored["DcBatchSelAll"], false);
    const QStringList chosen = p->SelMatchID;

    const struct {
        bool all;
        int expected;
    } cases[] = {{false, 3}, {true, enabledRows()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.all);
        UserSettings["TfaDcSpf"]["DcBatchSelAll"] = c.all;
        p->actrefresh->trigger();
        waitLoad(p);
        EXPECT_EQ(p->CurrentSel, c.expected);
        if (!c.all) {
            EXPECT_EQ(p->SelMatchID, chosen);
            EXPECT_EQ(p->GetPickList(), QStringLiteral("31,310,310"));
        }
        EXPECT_EQ(b->selitms.Count(), c.expected);
    }
}

// A visit to normal betting keeps the batch selection: back on the batch tab, the next load
// ticks it again.
TEST_F(DcBatchTest, SelectionKeptOverAVisitToNormalBetting)
{
    ASSERT_NO_FATAL_FAILURE(pick(3));
    const QStringList chosen = p->SelMatchID;
    for (TBetLotDetType detail : {dtNone, dtBatch}) {
        win->RequestKind(LotKind::DcSpf, detail, false);
        ASSERT_EVENTUALLY(page() == p && p->DotType() == detail, 5000);
        waitLoad(p);
    }
    EXPECT_EQ(p->SelMatchID, chosen);
    EXPECT_EQ(p->GetPickList(), QStringLiteral("310,310,310"));
}

// Two accounts in turn on one window. demo picks eight matches on the batch tab, has silenced the
// interval reminder (SetUp) and an instant-parlay tool of one of his plans open; he signs out and
// test signs in through the log-in dialog (the service keeps no settings for test). test's page
// holds none of demo's picks, also after a load, demo's tool has ended, and what test's sign-out
// stores at the service holds nothing of demo's; demo's own sign-out stored his.
TEST_F(DcBatchTest, NextAccountGetsNothingOfThePreviousOne)
{
    ASSERT_NO_FATAL_FAILURE(pick(8));
    const QString demoPicks = p->SelMatchID.join(u',');
    const QString toolClass = QStringLiteral("TfmDcJSGuog");
    const QString caption = QStringLiteral("北单胜平负即时过关(订单号：%1)").arg(1);
    TProcessHandle process = NoProcess;
    TWindowHandle window = 0;
    ASSERT_TRUE(StartTool(QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-parlay"),
                          {QStringLiteral("--class"), toolClass, QStringLiteral("--caption"), caption}, toolClass,
                          caption, &process, &window))
        << "build the vornex-parlay target";
    win->SetKxGuogParam(process, window, toolClass, caption, false);

    win->actlogoutExecute();
    EXPECT_TRUE(win->FGuogInfoList.items().empty());   // each one seen to end
    ASSERT_EVENTUALLY(FindWindowByName(toolClass, caption) == 0u, 5000);
    const auto storedSettings = [this](const char* name) {
        Json doc;
        ParseJsonObject(JsonRead::Text(service->db().queryOne("SELECT settings FROM accounts WHERE name = ?", Json::array({name})),
                                       "settings")
                            .toStdString(),
                        doc);
        return doc;
    };
    Json demo = storedSettings("demo");
    EXPECT_EQ(JsonRead::Text(demo["TfaDcSpf"], "selmatchid"), demoPicks);
    EXPECT_TRUE(JsonRead::Boolean(demo, "ir"));

    answerLogin(QStringLiteral("test"), QStringLiteral("test123"));
    win->actloginExecute();
    ASSERT_TRUE(CurUser.IsLogin);
    ASSERT_EQ(CurUser.UserName, QStringLiteral("test"));
    EXPECT_EQ(p->CurrentSel, 0);
    p->actrefresh->trigger();
    waitLoad(p);
    EXPECT_EQ(p->CurrentSel, 0);
    EXPECT_TRUE(p->SelMatchID.isEmpty());
    EXPECT_EQ(b->selitms.Count(), 0);
    EXPECT_FALSE(win->BanIntervalRemind());

    win->actlogoutExecute();
    Json test = storedSettings("test");
    EXPECT_FALSE(JsonRead::Boolean(test, "ir"));
    EXPECT_EQ(JsonRead::Text(test["TfaDcSpf"], "selmatchid"), QString());
    EXPECT_EQ(JsonRead::Text(test["TfaDcSpf"], "selmatchvalue"), QString());
    EXPECT_EQ(ui->unexpected(), 0);
}

// One group asks first whether to go on with it; "取消" ends the submit.
TEST_F(DcBatchTest, OneGroupAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(group(4));
    ASSERT_EQ(b->curgroupcode.Count(), 1);
    QString asked;
    ui->answerDialog([&asked](QDialog* d) {
        asked = QString::fromLatin1(d->metaObject()->className());
        return int(mrCancel);
    });
    b->spsknbtn1->click();
    EXPECT_EQ(asked, QStringLiteral("TfrmMessageBoxin"));
    EXPECT_TRUE(b->spsknbtn1->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

// A history issue chosen in batch mode lands on the normal tab with replay on; the page stays.
TEST_F(DcBatchTest, ReplayReturnsToNormalBetting)
{
    ASSERT_GE(p->cbbissue->count(), 2);
    const bool savedRemind = IssueChangeNotRemind;
    IssueChangeNotRemind = true;
    QPointer<TfaDcSpf> guard(p);
    p->cbbissue->setCurrentIndex(1);
    ASSERT_EVENTUALLY(guard && p->DotType() == dtNone, 15000);
    waitLoad(p);
    IssueChangeNotRemind = savedRemind;
    EXPECT_EQ(LotDetType, dtNone);
    EXPECT_EQ(win->pgBatch->currentIndex(), 0);
    EXPECT_TRUE(p->GetAllowregain());
    EXPECT_TRUE(p->fdcspfltr1->isVisibleTo(p));
    EXPECT_FALSE(b->isVisibleTo(p));
    EXPECT_EQ(p->cbbissue->currentIndex(), 1);
}
}
