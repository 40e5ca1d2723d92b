// The score plan windows: the content window (TfmProjInfoDcBf) and the code list
// (TfmProjInfoCodeDcBf) against the local service over HTTP on the demo account's score plans,
// their failures, and the prize rule of the code list on a small match set of its own.
#include "ContentDemoPlans.h"
#include "RecordsFixture.h"

#include "api/Records.h"
#include "lottery/uLotVocab.h"
#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/frmProjInfoJcDs.h"
#include "records/uCodeListPager.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uMatchPanel.h"

#include <QComboBox>
#include <QTableWidget>
#include <memory>

namespace {

using W = TfmProjInfoDcBf;
using C = TfmProjInfoCodeDcBf;

// A cell without an item counts as not red bold, so an EXPECT_FALSE on this also passes for an
// empty cell.
bool RedBold(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* it = grid->item(row, col);
    return it && it->foreground().color() == QColor(Qt::red) && it->font().bold();
}

// Grey means the window palette's disabled text colour in a plain font. A missing item gives false
// here too, so a row that was not filled cannot pass as grey.
bool Grey(const C& w, int row, int col)
{
    const QTableWidgetItem* it = w.sg->item(row, col);
    return it && it->foreground().color() == w.palette().color(QPalette::Disabled, QPalette::Text) &&
           !it->font().bold();
}

// The expected prize text: the product of the SPs doubled, then put through DcCodePrize. An SP of
// 4.5 goes in as 9 and comes out as 5.85, a factor of 0.65.
QString Prize(double product)
{
    return QString::asprintf("%.2f", DcCodePrize(product * 2));
}

// Opens the two windows the same way: the fields are set first and load() comes last, because
// load() fills the grid from them. The expected values come from the service's own score document,
// not from constants.
class ProjInfoDcBfTest : public RecordsSuiteFixture {
protected:
    static ContentDemoPlan Plan(const char* name) { return FindContentDemoPlan(*service, name); }
    // The score document's entries of the plan's matches, in plan order.
    static std::vector<Json> Entries(const ContentDemoPlan& p)
    {
        return SingleMatchEntries(QStringLiteral("cbf"), p, service->now().date());
    }
    static QString Rs(const Json& e) { return JsonRead::Text(e, "cbf_rs"); }
    static double KjSp(const Json& e) { return JsonRead::Number(e, "cbf_sp"); }

