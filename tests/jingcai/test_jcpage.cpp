// The jingcai play page in the real main window against the local service: the first load and
// a failed one, the issue box with its reminder and replay, the layouts and play modes, the
// settings kept across a kind switch, and the first-run guide.
#include "JcSpfPageFixture.h"
#include "TestSupport.h"
#include "ServiceDb.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/fraJcSpf.h"
#include "ui/codes/frmEventsPick.h"
#include "ui/codes/fraEventsPick.h"
#include "ui/codes/frmHelpShow.h"
#include "jingcai/frmJcSpTime.h"
#include "jingcai/frmSpfPick.h"
#include "lottery/uEventDoc.h"
#include "lottery/uJcGridRule.h"
#include "ui/rows/uJcMatchRows.h"
#include "base/wire/JsonRead.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/codes/frmRegain.h"
#include "ui/codes/frmrepeatdialog.h"
#include "shell/frmMain.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

// Gives null both when the match was never loaded and when the grid leaves it out, so tests use
// null to mean "not shown". Rows that carry no match are skipped. After a rebuild of the grid,
// look the row up again by its id instead of keeping the old pointer.
TJcDetailRowGrd* RowOfId(const TfaJcSpf* p, int id)
{
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (row->FDataItm && row->FDataItm->id == id)
            return row;
    return nullptr;
}
// Whether a loaded match is still on sale for proxy buying.
bool OnSale(const TDcItem& it)
{
    // A missing or unreadable "dt_dg" falls back to an invalid time, which the next line counts as
    // not on sale. A deadline equal to the current server time still counts as on sale.
    const TDateTime dg = ParseDateTime(JsonRead::Text(it.Js(), "dt_dg"), TDateTime());
    return dg.isValid() && dg >= GetServerTime();
}
// k must lie in 0 to Count() - 1 of a loaded list. The cast gives null for an item of another
// class, and callers use the result without testing it.
std::shared_ptr<TJcItem> JcItem(const TfaJcSpf* p, int k)
{
    return std::dynamic_pointer_cast<TJcItem>(p->curitms->ItemPtr(k));
}

// Adds to the shared page fixture a count of the dialogs asked so far, which the reminder tests
// compare before and after each issue change.
class JcPageTest : public JcSpfPageFixture {
protected:
    int dialogsAsked() const
    {
        int n = 0;
        // asked() also records entries of other kinds, so each one adds 1 only when its kind is
        // "dialog" and 0 otherwise.
        for (const auto& a : ui->asked())
            n += a.kind == QLatin1String("dialog");
        return n;
    }
};

// The basis for the other tests: after open() the newest issue is selected, its matches are in
// curitms and on the grid, the toolbar is enabled again and the busy cursor is gone.
TEST_F(JcPageTest, FirstLoadFillsTheIssueBoxAndTheItems)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->cbbissue->count(), 1);   // the current issue and history issues
    EXPECT_EQ(p->cbbissue->currentIndex(), 0);
    ASSERT_NE(p->curitms, nullptr);
    EXPECT_GT(p->curitms->Count(), 0);
    EXPECT_EQ(p->FIssue, p->cbbissue->itemText(0));
    EXPECT_GT(p->Currowcount, 0);
    EXPECT_FALSE(p->GridPanels().isEmpty());
    EXPECT_TRUE(p->spSkinPanel2->isEnabled());
    EXPECT_FALSE(ScreenCursorBusy());
    EXPECT_TRUE(p->jseventpick["grpdate"].is_array());
    EXPECT_FALSE(p->jseventpick["grpdate"].empty());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageTest, FailedLoadLeavesTheToolbarEnabledAndTheGridEmpty)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->cbbissue->count(), 0);
    // Kept so the same list can be pointed back at the working address below. Only EXPECT checks
    // stand between the two assignments, so a failed check does not leave the test early with the
    // wrong address still set.
    const QString good = JcMatchList->ServerURl;
    // An address never fetched: the transport has no kept copy to answer with.
    JcMatchList->ServerURl = BaseUrl + QStringLiteral("/dz/nowhere/jc/spf");
    p->actrefresh->trigger();
    waitLoad(p);
    EXPECT_TRUE(p->spSkinPanel2->isEnabled());
    EXPECT_FALSE(ScreenCursorBusy());
    // After a failed load the item list is null, not an empty list, so code that reads curitms has
    // to test the pointer before it asks for Count().
    EXPECT_EQ(p->curitms, nullptr);
    EXPECT_EQ(p->Currowcount, 0);
    EXPECT_TRUE(p->GridPanels().isEmpty());
    EXPECT_EQ(p->cbbissue->count(), 0);   // a failed load brings no issues

    // The next load that returns issues fills the box again.
    JcMatchList->ServerURl = good;
    p->actrefresh->trigger();
    waitLoad(p);
    EXPECT_GT(p->cbbissue->count(), 1);
    ASSERT_NE(p->curitms, nullptr);
    EXPECT_GT(p->curitms->Count(), 0);
}

