// Score rows: the board built on demand with its SPs and enabled boxes, picks in pick order,
// group and all boxes, result marking, what may be picked, folding rows and panels, and the
// two-character code rows; then panels built from the score list the local service serves.
#include "Shot.h"
#include "SuiteService.h"

#include "base/wire/JsonRead.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uDcList.h"
#include "lottery/uLotVocab.h"
#include "ui/rows/uScoreRows.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixed server time of the first fixture: a deadline at 18:00 this day is still open, one at
// 11:00 has passed, whatever the real clock says.
const TDateTime kNow(QDate(2026, 5, 10), QTime(12, 0));


// A score match: every SP of the board at 10 unless given, the result and settled SP given.
TDcItemPtr ScoreItem(Json extra = Json::object(), const char* dtMk = "2026-05-10 18:00:00")
{
    Json js = Json{{"dt_mk", dtMk}, {"hm3", "青山"}, {"am3", "白河"}, {"cbf_rs", ""}, {"cbf_sp", 0}};
    // Every outcome gets an SP first, so that a test names only the ones it wants to differ.
    for (const TScoreOutcome& o : ScoreOutcomes())
        js[o.key] = 10.0;
    // A null override removes the key, which stands for a missing SP, while 0 keeps the key with a
    // value of zero. The tests need both cases.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().is_null())
            js.erase(it.key());
        else
            js[it.key()] = it.value();
    }
    auto it = std::make_shared<TDcItem>();
    // The row shows only the last three digits of this, "007", while the selection entry uses the
    // full 1007.
    it->Index = 1007;
    it->Match = QStringLiteral("星联超");
    it->Hosts = QStringLiteral("青山竞技");
    it->Away = QStringLiteral("白河联队");
    // 19:00, an hour after the default deadline in dt_mk, so the match time and the deadline
    // cannot be confused unnoticed.
    it->MatchTime = kNow.addSecs(7 * 3600);
    it->SP = {3.2, 3.1, 0, 2.05};
    // The finished object is moved into a shared const value, so changes to the JSON have to be
    // made before this point.
    it->json = std::make_shared<const Json>(std::move(js));
    return it;
}

int IndexOf(const char* code)
{
    // Gives -1 for an unknown code. The result serves directly as the index of a row's box and
    // label, which holds only while the codes and the board share one order; the table test below
    // checks that.
    return int(ScoreCodes().indexOf(QLatin1String(code)));
}

// Gives each test an empty panel with one group heading and a fixed server time. Application
// variables, counters and the panel list are shared by the whole process, so they are reset around
// every test.
class ScoreRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // The style sheet belongs to the application and would otherwise stay on for suites that run
    // later in the same process.
    static void TearDownTestSuite() { qApp->setStyleSheet(QString()); }
    void SetUp() override
    {
        ResetAppVars();
        SetServerTime(kNow);
        // Both counters are global, so they are set back to zero for each test to start from the
        // same numbers.
        RowNameCounter = GroupNameCounter = 0;
        // Created without a parent, so nothing else deletes it; TearDown does.
        panel = new TScoreMatchStapGrd(nullptr);
        panel->setObjectName("grdstp1");
        panel->GrpIndex = 0;
        panel->AddGroup("05-10 周日");
    }
    void TearDown() override
    {
        delete panel;
        MatchGrdList.Clear();
        ResetAppVars();
    }
    TScoreDetailRowGrd* Row(TDcItemPtr itm)
    {
        // The position is 1-based and taken from the count before the row is added, so the first
        // row gets 1 and the second 2.
        panel->AddDetailRow(std::move(itm), int(panel->ScoreRows.size()) + 1);
        return panel->ScoreRows.last();
    }
    TScoreMatchStapGrd* panel = nullptr;
};

} // namespace

TEST_F(ScoreRowsTest, ScoreTableFollowsTheVocabulary)
{
    const auto& t = ScoreOutcomes();
    // The board runs through ten wins (0 to 9), five draws (10 to 14) and ten losses (15 to 24).
    // The last entry of each group is its "other" score, with the shorter key ending in 3, 1 or 0.
    EXPECT_EQ(t[0].caption, "1:0");
    EXPECT_EQ(t[9].caption, "其它");
    EXPECT_STREQ(t[9].key, "cbf_s3");
    EXPECT_EQ(t[14].code, "1A");
    EXPECT_STREQ(t[14].key, "cbf_s1");
    EXPECT_STREQ(t[24].key, "cbf_s0");
    EXPECT_STREQ(t[17].key, "cbf_s12");
    // This agreement lets a position in ScoreCodes() be used as a board index everywhere else.
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(t[size_t(k)].code, ScoreCodes()[k]);
}

