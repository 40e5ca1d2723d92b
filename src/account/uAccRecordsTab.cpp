/*
 * Builds a records page and keeps it in step with the service's replies. A choice in either combo
 * box goes through Restart back to page 1, while the pager calls Load directly; Load builds its
 * query from the controls, sends it and waits. The reply comes back through RecordsReply, which
 * hands it to ShowRecords only while its tag is current. nav->CurPage is the shared state: the
 * query reads it, and ShowRecords decides by it whether the totals are rewritten. m_cash selects
 * the account, the wording and the unit.
 */
#include "account/uAccRecordsTab.h"

#include "base/state/Money.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>
#include <climits>

namespace {
// Indexed by grid column like kRecordsWidths and the cells array in ShowRecords: a column added or
// moved must change in all three and in the loops to 6.
const char* const kRecordsHeaders[] = {"交易时间", "类别", "收入", "支出", "余额", "备注"};
const int kRecordsWidths[] = {126, 70, 91, 93, 101, 186};
// The remark column keeps this much when the kind column widens for its texts.
constexpr int kLeastRemarkWidth = 120;
}

TAccRecordsTab::TAccRecordsTab(bool cash, QWidget* parent)
    : TAccountTab(cash ? QStringLiteral("tscash") : QStringLiteral("tscoins"), parent), m_cash(cash)
{
    QLabel* title = Caption(this, cash ? QStringLiteral("现金交易明细查询：") : QStringLiteral("Fenlo币交易明细查询："), 10, 8);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Caption(this,
            cash ? QStringLiteral("（查询您的详细交易记录，包括现金的支出以及收入等全部明细）")
                 : QStringLiteral("（查询您的详细交易记录，包括Fenlo币的支出以及收入等全部明细）"),
            title->geometry().right() + 6, 8);
    Caption(this, QStringLiteral("交易时间："), 10, 36);
    cbdt = Combo(this, "cbdt",
                 {QStringLiteral("近一周"), QStringLiteral("近两周"), QStringLiteral("近一个月"), QStringLiteral("近两个月"),
                  QStringLiteral("近三个月")},
                 QRect(76, 33, 100, 22));
    Caption(this, QStringLiteral("选择彩种："), 200, 36);
    cblot = Combo(this, "cblot",
                  {QStringLiteral("全部玩法"), QStringLiteral(" 北  单"), QStringLiteral(" 胜  负"), QStringLiteral(" 任  九"),
                   QStringLiteral(" 竞  彩")},
                  QRect(266, 33, 100, 22));
    // The counts on one line, the sums below them.
    lblec = Caption(this, QString(), 10, 58, 300, "lblec");
    lblrc = Caption(this, QString(), 350, 58, 300, "lblrc");
    lbles = Caption(this, QString(), 10, 76, 300, "lbles");
    lblrs = Caption(this, QString(), 350, 76, 300, "lblrs");

    grid = new QTableWidget(MinGridRows, 6, this);
    grid->setObjectName(QStringLiteral("grd"));
    grid->setGeometry(5, 98, 695, 226);
    QFont small = grid->font();
    small.setPixelSize(11);
    grid->setFont(small);
    grid->setWordWrap(false);
    // The column titles are ordinary cells in row 0, so the table's own header is not needed.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Eleven rows of 20 pixels take 220 of the grid's 226, so the titles and ten records show
    // without a vertical scroll bar.
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setMinimumSectionSize(20);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, kRecordsWidths[c]);
    grid->horizontalHeader()->setStretchLastSection(true);

    nav = new TPageNav(this, QPoint(10, 330), QStringLiteral("总数:%1　每页：10 页次:%2/%3"), PageSize);
    nav->OnPageChange = [this] { Load(); };
    // activated comes only from the user's choice, not from an index set in code, and also when
    // the same entry is chosen again, which then reloads the list.
    connect(cbdt, &QComboBox::activated, this, &TAccRecordsTab::Restart);
    connect(cblot, &QComboBox::activated, this, &TAccRecordsTab::Restart);

    // The sums and the grid as they stand before the first answer.
    TRecordsResult empty;
    // Without ok, ShowRecords would emit failed and leave the grid without its titles.
    empty.ok = true;
    const int page = nav->CurPage;
    // ShowRecords writes the counts and sums on page 1 only, so the page is set to 1 for this call
    // and put back afterwards.
    nav->CurPage = 1;
    ShowRecords(empty);
    nav->CurPage = page;
}

void TAccRecordsTab::Restart()
{
    // Another period or lottery gives another list, in which the old page number means nothing;
    // starting at page 1 also makes ShowRecords rewrite the totals.
    nav->Reset();
    nav->CurPage = 1;
    Load();
}

TRecordsQuery TAccRecordsTab::RecordsQuery() const
{
    TRecordsQuery q;
    // The position in cblot counts, not its text: reordering the entries means adapting
    // RecordsTypeOfIndex as well.
    q.type = Account::RecordsTypeOfIndex(cblot->currentIndex());
    q.page = std::max(1, nav->CurPage);
    // With nothing chosen currentIndex is -1, which becomes 0 (近一周); the last entry, 近三个月, is 4.
    q.period = std::clamp(cbdt->currentIndex(), 0, 4);
    q.pageSize = PageSize;
    q.account = m_cash ? 1 : 0;
    return q;
}