TEST_F(JcPageTest, HistoryIssueThroughReplayShowsTheReminderUntilSilenced)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->cbbissue->count(), 1);
    // Read before the replay, while the box still holds the first load's issues; the page's FIssue
    // is compared with this text afterwards.
    const QString history = p->cbbissue->itemText(1);

    // "复盘": the dialog gets a copy of the issues and the current choice.
    answerReplay(1, [](const TfmRegain& dlg) {
        EXPECT_GT(dlg.cbbissue->count(), 1);
        EXPECT_EQ(dlg.cbbissue->currentIndex(), 0);
    });
    // Both answers are queued before the action is triggered, in the order the dialogs appear:
    // first the replay choice, then the reminder that the changed issue brings up.
    answerReminder(QStringLiteral("历史期号"), false);
    p->actregain->trigger();
    waitLoad(p);
    // One replay dialog plus one reminder. Answering the reminder with false leaves
    // IssueChangeNotRemind off, so the next issue change asks again.
    EXPECT_EQ(dialogsAsked(), 2);
    EXPECT_TRUE(win->allowregain);
    EXPECT_FALSE(IssueChangeNotRemind);
    EXPECT_EQ(p->cbbissue->currentIndex(), 1);
    EXPECT_EQ(p->FIssue, history);
    ASSERT_NE(p->curitms, nullptr);
    EXPECT_GT(p->curitms->Count(), 0);
    EXPECT_TRUE(p->actDuiJiang->isVisible());

    // Back to the current issue: its own text; "不再提示" and "确定" silence it.
    answerReminder(QStringLiteral("当前期号"), true);
    // Setting the index from code is enough to start the change, its reminder and the load, so the
    // answer had to be queued first. This is the third dialog in the count.
    p->cbbissue->setCurrentIndex(0);
    waitLoad(p);
    EXPECT_EQ(dialogsAsked(), 3);
    EXPECT_TRUE(IssueChangeNotRemind);
    EXPECT_FALSE(win->allowregain);
    EXPECT_EQ(p->cbbissue->currentIndex(), 0);
    EXPECT_GT(p->cbbissue->count(), 1);   // emptied and filled again by the current-issue load

    // Silenced in both directions.
    p->cbbissue->setCurrentIndex(1);
    waitLoad(p);
    p->cbbissue->setCurrentIndex(0);
    waitLoad(p);
    // Two more issue changes have run since the count was 3, one to history and one back, and
    // neither added a dialog.
    EXPECT_EQ(dialogsAsked(), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageTest, DirectBettingLayoutNeverShowsTheReminder)
{
    TfaJcSpf* p = openDirectBetting();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->DotType(), dtDaiGo);
    EXPECT_TRUE(p->pgJcSpfDg->isVisibleTo(p));
    EXPECT_EQ(p->pgJcSpfDg->tabText(0), QStringLiteral("过关投注"));
    EXPECT_EQ(p->pgJcSpfDg->tabText(1), QStringLiteral("单关投注"));
    EXPECT_FALSE(p->pgJcRqSpf->isVisibleTo(p));
    EXPECT_FALSE(p->btnregain->isVisibleTo(p));
    EXPECT_FALSE(p->spnedtyx1->isVisibleTo(p));
    EXPECT_TRUE(p->fJcBetting->isVisibleTo(p));
    EXPECT_FALSE(p->faJcSpfFilter1->isVisibleTo(p));
    ASSERT_GT(p->cbbissue->count(), 1);
    // The issue is changed in both directions with no answer queued. A reminder would show up in
    // dialogsAsked(), which has to stay at 0.
    p->cbbissue->setCurrentIndex(1);
    waitLoad(p);
    p->cbbissue->setCurrentIndex(0);
    waitLoad(p);
    EXPECT_EQ(dialogsAsked(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageTest, BettingMultipleFromSettings)
{
    struct Case {
        const char* what;
        Json stored;   // null: the key is missing
        int shown;
    };
    // A stored 0 is treated like a missing key and gives the default of 10, while 7 is kept as it
    // is. The label c.what names the failing case.
    const Case cases[] = {{"missing", Json(), 10}, {"zero", 0, 10}, {"seven", 7, 7}};
    for (const Case& c : cases) {
        UserSettings = Json::object();
        // A null entry writes nothing, so the whole "TfaJcSpf" section is absent, not merely
        // empty. Since the settings are replaced at the start of each round, nothing stored in the
        // round before can reach this one.
        if (!c.stored.is_null())
            UserSettings["TfaJcSpf"]["MultiCode100"] = c.stored;
        TfaJcSpf* p = open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->fJcBetting->spsknspndtmultiple->text(), QString::number(c.shown)) << c.what;
        // The window has to go before the next round, because the multiple is taken from the
        // settings when a new page is opened.
        win.reset();
    }
}

