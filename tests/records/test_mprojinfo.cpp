// The modify-matches windows against a fresh local service over HTTP (the morning clock, "demo"
// signed in): which rows may change, which matches the drop-down offers, the deadline, the save
// and its refusal, choose-9 and compact single-match plans.
#include "ContentDemoPlans.h"
#include "RecordsFixture.h"

#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"
#include "records/frmMProjInfo.h"

#include <QTableWidget>
#include <memory>

namespace {
using W = TfmMProjInfo;

class MProjInfoTest : public RecordsFixture {
protected:
    std::unique_ptr<W> open(const char* name, int kind)
    {
        const ContentDemoPlan p = FindContentDemoPlan(*service, name);
        auto w = std::make_unique<W>();
        w->hash = p.hash + u'o';
        w->mid = p.mid;
        w->issue = p.issue;
        w->Sp = p.sp;
        w->clot = uint8_t(kind);
        w->faid = PlanId(name);
        w->load();
        return w;
    }
    int64_t PlanId(const char* name)
    {
        return JsonRead::Whole(service->db().queryOne("SELECT id FROM plans WHERE plan_key = ?",
                                                      {std::string(vsvc::DemoPlanKeyPrefix) + "content:" + name}),
                               "id");
    }
    QString StoredMid(int64_t id)
    {
        return JsonRead::Text(service->db().queryOne("SELECT mid FROM plans WHERE id = ?", {id}), "mid");
    }
    static QString Number(const QString& item) { return item.section(u',', 0, 0); }
    int boxes(const QString& text) const
    {
        int n = 0;
        for (const auto& a : ui->asked())
            n += a.kind == QLatin1String("dialog") && a.text.contains(text);
        return n;
    }
};
}

