// The choose-9 page under a real X server with the real pointer: opened from the picture bar, a
// pre-sale issue box ticked (its issue loads) and the current one again, another odds company
// chosen (the pick captions follow it), and the deadline label clicked through its three states.
#include "MatchDocs.h"
#include "R9PageFixture.h"
#include "PagePointer.h"
#include "Shot.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "api/Plans.h"
#include "base/state/uLotVar.h"
#include "r9/fraR9.h"
#include "r9/fraR9Filter.h"
#include "r9/frmFilterSetsave.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/purchase/frmDgConfirmR9.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uMatchPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class R9PageE2ETest : public R9PageFixture {
protected:
    // The window opens on single-match; a test goes to choose 9 as a user does, or opens on it.
    R9PageE2ETest() : R9PageFixture(LotKind::DcSpf) {}

    // The main window shown and active on the choose-9 page after its first load.
    TfaR9* openOnR9()
    {
        SelLotType = LotKind::R9;
        TfaR9* p = open(true);
        win->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        return p;
    }
    static QStringList captions(const TfaR9* p)
    {
        QStringList out;
        for (const TR9DetailRowGrd* row : p->MatchRows())
            out << captionsOn(row).join(u'/');
        return out;
    }
    // The captions the service's prices of a company give, match by match ("0.00" unpriced).
    QStringList expectedCaptions(const QString& issue, const QString& company) const
    {
        QStringList out;
        for (int n = 1; n <= 14; ++n)
            out << captionsOf(issue, company, n).join(u'/');
        return out;
    }
};

