// The jingcai page's system recommendation against the local service in the real main window:
// the recommended tickets put into the code list and registered as a plan, the special refusal
// offering the custom filter, and the risk commands on the plan.
#include "JcSpfPageFixture.h"
#include "JcMixedRows.h"

#include "ConfigDocs.h"
#include "ServiceDb.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcList.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class JcRecommendTest : public JcSpfPageFixture {
protected:
    static void waitIdle(TfaJcSpf* p)
    {
        ASSERT_EVENTUALLY(p->faJcSpfFilter1->spsknbtn1->isEnabled() && !ScreenCursorBusy(), 15000);
        QCoreApplication::processEvents();
    }
    QString lastText() const { return ui->asked().empty() ? QString() : ui->asked().back().text; }
};

TEST_F(JcRecommendTest, TicketsFillTheListWithMultipleOneAndTheirPlanIsRegistered)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_TRUE(p);
    CurPlanId = 0;
    p->RecommendClick();
    waitIdle(p);
    ASSERT_GT(p->CurCode.Count(), 0) << lastText().toStdString();
    EXPECT_LE(p->CurCode.Count(), 27);
    for (int32_t i = 0; i < p->CurCode.Count(); ++i) {
        EXPECT_EQ(p->CurCode.MultipleAt(i), 1);
        const QString code = p->CurCode.GetStringCode(i);
        EXPECT_EQ(code.size(), 3);
        EXPECT_EQ(code.count(u'#'), 1) << code.toStdString();   // two matches a ticket
        EXPECT_DOUBLE_EQ(p->CurCode.Bonus(i), RoundMoney(p->Selection.items.DcBonus(*p->CurCode.GetCodes(i))));
    }
    // Every picked match covers all its results.
    EXPECT_EQ(p->Selection.items.Count(), 3);
    EXPECT_GT(CurPlanId, 0);
    EXPECT_FALSE(p->Codes.Hash().isEmpty());
    EXPECT_EQ(p->faJcSpfFilter1->edtafter->text(), QString::number(p->CurCode.Count()));
    EXPECT_EQ(p->faJcSpfFilter1->spnedt1->value(), 2 * p->CurCode.Count());
    EXPECT_FALSE(service->db().queryOne("SELECT id FROM plans WHERE id = ?", {CurPlanId}).is_null());

    // The plan's risk (F7): an information box with its figures.
    const size_t before = ui->asked().size();
    p->actriskrate->trigger();
    ASSERT_GT(ui->asked().size(), before);
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("本方案平均概率和："))) << lastText().toStdString();
}

