/*
 * Runs the condition editor as a modal dialog over made-up matches and checks the condition text
 * it hands back. A scripted UiServices stands in for the real one: Run queues an answer that works
 * on the open editor and then clicks its save button, and execDialog plays that answer. Conditions
 * are text such as "31,#,0|1-2;", with a field of chosen outcomes for each match row, "#" for
 * none, then the range of hits. What the tests see inside the dialog is mostly copied to locals
 * and compared after it has closed.
 */
#include "ui/codes/frmCFseniorSet.h"
#include "lottery/uJcList.h"
#include "lottery/uR9List.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Three matches numbered 101..103 with SP 1.x and odds 2.x.
void FillMatches(TDcItems& items, int count)
{
    // Only the value for outcome 0 grows with k: SP 1.05, 2.05, 3.05 and odds 2.05, 3.05, 4.05.
    // That number therefore tells which match a row shows, while the values for 1 and 3 are the
    // same in all of them.
    for (int k = 0; k < count; ++k) {
        TDcItem* it = items.AddItem();
        it->Index = 101 + k;
        it->Hosts = QStringLiteral("主%1").arg(k + 1);
        it->Away = QStringLiteral("客%1").arg(k + 1);
        it->SP = {1.05 + k, 1.25, 0, 1.35};   // indexed by outcome 0, 1, (2), 3
        it->PL = {2.05 + k, 2.25, 0, 2.35};
    }
}

class CFseniorSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    void SetUp() override
    {
        FillMatches(items, 3);
        auto s = std::make_unique<ScriptedUiServices>();
        // Ownership moves to UiServices on the next line; this plain pointer is kept for scripting
        // answers and is good only until TearDown puts the previous services back.
        ui = s.get();
        previous = UiServices::install(std::move(s));
    }
    void TearDown() override { UiServices::install(std::move(previous)); }

    // The entries of sel are positions in items counted from 1, so "3" means the match numbered
    // 103. The editor is given the address of items, which the fixture keeps alive longer than the
    // test's local editor.
    std::unique_ptr<TfmCFseniorSet> Editor(int playType = 2, const QStringList& sel = {"1", "2", "3"})
    {
        auto e = std::make_unique<TfmCFseniorSet>(nullptr, playType, Sz_MzCc, sel, &items);
        return e;
    }

    // Shows the editor, lets act work on it, then closes it with its own "确定".
    // Error boxes it raises meanwhile are answered with OK.
    int Run(TfmCFseniorSet* e, const std::function<void(TfmCFseniorSet*)>& act, int errorBoxes = 0)
    {
        // Queued before execDialog, which returns only when the dialog has ended. The editor is
        // the first dialog asked for, so its answer must be the first in the queue.
        ui->answerDialog([e, act](QDialog*) {
            act(e);
            // act may have closed the editor itself, as the close button case does; its result
            // then stands without a second click.
            if (e->isVisible())
                e->btnsave->click();
            return e->result();
        });
        // Error boxes come up while act is running, inside the editor's own answer, so their
        // answers follow it in the queue.
        for (int k = 0; k < errorBoxes; ++k)
            ui->answerDialog(mrOk);
        return UiServices::instance().execDialog(e);
    }

    static void ClickPick(TfmCFseniorSet* e, int row, int outcome)
    {
        // Any outcome other than 3 or 1 falls to the column for 0.
        const int col = outcome == 3 ? TfmCFseniorSet::colPick3
                        : outcome == 1 ? TfmCFseniorSet::colPick1
                                       : TfmCFseniorSet::colPick0;
        QTableWidget* g = e->advstrngrdMatch;
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the table.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    }

    static QStringList Lines(TfmCFseniorSet* e)
    {
        // The list lines carry no closing ";", unlike the text from SetResultStr.
        QStringList lines;
        for (int k = 0; k < e->lstResut->count(); ++k)
            lines << e->lstResut->item(k)->text();
        return lines;
    }

    // The chosen outcomes of a row as a condition field ("31", "#").
    static QString RowPicks(TfmCFseniorSet* e, int row)
    {
        QString s;
        // The fixed order 3, 1, 0 gives "31" whichever was clicked first, the same order the
        // condition text uses.
        for (int o : {3, 1, 0})
            if (e->Picked(row, o))
                s += QString::number(o);
        return s.isEmpty() ? QStringLiteral("#") : s;
    }

    TJcItems items;
    ScriptedUiServices* ui = nullptr;
    std::unique_ptr<UiServices> previous;
};

} // namespace

