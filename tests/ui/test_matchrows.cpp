// Match rows and group panels on hand-made items: pick order and its pictures, the all and
// banker boxes and the events they raise, result marks, what may be picked, captions and texts.
#include "ui/rows/uDcMatchRows.h"
#include "ui/rows/uMatchPanel.h"

#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {
// The fixed server clock that the deadlines below are measured against, so the results don't
// depend on the day of the run.
const TDateTime kNow(QDate(2026, 5, 10), QTime(12, 0));

// With the defaults the deadline is six hours after kNow and the match seven. The home rank is
// plain ASCII and the away rank is not, and the league link is not a web address, so one item
// covers both sides of those rules.
Json Members(const char* dtMk = "2026-05-10 18:00:00")
{
    return Json{{"dt_mk", dtMk}, {"dt_dg", "2026-05-10 17:30:00"}, {"hm3", "青山"}, {"am3", "白河"},
                {"hm", "7"}, {"am", "联3"}, {"yxz", 1.234}, {"tname", "足球"},
                {"fenxi", "https://web.test/fenxi/1"}, {"lgurl", "javascript:alert(1)"}};
}

// Prices are passed in display order 3, 1, 0 but stored by outcome digit, with slot 2 left at
// zero: MakeItem(2.1, 3.0, 3.4) gives SP[3] = 2.1 and SP[0] = 3.4. PL gets different figures, so a
// test can tell which of the two a box shows. KjSp is 2.5 only when there is a result.
template <class Item = TDcItem>
std::shared_ptr<Item> MakeItem(double s3, double s1, double s0, const QString& res = {}, Json js = Members())
{
    auto it = std::make_shared<Item>();
    it->Index = 12;
    it->Match = QStringLiteral("星联超");
    it->Hosts = QStringLiteral("青山竞技");
    it->Away = QStringLiteral("白河联队");
    it->MatchTime = kNow.addSecs(7 * 3600);
    it->SP = {s0, s1, 0, s3};
    it->PL = {3.3, 2.2, 0, 1.1};
    it->json = std::make_shared<const Json>(std::move(js));
    it->SetKjRes(res);
    it->KjSp = res.isEmpty() ? 0 : 2.5;
    return it;
}

class MatchRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        SetServerTime(kNow);
        RowNameCounter = GroupNameCounter = 0;
        // The panel has no parent, so the fixture owns it and TearDown() deletes it. A test that
        // lets something else free it must set the pointer to null.
        panel = new TMatchStapGrd(nullptr);
        panel->setObjectName("grdstp1");
        panel->AddGroup("05-10 周日");
    }
    void TearDown() override
    {
        delete panel;
        ResetAppVars();
    }
    // Adds a row numbered from 1 and returns it. The panel owns the row, and the static_cast holds
    // because this panel is the single-match kind.
    TDcDetailRowGrd* Row(TDcItemPtr itm)
    {
        panel->AddDetailRow(std::move(itm), panel->lstRow.size() + 1);
        return static_cast<TDcDetailRowGrd*>(panel->lstRow.last());
    }
    // The picture numbers of the boxes in the order 3, 1, 0. A number is the place of that pick in
    // the clicking order, and 0 means not picked.
    static std::array<int, 3> Backs(TDetailRowGrd* r)
    {
        return {r->imsp3->imageIndex(), r->imsp1->imageIndex(), r->imsp0->imageIndex()};
    }
    TMatchStapGrd* panel = nullptr;
};
}

