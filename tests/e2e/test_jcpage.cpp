// The jingcai page under a real X server with the real pointer: opened from the picture bar, a
// history issue and then the current one chosen in the issue box with the reminder answered,
// then the betting tabs clicked so that the page is replaced and comes back; ticks kept while
// sale days fold; the code list's pager, row edits, column title and ticked rows.
#include "JcCodeList.h"
#include "PageFixture.h"
#include "PagePointer.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcDg.h"
#include "jingcai/fraJcSpf.h"
#include "ui/codes/frmHelpShow.h"
#include "ui/codes/frmrepeatdialog.h"
#include "shell/frmMain.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uJcMatchRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QPointer>
#include <QTabBar>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace JcCodeList;

class JcPageE2ETest : public PageFixture<TfaJcSpf> {
protected:
    JcPageE2ETest() : PageFixture(LotKind::Jc) {}

    static void waitLoad(QObject* page)
    {
        QPointer<QObject> guard(page);
        ASSERT_EVENTUALLY(!guard || TIssueRefresh::Pending(guard) == 0, 15000);
        QCoreApplication::processEvents();
    }
    // Signed in, the main window shown and active on the jingcai page after its first load.
    void openJcPage(TfaJcSpf*& p)
    {
        p = open(true);
        ASSERT_NE(p, nullptr);
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    // The jingcai page on show, alive and showing the matches of the issue in its box.
    static TfaJcSpf* liveJcPage(TBetLotDetType layout)
    {
        auto* p = dynamic_cast<TfaJcSpf*>(CurLottery);
        EXPECT_NE(p, nullptr);
        if (!p)
            return nullptr;
        EXPECT_EQ(p->DotType(), layout);
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(p->spSkinPanel2->isEnabled());
        EXPECT_NE(p->curitms, nullptr);
        if (p->curitms) {
            EXPECT_GT(p->curitms->Count(), 0);
        }
        EXPECT_GT(p->Currowcount, 0);
        EXPECT_EQ(p->FIssue, p->cbbissue->currentText());
        return p;
    }
};

// The page's first-start guide lies on the inside of the main window, placed and sized, with
// its picture and buttons inside it: nothing cut at the right or bottom edge.
TEST_F(JcPageE2ETest, GuideLiesInsideTheMainWindow)
{
    LocalSettings["TfaJcSpf"] = Json::object();
    QRect guideRect, mainRect, pictureRect;
    QList<QRect> buttons;
    ui->answerDialog([&](QDialog* d) {
        auto* g = qobject_cast<Tfmhelpshow*>(d);
        EXPECT_NE(g, nullptr);
        if (!g)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(g));
        mainRect = QRect(win->mapToGlobal(QPoint(0, 0)), win->size());
        guideRect = QRect(g->mapToGlobal(QPoint(0, 0)), g->size());
        pictureRect = g->imghelp->geometry();
        for (QPushButton* b : {g->spstep, g->spantestep, g->spclose})
            if (b->isVisibleTo(g))
                buttons << b->geometry();
        if (const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR"); !folder.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0, mainRect.x(), mainRect.y(), mainRect.width(), mainRect.height())
                .save(folder + "/jcguide.png");
        return int(mrCancel);
    });
    TfaJcSpf* p = nullptr;
    ASSERT_NO_FATAL_FAILURE(openJcPage(p));
    ASSERT_EVENTUALLY(!guideRect.isNull(), 10000);
    EXPECT_EQ(guideRect, mainRect);
    EXPECT_TRUE(QRect(QPoint(0, 0), guideRect.size()).contains(pictureRect)) << pictureRect.width() << "x" << pictureRect.height();
    // Smaller than the picture's 1150 x 768, the window shows all of it, at the picture's shape.
    const double scale = std::min({1.0, guideRect.width() / 1150.0, guideRect.height() / 768.0});
    EXPECT_NEAR(pictureRect.width(), 1150 * scale, 1);
    EXPECT_NEAR(pictureRect.height(), 768 * scale, 1);
    ASSERT_FALSE(buttons.isEmpty());
    for (const QRect& b : buttons)
        EXPECT_TRUE(pictureRect.contains(b));
}

TEST_F(JcPageE2ETest, IssueBoxReminderAndBettingTabsWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    // The window starts on the single-match page; the jingcai item of the picture bar.
    SelLotType = LotKind::DcSpf;
    open(true);
    ClickBarItem(*win, 3);
    ASSERT_EVENTUALLY(dynamic_cast<TfaJcSpf*>(CurLottery) != nullptr, 5000);
    waitLoad(CurLottery);
    TfaJcSpf* p = liveJcPage(dtNone);
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->cbbissue->count(), 1);
    const QString current = p->cbbissue->itemText(0);
    const QString history = p->cbbissue->itemText(1);