// Mixed play against the service, for selections of one-goal handicap matches whose
// draw-or-loss (or win-or-draw) side the slot table covers by the single handicap pick, by the
// plain pair, or both kinds: the list holds exactly the lines the table gives, "预计" foretold
// them, and where they outnumber the selection's bets "处理前" and "处理后" of both panels show
// the bets while the count shows the list. Then the four ways on go through with the whole list
// (发起合买's window, 我要测试, 我要保存 and 我要代购, each kept with its codes, the selection's
// amount and the codes' amount), the risk (Ctrl+B) weighs the list's tickets and "按收益设置倍数"
// fills the list the table gives for the planned amount.
TEST_F(JcRecommendTest, MixedRecommendationFollowsTheSlotTableAndGoesThrough)
{
    TfaJcSpf* p = open();
    ASSERT_TRUE(p);
    p->pgJcRqSpf->setCurrentIndex(0);
    ASSERT_EQ(JcFiltType, jtHH);
    p->SetBanTestRemind(true);
    AllowRepeatNotRemind = true;
    service->db().exec("UPDATE accounts SET rmb = 100000, fl = 100000 WHERE name = 'demo'");
    CurUser.RMB = 100000;
    CurUser.FL = 100000;
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    const TJcSysCalcParams params = TJcSysCalcParams::FromConfig(JcCalcParams);

    // The rows of a handicap of one goal by the side their match data covers.
    const std::optional<TJcMixedRows> kinds = JcMixedRowsByKind(p);
    ASSERT_TRUE(kinds);
    const QList<TJcDetailRowGrd*>& plainPair = kinds->plainPair;
    const QList<TJcDetailRowGrd*>& handicapPick = kinds->handicapPick;
    const QHash<int64_t, TJcMatchData>& dataOf = kinds->data;

    struct Case {
        const char* name;
        int plain, handicap;   // matches of each kind
        bool outnumbered;      // the list has more tickets than the selection bets
    };
    const Case cases[] = {
        {"handicap picks", 0, 3, false}, {"plain pairs", 3, 0, true}, {"both kinds", 2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(plainPair.size(), c.plain) << "the demo has too few matches offering the plain pair";
        ASSERT_GE(handicapPick.size(), c.handicap) << "the demo has too few matches offering the handicap pick";
        p->ClearCheck();
        for (TJcDetailRowGrd* row : plainPair.mid(0, c.plain) + handicapPick.mid(0, c.handicap))
            row->rball->click();
        p->RecommendClick();
        waitIdle(p);
        const int count = p->CurCode.Count();
        ASSERT_GT(count, 0) << lastText().toStdString();

        // The lines of the table over the selection's matches, in grid order.
        std::vector<TJcMatchData> matches;
        for (const QString& id : p->Selection.ids.split(u','))
            matches.push_back(dataOf.value(id.toLongLong()));
        QStringList want;
        for (const QString& line : JcSysReference(TJcSysCalcCount::Variant::Mixed, matches, 10000, params))
            want << line.section(u':', 0, 0) + QStringLiteral(":1");
        EXPECT_EQ(p->CurCode.GetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), want);
        const int n = c.plain + c.handicap;
        const int bets = 2 * n * (n - 1);   // both sides of every match: four bets a pair
        const int shown = std::min(count, bets);
        if (c.outnumbered)
            EXPECT_GT(count, bets) << "the demo's matches no longer give more tickets than bets";
        EXPECT_EQ(f->edtbefore2->text(), QString::number(bets));
        EXPECT_EQ(f->edtafter2->text(), QString::number(shown));
        EXPECT_EQ(f->edtbefore->text(), QString::number(bets));
        EXPECT_EQ(f->edtafter->text(), QString::number(shown));
        EXPECT_EQ(p->PlanWantedCount(300), count);
        EXPECT_TRUE(f->splblafter2->text().contains(QStringLiteral(">%1<").arg(count))) << f->splblafter2->text().toStdString();
        ASSERT_EVENTUALLY(f->lblreccount->text().contains(QStringLiteral(">%1<").arg(count)), 15000);

        // Each plan kept: the list's codes, the selection's bets and the codes' amount.
        const auto expectKept = [&](int type, const char* what) {
            const Json plan = service->db().queryOne(
                "SELECT p.number, c.codes, r.co, r.ca FROM plans p JOIN plan_codes c ON c.hash = p.hash"
                " JOIN plan_records r ON r.plan_id = p.id WHERE p.id = (SELECT MAX(id) FROM plans WHERE ltid = ? AND type = ?)",
                {int(LotKind::Jc), type});
            ASSERT_FALSE(plan.is_null()) << what;
            EXPECT_EQ(JsonRead::Whole(plan, "number"), count) << what;
            EXPECT_EQ(JsonRead::Text(plan, "codes").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), want) << what;
            EXPECT_DOUBLE_EQ(JsonRead::Number(plan, "co"), 2.0 * bets) << what;
            EXPECT_DOUBLE_EQ(JsonRead::Number(plan, "ca"), 2.0 * count) << what;
        };

        // 合买 opens its window with the list and its count.
        expectSyndicateDialog(p->acthemai, [p, count](const TfmHeMaiLogin& h) {
            EXPECT_EQ(h.xCurCode, &p->CurCode);
            EXPECT_EQ(h.xAfterFiltNo, count);
        });
        // A test (the remark the reply asks for left unanswered).
        const int64_t tests = account().plans(ptTest, LotKind::Jc);
        p->actTest->trigger();
        waitIdle(p);
        ASSERT_EQ(account().plans(ptTest, LotKind::Jc), tests + 1) << lastText().toStdString();
        expectKept(ptTest, "test");
        // A save: its cost confirmed for the list (the service's message and the file of codes
        // left unanswered); ten coins a code.
        const int64_t saves = account().plans(PtBuy, LotKind::Jc);
        const double coins = account().balances().fl;
        ui->answerDialog(mrOk);
        p->actbuy->trigger();
        waitIdle(p);
        ASSERT_EQ(account().plans(PtBuy, LotKind::Jc), saves + 1) << lastText().toStdString();
        expectKept(PtBuy, "save");
        EXPECT_DOUBLE_EQ(coins - account().balances().fl, 10.0 * count);
        EXPECT_TRUE(std::any_of(ui->asked().begin(), ui->asked().end(), [count](const auto& a) {
            return a.text.contains(QStringLiteral("您选择的是2串1模式，处理后为%1注，购买需要%2Fenlo币，请确认！").arg(count).arg(10 * count));
        }));
        // A proxy purchase uploaded now: its confirmation counts the list.
        const int64_t bought = account().plans(ptPurchase, LotKind::Jc);
        ui->answerDialog([count](QDialog* d) {
            auto* confirm = qobject_cast<TfmDgConfirmJc*>(d);
            if (!confirm)
                return int(mrCancel);
            EXPECT_EQ(confirm->Count(), count);
            confirm->SetTransMode(0);
            return int(mrOk);
        });
        p->actShopping->trigger();
        ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 15000);
        ASSERT_EQ(account().plans(ptPurchase, LotKind::Jc), bought + 1) << lastText().toStdString();
        expectKept(ptPurchase, "purchase");

        // The risk weighs the list's tickets: its probability sum is that of their market odds.
        const auto oddsOf = [](const TJcMatchData& m, QChar pick) {
            switch (pick.unicode()) {
            case u'3': return m.oh;
            case u'1': return m.od;
            case u'0': return m.oa;
            case u'4': return 1 / (1 / m.od + 1 / m.oa);
            default: return 1 / (1 / m.oh + 1 / m.od);   // "7"
            }
        };
        double inverse = 0;
        for (const QString& line : want) {
            double e = 1;
            for (int k = 0; k < n; ++k)
                if (line[k] != u'#')
                    e *= oddsOf(matches[size_t(k)], line[k]);
            inverse += 1 / e;
        }
        p->acthhriskrate->trigger();
        EXPECT_TRUE(lastText().startsWith(
            QStringLiteral("本方案平均概率和：%1%").arg(inverse / (n * (n - 1) / 2) * 100, 0, 'f', 2)))
            << lastText().toStdString();

        // "按收益设置倍数" for 400 yuan: the table's lines for 200 units over the page's SPs and
        // handicaps with the issue's market odds.
        std::vector<TJcMatchData> own;
        for (int k = 0; k < p->Selection.items.Count(); ++k) {
            const TDcItem& it = *p->Selection.items.Items(k);
            TJcMatchData m = dataOf.value(it.id);   // the market odds
            m.sp3 = it.SP[3], m.sp1 = it.SP[1], m.sp0 = it.SP[0];
            m.rq3 = JsonRead::Number(it.Js(), "spf_rqsp3");
            m.rq1 = JsonRead::Number(it.Js(), "spf_rqsp1");
            m.rq0 = JsonRead::Number(it.Js(), "spf_rqsp0");
            m.letball = int(JsonRead::Whole(it.Js(), "letball"));
            own.push_back(m);
        }
        f->spnedt1->setValue(400);
        f->ck3->click();
        EXPECT_EQ(p->CurCode.GetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                  JcSysReference(TJcSysCalcCount::Variant::Mixed, own, 200, params));
        EXPECT_EQ(f->edtafter2->text(), QString::number(std::min(p->CurCode.Count(), bets)));
    }
    for (const auto& a : ui->asked())
        EXPECT_NE(a.text, QStringLiteral("请输入有效的注数！"));
}

