// The jingcai page's system recommendation against the local service in the real main window:
// the recommended tickets put into the code list and registered as a plan, the special refusal
// offering the custom filter, and the risk commands on the plan.
#include "JcSpfPageFixture.h"

#include "ConfigDocs.h"
#include "ServiceDb.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>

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

// Mixed play: a recommendation is a part of the selection's bets, whatever was picked before the
// button ticked every side. Each ticket's picks are picks of its matches; "处理后" and the count
// of the panel show the list, which "预计" foretold; 合买, 我要测试, 我要保存 and 我要代购 take it.
TEST_F(JcRecommendTest, MixedRecommendationIsPartOfTheSelectionAndGoesThrough)
{
    TfaJcSpf* p = open();
    ASSERT_TRUE(p);
    p->pgJcRqSpf->setCurrentIndex(0);
    ASSERT_EQ(JcFiltType, jtHH);
    p->SetBanTestRemind(true);
    CurUser.FL = 100000;
    enum class Pick { OneSide, HandicapSide, BothSides };
    struct Case {
        int matches;
        Pick pick;
    };
    const Case cases[] = {{3, Pick::OneSide}, {2, Pick::HandicapSide}, {4, Pick::BothSides}, {6, Pick::OneSide}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matches << " matches, pick " << int(c.pick));
        p->ClearCheck();
        int picked = 0;
        for (TJcDetailRowGrd* row : JcGridRows(p)) {
            if (picked == c.matches || !row->isVisibleTo(p) || !row->rball->isEnabled() || !row->FDataItm ||
                std::abs(row->FDataItm->lotlose) != 1)
                continue;
            SkinCheckBox* box = row->rball;
            if (c.pick != Pick::BothSides)
                for (int code : c.pick == Pick::OneSide ? std::initializer_list<int>{3, 0} : std::initializer_list<int>{4, 7})
                    if (row->Usable(row->BoxOfCode(code)))
                        box = row->BoxOfCode(code);
            box->click();
            ++picked;
        }
        ASSERT_EQ(picked, c.matches);
        TfaJcSpfFilter* f = p->faJcSpfFilter1;
        p->RecommendClick();
        waitIdle(p);
        const int count = p->CurCode.Count();
        ASSERT_GT(count, 0) << lastText().toStdString();
        // Every side ticked: four bets a pair of matches.
        const int bets = 2 * c.matches * (c.matches - 1);
        EXPECT_EQ(f->edtbefore2->text(), QString::number(bets));
        EXPECT_LE(count, bets);
        EXPECT_EQ(f->edtafter2->text(), QString::number(count));
        EXPECT_EQ(f->edtafter->text(), QString::number(count));
        EXPECT_TRUE(f->splblafter2->text().contains(QStringLiteral(">%1<").arg(count))) << f->splblafter2->text().toStdString();
        ASSERT_EVENTUALLY(f->lblreccount->text().contains(QStringLiteral(">%1<").arg(count)), 15000);
        const QStringList items = p->Selection.text.split(u',');
        ASSERT_EQ(items.size(), c.matches);
        for (int32_t i = 0; i < count; ++i) {
            const QString code = p->CurCode.GetStringCode(i);
            for (int k = 0; k < c.matches; ++k)
                if (code[k] != u'#')
                    EXPECT_TRUE(items[k].section(u'=', 1).split(u'/').contains(QString(code[k])))
                        << code.toStdString() << " against " << items[k].toStdString();
        }

        // 合买 opens its window; a test is registered.
        expectSyndicateDialog(p->acthemai, [p](const TfmHeMaiLogin& h) { EXPECT_EQ(h.xCurCode, &p->CurCode); });
        // (The remark the reply asks for is left unanswered: none is sent.)
        const int64_t tests = account().plans(ptTest, LotKind::Jc);
        p->actTest->trigger();
        waitIdle(p);
        EXPECT_EQ(account().plans(ptTest, LotKind::Jc), tests + 1) << lastText().toStdString();
        EXPECT_EQ(p->CurCode.Count(), count);
    }

    // The last list saved (its cost confirmed; the service's message and the file of codes left
    // unanswered), then recommended again and bought.
    const int64_t saves = account().plans(PtBuy, LotKind::Jc);
    ui->answerDialog(mrOk);
    p->actbuy->trigger();
    waitIdle(p);
    EXPECT_EQ(account().plans(PtBuy, LotKind::Jc), saves + 1) << lastText().toStdString();

    AllowRepeatNotRemind = true;   // the plan was just saved
    p->RecommendClick();
    waitIdle(p);
    ASSERT_GT(p->CurCode.Count(), 0);
    const int64_t bought = account().plans(ptPurchase, LotKind::Jc);
    ui->answerDialog([](QDialog* d) {
        if (auto* c = qobject_cast<TfmDgConfirmJc*>(d))
            c->SetTransMode(0);
        return int(mrOk);
    });
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 15000);
    EXPECT_EQ(account().plans(ptPurchase, LotKind::Jc), bought + 1) << lastText().toStdString();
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
        ASSERT_EQ(f->edtafter2->text(), QString::number(count));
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