    // A history issue (the reminder, replay on, the history's matches), then the current one.
    struct Step {
        int index;
        QString issue, reminder;
        bool replay;
    };
    for (const Step& s : {Step{1, history, QStringLiteral("历史期号"), true},
                          Step{0, current, QStringLiteral("当前期号"), false}}) {
        AnswerIssueReminder(ui, s.reminder);
        ChooseIssue(p->cbbissue, s.index);
        waitLoad(p);
        ASSERT_EQ(CurLottery, p);
        EXPECT_EQ(win->allowregain, s.replay);
        EXPECT_EQ(p->FIssue, s.issue);
        liveJcPage(dtNone);
    }

    // The proxy-buy item puts the page in the direct-betting layout with its betting tabs.
    ClickBarItem(*win, 5);
    ASSERT_EVENTUALLY(CurLottery && CurLottery->DotType() == dtDaiGo, 5000);
    waitLoad(CurLottery);
    p = liveJcPage(dtDaiGo);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->pgJcSpfDg->isVisible());

    // "单关投注": the single-match proxy-buy page replaces it (its guide counts as seen).
    LocalSettings["TfaJcDg"] = Json{{"HelpShowJCDg", 1}};
    ClickAt(p->pgJcSpfDg, p->pgJcSpfDg->tabRect(1).center());
    ASSERT_EVENTUALLY(dynamic_cast<TfaJcDg*>(CurLottery) != nullptr, 5000);
    auto* dg = static_cast<TfaJcDg*>(CurLottery);
    waitLoad(dg);
    EXPECT_TRUE(dg->isVisible());
    ASSERT_EVENTUALLY(dg->Currowcount > 0, 5000);

    // "过关投注" there brings the jingcai page back.
    ClickAt(dg->pgJcSpfDg, dg->pgJcSpfDg->tabRect(0).center());
    ASSERT_EVENTUALLY(dynamic_cast<TfaJcSpf*>(CurLottery) != nullptr, 5000);
    waitLoad(CurLottery);
    p = liveJcPage(dtDaiGo);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pgJcSpfDg->currentIndex(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageE2ETest, TicksStayWhileDaysFoldAndTheTimeTitleCycles)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = nullptr;
    ASSERT_NO_FATAL_FAILURE(openJcPage(p));

    // Win/draw/lose play with the custom count: a box ticks only itself.
    ClickAt(p->pgJcRqSpf, p->pgJcRqSpf->tabRect(1).center());
    ASSERT_EQ(JcFiltType, jtSpf);
    ClickAt(win->pgJcFtModel, win->pgJcFtModel->tabRect(1).center());
    ASSERT_FALSE(JcPickLinked);
    QList<TJcMatchStapGrd*> panels = p->GridPanels();
    ASSERT_GE(panels.size(), 2);
    TJcMatchStapGrd* first = panels[0];
    TJcMatchStapGrd* second = panels[1];
    const auto usableRow = [](TJcMatchStapGrd* panel, int skip) -> TJcDetailRowGrd* {
        for (TDetailRowGrd* r : panel->lstRow)
            if (r->rbsp3->isEnabled() && r->rbsp1->isEnabled() && skip-- == 0)
                return static_cast<TJcDetailRowGrd*>(r);
        return nullptr;
    };
    TJcDetailRowGrd* a = usableRow(first, 0);
    TJcDetailRowGrd* b = usableRow(second, 0);
    TJcDetailRowGrd* c = usableRow(second, 1);
    ASSERT_TRUE(a && b && c);
    const auto tick = [p](SkinCheckBox* box) {
        p->scbgrid->ensureWidgetVisible(box);
        QTest::qWait(30);
        ClickAt(box, QPoint(6, box->height() / 2));
    };

    // Outcomes on both days.
    tick(a->rbsp3);
    tick(b->rbsp1);
    EXPECT_EQ(a->sort310value(), QStringLiteral("3"));
    EXPECT_EQ(b->sort310value(), QStringLiteral("1"));
    EXPECT_EQ(p->Selection.Count(), 2);

    // The first day folded by its header: the second day moves up under it.
    const int openTop = second->y();
    p->scbgrid->ensureWidgetVisible(first->matchgrp);
    ClickAt(first->matchgrp->lblhide, first->matchgrp->lblhide->rect().center());
    ASSERT_TRUE(first->folded());
    EXPECT_EQ(second->y(), first->y() + TMatchStapGrd::LineHeight);
    EXPECT_LT(second->y(), openTop);

    // An outcome of the second day while the first is folded.
    tick(c->rbsp0);
    EXPECT_EQ(c->sort310value(), QStringLiteral("0"));
    EXPECT_EQ(p->Selection.Count(), 3);

    // Unfolded: the second day goes back down.
    p->scbgrid->ensureWidgetVisible(first->matchgrp);
    ClickAt(first->matchgrp->lblhide, first->matchgrp->lblhide->rect().center());
    ASSERT_FALSE(first->folded());
    EXPECT_EQ(second->y(), openTop);

    // The time title through its three kinds and back.
    const QStringList kinds = {QStringLiteral("比赛时间"), QStringLiteral("做单截止"), QStringLiteral("代购截止")};
    for (const QString& kind : kinds) {
        ClickAt(p->spsknstdlbl2, p->spsknstdlbl2->rect().center());
        EXPECT_EQ(p->spsknstdlbl2->text(), kind);
    }

    // Every tick stayed.
    EXPECT_EQ(a->sort310value(), QStringLiteral("3"));
    EXPECT_TRUE(a->rbsp3->isChecked());
    EXPECT_EQ(b->sort310value(), QStringLiteral("1"));
    EXPECT_EQ(c->sort310value(), QStringLiteral("0"));
    EXPECT_EQ(p->Selection.Count(), 3);
    EXPECT_EQ(p->GridPanels(), panels);

    // F3 ("清空场次") on the window clears them.
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    QTest::keyClick(win.get(), Qt::Key_F3);
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_TRUE(a->sort310value().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageE2ETest, CodeListPagerRowEditsColumnAndTickedRowsWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = nullptr;
    ASSERT_NO_FATAL_FAILURE(openJcPage(p));
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 3));
    f->edtafter->setText(QStringLiteral("30"));
    // 25 codes over 3, 1, 0 and "#": codes 13 to 16 leave out the second match.
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, CodeText(3, 25, QStringLiteral("310#"))));
    const QStringList all = Lines(p->CurCode);

    // The pager.
    struct Step {
        SkinButton* button;
        int page;
        const char* first;
    } steps[] = {{f->btnnext, 2, "11"}, {f->btnlast, 3, "21"}, {f->btnprior, 2, "11"}, {f->btnfirst, 1, "1"}};
    for (const Step& s : steps) {
        ClickOn(s.button);
        EXPECT_EQ(p->CurCode.CurCodePage(), s.page) << s.button->objectName().toStdString();
        EXPECT_EQ(f->spcmbpage->currentText(), QString::number(s.page));
        EXPECT_EQ(p->lstCodeRow[0]->lblid->text(), QString::fromLatin1(s.first));
    }

    // A multiple typed into the first row, left by clicking into the second row's prize, where
    // a prize is typed and left by clicking into the third row's multiple.
    TJcCodeRowGrd* r0 = p->lstCodeRow[0];
    TJcCodeRowGrd* r1 = p->lstCodeRow[1];
    TypeInto(r0->edmulti, QStringLiteral("7"));
    const double single1 = p->CurCode.Bonus(1);
    ASSERT_GT(single1, 0);
    // Only digits can be typed: a whole prize a little under three times the row's.
    TypeInto(r1->edbonus, QString::number(int(std::floor(single1 * 3))));
    EXPECT_EQ(p->CurCode.MultipleAt(1), 1) << "the prize is taken on leaving";
    ClickOn(p->lstCodeRow[2]->edmulti);
    EXPECT_EQ(p->CurCode.MultipleAt(0), 7);
    EXPECT_EQ(r0->edmulti->text(), QStringLiteral("7"));
    EXPECT_EQ(r0->edbonus->text(), JcPrizeText(7 * p->CurCode.Bonus(0)));
    EXPECT_EQ(p->CurCode.MultipleAt(1), 3);
    EXPECT_EQ(r1->edmulti->text(), QStringLiteral("3"));
    EXPECT_EQ(r1->edbonus->text(), JcPrizeText(3 * single1));
    EXPECT_EQ(p->GetTotalAmount(), 2 * (25 + 6 + 2));
    EXPECT_TRUE(f->lblamount->text().contains(QStringLiteral("<B>66</B>"))) << f->lblamount->text().toStdString();

    // The second column's title: the codes without the second match go.
    TCodeLabel* head = p->GrdCodeTitle->lstcodelabel[1];
    ClickOn(head->lbl1);
    QStringList kept = all;
    kept.erase(kept.begin() + 12, kept.begin() + 16);
    EXPECT_EQ(Lines(p->CurCode), kept);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 30);
    EXPECT_EQ(f->htmlbl1->text(), JcCodeCountHtml(21, 3));
    EXPECT_EQ(p->CurCode.MultipleAt(0), 7);

    // Two rows of page 2 ticked by their numbers, then "删除选中号码".
    ClickOn(f->btnnext);
    ClickOn(p->lstCodeRow[0]->lblid);
    ClickOn(p->lstCodeRow[4]->lblid);
    EXPECT_TRUE(p->lstCodeRow[0]->selected());
    EXPECT_EQ(p->CountCheckedCodeRows(), 2);
    ClickOn(f->btnDeleteCode);
    kept.removeAt(14);
    kept.removeAt(10);
    EXPECT_EQ(Lines(p->CurCode), kept);
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    EXPECT_EQ(p->CountCheckedCodeRows(), 0);
    EXPECT_EQ(p->lstCodeRow[0]->strcode(), kept[10]);
    EXPECT_EQ(p->lstCodeRow[8]->lblid->text(), QStringLiteral("19"));
    EXPECT_TRUE(p->lstCodeRow[9]->lblid->text().isEmpty());
    EXPECT_TRUE(f->lblamount->text().contains(QStringLiteral("<B>%1</B>").arg(p->GetTotalAmount())));
    EXPECT_EQ(p->GetTotalAmount(), 2 * (19 + 6 + 2));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageE2ETest, MultipleChoicesWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = nullptr;
    ASSERT_NO_FATAL_FAILURE(openJcPage(p));
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    // Mixed play: one-goal handicaps, which the demo odds recommend.
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 3, 0, false, true));
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, CodeText(3, 5)));
    const QStringList before = Lines(p->CurCode);
    {
        const QSignalBlocker quiet(f->spnedt1);
        f->spnedt1->setValue(40);
    }
    const auto rowMultiples = [p](int rows) {
        QStringList out;
        for (int r = 0; r < rows; ++r)
            out << p->lstCodeRow[r]->edmulti->text();
        return out;
    };

    // A click into the planned amount ticks "平均设置倍数": 40 yuan over 5 codes.
    ClickOn(f->spnedt1);
    EXPECT_TRUE(f->ck1->isChecked());
    EXPECT_EQ(rowMultiples(5), QStringList(5, QStringLiteral("4")));

    // "按收益设置倍数": the recommended tickets in the rows.
    ClickOn(f->ck3);
    ASSERT_TRUE(f->ck3->isChecked());
    ASSERT_NE(Lines(p->CurCode), before);
    EXPECT_EQ(p->lstCodeRow[0]->strcode(), p->CurCode.GetStringCode(0));
    EXPECT_EQ(p->lstCodeRow[0]->edmulti->text(), QString::number(p->CurCode.MultipleAt(0)));
    // 20 units shared over the tickets, each rounded: within a yuan a ticket of the 40 planned.
    EXPECT_NEAR(double(p->GetTotalAmount()), 40.0, double(p->CurCode.Count()));

    // "平均设置倍数" again: the codes from before, 4 each.
    ClickOn(f->ck1);
    EXPECT_EQ(Lines(p->CurCode), before);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(p->lstCodeRow[r]->strcode(), before[r]);
    EXPECT_EQ(rowMultiples(5), QStringList(5, QStringLiteral("4")));
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