TEST_F(MatchRowsTest, PickOrderAndItsPictures)
{
    auto* r = Row(MakeItem(2.1, 3.0, 3.4));
    QSignalSpy checks(panel, &TMatchStapGrd::OnCheckClick);
    r->rbsp0->click();
    r->rbsp3->click();
    EXPECT_FALSE(r->rball->isChecked());
    r->rbsp1->click();
    EXPECT_EQ(r->sort310value(), "031");
    // The picks are "031": 3 came second, 1 third and 0 first, which in box order reads 2, 3, 1.
    EXPECT_EQ(Backs(r), (std::array<int, 3>{2, 3, 1}));   // 3 amber, 1 salmon, 0 blue
    EXPECT_TRUE(r->rball->isChecked());
    r->rbsp3->click();
    EXPECT_EQ(r->sort310value(), "01");
    // Taking 3 out closes the gap: 0 stays first and 1 moves from third to second.
    EXPECT_EQ(Backs(r), (std::array<int, 3>{0, 2, 1}));
    EXPECT_FALSE(r->rball->isChecked());
    // Four clicks give four events, so the all box ticking and unticking itself along the way
    // raises none. The sender is the box, and its parent leads a page to the row.
    ASSERT_EQ(checks.count(), 4);
    EXPECT_EQ(checks.last().at(0).value<QObject*>(), r->rbsp3);
    EXPECT_EQ(r->rbsp3->parent(), r);
}

TEST_F(MatchRowsTest, AllBoxPicksInOrderAndDropsTheBankerQuietly)
{
    auto* r = Row(MakeItem(2.1, 3.0, 3.4));
    r->rbsp1->click();
    r->Setdan(true);
    QSignalSpy checks(panel, &TMatchStapGrd::OnCheckClick);
    r->rball->click();
    // The earlier pick keeps its place and the missing ones are appended in the order 3, 0. "1"
    // thus becomes "130", not "310".
    EXPECT_EQ(r->sort310value(), "130");
    EXPECT_TRUE(r->rbsp3->isChecked() && r->rbsp1->isChecked() && r->rbsp0->isChecked());
    r->rball->click();
    EXPECT_EQ(r->sort310value(), "");
    EXPECT_FALSE(r->dan());
    EXPECT_EQ(checks.count(), 2);   // one per all-box click; dropping dan raised none

    // A page unticking the all box by code runs its click.
    r->rball->click();
    // Setting the state by code goes through the same path as a click: the picks are cleared and
    // the event is raised, the fourth in this test.
    r->rball->setCheckedByCode(false);
    EXPECT_EQ(r->sort310value(), "");
    EXPECT_EQ(checks.count(), 4);
}

