// The choose-9 plan windows against the local service over HTTP: the all-correct and one-wrong
// records, the pick distribution with its odds hits and bars, and the combination parameters.
#include "RecordsFixture.h"

#include "MatchDocs.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "lottery/uCodeDis.h"
#include "records/frmGGDistribution.h"
#include "records/frmProjInfoR9.h"
#include "records/frmr9combset.h"
#include "ui/codes/DisBarDelegate.h"
#include "ui/codes/uDisGrid.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/rows/uMatchPanel.h"

#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// A demo choose-9 plan of the service (service/PlanRecords.cpp, keys "demo-betlog:r9rec-...").
struct R9Plan {
    // The distribution window takes the issue as its mid, and the hash is what the plan's code
    // text is asked for by.
    QString issue, hash;
};

// The two openers below put their windows under one hidden owner widget and block until the window
// reports its work done, so a test reads a finished grid straight after opening. The expected
// values come from the service's database and its match document, not from the window under test.
class R9Records : public RecordsSuiteFixture {
protected:
    // The short key is completed to the stored plan key, so "nine" finds "demo-betlog:r9rec-nine".
    // The query runs on the service's own database, past HTTP.
    static R9Plan plan(const char* key)
    {
        const Json row = service->db().queryOne("SELECT issue, hash FROM plans WHERE plan_key = ?",
                                                {std::string("demo-betlog:r9rec-") + key});
        return {JsonRead::Text(row, "issue"), JsonRead::Text(row, "hash")};
    }
    // The issue's match list as the service makes it.
    static Json matchList(const QString& issue)
    {
        return MatchDocs::ZcResult(issue, service->now().date())["matchs"][issue.toStdString()];
    }
    // Fetches the plan's code text over HTTP and waits for it. The suffix selects which set of
    // lines is wanted. The failed-reply check is an EXPECT because gtest's ASSERT cannot be used
    // in a function that returns a value; a missing reply therefore falls through to an empty
    // list.
    static QStringList codeLines(const QString& hash, const QString& suffix)
    {
        auto r = Api::RunAndGet<TPlanCodeResult>(
            [&](auto done) { return Records::PlanCodeText(nullptr, hash, suffix, done); });
        EXPECT_TRUE(r && r->ok);
        return r ? r->text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts) : QStringList();
    }

    // Parent of the windows opened here. Qt deletes children with their parent, so a window that a
    // failed ASSERT leaves behind still goes when the fixture is destroyed.
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();

    // The inputs are filled in before show(), since nothing else is handed to the window before
    // its loading is awaited. Loaded() must come true after a failed load as well: the failure
    // test below opens its windows through this same wait of at most 20 seconds.
    Tfmprojinfor9* openRecords(const R9Plan& p, int flag, int rowcount)
    {
        auto* w = new Tfmprojinfor9(owner.get());
        w->issue = p.issue;
        w->hash = p.hash;
        w->flag = flag;
        w->rowcount = rowcount;
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->Loaded(); }, 20000));
        return w;
    }
    // Works like openRecords(), but the issue goes into mid and the wait is for the analysis of
    // the codes, not just for the download.
    TfmGGDistribution* openDistribution(const R9Plan& p)
    {
        auto* w = new TfmGGDistribution(owner.get());
        w->mid = p.issue;
        w->hash = p.hash;
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->Analysed(); }, 20000));
        return w;
    }
    // A cell without an item reads as an empty string, so a missing cell and a blank one look the
    // same to the tests. The row comes before the column here, the reverse of DisCell().
    static QString cell(QTableWidget* g, int row, int col)
    {
        const QTableWidgetItem* it = g->item(row, col);
        return it ? it->text() : QString();
    }
};