TEST_F(JcPageTest, SaleStopHidesEveryProxyBuyButton)
{
    for (int stop : {0, 1}) {
        // Written to the service's database before open(), because the client learns the value
        // while it starts. The SaleStop assertion below proves that it arrived before the buttons
        // are judged.
        service->db().exec("UPDATE service_cfg SET value = ? WHERE name = 'sale_stop'", {std::to_string(stop)});
        TfaJcSpf* p = open();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(SaleStop, stop);
        const bool shown = stop == 0;
        // isVisibleTo asks whether the button would show if its frame did. The result therefore
        // depends on the button's own state and not on whether the frame or the window is on
        // screen.
        EXPECT_EQ(p->faJcSpfFilter1->spSkinButton9->isVisibleTo(p->faJcSpfFilter1), shown);
        EXPECT_EQ(p->fJcBetting->btn1->isVisibleTo(p->fJcBetting), shown);
        EXPECT_EQ(p->fJcBetting->lblfilter->isVisibleTo(p->fJcBetting), shown);
        win.reset();
    }
}

TEST_F(JcPageTest, PlayModesSwitchTheDistributionKeyAndTheCodeCells)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    // The two helpers are not opposites: each demands its state of every cell, so a mixture fails
    // both. With no rows both would return true, which is why the count of ten rows is asserted
    // before they are used.
    const auto cellsReadOnly = [p] {
        for (TJcCodeRowGrd* row : p->lstCodeRow)
            for (TJcCodeCell* cell : row->lstcodelabel)
                if (!cell->isReadOnly())
                    return false;
        return true;
    };
    const auto cellsEditable = [p] {
        for (TJcCodeRowGrd* row : p->lstCodeRow)
            for (TJcCodeCell* cell : row->lstcodelabel)
                if (cell->isReadOnly())
                    return false;
        return true;
    };
    ASSERT_EQ(p->lstCodeRow.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p->lstCodeRow[i]->objectName(), QStringLiteral("xcoderow%1").arg(i));
        // The rows lie directly under the title at a step of 21 pixels: row 0 starts at the
        // title's lower edge and row 3 starts 63 pixels below that.
        EXPECT_EQ(p->lstCodeRow[i]->y(), p->GrdCodeTitle->y() + p->GrdCodeTitle->height() + 21 * i);
    }

    // Mixed play (the default of the filtering layout).
    EXPECT_EQ(JcFiltType, jtHH);
    EXPECT_TRUE(JcPickLinked);
    EXPECT_EQ(win->pgJcFtModel->currentIndex(), 0);
    EXPECT_TRUE(f->pnlsysrecom->isVisibleTo(f));
    EXPECT_FALSE(f->pnlnone->isVisibleTo(f));
    EXPECT_TRUE(p->actDistribution->shortcut().isEmpty());
    EXPECT_FALSE(p->actDistribution->isVisible());
    EXPECT_TRUE(cellsReadOnly());
    EXPECT_FALSE(f->spscrb3->isVisibleTo(f));
    EXPECT_FALSE(f->btnDistribution->isVisibleTo(f));
    EXPECT_EQ(p->lbltt1->text(), QStringLiteral("投注区"));
    EXPECT_FALSE(p->btnspfpick->isVisibleTo(p));
    EXPECT_TRUE(p->btnguide->isVisibleTo(p));
    // A two-way pick (both lines linked) and "清空场次".
    TJcDetailRowGrd* row = nullptr;
    // Takes the first row whose box can really be clicked. A hidden or disabled box would ignore
    // the click, and the checks after it would fail for the wrong reason.
    for (TJcDetailRowGrd* r : JcGridRows(p))
        if (!r->rbsp3->isHidden() && r->rbsp3->isEnabled()) {
            row = r;
            break;
        }
    ASSERT_NE(row, nullptr);
    row->rbsp3->click();
    EXPECT_FALSE(row->sort310value().isEmpty());
    EXPECT_EQ(p->Selection.Count(), 1);
    p->actclearselect->trigger();
    EXPECT_TRUE(row->sort310value().isEmpty());
    // With linked picks one click can tick boxes on both lines, so all six codes are checked, not
    // just the one that was clicked.
    for (int code : {3, 1, 0, 7, 5, 4})
        EXPECT_FALSE(row->BoxOfCode(code)->isChecked()) << code;
    EXPECT_EQ(p->Selection.Count(), 0);

    // Win/draw/lose play.
    p->pgJcRqSpf->setCurrentIndex(1);
    EXPECT_EQ(JcFiltType, jtSpf);
    // The key is bound only while the distribution can be used: mixed play leaves the shortcut
    // empty and the action hidden, and this mode sets F9 and shows it.
    EXPECT_EQ(p->actDistribution->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(p->actDistribution->isVisible());
    EXPECT_TRUE(cellsEditable());
    EXPECT_FALSE(f->spscrb3->isHidden());
    EXPECT_EQ(f->spSkinPanel5->text(), QStringLiteral("过滤结果"));
    EXPECT_EQ(p->lbltt1->text(), QStringLiteral("平局"));
    EXPECT_TRUE(p->btnspfpick->isVisibleTo(p));
    EXPECT_TRUE(p->btnexperts->isVisibleTo(p));
    EXPECT_FALSE(p->btnguide->isVisibleTo(p));

    // The custom-count tab of the main window, then mixed play again puts the recommendation back.
    win->pgJcFtModel->setCurrentIndex(1);
    EXPECT_TRUE(f->pnlnone->isVisibleTo(f));
    p->pgJcRqSpf->setCurrentIndex(0);
    EXPECT_EQ(JcFiltType, jtHH);
    EXPECT_EQ(win->pgJcFtModel->currentIndex(), 0);
    EXPECT_TRUE(f->pnlsysrecom->isVisibleTo(f));
    EXPECT_FALSE(f->pnlnone->isVisibleTo(f));
    EXPECT_TRUE(JcPickLinked);
    EXPECT_TRUE(cellsReadOnly());
}

