/*
 * Shows how often each result digit 3, 1 and 0 occurs per match in a choose-9 plan, beside the
 * matches, their results and average odds. The constructor builds the fixed two-row header, and
 * the first show starts LoadAnalysis once. That loads the matches and fills their rows, then loads
 * the plan's code lines and counts them against the results. ShowDistribution writes the counts
 * into two column groups: all lines on the left, and the passing or one-miss lines on the right.
 * Both loads wait, so the window may be gone after either.
 */
#include "records/frmGGDistribution.h"

#include "records/uR9PlanLoad.h"
#include "ui/codes/DisBarDelegate.h"
#include "ui/codes/uDisGrid.h"
#include "ui/kit/SkinFactory.h"
#include "ui/rows/uMatchPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace {
constexpr int HeaderTop = 44;   // the first header row holds a text and the button under it
constexpr int kGGRowHeight = 24;
constexpr int NotePanel = 45;

// Takes row before column, while SetDisCell takes column before row. A span is set only when the
// cell covers more than one, as Qt warns about single-cell spans.
void setHeader(QTableWidget* g, int row, int col, const QString& text, int rows = 1, int cols = 1)
{
    if (rows > 1 || cols > 1)
        g->setSpan(row, col, rows, cols);
    SetDisCell(g, col, row, text);
}
}

TfmGGDistribution::TfmGGDistribution(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmGGDistribution"));
    setWindowTitle(QStringLiteral("号码分布"));
    PrepareR9PlanWindow(this, 756, 485);
    QWidget* client = clientArea();

    AdvStringGrid1 = new QTableWidget(client);
    QTableWidget* g = AdvStringGrid1;
    g->setObjectName(QStringLiteral("AdvStringGrid1"));
    g->setGeometry(0, 0, 756, 485 - NotePanel);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The minimum is lowered first, since a style's own minimum may be larger than the 24-pixel
    // rows.
    g->verticalHeader()->setMinimumSectionSize(10);
    g->verticalHeader()->setDefaultSectionSize(kGGRowHeight);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setShowGrid(false);
    g->setColumnCount(12);
    g->setRowCount(2);
    g->setRowHeight(0, HeaderTop);
    const int widths[] = {33, 109, 33, 32, 37, 38, 77, 77, 77, 77, 77, 77};
    for (int c = 0; c < 12; ++c)
        g->setColumnWidth(c, widths[c]);
    setHeader(g, 0, 0, QStringLiteral("\n序号"), 2);
    setHeader(g, 0, 1, QStringLiteral("\n对阵"), 2);
    setHeader(g, 0, 2, QStringLiteral("\n彩果"), 2);
    setHeader(g, 0, ColOdds, QStringLiteral("平均赔率"), 1, 3);
    setHeader(g, 0, ColAll, QStringLiteral("原方案分布"), 1, 3);
    // The title keeps to the top of the tall cell, leaving its lower part to the button.
    g->item(0, ColAll)->setTextAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setHeader(g, 0, ColSecond, QStringLiteral("过关注数分布"), 1, 3);
    const QString oddsNames[] = {QStringLiteral("主胜"), QStringLiteral("平局"), QStringLiteral("主负")};
    for (int i = 0; i < 3; ++i) {
        setHeader(g, 1, ColOdds + i, oddsNames[i]);
        // The digits run 3, 1, 0 for win, draw and loss. ShowDistribution fills its columns in the
        // same order, so the two must change together.
        const QString digit = QString::number(i == 0 ? 3 : i == 1 ? 1 : 0);
        setHeader(g, 1, ColAll + i, digit);
        setHeader(g, 1, ColSecond + i, digit);
    }

    FDelegate = new TDisBarDelegate(g, TDisColumns::WinDrawLose());
    FDelegate->SetFirstColumn(ColAll);
    FDelegate->SetColumns([] {
        TDisColumns c = TDisColumns::WinDrawLose();
        c.half = TDisHalf::ToEven;
        return c;
    }());
    g->setItemDelegate(FDelegate);

    int areaLeft = 0;
    for (int c = 0; c < ColAll; ++c)
        areaLeft += widths[c];
    // The button sits on the grid's viewport, over the header cell. It is centred in three columns
    // of 77: (231 - 80) / 2 = 75 pixels from their left edge, and from 22 to 42 within the
    // 44-pixel row.
    btnShowMap = MakeButton(g->viewport(), "btnShowMap", QStringLiteral("图形显示"),
                            QRect(areaLeft + (3 * 77 - 80) / 2, HeaderTop - 22, 80, 20));
    connect(btnShowMap, &QPushButton::clicked, this, [this] { SetShowMap(!FShowMap); });

    lblodds = MakeLabel(client, QString(), QRect(8, 485 - NotePanel + 4, 740, 18), "lblodds");
    lblnote = MakeLabel(client,
                        QStringLiteral("备注：如有一等则“已过关注数分布”显示一等分布，否则显示错一场分布 "),
                        QRect(8, 485 - NotePanel + 24, 740, 18), "lblnote");
}

void TfmGGDistribution::SetShowMap(bool value)
{
    // The cells keep their texts; only the delegate's way of drawing changes, so a repaint is
    // enough.
    FShowMap = value;
    FDelegate->ShowMap = value;
    AdvStringGrid1->viewport()->update();
}

void TfmGGDistribution::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    if (FLoadStarted)
        return;
    FLoadStarted = true;
    // Loading is put off to the event loop because it waits, and the show event should finish
    // first. The timer is tied to the window and does not fire once that is destroyed.
    QTimer::singleShot(0, this, &TfmGGDistribution::LoadAnalysis);
}