TEST_F(ScoreRowsTest, BoardIsBuiltOnDemandWithItsSps)
{
    // One SP changed, one missing and one zero, so 23 of the 25 scores remain pickable.
    auto* row = Row(ScoreItem({{"cbf_s10", 7.5}, {"cbf_s3", nullptr}, {"cbf_s22", 0}}));
    EXPECT_FALSE(row->BoardBuilt()) << "no board when the page is built";
    EXPECT_EQ(row->lblxuhao->text(), "007");
    EXPECT_EQ(row->lblsp3->text(), "2.05");
    EXPECT_EQ(row->lblhost->text(), "青山");
    EXPECT_EQ(row->RowFlag, 1);

    // Attached before the click, since a spy records only what is emitted after it is created.
    QSignalSpy relays(panel, &TScoreMatchStapGrd::OnRowInHideClick);
    QTest::mouseClick(row->btnhide, Qt::LeftButton);
    ASSERT_TRUE(row->BoardBuilt());
    // A folded row is 29 high and the board adds 91.
    EXPECT_EQ(row->height(), 120);
    EXPECT_EQ(row->btnhide->property("skin").toString(), "kxbfunhide");
    EXPECT_EQ(row->ScoreLabel(0)->text(), "7.50");
    EXPECT_EQ(row->ScoreBox(0)->text(), "1:0");
    EXPECT_EQ(row->ScoreBox(0)->objectName(), "rbs10");
    // The missing SP is shown as 0.00 rather than left empty.
    EXPECT_EQ(row->ScoreLabel(IndexOf("3A"))->text(), "0.00");
    EXPECT_FALSE(row->ScoreBox(IndexOf("3A"))->isEnabled()) << "a missing SP disables its box";
    EXPECT_FALSE(row->ScoreBox(IndexOf("22"))->isEnabled()) << "an SP of 0 too";
    EXPECT_TRUE(row->ScoreBox(IndexOf("0A"))->isEnabled());
    ASSERT_EQ(relays.count(), 1);
    // The third argument is the change in height, which tells the receiver how far to move what
    // lies below.
    EXPECT_EQ(relays[0][2].toInt(), 91);
    EXPECT_EQ(panel->height(), 29 + 120);

    // Ticking every enabled score: a disabled box stays disabled and unticked.
    row->rball->click();
    EXPECT_FALSE(row->ScoreBox(IndexOf("3A"))->isChecked());
    // 25 scores less the two disabled ones.
    EXPECT_EQ(row->sort310value().split('/').size(), 23);
    // Folds and unfolds again, to show that reopening a built board does not reset which boxes are
    // enabled.
    QTest::mouseClick(row->btnhide, Qt::LeftButton);
    QTest::mouseClick(row->btnhide, Qt::LeftButton);
    EXPECT_FALSE(row->ScoreBox(IndexOf("3A"))->isEnabled()) << "never enabled again";
}