TEST_F(JcPageTest, SettingsSurviveAKindSwitchAndBack)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    // The row count under the default range, kept to prove after the return that the restored
    // range really removes rows.
    const int loaded = p->Currowcount;
    // Defaults of the priority range come from the configuration.
    EXPECT_EQ(p->spnedtyx1->text(), JcPriorityLimits[0]);
    EXPECT_EQ(p->spnedtyx2->text(), JcPriorityLimits[1]);
    p->spnedtyx1->setText(QStringLiteral("2.10"));
    p->spnedtyx2->setText(QStringLiteral("3.20"));
    p->pgJcRqSpf->setCurrentIndex(1);
    // Each play mode keeps its own range. Mixed play uses limits 0 and 1, and win/draw/lose play
    // starts its minimum at limit 2, so the 2.10 just typed must not appear here. It is held for
    // mixed play and stored later under "jc_yxz_hhmin".
    EXPECT_EQ(p->spnedtyx1->text(), JcPriorityLimits[2]);
    p->spnedtyx1->setText(QStringLiteral("1.50"));
    // An empty maximum is a value in its own right: it is stored as "" and must come back empty
    // instead of being replaced by the default.
    p->spnedtyx2->setText(QString());
    p->faJcSpfFilter1->rbbonus->setChecked(true);
    p->fJcBetting->spsknspndtmultiple->setValue(25);
    p->DgTransModal = 1;

    // Changing the kind removes the page, and by then its edits have to be in UserSettings. The
    // values are read from there, since p no longer points to a live page.
    SelLotType = LotKind::DcSpf;
    win->changelott();
    ASSERT_EQ(page(), nullptr);
    const Json& stored = UserSettings["TfaJcSpf"];
    EXPECT_EQ(stored["jc_yxz_hhmin"], "2.10");
    EXPECT_EQ(stored["jc_yxz_spfmin"], "1.50");
    EXPECT_EQ(stored["jc_yxz_spfmax"], "");
    EXPECT_EQ(stored["MultiCode100"], 25);
    EXPECT_EQ(stored["JcDgTransModal"], 1);
    EXPECT_EQ(UserSettings["TfaJcSpfFilter"]["rgcodetype"], 1);

    SelLotType = LotKind::Jc;
    win->changelott();
    // The return builds a new page, so p is fetched again. The load has to end before the grid is
    // looked at.
    p = page();
    ASSERT_NE(p, nullptr);
    waitLoad(p);
    EXPECT_EQ(JcFiltType, jtHH);
    EXPECT_EQ(p->spnedtyx1->text(), QStringLiteral("2.10"));
    EXPECT_EQ(p->spnedtyx2->text(), QStringLiteral("3.20"));
    // The range on show shapes the grid from the load on, in each play mode, without "确定".
    const auto rowsWithin = [p](double lo, double hi) {
        int n = 0;
        for (TJcDetailRowGrd* row : JcGridRows(p)) {
            // JcFiltType is read at each call, so the same helper checks the range of whichever
            // play mode is showing. A row without a priority fails the check and is printed as -1.
            const std::optional<double> v = JcGridPriority(*row->FDataItm, JcFiltType);
            EXPECT_TRUE(v && *v >= lo - 0.01 && *v <= hi + 0.01) << (v ? *v : -1);
            ++n;
        }
        return n;
    };
    // Requiring more than 0 rows keeps an empty grid from passing, because the helper's checks run
    // only for rows that exist.
    EXPECT_GT(rowsWithin(2.10, 3.20), 0);
    EXPECT_LT(p->Currowcount, loaded);
    p->pgJcRqSpf->setCurrentIndex(1);
    EXPECT_EQ(p->spnedtyx1->text(), QStringLiteral("1.50"));
    EXPECT_EQ(p->spnedtyx2->text(), QString());
    // The maximum is empty, which means no upper bound, so 1e9 stands in for it and only the
    // minimum of 1.50 is really tested.
    EXPECT_GT(rowsWithin(1.50, 1e9), 0);
    EXPECT_TRUE(p->faJcSpfFilter1->rbbonus->isChecked());
    EXPECT_EQ(p->fJcBetting->spsknspndtmultiple->value(), 25);
    EXPECT_EQ(p->DgTransModal, 1);
}

