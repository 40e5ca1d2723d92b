// The jingcai page's "专家推荐" in the real main window against the local service: the expert
// picks taken over to filter or to buy are ticked on the reloaded grid in the chosen layout.
#include "JcExpertPicks.h"
#include "JcSpfPageFixture.h"

#include "base/state/uAppVar.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/frmExpertsRecommend.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
class JcExperts : public JcSpfPageFixture {
protected:
    // The window's answer: waits for its loads, remembers its picks and clicks the button.
    std::function<int(QDialog*)> Take(const char* button)
    {
        return [this, button](QDialog* d) {
            auto* w = qobject_cast<TfmExpertsRecommend*>(d);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(mrCancel);
            QPointer<QThread> load(w->LoadJob());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !load || load->isFinished(); }, 10000));
            QCoreApplication::processEvents();
            QPointer<QThread> data(w->MatchJob());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !data || data->isFinished(); }, 10000));
            QCoreApplication::processEvents();
            ids = w->R_MatchStr.split(',');
            picks = w->R_CodeStr.split(',');
            auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(button));
            EXPECT_TRUE(b && b->isVisible());
            if (b)
                b->click();
            return w->result();
        };
    }
    // The plain outcomes ticked on the row of a match id ("-" when no row shows it).
    static QString Ticked(TfaJcSpf* p, const QString& id)
    {
        for (TJcDetailRowGrd* row : JcGridRows(p))
            if (row->FDataItm && QString::number(row->FDataItm->id) == id)
                return TickedOutcomes(row);
        return QStringLiteral("-");
    }
    // The page in win/draw/lose play, where the button shows, with today's recommendation set to
    // three matches on the grid (one of them a double pick) and the first match, which is not
    // among them, picked by hand (the take-over must untick it).
    TfaJcSpf* OpenSpf()
    {
        TfaJcSpf* p = open();
        if (!p)
            return nullptr;
        p->pgJcRqSpf->setCurrentIndex(1);
        EXPECT_TRUE(p->btnexperts->isVisibleTo(p));
        EXPECT_TRUE(p->btnexperts->isEnabled());
        const QList<TJcDetailRowGrd*> rows = TickableRows(p);
        EXPECT_GE(rows.size(), 4);
        if (rows.size() < 4)
            return nullptr;
        QStringList mc;
        for (int k = 1; k <= 3; ++k)
            mc << QString::number(rows[k]->FDataItm->id);
        SetTodaysExpertPicks(*service, mc, QStringLiteral("3,10,1"));
        rows[0]->rbsp1->click();
        EXPECT_EQ(p->Selection.Count(), 1);
        return p;
    }
    // Checked once every load has ended: a reload that came after the ticks would have lost them.
    void ExpectPicksTicked(TfaJcSpf* p)
    {
        EXPECT_FALSE(p->WaitThread());
        waitLoad(p);
        ASSERT_EQ(ids.size(), 3);
        ASSERT_EQ(ids.size(), picks.size());
        int ticked = 0;
        for (int k = 0; k < ids.size(); ++k) {
            QString want = picks[k];
            std::sort(want.begin(), want.end(), std::greater<>());
            EXPECT_EQ(Ticked(p, ids[k]), want) << ids[k].toStdString();
            ticked += want.size();
        }
        int all = 0;
        for (TJcDetailRowGrd* row : TickableRows(p))
            all += int(TickedOutcomes(row).size());
        EXPECT_EQ(all, ticked) << "only the recommended outcomes are ticked";
        EXPECT_EQ(p->Selection.Count(), ids.size());
        EXPECT_TRUE(p->BRecomendar);
    }

    QStringList ids, picks;
};
}

TEST_F(JcExperts, FilterTicksThePicksInTheFilteringLayout)
{
    TfaJcSpf* p = OpenSpf();
    ASSERT_NE(p, nullptr);
    ui->answerDialog(Take("btnFilter"));
    p->actExperts->trigger();   // returns after the reload it waits for
    ASSERT_EQ(page(), p);
    EXPECT_EQ(p->DotType(), dtNone);
    EXPECT_EQ(JcFiltType, jtSpf);
    EXPECT_FALSE(JcPickLinked);
    EXPECT_EQ(p->pgJcRqSpf->currentIndex(), 1);
    EXPECT_EQ(win->pgJcFtModel->currentIndex(), 1);   // the custom count
    EXPECT_TRUE(p->faJcSpfFilter1->pnlnone->isVisibleTo(p->faJcSpfFilter1));
    EXPECT_TRUE(p->faJcSpfFilter1->isVisibleTo(p));
    ExpectPicksTicked(p);
}

TEST_F(JcExperts, BuyTicksThePicksInTheDirectBettingLayout)
{
    TfaJcSpf* p = OpenSpf();
    ASSERT_NE(p, nullptr);
    win->xflag = 2;
    ui->answerDialog(Take("btnBuy"));
    p->actExperts->trigger();
    ASSERT_EQ(page(), p);
    EXPECT_EQ(p->DotType(), dtDaiGo);
    EXPECT_EQ(LotDetType, dtDaiGo);
    EXPECT_TRUE(JcDgMode);
    EXPECT_EQ(JcFiltType, jtHH);
    EXPECT_EQ(win->xflag, 0);
    EXPECT_EQ(win->shownBarPicture(), QStringLiteral("img5"));
    EXPECT_FALSE(win->pgJcFtModel->isVisibleTo(win.get()));
    EXPECT_EQ(win->spSkinPanel2Caption->text(), QStringLiteral("过滤设置"));
    EXPECT_TRUE(p->fJcBetting->isVisibleTo(p));
    ExpectPicksTicked(p);
}

TEST_F(JcExperts, ClosingTheWindowChangesNothing)
{
    TfaJcSpf* p = OpenSpf();
    ASSERT_NE(p, nullptr);
    const QStringList before = p->Selection.numbers;
    ui->answerClick(QStringLiteral("btncancel"));
    p->actExperts->trigger();
    ASSERT_EQ(page(), p);
    EXPECT_EQ(p->DotType(), dtNone);
    EXPECT_EQ(p->Selection.numbers, before);
    EXPECT_TRUE(p->BRecomendar);
    EXPECT_EQ(p->findChildren<TfmExpertsRecommend*>().size(), 0);   // freed after use
}

// Replay ends and the page is back on the current issue, whether the window is closed or its
// picks are taken over.
TEST_F(JcExperts, ReplayEndsAndTheCurrentIssueIsLoaded)
{
    for (const char* button : {"btncancel", "btnFilter"}) {
        SCOPED_TRACE(button);
        win.reset();
        TfaJcSpf* p = OpenSpf();
        ASSERT_NE(p, nullptr);
        ASSERT_GT(p->cbbissue->count(), 1);
        const QString current = p->cbbissue->itemText(0);
        IssueChangeNotRemind = true;
        p->cbbissue->setCurrentIndex(1);   // a history issue: replay
        waitLoad(p);
        ASSERT_TRUE(win->allowregain);
        ASSERT_NE(p->FIssue, current);

        ui->answerDialog(Take(button));
        p->actExperts->trigger();
        ASSERT_EQ(page(), p);
        waitLoad(p);
        EXPECT_FALSE(win->allowregain);
        EXPECT_EQ(p->FIssue, current);
        EXPECT_EQ(p->cbbissue->currentIndex(), 0);
        EXPECT_TRUE(p->BRecomendar);
        if (QLatin1String(button) == QLatin1String("btnFilter"))
            ExpectPicksTicked(p);
    }
}