TEST_F(CFseniorSetTest, EditingTheList)
{
    const QString rangeError = QStringLiteral("命中场次范围设置不正确！");
    const QString replaceError = QStringLiteral("请选择需要替换的数据！");
    // A case loads before, runs act and expects after as the text and count as the number of
    // conditions left. A non-empty error also means one more dialog to answer.
    struct Case {
        const char* name;
        QString before;
        std::function<void(TfmCFseniorSet*)> act;
        QString after;
        int count;
        QString error;   // the error box expected, if any
    };
    const Case cases[] = {
        {"a 3 in the second row, range 0 to 1", "",
         [](TfmCFseniorSet* e) {
             // Row 1 is the middle field, giving "#,3,#". The minimum is left at index 0 and the
             // maximum set to index 1, and an index equals its number of hits, hence "0-1".
             ClickPick(e, 1, 3);
             e->cbb_max->setCurrentIndex(1);
             e->btnAdd->click();
         },
         "#,3,#|0-1;", 1, ""},
        {"a click twice takes the pick back", "",
         [](TfmCFseniorSet* e) {
             // The second click undoes the first, so row 0 ends as "#". Row 2 is clicked 0 first
             // and 3 second but is still written "30".
             ClickPick(e, 0, 1);
             ClickPick(e, 0, 1);
             ClickPick(e, 2, 0);
             ClickPick(e, 2, 3);
             e->btnAdd->click();
         },
         "#,#,30|0-0;", 1, ""},
        {"minimum above maximum refuses 添加", "",
         [](TfmCFseniorSet* e) {
             e->cbb_min->setCurrentIndex(3);
             e->cbb_max->setCurrentIndex(1);
             e->btnAdd->click();
         },
         "", 0, rangeError},
        {"minimum above maximum refuses 替换", "3,3,3|2-3;",
         [](TfmCFseniorSet* e) {
             e->lstResut->setCurrentRow(0);
             e->cbb_min->setCurrentIndex(3);
             e->cbb_max->setCurrentIndex(1);
             e->btnReplace->click();
         },
         "3,3,3|2-3;", 1, rangeError},
        {"替换 without a selected line", "3,3,3|2-3;",
         [](TfmCFseniorSet* e) { e->btnReplace->click(); },
         "3,3,3|2-3;", 1, replaceError},
        {"替换 writes the grid over the selected line", "31,#,0|1-2;3,3,3|2-3;",
         [](TfmCFseniorSet* e) {
             // Selecting the line loads "31,#,0" into the grid, so a single click on row 1 is
             // enough for "31,1,0". The line's range is not loaded: the minimum is still 0, which
             // is why "1-2" becomes "0-2".
             e->lstResut->setCurrentRow(0);
             ClickPick(e, 1, 1);
             e->cbb_max->setCurrentIndex(2);
             e->btnReplace->click();
         },
         "31,1,0|0-2;3,3,3|2-3;", 2, ""},
        {"删除 removes the selected lines", "a|0-0;b|0-0;c|0-0;",
         [](TfmCFseniorSet* e) {
             // The two lines are not neighbours: taking out the first moves the others up, and the
             // removal must still hit "c" and leave "b".
             e->lstResut->item(0)->setSelected(true);
             e->lstResut->item(2)->setSelected(true);
             e->btnDelete->click();
         },
         "b|0-0;", 1, ""},
        {"全删 then 确定 hands back nothing", "31,#,0|1-2;3,3,3|2-3;",
         [](TfmCFseniorSet* e) { e->btnDeleteAll->click(); }, "", 0, ""},
        {"closing the window also ends with OK", "1,1,1|0-3;junk",
         [](TfmCFseniorSet* e) { e->captionBar()->closeButton()->click(); }, "1,1,1|0-3;", 1, ""},
    };
    for (const Case& c : cases) {
        auto e = Editor();
        e->SetResultStr(c.before);
        // The services are shared by all cases and their record of dialogs keeps growing, so each
        // case counts from where it began.
        const size_t askedBefore = ui->asked().size();
        EXPECT_EQ(Run(e.get(), c.act, c.error.isEmpty() ? 0 : 1), mrOk) << c.name;
        EXPECT_EQ(e->SetResultStr(), c.after) << c.name;
        EXPECT_EQ(e->setcount, c.count) << c.name;
        const auto& asked = ui->asked();
        // The editor itself is one entry and an error box the second. This has to be fatal,
        // because the next check reads the entry at askedBefore + 1.
        ASSERT_EQ(asked.size() - askedBefore, c.error.isEmpty() ? 1u : 2u) << c.name;
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(asked[askedBefore + 1].text.contains(c.error)) << c.name;
        }
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(CFseniorSetTest, SelectingALineLoadsItsPicks)
{
    auto e = Editor();
    e->SetResultStr(QStringLiteral("31,#,0|1-2;3,3,3|2-3;"));
    QStringList lines, first, second, longLine;
    int minAfter = -1;
    Run(e.get(), [&](TfmCFseniorSet* e) {
        lines = Lines(e);
        // Set to 1 so that the second line, whose minimum is 2, would show it if selecting a line
        // changed the range.
        e->cbb_min->setCurrentIndex(1);
        e->lstResut->setCurrentRow(0);
        for (int r = 0; r < 3; ++r)
            first << RowPicks(e, r);
        e->lstResut->setCurrentRow(1);
        for (int r = 0; r < 3; ++r)
            second << RowPicks(e, r);
        minAfter = e->cbb_min->currentIndex();
        // A line over more matches than the grid shows fills the rows there are.
        e->lstResut->addItem(QStringLiteral("0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0|1-1"));
        // The line has 17 fields; the first three rows must take the first three of them, "0",
        // "1", "0".
        e->lstResut->setCurrentRow(2);
        for (int r = 0; r < 3; ++r)
            longLine << RowPicks(e, r);
    });
    EXPECT_EQ(lines, (QStringList{"31,#,0|1-2", "3,3,3|2-3"}));
    EXPECT_EQ(first, (QStringList{"31", "#", "0"}));
    EXPECT_EQ(second, (QStringList{"3", "3", "3"}));
    EXPECT_EQ(longLine, (QStringList{"0", "1", "0"}));
    EXPECT_EQ(minAfter, 1);
}

// The column buttons are toggles whose caption tells what the next click does: "全" chooses the
// whole column, "清" clears it. The two general buttons must keep those captions in step with the
// grid.
TEST_F(CFseniorSetTest, ColumnButtonsChooseAndClear)
{
    auto e = Editor();
    QString afterAll3, afterSelectAll, afterClear3, afterClearAll, captions;
    Run(e.get(), [&](TfmCFseniorSet* e) {
        auto grid = [e] { return e->GridCondition(); };
        e->btnAllPick[0]->click();
        afterAll3 = grid();
        captions += e->btnAllPick[0]->text();
        e->btnSelectAll->click();
        afterSelectAll = grid();
        for (SkinButton* b : e->btnAllPick)
            captions += b->text();
        // The column is fully chosen by now, so this click clears it and takes only the 3 out of
        // each "310", leaving "10".
        e->btnAllPick[0]->click();
        afterClear3 = grid();
        captions += e->btnAllPick[0]->text();
        e->btnClearAll->click();
        afterClearAll = grid();
        for (SkinButton* b : e->btnAllPick)
            captions += b->text();
    });
    EXPECT_EQ(afterAll3, QStringLiteral("3,3,3|0-0"));
    EXPECT_EQ(afterSelectAll, QStringLiteral("310,310,310|0-0"));
    EXPECT_EQ(afterClear3, QStringLiteral("10,10,10|0-0"));
    EXPECT_EQ(afterClearAll, QStringLiteral("#,#,#|0-0"));
    // One caption after the first click, three after choosing all, one after clearing the column
    // and three after clearing all: four "清", then four "全".
    EXPECT_EQ(captions, QStringLiteral("清清清清全全全全"));
}

TEST_F(CFseniorSetTest, RowsAndValuesFollowTheKindAndTheSelection)
{
    // Declared before the cases and the editors made from them, since the choose-9 editor is given
    // its address.
    TR9Items r9;
    FillMatches(r9, 14);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TfmCFseniorSet>()> make;
        QStringList numbers;   // 序号 of the match rows
        // One more than the number of positions asked for, as the range starts at 0: three give 0
        // to 3, so 4 items. Positions that make no row still count, so five with two usable ones
        // give 6.
        int counts;            // items of cbb_min / cbb_max
        bool boxShown, boxChecked;
        QString firstValues, afterClick;   // 胜 平 负 of row 0
    };
    // The values read outcome 3, 1, 0, so match 101 shows SP as "1.35 1.25 1.05". Where the
    // selection starts with "3", row 0 is match 103 and ends in 3.05, or 4.05 with odds; the order
    // of the selection is kept, not that of the list.
    const Case cases[] = {
        {"jingcai starts with SP", [&] { return Editor(2); }, {"101", "102", "103"}, 4, true, false,
         "1.35 1.25 1.05", "2.35 2.25 2.05"},
        {"single match starts with odds", [&] { return Editor(1); }, {"101", "102", "103"}, 4, true, true,
         "2.35 2.25 2.05", "1.35 1.25 1.05"},
        {"a position beyond the list makes no row", [&] { return Editor(2, {"3", "9", "0", "x", "1"}); },
         {"103", "101"}, 6, true, false, "1.35 1.25 3.05", "2.35 2.25 4.05"},
        {"the follow-up filter's order of arguments",
         [&] { return std::make_unique<TfmCFseniorSet>(nullptr, &items, QStringList{"2"}, Sz_MzCc, 1); },
         {"102"}, 2, true, true, "2.35 2.25 3.05", "1.35 1.25 2.05"},
        {"choose 9 shows its 14 matches with SP", [&] { return std::make_unique<TfmCFseniorSet>(nullptr, Sz_MzCc, &r9); },
         {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111", "112", "113", "114"}, 15,
         false, false, "1.35 1.25 1.05", "1.35 1.25 1.05"},
    };
    for (const Case& c : cases) {
        auto e = c.make();
        QStringList numbers;
        int counts = 0;
        bool shown = false, checked = false;
        QString first, after, emptyRow;
        Run(e.get(), [&](TfmCFseniorSet* e) {
            QTableWidget* g = e->advstrngrdMatch;
            auto values = [g] {
                return g->item(0, TfmCFseniorSet::colWin)->text() + ' ' + g->item(0, TfmCFseniorSet::colDraw)->text()
                       + ' ' + g->item(0, TfmCFseniorSet::colLose)->text();
            };
            for (int r = 0; r < e->MatchRowCount(); ++r)
                numbers << g->item(r, TfmCFseniorSet::colIndex)->text();
            EXPECT_EQ(g->item(0, TfmCFseniorSet::colVs)->text(), QStringLiteral("VS")) << c.name;
            // With the grid full there is no spare row to read, and emptyRow stays empty and
            // passes the check below.
            if (e->MatchRowCount() < TfmCFseniorSet::MatchRows)
                emptyRow = g->item(e->MatchRowCount(), TfmCFseniorSet::colIndex)->text();
            counts = e->cbb_max->count();
            EXPECT_EQ(e->cbb_min->count(), counts) << c.name;
            shown = e->Tmschkbx_PL->isVisible();
            checked = e->Tmschkbx_PL->isChecked();
            first = values();
            // click() works on a hidden box too. For choose 9 the box is hidden and the values
            // must stay SP, so both expected texts are the same.
            e->Tmschkbx_PL->click();
            after = values();
            // A click on a row without a match chooses nothing.
            if (e->MatchRowCount() < TfmCFseniorSet::MatchRows)
                ClickPick(e, TfmCFseniorSet::MatchRows - 1, 3);
            // Adds the untouched grid as a condition, so that a pick wrongly taken from an empty
            // row could show up in the text.
            e->btnAdd->click();
        });
        EXPECT_EQ(numbers, c.numbers) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
        EXPECT_EQ(shown, c.boxShown) << c.name;
        EXPECT_EQ(checked, c.boxChecked) << c.name;
        EXPECT_EQ(first, c.firstValues) << c.name;
        EXPECT_EQ(after, c.afterClick) << c.name;
        EXPECT_TRUE(emptyRow.isEmpty()) << c.name;
        // One "#" for each row shown, not for each position asked for: the selection of five with
        // two matches gives "#,#|0-0;".
        EXPECT_EQ(e->SetResultStr(), QStringList(c.numbers.size(), QStringLiteral("#")).join(',') + "|0-0;") << c.name;
    }
}
