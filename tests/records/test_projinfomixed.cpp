// The content windows of jingcai plans that mix plain and handicap picks, against the local
// service over HTTP on the demo account's mixed plans: the two-row window of a proxy-buy plan
// (a banker picked only on the handicap, an SP item of three values, a text without pass types)
// and the home-side window (a home win after -1, a draw after +1, a match put off, one not yet
// played, the pass types), and the failures.
#include "ContentDemoPlans.h"
#include "RecordsFixture.h"

#include "MatchDocs.h"
#include "api/Records.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"
#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfohh.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/rows/uMatchPanel.h"

#include <QLabel>
#include <QTableWidget>
#include <memory>

namespace {

using HH = TfmProjInfoJcHH;
using Home = TfmProjInfohh;

class ProjInfoMixedTest : public RecordsSuiteFixture {
protected:
    static ContentDemoPlan Plan(const char* name) { return FindContentDemoPlan(*service, name); }
    static std::vector<Json> Entries(const ContentDemoPlan& p)
    {
        const Json doc = MatchDocs::JcMatchData(p.mid, service->now().date());
        return {doc["matchs"]["C"]["list"].begin(), doc["matchs"]["C"]["list"].end()};
    }
    template <typename W>
    std::unique_ptr<W> open(const ContentDemoPlan& p, const std::function<void(W&)>& set = {})
    {
        auto w = std::make_unique<W>();
        w->hash = p.hash + QLatin1Char('o');
        w->mid = p.mid;
        w->Sp = p.sp;
        if (set)
            set(*w);
        w->load();
        return w;
    }
    static QString T(const Json& e, const char* key) { return JsonRead::AsText(e[key]).trimmed(); }
    static QString Sp2(const QString& value) { return QString::number(value.toDouble(), 'f', 2); }
    static bool RedBold(const QTableWidget* sg, int row, int col)
    {
        const QTableWidgetItem* it = sg->item(row, col);
        return it && it->foreground().color() == QColor(Qt::red) && it->font().bold();
    }
    static QString Picks(const HH& w, int row)
    {
        return w.CellText(row, HH::ColWin) + w.CellText(row, HH::ColDraw) + w.CellText(row, HH::ColLose);
    }
};

TEST_F(ProjInfoMixedTest, TwoRowsPerMatchWithTheHandicapRowUnderThePlainOne)
{
    const ContentDemoPlan p = Plan("hh-dg");
    const std::vector<Json> e = Entries(p);
    ASSERT_EQ(e.size(), 3u);
    const QStringList sps = p.sp.split(u',');
    ASSERT_EQ(sps.size(), 3);

    for (const bool proxyBuy : {true, false}) {
        SCOPED_TRACE(proxyBuy);
        auto w = open<HH>(p, [&](HH& x) { x.blotDaiGo = proxyBuy; });
        // A text without "|": no pass-type row.
        ASSERT_EQ(w->sg->rowCount(), HH::HeaderRows + 6);
        EXPECT_EQ(w->height(), 8 * 24 + 46);
        EXPECT_EQ(w->clientSize().width(), proxyBuy ? 762 - 40 : 762 - 80);
        EXPECT_EQ(w->sg->columnWidth(HH::ColKjSp), 0);
        EXPECT_EQ(w->sg->columnWidth(HH::ColBanker), proxyBuy ? 40 : 0);
        EXPECT_EQ(w->CellText(0, HH::ColHome), QStringLiteral("\n主队"));

        for (int k = 0; k < 3; ++k) {
            const int row = HH::MatchRow(k);
            for (int col : {HH::ColNo, HH::ColLeague, HH::ColHome, HH::ColAway, HH::ColBanker})
                EXPECT_EQ(w->sg->rowSpan(row, col), 2) << k << " " << col;
            EXPECT_EQ(w->CellText(row, HH::ColNo), QLatin1Char('\n') + CodeToWeekMatchNo(T(e[k], "id")));
            EXPECT_EQ(w->CellText(row, HH::ColLeague), QLatin1Char('\n') + T(e[k], "name"));
            EXPECT_EQ(w->sg->item(row, HH::ColLeague)->background().color(), LeagueColor(JsonRead::Whole(e[k], "cl")));
            EXPECT_EQ(w->CellText(row, HH::ColHome), QLatin1Char('\n') + CutDisplayText(T(e[k], "home")));
            EXPECT_EQ(w->CellText(row, HH::ColAway), QLatin1Char('\n') + CutDisplayText(T(e[k], "awary")));
            EXPECT_EQ(w->CellText(row, HH::ColLet), QString());
            EXPECT_EQ(w->CellText(row + 1, HH::ColLet), T(e[k], "letball"));
            EXPECT_EQ(w->CellText(row, HH::ColResult), SpfResultText(T(e[k], "spf_rs")));
            EXPECT_EQ(w->CellText(row + 1, HH::ColResult), SpfResultText(T(e[k], "spf_rqrs")));
            // The plan's own SPs; an item of three values leaves the handicap row at "0.00".
            const QStringList own = sps[k].split(u'/');
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(w->CellText(row, HH::ColSp3 + i), Sp2(own[i])) << k;
                EXPECT_EQ(w->CellText(row + 1, HH::ColSp3 + i), own.size() == 3 ? QStringLiteral("0.00") : Sp2(own[3 + i]))
                    << k;
            }
            // Each row marks the SP of its own result, and the pick on it.
            for (int r : {row, row + 1}) {
                const int hit = QStringList{QStringLiteral("胜"), QStringLiteral("平"), QStringLiteral("负")}.indexOf(
                    w->CellText(r, HH::ColResult));
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(RedBold(w->sg, r, HH::ColSp3 + i), i == hit) << r << " " << i;
                    EXPECT_EQ(RedBold(w->sg, r, HH::ColWin + i), i == hit && !w->CellText(r, HH::ColWin + i).isEmpty())
                        << r << " " << i;
                }
            }
        }
        // The banker picked only on the handicap (7/5): its picks on the second row alone, the
        // tick over both rows.
        EXPECT_EQ(Picks(*w, 2), QString());
        EXPECT_EQ(Picks(*w, 3), QStringLiteral("胜平"));
        const auto* tick = qobject_cast<TPngView*>(w->sg->cellWidget(2, HH::ColBanker));
        ASSERT_NE(tick, nullptr);
        EXPECT_EQ(tick->imageIndex(), 5);
        EXPECT_EQ(Picks(*w, 4), QStringLiteral("胜"));
        EXPECT_EQ(Picks(*w, 5), QString());
        // The match put off by the lottery: "延" on both rows, a draw picked on the first.
        EXPECT_EQ(w->CellText(6, HH::ColResult), QStringLiteral("延"));
        EXPECT_EQ(w->CellText(7, HH::ColResult), QStringLiteral("延"));
        EXPECT_EQ(Picks(*w, 6), QStringLiteral("平"));
        EXPECT_EQ(w->sg->cellWidget(4, HH::ColBanker), nullptr);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoMixedTest, PicksWordedFromTheHomeSide)
{
    const ContentDemoPlan p = Plan("hh");
    const std::vector<Json> e = Entries(p);
    ASSERT_EQ(e.size(), 4u);
    const QStringList sps = p.sp.split(u',');
    ASSERT_EQ(sps.size(), 4);
    const auto sp = [&](int k, int i) { return QStringLiteral("   ") + Sp2(sps[k].split(u'/')[i]); };

    auto w = open<Home>(p);
    ASSERT_EQ(w->sg->rowCount(), Home::HeaderRows + 4 + 1);
    EXPECT_EQ(w->height(), 7 * 24 + 96);
    EXPECT_EQ(w->CellText(6, 0), QStringLiteral("过关方式:2串1,3串1"));
    EXPECT_EQ(w->sg->item(6, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(w->sg->columnSpan(6, 0), Home::ColCount);
    EXPECT_EQ(w->FLetball, (QStringList{QStringLiteral("-1"), QStringLiteral("1"), T(e[2], "letball"), T(e[3], "letball")}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w->CellText(2 + k, Home::ColNo), CodeToWeekMatchNo(T(e[k], "id")));
        EXPECT_EQ(w->CellText(2 + k, Home::ColHome), T(e[k], "home"));
    }

    const bool putOffMinus = T(e[2], "letball") == QLatin1String("-1");
    const bool openMinus = T(e[3], "letball") == QLatin1String("-1");
    struct Row {
        int row;
        QString homePick, otherPick, result;
        bool homeRed, otherRed;
    };
    const Row rows[] = {
        // A home win after -1, "3/4" picked.
        {2, QStringLiteral("主   胜") + sp(0, 0), QStringLiteral("主不胜") + sp(0, 5), QStringLiteral("主   胜"), true, false},
        // A draw after +1, "7/0" picked.
        {3, QStringLiteral("主不败") + sp(1, 3), QStringLiteral("主   败") + sp(1, 2), QStringLiteral("主不败"), true, false},
        // Put off ("*"): "延", nothing marked; "3" picked reads as "主   胜" only after -1.
        {4, putOffMinus ? QStringLiteral("主   胜") + sp(2, 0) : QString(), QString(), QStringLiteral("延"), false, false},
        // Not yet played: no result; "7" picked reads as "主不败" only after another handicap.
        {5, openMinus ? QString() : QStringLiteral("主不败") + sp(3, 3), QString(), QString(), false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(w->CellText(r.row, Home::ColHomePick), r.homePick) << r.row;
        EXPECT_EQ(w->CellText(r.row, Home::ColOtherPick), r.otherPick) << r.row;
        EXPECT_EQ(w->CellText(r.row, Home::ColResult), r.result) << r.row;
        EXPECT_EQ(RedBold(w->sg, r.row, Home::ColHomePick), r.homeRed) << r.row;
        EXPECT_EQ(RedBold(w->sg, r.row, Home::ColOtherPick), r.otherRed) << r.row;
    }

    const QString words[4] = {QStringLiteral("[主 胜]   =  胜平负[主胜]"), QStringLiteral("[主不胜]  =  让球胜平负(-1)下的[客胜]"),
                              QStringLiteral("[主 败]   =  胜平负[客胜]"),
                              QStringLiteral("[主不败]  =  让球胜平负(+1)下的[主胜]\n")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->lblWords[i]->text(), words[i]);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoMixedTest, ShortSpItemsAndMissingDataStopTheFillingAndKeepWhatWasFilled)
{
    const ContentDemoPlan hh = Plan("hh"), dg = Plan("hh-dg");
    // An SP item shorter than the window reads: the picks stay, no SP is read past it.
    auto home = open<Home>(hh, [](Home& x) { x.Sp = QStringLiteral("1/2/3,4/5/6/7/8/9"); });
    EXPECT_EQ(home->CellText(2, Home::ColHomePick), QStringLiteral("主   胜"));
    EXPECT_EQ(home->CellText(3, Home::ColHomePick), QStringLiteral("主不败"));
    EXPECT_EQ(home->height(), 7 * 24 + 96);
    auto two = open<HH>(dg, [](HH& x) { x.Sp = QStringLiteral("1/2/3/4"); });
    EXPECT_EQ(Picks(*two, 3), QStringLiteral("胜平"));
    EXPECT_EQ(two->CellText(2, HH::ColSp3), SpText(JsonRead::Number(Entries(dg)[0], "spf_sp3")));

    // A code text the service does not have: the matches stay, no picks.
    ContentDemoPlan missing = dg;
    missing.hash = QString(32, u'0');
    auto m = open<HH>(missing);
    EXPECT_EQ(m->sg->rowCount(), HH::HeaderRows + 6);
    EXPECT_EQ(Picks(*m, 3), QString());
    EXPECT_EQ(boxes(Records::PlanInfoFailedText), 0);

    // No match data: the box, and both windows open with their headers only.
    ui->answerDialog(mrOk);
    ui->answerDialog(mrOk);
    ContentDemoPlan none = hh;
    none.mid = QStringLiteral("x");
    auto a = open<HH>(none);
    auto b = open<Home>(none);
    EXPECT_EQ(boxes(Records::PlanInfoFailedText), 2);
    EXPECT_EQ(a->sg->rowCount(), HH::HeaderRows);
    EXPECT_EQ(a->height(), 2 * 24 + 46);
    EXPECT_EQ(b->sg->rowCount(), Home::HeaderRows);
    EXPECT_EQ(b->height(), 2 * 24 + 96);
    EXPECT_EQ(ui->unexpected(), 0);
}
}