TEST_F(JcPageTest, FirstStartShowsTheGuideOnce)
{
    // Without the stored "HelpShowJC" the page takes this for a first start and shows its guide.
    LocalSettings = Json::object();
    QList<int> guides;
    const auto recordGuide = [&guides](QDialog* d) {
        if (auto* g = qobject_cast<Tfmhelpshow*>(d))
            guides << g->Apage;
        return int(mrCancel);
    };
    ui->answerDialog(recordGuide);
    open();
    // The guide may come up after open() has returned, so the test waits for it for up to 5
    // seconds instead of checking at once.
    ASSERT_EVENTUALLY(guides.size() == 1, 5000);
    EXPECT_EQ(guides, QList<int>{2});
    win.reset();
    EXPECT_EQ(LocalSettings["TfaJcSpf"]["HelpShowJC"], 2);

    // The second start shows none; the direct-betting layout has its own guide, page 3.
    ui->answerDialog(recordGuide);
    // The answer queued just before is not used by this start. It stays in the queue until the
    // switch to direct betting below opens the other guide.
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    // Gives a late guide time to appear. Without the wait, the check for "none shown" could pass
    // before one had the chance to open.
    QTest::qWait(50);
    EXPECT_EQ(guides.size(), 1);
    LotDetType = dtDaiGo;
    win->changelott();
    waitLoad(page());
    ASSERT_EVENTUALLY(guides.size() == 2, 5000);
    EXPECT_EQ(guides.last(), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

// ---- the match grid ------------------------------------------------------------------------------

TEST_F(JcPageTest, GridGroupsBySaleDayAndFollowsThePlayMode)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const QList<TJcMatchStapGrd*> panels = p->GridPanels();
    ASSERT_GE(panels.size(), 2);
    for (int i = 0; i < panels.size(); ++i) {
        TJcMatchStapGrd* panel = panels[i];
        EXPECT_EQ(panel->objectName(), QStringLiteral("grdstp%1").arg(i + 1));
        ASSERT_FALSE(panel->lstRow.isEmpty());
        const QDate day = QDate::fromString(panel->GroupDate, QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(panel->matchgrp->lblgrp->text(), SaleDayCaption(day));
        for (TDetailRowGrd* r : panel->lstRow)
            EXPECT_EQ(EventSaleDay(static_cast<TJcDetailRowGrd*>(r)->FDataItm->MatchTime, QTime(12, 0)), day);
        if (i > 0) {
            // QRect::bottom() is the last row of pixels inside the panel, so the next panel starts
            // one further down: a panel at y 0 with height 100 has bottom 99, and its neighbour
            // starts at 100.
            EXPECT_EQ(panel->y(), panels[i - 1]->geometry().bottom() + 1);   // stacked, no overlap
        }
    }
    // Mixed play in the filtering layout: both plays and a one-goal handicap only.
    int hiddenMinusTwo = 0;
    // Goes through the loaded items, not the grid rows, because the test also has to see the
    // matches that the grid leaves out.
    for (int k = 0; k < p->curitms->Count(); ++k) {
        const auto it = JcItem(p, k);
        const bool shown = RowOfId(p, it->id) != nullptr;
        if (shown) {
            // Tests that the handicap is 1 in either direction: -1 and +1 both give 0 and pass,
            // while -2 and 0 both give 1 and fail. Spf_flag 2 marks a match sold in both plays.
            EXPECT_TRUE(it->Spf_flag == 2 && std::abs(std::abs(it->lotlose) - 1) < 0.001) << it->id;
        }
        if (OnSale(*it) && it->Spf_flag == 2 && it->lotlose == -2) {
            EXPECT_FALSE(shown);
            ++hiddenMinusTwo;
        }
    }
    // Proves that the demo data holds such matches on sale. Without one, the check inside the loop
    // would never have run.
    EXPECT_GT(hiddenMinusTwo, 0);

    // Win/draw/lose play shows handicap matches sold in both plays.
    p->pgJcRqSpf->setCurrentIndex(1);
    int handicapShown = 0;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        handicapShown += row->FDataItm->Spf_flag == 2 && row->FDataItm->lotlose != 0;
    EXPECT_GT(handicapShown, 0);
    EXPECT_EQ(p->Currowcount, JcGridRows(p).size());
}

TEST_F(JcPageTest, DirectBettingMixedLayoutShowsEveryMatchOnTwoLines)
{
    TfaJcSpf* p = openDirectBetting();
    ASSERT_NE(p, nullptr);
    int onSale = 0;
    for (int k = 0; k < p->curitms->Count(); ++k)
        onSale += OnSale(*p->curitms->Items(k));
    EXPECT_GT(onSale, 0);
    // Every match on sale has a row here, whatever its plays or handicap, unlike in the filtering
    // layout.
    EXPECT_EQ(p->Currowcount, onSale);
    int handicapOnly = 0;
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        EXPECT_EQ(row->height(), 57);
        // Matches with both plays, or with no handicap, can be bet on in the plain play and are
        // passed over. What remains is sold in the handicap play alone.
        if (row->FDataItm->Spf_flag == 2 || row->FDataItm->lotlose == 0)
            continue;
        // Sold in the handicap play only: no box can be ticked.
        ++handicapOnly;
        for (int code : {3, 1, 0, 7, 5, 4})
            EXPECT_FALSE(row->BoxOfCode(code)->isEnabled()) << row->FDataItm->id << " " << code;
    }
    EXPECT_GT(handicapOnly, 0);
    EXPECT_EQ(p->splblsp->text(), QStringLiteral("SP"));

    // The SP labels open the odds history of the row's match, plain or handicap play.
    TJcDetailRowGrd* row = JcGridRows(p).value(0);
    ASSERT_NE(row, nullptr);
    QList<std::pair<bool, QString>> opened;
    for (int i = 0; i < 2; ++i)
        ui->answerDialog([&opened](QDialog* d) {
            if (auto* w = qobject_cast<TfmJcSpTime*>(d))
                opened.append({w->RqSp(), w->matchid()});
            return int(mrCancel);
        });
    // The row's signals are emitted directly, so no label has to be on screen. Each one uses up
    // one of the two queued answers, and the order of the recorded pairs tells plain (false) from
    // handicap (true).
    emit row->OnspClick(row->lblsp);
    emit row->OnrqspClick(row->lblrqsp);
    const QString id = QString::number(row->FDataItm->id);
    EXPECT_EQ(opened, (QList<std::pair<bool, QString>>{{false, id}, {true, id}}));
}

TEST_F(JcPageTest, PriorityRange)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const int all = p->Currowcount;
    ASSERT_GT(all, 0);
    // The panel pointers themselves are kept. Finding the same ones after the refused range proves
    // that the grid was not rebuilt, which an equal row count alone would not show.
    const QList<TJcMatchStapGrd*> before = p->GridPanels();

    // A minimum above the maximum is refused and the grid stays.
    ui->answerDialog(mrOk);
    p->spnedtyx1->setText(QStringLiteral("3"));
    p->spnedtyx2->setText(QStringLiteral("2"));
    p->btnyxzok->click();
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_EQ(boxTexts().last(), QStringLiteral("优先值选择最大值小于最小值，无法筛选比赛！"));
    EXPECT_EQ(p->GridPanels(), before);
    EXPECT_EQ(p->Currowcount, all);

    // Within bounds ("bfhhtj" in mixed play).
    p->spnedtyx1->setText(QStringLiteral("2"));
    p->spnedtyx2->setText(QStringLiteral("3"));
    p->btnyxzok->click();
    EXPECT_GT(p->Currowcount, 0);
    EXPECT_LT(p->Currowcount, all);
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        // The bounds 2 and 3 are widened by 0.01 so that rounding in the stored number does not
        // fail a match lying exactly on a bound.
        const double v = JsonRead::Number(row->FDataItm->Js(), "bfhhtj");
        EXPECT_TRUE(v >= 1.99 && v <= 3.01) << v;
    }
    // Empty edits (and "." alone) are no bound.
    p->spnedtyx1->setText(QString());
    p->spnedtyx2->setText(QStringLiteral("."));
    p->btnyxzok->click();
    EXPECT_EQ(p->Currowcount, all);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageTest, LeagueUntickedRemovesItsMatchesAndKeepsTheOtherPicks)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    p->pgJcRqSpf->setCurrentIndex(1);   // one line a row
    win->pgJcFtModel->setCurrentIndex(1);   // custom count: a box ticks only itself
    // Two matches of different leagues, picked.
    TJcDetailRowGrd* a = nullptr;
    TJcDetailRowGrd* b = nullptr;
    // a becomes the first row with an enabled box, and b the first later one from a different
    // league. Only then can unticking a's league remove one pick and leave the other.
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        if (!row->rbsp3->isEnabled())
            continue;
        if (!a)
            a = row;
        else if (row->FDataItm->Match != a->FDataItm->Match) {
            b = row;
            break;
        }
    }
    ASSERT_TRUE(a && b);
    // League, id and picks are copied out before the event picker runs, because the grid is
    // rebuilt afterwards and the rows a and b must not be used again.
    const QString league = a->FDataItm->Match;
    const int idB = b->FDataItm->id;
    a->rbsp3->click();
    b->rbsp1->click();
    b->rbsp0->click();
    EXPECT_EQ(p->Selection.Count(), 2);
    const QString pickB = b->sort310value();
    // The picks come out in descending order of their codes whatever the order of the clicks, so 1
    // and 0 give "10".
    EXPECT_EQ(pickB, QStringLiteral("10"));

    // "赛事选择": the league unticked in the picker.
    ui->answerDialog([league](QDialog* d) {
        auto* dlg = qobject_cast<TfrmEventPick*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(mrCancel);
        for (TAdvOfficeCheckGroup* grp : {dlg->EventsPick1->chckgrp1})
            for (int i = 0; i < grp->Count(); ++i)
                if (grp->Text(i).startsWith(league))
                    grp->SetChecked(i, false);
        dlg->btnok->click();
        return dlg->result();
    });
    // Connected before the action runs, so that it counts each selection update the rebuild
    // causes. Clearing and restoring the picks must together make just one.
    QSignalSpy handler(p, &TfaJcSpf::selectionUpdated);
    p->actmatchevent->trigger();
    EXPECT_EQ(handler.count(), 1);   // the picks put back run the selection handler once
    for (TJcDetailRowGrd* row : JcGridRows(p))
        EXPECT_NE(row->FDataItm->Match, league);
    TJcDetailRowGrd* again = RowOfId(p, idB);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->sort310value(), pickB);
    EXPECT_TRUE(again->rbsp1->isChecked());
    EXPECT_EQ(p->Selection.Count(), 1);
    // The entry is keyed by the match's Index, not its id: a match with Index 4 and the picks "10"
    // would give "4=10".
    EXPECT_EQ(p->selectspflist, QStringLiteral("%1=%2").arg(again->FDataItm->Index).arg(pickB));

    // "清空场次" unticks every pick.
    p->actclearselect->trigger();
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        EXPECT_TRUE(row->sort310value().isEmpty());
        EXPECT_FALSE(row->rbsp1->isChecked());
    }
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_TRUE(p->selectspflist.isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPageTest, OddsPickNarrowsOnceAndEndedBoxShowsAllAgain)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const int all = p->Currowcount;
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmSpfPick*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(mrCancel);
        dlg->edpl1->setText(QStringLiteral("1"));
        dlg->edpl11->setText(QStringLiteral("1.8"));
        dlg->btnok->click();
        return dlg->result();
    });
    p->actspfpick->trigger();
    EXPECT_GT(p->Currowcount, 0);
    EXPECT_LT(p->Currowcount, all);
    // The odds pick is used for one rebuild and its flag is then dropped, which is why the plain
    // rebuild below can bring every match back.
    EXPECT_FALSE(p->FSpfPickFlag);
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        const TSpCode& pl = row->FDataItm->PL;
        // PL is indexed by outcome code, hence 0, 1 and 3 with no 2. Only the smallest odds have
        // to meet the limit: 1.75, 3.40 and 4.20 pass because of the 1.75.
        EXPECT_LE(std::min({pl[0], pl[1], pl[3]}), 1.81);
    }
    // "已截止" twice: a plain rebuild shows every match again.
    p->ckEnd->setCheckedByCode(!p->ckEnd->isChecked());
    p->ckEnd->setCheckedByCode(!p->ckEnd->isChecked());
    EXPECT_EQ(p->Currowcount, all);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The grid's titles read apart: "优先▾" keeps a clear gap to "彩果" after it.
