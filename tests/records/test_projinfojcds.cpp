// The code-list windows of a saved plan against the local service over HTTP, on the demo plans
// whose codes are won, one short, still open and lost: jingcai (also single pass and in the
// twin), single match and choose 9, the pages and the toggle, and the failures.
#include "ContentDemoPlans.h"
#include "RecordsFixture.h"

#include "MatchDocs.h"
#include "api/Records.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfoJchhDs.h"
#include "records/uCodeListPager.h"
#include "ui/kit/SkinKit.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <memory>

namespace {

using W = TfmProjInfoJcDs;

// Helpers take the base window type, so the same cell checks serve both the plain window and its
// twin.
class ProjInfoJcDsTest : public RecordsSuiteFixture {
protected:
    static ContentDemoPlan Plan(const char* name) { return FindContentDemoPlan(*service, name); }

    // Sets the plan's fields, then runs the optional callback, then loads. The callback comes last
    // before load() so that a test can override a field, such as the hash or the SP text, and
    // load() sees the changed value. Window must derive from W, because the callback receives a
    // W&.
    template <class Window = W>
    std::unique_ptr<Window> open(const ContentDemoPlan& p, int kind, const std::function<void(W&)>& set = {})
    {
        auto w = std::make_unique<Window>();
        w->hash = p.hash;
        // Choose 9 is looked up by its issue, so the issue stands in for the match ids.
        w->setMid(kind == Records::KindR9 ? p.issue : p.mid);
        w->issue = p.issue;
        w->clot = uint8_t(kind);
        w->setSP(p.sp);
        // The jingcai tests count on this multiple: it is the trailing "* 2" in their expected
        // prizes.
        w->multi = 2;
        w->sft = 3;
        if (set)
            set(*w);
        w->load();
        return w;
    }
    static const QTableWidgetItem* Item(const W& w, int row, int col) { return w.sg->item(row, col); }
    // A missing item gives false, so an EXPECT_FALSE on this also passes for a cell that does not
    // exist.
    static bool RedBold(const W& w, int row, int col)
    {
        const QTableWidgetItem* it = Item(w, row, col);
        return it && it->foreground().color() == QColor(Qt::red) && it->font().bold();
    }
    // Compares with the window's own disabled text colour, so the check follows whatever palette
    // is active.
    static bool Grey(const W& w, int row, int col)
    {
        const QTableWidgetItem* it = Item(w, row, col);
        return it && it->foreground().color() == w.palette().color(QPalette::Disabled, QPalette::Text) &&
               !it->font().bold();
    }
    // Looks at the brush style, not the colour: a plain cell has had no foreground set at all,
    // which differs from one painted in the normal text colour.
    static bool Plain(const W& w, int row, int col)
    {
        const QTableWidgetItem* it = Item(w, row, col);
        return it && it->foreground().style() == Qt::NoBrush && !it->font().bold();
    }
    // Joins the picks of one code. Column 0 holds the running number, so matches start at column
    // 1, one for each id in mid().
    static QString Row(const W& w, int row)
    {
        QString s;
        for (int c = 1; c <= w.mid().split(u',').size(); ++c)
            s += w.CellText(row, c);
        return s;
    }
    // The SP of a pick in an item "w/d/l[/hw/hd/hl]".
    static double Sp(const QString& item, QChar pick)
    {
        // Maps a pick digit to its place in the item: 3, 1, 0 give w, d, l at 0, 1, 2, and 7, 5, 4
        // give hw, hd, hl at 3, 4, 5. The unused 2 and 6 give -1, for which value() returns an
        // empty string and so 0. The pick must be a digit from 0 to 7; a '#' has digit value -1
        // and would index outside the table.
        const int slot[8] = {2, 1, -1, 0, 5, 4, -1, 3};
        return item.split(u'/').value(slot[pick.digitValue()]).toDouble();
    }
};

TEST(DcCodePrize, SixtyFivePercentThenEightyAboveTenThousand)
{
    // The limit applies to the amount after the 65 percent. 15384 gives 9999.6 and stays, while
    // 16000 gives 10400, which is above 10000 and drops to 8320. Exactly 10000 gives 6500, with no
    // second cut.
    const std::pair<double, double> cases[] = {{20000, 10400}, {10000, 6500}, {15384, 9999.6}, {16000, 8320}, {0, 0}};
    for (const auto& [bonus, shown] : cases)
        EXPECT_NEAR(DcCodePrize(bonus), shown, 1e-9) << bonus;
}

TEST_F(ProjInfoJcDsTest, JingcaiCodesWonOpenAndLost)
{
    const ContentDemoPlan p = Plan("codes:jc");
    // Stop here if the demo plan was not found; the checks below would otherwise fail for an
    // unrelated reason.
    ASSERT_FALSE(p.hash.isEmpty());
    auto w = open(p, Records::KindJc);
    ASSERT_EQ(w->Codes.Count(), 4);
    const QStringList sp = p.sp.split(u',');
    ASSERT_EQ(sp.size(), 4);
    // Won, one short, still open, lost: the order of the file (some code has a prize).
    const int won = 5, shortOne = 6, still = 7, lost = 8;
    const QString wonCode = Row(*w, won), openCode = Row(*w, still);
    ASSERT_EQ(wonCode.size(), 4);
    EXPECT_TRUE(wonCode.endsWith(u'#'));
    EXPECT_EQ(w->CellText(won, 0), QStringLiteral("1"));
    // Row 3 holds the results, each with a leading line break. The won code is right on all three
    // matches, so its picks must equal them.
    for (int c = 1; c <= 3; ++c)   // the results of the three settled matches
        EXPECT_EQ(QStringLiteral("\n") + wonCode[c - 1], w->CellText(3, c)) << c;
    // 2 per code, times the SPs of the three picks, times the multiple 2. Position 3 is '#' in the
    // won code and is left out; the open code skips position 2 instead.
    const double wonPrize = 2 * Sp(sp[0], wonCode[0]) * Sp(sp[1], wonCode[1]) * Sp(sp[2], wonCode[2]) * 2;
    const double openPrize = 2 * Sp(sp[0], openCode[0]) * Sp(sp[1], openCode[1]) * Sp(sp[3], openCode[3]) * 2;
    EXPECT_EQ(w->CellText(won, w->PrizeCol()), QString::asprintf("%.2f", wonPrize));
    EXPECT_TRUE(RedBold(*w, won, w->PrizeCol()));
    EXPECT_TRUE(RedBold(*w, won, w->SpCol()));
    EXPECT_TRUE(RedBold(*w, won, 1));
    EXPECT_EQ(w->CellText(won, w->MultipleCol()), QStringLiteral("2"));
    EXPECT_EQ(w->CellText(still, w->PrizeCol()), QString::asprintf("%.2f", openPrize));
    EXPECT_TRUE(Grey(*w, still, w->PrizeCol()));
    // A code that can no longer win shows a bare "0" in the default style, which sets it apart
    // from the grey of an open one.
    for (int row : {shortOne, lost}) {
        EXPECT_EQ(w->CellText(row, w->PrizeCol()), QStringLiteral("0")) << row;
        EXPECT_TRUE(Plain(*w, row, w->PrizeCol())) << row;
    }
    // Four codes fill rows 5 to 8, so the next row must be blank.
    EXPECT_EQ(w->CellText(9, 0), QString());
    // The totals without the plan's multiple; the all-right list holds the won and open codes.
    EXPECT_EQ(w->lblJcInfo[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblJcInfo[3]->text(), QString::asprintf("%.2f", wonPrize / 2));
    EXPECT_EQ(w->lblJcInfo[5]->text(), QStringLiteral("1"));
    // Indexes into Codes, counted from 0: rows 5 and 7 of the full list.
    EXPECT_EQ(w->JcAllCodes, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(w->FisAllTrue);
    // isVisibleTo() tells whether the panel would appear together with its window, so the check
    // does not need the window on screen.
    EXPECT_TRUE(w->AdvPanel2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->AdvPanel1->isVisibleTo(w.get()));
    EXPECT_GE(w->clientSize().width(), w->FormWidth);

    // The toggle shows the two codes with a prize and back.
    TCodeListPager* pager = w->pnl1;
    EXPECT_TRUE(pager->isVisibleTo(w.get()));
    EXPECT_EQ(pager->btnView->text(), TCodeListPager::OnlyAllRightText);
    pager->btnView->click();
    EXPECT_EQ(pager->btnView->text(), TCodeListPager::ShowAllText);
    EXPECT_EQ(Row(*w, 5), wonCode);
    EXPECT_EQ(Row(*w, 6), openCode);
    // The number counts the rows shown, not the place in the file: the open code was third and is
    // now second.
    EXPECT_EQ(w->CellText(6, 0), QStringLiteral("2"));
    EXPECT_EQ(w->CellText(6, w->PrizeCol()), QString::asprintf("%.2f", openPrize));
    // The rows of the longer list must be cleared when the shorter one is drawn.
    EXPECT_EQ(w->CellText(7, 1), QString());
    pager->btnView->click();
    EXPECT_EQ(pager->btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_EQ(Row(*w, lost).size(), 4);
}

TEST_F(ProjInfoJcDsTest, SinglePassJingcaiHasNoPrizesAndPutsFullHitsFirst)
{
    auto w = open(Plan("codes:jc"), Records::KindJc, [](W& x) { x.dg = true; });
    EXPECT_EQ(w->PrizeCol(), -1);
    // Four matches plus the number and the hits; the prize column is gone.
    EXPECT_EQ(w->sg->columnCount(), 4 + 2);
    EXPECT_TRUE(w->pnl1->btnView->isHidden());
    EXPECT_FALSE(w->pnl1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->FisAllTrue);
    const QStringList hits = {w->CellText(5, w->HitsCol()), w->CellText(6, w->HitsCol()),
                              w->CellText(7, w->HitsCol()), w->CellText(8, w->HitsCol())};
    // The code one short was second in the file, so a 3 on row 6 shows that the rows were
    // reordered by hits.
    EXPECT_EQ(hits, (QStringList{"3", "3", "2", "2"}));
    EXPECT_TRUE(RedBold(*w, 5, 1));
}

TEST_F(ProjInfoJcDsTest, PagesOfTwentyAndOfFifteenInTheTwin)
{
    const ContentDemoPlan p = Plan("codes:jc35");
    ASSERT_FALSE(p.hash.isEmpty());
    auto one = open(p, Records::KindJc);
    auto twin = open<TfmProjInfoJchhDs>(p, Records::KindJc);
    // 35 codes make 20 + 15 in the plain window and 15 + 15 + 5 in the twin. result4 says whether
    // row 4 is the handicap result row.
    struct Case {
        W* w;
        int pages, lastRows, result4;
    };
    for (const Case& c : {Case{one.get(), 2, 15, 0}, Case{twin.get(), 3, 5, 1}}) {
        W& w = *c.w;
        ASSERT_EQ(w.Codes.Count(), 35);
        EXPECT_EQ(w.pnl1->APageCount, c.pages);
        EXPECT_EQ(w.pnl1->cb1->count(), c.pages);
        const int size = w.PageSize();
        EXPECT_EQ(w.CellText(w.FixedRows() + size - 1, 0), QString::number(size));
        // The twin goes from page 1 straight to page 3, so this button jumps to the last page and
        // not one page ahead.
        w.pnl1->AdvToolButton2->click();
        EXPECT_EQ(w.pnl1->cb1->currentText(), QString::number(c.pages));
        // Numbering runs on across pages, so the last row reads 35 on whichever page it falls.
        EXPECT_EQ(w.CellText(w.FixedRows() + c.lastRows - 1, 0), QString::number(35));
        // Rows left over from the fuller page before must be blank.
        EXPECT_EQ(w.CellText(w.FixedRows() + c.lastRows, 0), QString());
        EXPECT_EQ(w.CellText(4, 0), c.result4 ? QStringLiteral("彩果(让)") : QString());
    }
    // Handicap picks show their plain digit on light blue.
    twin->pnl1->AdvToolButton3->click();
    // Guards against an empty pass: without it the loop would succeed even if no cell had a
    // background.
    bool handicap = false;
    for (int row = 5; row < 20; ++row)
        for (int col = 1; col <= 4; ++col)
            if (const QTableWidgetItem* it = twin->sg->item(row, col); it && it->background().style() != Qt::NoBrush) {
                EXPECT_EQ(it->background().color(), QColor(0xCB, 0xE3, 0xFD));
                EXPECT_TRUE(it->text() == "0" || it->text() == "1" || it->text() == "3") << it->text().toStdString();
                handicap = true;
            }
    EXPECT_TRUE(handicap);
}

TEST_F(ProjInfoJcDsTest, SingleMatchShowsItsAllRightCodesFirst)
{
    const ContentDemoPlan p = Plan("codes:dc");
    ASSERT_FALSE(p.hash.isEmpty());
    // With the plan's SP text emptied, the expected prize has to come from the settled SPs of the
    // matches.
    auto w = open(p, Records::KindDcSpf, [](W& x) { x.setSP(QString()); });
    ASSERT_EQ(w->Codes.Count(), 4);
    EXPECT_EQ(w->DcAllRCodes.size(), 2u);
    // Unlike jingcai, this kind opens with the filter already on, so the button offers the full
    // list first.
    EXPECT_EQ(w->pnl1->btnView->text(), TCodeListPager::ShowAllText);
    EXPECT_TRUE(w->pnl1->btnView->isEnabled());
    // The toggle lies whole inside the pager and the pager inside the window.
    EXPECT_LT(w->pnl1->btnView->geometry().right(), w->pnl1->width());
    EXPECT_LE(w->pnl1->x() + w->pnl1->width(), w->clientSize().width());
    EXPECT_TRUE(w->AdvPanel1->isHidden() && w->AdvPanel2->isHidden());
    // The won code at its settled SPs, red bold; the open one grey.
    const QStringList kjsp = w->KjSP().split(u',');
    // Starts from 2 per code. The plan's multiple is not part of this prize, unlike in the jingcai
    // list.
    double product = 2;
    for (int i = 0; i < 3; ++i)
        product *= kjsp[i].toDouble();
    EXPECT_EQ(w->CellText(4, w->PrizeCol()), QString::asprintf("%.2f", DcCodePrize(product)));
    EXPECT_TRUE(RedBold(*w, 4, w->PrizeCol()));
    EXPECT_TRUE(Grey(*w, 5, w->PrizeCol()));
    EXPECT_EQ(w->CellText(6, 0), QString());
    // All codes: the two of class 2 first, then those one short.
    w->pnl1->btnView->click();
    EXPECT_EQ(w->pnl1->btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_EQ(w->CellText(7, 0), QStringLiteral("4"));
    const QStringList hits = {w->CellText(4, w->HitsCol()), w->CellText(5, w->HitsCol()),
                              w->CellText(6, w->HitsCol()), w->CellText(7, w->HitsCol())};
    EXPECT_EQ(hits, (QStringList{"3", "3", "2", "2"}));
    EXPECT_EQ(w->CellText(4, w->PrizeCol()), QString::asprintf("%.2f", DcCodePrize(product)));
    EXPECT_TRUE(Grey(*w, 5, w->PrizeCol()));
    // A code without a prize reads "0.00" here, where the jingcai list shows "0".
    EXPECT_EQ(w->CellText(6, w->PrizeCol()), QStringLiteral("0.00"));
}

TEST_F(ProjInfoJcDsTest, ChooseNineSummaryOfThreeRightCodesIn120)
{
    const ContentDemoPlan p = Plan("codes:r9");
    ASSERT_FALSE(p.hash.isEmpty());
    auto w = open(p, Records::KindR9, [](W& x) { x.setSP(QString()); });
    ASSERT_EQ(w->Codes.Count(), 120);
    const Json doc = MatchDocs::ZcResult(p.issue, service->now().date());
    const int64_t rp = JsonRead::Whole(doc["matchs"][p.issue.toStdString()], "rp");
    // With an rp of 0 the product check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(rp, 0);
    EXPECT_EQ(w->lblR9Info[1]->text(), QStringLiteral("3"));
    // The share of right codes in percent: 3 of 120 is 2.50.
    EXPECT_EQ(w->lblR9Info[3]->text(), QStringLiteral("2.50"));
    EXPECT_EQ(w->lblR9Info[9]->text(), QString::number(rp * 3));
    EXPECT_TRUE(w->AdvPanel1->isVisibleTo(w.get()));
    // 120 codes at 20 a page.
    EXPECT_EQ(w->pnl1->APageCount, 6);
    EXPECT_TRUE(w->pnl1->btnView->isHidden());
    for (int row = 4; row < 7; ++row)
        EXPECT_EQ(w->CellText(row, w->HitsCol()), QStringLiteral("9")) << row;
    EXPECT_EQ(w->CellText(7, w->HitsCol()), QStringLiteral("7"));
    // Finds the first position the top code really picks, since '#' marks a match left out. If
    // none is found, column -1 has no item and the RedBold check fails.
    int picked = -1;
    for (int c = 1; c <= 14 && picked < 0; ++c)
        if (w->CellText(4, c) != QLatin1String("#"))
            picked = c;
    EXPECT_TRUE(RedBold(*w, 4, picked));
    EXPECT_FALSE(RedBold(*w, 7, picked));
}

TEST_F(ProjInfoJcDsTest, FailuresLeaveTheWindowEmptyWithAWord)
{
    const ContentDemoPlan p = Plan("codes:jc");
    struct Case {
        const char* what;
        std::function<void(W&)> set;
        QString box;
    };
    const Case cases[] = {
        {"no code file", [](W& x) { x.hash = QString(32, u'0'); }, QStringLiteral("号码下载失败！")},
        {"no matches", [](W& x) { x.setMid(QStringLiteral("x")); }, Records::PlanInfoFailedText},
    };
    for (const Case& c : cases) {
        // The box count adds up over the cases, so each one is measured against its own starting
        // value.
        const int before = boxes(c.box);
        auto w = open(p, Records::KindJc, c.set);
        EXPECT_EQ(boxes(c.box), before + 1) << c.what;
        EXPECT_EQ(w->Codes.Count(), 0) << c.what;
        EXPECT_EQ(w->pnl1->APageCount, 0) << c.what;
    }
}
}

namespace {
// A single-match plan of three matches filled as load() fills it: results, current and settled
// SPs per match.
struct DcMatch {
    // "3", "1" or "0" for a win, draw or loss; empty while there is no result.
    const char* rs;
    const char* sp;      // "w/d/l"
    const char* settled;
};
// Calls Fill() directly with hand-made matches, so SPs and results can be chosen freely without
// the service. Codes are separated by "\r\n".
std::unique_ptr<W> FillDc(const std::vector<DcMatch>& list, const QString& codes, int kind = Records::KindDcSpf)
{
    TPlanMatchSet set;
    set.ok = true;
    QStringList ids;
    for (size_t k = 0; k < list.size(); ++k) {
        TPlanMatch m;
        // Ids count from 1 and go into mid in list order, so match k belongs to column k + 1.
        m.id = QString::number(k + 1);
        m.i = m.id;
        m.home = QStringLiteral("青山竞技");
        m.spfRs = QString::fromLatin1(list[k].rs);
        const QStringList sp = QString::fromLatin1(list[k].sp).split(u'/');
        // Needs exactly the order w/d/l, with all three parts present.
        m.sp3 = sp[0], m.sp1 = sp[1], m.sp0 = sp[2];
        m.spfSp = QString::fromLatin1(list[k].settled);
        set.matches.push_back(m);
        ids << m.id;
    }
    auto w = std::make_unique<W>();
    w->clot = uint8_t(kind);
    w->setMid(ids.join(u','));
    w->sft = 3;
    w->Fill(set, codes);
    return w;
}
}

TEST(ProjInfoJcDsFill, SingleMatchSettledSpsDecideCertainty)
{
    // All right and settled: 2 × 5 × 4 × 1000 = 40000 at the calculator, shown 20800.00 red bold
    // in the all-right view and among all codes.
    auto won = FillDc({{"3", "2/3/4", "5"}, {"1", "2/3/4", "4"}, {"0", "2/3/4", "1000"}}, QStringLiteral("310:1"));
    ASSERT_EQ(won->DcAllRCodes.size(), 1u);
    // The first pass checks the all-right view, the click switches to all codes, and the second
    // pass checks the same prize there. 40000 × 0.65 = 26000 is above 10000, so × 0.8 gives 20800.
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(won->CellText(4, won->PrizeCol()), QStringLiteral("20800.00")) << click;
        const QTableWidgetItem* it = won->sg->item(4, won->PrizeCol());
        EXPECT_TRUE(it->font().bold() && it->foreground().color() == QColor(Qt::red)) << click;
        won->pnl1->btnView->click();
    }
    // A settled SP of 0 (not published): right, but grey, valued at the current SP there.
    auto unpublished = FillDc({{"3", "2/3/4", "5"}, {"1", "2/3/4", "0"}, {"0", "2/3/4", "1"}}, QStringLiteral("310:1"));
    // The second match falls back to its current draw SP of 3: 2 × 5 × 3 × 1 = 30, shown as 19.50.
    EXPECT_EQ(unpublished->CellText(4, unpublished->PrizeCol()), QString::asprintf("%.2f", 2 * 5 * 3 * 1 * 0.65));
    EXPECT_FALSE(unpublished->sg->item(4, unpublished->PrizeCol())->font().bold());
    // No code all right: the toggle disabled with its hint, a click changes nothing.
    auto none = FillDc({{"3", "2/3/4", "5"}, {"1", "2/3/4", "4"}, {"0", "2/3/4", "1"}},
                       QStringLiteral("0##:1\r\n1##:1\r\n#3#:1"));
    EXPECT_TRUE(none->DcAllRCodes.empty());
    EXPECT_FALSE(none->pnl1->btnView->isEnabled());
    EXPECT_EQ(none->pnl1->btnView->toolTip(), QStringLiteral("无全对记录"));
    // Calls the handler itself, because click() on a disabled button does nothing and would not
    // test it.
    none->pnl1->btnViewClick();
    EXPECT_EQ(none->pnl1->btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_EQ(none->CellText(6, 0), QStringLiteral("3"));
    EXPECT_EQ(none->CellText(4, none->PrizeCol()), QStringLiteral("0.00"));
}

// A record naming more matches than a code has positions: the window shows a code's positions
// and never reads past them into the next code.
TEST(ProjInfoJcDsFill, MatchIdsBeyondACodesPositionsAreLeftOut)
{
    // Both kinds run because they place different columns after the picks.
    for (const int kind : {int(Records::KindDcSpf), int(Records::KindJc)}) {
        SCOPED_TRACE(kind);
        const std::vector<DcMatch> list(size_t(MaxCodeLen) + 2, DcMatch{"", "2/3/4", "0"});
        // The first code is all 3s and the second all 1s, so a read past the end of the first
        // would show up as a 1 in its row.
        auto w = FillDc(list, QString(MaxCodeLen, u'3') + QStringLiteral(":1\r\n") + QString(MaxCodeLen, u'1')
                                  + QStringLiteral(":1"), kind);
        ASSERT_EQ(w->Codes.Count(), 2);
        QString first, second;
        // Reads two columns further than a code is long. Those already hold other values, which is
        // why the checks use startsWith() and not equality.
        for (int c = 1; c <= MaxCodeLen + 2; ++c) {
            first += w->CellText(w->FixedRows(), c);
            second += w->CellText(w->FixedRows() + 1, c);
        }
        EXPECT_TRUE(first.startsWith(QString(MaxCodeLen, u'3'))) << first.toStdString();
        EXPECT_TRUE(second.startsWith(QString(MaxCodeLen, u'1'))) << second.toStdString();
        // The hits column follows directly from MaxCodeLen, which shows that the two extra ids got
        // no columns of their own.
        EXPECT_EQ(w->HitsCol(), MaxCodeLen + 1 + (kind == Records::KindJc ? 3 : 1));
    }
}