TEST_F(R9Records, RecordsOfNineAndOfEightRightUnderTheMatches)
{
    const R9Plan nine = plan("nine");
    const Json doc = matchList(nine.issue);
    const Json& list = doc["list"];
    // The loops below read columns 1 to 14 and one result per match, so a list of another length
    // has to stop the test here.
    ASSERT_EQ(list.size(), 14u);
    // Kept as a grid column, one-based because column 0 holds the serial number; 0 means no such
    // match was found. Results() is zero-based, hence the "- 1" where it is read.
    int voidColumn = 0;
    for (size_t k = 0; k < list.size(); ++k)
        if (JsonRead::Text(list[k], "rs") == QLatin1String("*"))
            voidColumn = int(k) + 1;
    ASSERT_GT(voidColumn, 0);
    // The "f" lines of nine and of eight right, as the service made them ("code:multiple").
    const QStringList lines = codeLines(nine.hash, QStringLiteral("f"));
    // The search for a record's line further down compares the code together with its colon, so it
    // depends on this format.
    ASSERT_TRUE(lines.first().contains(u':'));

    const struct {
        int flag;
        int rowcount;   // what the opener counted
        int records;    // what the window finds
        // Five records and four header rows make nine rows: 9 * 24 + 44 = 260. The 22 records with
        // their header would need 26 rows, yet the expected height stays at 24 rows, 620, whatever
        // count the opener passed in.
        int height;     // the window's height
        const char* caption;
    } cases[] = {
        {0, 22, 22, 24 * 24 + 44, "全对记录"},
        {0, 3, 22, 24 * 24 + 44, "全对记录"},   // more found than counted: the grid grows
        {1, 5, 5, (5 + 4) * 24 + 44, "错一记录"},
    };
    for (const auto& c : cases) {
        Tfmprojinfor9* w = openRecords(nine, c.flag, c.rowcount);
        QTableWidget* g = w->AdvStringGrid1;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        // The count comes from judging the downloaded codes, not from the rowcount passed in: the
        // second case passes 3 and must still end with 22.
        EXPECT_EQ(w->RecordCount(), c.records) << c.flag << " " << c.rowcount;
        EXPECT_EQ(g->rowCount(), 4 + c.records);
        EXPECT_EQ(w->height(), c.height) << c.flag << " " << c.rowcount;
        EXPECT_EQ(w->clientSize().width(), 450);
        EXPECT_EQ(g->columnCount(), 16);
        // Column 15 has no width but does hold data: in the one-wrong window it carries the column
        // number of the wrong pick, which is read back below.
        EXPECT_EQ(g->columnWidth(15), 0);
        EXPECT_EQ(cell(g, 0, 0), QStringLiteral("\n序\n\n号"));
        EXPECT_EQ(cell(g, 3, 0), QStringLiteral("彩果"));
        // A match's name covers header rows 0 to 2, which leaves row 3 for the results.
        EXPECT_EQ(g->rowSpan(0, 5), 3);
        const QString home = JsonRead::Text(list[0], "home");
        // The name is written downwards with line breaks, so these are taken out before comparing.
        // A name of five characters is expected as its first three, one of two characters whole.
        EXPECT_EQ(cell(g, 0, 1).remove(u'\n'), home.left(home.size() == 2 ? 2 : 3));
        EXPECT_EQ(cell(g, 3, voidColumn), QStringLiteral("*"));
        EXPECT_EQ(w->Results()[size_t(voidColumn - 1)], -1);

        // Each record is one of the plan's lines, with its picks right as its kind says; a pick on
        // the match without result counts right and is red, "#" silver, the wrong pick blue.
        int voidPicks = 0;
        for (int r = 0; r < c.records; ++r) {
            const int row = 4 + r;
            EXPECT_EQ(cell(g, row, 0), QString::number(r + 1));
            // Puts the 14 cells back together into the code, so the pick in column col is code[col
            // - 1].
            QString code;
            for (int col = 1; col <= 14; ++col)
                code += cell(g, row, col);
            // The colon after the code makes the comparison cover the whole code; a row with a
            // blank cell would give a shorter text that matches no line.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(code + u':'); }))
                << code.toStdString();
            // Judges the code again apart from the window's own selection: nine right for flag 0,
            // eight for flag 1.
            const TR9LineHits h = JudgeR9Line(code, w->Results());
            EXPECT_EQ(h.right, c.flag == 0 ? 9 : 8) << code.toStdString();
            for (int col = 1; col <= 14; ++col) {
                const QColor bg = g->item(row, col)->background().color();
                // "#" is tested before the void column because a code may leave that match out;
                // such a cell is silver, not red.
                if (code[col - 1] == u'#') {
                    EXPECT_EQ(bg, QColor(0xC0, 0xC0, 0xC0));
                } else if (col == voidColumn) {
                    EXPECT_EQ(bg, QColor(Qt::red));
                    ++voidPicks;
                }
            }
            if (c.flag == 1) {
                // toInt() gives 0 for a blank or non-numeric text, so the lower bound has to hold
                // before the value is used as a column and as an index into the code.
                const int wrong = cell(g, row, 15).toInt();
                ASSERT_GE(wrong, 1);
                EXPECT_EQ(g->item(row, wrong)->background().color(), QColor(Qt::blue));
                EXPECT_NE(code[wrong - 1], u'#');
            }
        }
        // Without at least one pick on the void match the check for red would never have run and
        // the case would pass without testing it.
        EXPECT_GT(voidPicks, 0);
        // Deleting the window also takes it out of the owner's children, so the next case starts
        // with no other record window open.
        delete w;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9Records, RecordWindowFailuresShowTheirBoxAndKeepWhatWasLoaded)
{
    const R9Plan nine = plan("nine");
    // An issue the service does not know, then codes that cannot be had.
    ui->answerDialog(QDialog::Accepted);
    Tfmprojinfor9* w = openRecords({QStringLiteral("1"), nine.hash}, 0, 3);
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_EQ(ui->asked()[0].caption, QStringLiteral("提示"));
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("方案信息加载失败!")));
    // Just the four header rows are there; the three records announced by rowcount leave no empty
    // rows behind.
    EXPECT_EQ(w->AdvStringGrid1->rowCount(), 4);

    ui->answerDialog(QDialog::Accepted);
    // The issue is a real one, so the matches load and the header is built; the made-up hash then
    // fails at the codes. asked() keeps counting through the test, so this box is the second.
    Tfmprojinfor9* w2 = openRecords({nine.issue, QString(32, u'A')}, 0, 3);
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_EQ(ui->asked()[1].caption, QStringLiteral("提示"));
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("号码下载失败！")));
    EXPECT_EQ(w2->AdvStringGrid1->columnCount(), 16);   // the match header stays
    EXPECT_FALSE(cell(w2->AdvStringGrid1, 3, 1).isEmpty());
    EXPECT_EQ(w2->RecordCount(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9Records, DistributionOfAllCodesAndOfThoseRightWithOddsHits)
{
    // Each code has nine picks, so 30 codes give 270 in the first group and the 22 fully right
    // ones 198 in the second. For "eight" the sums are 90 and 54, and for "none" 45 and 0.
    const struct {
        const char* key;
        int lines;         // the plan's codes
        int secondLines;   // codes of the second group: nine right, else eight right, else none
    } cases[] = {{"nine", 30, 22}, {"eight", 10, 6}, {"none", 5, 0}};
    for (const auto& c : cases) {
        const R9Plan p = plan(c.key);
        TfmGGDistribution* w = openDistribution(p);
        QTableWidget* g = w->AdvStringGrid1;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("号码分布"));
        // Two header rows and one row for each of the 14 matches, which is why the loops start at
        // row 2 and match k stands in row k + 2.
        ASSERT_EQ(g->rowCount(), 16) << c.key;
        // Nine picks a code: the counts of a group add up to nine times its codes.
        int sums[2] = {};
        for (int row = 2; row < 16; ++row)
            for (int i = 0; i < 3; ++i)
                for (int group : {0, 1}) {
                    // DisCell() takes the column first and then the row. Each group has three
                    // adjacent columns, one for each pick.
                    const QString text = DisCell(g, (group ? TfmGGDistribution::ColSecond : TfmGGDistribution::ColAll) + i, row);
                    // A filled cell is a count followed by its share in brackets: "12[40%]" gives
                    // 12 from the part before the bracket. A pick nobody made is left blank
                    // instead of showing 0, and the blank adds 0 to the sum.
                    if (!text.isEmpty()) {
                        EXPECT_TRUE(text.endsWith(QStringLiteral("%]"))) << text.toStdString();
                        EXPECT_GT(text.section(u'[', 0, 0).toInt(), 0);
                    }
                    sums[group] += text.section(u'[', 0, 0).toInt();
                }
        EXPECT_EQ(sums[0], 9 * c.lines) << c.key;
        EXPECT_EQ(sums[1], 9 * c.secondLines) << c.key;
        delete w;
    }

    // The odds: element id - 1 of the average odds, the result's red and bold; a match without
    // result counts no hit, every other counts one by where its odds stand among the three.
    const R9Plan nine = plan("nine");
    const Json doc = matchList(nine.issue);
    TfmGGDistribution* w = openDistribution(nine);
    QTableWidget* g = w->AdvStringGrid1;
    int hits[3] = {};
    int withoutResult = 0;
    for (int k = 0; k < 14; ++k) {
        const Json& m = doc["list"][size_t(k)];
        const int id = int(JsonRead::Whole(m, "id"));
        // The odds are looked up by the match's id, which counts from 1, and not by its place k in
        // the list.
        const Json& o = doc["odds"]["平均赔率"][size_t(id - 1)];
        const double odds[3] = {JsonRead::Number(o, "oh"), JsonRead::Number(o, "od"), JsonRead::Number(o, "oa")};
        EXPECT_EQ(DisCell(g, 0, k + 2), QString::number(id));
        EXPECT_EQ(DisCell(g, 1, k + 2), JsonRead::Text(m, "home") + u'(' + JsonRead::Text(m, "score") + u')' +
                                            JsonRead::Text(m, "awary"));
        EXPECT_EQ(DisCell(g, 3, k + 2), SpText(odds[0]));
        const QString rs = JsonRead::Text(m, "rs");
        // Turns the result into an index into odds[]: 3 is the home win at 0, 1 the draw at 1 and
        // 0 the away win at 2. Anything else gives -1, which equals no i below, so none of the
        // three cells may be bold.
        const int col = rs == QLatin1String("3") ? 0 : rs == QLatin1String("1") ? 1 : rs == QLatin1String("0") ? 2 : -1;
        for (int i = 0; i < 3; ++i) {
            const QTableWidgetItem* it = g->item(k + 2, 3 + i);
            EXPECT_EQ(it && it->font().bold(), i == col) << k;
        }
        if (col < 0) {
            EXPECT_EQ(rs, QStringLiteral("*"));
            ++withoutResult;
            continue;
        }
        // Counts the odds strictly lower than the result's. With 2.10, 3.20 and 3.50 and a draw,
        // one is lower, so the match counts as a second-odds hit.
        int below = 0;
        for (int i = 0; i < 3; ++i)
            below += odds[i] < odds[col] ? 1 : 0;
        // The two indexes are the other two outcomes. A tie goes to the middle count whatever its
        // rank: with 2.60, 3.10 and 2.60 and a home win, nothing is lower, yet hits[1] grows.
        // Exact comparison works because the values are read unchanged from one document.
        const bool tie = odds[(col + 1) % 3] == odds[col] || odds[(col + 2) % 3] == odds[col];
        ++hits[tie ? 1 : below];
    }
    EXPECT_GT(withoutResult, 0);
    EXPECT_EQ(hits[0] + hits[1] + hits[2], 14 - withoutResult);
    // arg() fills the lowest-numbered marker first, so the three calls must stay in the order
    // first, second, last.
    EXPECT_EQ(w->lblodds->text(), QStringLiteral("已完场比赛赔率分布：首赔命中%1场 次赔命中%2场 末赔命中%3场")
                                      .arg(hits[0])
                                      .arg(hits[1])
                                      .arg(hits[2]));
    EXPECT_EQ(w->lblnote->text(), QStringLiteral("备注：如有一等则“已过关注数分布”显示一等分布，否则显示错一场分布 "));
    delete w;
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9Records, BarsOverThePlanDistributionToggleToTexts)
{
    TfmGGDistribution* w = openDistribution(plan("nine"));
    QTableWidget* g = w->AdvStringGrid1;
    // A match row whose codes pick 3.
    int row = 2;
    while (row < g->rowCount() && DisCell(g, TfmGGDistribution::ColAll, row).isEmpty())
        ++row;
    ASSERT_LT(row, g->rowCount());
    const int left = g->columnViewportPosition(TfmGGDistribution::ColAll);
    // Spans the three columns of the first group, taken as 77 pixels each and drawn in by one
    // pixel at either side to keep off the grid lines. The coordinates are those of the viewport,
    // which is also what gets grabbed.
    const QRect area(left + 1, g->rowViewportPosition(row), 3 * 77 - 2, 23);
    // Looks for pure blue along the middle pixel row of the area. Each call grabs the viewport
    // anew, so it sees what is painted in the current state.
    auto blueInArea = [&] {
        const QImage img = g->viewport()->grab().toImage();
        for (int x = area.left(); x < area.right(); ++x)
            if (img.pixelColor(x, area.center().y()) == QColor(0, 0, 255))
                return true;
        return false;
    };
    // The blue bar's width is the share of 3 read back from its cell, halves to even.
    const QStringList texts{DisCell(g, 6, row), DisCell(g, 7, row), DisCell(g, 8, row)};
    // A share so small that its bar rounds to no width would paint no blue at all, and the check
    // below would then fail for a correct window.
    ASSERT_GT(TDisBarDelegate::BarWidths(area.width(), texts, TDisHalf::ToEven)[0], 0);
    EXPECT_TRUE(w->ShowMap());
    EXPECT_TRUE(blueInArea());
    QTest::mouseClick(w->btnShowMap, Qt::LeftButton);
    EXPECT_FALSE(w->ShowMap());
    EXPECT_FALSE(blueInArea());
    QTest::mouseClick(w->btnShowMap, Qt::LeftButton);
    EXPECT_TRUE(w->ShowMap());
    EXPECT_TRUE(blueInArea());
    delete w;
}