TEST_F(JcPageTest, PriorityAndResultTitlesStandApart)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    p->pgJcRqSpf->setCurrentIndex(1);   // 胜平负过滤: every title of the line shows
    ASSERT_FALSE(p->lblttres->isHidden());
    ASSERT_FALSE(p->spSkinLabel7->isHidden());
    // Where a centred title's text lies.
    const auto textLeft = [](const QLabel* l) {
        // Half of the spare width lies on each side of the text: a label at x 100, 60 wide with a
        // text of 24, has its text from 118 to 142. Comparing the label rectangles would miss how
        // close the words stand.
        return l->x() + (l->width() - l->fontMetrics().horizontalAdvance(l->text())) / 2;
    };
    const auto textRight = [&textLeft](const QLabel* l) {
        return textLeft(l) + l->fontMetrics().horizontalAdvance(l->text());
    };
    EXPECT_LE(textRight(p->spsknstdlbl10), textLeft(p->spSkinLabel7));
    EXPECT_GE(textLeft(p->lblttres) - textRight(p->spSkinLabel7), 6);
    EXPECT_LE(p->lblttres->geometry().right(), p->pnltitle->width());
}

TEST_F(JcPageTest, ReplayFoldsTheOtherDaysAndFramesReachTheRows)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->spsknstdlbl10->text(), QStringLiteral("优先"));

    // A frame's changes: kind 3 ticks, 8 sets the banker, 2 clears the row.
    p->pgJcRqSpf->setCurrentIndex(1);
    win->pgJcFtModel->setCurrentIndex(1);
    TJcDetailRowGrd* row = JcGridRows(p).value(0);
    ASSERT_NE(row, nullptr);
    const int id = row->FDataItm->id;
    p->DoMatchChange(id, 3, true);
    EXPECT_EQ(row->sort310value(), QStringLiteral("3"));
    EXPECT_EQ(p->Selection.Count(), 1);
    // The banker is set while the row has a pick. Kind 2 below then clears the row, and the
    // selection count goes back to 0.
    p->DoMatchChange(id, 8, true);
    EXPECT_TRUE(row->dan());
    p->DoMatchChange(id, 2, false);
    EXPECT_TRUE(row->sort310value().isEmpty());
    EXPECT_EQ(p->Selection.Count(), 0);
    p->DoMatchChange(id, 9, true);   // no such kind
    EXPECT_TRUE(row->sort310value().isEmpty());

    // A history issue: only its own sale day stays open, scores instead of priorities.
    answerReminder(QStringLiteral("历史期号"), false);
    p->cbbissue->setCurrentIndex(1);
    waitLoad(p);
    const QDate day = JcIssueDay(p->cbbissue->currentText());
    // Needed before the loop: an invalid day gives an empty string, which would match no panel's
    // GroupDate.
    ASSERT_TRUE(day.isValid());
    // From here on this name hides the fixture's open(), so the page must be opened before it.
    int open = 0;
    for (TJcMatchStapGrd* panel : p->GridPanels()) {
        const bool own = panel->GroupDate == day.toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(panel->folded(), !own) << panel->GroupDate.toStdString();
        EXPECT_EQ(panel->ShowScoreType(), sScore);
        open += own;
    }
    EXPECT_EQ(open, 1);
    EXPECT_EQ(p->spsknstdlbl10->text(), QStringLiteral("比分"));
    const QList<TJcMatchStapGrd*> panels = p->GridPanels();
    // Folding changes the panels' heights, so the stacking is checked again: those below a folded
    // panel have to move up without a gap.
    for (int i = 1; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->y(), panels[i - 1]->geometry().bottom() + 1);
}