TEST_F(R9PageE2ETest, IssueBoxesOddsAndDeadlineWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    R9DgDeadline = 30;
    R9MkDeadline = 10;
    open(true);

    // The choose-9 item of the picture bar.
    ClickBarItem(*win, 4);
    ASSERT_EVENTUALLY(dynamic_cast<TfaR9*>(CurLottery) != nullptr, 5000);
    auto* p = dynamic_cast<TfaR9*>(CurLottery);
    waitLoad(p);
    ASSERT_EQ(p->MatchRows().size(), 14);
    const QString current = MatchDocs::CurrentZcIssue(Clock().date());
    ASSERT_TRUE(p->spscrb1->isVisible());
    EXPECT_TRUE(p->spscrb1->isChecked());
    EXPECT_EQ(p->spscrb1->text(), current);
    ASSERT_TRUE(p->spscrb2->isVisible());
    ASSERT_TRUE(p->spscrb3->isVisible());
    Shot(win.get(), "r9_current");

    // A pre-sale issue, then the current one again (no reminder: the pre-sale box was last).
    const QString presale = p->spscrb2->text();
    ClickOn(p->spscrb2);
    waitLoad(p);
    EXPECT_EQ(p->FList.Issue(), presale);
    EXPECT_TRUE(p->spscrb2->isChecked());
    EXPECT_FALSE(p->spscrb1->isChecked());
    EXPECT_EQ(p->MatchRows().size(), 14);
    Shot(win.get(), "r9_presale");
    ClickOn(p->spscrb1);
    waitLoad(p);
    EXPECT_EQ(p->FList.Issue(), current);
    EXPECT_TRUE(p->spscrb1->isChecked());
    EXPECT_FALSE(p->spscrb2->isChecked());
    EXPECT_EQ(captions(p), expectedCaptions(current, QStringLiteral("平均赔率")));

    // Another odds company from the odds box's list: the captions follow it.
    const int north = p->cbbodds->findText(QStringLiteral("远洋"));
    ASSERT_GT(north, 0);
    ChooseIssue(p->cbbodds, north);
    ASSERT_EVENTUALLY(p->cbbodds->currentIndex() == north, 3000);
    EXPECT_EQ(captions(p), expectedCaptions(current, QStringLiteral("远洋")));
    Shot(win.get(), "r9_odds");

    // The deadline label through its three states and back.
    const QDateTime end = p->FList.Edate();
    const auto timeText = [](const QDateTime& t) { return QLocale::c().toString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    struct State {
        QString caption;
        int minutes;
    };
    const State states[] = {{QStringLiteral("官方截止"), 0}, {QStringLiteral("做单截止"), 10}, {QStringLiteral("代购截止"), 30}};
    EXPECT_EQ(p->lbldeadline->text(), QStringLiteral("代购截止"));
    EXPECT_EQ(p->lbltime->text(), timeText(end.addSecs(-30 * 60)));
    for (const State& s : states) {
        ClickOn(p->lbldeadline);
        EXPECT_EQ(p->lbldeadline->text(), s.caption);
        EXPECT_EQ(p->lbltime->text(), timeText(end.addSecs(-60 * s.minutes)));
        if (s.minutes == 10)
            Shot(win.get(), "r9_deadline");
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9PageE2ETest, PicksBankersAndTheBankerChoiceWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaR9* p = openOnR9();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    ASSERT_EQ(rows.size(), 14);

    // The expression of the selection now ("" below nine matches).
    const auto code = [p] {
        const std::optional<TR9Selection> selection = p->CurrentSelection();
        return selection ? selection->expression : QString();
    };
    QStringList picks;
    for (int i = 0; i < 10; ++i) {
        ClickOn(rows[i]->rbsp3);
        picks << QStringLiteral("3");
        EXPECT_EQ(p->CurrentSel, i + 1);
        if (i < 8) {
            EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选%1场").arg(i + 1));
            EXPECT_TRUE(code().isEmpty());
            EXPECT_TRUE(p->r9codemode.isEmpty());
        } else {
            EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("已选%1场，").arg(i + 1)));
            EXPECT_EQ(code(), picks.join(',') + "," + QStringList(13 - i, "#").join(',') + "|0");
            EXPECT_EQ(p->r9codemode, QStringLiteral("%1转9").arg(i + 1));
        }
    }
    Shot(win.get(), "r9_picks");
    // Two bankers: the banker line offers 2 and 1.
    const QString tail = QStringList(4, "#").join(',');
    ClickOn(rows[0]->rbdan);
    EXPECT_EQ(p->curdansel, 1);
    EXPECT_EQ(code(), "3," + QStringList(13, "#").join(',') + "$#," + QStringList(9, "3").join(',') + "," + tail + "|1");
    ClickOn(rows[1]->rbdan);
    EXPECT_EQ(p->curdansel, 2);
    ASSERT_TRUE(p->advcbb1->isVisible());
    ASSERT_EQ(p->advcbb1->count(), 2);
    EXPECT_EQ(p->advcbb1->currentText(), "2");
    EXPECT_EQ(p->r9codemode, QStringLiteral("10转9"));
    const QString bankers = "3,3," + QStringList(12, "#").join(',');
    const QString others = "#,#," + QStringList(8, "3").join(',') + "," + tail;
    EXPECT_EQ(code(), bankers + "$" + others + "|2");
    const QString before = win->pnlstatus->text();
    Shot(win.get(), "r9_bankers");
    // One of the two bankers in every code.
    // Its list opened with the pointer; the entry taken with the keys (a click into the list of
    // a combo at the window's foot does not reach it under the test's X server).
    ClickOn(p->advcbb1);
    QAbstractItemView* list = p->advcbb1->view();
    ASSERT_EVENTUALLY(list->isVisible(), 3000);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EVENTUALLY(p->advcbb1->currentText() == "1", 3000);
    EXPECT_EQ(p->r9codemode, QStringLiteral("2选1+8选8"));
    EXPECT_EQ(code(), bankers + "$" + others + "|1");
    EXPECT_NE(win->pnlstatus->text(), before);
    EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("已选10场，")));
    Shot(win.get(), "r9_bankerchoice");
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9PageE2ETest, DeletingTickedCodesFromTheRowMenuWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaR9* p = openOnR9();
    ASSERT_NE(p, nullptr);

    // 25 codes imported from a file.
    QStringList lines;
    for (int n = 0; n < 25; ++n) {
        QString code;
        for (int k = 0, v = n; k < 9; ++k, v /= 3)
            code += QStringLiteral("310").at(v % 3);
        lines << code + QStringLiteral("#####");
    }
    const QString path = dir.filePath(QStringLiteral("codes.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join("\r\n").toLatin1());
    f.close();
    ui->answerFile(path);
    p->actopencode->trigger();
    ASSERT_EQ(p->CurCode.Count(), 25);

    // Page 2 with "下一页", rows 3 and 7 ticked, "删除选中号码" from the rows' pop-up menu.
    ClickOn(p->fr9fltr1->btnnext);
    ASSERT_EQ(p->CurCode.CurCodePage(), 2);
    ClickOn(p->lstCodeRow[2]);
    ClickOn(p->lstCodeRow[6]);
    EXPECT_TRUE(p->lstCodeRow[2]->selected());
    EXPECT_TRUE(p->lstCodeRow[6]->selected());
    Shot(win.get(), "r9_ticked");
    const QPoint at(p->lstCodeRow[6]->width() / 2, p->lstCodeRow[6]->height() / 2);
    PointAt(p->lstCodeRow[6], at);
    QTest::mouseClick(p->lstCodeRow[6], Qt::RightButton, {}, at);
    // QTest's click brings no context-menu event (the window system makes it from a real right
    // click): it is sent as the window system would.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, p->lstCodeRow[6]->mapToGlobal(at));
    QCoreApplication::sendEvent(p->lstCodeRow[6], &menuEvent);
    ASSERT_EVENTUALLY(p->pmncode->isVisible(), 3000);
    ClickAt(p->pmncode, p->pmncode->actionGeometry(p->actDeleteCode).center());
    ASSERT_EVENTUALLY(p->CurCode.Count() == 23, 3000);
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    const auto rowCode = [](const TR9CodeRowGrd* row) {
        QString out;
        for (const QLabel* cell : row->lstcodelabel)
            out += cell->text();
        return out;
    };
    EXPECT_EQ(rowCode(p->lstCodeRow[2]), lines[13]);
    EXPECT_EQ(rowCode(p->lstCodeRow[6]), lines[18]);
    EXPECT_EQ(p->lstCodeRow[9]->id(), 20);
    Shot(win.get(), "r9_deleted");
    EXPECT_EQ(ui->unexpected(), 0);
}

// The stored settings' window with the real pointer: the newer setting's delete picture clicked
// (the list loads again without it), then a double click on the older one takes it back.
TEST_F(R9PageE2ETest, FilterSettingsWindowWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaR9* p = openOnR9();
    ASSERT_NE(p, nullptr);
    const QString kept = QStringLiteral("{\"mc\":{\"mc\":\"3,1,0,3,1,0,3,1,0,#,#,#,#,#,$0\"},"
                                        "\"ft\":{\"minzgjj\":300,\"maxzgjj\":6000,\"rgcodetype\":1,\"edtafter\":90}}");
    for (const auto& [name, value] : {std::pair{QStringLiteral("九场稳胆"), kept}, std::pair{QStringLiteral("临时"), QStringLiteral("{}")}}) {
        auto r = Api::RunAndGet<Plans::TFilterSetStatus>([&, name = name, value = value](auto done) {
            return Plans::StoreFilterSet(nullptr, LotKind::R9, TfaR9::FilterSetKind, name, QString(), value, done);
        });
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    }

    // A point of a grid cell in its window, where the real pointer goes and the window system
    // delivers the click (through the delete picture to the grid).
    const auto cellPoint = [](QTableWidget* grid, int row, int column) {
        return grid->viewport()->mapTo(grid->window(), grid->visualRect(grid->model()->index(row, column)).center());
    };
    const auto name = [](QTableWidget* grid, int row) {
        const QTableWidgetItem* item = grid->item(row, TfmFilterSetsave::ColName);
        return item ? item->text() : QString();
    };
    ui->answerDialog([&](QDialog* d) {
        auto* list = qobject_cast<TfmFilterSetsave*>(d);
        EXPECT_NE(list, nullptr);
        if (!list || !QTest::qWaitForWindowExposed(list)
            || !QTest::qWaitFor([&] { return name(list->gl1, 2) == QStringLiteral("九场稳胆"); }, 15000))
            return int(mrCancel);
        Shot(list, "r9_filtersets");
        QWidget* w = list->gl1->window();
        QPoint at = cellPoint(list->gl1, 1, TfmFilterSetsave::ColDelete);
        PointAt(w, at);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return name(list->gl1, 1) == QStringLiteral("九场稳胆"); }, 15000));
        EXPECT_EQ(list->gl1->rowCount(), 2);
        at = cellPoint(list->gl1, 1, TfmFilterSetsave::ColName);
        PointAt(w, at);
        QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, at);
        // The caller checks the result.
        (void)QTest::qWaitFor([&] { return list->result() == mrOk; }, 3000);
        return list->result();
    });
    p->actsetout->trigger();
    EXPECT_EQ(p->GetHaveIDCode(), QStringLiteral("3,1,0,3,1,0,3,1,0,#,#,#,#,#"));
    EXPECT_EQ(p->fr9fltr1->spnedtmin->value(), 300);
    EXPECT_EQ(p->fr9fltr1->spnedtmax->value(), 6000);
    EXPECT_TRUE(p->fr9fltr1->rbbonus->isChecked());
    EXPECT_EQ(p->fr9fltr1->edtafter->text(), QStringLiteral("90"));
    Shot(win.get(), "r9_settingtaken");
    EXPECT_EQ(ui->unexpected(), 0);
}