TEST_F(ScoreRowsTest, PicksInPickOrderWithTheHighlight)
{
    auto* row = Row(ScoreItem());
    QSignalSpy checks(panel, &TMatchStapGrd::OnCheckClick);
    // The board has to be opened first, because the score boxes do not exist before it is built.
    row->btnhideClick(row->btnhide);
    row->ScoreBox(IndexOf("10"))->click();
    row->ScoreBox(IndexOf("3A"))->click();
    row->ScoreBox(IndexOf("00"))->click();
    EXPECT_EQ(row->sort310value(), "10/3A/00");
    EXPECT_FALSE(row->imgrback()->isHidden());
    EXPECT_TRUE(row->ScoreLabel(IndexOf("3A"))->property("opaque").toBool());
    EXPECT_EQ(checks.count(), 3);
    EXPECT_EQ(checks[2][0].value<QObject*>(), row->ScoreBox(IndexOf("00")));
    // The page's selection entry comes from the row it reaches through the Sender.
    auto* sender = qobject_cast<QWidget*>(checks[2][0].value<QObject*>());
    // The row is found as the direct parent of the clicked box, so putting the boxes into a
    // container widget would break this way of reaching it.
    auto* picked = qobject_cast<TScoreDetailRowGrd*>(sender->parentWidget());
    ASSERT_EQ(picked, row);
    EXPECT_EQ(QString("%1=%2").arg(picked->FDataItm->Index).arg(picked->sort310value()), "1007=10/3A/00");

    // Unticking takes out just this score; the others keep their order.
    row->ScoreBox(IndexOf("3A"))->click();
    EXPECT_EQ(row->sort310value(), "10/00");
    EXPECT_FALSE(row->ScoreLabel(IndexOf("3A"))->property("opaque").toBool());
    row->Setsort310value("31");
    EXPECT_EQ(row->sort310value(), "10/00") << "writing the picks changes nothing";
    Shot(panel, "scorerow-open");
}

