// The plan content window against the local service over HTTP, on the demo account's plans whose
// original selections come in every form: jingcai from the winning query and from the bet log,
// a proxy-buy plan with a handicap pick, single-match plans in the list and the compact form,
// a win/lose plan, choose-9 plans as an expression and as single codes, and the failures.
#include "ContentDemoPlans.h"
#include "RecordsFixture.h"

#include "MatchDocs.h"
#include "api/Records.h"
#include "lottery/uLotVocab.h"
#include "records/frmProjInfo.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/rows/uMatchPanel.h"

#include <QTableWidget>
#include <memory>

namespace {

using W = TfmProjInfo;

using DemoPlan = ContentDemoPlan;

class ProjInfoTest : public RecordsSuiteFixture {
protected:
    static DemoPlan Plan(const char* name) { return FindContentDemoPlan(*service, name); }
    // The documents' entries of the plan's matches, in plan order.
    static std::vector<Json> Entries(int kind, const DemoPlan& p)
    {
        const QDate today = service->now().date();
        if (kind == Records::KindJc) {
            const Json doc = MatchDocs::JcMatchData(p.mid, today);
            return {doc["matchs"]["C"]["list"].begin(), doc["matchs"]["C"]["list"].end()};
        }
        return SingleMatchEntries(kind == Records::KindDcSpf ? QStringLiteral("spf") : QStringLiteral("dcsf"), p, today);
    }
    std::unique_ptr<W> open(const DemoPlan& p, int kind, char suffix, const std::function<void(W&)>& set = {})
    {
        auto w = std::make_unique<W>();
        w->hash = p.hash + QLatin1Char(suffix);
        w->mid = kind == Records::KindR9 ? p.issue : p.mid;
        w->issue = p.issue;
        w->clot = uint8_t(kind);
        if (set)
            set(*w);
        w->load();
        return w;
    }
    static QString T(const Json& e, const char* key) { return JsonRead::Text(e, key).trimmed(); }
    // The pick column and the SP column of an outcome code.
    static int PickCol(const QString& code)
    {
        return code == QLatin1String("3") ? W::ColWin : code == QLatin1String("1") ? W::ColDraw : W::ColLose;
    }
    static int SpCol(const QString& code) { return PickCol(code) + 3; }
    static bool Coloured(const W& w, int row, int col, const QColor& colour)
    {
        const QTableWidgetItem* it = w.sg->item(row, col);
        return it && it->foreground().color() == colour && it->font().bold();
    }
    static bool RedBold(const W& w, int row, int col) { return Coloured(w, row, col, Qt::red); }
    static bool Banker(const W& w, int row)
    {
        const auto* tick = qobject_cast<TPngView*>(w.sg->cellWidget(row, W::ColBanker));
        return tick && tick->imageIndex() == 5;
    }
    static QString Picks(const W& w, int row)
    {
        return w.CellText(row, W::ColWin) + w.CellText(row, W::ColDraw) + w.CellText(row, W::ColLose);
    }
    static QString Sp2(const QString& value) { return QString::number(value.toDouble(), 'f', 2); }
};

TEST_F(ProjInfoTest, JingcaiPlanFromTheWinningQueryAndFromTheBetLog)
{
    const DemoPlan p = Plan("jc");
    const std::vector<Json> e = Entries(Records::KindJc, p);
    ASSERT_EQ(e.size(), 3u);

    // The winning query: no SP, handicap, settled-SP or banker columns.
    auto q = open(p, Records::KindJc, 'O', [](W& x) { x.showSP = false; });
    ASSERT_EQ(q->sg->rowCount(), W::HeaderRows + 3 + 1);
    for (int c : {W::ColLet, W::ColSp3, W::ColSp1, W::ColSp0, W::ColKjSp, W::ColBanker})
        EXPECT_EQ(q->sg->columnWidth(c), 0) << c;
    EXPECT_EQ(q->clientSize().width(), 762 - 27 - 40 - 40 - 150);
    EXPECT_EQ(q->height(), 6 * 24 + 46);
    EXPECT_EQ(q->CellText(5, 0), QStringLiteral("过关方式:2串1,3串1"));
    EXPECT_EQ(q->sg->item(5, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(q->sg->columnSpan(5, 0), W::ColCount);
    for (int k = 0; k < 3; ++k) {
        const int row = W::HeaderRows + k;
        EXPECT_EQ(q->CellText(row, W::ColNo), CodeToWeekMatchNo(T(e[k], "id")));
        EXPECT_EQ(q->CellText(row, W::ColLeague), T(e[k], "name"));
        EXPECT_EQ(q->sg->item(row, W::ColLeague)->background().color(), LeagueColor(JsonRead::Whole(e[k], "cl")));
        EXPECT_EQ(q->sg->item(row, W::ColLeague)->foreground().color(), QColor(Qt::white));
        EXPECT_EQ(q->CellText(row, W::ColAway), T(e[k], "awary"));
        EXPECT_EQ(q->CellText(row, W::ColResult), SpfResultText(T(e[k], "spf_rs")));
        EXPECT_EQ(q->lstkjrs.value(k), T(e[k], "spf_rs"));
        EXPECT_EQ(q->lstkjrqrs.value(k), T(e[k], "spf_rqrs"));
        EXPECT_EQ(Banker(*q, row), k == 0) << k;
        // The SP of the result in red bold, the pick on it too when there is one.
        const QString r = T(e[k], "spf_rs");
        EXPECT_TRUE(RedBold(*q, row, SpCol(r))) << k;
        EXPECT_EQ(RedBold(*q, row, PickCol(r)), k < 2) << k;
    }
    // The banker picked the result and another, the second match the result, the third two others.
    EXPECT_EQ(Picks(*q, 2).size(), 2);
    EXPECT_EQ(Picks(*q, 3), q->CellText(3, W::ColResult));
    EXPECT_EQ(Picks(*q, 4).size(), 2);
    EXPECT_FALSE(Picks(*q, 4).contains(q->CellText(4, W::ColResult)));

    // The bet log: the plan's own SPs in place of the match data's; a short list leaves the
    // matches after it on the match data's.
    const QStringList sps = p.sp.split(u',');
    ASSERT_EQ(sps.size(), 3);
    for (const QString& given : {p.sp, sps[0]}) {
        auto b = open(p, Records::KindJc, 'o', [&](W& x) { x.Sp = given; });
        EXPECT_EQ(b->clientSize().width(), 762 - 27 - 40 - 40);
        EXPECT_EQ(b->sg->columnWidth(W::ColSp1), 50);
        const int items = int(given.split(u',').size());
        for (int k = 0; k < 3; ++k) {
            const QStringList own = sps[k].split(u'/');
            const char* keys[3] = {"spf_sp3", "spf_sp1", "spf_sp0"};
            for (int i = 0; i < 3; ++i) {
                const QString current = SpText(JsonRead::Number(e[k], keys[i]));
                ASSERT_NE(Sp2(own[i]), current);
                EXPECT_EQ(b->CellText(W::HeaderRows + k, W::ColSp3 + i), k < items ? Sp2(own[i]) : current) << k << i;
            }
        }
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoTest, ProxyBuyPlanShowsHandicapBankerColumnsAndTheSinglePass)
{
    const DemoPlan p = Plan("jc-dg");
    const std::vector<Json> e = Entries(Records::KindJc, p);
    ASSERT_EQ(e.size(), 3u);
    auto w = open(p, Records::KindJc, 'o', [&](W& x) {
        x.blotDaiGo = true;
        x.Sp = p.sp;
    });
    EXPECT_EQ(w->sg->columnWidth(W::ColLet), 27);
    EXPECT_EQ(w->sg->columnWidth(W::ColBanker), 40);
    EXPECT_EQ(w->sg->columnWidth(W::ColKjSp), 0);
    EXPECT_EQ(w->clientSize().width(), 762 - 40);
    ASSERT_EQ(w->sg->rowCount(), W::HeaderRows + 3 + 1);
    EXPECT_EQ(w->CellText(5, 0), QStringLiteral("过关方式:单关"));

    // The handicap pick keeps the handicap and shows the handicap result with the handicap SPs.
    const QStringList own = p.sp.split(u',')[0].split(u'/');
    ASSERT_EQ(own.size(), 6);
    const QString rq = T(e[0], "spf_rqrs");
    EXPECT_EQ(w->CellText(2, W::ColLet), T(e[0], "letball"));
    EXPECT_NE(w->CellText(2, W::ColLet), QString());
    EXPECT_EQ(w->CellText(2, W::ColResult), SpfResultText(rq));
    EXPECT_TRUE(RedBold(*w, 2, PickCol(rq)));
    EXPECT_EQ(Picks(*w, 2).size(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->CellText(2, W::ColSp3 + i), Sp2(own[3 + i]));
    // A plain pick empties the handicap and shows the plain result with the plain SPs.
    EXPECT_EQ(w->CellText(3, W::ColLet), QString());
    EXPECT_EQ(w->CellText(3, W::ColResult), SpfResultText(T(e[1], "spf_rs")));
    EXPECT_EQ(w->CellText(3, W::ColSp3), Sp2(p.sp.split(u',')[1].split(u'/')[0]));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoTest, SingleMatchPlansInTheListAndTheCompactForm)
{
    // The list form with a banker: void results, a handicap of 0, the settled SPs.
    const DemoPlan p = Plan("dc");
    const std::vector<Json> e = Entries(Records::KindDcSpf, p);
    ASSERT_EQ(e.size(), 4u);
    auto w = open(p, Records::KindDcSpf, 'o');
    ASSERT_EQ(w->sg->rowCount(), W::HeaderRows + 4 + 1);
    EXPECT_EQ(w->CellText(6, 0), QStringLiteral("过关方式:3串1,4串1"));
    EXPECT_EQ(w->clientSize().width(), 762 - 150);
    EXPECT_EQ(w->sg->columnWidth(W::ColBanker), 40);
    EXPECT_EQ(T(e[0], "spf_rs"), QStringLiteral("*"));
    EXPECT_EQ(T(e[1], "spf_rs"), QStringLiteral("-1"));
    EXPECT_EQ(w->CellText(2, W::ColResult), QStringLiteral("延"));
    EXPECT_EQ(w->CellText(3, W::ColResult), QStringLiteral("延"));
    EXPECT_EQ(T(e[2], "let"), QStringLiteral("0"));
    EXPECT_EQ(w->CellText(4, W::ColLet), QString());
    EXPECT_EQ(w->CellText(5, W::ColLet), T(e[3], "let"));
    EXPECT_TRUE(Banker(*w, 2));
    EXPECT_FALSE(Banker(*w, 3));
    EXPECT_EQ(Picks(*w, 3), QStringLiteral("平负"));
    for (int row = 2; row < 6; ++row) {
        EXPECT_TRUE(RedBold(*w, row, W::ColKjSp)) << row;
        EXPECT_EQ(w->CellText(row, W::ColKjSp), SpText(JsonRead::Number(e[size_t(row - 2)], "spf_sp"))) << row;
    }
    EXPECT_TRUE(RedBold(*w, 4, PickCol(T(e[2], "spf_rs"))));

    // The compact form from the winning query: its pass type given; a match without a settled
    // SP shows the current SP of its outcome in silver.
    const DemoPlan c = Plan("dc-compact");
    const std::vector<Json> ce = Entries(Records::KindDcSpf, c);
    ASSERT_EQ(ce.size(), 3u);
    auto cw = open(c, Records::KindDcSpf, 'O', [](W& x) {
        x.showSP = false;
        x.filterchuan = QStringLiteral("3串1");
    });
    ASSERT_EQ(cw->sg->rowCount(), W::HeaderRows + 3 + 1);
    EXPECT_EQ(cw->CellText(5, 0), QStringLiteral("过关方式:3串1"));
    EXPECT_EQ(Picks(*cw, 2).size(), 2);
    int unsettled = 0;
    for (int k = 0; k < 3; ++k) {
        if (JsonRead::Number(ce[k], "spf_sp") != 0)
            continue;
        ++unsettled;
        const int row = W::HeaderRows + k;
        EXPECT_EQ(cw->CellText(row, W::ColKjSp), cw->CellText(row, SpCol(T(ce[k], "spf_rs"))));
        EXPECT_NE(cw->CellText(row, W::ColKjSp), QString());
        EXPECT_TRUE(Coloured(*cw, row, W::ColKjSp, QColor(0xC0, 0xC0, 0xC0)));
    }
    EXPECT_GE(unsettled, 1);

    // Win/lose: no draw column, and a compact code never gets a pass-type row.
    const DemoPlan sf = Plan("dcsf");
    auto sw = open(sf, Records::KindDcSf, 'O', [](W& x) {
        x.showSP = false;
        x.filterchuan = QStringLiteral("4串1");
    });
    EXPECT_EQ(sw->sg->rowCount(), W::HeaderRows + 4);
    EXPECT_EQ(sw->sg->columnWidth(W::ColDraw), 0);
    for (int col : {W::ColLet, W::ColWin, W::ColLose})
        EXPECT_EQ(sw->sg->columnWidth(col), 40) << col;
    EXPECT_EQ(Picks(*sw, 3), QStringLiteral("胜负"));
    EXPECT_EQ(sw->CellText(3, W::ColSp1), QString());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoTest, ChooseNineExpressionAndSingleCodes)
{
    auto x = open(Plan("r9"), Records::KindR9, 'o');
    ASSERT_EQ(x->sg->rowCount(), W::HeaderRows + 14);
    EXPECT_EQ(x->clientSize().width(), 762 - 27 - 40 - 150);
    EXPECT_TRUE(Banker(*x, 2));
    EXPECT_FALSE(Banker(*x, 3));
    EXPECT_EQ(Picks(*x, 4).size(), 2);
    EXPECT_EQ(Picks(*x, 7).size(), 2);
    EXPECT_EQ(Picks(*x, 3).size(), 1);
    for (int row = 11; row < 16; ++row)
        EXPECT_EQ(Picks(*x, row), QString()) << row;
    EXPECT_FALSE(x->CellText(2, W::ColResult).isEmpty());
    EXPECT_TRUE(RedBold(*x, 3, W::ColWin) || RedBold(*x, 3, W::ColDraw) || RedBold(*x, 3, W::ColLose));

    // Single codes "03##331131#0##", "33#30#0##1#333", "00033###03#1#1": their union.
    auto s = open(Plan("r9-single"), Records::KindR9, 'O', [](W& x) { x.showSP = false; });
    const std::pair<int, const char*> unions[] = {{0, "胜负"}, {1, "胜负"}, {2, "负"}, {3, "胜"},
                                                  {6, "平负"}, {8, "胜负"}, {10, ""}, {13, "胜平"}};
    for (const auto& [position, picks] : unions)
        EXPECT_EQ(Picks(*s, W::HeaderRows + position), QString::fromUtf8(picks)) << position;
    for (int row = 2; row < 16; ++row)
        EXPECT_FALSE(Banker(*s, row)) << row;
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoTest, FailuresKeepWhatWasFilled)
{
    const DemoPlan p = Plan("jc");
    const std::vector<Json> e = Entries(Records::KindJc, p);
    ASSERT_EQ(e.size(), 3u);

    // A code file the service does not have: the matches stay, no picks, no word.
    DemoPlan missing = p;
    missing.hash = QString(32, u'0');
    auto m = open(missing, Records::KindJc, 'o');
    EXPECT_EQ(m->sg->rowCount(), W::HeaderRows + 3);
    EXPECT_EQ(m->CellText(2, W::ColHome), T(e[0], "home"));
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(Picks(*m, row), QString()) << row;
    EXPECT_EQ(m->height(), 5 * 24 + 46);

    // An SP item with fewer values than the pick needs: the filling stops there.
    auto s = open(p, Records::KindJc, 'o', [](W& x) { x.Sp = QStringLiteral("1.5/2"); });
    EXPECT_FALSE(Picks(*s, 2).isEmpty());
    EXPECT_EQ(s->CellText(2, W::ColSp3), SpText(JsonRead::Number(e[0], "spf_sp3")));
    EXPECT_EQ(Picks(*s, 3), QString());
    EXPECT_EQ(s->sg->rowCount(), W::HeaderRows + 3 + 1);
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_EQ(boxes(Records::PlanInfoFailedText), 0);

    // No match data (an issue the service does not know): the box, and an empty grid.
    ui->answerDialog(mrOk);
    auto n = open({p.hash, QStringLiteral("1,2"), QStringLiteral("1"), QString()}, Records::KindDcSpf, 'o');
    EXPECT_EQ(boxes(Records::PlanInfoFailedText), 1);
    EXPECT_EQ(n->sg->rowCount(), W::HeaderRows);
    EXPECT_EQ(n->height(), 2 * 24 + 46);
    EXPECT_EQ(ui->unexpected(), 0);
}
}