void TfmGGDistribution::LoadAnalysis()
{
    // Set here as well, so that a direct call before the window is shown keeps showEvent from
    // loading a second time.
    FLoadStarted = true;
    const QPointer<TfmGGDistribution> self(this);
    // Each way out with the window still alive ends here, so analysed is emitted after a failed
    // load too. When the window is gone, the function must return without calling it.
    auto finish = [&] {
        FAnalysed = true;
        emit analysed();
    };
    // Only a choose-9 plan has a match document here.
    std::optional<TPlanMatchSet> set;
    if (clot == 20)
        set = LoadR9PlanMatches(this, mid);
    else
        ShowR9PlanWarning(this, Records::PlanInfoFailedText);
    if (!self)
        return;
    if (!set)
        return finish();

    QTableWidget* g = AdvStringGrid1;
    // Matches beyond MaxCodeLen are left out. The two header rows come on top, so match k sits in
    // row k + 2.
    const int n = std::min(int(set->matches.size()), MaxCodeLen);
    g->setRowCount(n + 2);
    for (int r = 2; r < n + 2; ++r)
        g->setRowHeight(r, kGGRowHeight);
    kj = R9ResultCodes(*set, n);
    FHits = {};
    for (int k = 0; k < n; ++k) {
        const TPlanMatch& m = set->matches[size_t(k)];
        const int row = k + 2;
        // An id that is not a number becomes 0 and so finds no odds.
        const int id = m.id.toInt();
        SetDisCell(g, 0, row, QString::number(id));
        SetDisCell(g, 1, row, m.home + u'(' + m.score + u')' + m.away);
        SetDisCell(g, 2, row, m.rs);
        // The odds of match number id are element id - 1; a match without them shows none.
        const bool hasOdds = id >= 1 && id <= int(set->averageOdds.size()) && set->averageOdds[size_t(id - 1)].given;
        const TAverageOdds odds = hasOdds ? set->averageOdds[size_t(id - 1)] : TAverageOdds{};
        if (hasOdds) {
            SetDisCell(g, ColOdds, row, SpText(odds.oh));
            SetDisCell(g, ColOdds + 1, row, SpText(odds.od));
            SetDisCell(g, ColOdds + 2, row, SpText(odds.oa));
        }
        const int result = kj[size_t(k)];
        // Turns the result digit into its odds column: 3 gives offset 0, 1 gives 1, 0 gives 2.
        const int oddsCol = result == 3 ? 0 : result == 1 ? 1 : result == 0 ? 2 : -1;
        if (oddsCol < 0)
            continue;   // no result, a void match or an unknown one: no odds hit
        // The rank picks one of the three counters shown in the label below. A finished match
        // without odds is not counted.
        if (hasOdds)
            ++FHits[size_t(OddsRankOfResult(result, odds.oh, odds.od, odds.oa))];
        // Writing the cell's own text back makes sure it has an item, since a match without odds
        // has none in this column and the next lines use it directly.
        SetDisCell(g, ColOdds + oddsCol, row, DisCell(g, ColOdds + oddsCol, row));
        QTableWidgetItem* it = g->item(row, ColOdds + oddsCol);
        it->setForeground(Qt::red);
        QFont bold = font();
        bold.setBold(true);
        it->setFont(bold);
    }
    lblodds->setText(QStringLiteral("已完场比赛赔率分布：首赔命中%1场 次赔命中%2场 末赔命中%3场")
                         .arg(FHits[0])
                         .arg(FHits[1])
                         .arg(FHits[2]));

    // A failed load counts as an empty list: the match rows stay and the analysis still finishes.
    const QStringList lines = LoadR9PlanCodes(this, hash, QStringLiteral("F")).value_or(QStringList());
    if (!self)
        return;
    ClearDistribution();
    const TR9CodeDis dis = R9CodeDistribution(lines, kj, n);
    CodeDis = dis.all;
    PassCodeDis = dis.pass;
    Error1CodeDis = dis.error1;
    ShowDistribution(CodeDis, dis.lines, n, 0);
    // With no line passing, the right group shows the lines with one miss. Each group is measured
    // against its own number of lines: with 200 lines, none passing and 14 with one miss, the
    // right group's total is 14.
    if (dis.passLines == 0)
        ShowDistribution(Error1CodeDis, dis.error1Lines, n, 1);
    else
        ShowDistribution(PassCodeDis, dis.passLines, n, 1);
    finish();
}

void TfmGGDistribution::ClearDistribution()
{
    CodeDis = {};
    PassCodeDis = {};
    Error1CodeDis = {};
}

// Writes the shares into dis itself, so the caller's table is changed. Group 0 fills the left
// columns, any other value the right ones.
void TfmGGDistribution::ShowDistribution(TCodeDis& dis, int total, int count, int group)
{
    // Limits the count to the match rows the grid has; with only the header rows it becomes 0 and
    // nothing is written.
    count = std::clamp(count, 0, std::min(MaxCodeLen, AdvStringGrid1->rowCount() - 2));
    SetCodeDisShares(dis, total, count);
    const int first = group == 0 ? ColAll : ColSecond;
    const int outcomes[] = {3, 1, 0};
    for (int p = 0; p < count; ++p)
        for (int i = 0; i < 3; ++i) {
            // The table is indexed by the digit itself, not by column: column offset 1 reads entry
            // 1, but offset 0 reads entry 3. A digit that no line uses leaves its cell blank.
            const TOneCodeDis& d = dis[size_t(p)][size_t(outcomes[i])];
            SetDisCell(AdvStringGrid1, first + i, p + 2, d.CodeCount > 0 ? CodeDisCellText(d) : QString());
        }
}