// Smart filter, then the proxy purchase, with the real pointer on the page: nine matches picked
// on their rows, the wanted count typed, "智能过滤" clicked (the codes fill the code area), then
// "我要代购" clicked, the confirmation accepted and the plan bought at the service.
TEST_F(R9PageE2ETest, SmartFilterAndPurchaseWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaR9* p = openOnR9();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    AllowRepeatNotRemind = false;
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    ASSERT_EQ(rows.size(), 14);
    for (int i = 0; i < 9; ++i)
        ClickOn(i < 3 ? rows[i]->rball : rows[i]->rbsp3);
    ASSERT_EQ(p->CurrentSel, 9);
    ASSERT_EQ(p->fr9fltr1->edtbefore->text(), QStringLiteral("27"));
    p->fr9fltr1->spnedtmin->setValue(1);
    p->fr9fltr1->spnedtmax->setValue(999999999);
    TypeInto(p->fr9fltr1->edtafter, QStringLiteral("20"));
    ClickOn(p->fr9fltr1->spsknbtnselect);
    ASSERT_EVENTUALLY(p->CurCode.Count() == 20 && !p->Requesting() && !ScreenCursorBusy(), 60000);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    EXPECT_TRUE(p->fr9fltr1->htmlbl1->text().contains(QStringLiteral(">20<")));
    EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("计算耗时:")));
    Shot(win.get(), "r9_filtered");

    service->db().exec("UPDATE accounts SET rmb = 1000, cj = 0, fl = 100000 WHERE name = 'demo'");
    CurUser.RMB = 1000;
    CurUser.CJB = 0;
    CurUser.FL = 100000;
    const AccountProbe::Mark mark = account().mark();
    int confirmations = 0;
    ui->answerDialog([&confirmations](QDialog* d) {
        auto* c = qobject_cast<TfmDgConfirmR9*>(d);
        if (!c)
            return int(mrCancel);
        ++confirmations;
        c->spsknchckrdbx3->click();
        return int(mrOk);
    });
    ui->answerDialog(mrOk);   // the success box
    ClickOn(p->fr9fltr1->spSkinButton9);
    ASSERT_EVENTUALLY(account().plans(ptPurchase) == 1 && !p->Buying() && !ScreenCursorBusy(), 30000);
    QCoreApplication::processEvents();
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(p->fr9fltr1->spSkinButton9->isEnabled());
    EXPECT_DOUBLE_EQ(mark.taken().rmb, 40);
    mark.expectClientFellByTaken();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("代购方案已提交出票！请在投注记录中查看出票状态！"));
    Shot(win.get(), "r9_bought");
    EXPECT_EQ(ui->unexpected(), 0);
}