// What empties the list takes its figures with it: the recommended count, "处理后" and the planned
// amount the list set; what empties the selection also takes the status and the code titles. A
// sign-out and a sign-in as another user find the page as it is.
TEST_F(JcRecommendTest, FiguresGoWithTheListTheyCameFrom)
{
    TfaJcSpf* p = open();
    ASSERT_TRUE(p);
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    struct Case {
        const char* what;
        std::function<void()> act;
        bool selectionGoes;
    };
    const Case cases[] = {
        {"胜平负过滤", [p] { p->pgJcRqSpf->setCurrentIndex(1); }, true},
        {"清空场次", [p] { p->actclearselect->trigger(); }, true},
        {"清空号码", [p] { p->actClearCode->trigger(); }, false},
    };
    const auto titles = [p] {
        QStringList out;
        for (const auto* label : p->GrdCodeTitle->lstcodelabel)
            out << label->caption();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->pgJcRqSpf->setCurrentIndex(0);
        p->ClearCheck();
        int picked = 0;
        for (TJcDetailRowGrd* row : JcGridRows(p))
            if (picked < 3 && row->isVisibleTo(p) && row->rball->isEnabled() && row->FDataItm &&
                std::abs(row->FDataItm->lotlose) == 1) {
                row->rball->click();
                ++picked;
            }
        ASSERT_EQ(picked, 3);
        p->RecommendClick();
        waitIdle(p);
        const int count = p->CurCode.Count();
        ASSERT_GT(count, 0) << lastText().toStdString();
        ASSERT_EQ(f->edtafter2->text(), QString::number(std::min<int64_t>(count, p->nChipCount)));
        ASSERT_EQ(f->spnedt1->value(), 2 * count);

        c.act();
        EXPECT_EQ(p->CurCode.Count(), 0);
        EXPECT_EQ(f->splblafter2->text(), TfaJcSpfFilter::RecommendCountHtml(0));
        EXPECT_EQ(f->edtafter2->text(), QStringLiteral("0"));
        EXPECT_EQ(f->spnedt1->value(), TfaJcSpfFilter::PlannedAmountStart);
        if (c.selectionGoes) {
            EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选0场"));
            EXPECT_EQ(titles().count(QStringLiteral("主 队")), titles().size()) << titles().join(' ').toStdString();
        } else {
            EXPECT_EQ(titles().mid(0, 3), (QStringList{p->Selection.items.Items(0)->Hosts, p->Selection.items.Items(1)->Hosts,
                                                       p->Selection.items.Items(2)->Hosts}));
        }
    }

    // An amount the user typed stays when the list goes.
    p->RecommendClick();
    waitIdle(p);
    ASSERT_GT(p->CurCode.Count(), 0);
    f->spnedt1->setValue(600);
    p->actClearCode->trigger();
    EXPECT_EQ(f->spnedt1->value(), 600);

    p->actclearselect->trigger();
    win->actlogoutExecute();
    answerLogin(QStringLiteral("test"), QStringLiteral("test123"));
    ASSERT_TRUE(win->IsLogin(true, true));
    ASSERT_EQ(page(), p);
    EXPECT_EQ(f->splblafter2->text(), TfaJcSpfFilter::RecommendCountHtml(0));
    EXPECT_EQ(f->edtafter2->text(), QStringLiteral("0"));
    EXPECT_EQ(f->edtbefore2->text(), QStringLiteral("0"));
    EXPECT_EQ(p->CurCode.Count(), 0);
}