// The main line's texts and highlight are painted by the row: clicks on them, their links,
// hints and hand cursor, and what the user sees.
TEST_F(ScoreRowsTest, PaintedMainLine)
{
    // Records the addresses the row asks to open, so they can be compared below.
    ScopedScriptedUi ui;
    auto itm = ScoreItem({{"lgurl", "http://league.test/1"}, {"hurl", "https://team.test/h"},
                          {"aurl", "ftp://team.test/a"}, {"fenxi", "http://xi.test/9"}});
    auto* row = Row(itm);
    // Room for the heading and one folded row, 29 each. The panel is shown so that the mouse
    // events meet a laid-out row.
    panel->resize(556, 58);
    panel->show();
    QSignalSpy focus(row, &TScoreDetailRowGrd::OnFocusClick);
    struct Case {
        TRowText* part;
        const char* url;   // opened by a click (none: a focus click only)
    } cases[] = {
        {row->lblmatch, "http://league.test/1"},
        {row->lblhost, "https://team.test/h"},
        {row->lblaway, nullptr},   // only http and https open
        {row->lblxuhao, nullptr},
        {row->lblsp0, nullptr},
    };
    for (const Case& c : cases) {
        // Remembered before the click, so that mid(opened) below yields only what this click
        // opened.
        const qsizetype opened = ui->openedUrls().size();
        const int clicks = int(focus.count());
        // The parts are painted and are not widgets, so the click goes to the row itself at the
        // part's centre and the row has to work out which part was hit.
        QTest::mouseClick(row, Qt::LeftButton, {}, c.part->geometry().center());
        ASSERT_EQ(focus.count(), clicks + 1) << c.part->objectName().toStdString();
        EXPECT_EQ(focus.last()[0].value<QObject*>(), c.part) << "the clicked part is the Sender";
        EXPECT_EQ(ui->openedUrls().mid(opened), c.url ? QStringList{c.url} : QStringList())
            << c.part->objectName().toStdString();
    }
    QTest::mouseClick(row, Qt::RightButton, {}, row->lblhost->geometry().center());
    // The two are the league and home team links from the loop; the right click adds none.
    EXPECT_EQ(ui->openedUrls().size(), 2) << "only the left button opens a link";
    row->btnxi->click();
    EXPECT_EQ(ui->openedUrls().last(), "http://xi.test/9");
    EXPECT_EQ(focus.last()[0].value<QObject*>(), row->btnxi);

    // The hand cursor over the links only, and the hints of the parts.
    auto move = [row](const QPoint& at) {
        // The event is built by hand and sent straight to the row, so the result does not depend
        // on where the real pointer is. With no button pressed it counts as plain hovering.
        QMouseEvent ev(QEvent::MouseMove, at, row->mapToGlobal(at), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(row, &ev);
        return row->cursor().shape();
    };
    EXPECT_EQ(move(row->lblhost->geometry().center()), Qt::PointingHandCursor);
    EXPECT_EQ(move(row->lblsp3->geometry().center()), Qt::ArrowCursor);
    EXPECT_EQ(move(row->lblmatch->geometry().center()), Qt::PointingHandCursor);
    EXPECT_EQ(row->lblmatch->toolTip(), "星联超");
    EXPECT_EQ(row->lblhost->toolTip(), "青山竞技");
    // QHelpEvent carries the answer in its accepted flag: a row that has no hint for this place
    // must ignore the event.
    QHelpEvent hint(QEvent::ToolTip, row->lblsp3->geometry().center(), row->mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(row, &hint);
    EXPECT_FALSE(hint.isAccepted()) << "no hint over a part without one";

    // Texts show in their places; the highlight shows behind the line once a score is picked.
    auto inked = [row](TRowText* part) {
        // Renders the row and counts the dark pixels inside the part's rectangle, a test for
        // visible text that does not depend on exact glyph shapes.
        const QImage shot = row->grab().toImage();
        int dark = 0;
        const QRect r = part->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inked(row->lblsp3), 10);
    EXPECT_GT(inked(row->lbldate), 10);
    // A spot on bare background, where only the highlight can change the colour.
    const QPoint plain(455, 26);   // no text or control there
    const QRgb before = row->grab().toImage().pixel(plain);
    row->rball->click();
    EXPECT_FALSE(row->imgrback()->isHidden());
    const QRgb after = row->grab().toImage().pixel(plain);
    EXPECT_NE(after, before);
    // The same coordinates are read from the picture itself, so the highlight must be drawn at the
    // row's top left corner and unscaled.
    EXPECT_EQ(after, ScorePicture(TScorePicture::Highlight).toImage().pixel(plain));
    EXPECT_GT(inked(row->lblsp3), 10) << "the texts stay in front of the highlight";
    // The second click unticks every score, and the background has to return to its earlier
    // colour.
    row->rball->click();
    EXPECT_EQ(row->grab().toImage().pixel(plain), before);
}

TEST_F(ScoreRowsTest, GroupAndAllBoxes)
{
    auto* row = Row(ScoreItem());
    row->btnhideClick(row->btnhide);
    // This spy listens to the row itself, while the test of the pick order listens to the panel
    // that passes the signal on.
    QSignalSpy checks(row, &TScoreDetailRowGrd::OnCheckClick);
    // The draws are clicked one by one, so the draw box has to be ticked by the row and not by the
    // user.
    for (const char* code : {"00", "11", "22", "33", "1A"})
        row->ScoreBox(IndexOf(code))->click();
    EXPECT_TRUE(row->rball1->isChecked()) << "all five draws tick the draw box";
    EXPECT_FALSE(row->rball->isChecked());
    row->rball3->click();
    // The five draws keep their earlier places and the ten wins follow in board order, so a group
    // click appends to the picks and does not sort them.
    EXPECT_EQ(row->sort310value(), "00/11/22/33/1A/10/20/21/30/31/32/40/41/42/3A");
    EXPECT_EQ(checks.last()[0].value<QObject*>(), row->rball3);
    // Adds the last missing group, which completes all 25 scores.
    row->rball0->click();
    EXPECT_TRUE(row->rball->isChecked()) << "the three group boxes tick the all box";

    row->rball->click();   // unticks everything
    EXPECT_EQ(row->sort310value(), "");
    EXPECT_TRUE(row->imgrback()->isHidden());
    for (SkinCheckBox* g : {row->rball3, row->rball1, row->rball0})
        EXPECT_FALSE(g->isChecked());
    for (int k = 0; k < 25; ++k)
        EXPECT_FALSE(row->ScoreBox(k)->isChecked()) << k;

    // The all box on a folded row builds the board and picks all 25 in board order.
    auto* other = Row(ScoreItem());
    other->rball->click();
    EXPECT_TRUE(other->BoardBuilt());
    EXPECT_EQ(other->sort310value(), ScoreCodes().join('/'));
    // Picking everything builds the board but does not unfold it, so the row keeps its folded
    // height.
    EXPECT_EQ(other->height(), 29);
}

TEST_F(ScoreRowsTest, ResultMarking)
{
    // With regain set the other SPs stay readable beside the marked one; without it the 24 other
    // labels are emptied. "延期" is no score and 9:9 is not on the board, so neither marks a label.
    struct Case {
        bool regain;
        const char* rs;
        double sp;
        const char* code;   // the marked label (none: nothing marked)
        bool othersEmpty;
    } cases[] = {
        {true, "2:1", 8.25, "21", false},
        {false, "2:1", 8.25, "21", true},
        {false, "胜其他", 61, "3A", true},
        {true, "延期", 1, nullptr, false},
        {true, "2:1", 0, "21", false},   // no settled SP: red, no SP written
        {true, "9:9", 5, nullptr, false},
    };
    for (const Case& c : cases) {
        // Set before the row is created, so that the row is built under the mode being tested.
        panel->allowregain = c.regain;
        auto* row = Row(ScoreItem({{"cbf_rs", c.rs}, {"cbf_sp", c.sp}}, "2026-05-10 10:00:00"));
        row->btnhideClick(row->btnhide);
        int marked = 0, empty = 0;
        for (int k = 0; k < 25; ++k) {
            // The flag counts as 0 or 1, so the sum is the number of marked labels and would also
            // reveal a second one.
            marked += row->ScoreLabel(k)->property("kjmark").toBool();
            empty += row->ScoreLabel(k)->text().isEmpty();
        }
        EXPECT_EQ(marked, c.code ? 1 : 0) << c.rs;
        EXPECT_EQ(empty, c.othersEmpty ? 24 : 0) << c.rs;
        if (c.code) {
            QLabel* l = row->ScoreLabel(IndexOf(c.code));
            EXPECT_TRUE(l->property("kjmark").toBool()) << c.rs;
            // The marked label changes to the settled SP, for example 8.25. With a settled SP of 0
            // it keeps the 10.00 that ScoreItem gave it.
            EXPECT_EQ(l->text(), c.sp > 0 ? SpText(c.sp) : "10.00") << c.rs;
        }
    }
}

TEST_F(ScoreRowsTest, WhatMayBePicked)
{
    // In normal mode a pick needs a deadline still ahead and an item that is not disabled. In
    // replay the deadline does not count, but there must be a real score as the result.
    struct Case {
        bool regain;
        const char* rs;
        const char* dtMk;
        bool disabled;
        bool can;
    } cases[] = {
        {false, "", "2026-05-10 18:00:00", false, true},
        {false, "", "2026-05-10 11:00:00", false, false},   // past its deadline
        {false, "", "", false, false},                      // unreadable deadline
        {true, "", "2026-05-10 18:00:00", false, false},    // replay needs a result
        {true, "1:1", "2026-05-10 11:00:00", false, true},
        {true, "延期", "2026-05-10 11:00:00", false, false},
        {false, "", "2026-05-10 18:00:00", true, false},
    };
    for (const Case& c : cases) {
        auto itm = ScoreItem({{"cbf_rs", c.rs}}, c.dtMk);
        // Changed while the item is still at hand here, before the row is built from it.
        itm->DisableSelection = c.disabled;
        panel->allowregain = c.regain;
        // Asks the panel before a row exists; the row's own answer and its boxes are then expected
        // to agree with it.
        EXPECT_EQ(panel->canopt(itm.get()), c.can) << c.rs << " " << c.dtMk << " " << c.regain;
        auto* row = Row(itm);
        EXPECT_EQ(row->detailcanopt(), c.can);
        EXPECT_EQ(row->rball->isEnabled(), c.can);
        // The score and group boxes can be checked only once the board is open, while the all box
        // sits on the main line.
        row->btnhideClick(row->btnhide);
        EXPECT_EQ(row->ScoreBox(0)->isEnabled(), c.can);
        EXPECT_EQ(row->rball3->isEnabled(), c.can);
    }
}

TEST_F(ScoreRowsTest, RowFoldsMoveTheRowsBelowAndPanelFoldsCountOpenRows)
{
    auto* first = Row(ScoreItem());
    auto* second = Row(ScoreItem());
    auto* third = Row(ScoreItem());
    EXPECT_EQ(second->RowFlag, 2);
    EXPECT_EQ(second->property("skin").toString(), "matchpanel2");
    // The heading and three folded rows, 4 * 29 = 116.
    EXPECT_EQ(panel->height(), 29 * 4);
    QSignalSpy relays(panel, &TScoreMatchStapGrd::OnRowInHideClick);
    second->btnhideClick(second->btnhide);
    // Opening one row gives 116 + 91 = 207.
    EXPECT_EQ(panel->height(), 29 * 4 + 91);
    EXPECT_EQ(first->y(), 29);
    // Only the rows below the opened one move, here from 87 to 178; the first row stays at 29.
    EXPECT_EQ(third->y(), 29 * 3 + 91);
    ASSERT_EQ(relays.count(), 1);
    EXPECT_EQ(relays[0][0].value<QObject*>(), second->btnhide);
    // The second argument identifies the panel, so a receiver can find the panels after it.
    EXPECT_EQ(relays[0][1].toInt(), panel->GrpIndex);

    panel->show();
    QSignalSpy hides(panel, &TMatchStapGrd::OnHideClick);
    // Folds the whole panel down to its heading, and the call after it unfolds it again.
    panel->btnhideClick(panel->matchgrp);
    EXPECT_EQ(panel->height(), 29);
    EXPECT_TRUE(second->isVisibleTo(panel)) << "the folded panel clips its rows";
    panel->btnhideClick(panel->matchgrp);
    // 207 again, so the panel adds up the real row heights on unfolding and does not assume 29 for
    // each.
    EXPECT_EQ(panel->height(), 29 + 29 + 120 + 29) << "the open row counts 120";
    EXPECT_EQ(hides.count(), 2);

    second->btnhideClick(second->btnhide);
    EXPECT_EQ(third->y(), 29 * 3);
    // Folding reports the negative change, so a receiver can add the value in both directions.
    EXPECT_EQ(relays.last()[2].toInt(), -91);
}

TEST_F(ScoreRowsTest, ScoreCodeRows)
{
    // "#" fills a cell alone and anything else takes two characters: "10#3A00" splits into 10, #,
    // 3A and 00. A single character left at the end, as in "10#3", gets its own cell, and unused
    // cells stay empty.
    struct Case {
        const char* code;
        QStringList cells;
    } cases[] = {
        {"10#3A00", {"10", "#", "3A", "00", "", ""}},
        {"#10##0A", {"#", "10", "#", "#", "0A", ""}},
        {"10#3", {"10", "#", "3", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A new row for each case, so no cell text can be left over from the code before.
        TBfCodeRowGrd row(nullptr);
        row.Setstrcode(c.code);
        QStringList got;
        for (int i = 0; i < 6; ++i)
            got << row.lstcodelabel[i]->text();
        EXPECT_EQ(got, c.cells) << c.code;
    }
    TBfCodeRowGrd row(nullptr);
    // Fourteen pairs are more than the row has cells, and the surplus must be dropped without
    // writing past the last label.
    row.Setstrcode(QString("10").repeated(14));
    EXPECT_EQ(row.lstcodelabel[11]->text(), "10") << "cells beyond the last are not written";
}

// ---- rows built from the score list the local service serves ---------------------------------

namespace {
// Runs against the local service, which is started once for the suite and selected again before
// each test.
class ServedScoreRowsTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        StartService();
        ApplySkin(*qApp);
    }
    static void TearDownTestSuite()
    {
        qApp->setStyleSheet(QString());
        StopService();
    }
    void SetUp() override
    {
        UseService();
    }
    void TearDown() override
    {
        // Unlike the fixture above, no single panel is kept here, so the panels entered in the
        // global list are released through it.
        MatchGrdList.FreeAll();
        ResetAppVars();
    }
};
}

TEST_F(ServedScoreRowsTest, PanelsOfTheServedScoreList)
{
    TDcList list;
    list.SetServerURl(MatchDataUrl + "cbf");
    // No issue is named here; the issue list read below comes with this load.
    list.SetIssue(QString());
    ASSERT_GT(list.AllItems().Count(), 12);
    // The issue before holds the finished matches.
    ASSERT_GE(list.Issues().size(), 2);
    TDcList past;
    past.SetServerURl(MatchDataUrl + "cbf");
    // Entry 1 of the issue list is the previous issue, with entry 0 in front of it.
    past.SetIssue(list.Issues()[1]);
    ASSERT_GT(past.AllItems().Count(), 12);
    std::vector<TDcItemPtr> items;
    // The earlier issue goes first, so that the finished matches stand above the open ones.
    for (const TDcList* l : {&past, &list})
        for (int k = 0; k < l->AllItems().Count(); ++k)
            items.push_back(l->AllItems().ItemPtr(k));

    // The page's order: one panel a day, rows with their 1-based positions.
    QScrollArea scroll;
    auto* box = new QWidget;
    // The scroll area takes ownership of box, and with it of the panels created as its children.
    scroll.setWidget(box);
    scroll.resize(580, 640);
    RowNameCounter = GroupNameCounter = 0;
    int top = 0;
    QDate lastDay;
    TScoreMatchStapGrd* panel = nullptr;
    QList<TScoreDetailRowGrd*> rows;
    for (int k = 0; k < int(items.size()); ++k) {
        const TDcItemPtr itm = items[size_t(k)];
        // Each item is compared only with the one before it, so the items of one day must stand
        // together to share a panel.
        if (!panel || itm->MatchTime.date() != lastDay) {
            lastDay = itm->MatchTime.date();
            ++GroupNameCounter;
            panel = new TScoreMatchStapGrd(box);
            panel->setObjectName(QStringLiteral("grdstp%1").arg(GroupNameCounter));
            panel->move(0, top);
            panel->Setshowsp(true);
            panel->GroupDate = lastDay.toString("yyyy-MM-dd");
            panel->AddGroup(lastDay.toString("yyyy-MM-dd"));
            // Taken before the panel is added to the list, so the index equals the position the
            // panel is about to get.
            panel->GrpIndex = MatchGrdList.Count();
            MatchGrdList.AddObject(panel->objectName(), panel);
            top += 29;
        }
        panel->AddDetailRow(itm, k + 1);
        rows << panel->ScoreRows.last();
        // Every heading and every folded row adds 29, so top is both the place of the next panel
        // and, at the end, the total height.
        top += 29;
    }
    box->resize(556, top);
    scroll.show();
    // Compared before any board is opened, as the loop below changes the row heights.
    EXPECT_EQ(MatchListHeight(), top);

    // Several checks in the loop run only for certain rows. These flags prove that the served data
    // contained each kind, so that none of those checks is passed over unnoticed.
    bool sawOther = false, sawPostponed = false, sawMissing = false, sawOpen = false, sawClosed = false;
    for (TScoreDetailRowGrd* row : rows) {
        const TDcItem& it = *row->FDataItm;
        const QString rs = JsonRead::Text(it.Js(), "cbf_rs");
        // An unreadable deadline falls back to the zero time, which lies before the server time,
        // and so counts as passed.
        const bool before = ParseDateTime(JsonRead::Text(it.Js(), "dt_mk"), TDcItem::ZeroTime()) > GetServerTime();
        // The expected state is worked out from the raw fields and compared with what the row
        // decided. The served matches follow the normal mode, where a result already closes the
        // match.
        EXPECT_EQ(row->rball->isEnabled(), rs.isEmpty() && before && !it.DisableSelection) << it.Index;
        sawOpen = sawOpen || row->rball->isEnabled();
        sawClosed = sawClosed || (!rs.isEmpty() && !before);
        // Opens the board, since the labels and boxes read below exist only after that.
        row->btnhideClick(row->btnhide);
        // A row whose result is this very outcome is left out, because its label shows the marking
        // and not the missing SP.
        if (!it.Js().contains("cbf_s3") && rs != "胜其他") {
            sawMissing = true;
            // 0.00, unless the result marking emptied the other scores.
            EXPECT_EQ(row->ScoreLabel(IndexOf("3A"))->text(), rs.isEmpty() || rs == "延期" ? "0.00" : "");
            EXPECT_FALSE(row->ScoreBox(IndexOf("3A"))->isEnabled());
        }
        if (rs == "胜其他") {
            sawOther = true;
            EXPECT_TRUE(row->ScoreLabel(IndexOf("3A"))->property("kjmark").toBool());
        }
        if (rs == "延期") {
            sawPostponed = true;
            // A postponed match has a result text but no score, so no label on the board may be
            // marked.
            for (int k = 0; k < 25; ++k)
                EXPECT_FALSE(row->ScoreLabel(k)->property("kjmark").toBool());
        }
    }
    EXPECT_TRUE(sawOther && sawPostponed && sawMissing && sawOpen && sawClosed)
        << sawOther << sawPostponed << sawMissing << sawOpen << sawClosed;
    Shot(&scroll, "scorerows-served");
}