TEST_F(MatchRowsTest, WritingThePicksRaisesNoEvent)
{
    auto* r = Row(MakeItem(2.1, 3.0, 3.4));
    QSignalSpy checks(panel, &TMatchStapGrd::OnCheckClick);
    r->Setsort310value("13");
    EXPECT_TRUE(r->rbsp1->isChecked() && r->rbsp3->isChecked());
    EXPECT_FALSE(r->rbsp0->isChecked() || r->rball->isChecked());
    // The written text sets the order as clicks would: in "13" the 1 is first and the 3 second.
    EXPECT_EQ(Backs(r), (std::array<int, 3>{2, 1, 0}));
    r->Setsort310value("310");
    EXPECT_TRUE(r->rball->isChecked());
    EXPECT_EQ(r->sort310value(), "310");
    // No known digit: the boxes clear, the text and the pictures stay.
    r->Setsort310value("x");
    EXPECT_FALSE(r->rbsp3->isChecked() || r->rbsp1->isChecked() || r->rbsp0->isChecked() || r->rball->isChecked());
    EXPECT_EQ(r->sort310value(), "310");
    EXPECT_EQ(Backs(r), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(checks.count(), 0);
}

// Checks the mark against the rank of the drawn SP. With 3.10, 3.20 and 2.10, result 0 has the
// lowest price and gets 1, result 3 the middle one and gets 2, result 1 the highest and gets 3.
// Three equal prices give 2. State 2 or the result "*" makes the match void, mark 4, even where a
// real result is present.
TEST_F(MatchRowsTest, ResultMarks)
{
    struct Case {
        double s3, s1, s0;
        QString res;
        int state;
        int mark;
    };
    const Case cases[] = {
        {3.10, 3.20, 2.10, "3", 0, 2}, {3.10, 3.20, 2.10, "0", 0, 1}, {3.10, 3.20, 2.10, "1", 0, 3},
        {2.00, 2.00, 2.00, "3", 0, 2}, {3.10, 3.20, 2.10, "延期", 0, 0},   // no number: no mark
        {3.10, 3.20, 2.10, "3", 2, 4},   {3.10, 3.20, 2.10, "*", 0, 4},
    };
    for (const Case& c : cases) {
        auto itm = MakeItem(c.s3, c.s1, c.s0, c.res, Members("2026-05-09 18:00:00"));
        itm->state = c.state;
        auto* r = Row(itm);
        SCOPED_TRACE(c.res.toStdString() + " state " + std::to_string(c.state));
        EXPECT_EQ(r->imlres->imageIndex(), c.mark);
        if (c.mark == 4) {
            EXPECT_EQ(r->lblres->text(), "");
            for (auto* b : {r->rbsp3, r->rbsp1, r->rbsp0})
                EXPECT_EQ(b->text(), "1.00");
        } else if (c.mark != 0) {
            // The drawn box shows the settled SP in red, the others are emptied.
            auto* drawn = r->BoxOf(c.res.toInt());
            // This is the item's KjSp of 2.5, not the price the box had before, such as 3.10 for
            // result 3.
            EXPECT_EQ(drawn->text(), "2.50");
            EXPECT_TRUE(drawn->property("kjmark").toBool());
            for (int d : {3, 1, 0}) {
                if (d != c.res.toInt()) {
                    EXPECT_EQ(r->BoxOf(d)->text(), "");
                }
            }
        }
    }
}

// Asks both panel kinds about the same match, since their rules differ. In proxy mode the
// single-match panel needs an SP and ignores DisableSelection, while the win/lose panel does the
// reverse; both need the deadline ahead. In normal mode both want a selectable match, a readable
// deadline still to come and no result. Replay turns this round: a real result is required and the
// past deadline doesn't matter.
TEST_F(MatchRowsTest, WhatMayBePicked)
{
    struct Case {
        const char* name;
        TBetLotDetType mode;
        bool regain;
        double sp;
        QString res;
        const char* dtMk;
        bool disabled;
        bool dcMay, sfMay;
    };
    const Case cases[] = {
        {"proxy, no SP", dtDaiGo, false, 0, {}, "2026-05-10 18:00:00", false, false, true},
        {"proxy, SP", dtDaiGo, false, 2, {}, "2026-05-10 18:00:00", false, true, true},
        {"proxy, past deadline", dtDaiGo, false, 2, {}, "2026-05-10 11:00:00", false, false, false},
        {"proxy, disabled", dtDaiGo, false, 2, {}, "2026-05-10 18:00:00", true, true, false},
        {"normal", dtNone, false, 2, {}, "2026-05-10 18:00:00", false, true, true},
        {"normal, disabled", dtNone, false, 2, {}, "2026-05-10 18:00:00", true, false, false},
        {"normal, unreadable deadline", dtNone, false, 2, {}, "bald", false, false, false},
        {"normal, result", dtNone, false, 2, "3", "2026-05-10 18:00:00", false, false, false},
        {"replay, result", dtNone, true, 2, "3", "2026-05-09 18:00:00", false, true, true},
        {"replay, void", dtNone, true, 2, "*", "2026-05-09 18:00:00", false, false, false},
        {"replay, open", dtNone, true, 2, {}, "2026-05-10 18:00:00", false, false, false},
    };
    TDcSfMatchStapGrd sf(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LotDetType = c.mode;
        panel->allowregain = sf.allowregain = c.regain;
        auto itm = MakeItem(c.sp, c.sp, c.sp, c.res, Members(c.dtMk));
        itm->DisableSelection = c.disabled;
        // canopt() takes a raw pointer, so itm has to stay in scope over both calls.
        EXPECT_EQ(panel->canopt(itm.get()), c.dcMay);
        EXPECT_EQ(sf.canopt(itm.get()), c.sfMay);
    }
    // A row whose match may not be picked has its boxes disabled.
    LotDetType = dtNone;
    // The last case left replay on, and in replay this finished match could be picked. Both
    // globals and field are put back before the row is built.
    panel->allowregain = false;
    auto* r = Row(MakeItem(2, 3, 4, "3", Members("2026-05-09 18:00:00")));
    EXPECT_FALSE(r->rbsp3->isEnabled() || r->rball->isEnabled());
}

TEST_F(MatchRowsTest, RowTexts)
{
    auto itm = MakeItem(1.5, 123.456, 3.1, {}, Members("??"));
    itm->Index = 1005;
    itm->Priority = 9;   // beyond the level pictures
    itm->lotlose = -1;
    auto* r = Row(itm);
    // Only the last three digits of the index are shown: 1005 becomes "005", while 999 further
    // down stays whole.
    EXPECT_EQ(r->lblxuhao->text(), "005");
    EXPECT_EQ(r->lblrq->text(), "-1");
    // The cell shows the short name from the JSON, and its tip the full name from the item.
    EXPECT_EQ(r->lblhost->text(), "青山");
    EXPECT_EQ(r->lblhost->toolTip(), "青山竞技");
    EXPECT_EQ(r->lblhrank->text(), "[7]");
    // One character outside the range blanks the whole rank: "联3" doesn't become "3".
    EXPECT_EQ(r->lblarank->text(), "");   // not ASCII
    EXPECT_EQ(r->lblyxz->text(), "1.23");
    EXPECT_TRUE(r->imlevel->pixmap().isNull());
    EXPECT_EQ(r->lblhost->textFormat(), Qt::PlainText);
    // The odds show by default, the lottery SP when switched.
    EXPECT_EQ(r->rbsp3->text(), "1.10");
    panel->Setshowsp(false);
    EXPECT_EQ(r->rbsp3->text(), "1.50");
    // 123.456 is first rounded to 123.5 and then written with two decimals.
    EXPECT_EQ(r->rbsp1->text(), "123.50");
    // Time columns; an unreadable deadline shows the zero date.
    EXPECT_EQ(r->lbldate->text(), "05-10 19:00");
    panel->Setshowtimetype(stMakeTime);
    // The zero date is 1899-12-30, as in Delphi's TDateTime, so an unreadable deadline shows a
    // fixed text instead of a blank or an error.
    EXPECT_EQ(r->lbldate->text(), "12-30 00:00");
    panel->Setshowtimetype(stBuyTime);
    EXPECT_EQ(r->lbldate->text(), "05-10 17:30");

    itm = MakeItem(1.5, 3, 3);
    itm->Index = 999;
    EXPECT_EQ(Row(itm)->lblxuhao->text(), "999");
    // oid counts from 1 as passed to AddDetailRow(), while the object names come from a counter
    // starting at 0. The height is the header plus two rows.
    EXPECT_EQ(r->oid, 1);
    EXPECT_EQ(panel->lstRow.last()->objectName(), "rowdetail1");
    EXPECT_EQ(panel->height(), 3 * 29);
}

TEST(MatchRowTexts, ShortNamesAsciiAndSp)
{
    // The names fit a width of six in which a Chinese character counts two: three of them, or six
    // Latin letters. "AB中国" is 2 + 4 = 6 and stays whole.
    const std::pair<QString, QString> names[] = {
        {"北京国安足", "北京国"}, {"Barcelona", "Barcel"}, {"AB中国", "AB中国"}, {"ABC", "ABC"}, {"", ""},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(ShortTeamName(in), out) << in.toStdString();
    EXPECT_EQ(AsciiOnlyText("12"), "12");
    // Character 128 still passes, one above the real ASCII range. TextPixelWidth() draws its line
    // at the same place.
    EXPECT_EQ(AsciiOnlyText(QString(QChar(128))), QString(QChar(128)));
    EXPECT_EQ(AsciiOnlyText("第3"), "");
    // The samples fit rounding to four significant digits followed by two decimals: 12345 becomes
    // 12350, and 3.456 becomes 3.46. The tie in 12345 goes up.
    const std::pair<double, const char*> sps[] = {{1.5, "1.50"}, {123.456, "123.50"}, {0, "0.00"}, {3.456, "3.46"}, {12345, "12350.00"}};
    for (const auto& [v, text] : sps)
        EXPECT_EQ(SpText(v), text) << v;
}

TEST_F(MatchRowsTest, BankerBoxCascade)
{
    panel->SetShowResType(sDan);
    auto* r = Row(MakeItem(2.1, 3.0, 3.4));
    EXPECT_FALSE(r->rbdan()->isHidden());
    // The banker box is shown but disabled while the row has no pick, because a banker without a
    // pick has no meaning; the first pick enables it.
    EXPECT_FALSE(r->rbdan()->isEnabled());
    QSignalSpy checks(panel, &TMatchStapGrd::OnCheckClick);
    r->rbsp1->click();
    EXPECT_TRUE(r->rbdan()->isEnabled());
    r->rbdan()->click();
    EXPECT_TRUE(r->dan());
    checks.clear();
    r->rbsp1->click();   // the last pick goes: the banker goes with it
    EXPECT_FALSE(r->rbdan()->isChecked() || r->dan() || r->rbdan()->isEnabled());
    // Here the banker's removal is announced, after the event of the box that caused it. Clearing
    // the row through the all box drops the banker without an event of its own.
    ASSERT_EQ(checks.count(), 2);
    EXPECT_EQ(checks.at(0).at(0).value<QObject*>(), r->rbsp1);
    EXPECT_EQ(checks.at(1).at(0).value<QObject*>(), r->rbdan());

    // A page ticking the banker of an empty row picks all three.
    r->rbdan()->setCheckedByCode(true);
    EXPECT_EQ(r->sort310value(), "310");
    EXPECT_TRUE(r->dan());
    EXPECT_TRUE(r->rbdan()->isEnabled());

    // The result column comes back with its mark when switched.
    panel->SetShowResType(sRes);
    EXPECT_TRUE(r->rbdan()->isHidden());
}

TEST_F(MatchRowsTest, WinLoseRowPicks)
{
    TDcSfMatchStapGrd sf(nullptr);
    sf.setObjectName("grdstp2");
    sf.AddGroup("05-10");
    sf.AddDetailRowSF(MakeItem<TDcSfItem>(1.8, 0, 1.9), 1);
    auto* r = static_cast<TDcSfDetailRowGrd*>(sf.lstRow.last());
    EXPECT_TRUE(r->rbsp1->isHidden());
    EXPECT_EQ(r->lblTm->text(), "足球");
    QSignalSpy checks(&sf, &TMatchStapGrd::OnCheckClick);
    // The row has no visible draw box, yet the text is kept as written, with its 1. Ticking 3 and
    // 0 is enough for the all box.
    r->Setsort310value("310");
    EXPECT_TRUE(r->rbsp3->isChecked() && r->rbsp0->isChecked() && r->rball->isChecked());
    EXPECT_EQ(r->sort310value(), "310");
    // A 1 alone is no known digit for this kind of row: the boxes clear while the earlier text and
    // pictures stay.
    r->Setsort310value("1");
    EXPECT_FALSE(r->rbsp3->isChecked() || r->rbsp0->isChecked() || r->rball->isChecked());
    EXPECT_EQ(r->sort310value(), "310");
    EXPECT_EQ(r->imsp3->imageIndex(), 1);
    EXPECT_EQ(checks.count(), 0);

    // A fresh row is needed, because the first one still holds the text "310" with its boxes
    // cleared.
    sf.AddDetailRowSF(MakeItem<TDcSfItem>(1.8, 0, 1.9), 2);
    r = static_cast<TDcSfDetailRowGrd*>(sf.lstRow.last());
    r->rbsp0->click();
    r->rbsp3->click();
    EXPECT_EQ(r->sort310value(), "03");
    EXPECT_EQ(r->imsp0->imageIndex(), 1);   // blue
    EXPECT_EQ(r->imsp3->imageIndex(), 2);   // salmon
    EXPECT_EQ(r->imsp3->imageList(), TRowImageList::SfPick);
    EXPECT_TRUE(r->rball->isChecked());
    r->rball->click();
    EXPECT_EQ(r->sort310value(), "");
    r->rball->click();
    // Starting from an empty row, the all box picks in the order 3, 0.
    EXPECT_EQ(r->sort310value(), "30");
    // The lottery SP whatever the price switch says.
    sf.Setshowsp(false);
    sf.Setshowsp(true);
    EXPECT_EQ(r->rbsp3->text(), "1.80");
}

TEST(GroupBetRow, CodesOnOneToThreeLines)
{
    // Codes are laid out four to a line. Three codes use the middle label alone, five use the
    // outer two as 4 + 1 at heights 10 and 27, and eleven use all three labels as 4 + 4 + 3, with
    // the first line moved up to 1.
    TDcGroupBetRowGrd row(nullptr);
    row.Setgrpcodes("1,2,3");
    EXPECT_EQ(row.lblgrpcodes->text(), "1,2,3");
    EXPECT_FALSE(row.lblgrpcodes->isHidden());
    EXPECT_TRUE(row.lblgrpcodes1->isHidden() && row.lblgrpcodes2->isHidden());
    row.Setgrpcodes("1,2,3,4,5");
    EXPECT_EQ(row.lblgrpcodes1->text(), "1,2,3,4");
    EXPECT_EQ(row.lblgrpcodes1->y(), 10);
    EXPECT_EQ(row.lblgrpcodes2->text(), "5");
    EXPECT_EQ(row.lblgrpcodes2->y(), 27);
    EXPECT_TRUE(row.lblgrpcodes->isHidden());
    row.Setgrpcodes("1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(row.lblgrpcodes1->text(), "1,2,3,4");
    EXPECT_EQ(row.lblgrpcodes->text(), "5,6,7,8");
    EXPECT_EQ(row.lblgrpcodes2->text(), "9,10,11");
    EXPECT_EQ(row.lblgrpcodes1->y(), 1);
    // An empty list changes nothing: the labels keep the codes from the call before.
    row.Setgrpcodes("");
    EXPECT_EQ(row.lblgrpcodes2->text(), "9,10,11");

    // The row's oid travels as the second signal argument, which tells the receiver which group to
    // delete.
    row.oid = 3;
    QSignalSpy del(&row, &TDcGroupBetRowGrd::onDelclick);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(row.imdel, &release);
    ASSERT_EQ(del.count(), 1);
    EXPECT_EQ(del.at(0).at(1).toInt(), 3);
}

TEST_F(MatchRowsTest, LinksOpenOnlyOnTheWeb)
{
    // The scripted service records the addresses instead of starting a browser, and has to be in
    // place before the first click.
    ScopedScriptedUi ui;
    auto* r = Row(MakeItem(2.1, 3.0, 3.4));
    r->btnxi->click();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(r->lblmatch, &release);   // "javascript:" league link
    EXPECT_EQ(ui->openedUrls(), QStringList{"https://web.test/fenxi/1"});
}

TEST_F(MatchRowsTest, DrawnTextsTakeClicksTipsAndCursors)
{
    ScopedScriptedUi ui;
    Json js = Members();
    js["hurl"] = "https://web.test/team/7";
    auto itm = MakeItem(2.1, 3.0, 3.4, {}, js);
    // The colour is read with red in the high byte: 0x3366CC is red 0x33, green 0x66, blue 0xCC,
    // as the pixel check below confirms.
    itm->BgColor = 0x3366CC;
    auto* r = Row(itm);
    panel->show();
    QSignalSpy focus(panel, &TMatchStapGrd::OnFocusClick);
    // Returns the senders in the order they reported and empties the spy, so each check sees just
    // the clicks made since the last one.
    auto senders = [&] {
        QList<QObject*> out;
        for (const auto& args : focus)
            out << args.at(0).value<QObject*>();
        focus.clear();
        return out;
    };

    // A click on a drawn text reaches the text first (its link opens), then the row and panel.
    const QPoint host = r->lblhost->geometry().center();
    QTest::mouseClick(r, Qt::LeftButton, {}, host);
    EXPECT_EQ(senders(), (QList<QObject*>{r->lblhost, r, panel}));
    EXPECT_EQ(ui->openedUrls(), QStringList{"https://web.test/team/7"});

    // Disabled: the row alone hears of it and nothing opens. Hidden: the shown part under it.
    r->lblhost->setEnabled(false);
    QTest::mouseClick(r, Qt::LeftButton, {}, host);
    EXPECT_EQ(senders(), (QList<QObject*>{r, panel}));
    EXPECT_EQ(ui->openedUrls().size(), 1);
    // The score and lblyxz share a place, and only one shows at a time. The click can prove that a
    // hidden text is passed over only while the score is the hidden one.
    ASSERT_TRUE(r->lblscore->isHidden());
    QTest::mouseClick(r, Qt::LeftButton, {}, r->lblscore->geometry().center());
    EXPECT_EQ(senders(), (QList<QObject*>{r->lblyxz, r, panel}));

    // The link cursor over the team names only; the tip of the text under the pointer.
    QTest::mouseMove(r, r->lblaway->geometry().center());
    EXPECT_EQ(r->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(r, r->lbldate->geometry().center());
    EXPECT_EQ(r->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(r, host);   // disabled above
    EXPECT_EQ(r->cursor().shape(), Qt::ArrowCursor);
    // The tip event is sent directly, which avoids waiting for the hover delay. It needs the point
    // in both row and screen coordinates.
    QHelpEvent tip(QEvent::ToolTip, r->lblaway->geometry().center(), r->mapToGlobal(r->lblaway->geometry().center()));
    QCoreApplication::sendEvent(r, &tip);
    EXPECT_EQ(QToolTip::text(), "白河联队");
    QToolTip::hideText();

    // Drawn as the labels were: the league colour behind its name, the texts where they stand,
    // nothing for a hidden one.
    auto dark = [](const QImage& img, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(img.pixel(x, y)) < 120;
        return n;
    };
    QImage img = r->grab().toImage();
    // One pixel inside the corner is background and not part of a letter.
    EXPECT_EQ(img.pixelColor(r->lblmatch->x() + 1, r->lblmatch->y() + 1), QColor(0x33, 0x66, 0xCC));
    EXPECT_GT(dark(img, r->lbldate->geometry()), 10);
    r->lbldate->hide();
    img = r->grab().toImage();
    EXPECT_EQ(dark(img, r->lbldate->geometry()), 0);
}

TEST_F(MatchRowsTest, ListsNeverHoldFreedPanelsOrItems)
{
    // Rows keep their items alive across a reload of the page's list.
    TDcItems list;
    list.Add(MakeItem(2, 3, 4));
    auto* r = Row(list.ItemPtr(0));
    TDcItems fresh;
    // After the swap fresh holds the old items, and Clear() lets them go. From then on the row's
    // own shared pointer is what keeps the item alive.
    list.Swap(fresh);
    fresh.Clear();
    ASSERT_TRUE(r->FDataItm);
    EXPECT_EQ(r->FDataItm->Match, "星联超");

    auto* other = new TMatchStapGrd(nullptr);
    other->setObjectName("grdstp2");
    MatchGrdList.AddObject(panel->objectName(), panel);
    MatchGrdList.AddObject(other->objectName(), other);
    EXPECT_EQ(MatchListHeight(), panel->height());
    // Deleting a panel directly must also take its entry out of the list, or the FreeAll() below
    // would free it a second time.
    delete other;
    EXPECT_EQ(MatchGrdList.Count(), 1);
    EXPECT_EQ(MatchGrdList.IndexOf("grdstp2"), -1);
    MatchGrdList.FreeAll();
    // FreeAll() has deleted the fixture's panel, so the pointer is cleared to keep TearDown() from
    // deleting it again.
    panel = nullptr;
    EXPECT_EQ(MatchGrdList.Count(), 0);
}