// Back from the direct-betting layout the grid is loaded anew without picks: the status bar, the
// counts and the code titles say so.
TEST_F(JcRecommendTest, BackFromDirectBettingNoPickIsShown)
{
    TfaJcSpf* p = openDirectBetting();
    ASSERT_TRUE(p);
    int picked = 0;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (picked < 7 && row->Usable(row->BoxOfCode(3))) {
            row->BoxOfCode(3)->click();
            ++picked;
        }
    ASSERT_EQ(picked, 7);
    ASSERT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("已选7场"))) << win->pnlstatus->text().toStdString();
    ASSERT_EQ(p->GrdCodeTitle->lstcodelabel[6]->caption(), p->Selection.items.Items(6)->Hosts);

    LotDetType = dtNone;
    win->changelott();
    ASSERT_EQ(page(), p);
    waitLoad(p);
    ASSERT_EQ(p->DotType(), dtNone);
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选0场"));
    EXPECT_EQ(p->faJcSpfFilter1->edtbefore->text(), QStringLiteral("0"));
    for (const auto* label : p->GrdCodeTitle->lstcodelabel)
        EXPECT_EQ(label->caption(), QStringLiteral("主 队"));
}

TEST_F(JcRecommendTest, NoTicketsOffersTheCustomFilter)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_TRUE(p);
    // Thresholds no ticket clears (the service reads them at each request).
    vsvc::setServiceCfg(service->db(), "jc_calcparams", R"({"mzlr":100,"smzlr":0.1,"smzlr2":100})");
    ASSERT_EQ(win->pgJcFtModel->currentIndex(), 0);
    ui->answerDialog(mrYes);   // "自定义过滤"
    p->RecommendClick();
    waitIdle(p);
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("没有符合要求的注数，请选择优先值更高的场次！")));
    EXPECT_EQ(p->CurCode.Count(), 0);
    EXPECT_EQ(win->pgJcFtModel->currentIndex(), 1);
}

TEST_F(JcRecommendTest, OneMatchIsRefusedAndAHandicapDrawStopsTheMixedRisk)
{
    TfaJcSpf* p = open();
    ASSERT_TRUE(p);
    p->pgJcRqSpf->setCurrentIndex(1);
    TickableRows(p).first()->rbsp3->click();
    p->RecommendClick();
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("系统推荐注数仅支持2串1，请选择2-12场比赛")));

    // A plan with a handicap draw: "目前只支持2*2模式计算" before anything is fetched.
    TickableRows(p)[1]->rbsp3->click();
    p->CurCode.SetText(QStringLiteral("35:1\r\n31:2"));
    p->acthhriskrate->trigger();
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("目前只支持2*2模式计算")));
}
}
