// The single-match win/lose page in the real main window against the local service: the
// football-only view (rows and picker counts, a history issue ticking it again), "已截止" from the
// last football match, the requests with "ltid" 2 and "ct" 1, the entry of matches, the machine
// pick with its priority order, the pick orders of the local filter, the distribution window and
// the batch submit of win/lose groups.
#include "DcPageFixture.h"

#include "PlanCharge.h"
#include "PlanStore.h"
#include "ServiceDb.h"
#include "api/Purchase.h"
#include "base/state/Money.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "single/fraDcBetBatch.h"
#include "single/fraDcSf.h"
#include "single/frmDistributionSf.h"
#include "single/frmMachineMatchdcsf.h"
#include "ui/codes/frmEntryMatch.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/SkinKit.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/rows/uDcMatchRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <mutex>

namespace {

TEST(DcSfPriorityOrder, HighestFirstByExchange)
{
    // (match number, priority) in list order -> match numbers after ordering.
    const struct {
        QList<QPair<int, int>> in;
        QList<int> numbers;
    } cases[] = {
        {{{1, 3}, {3, 5}, {4, 3}, {5, 1}, {8, 2}}, {3, 1, 4, 8, 5}},
        // Not a stable order: the two 1s come out reversed.
        {{{1, 1}, {2, 1}, {3, 2}}, {3, 2, 1}},
    };
    for (const auto& c : cases) {
        QList<QPair<int, int>> order = c.in;
        TfaDcSf::OrderByPriority(order);
        QList<int> numbers;
        for (const auto& e : order)
            numbers << e.first;
        EXPECT_EQ(numbers, c.numbers);
    }
}

class DcSfPageTest : public DcPageFixtureOf<TfaDcSf> {
protected:
    DcSfPageTest() : DcPageFixtureOf<TfaDcSf>(LotKind::DcSf) {}
    static int otherSportRows(TfaDcSf* p, bool& allDisabled)
    {
        int n = 0;
        allDisabled = true;
        for (const TDcRowView& v : p->RowViews())
            if (v.item && !TfaDcSf::IsFootball(*v.item)) {
                ++n;
                allDisabled = allDisabled && !v.enabled;
            }
        return n;
    }
    // The sum of the counts of one array of the league and date picker's document.
    static int64_t pickerCount(const TfaDcSf* p, const char* array)
    {
        int64_t n = 0;
        if (const Json* entries = JsonRead::Array(p->jseventpick, array))
            for (const Json& e : *entries)
                n += JsonRead::Whole(e, "count");
        return n;
    }
    // The loaded matches still to kick off, football only or all.
    static int64_t toCome(const TfaDcSf* p, bool footballOnly)
    {
        int64_t n = 0;
        for (const TDcItemPtr& it : p->curitms->All())
            n += it->MatchTime >= GetServerTime() && (!footballOnly || TfaDcSf::IsFootball(*it)) ? 1 : 0;
        return n;
    }
    // The rows that take picks, in grid order.
    static QList<TDcSfDetailRowGrd*> pickable(const TfaDcSf* p)
    {
        QList<TDcSfDetailRowGrd*> rows;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->rball->isEnabled())
                rows << static_cast<TDcSfDetailRowGrd*>(row);
        return rows;
    }
    // The rows of a sale day ("yyyy-MM-dd") and the match numbers ticked among them.
    static QList<TDcRowView> rowsOf(const TfaDcSf* p, const QString& day)
    {
        QList<TDcRowView> out;
        for (const TDcRowView& v : p->RowViews())
            if (v.item && TfaDcPage::SaleDayText(*v.item) == day)
                out << v;
        return out;
    }
    void answerReminder()
    {
        ui->answerDialog([](QDialog* d) {
            auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
            if (dlg)
                dlg->btnok->click();
            return dlg ? dlg->result() : int(mrCancel);
        });
    }
};

// With "只显示足球" ticked another sport has no row and counts neither under its league nor
// under its sale day; unticked, its rows show with every control disabled and it counts.
TEST_F(DcSfPageTest, FootballOnlyBoxHidesOrDisablesOtherSports)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->spAllmatchs->isChecked());
    bool disabled = false;
    EXPECT_EQ(otherSportRows(p, disabled), 0);
    ASSERT_LT(toCome(p, true), toCome(p, false));
    EXPECT_EQ(pickerCount(p, "grpdate"), toCome(p, true));
    EXPECT_EQ(pickerCount(p, "letname5") + pickerCount(p, "letname"), toCome(p, true));

    p->spAllmatchs->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherSportRows(p, disabled) > 0; }, 15000));
    waitLoad(p);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(pickerCount(p, "grpdate"), toCome(p, false));
    EXPECT_EQ(pickerCount(p, "letname5") + pickerCount(p, "letname"), toCome(p, false));

    p->spAllmatchs->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherSportRows(p, disabled) == 0 && !p->RowViews().isEmpty(); }, 15000));
}