// The groups of the second tab with the real pointer: three groups added from the first tab, the
// first tab's after count then typed above the before count (500 against 27), the second tab
// clicked: its list shows the three groups without scroll bars, and its "智能过滤" brings the
// groups' codes.
TEST_F(R9PageE2ETest, SecondTabGroupsAndTheirSmartFilterWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaR9* p = openOnR9();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    AllowRepeatNotRemind = false;
    TfaR9Filter* f = p->fr9fltr1;
    f->FreeParamRows();
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    ASSERT_EQ(rows.size(), 14);
    for (int i = 0; i < 9; ++i)
        ClickOn(i < 3 ? rows[i]->rball : rows[i]->rbsp3);
    ASSERT_EQ(f->edtbefore->text(), QStringLiteral("27"));
    f->spnedtmin->setValue(1);
    f->spnedtmax->setValue(999999999);
    for (const char* nu : {"20", "10", "5"}) {
        if (f->pgcParam->currentIndex() != 0)
            ClickOn(f->spSkinLabel8);   // "继续添加"
        ASSERT_EQ(f->pgcParam->currentIndex(), 0);
        TypeInto(f->edtafter, QString::fromLatin1(nu));
        ClickOn(f->spSkinButton1);      // "添加到组合参数"
    }
    ASSERT_EQ(f->lstparam.size(), 3);
    ClickOn(f->spSkinLabel8);
    TypeInto(f->edtafter, QStringLiteral("500"));
    ClickAt(f->pg1, f->pg1->tabRect(1).center());
    ASSERT_EQ(f->pgcParam->currentIndex(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->sbparams->verticalScrollBar()->isVisible());
    EXPECT_FALSE(f->sbparams->horizontalScrollBar()->isVisible());
    for (const TR9ParamRowGrd* row : f->lstparam)
        EXPECT_TRUE(f->sbparams->viewport()->rect().contains(QRect(row->mapTo(f->sbparams->viewport(), QPoint(0, 0)),
                                                                   QSize(row->imdel->geometry().right(), row->height()))))
            << row->objectName().toStdString();
    Shot(win.get(), "r9_groups");

    ClickOn(f->spsknbtnselect2);
    ASSERT_EVENTUALLY(p->CurCode.Count() == 35 && !p->Requesting() && !ScreenCursorBusy(), 60000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">35<")));
    Shot(win.get(), "r9_groups_filtered");
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