void TAccRecordsTab::Load()
{
    nav->CurPage = std::max(1, nav->CurPage);
    // A load during the wait of another (a page chosen meanwhile) makes the older reply stale.
    requests.SelectionChanged();
    // Taken after SelectionChanged so that it carries the new generation; a tag taken before would
    // make this load's own reply stale.
    const TPageRequestTag tag = requests.Tag();
    // The result of WaitBusy can be ignored because nothing touches the page after the wait,
    // during which it may have been destroyed.
    WaitBusy(Account::Records(this, RecordsQuery(), [this, tag](const TRecordsResult& r) { RecordsReply(tag, r); }));
}

// The tag is checked before the result is looked at, so the failure of an outdated load is dropped
// too and does not end the window.
void TAccRecordsTab::RecordsReply(const TPageRequestTag& tag, const TRecordsResult& result)
{
    if (!requests.IsCurrent(tag))
        return;
    ShowRecords(result);
}

void TAccRecordsTab::ShowRecords(const TRecordsResult& r)
{
    // A failure leaves the labels, the pager and the grid as they were.
    if (!r.ok) {
        emit failed(r.error);
        return;
    }
    const bool isCash = m_cash;
    const auto amount = [isCash](double v) {
        return isCash ? FormatMoney(v, 2) + QStringLiteral("元") : FormatMoney(v, 0) + QStringLiteral("Fenlo币");
    };
    // On later pages the labels keep the totals written for page 1.
    if (nav->CurPage == 1) {
        const QString unit = isCash ? QStringLiteral("现金") : QStringLiteral("Fenlo币");
        const QString sumWord = isCash ? QStringLiteral("金额") : QStringLiteral("数量");
        lblec->setText(QStringLiteral("支出%1笔数合计：%2笔").arg(unit).arg(r.expenseCount));
        lblrc->setText(QStringLiteral("收入%1笔数合计：%2笔").arg(unit).arg(r.incomeCount));
        lbles->setText(QStringLiteral("支出%1%2合计：%3").arg(unit, sumWord, amount(r.expenseSum)));
        lblrs->setText(QStringLiteral("收入%1%2合计：%3").arg(unit, sumWord, amount(r.incomeSum)));
    }
    // Clamped while still 64 bits wide, then narrowed: a count above INT_MAX stays at INT_MAX
    // instead of wrapping, and a negative one becomes 0.
    nav->changestate(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)), int(std::clamp<int64_t>(r.count, 0, INT_MAX)));

    QTableWidget* g = grid;
    // This deletes the title cells along with the records, which is why row 0 is filled again on
    // each call.
    g->clearContents();
    g->setRowCount(MinGridRows);
    // One row more than the records, for the titles: 3 records still give 11 rows, 12 would give
    // 13.
    g->setRowCount(std::max<int>(MinGridRows, int(r.rows.size()) + 1));
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(kRecordsHeaders[c]));
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(QColor(0xe8, 0xef, 0xf8));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        g->setItem(0, c, item);
    }
    int row = 1;
    for (const TRecordRow& e : r.rows) {
        const QString cells[] = {e.when, e.kind, amount(e.income), amount(e.expense), amount(e.balance), e.note};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment((c >= 2 && c <= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            g->setItem(row, c, item);
        }
        ++row;
    }
    // The kind column as wide as its longest text ("余额购买Fenlo币", "北单代购（彩金券）") while the
    // remark keeps its least width; the remark takes the rest. The columns never pass the grid's
    // width: a horizontal scroll bar would hide the tenth row and bring a vertical one.
    int kindWidth = kRecordsWidths[1];
    // The title row is measured too, in its own bold font. Record cells carry no font, and
    // item->font() would then give a default one, so the grid's font is used. Rows without a
    // record have no item and are skipped.
    for (int i = 0; i < g->rowCount(); ++i)
        if (const QTableWidgetItem* item = g->item(i, 1))
            kindWidth = std::max(kindWidth, QFontMetrics(item->data(Qt::FontRole).isValid() ? item->font() : g->font())
                                                    .horizontalAdvance(item->text())
                                                + 12);
    // What the four fixed columns leave for kind and remark: 695 - 126 - 91 - 93 - 101 = 284, less
    // the frame on both sides.
    const int room = g->width() - 2 * g->frameWidth() - kRecordsWidths[0] - kRecordsWidths[2] - kRecordsWidths[3]
                     - kRecordsWidths[4];
    // With a frame of 1 pixel room is 282, so the kind column stops at 162 and the remark keeps
    // 120; at the usual 70 the remark gets 212.
    kindWidth = std::min(kindWidth, room - kLeastRemarkWidth);
    g->setColumnWidth(1, kindWidth);
    g->setColumnWidth(5, room - kindWidth);
}