// The column titles without "平局", each over its column of the rows (which carry the sport
// after the time).
TEST_F(DcSfPageTest, TitlesStandOverTheirColumns)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    const QList<TDcSfDetailRowGrd*> rows = pickable(p);
    ASSERT_FALSE(rows.isEmpty());
    TDcSfDetailRowGrd* row = rows.first();
    EXPECT_TRUE(p->spsknstdlbl7->isHidden());
    const auto title = [p](const char* name) { return p->pnltitle->findChild<QLabel*>(QString::fromLatin1(name)); };
    const struct {
        QLabel* title;
        QRect column;   // in the row
    } columns[] = {
        {title("lblttmatch"), row->lblmatch->geometry()}, {title("lbltthost"), row->lblhost->geometry()},
        {title("lblttrq"), row->lblrq->geometry()},       {title("lblttaway"), row->lblaway->geometry()},
        {title("lblttxi"), row->btnxi->geometry()},       {title("lbltt3"), row->rbsp3->geometry()},
        {title("lbltt0"), row->rbsp0->geometry()},        {title("lblttall"), row->rball->geometry()},
        {p->spsknstdlbl11, row->rbdan()->geometry()},
    };
    for (const auto& c : columns) {
        ASSERT_NE(c.title, nullptr);
        SCOPED_TRACE(c.title->text().toStdString());
        const int centre = c.title->mapTo(p, QPoint(c.title->width() / 2, 0)).x();
        const int left = row->mapTo(p, c.column.topLeft()).x();
        EXPECT_GE(centre, left);
        EXPECT_LE(centre, left + c.column.width());
    }
}

