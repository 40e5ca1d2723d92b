// The jingcai page's system recommendation against the local service in the real main window:
// the recommended tickets put into the code list and registered as a plan, the special refusal
// offering the custom filter, and the risk commands on the plan.
#include "JcSpfPageFixture.h"

#include "ConfigDocs.h"
#include "ServiceDb.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>

#include <cmath>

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

// Mixed play with both sides of four one-goal handicap matches picked (24 bets of 2串1): the
// recommendation covers a two-way side by plain draw and loss tickets where their odds are
// better, so its list is longer than the selection; "处理后" counts the list as "预计" does.
TEST_F(JcRecommendTest, MixedCountsAfterTheRecommendationAreTheList)
{
    TfaJcSpf* p = open();
    ASSERT_TRUE(p);
    p->pgJcRqSpf->setCurrentIndex(0);
    ASSERT_EQ(JcFiltType, jtHH);
    int picked = 0;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (picked < 4 && row->isVisibleTo(p) && row->rball->isEnabled() && row->FDataItm &&
            std::abs(row->FDataItm->lotlose) == 1) {
            row->rball->click();
            ++picked;
        }
    ASSERT_EQ(picked, 4);
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    ASSERT_EQ(f->edtbefore2->text(), QStringLiteral("24"));
    p->RecommendClick();
    waitIdle(p);
    ASSERT_GT(p->CurCode.Count(), 24) << "the match data no longer has a better plain side: " << lastText().toStdString();
    EXPECT_EQ(f->edtafter2->text(), QString::number(p->CurCode.Count()));
    EXPECT_TRUE(f->splblafter2->text().contains(QStringLiteral(">%1<").arg(p->CurCode.Count())))
        << f->splblafter2->text().toStdString();
    EXPECT_EQ(f->edtbefore2->text(), QStringLiteral("24"));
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