TEST_F(JcPageTest, TitleTogglesAndTheWheel)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    // Listed in the order the clicks reach them, in step with types. The title starts on the last
    // one, so the first click wraps round to the first entry and the third completes the circle.
    const QStringList kinds = {QStringLiteral("比赛时间"), QStringLiteral("做单截止"), QStringLiteral("代购截止")};
    const TShowTimeType types[] = {stEndTime, stMakeTime, stBuyTime};
    EXPECT_EQ(p->spsknstdlbl2->text(), kinds[2]);
    for (int i = 0; i < 3; ++i) {
        emit p->spsknstdlbl2->clicked();
        EXPECT_EQ(p->spsknstdlbl2->text(), kinds[i]);
        for (TJcMatchStapGrd* panel : p->GridPanels())
            EXPECT_EQ(panel->showtimetype(), types[i]);
    }
    emit p->spsknstdlbl10->clicked();
    EXPECT_EQ(p->spsknstdlbl10->text(), QStringLiteral("比分"));
    for (TJcMatchStapGrd* panel : p->GridPanels())
        EXPECT_EQ(panel->ShowScoreType(), sScore);
    p->cksp->setCheckedByCode(true);
    // The box works in reverse: ticking it turns the SP display off in every panel.
    for (TJcMatchStapGrd* panel : p->GridPanels())
        EXPECT_FALSE(panel->showsp());

    // One notch of the wheel: 5 positions (win/draw/lose play shows more rows than fit).
    p->pgJcRqSpf->setCurrentIndex(1);
    // The scroll range depends on the real size of the viewport, so the window has to be on screen
    // before the bar's maximum means anything.
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    QScrollBar* bar = p->scbgrid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 60);
    QWidget* vp = p->scbgrid->viewport();
    const QPointF at(20, 20);
    // Qt counts 120 for one notch, and a negative y turns the wheel towards the user, which
    // scrolls down. sendEvent delivers the event at once, so the bar can be read on the next line.
    QWheelEvent down(at, vp->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &down);
    EXPECT_EQ(bar->value(), TfaJcSpf::WheelPositions * TfaJcSpf::ScrollPosition);
    QWheelEvent up(at, vp->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &up);
    // A notch up is as long as a notch down, so the pair ends exactly at the top.
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