// The current issue's last match is another sport's, already played, while its last football
// match is still open: "已截止" stays unticked. A history issue chosen with the box unticked
// ticks it again and replays football only, every match ended.
TEST_F(DcSfPageTest, EndedBoxAndHistoryIssueFollowFootball)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    const TDcItem* last = p->curitms->Items(p->curitms->Count() - 1);
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(TfaDcSf::IsFootball(*last));
    ASSERT_LT(ParseDateTime(JsonRead::Text(last->Js(), "dt_mk"), TDateTime()), GetServerTime());
    EXPECT_FALSE(p->ckEnd->isChecked());

    p->spAllmatchs->click();
    waitLoad(p);
    ASSERT_FALSE(p->spAllmatchs->isChecked());
    ASSERT_GT(p->cbbissue->count(), 1);
    answerReminder();
    p->cbbissue->setCurrentIndex(1);
    waitLoad(p);
    EXPECT_TRUE(p->GetAllowregain());
    EXPECT_TRUE(p->spAllmatchs->isChecked());
    EXPECT_TRUE(p->ckEnd->isChecked());
    bool disabled = false;
    EXPECT_EQ(otherSportRows(p, disabled), 0);
    EXPECT_FALSE(p->RowViews().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// "录入场次" gives every typed match both outcomes, never a draw; the local filter reads the
// pick orders padded with "2" ("3" -> "322", "30" -> "302") and, with no draw shown, no odds
// orders: an odds condition only warns.
TEST_F(DcSfPageTest, EntryGivesBothOutcomesAndTheFilterHasNoOddsOrder)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    const QList<TDcSfDetailRowGrd*> rows = pickable(p);
    ASSERT_GE(rows.size(), 4);
    QStringList numbers;
    for (int k = 0; k < 4; ++k)
        numbers << QString::number(rows[k]->FDataItm->Index);
    ui->answerDialog([&numbers](QDialog* d) {
        auto* dlg = qobject_cast<TfmEntryMatch*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->edmatch->setText(numbers.join(u' '));
        return int(mrOk);
    });
    p->actEntryMatch->trigger();
    EXPECT_EQ(p->CurrentSel, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(rows[k]->sort310value(), QStringLiteral("30")) << k;

    // Picked by hand in the order given.
    p->ClearCheck();
    const QStringList picks{QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("03")};
    for (int k = 0; k < 4; ++k)
        for (QChar c : picks[k])
            rows[k]->BoxOf(c.digitValue())->click();
    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    ASSERT_EQ(pickOrder.size(), 3);
    QStringList perRow;
    for (int r = 0; r < 4; ++r)
        perRow << QString(pickOrder[0][r]) + pickOrder[1][r] + pickOrder[2][r];
    EXPECT_EQ(perRow, QStringList({"322", "302", "022", "032"}));
    EXPECT_TRUE(oddsOrder.isEmpty());

    // Nine codes of home wins and losses; the favourite hit four times would pass none of them.
    QStringList codes;
    for (int n = 0; n < 9; ++n) {
        QString code;
        for (int k = 0; k < 4; ++k)
            code += (n >> k) & 1 ? u'0' : u'3';
        codes << code;
    }
    ASSERT_TRUE(p->CurCode.Fill(codes.join(u','), QString()));
    p->ShowCode(1);
    p->fdcspfltr1->edtbefore->setText(QStringLiteral("16"));
    answerFavouriteHitsFour();
    ui->answerDialog(mrOk);   // the warning
    const size_t asked = ui->asked().size();
    p->actfilter_old->trigger();
    ASSERT_EQ(ui->asked().size(), asked + 2);
    EXPECT_TRUE(ui->asked()[asked + 1].text.contains(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！")));
    EXPECT_EQ(p->CurCode.Count(), 9);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The machine pick over today's sale day of eight football matches of priorities 3, 0, 5, 3, 1,
// 0, 0, 2: preferring priority, count 4 takes 5, 3, 3, 2 by match number; count 7 all five of
// priority and two more of the day at random; nine asked of eight tells the shortfall, and
// "返回重选" asks again with the same answer; with three of them moved to the next day, four of
// the five left take all five without a word.
TEST_F(DcSfPageTest, MachinePickByDayAndPriority)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    const QString today = GetServerTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QList<TDcRowView> day = rowsOf(p, today);
    ASSERT_EQ(day.size(), 8);
    QList<int> priorities;
    for (const TDcRowView& v : day) {
        priorities << v.item->Priority;
        ASSERT_TRUE(v.enabled);
    }
    ASSERT_EQ(priorities, (QList<int>{3, 0, 5, 3, 1, 0, 0, 2}));
    const auto numberAt = [&](int k) { return day[k].item->Index; };

    // Answers the dialog with the day, the count and the priority box; notes what it offered.
    QString offered;
    const auto answer = [&](int count, bool priority) {
        ui->answerDialog([&, count, priority](QDialog* d) {
            auto* dlg = qobject_cast<TfmMachineMatchdcsf*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            offered = QStringLiteral("%1,%2,%3").arg(dlg->cbbtiempo->currentText()).arg(dlg->value()).arg(
                dlg->ckop->isChecked() ? 0 : 1);
            const int index = dlg->cbbtiempo->findText(today);
            EXPECT_GE(index, 0);
            dlg->SelectDayIndex(index);
            dlg->setvalue(count);
            if (dlg->ckop->isChecked() != priority)
                dlg->ckop->click();
            dlg->btnok->click();
            return dlg->result();
        });
    };
    const auto ticked = [&](const QString& d) {
        QList<int> out;
        for (const TDcRowView& v : rowsOf(p, d))
            if (v.picks == QStringLiteral("30"))
                out << v.item->Index;
        return out;
    };

    const struct {
        const char* name;
        int count;
        bool priority;
        QList<int> numbers;   // ticked for certain
        int picked;
        QString told;         // the shortfall message; empty: none
    } cases[] = {
        {"priority, four", 4, true, {numberAt(0), numberAt(2), numberAt(3), numberAt(7)}, 4, {}},
        {"priority, seven", 7, true, {numberAt(0), numberAt(2), numberAt(3), numberAt(4), numberAt(7)}, 7, {}},
        {"nine of eight", 9, false, {}, 8, QStringLiteral("符合您选择条件的比赛只有8场!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int shown = int(boxTexts().size());
        answer(c.count, c.priority);
        if (!c.told.isEmpty()) {
            ui->answerDialog(int(mrNo));   // "返回重选"
            ui->answerDialog([&offered](QDialog* d) {   // the dialog again: cancelled
                auto* dlg = qobject_cast<TfmMachineMatchdcsf*>(d);
                if (dlg)
                    offered = QStringLiteral("%1,%2,%3").arg(dlg->cbbtiempo->currentText()).arg(dlg->value()).arg(
                        dlg->ckop->isChecked() ? 0 : 1);
                return int(mrCancel);
            });
        }
        p->actMachineSel->trigger();
        const QList<int> picked = ticked(today);
        EXPECT_EQ(picked.size(), c.picked);
        EXPECT_EQ(p->CurrentSel, c.picked);
        for (int n : c.numbers)
            EXPECT_TRUE(picked.contains(n)) << n;
        if (c.told.isEmpty()) {
            EXPECT_EQ(int(boxTexts().size()), shown);
        } else {
            EXPECT_TRUE(boxTexts().value(shown).startsWith(c.told)) << boxTexts().value(shown).toStdString();
            EXPECT_EQ(offered, QStringLiteral("%1,%2,1").arg(today).arg(c.count));
        }
        EXPECT_TRUE(p->Fstr.isEmpty());
    }

    // Five of the day left: every one of them for a count of 4, silently.
    for (int k = 5; k < 8; ++k)
        day[k].item->MatchTime = day[k].item->MatchTime.addDays(1);
    p->ckEndClick();   // rebuilds the grid
    ASSERT_EQ(rowsOf(p, today).size(), 5);
    const int shown = int(boxTexts().size());
    answer(4, true);
    p->actMachineSel->trigger();
    EXPECT_EQ(ticked(today).size(), 5);
    EXPECT_EQ(p->CurrentSel, 5);
    EXPECT_EQ(int(boxTexts().size()), shown);
    EXPECT_EQ(ui->unexpected(), 0);
}

class DcSfPlanTest : public DcSfPageTest {
protected:
    void SetUp() override
    {
        DcSfPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // The service notes what the page sends for the win/lose smart filter and purchase.
        for (int type : {int(ptNode), int(ptPurchase)})
            m_original[type] = vsvc::registerPlanHandler(
                LotKind::DcSf, type, [this, type](vsvc::MethodCall& call, int ltid, int t) {
                    {
                        const std::lock_guard<std::mutex> lock(m_lock);
                        m_sent.push_back(call.params);
                    }
                    return m_original.at(type)(call, ltid, t);
                });
    }
    void TearDown() override
    {
        for (auto& [type, handler] : m_original)
            vsvc::registerPlanHandler(LotKind::DcSf, type, handler);
        DcSfPageTest::TearDown();
    }
    std::vector<Json> sent()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_sent;
    }
    static QString keys(const Json& params)
    {
        QStringList out;
        for (auto it = params.begin(); it != params.end(); ++it)
            out << QString::fromStdString(it.key());
        return out.join(u' ');
    }

    std::map<int, vsvc::PlanHandler> m_original;
    std::mutex m_lock;
    std::vector<Json> m_sent;
};

// The smart filter and the proxy purchase send "ltid" 2 in their places and "ct" 1 whatever
// the stored prize choice; the plans are the win/lose kind's with codes of "3" and "0"; the
// distribution window is the win/lose one.
TEST_F(DcSfPlanTest, RequestsCarryTheKindAndHighestPrize)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    AllowRepeatNotRemind = false;
    const QList<TDcSfDetailRowGrd*> rows = pickable(p);
    ASSERT_GE(rows.size(), 4);
    for (int k = 0; k < 4; ++k)
        rows[k]->rball->click();
    TfaDcFilterFrame* f = p->fdcspfltr1;
    if (f->rbwin)
        f->rbwin->setChecked(true);   // "中奖优先", hidden on this page
    f->edtafter->setText(QStringLiteral("10"));
    p->actselect->trigger();
    ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 60000);
    QCoreApplication::processEvents();
    ASSERT_EQ(p->CurCode.Count(), 10);
    for (int32_t i = 0; i < p->CurCode.Count(); ++i)
        EXPECT_TRUE(QString(p->CurCode.GetStringCode(i)).remove(u'3').remove(u'0').isEmpty())
            << p->CurCode.GetStringCode(i).toStdString();

    // The distribution of the codes: the win/lose window with its two legends.
    bool twoOutcomes = false;
    ui->answerDialog([&twoOutcomes](QDialog* d) {
        auto* dlg = qobject_cast<TfmDistributionSf*>(d);
        twoOutcomes = dlg && dlg->lbl3 && dlg->lbl0 && !dlg->lbl1 && !dlg->lbltext->isVisibleTo(dlg)
                      && dlg->lbl3->isVisibleTo(dlg) && dlg->flag() == QStringLiteral("d");
        return int(mrCancel);
    });
    p->actDistribution->trigger();
    EXPECT_TRUE(twoOutcomes);

    service->db().exec("UPDATE accounts SET rmb = 1000, fl = 100000 WHERE name = 'demo'");
    ui->answerDialog([](QDialog* d) { return qobject_cast<TfmDgConfirm*>(d) ? int(mrOk) : int(mrCancel); });
    ui->answerDialog(mrOk);   // the success box
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));

    const std::vector<Json> requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(keys(requests[0]), QStringLiteral("fs mid number Type ltid issue code bcount ct repl lten cover"));
    EXPECT_EQ(keys(requests[1]),
              QStringLiteral("ltid fs mid number Type issue code pdes multiple ct bcount lten cover filterservicefee"));
    for (const Json& r : requests) {
        EXPECT_EQ(JsonRead::Whole(r, "ltid"), 2);
        EXPECT_EQ(JsonRead::Whole(r, "ct"), 1);
    }
    const Json bought = service->db().queryOne("SELECT b.ltid, r.mkt FROM proxy_buys b JOIN plan_records r"
                                               " ON r.plan_id = b.plan_id ORDER BY b.plan_id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(bought, "ltid"), 2);
    EXPECT_EQ(JsonRead::Text(bought, "mkt"), QStringLiteral("奖金优先"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// Batch betting on the win/lose page: no type to choose; five whole matches at 4串1 and ratio
// 10 make the groups 1-4 and 2-5 of 16 bets keeping 2 each, sent as "SF|" groups with
// "make_type" 1 and "ltid" 2; bought, the task and its plans are the win/lose kind's and the
// balances fall by what the service took.
TEST_F(DcSfPageTest, BatchSubmitOfWinLoseGroups)
{
    LotDetType = dtBatch;
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    TfaDcBetBatch* b = p->fDcBetbatch;
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisibleTo(p));
    p->SetBanIntervalRemind(true);
    EXPECT_EQ(b->curlot, 2);
    EXPECT_FALSE(b->splbl1->isVisibleTo(b));
    EXPECT_FALSE(b->spskncmbx1->isVisibleTo(b));
    const int64_t lastDemoTask =
        JsonRead::Whole(service->db().queryOne("SELECT COALESCE(MAX(i), 0) AS i FROM batch_tasks"), "i");

    if (b->cktime->isChecked())
        b->cktime->click();
    const QList<TDcSfDetailRowGrd*> rows = pickable(p);
    ASSERT_GE(rows.size(), 5);
    for (int k = 0; k < 5; ++k)
        rows[k]->rball->click();
    ASSERT_EQ(b->selDcSfitms.Count(), 5);
    b->spsknbtn2->click();
    ASSERT_EQ(b->curgroupcode.Count(), 2);
    for (const TDcGroup& g : b->curgroupcode.Groups()) {
        EXPECT_EQ(g.Bets, 16);
        EXPECT_EQ(g.Countafter, 2);
    }
    const Json params = Purchase::BatchFilterParams(b->BatchForm(1, 0, 1)).json();
    EXPECT_EQ(params["make_type"], 1);
    EXPECT_EQ(params["ltid"], 2);
    ASSERT_EQ(params["batch"].size(), 2u);
    for (const Json& g : params["batch"])
        EXPECT_EQ(g["code"], "SF|0=3/0,1=3/0,2=3/0,3=3/0|4*1");

    service->db().exec("UPDATE accounts SET rmb = 100, cj = 0, fl = 10000 WHERE name = 'demo'");
    CurUser.RMB = 100;
    CurUser.CJB = 0;
    CurUser.FL = 10000;
    const AccountProbe::Mark mark = account().mark();
    ui->answerDialog([](QDialog* d) { return qobject_cast<TfmDgConfirm*>(d) ? int(mrOk) : int(mrCancel); });
    ui->answerDialog(mrOk);   // the success box
    b->spsknbtn1->click();
    ASSERT_EVENTUALLY(b->spsknbtn1->isEnabled() && !ScreenCursorBusy(), 60000);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的批量代购请求已提交，请在投注记录中查询！"));
    const Json task = service->db().queryOne("SELECT i, ltid, mkt, gc FROM batch_tasks WHERE i > ?", {lastDemoTask});
    EXPECT_EQ(JsonRead::Whole(task, "ltid"), 2);
    EXPECT_EQ(JsonRead::Whole(task, "mkt"), 2);
    EXPECT_EQ(JsonRead::Whole(task, "gc"), 2);
    const Json plans = service->db().query("SELECT p.ltid FROM batch_task_plans t JOIN plans p ON p.id = t.plan_id"
                                           " WHERE t.task_id = ?",
                                           {JsonRead::Whole(task, "i")});
    ASSERT_EQ(plans.size(), 2u);
    for (const Json& plan : plans)
        EXPECT_EQ(JsonRead::Whole(plan, "ltid"), 2);
    const AccountProbe::Balances taken = mark.taken();
    EXPECT_DOUBLE_EQ(taken.rmb, 8);
    EXPECT_DOUBLE_EQ(taken.fl, double(ProxyCoinFee(4, vsvc::proxyFeeRate(service->db()))));
    mark.expectClientFellByTaken();
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