TEST_F(MProjInfoTest, FirstMatchWithAResultClosesThePlanALaterOneDoesNot)
{
    for (const char* kind : {"jc", "dc"}) {
        const int lot = kind == std::string("jc") ? Records::KindJc : Records::KindDcSpf;
        auto first = open((std::string("modify:") + kind + "-first-done").c_str(), lot);
        auto later = open((std::string("modify:") + kind + "-later-done").c_str(), lot);
        for (W* w : {first.get(), later.get()}) {
            // Three matches and the pass types, picks 31 / 3 / 0.
            ASSERT_EQ(w->sg->rowCount(), W::HeaderRows + 4) << kind;
            EXPECT_EQ(w->CellText(W::HeaderRows + 3, 0), QStringLiteral("过关方式:3串1")) << kind;
            EXPECT_EQ(w->CellText(W::HeaderRows, W::ColWin) + w->CellText(W::HeaderRows, W::ColDraw),
                      QStringLiteral("胜平"));
            EXPECT_FALSE(w->CanEdit(W::HeaderRows + 3, 0)) << kind;
            EXPECT_FALSE(w->CanEdit(W::HeaderRows + 1, W::ColHome)) << kind;
        }
        for (int r = W::HeaderRows; r < W::HeaderRows + 3; ++r) {
            EXPECT_FALSE(first->CanEdit(r, 0)) << kind << r;
            EXPECT_TRUE(later->CanEdit(r, 0)) << kind << r;
        }
    }
    // Jingcai shows the SP recorded with the plan, two decimals, and no banker column.
    auto jc = open("modify:jc-later-done", Records::KindJc);
    const QString sp = FindContentDemoPlan(*service, "modify:jc-later-done").sp;
    EXPECT_EQ(jc->CellText(W::HeaderRows + 1, W::ColSp1),
              QString::number(sp.split(u',')[1].split(u'/')[1].toDouble(), 'f', 2));
    EXPECT_TRUE(jc->sg->isColumnHidden(W::ColBanker));
    EXPECT_EQ(jc->issue, service->now().date().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(MProjInfoTest, DropDownOffersMatchesStillOnSaleThatNoRowHolds)
{
    auto w = open("modify:jc-later-done", Records::KindJc);
    const int last = W::HeaderRows + 2;
    const QStringList items = w->EditorItems(last);
    ASSERT_GE(items.size(), 4);
    // The row's own match first, then no match a row holds.
    EXPECT_EQ(Number(items[0]), w->CellText(last, 0));
    for (int r = W::HeaderRows; r <= last; ++r)
        EXPECT_FALSE(items.mid(1).contains(w->CellText(r, 0) + u',' + w->CellText(r, W::ColHome) + u',' +
                                           w->CellText(r, W::ColAway)));
    // A match chosen for one row is gone for the others.
    const QString chosen = Number(items[1]);
    w->ChooseMatch(last, chosen);
    EXPECT_EQ(w->CellText(last, 0), chosen);
    EXPECT_FALSE(w->CellText(last, W::ColId).isEmpty());
    // The finished match's result and its red marks leave with it; the pick stays.
    EXPECT_TRUE(w->CellText(last, W::ColResult).isEmpty());
    EXPECT_EQ(w->CellText(last, W::ColLose), QStringLiteral("负"));
    for (int c = W::ColWin; c <= W::ColSp0; ++c)
        EXPECT_FALSE(w->sg->item(last, c) && w->sg->item(last, c)->font().bold()) << c;
    for (const QString& item : w->EditorItems(W::HeaderRows).mid(1))
        EXPECT_NE(Number(item), chosen);
    // A match that kicked off by the service's time is not offered.
    const TPlanMatch* next = nullptr;
    for (const TPlanMatch& m : w->curitms())
        if (CodeToWeekMatchNo(m.id) == Number(w->EditorItems(W::HeaderRows)[1]))
            next = &m;
    ASSERT_TRUE(next);
    SetServerTime(ParseDateTime(next->dt, QDateTime()).addSecs(60));
    for (const QString& item : w->EditorItems(W::HeaderRows).mid(1))
        EXPECT_NE(Number(item), CodeToWeekMatchNo(next->id));
}

TEST_F(MProjInfoTest, SaveNeedsEveryDeadlineAheadAndTakesTheServiceAnswer)
{
    const int64_t id = PlanId("modify:jc-later-done");
    const QString before = StoredMid(id);
    auto w = open("modify:jc-later-done", Records::KindJc);
    const int last = W::HeaderRows + 2;

    // The finished match's deadline is past: nothing is sent.
    w->btnok->click();
    EXPECT_EQ(boxes(QStringLiteral("您选择的比赛已过销售时间！")), 1);
    EXPECT_EQ(StoredMid(id), before);

    // The pass-type row is never sent as a match.
    w->ChooseMatch(last, Number(w->EditorItems(last)[1]));
    const TModifyMatchesForm f = w->CollectChangedMatches();
    EXPECT_EQ(f.mid.split(u',').size(), 3);
    EXPECT_FALSE(f.mname.contains(QStringLiteral("过关")));
    EXPECT_EQ(w->newmid, f.mid);
    EXPECT_LE(f.fdt, f.ldt);

    // The service refuses a plan that no longer waits: the window stays open for another try.
    service->db().exec("UPDATE plan_records SET ts = 2 WHERE plan_id = ?", {id});
    w->btnok->click();
    EXPECT_EQ(boxes(QStringLiteral("该方案不存在或已不能修改！")), 1);
    EXPECT_NE(w->result(), int(mrOk));
    EXPECT_TRUE(w->btnok->isEnabled());
    EXPECT_EQ(StoredMid(id), before);

    service->db().exec("UPDATE plan_records SET ts = 1 WHERE plan_id = ?", {id});
    w->btnok->click();
    EXPECT_EQ(boxes(QStringLiteral("方案修改成功！")), 1);
    EXPECT_EQ(w->result(), int(mrOk));
    TBetLogQuery q;
    q.ltid = 10;
    q.noPage = true;
    q.end = service->now().date();
    q.start = q.end.addMonths(-2);
    auto log = Api::RunAndGet<TBetLogResult>([&](auto done) { return Records::BetLog(nullptr, q, done); });
    ASSERT_TRUE(log && log->ok);
    const auto it = std::find_if(log->records.begin(), log->records.end(), [&](const TPlanRecord& r) { return r.id == id; });
    ASSERT_NE(it, log->records.end());
    EXPECT_EQ(it->m, w->newmid);
    EXPECT_NE(it->m, before);
}

TEST_F(MProjInfoTest, ChooseNineExpressionAndCompactSingleMatchCodes)
{
    // Choose 9 as one expression: only its picked matches, newmid stays empty, the text rebuilt.
    const ContentDemoPlan r9 = FindContentDemoPlan(*service, "r9");
    auto w = std::make_unique<W>();
    w->hash = r9.hash + u'o';
    w->issue = r9.issue;
    w->clot = Records::KindR9;
    w->load();
    auto original = Api::RunAndGet<TPlanCodeResult>(
        [&](auto done) { return Records::PlanCodeText(nullptr, r9.hash, QStringLiteral("o"), done, 5000); });
    ASSERT_TRUE(original && original->ok);
    QString rest;
    const QStringList items = MergeDanTuoCode(original->text.trimmed(), rest).split(u',');
    const int picked = int(std::count_if(items.begin(), items.end(), [](const QString& i) { return i != QLatin1String("#") && !i.isEmpty(); }));
    ASSERT_GT(picked, 0);
    EXPECT_EQ(w->sg->rowCount(), W::HeaderRows + picked);
    // The same picks, each position written win, draw, lose.
    QString expected = original->text.trimmed();
    for (qsizetype i = 0; i + 1 < expected.size(); ++i)
        if (expected[i] == u'1' && expected[i + 1] == u'3')
            expected.replace(i, 2, QStringLiteral("31"));
    EXPECT_EQ(w->BuildCodeText().toStdString(), expected.toStdString());
    w->newmid = QStringLiteral("x");
    const TModifyMatchesForm f = w->CollectChangedMatches();
    EXPECT_TRUE(w->newmid.isEmpty());
    EXPECT_EQ(f.hash, r9.hash + u'o');
    EXPECT_FALSE(f.fedt.isEmpty());

    // A compact single-match code: no pass-type row, no bankers.
    const ContentDemoPlan dc = FindContentDemoPlan(*service, "dc-compact");
    auto c = std::make_unique<W>();
    c->hash = dc.hash + u'o';
    c->mid = dc.mid;
    c->issue = dc.issue;
    c->clot = Records::KindDcSpf;
    c->load();
    EXPECT_EQ(c->sg->rowCount(), W::HeaderRows + dc.mid.split(u',').size());
    for (int r = W::HeaderRows; r < c->sg->rowCount(); ++r) {
        EXPECT_FALSE(c->CellText(r, 0).contains(QStringLiteral("过关")));
        EXPECT_EQ(c->sg->cellWidget(r, W::ColBanker), nullptr);
    }
    EXPECT_EQ(boxes(QStringLiteral("号码下载失败！")), 0);
}