TEST_F(R9Records, PlanWindowsAreFreedWithTheirOwner)
{
    const R9Plan nine = plan("nine");
    // QPointer turns null when its object is destroyed, which lets the test look at the windows
    // after their owner is gone.
    QPointer<Tfmprojinfor9> records = openRecords(nine, 0, 22);
    QPointer<TfmGGDistribution> dis = openDistribution(nine);
    EXPECT_TRUE(records->isVisible() && dis->isVisible());
    EXPECT_TRUE(records->windowFlags() & Qt::WindowStaysOnTopHint);
    // Neither may be modal: both windows are open at once here, and a modal one would block the
    // other.
    EXPECT_FALSE(records->isModal() || dis->isModal());
    owner.reset();
    EXPECT_TRUE(records.isNull());
    EXPECT_TRUE(dis.isNull());
}

TEST_F(R9Records, CombinationParametersShownAndDeleted)
{
    // Read only: a plan's parameter text.
    {
        Tfmr9combset w;
        // Setting showjson is what makes the window read only. The third group has an unlisted
        // "ct" and its "nu" as text, to show that the first gives a blank cell and the second
        // still reads as 5.
        w.showjson = Json::parse(R"([{"bo":"100-5000","ct":0,"nu":2,"mu":3},{"bo":"5000-9000","ct":1,"nu":4,"mu":1},
                                     {"bo":"9000-20000","ct":7,"nu":"5","mu":2}])");
        // Queued before execDialog(), which blocks; the checks run while the window is up, and the
        // returned mrOk closes it.
        ui->answerDialog([&](QDialog*) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("组合参数"));
            EXPECT_TRUE(w.grdparams->isColumnHidden(Tfmr9combset::ColDelete));
            EXPECT_EQ(w.clientSize().width(), 419 - 70);
            // Three groups and the header make four rows: 4 * 24 + 70 = 166.
            EXPECT_EQ(w.height(), 4 * 24 + 70);
            const char* rows[][4] = {{"100-5000", "中奖优先", "2", "3"},
                                     {"5000-9000", "奖金优先", "4", "1"},
                                     {"9000-20000", "", "5", "2"}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(cell(w.grdparams, r, c), QString::fromUtf8(rows[r][c])) << r << " " << c;
            // A group's bets are "nu" times "mu", so the total is 6 + 4 + 10 = 20.
            EXPECT_EQ(w.TotalBets(), 2 * 3 + 4 + 5 * 2);
            EXPECT_EQ(w.lbltotal->text(), QStringLiteral("总注数：<FONT color=\"#FF0000\">20</FONT> 注"));
            // The delete column does nothing here.
            emit w.grdparams->cellClicked(0, Tfmr9combset::ColDelete);
            EXPECT_FALSE(w.haschanged);
            return mrOk;
        });
        UiServices::instance().execDialog(&w);
    }

    // The stored groups with their delete marks: deleting down to four rows changes the stored
    // "params" and keeps the grid at four rows.
    Json params = Json::array();
    // Gives the groups "0-1000" to "0-5000" with 1 to 5 bets, each doubled, so the total starts at
    // 2 * 15 = 30.
    for (int k = 1; k <= 5; ++k)
        params.push_back({{"bo", QStringLiteral("0-%1").arg(k * 1000).toStdString()}, {"ct", k % 2}, {"nu", k}, {"mu", 2}});
    // Stored before the window is made, since the window has no showjson and takes its groups from
    // here.
    UserSettings["TfaR9Filter"] = {{"params", params}};
    Tfmr9combset w;
    ui->answerDialog([&](QDialog*) {
        EXPECT_FALSE(w.grdparams->isColumnHidden(Tfmr9combset::ColDelete));
        EXPECT_FALSE(w.grdparams->item(0, Tfmr9combset::ColDelete)->data(Qt::DecorationRole).isNull());
        EXPECT_EQ(w.height(), 6 * 24 + 70);
        EXPECT_EQ(w.TotalBets(), 2 * (1 + 2 + 3 + 4 + 5));
        const int start = w.clientSize().height();
        // The rows count the header as row 0, hence "row - 1". Groups 1 2 3 4 5 become 1 3 4 5,
        // then 3 4 5, then 4 5.
        for (int row : {2, 1, 1})   // the second group, then the first, then the third
            emit w.grdparams->cellClicked(row - 1, Tfmr9combset::ColDelete);
        EXPECT_TRUE(w.haschanged);
        EXPECT_EQ(w.TotalBets(), 2 * (4 + 5));
        // The header is added to the count again: three body rows remain although two groups are
        // left, so the third row is blank.
        EXPECT_EQ(w.grdparams->rowCount() + 1, 4);
        EXPECT_EQ(cell(w.grdparams, 0, 0), QStringLiteral("0-4000"));
        EXPECT_EQ(cell(w.grdparams, 1, 0), QStringLiteral("0-5000"));
        EXPECT_EQ(cell(w.grdparams, 2, 0), QString());
        // Three groups were deleted but just two rows went, from five to three, and the height
        // falls by 20 for each of those two.
        EXPECT_EQ(w.clientSize().height(), start - 2 * 20);
        EXPECT_EQ(w.lbltotal->text(), QStringLiteral("总注数：<FONT color=\"#FF0000\">18</FONT> 注"));
        return mrOk;
    });
    UiServices::instance().execDialog(&w);
    // Read after the window has closed, to show that the deletions reached the settings and not
    // just the grid.
    const Json& kept = UserSettings["TfaR9Filter"]["params"];
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(JsonRead::Text(kept[0], "bo"), QStringLiteral("0-4000"));
    EXPECT_EQ(JsonRead::Text(kept[1], "bo"), QStringLiteral("0-5000"));
}

}   // namespace