    // The content window takes the plan hash with a suffix letter, "o" unless the test gives
    // another one.
    std::unique_ptr<W> content(const ContentDemoPlan& p, const QString& suffix = QStringLiteral("o"))
    {
        auto w = std::make_unique<W>();
        w->issue = p.issue;
        w->mid = p.mid;
        w->hash = p.hash + suffix;
        w->load();
        return w;
    }
    // Unlike the content window, the code list gets the bare hash, and its match list goes in
    // through setMid().
    std::unique_ptr<C> codes(const ContentDemoPlan& p, int sft)
    {
        auto w = std::make_unique<C>();
        w->issue = p.issue;
        w->setMid(p.mid);
        w->hash = p.hash;
        w->sft = sft;
        w->load();
        return w;
    }
    // The scores of a code row, joined.
    static QString Row(const C& w, int row, int matches)
    {
        // Column 0 holds the code's number, so the scores start at column 1 and end at the column
        // equal to the match count.
        QString s;
        for (int c = 1; c <= matches; ++c)
            s += w.CellText(row, c);
        return s;
    }
};

TEST_F(ProjInfoDcBfTest, ContentShowsTenPicksMarksTheResultAndHintsAllPicks)
{
    const ContentDemoPlan p = Plan("bf");
    ASSERT_FALSE(p.hash.isEmpty());
    const std::vector<Json> e = Entries(p);
    ASSERT_EQ(e.size(), 4u);
    auto w = content(p);
    ASSERT_EQ(w->sg->rowCount(), W::HeaderRows + 4 + 1);
    // Seven rows of 24: two header rows, four matches and the pass-type row, plus a fixed 46.
    EXPECT_EQ(w->height(), 7 * 24 + 46);
    EXPECT_EQ(w->clientSize().width(), W::ClientWidth);
    // The league column gets what the other columns leave of 711: 711 - 566 = 145.
    EXPECT_EQ(w->sg->columnWidth(W::ColLeague), 711 - 57 - 88 - 88 - 240 - 45 - 48);
    EXPECT_TRUE(w->sg->isColumnHidden(W::ColAllPicks));
    EXPECT_EQ(w->CellText(0, W::ColPick), QStringLiteral("投注内容"));
    EXPECT_EQ(w->sg->columnSpan(0, W::ColPick), W::PickCols);
    // The pass-type row follows the matches directly: 2 header rows + 4 matches put it at row 6.
    EXPECT_EQ(w->CellText(6, 0), QStringLiteral("过关方式:3串1"));
    EXPECT_EQ(w->sg->item(6, 0)->foreground().color(), QColor(Qt::red));

    for (int k = 0; k < 4; ++k) {
        const int row = W::HeaderRows + k;
        EXPECT_EQ(w->CellText(row, W::ColNo), JsonRead::Text(e[k], "id")) << k;
        EXPECT_EQ(w->CellText(row, W::ColLeague), JsonRead::Text(e[k], "name")) << k;
        EXPECT_EQ(w->CellText(row, W::ColHome), JsonRead::Text(e[k], "home")) << k;
        EXPECT_EQ(w->CellText(row, W::ColAway), JsonRead::Text(e[k], "awary")) << k;
        EXPECT_EQ(w->CellText(row, W::ColResult), Rs(e[k])) << k;
        EXPECT_EQ(w->CellText(row, W::ColSp), SpText(KjSp(e[k]))) << k;
        EXPECT_TRUE(RedBold(w->sg, row, W::ColSp)) << k;
    }
    // Twelve scores: ten shown, all twelve in the hidden column; the result red bold.
    const QStringList all = w->CellText(2, W::ColAllPicks).split(u' ');
    ASSERT_EQ(all.size(), 12);
    const QString result = ScoreTextToCode(Rs(e[0]));
    const int at = int(all.indexOf(result));
    // The result must be among the shown picks. If it stood eleventh or twelfth, the loop below
    // would expect no red cell at all and would pass without testing the marking.
    ASSERT_GE(at, 0);
    ASSERT_LT(at, W::PickCols);
    for (int k = 0; k < W::PickCols; ++k) {
        EXPECT_EQ(w->CellText(2, W::ColPick + k), all[k]) << k;
        EXPECT_EQ(RedBold(w->sg, 2, W::ColPick + k), k == at) << k;
    }
    // "胜其他" marks "3A"; a postponed match ("延期") and wrong picks mark nothing.
    EXPECT_EQ(Rs(e[1]), QStringLiteral("胜其他"));
    // The result text is put into code form before it is compared with the picks, so a worded
    // result can still match a two-character pick.
    EXPECT_EQ(w->CellText(3, W::ColPick), QStringLiteral("3A"));
    EXPECT_TRUE(RedBold(w->sg, 3, W::ColPick));
    EXPECT_FALSE(RedBold(w->sg, 3, W::ColPick + 1));
    EXPECT_EQ(Rs(e[2]), QStringLiteral("延期"));
    // Rows 4 and 5 are the third and fourth match. Both hold exactly two picks, which is why two
    // cells per row are enough to check.
    for (int row : {4, 5}) {
        EXPECT_EQ(w->CellText(row, W::ColAllPicks).split(u' ').size(), 2) << row;
        for (int k = 0; k < 2; ++k)
            EXPECT_FALSE(RedBold(w->sg, row, W::ColPick + k)) << row << k;
    }
    EXPECT_EQ(w->CellText(4, W::ColAllPicks), QStringLiteral("10 00"));

    // The hint: every pick of the match over its pick cells only.
    const struct {
        int row, col;
        QString hint;
    } hints[] = {{2, W::ColPick, all.join(u' ')},           {2, W::ColPick + 9, all.join(u' ')},
                 {3, W::ColPick + 5, QStringLiteral("3A 10")}, {2, W::ColResult, QString()},
                 {2, W::ColAway, QString()},                  {1, W::ColPick, QString()},
                 {6, W::ColPick, QString()}};
    // The cell at ColPick + 5 of row 3 is itself empty, as that match has two picks, yet it gives
    // the full hint. The header row and the pass-type row give none, although they have cells in
    // the same column.
    for (const auto& h : hints)
        EXPECT_EQ(w->CellHint(h.row, h.col), h.hint) << h.row << "," << h.col;
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoDcBfTest, ContentFailuresKeepWhatWasFilled)
{
    const ContentDemoPlan p = Plan("bf");
    // A code file the service does not have: the matches stay, no picks, no pass types, no word.
    ContentDemoPlan missing = p;
    // Just the hash is replaced. The match list and the issue stay valid, so the match data still
    // loads and the failure is limited to the code file.
    missing.hash = QString(32, u'0');
    auto m = content(missing);
    EXPECT_EQ(m->sg->rowCount(), W::HeaderRows + 4);
    EXPECT_FALSE(m->CellText(2, W::ColHome).isEmpty());
    EXPECT_EQ(m->CellText(2, W::ColPick), QString());
    // Six rows here, 2 + 4: without a code text there is no pass-type row to add to the height.
    EXPECT_EQ(m->height(), 6 * 24 + 46);
    EXPECT_EQ(boxes(Records::PlanInfoFailedText), 0);

    // Texts that break off: what was filled stays.
    const struct {
        const char* text;
        bool ok;
        int rows;
        const char* firstPick;
    } texts[] = {{"CBF|0=10/21", false, 4, ""},
                 {"CBF|0=10/21,1=3A,2=00,3=11,4=22|2*1", false, 5, "10"},
                 {"CBF|0=10/21|2*1", true, 5, "10"}};
    // A new window per text, opened with the unknown hash, starts with four match rows and no
    // picks, so whatever appears comes from loadcodedcbf alone. The first text lacks the pass-type
    // part and leaves nothing behind. The second names position 4 in a plan of four matches (0 to
    // 3): the call returns false, but the pick "10" and the pass-type row are there. The third
    // leaves matches 1 to 3 without picks and still succeeds.
    for (const auto& t : texts) {
        auto w = content(missing);
        EXPECT_EQ(w->loadcodedcbf(QString::fromUtf8(t.text)), t.ok) << t.text;
        EXPECT_EQ(w->sg->rowCount(), W::HeaderRows + t.rows) << t.text;
        EXPECT_EQ(w->CellText(2, W::ColPick), QString::fromUtf8(t.firstPick)) << t.text;
    }

    // No match data (an issue the service does not know): the box, and an empty grid.
    ui->answerDialog(mrOk);
    // The braces give hash, match list, issue and SP text in that order. The answer to the box has
    // to be set before this call, because the box comes up while load() runs.
    auto n = content({p.hash, QStringLiteral("1,2"), QStringLiteral("1"), QString()});
    EXPECT_EQ(boxes(Records::PlanInfoFailedText), 1);
    EXPECT_EQ(n->sg->rowCount(), W::HeaderRows);
    EXPECT_EQ(n->height(), 2 * 24 + 46);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoDcBfTest, CodeListWonOpenAndLost)
{
    const ContentDemoPlan p = Plan("codes:bf");
    ASSERT_FALSE(p.hash.isEmpty());
    const std::vector<Json> e = Entries(p);
    ASSERT_EQ(e.size(), 3u);
    auto w = codes(p, 2);
    ASSERT_EQ(w->Codes.size(), 4);
    // The results are turned into score codes so that they can be compared with the header and the
    // code rows. The third match has no result yet, which is what leaves a code on it open.
    const QString rx = ScoreTextToCode(Rs(e[0])), ry = ScoreTextToCode(Rs(e[1]));
    EXPECT_EQ(Rs(e[2]), QString());
    // The header: home teams downwards, the results in blue.
    EXPECT_EQ(w->sg->columnCount(), 3 + 3);
    EXPECT_EQ(w->CellText(0, 1), DownwardsName(JsonRead::Text(e[0], "home")));
    EXPECT_EQ(w->CellText(3, 1), rx);
    EXPECT_EQ(w->CellText(3, 3), QString());
    EXPECT_EQ(w->sg->item(3, 2)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(w->CellText(0, w->PrizeCol()), QStringLiteral("\n\n奖金"));
    EXPECT_GE(w->clientSize().width(), 280);
    EXPECT_GE(w->clientSize().width(), w->pnl1->width());

    // The all-right codes first, in file order: won (settled SPs, red bold) and open (the
    // current SP of the open pick, grey).
    EXPECT_EQ(w->DcBfAllRCodes, (QStringList{w->Codes[0], w->Codes[1]}));
    // With all-right codes present the window starts on them alone, and the button names the view
    // a click would bring.
    EXPECT_EQ(w->pnl1->btnView->text(), TCodeListPager::ShowAllText);
    EXPECT_TRUE(w->pnl1->isVisibleTo(w.get()));
    EXPECT_EQ(Row(*w, 4, 3), rx + ry + u'#');
    // The "#" of the third match adds no factor, so the prize rests on two settled SPs.
    EXPECT_EQ(w->CellText(4, w->PrizeCol()), Prize(KjSp(e[0]) * KjSp(e[1])));
    EXPECT_TRUE(RedBold(w->sg, 4, w->PrizeCol()));
    EXPECT_TRUE(RedBold(w->sg, 4, 1));
    EXPECT_TRUE(RedBold(w->sg, 4, 0));
    // The "#" cell stays plain even in a winning row, where the number, the right pick and the
    // prize are red bold.
    EXPECT_FALSE(RedBold(w->sg, 4, 3));
    EXPECT_EQ(Row(*w, 5, 3), rx + QStringLiteral("#21"));
    // One settled SP times the current SP of 2:1 in the open match. This amount can still change,
    // so it is grey and not red.
    EXPECT_EQ(w->CellText(5, w->PrizeCol()), Prize(KjSp(e[0]) * JsonRead::Number(e[2], "cbf_s21")));
    EXPECT_TRUE(Grey(*w, 5, w->PrizeCol()));
    // Code rows start at row 4, so two all-right codes fill rows 4 and 5 and row 6 has to be
    // empty.
    EXPECT_EQ(w->CellText(6, 0), QString());

    // All codes: the lost ones at 0.00, grey, their picks plain.
    w->pnl1->btnView->click();
    EXPECT_EQ(w->pnl1->btnView->text(), TCodeListPager::OnlyAllRightText);
    // In the full list rows 6 and 7 are codes 3 and 4, hence row - 3. Each has one hit out of two
    // picks, and a single wrong pick is enough to bring the prize to 0.00.
    for (int row : {6, 7}) {
        EXPECT_EQ(w->CellText(row, 0), QString::number(row - 3)) << row;
        EXPECT_EQ(w->CellText(row, w->PrizeCol()), QStringLiteral("0.00")) << row;
        EXPECT_TRUE(Grey(*w, row, w->PrizeCol())) << row;
        EXPECT_EQ(w->CellText(row, w->HitsCol()), QStringLiteral("1")) << row;
        EXPECT_FALSE(RedBold(w->sg, row, 2)) << row;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(ProjInfoDcBfTest, TwentyMatchPlanOpensAndComputes)
{
    const ContentDemoPlan p = Plan("codes:bf20");
    ASSERT_FALSE(p.hash.isEmpty());
    const std::vector<Json> e = Entries(p);
    ASSERT_EQ(e.size(), 20u);
    auto w = codes(p, 20);
    ASSERT_EQ(w->Codes.size(), 3);
    // Twenty picks of two characters make a code of 40 characters, so the code text must not be
    // cut at 31.
    EXPECT_GT(w->Codes[0].size(), 31);
    double product = 1;
    for (const Json& m : e)
        product *= KjSp(m);
    ASSERT_EQ(w->DcBfAllRCodes, QStringList{w->Codes[0]});
    EXPECT_EQ(w->CellText(4, w->PrizeCol()), Prize(product));
    EXPECT_TRUE(RedBold(w->sg, 4, w->PrizeCol()));
    EXPECT_TRUE(RedBold(w->sg, 4, 20));
    EXPECT_EQ(w->CellText(4, w->HitsCol()), QStringLiteral("20"));
    // The width grows with the number of matches: 27 units of 25 make 675. A short plan is held at
    // the minimum of 280 instead.
    EXPECT_EQ(w->clientSize().width(), (20 + 3 + 4) * 25);
    w->pnl1->btnView->click();
    // The other two codes miss one match each: 19 hits, and no prize for them.
    for (int row : {5, 6}) {
        EXPECT_EQ(w->CellText(row, w->HitsCol()), QStringLiteral("19")) << row;
        EXPECT_EQ(w->CellText(row, w->PrizeCol()), QStringLiteral("0.00")) << row;
    }
    // The grid counts matches from 1 and the split list from 0, so column 20 shows item 19. This
    // code's wrong pick is in that last match, so the comparison reaches the far end of the row.
    EXPECT_EQ(w->CellText(6, 20), C::SplitScoreCode(w->Codes[2]).value(19));
    EXPECT_NE(w->CellText(6, 20), ScoreTextToCode(Rs(e[19])));
}

TEST_F(ProjInfoDcBfTest, CodeListWithoutAllRightCodesAndItsFailures)
{
    auto w = codes(Plan("codes:bf-lost"), 2);
    ASSERT_GT(w->Codes.size(), 0);
    EXPECT_TRUE(w->DcBfAllRCodes.isEmpty());
    // Without all-right codes the window shows the full list from the start, and the button that
    // would switch to the all-right view is disabled.
    EXPECT_FALSE(w->pnl1->btnView->isEnabled());
    EXPECT_EQ(w->pnl1->btnView->toolTip(), QStringLiteral("无全对记录"));
    EXPECT_EQ(w->pnl1->btnView->text(), TCodeListPager::OnlyAllRightText);
    // The handler is called directly, because click() does nothing on a disabled button. Even then
    // the view must not switch to an empty list.
    w->pnl1->btnViewClick();
    EXPECT_EQ(w->pnl1->btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_EQ(w->CellText(4, 0), QStringLiteral("1"));
    // The last code is at row 4 + n - 1 with number n, so the full list fits on the one page.
    EXPECT_EQ(w->CellText(4 + int(w->Codes.size()) - 1, 0), QString::number(w->Codes.size()));
    EXPECT_EQ(w->pnl1->APageCount, 1);

    const ContentDemoPlan p = Plan("codes:bf");
    struct Case {
        const char* what;
        ContentDemoPlan plan;
        QString box;
    };
    const Case cases[] = {
        {"no code file", {QString(32, u'0'), p.mid, p.issue, QString()}, QStringLiteral("号码下载失败！")},
        {"no matches", {p.hash, p.mid, QStringLiteral("1"), QString()}, Records::PlanInfoFailedText},
    };
    for (const Case& c : cases) {
        // The box count runs on through the test, so each case compares with the count taken just
        // before its window opens.
        const int before = boxes(c.box);
        auto f = codes(c.plan, 2);
        EXPECT_EQ(boxes(c.box), before + 1) << c.what;
        EXPECT_TRUE(f->Codes.isEmpty()) << c.what;
        EXPECT_EQ(f->pnl1->APageCount, 0) << c.what;
        // The minimum width holds even when there are no codes and no pages.
        EXPECT_GE(f->clientSize().width(), 280) << c.what;
    }
}
}

namespace {
// One match of a score plan as the service writes it.
std::unique_ptr<C> FillOne(const Json& entry, const QString& mid, const QString& code, int sft = 1)
{
    // The match set is built by hand and handed straight to Fill(), so these tests need neither
    // the service nor load(). The set always holds just match "1"; any further id in mid has no
    // entry behind it.
    TPlanMatchSet set;
    set.ok = true;
    TPlanMatch m;
    m.id = QStringLiteral("1");
    m.home = QStringLiteral("青山竞技");
    m.json = entry;
    set.matches.push_back(m);
    auto w = std::make_unique<C>();
    w->setMid(mid);
    w->sft = sft;
    // The code goes in with ":3" after it, while the score cells are expected to show the code
    // alone.
    w->Fill(set, code + QStringLiteral(":3"));
    return w;
}
}

TEST(ProjInfoCodeDcBfFill, PrizeOfAScoreCode)
{
    struct Case {
        const char* what;
        Json entry;
        const char* code;
        const char* prize;
        bool certain;
    };
    // The current SPs. They differ from the settled SPs used below, so the prize tells which of
    // the two was taken: 6 gives 7.80, while a settled 4.5 gives 5.85.
    const Json sp = {{"cbf_s21", 6.0}, {"cbf_s3", 40.0}};
    const auto with = [&](Json e) {
        e.update(sp);
        return e;
    };
    // Each prize is SP x 2 x 0.65. A settled SP wins over the current one, so 3A pays 50 x 1.3 =
    // 65.00 and not 52.00 from the 40. A settled 0 or 0.005 does not count as settled: the current
    // 6 is used and the prize stays uncertain. A postponed match settled at 1 is certain, 1.30 for
    // any pick. An SP of 10000 gives 13000, which is above 10000 and is reduced to 80 percent,
    // 10400.00.
    const Case cases[] = {
        {"settled", with({{"cbf_rs", "2:1"}, {"cbf_sp", 4.5}}), "21", "5.85", true},
        {"open, current SP", with({{"cbf_rs", ""}, {"cbf_sp", 0}}), "21", "7.80", false},
        {"open, no SP member", {{"cbf_rs", ""}, {"cbf_sp", 0}}, "21", "0.00", false},
        {"postponed, no settled SP", with({{"cbf_rs", "延期"}, {"cbf_sp", 0}}), "21", "7.80", false},
        {"postponed, settled 1", with({{"cbf_rs", "延期"}, {"cbf_sp", 1}}), "21", "1.30", true},
        {"settled SP not published", with({{"cbf_rs", "2:1"}, {"cbf_sp", 0.005}}), "21", "7.80", false},
        {"another home win", with({{"cbf_rs", "胜其他"}, {"cbf_sp", 50}}), "3A", "65.00", true},
        {"above 10000 after 0.65", with({{"cbf_rs", "2:1"}, {"cbf_sp", 10000}}), "21", "10400.00", true},
        {"wrong", with({{"cbf_rs", "2:1"}, {"cbf_sp", 4.5}}), "10", "0.00", false},
    };
    for (const Case& c : cases) {
        auto w = FillOne(c.entry, QStringLiteral("1"), QString::fromUtf8(c.code));
        EXPECT_EQ(w->CellText(4, 1), QString::fromUtf8(c.code)) << c.what;
        EXPECT_EQ(w->CellText(4, w->PrizeCol()), QString::fromUtf8(c.prize)) << c.what;
        // Red bold and grey exclude each other: an amount is red bold once it is a settled win,
        // and grey when it is still open or already lost.
        EXPECT_EQ(RedBold(w->sg, 4, w->PrizeCol()), c.certain) << c.what;
        EXPECT_EQ(Grey(*w, 4, w->PrizeCol()), !c.certain) << c.what;
    }
    // A match the document does not hold counts as open at 1; "#" is no pick.
    auto w = FillOne(with({{"cbf_rs", "2:1"}, {"cbf_sp", 4.5}}), QStringLiteral("1,7,8"), QStringLiteral("2110#"), 2);
    EXPECT_EQ(w->CellText(3, 2), QString());
    EXPECT_EQ(w->CellText(4, 3), QStringLiteral("#"));
    EXPECT_EQ(w->CellText(4, w->PrizeCol()), Prize(4.5));
    EXPECT_TRUE(Grey(*w, 4, w->PrizeCol()));
    EXPECT_EQ(w->DcBfAllRCodes.size(), 1);
}

TEST(ProjInfoCodeDcBfFill, ScoreCodesSplitMatchByMatch)
{
    // A "#" takes one character and a score takes two, so the text can only be split from the
    // left. A single character left at the end becomes a short item of its own ("102" gives "10"
    // and "2"), and an empty code gives an empty list.
    const std::pair<const char*, QStringList> cases[] = {
        {"1021#3A", {"10", "21", "#", "3A"}}, {"##00", {"#", "#", "00"}}, {"", {}}, {"102", {"10", "2"}}};
    for (const auto& [code, picks] : cases)
        EXPECT_EQ(C::SplitScoreCode(QString::fromLatin1(code)), picks) << code;
}
