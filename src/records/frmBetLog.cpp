/*
 * Shows a user's bet plans for one lottery kind, a page at a time, with a status filter, date
 * range and summary lines, and a second grid for batch filter tasks. Tab, radio, date and status
 * changes run pg1Change, which goes back to page 1 and hands over to cb1Change; that sends the
 * request for either the plan list or the batch list. A reply is used only if its tag is still
 * current, and FillList then turns its records into FRows, whose index is the grid row. clot and
 * Fdg decide tabs, columns, panels and queries, so LayoutForLottery has to run after they change
 * and before the next load.
 */
#include "records/frmBetLog.h"
#include "ui/kit/uUserBound.h"

#include "records/frmBetLogBatch.h"
#include "records/frmhelpshowsingle.h"
#include "records/uHeaderPins.h"
#include "records/uGridHint.h"
#include "records/uRecordWindows.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanRecord.h"
#include "ui/codes/frmDcHelp.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"
#include "ui/kit/uWaitJobs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {
const QColor kBetLogRed(0xCE, 0x00, 0x00);
const QColor kBetLogSilver(0xC0, 0xC0, 0xC0);
const QColor kBetLogBlue(0x00, 0x00, 0xFF);
const QColor Grey(0x66, 0x66, 0x66);
const QColor HoverBack(0xFF, 0xF4, 0xD6);
const QColor BandBack(0xF4, 0xF8, 0xFC);

// Entry n here belongs to entry n of kStatusValues, so an insertion must be made in both. The
// first entry doubles as the header text of the status column, since the combo box lies over that
// header.
const char* const kStatuses[] = {"  方案状态", "  全部", "  非代购", "  等待做单", "  出票中",
                                 "  出票成功", "  已撤单", "  待派送", "  已结算"};
// Entries 0 and 1 both ask for status 0, so the caption and "全部" give the same list; entry 4,
// "出票中", asks for 6.
const int kStatusValues[] = {0, 0, 1, 2, 6, 8, 9, 10, 11};
const QString kHistoryNote = QStringLiteral("历史投注记录为最近2个月数据,如需查询更多请联系客服 ！");
// The 20 here and the 5 below are plain text. ShowTabGrid passes the page size to the pager as a
// separate value, so a new size has to be changed in both places.
const QString kPlanPager = QStringLiteral("总数:%1　每页：20 页次:%2/%3");
const QString kBatchPager = QStringLiteral("总数:%1　每页：5 页次:%2/%3");
// The notes' step on the batch tab: the second note, then the history note, below the first.
constexpr int kNoteStep = 23;

// Column widths per list: kind 1, kind 2, jingcai, proxy bets, choose 9 (columns 0 to 14).
const int kBetLogWidths[5][15] = {
    {0, 64, 61, 71, 0, 68, 55, 68, 0, 68, 59, 39, 86, 70, 80},
    {71, 64, 61, 0, 0, 68, 55, 68, 0, 68, 59, 39, 86, 70, 80},
    {70, 0, 61, 71, 58, 68, 55, 68, 77, 68, 0, 0, 0, 70, 80},
    {90, 0, 81, 0, 0, 88, 0, 0, 97, 78, 79, 69, 0, 80, 80},
    {70, 64, 61, 71, 0, 68, 55, 68, 0, 68, 59, 39, 0, 70, 80},
};

// Columns 0 to 15, 23 and 31 remain. The hidden ones still get cell text in FillRow. ShownToColumn
// relies on exactly this set, so changing it moves the shown positions of the action and remark
// columns.
bool AlwaysHidden(int column)
{
    return (column >= 16 && column <= 22) || (column >= 24 && column <= 30) || column == 32;
}

QString MoneyNumber(double v)
{
    return FormatMoney(v, 0);
}

// The divisor is at least 1, so a list with nothing invested gives no division by zero. A prize of
// 150 on 200 invested gives 75.
QString RateText(double prize, double invested)
{
    return FormatMoney(prize / std::max(invested, 1.0) * 100, 0, false);
}

// A panel of lines; each part is a text (grey) or, starting with "$", a value slot ("$$" a
// silver estimate).
TSummaryPanel MakeSummaryPanel(QWidget* parent, const char* name, const std::vector<QStringList>& lines)
{
    TSummaryPanel p;
    p.panel = new QWidget(parent);
    p.panel->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(p.panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(4);
    for (int l = 0; l < int(lines.size()); ++l) {
        // One entry of values and one of lineEnds is added per line, so both can be indexed by
        // line. SetValues fills the slots by position; the name after the "$" only becomes the
        // label's object name.
        p.values.emplace_back();
        QLabel* last = nullptr;
        int col = 0;
        for (const QString& part : lines[size_t(l)]) {
            auto* label = new QLabel(p.panel);
            label->setTextFormat(Qt::PlainText);
            if (part.startsWith(QLatin1Char('$'))) {
                // "$$s8" starts with "$" too, so the longer mark is tested inside this branch: it
                // drops two characters, leaving "s8", where "$s1" drops one.
                const bool estimate = part.startsWith(QStringLiteral("$$"));
                label->setText(QStringLiteral("0"));
                label->setAlignment(Qt::AlignCenter);
                label->setStyleSheet(QStringLiteral("color:%1; font-weight:bold;")
                                         .arg((estimate ? kBetLogSilver : kBetLogRed).name()));
                label->setObjectName(part.mid(estimate ? 2 : 1));
                p.values.back().push_back(label);
            } else {
                label->setText(part);
                label->setStyleSheet(QStringLiteral("color:%1;").arg(Grey.name()));
                last = label;
            }
            grid->addWidget(label, l, col++);
        }
        p.lineEnds.push_back(last);
        // The empty column after the last part takes the spare width, which keeps the parts of a
        // line packed to the left.
        grid->setColumnStretch(col, 1);
    }
    return p;
}

void SetValues(TSummaryPanel& p, const std::vector<QStringList>& texts, bool perValueWidth)
{
    // Surplus texts or surplus slots are ignored, so a short list leaves the remaining labels as
    // they were.
    for (size_t l = 0; l < p.values.size() && l < texts.size(); ++l)
        for (size_t k = 0; k < p.values[l].size() && k < size_t(texts[l].size()); ++k)
            p.values[l][k]->setText(texts[l][qsizetype(k)]);
    // Each value column 2 px wider than the wider of its values (one-line panel: than itself).
    for (size_t k = 0; !p.values.empty() && k < p.values[0].size(); ++k) {
        int w = 0;
        for (size_t l = 0; l < p.values.size(); ++l)
            if (k < p.values[l].size())
                w = std::max(w, p.values[l][k]->fontMetrics().horizontalAdvance(p.values[l][k]->text()));
        for (size_t l = 0; l < p.values.size(); ++l)
            if (k < p.values[l].size()) {
                QLabel* v = p.values[l][k];
                v->setFixedWidth((perValueWidth ? v->fontMetrics().horizontalAdvance(v->text()) : w) + 2);
            }
    }
}
}

// The order of the steps matters: the widgets must exist before the batch tab copies their
// geometry, and the lottery kind must be known before the layout. The change signals are connected
// only once the starting values are set, so opening the window sends one list request, by the
// cb1Change at the end.
TfmBetLog::TfmBetLog(QWidget* owner) : TfrmBase(owner), Config(&UserSettings), FWaitJobs(new TWaitJobs(this))
{
    setObjectName(QStringLiteral("fmBetLog"));
    CloseWhenUserLeaves(this);
    setClientSize(1010, 662);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    // 1. Settings.
    Fshowbetlog = 0;
    InitConfig();
    SetConfig();

    cbblt = MakeLotterySelector(client);
    pg1 = MakeTabBar(client, "pg1", {}, QPoint(146, 8));
    rbyouxian = MakeRadio(client, "rbyouxian", QStringLiteral("全部"), QRect(420, 10, 50, 22));
    rb1 = MakeRadio(client, "rb1", QStringLiteral("中奖优先"), QRect(474, 10, 80, 22));
    rb2 = MakeRadio(client, "rb2", QStringLiteral("奖金优先"), QRect(556, 10, 80, 22));
    rbyouxian->setChecked(true);
    MakeLabel(client, QStringLiteral("开始日期："), QRect(644, 10, 66, 22));
    dtp1 = new QDateEdit(client);
    dtp1->setObjectName(QStringLiteral("dtp1"));
    dtp1->setGeometry(710, 10, 104, 22);
    MakeLabel(client, QStringLiteral("截止日期："), QRect(822, 10, 66, 22));
    dtp2 = new QDateEdit(client);
    dtp2->setObjectName(QStringLiteral("dtp2"));
    dtp2->setGeometry(888, 10, 104, 22);
    for (QDateEdit* d : {dtp1, dtp2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }

    gl1 = new QTableWidget(1, ColCount, client);
    gl1->setObjectName(QStringLiteral("gl1"));
    gl1->setGeometry(8, 40, 994, 468);
    gl1->setHorizontalHeaderLabels({QStringLiteral("订单号"), QStringLiteral("期号"), QStringLiteral("过关方式"),
                                    QStringLiteral("过滤种类"), QStringLiteral("过滤类型"), QStringLiteral("原方案金额"),
                                    QStringLiteral("过滤比例"), QStringLiteral("过滤后金额"), QStringLiteral("总投入金额"),
                                    QStringLiteral("命中个数"), QStringLiteral("命中场次"), QStringLiteral("倍数"),
                                    QStringLiteral("预估奖金   "), QStringLiteral("过滤后中奖"), QStringLiteral("方案状态"),
                                    QStringLiteral("做单时间"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("方案详情"),
                                    {}, {}, {}, {}, {}, {}, {}, QStringLiteral("备注"), {}});
    gl1->verticalHeader()->hide();
    gl1->verticalHeader()->setDefaultSectionSize(24);
    gl1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl1->setSelectionMode(QAbstractItemView::NoSelection);
    gl1->setFocusPolicy(Qt::NoFocus);
    // Without tracking, cellEntered would come only while a mouse button is down, and neither the
    // hover band nor the hand cursor would follow the pointer.
    gl1->setMouseTracking(true);
    gl1->viewport()->installEventFilter(this);
    gl1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(gl1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // The double click is passed on as a position among the shown columns, which ShownToColumn
        // turns back. Column 23 has 16 columns shown before it and so arrives as 16. A column of
        // width 0 is not hidden and still counts.
        int shown = 0;
        for (int c = 0; c < column; ++c)
            shown += gl1->isColumnHidden(c) ? 0 : 1;
        gl1DblClickCell(row, shown);
    });
    connect(gl1, &QTableWidget::cellEntered, this, [this](int row, int column) {
        HoverRow(row);
        const TBetLogRow* plan = RowAt(row);
        // The hand appears on an action cell only if the row has an action and a pass text, and on
        // a filter kind cell only for a combination plan.
        const bool hand = (column == ColAction && plan && plan->action != TRowAction::None && gl1CanClickCell(row))
                          || (column == ColFilterKind && IsR9Comb(row));
        gl1->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });

    // 3. The status filter over the status column's header.
    spcmb1 = new QComboBox(client);
    spcmb1->setObjectName(QStringLiteral("spcmb1"));
    for (const char* s : kStatuses)
        spcmb1->addItem(QString::fromUtf8(s));
    spcmb1->setCurrentIndex(0);

    sknbtnyxzhelp = MakeHelpButton(client, "sknbtnyxzhelp", QPoint(614, 42), [this] { sknbtnyxzhelpClick(); });
    sknbtnyxzhelp->setToolTip(QStringLiteral("帮助"));
    // Both follow their columns when the grid scrolls sideways.
    auto* pins = new THeaderPins(gl1);
    pins->Cover(spcmb1, ColStatus);
    pins->AtRightEnd(sknbtnyxzhelp, ColEstimate);

    nav = new TPageNav(client, QPoint(8, 516), kPlanPager, PageSize);
    nav->ReplyPages = true;
    nav->OnPageChange = [this] { cb1Change(); };
    btndownexcel = MakeButton(client, "btndownexcel", QStringLiteral("导出excel"), QRect(916, 514, 86, 24), QString());
    connect(btndownexcel, &QPushButton::clicked, this, [this] { btndownexcelClick(); });
    lblhistory = MakeLabel(client, kHistoryNote, QRect(8, 544, 994, 20), "lblhistory");
    lblhistory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblhistory->setStyleSheet(QStringLiteral("color:%1;").arg(kBetLogRed.name()));

    GridPanel2 = MakeSummaryPanel(client, "GridPanel2",
                           {{QStringLiteral("原复式中奖"), QStringLiteral("$s1"), QStringLiteral("个方案，投入金额"),
                             QStringLiteral("$s2"), QStringLiteral("元，预估奖金"), QStringLiteral("$$s8"),
                             QStringLiteral("元，中奖金额"), QStringLiteral("$s3"), QStringLiteral("元，回报率为"),
                             QStringLiteral("$r1"), QStringLiteral("%;")},
                            {QStringLiteral("经智能优化后，中奖"), QStringLiteral("$s4"), QStringLiteral("个方案，投入金额"),
                             QStringLiteral("$s5"), QStringLiteral("元，预估奖金"), QStringLiteral("$$s7"),
                             QStringLiteral("元，中奖金额"), QStringLiteral("$s6"), QStringLiteral("元，回报率为"),
                             QStringLiteral("$r2"), QStringLiteral("%。")}});
    GridPanel1 = MakeSummaryPanel(client, "GridPanel1",
                           {{QStringLiteral("原复式中奖"), QStringLiteral("$s1"), QStringLiteral("个方案，投入金额"),
                             QStringLiteral("$s2"), QStringLiteral("元，中奖"), QStringLiteral("$s3"),
                             QStringLiteral("元，回报率为"), QStringLiteral("$r1"), QStringLiteral("%;")},
                            {QStringLiteral("经智能优化后，中奖"), QStringLiteral("$s4"), QStringLiteral("个方案，投入金额"),
                             QStringLiteral("$s5"), QStringLiteral("元，中奖"), QStringLiteral("$s6"),
                             QStringLiteral("元，回报率为"), QStringLiteral("$r2"), QStringLiteral("%。")}});
    GridPanel3 = MakeSummaryPanel(client, "GridPanel3",
                           {{QStringLiteral("总投入金额"), QStringLiteral("$s2"), QStringLiteral("元，中奖"),
                             QStringLiteral("$s3"), QStringLiteral("元，回报率为"), QStringLiteral("$r1"),
                             QStringLiteral("%")}});
    // The three panels share one rectangle; LayoutForLottery decides by the lottery kind and Fdg
    // what is shown there.
    for (TSummaryPanel* p : {&GridPanel1, &GridPanel2, &GridPanel3})
        p->panel->setGeometry(8, 590, 994, 60);

    // 2. The batch tab's task grid and panels.
    PrepareBatchTab(client);

    // 4. The kind of the main window.
    const LotTypeAndProxy kind = SelectMainWindowKind(cbblt);
    clot = kind.kind;
    Fdg = kind.proxy;

    // 5. Hidden columns and the layout.
    for (int c = 0; c < ColCount; ++c)
        gl1->setColumnHidden(c, AlwaysHidden(c));
    LayoutForLottery();

    // 6. Dates.
    const TDateTime now = GetServerTime();
    // The local date stands in when there is no valid server time, so the date limits below are
    // always built from a real day.
    const QDate today = now.isValid() ? now.date() : QDate::currentDate();
    // Each range is set before its date, because a date outside the current range would not be
    // taken as given. With today at 15 March the start runs from 15 January to 15 March and begins
    // at 8 March, while the end may go to 16 March.
    dtp1->setDateRange(today.addMonths(-2), today);
    dtp1->setDate(today.addDays(-7));
    dtp2->setDateRange(today.addMonths(-2), today.addDays(1));
    dtp2->setDate(today);

    // The combo boxes use activated and the radios clicked, which only the user's action raises,
    // so code may set them freely. The tab bar's currentChanged and the editors' dateChanged also
    // fire when code changes them, and then need a signal blocker to stay quiet.
    connect(cbblt, &QComboBox::activated, this, [this](int) { cbbltChange(); });
    connect(pg1, &QTabBar::currentChanged, this, [this](int) { pg1Change(); });
    for (QRadioButton* rb : {rbyouxian, rb1, rb2})
        connect(rb, &QRadioButton::clicked, this, [this] { pg1Change(); });
    for (QDateEdit* d : {dtp1, dtp2})
        connect(d, &QDateEdit::dateChanged, this, [this] { pg1Change(); });
    connect(spcmb1, &QComboBox::activated, this, [this](int) { pg1Change(); });

    // 7. Page 1 of the real plans, before the window shows.
    cb1Change();
}

TfmBetLog::~TfmBetLog()
{
    GetConfig();
}

void TfmBetLog::InitConfig()
{
    // Bind needs an object to work in, so settings of another JSON type are replaced by an empty
    // object, and what they held is dropped.
    if (!UserSettings.is_object())
        UserSettings = Json::object();
    Config.Bind(QStringLiteral("TfmBetLog"));
    Config.get();
}

void TfmBetLog::GetConfig()
{
    // Writes the field into the settings; the destructor calls it, so the flag set by ShowDc is
    // stored when the window goes.
    Config["showbetlog"] = Fshowbetlog;
}

void TfmBetLog::SetConfig()
{
    // The opposite direction to GetConfig: reads the settings into the field. InitConfig has to
    // bind the section first.
    Fshowbetlog = int(JsonRead::Whole(Config.get(), "showbetlog"));
}

int TfmBetLog::CurPage1() const
{
    return nav->CurPage;
}

void TfmBetLog::LayoutForLottery()
{
    for (QRadioButton* rb : {rbyouxian, rb1, rb2})
        rb->setVisible(true);
    // The tab is noted before the bar is rebuilt below, so the user stays on the same tab where
    // the new lottery has it. An empty bar reports -1, which counts as the first tab.
    ATabIndex = pg1->currentIndex() < 0 ? 0 : pg1->currentIndex();
    setWindowTitle(QStringLiteral("投注记录 - ") + LotTypeName(clot));
    spcmb1->setCurrentIndex(0);
    gl1->setColumnHidden(ColRemark, true);
    gl1->setColumnHidden(ColRemarkText, true);
    sknbtnyxzhelp->hide();

    const bool dc = clot == LotKind::DcSpf || clot == LotKind::DcSf;
    auto header = [this](int c, const QString& t) { gl1->horizontalHeaderItem(c)->setText(t); };
    header(ColCb, Fdg ? QStringLiteral("方案总金额") : QStringLiteral("总投入金额"));
    header(ColPrize, Fdg ? QStringLiteral("中奖金额") : QStringLiteral("过滤后中奖"));
    header(ColPass, clot == LotKind::R9 ? QStringLiteral("奖金段") : QStringLiteral("过关方式"));

    // The button's state is settled before FitColumns, which keeps room for it in the estimate's
    // header when it is not hidden.
    if (dc)
        sknbtnyxzhelp->show();
    FitColumns();

    {
        // Removing and adding tabs changes the current tab several times. Unblocked, each change
        // would run pg1Change and send a request for a half-built bar.
        const QSignalBlocker quiet(pg1);
        while (pg1->count() > 0)
            pg1->removeTab(0);
        pg1->addTab(QStringLiteral("  实战方案 "));
        // Other methods test the tab by number: 0 real plans, 1 test plans, 2 batch tasks. Tabs
        // must therefore be added in this order, and a new one placed last.
        if (!Fdg) {
            pg1->addTab(QStringLiteral("  测试方案 "));
            if (dc)
                pg1->addTab(QStringLiteral("  批量过滤 "));
        }
        // Proxy bets end on tab 0, and so does tab 2 under a lottery without the batch tab. Going
        // from tab 2 of a dc lottery to choose 9 gives 0, while tab 1 stays 1. The clamp keeps the
        // index inside the bar.
        int tab = ATabIndex;
        if (Fdg || (!dc && tab == 2))
            tab = Fdg ? 0 : (tab == 2 ? 0 : tab);
        pg1->setCurrentIndex(std::clamp(tab, 0, pg1->count() - 1));
        // The bar is placed by hand and not by a layout, so it has to be resized when its tabs
        // change.
        pg1->resize(pg1->sizeHint());
    }

    const bool radios = !Fdg && (clot == LotKind::Jc || clot == LotKind::R9);
    for (QRadioButton* rb : {rbyouxian, rb1, rb2})
        rb->setVisible(radios);
    // lineEnds[0] is the last grey text of the first line, here the percent sign; for jingcai it
    // also carries the remark that the multiple is left out.
    GridPanel1.lineEnds[0]->setText(clot == LotKind::Jc && !Fdg ? QStringLiteral("%;(原复式不考虑倍数)")
                                                                : QStringLiteral("%;"));
    // The two radios serve two meanings. They send the same 1 and 2 either way, and Query sets
    // jcFilterList under this same condition, so the conditions must change together.
    rb1->setText(clot == LotKind::Jc && !Fdg ? QStringLiteral("混合过滤") : QStringLiteral("中奖优先"));
    rb2->setText(clot == LotKind::Jc && !Fdg ? QStringLiteral("胜平负过滤") : QStringLiteral("奖金优先"));
    GridPanel1.panel->setVisible(!dc && !Fdg);
    GridPanel2.panel->setVisible(dc);
    GridPanel3.panel->setVisible(Fdg);
    batchTab->SetLot(RecordLotOf(clot));
}

void TfmBetLog::FitColumns()
{
    // Picks the row of kBetLogWidths. Only a lottery that is neither dc nor choose 9 looks at Fdg,
    // giving 3 for proxy bets and 2 otherwise.
    const int list = clot == LotKind::DcSpf ? 0 : clot == LotKind::DcSf ? 1 : clot == LotKind::R9 ? 4 : Fdg ? 3 : 2;
    for (int c = 0; c < 15; ++c)
        gl1->setColumnWidth(c, kBetLogWidths[list][c]);
    gl1->setColumnWidth(ColAction, 64);
    gl1->setColumnWidth(ColRemark, 32);

    // The time column takes the room the other shown columns leave beside the vertical scroll
    // bar, and never less than its texts need. Measured from the grid's own width: its viewport
    // has no size of its own before the window is laid out.
    QList<int> shown;
    int used = 0;
    for (int c = 0; c < ColCount; ++c)
        if (c != ColTime && !gl1->isColumnHidden(c)) {
            shown << c;
            used += gl1->columnWidth(c);
        }
    // On row 0 of the widths the listed columns take 789 and the action column 64, so 141 of the
    // grid's 994 are left before frame and scroll bar. The remark column takes 32 more, which
    // leaves 109.
    const int room = gl1->width() - 2 * gl1->frameWidth() - gl1->verticalScrollBar()->sizeHint().width() - used;
    const int needed = gl1->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00 00:00:00")) + 12;
    gl1->setColumnWidth(ColTime, std::max(needed, room));

    // Where that is too little (the remark column of the test tab), the columns whose headers
    // leave room to spare give it up, a pixel at a time from the one with most to spare; the
    // estimate's header keeps room for its help button.
    int missing = needed - room;
    if (missing <= 0)
        return;
    const QFontMetrics header = gl1->horizontalHeader()->fontMetrics();
    QList<std::pair<int, int>> spare;   // column, pixels to spare
    for (int c : std::as_const(shown)) {
        if (c == ColAction || c == ColRemark)
            continue;
        // The least width is that of the trimmed header plus 10, so columns give up only blank
        // space. A column of width 0 is never above its least and is left alone.
        int least = header.horizontalAdvance(gl1->horizontalHeaderItem(c)->text().trimmed()) + 10;
        if (c == ColEstimate && !sknbtnyxzhelp->isHidden())
            least += sknbtnyxzhelp->width() + 2;
        if (gl1->columnWidth(c) > least)
            spare.append({c, gl1->columnWidth(c) - least});
    }
    // With 3 pixels missing and spares of 5 and 3, the first column gives two, making it 3 and 3,
    // and as the first of equals gives the third. The loss is spread this way and no single column
    // shrinks to its limit early.
    while (missing > 0 && !spare.isEmpty()) {
        auto most = std::max_element(spare.begin(), spare.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        // Used-up columns stay in the list, so this test ends the loop once no spare is left. The
        // columns are then wider together than the grid, which scrolls sideways.
        if (most->second <= 0)
            break;
        --most->second;
        gl1->setColumnWidth(most->first, gl1->columnWidth(most->first) - 1);
        --missing;
    }
}

void TfmBetLog::cbbltChange()
{
    // The tab bar is silent while LayoutForLottery rebuilds it, so pg1Change is called by hand at
    // the end. The cells are emptied first, so rows of the former lottery do not stand under the
    // new headers while the reply is awaited.
    const LotTypeAndProxy k = LotIndexToType(cbblt->currentIndex());
    clot = k.kind;
    Fdg = k.proxy;
    FRequests.SelectionChanged();
    LayoutForLottery();
    ClearCells();
    pg1Change();
}

void TfmBetLog::pg1Change()
{
    const int tab = pg1->currentIndex();
    lblhistory->setText(kHistoryNote);
    ShowTabGrid(IsBatchTab());
    // Whether this column shows changes the room for the others, and ShowTabGrid above may have
    // changed the help button, so FitColumns has to follow both.
    gl1->setColumnHidden(ColRemark, tab == 0);
    FitColumns();
    spcmb1->setVisible(tab == 0);
    nav->Reset();
    {
        // Putting the page box back to its first entry must not count as the user choosing a page,
        // or a second request would go out beside the one sent below.
        const QSignalBlocker quiet(nav->cb1);
        if (nav->cb1->count() > 0)
            nav->cb1->setCurrentIndex(0);
    }
    nav->CurPage = 1;
    FRequests.SelectionChanged();
    cb1Change();
}

void TfmBetLog::cb1Change()
{
    // The page box counts from 0 and pages from 1, so index 2 is page 3. An empty box reports -1
    // and gives page 1, as on the first load.
    nav->CurPage = std::max(1, nav->cb1->currentIndex() + 1);
    FRequests.SelectionChanged();
    if (IsBatchTab())
        loadbatch();
    else
        load1();
}

int TfmBetLog::Getstatus() const
{
    const int i = spcmb1->currentIndex();
    // With no entry selected the index is -1, and the query asks for status 0, the same as "全部".
    return i >= 0 && i < int(std::size(kStatusValues)) ? kStatusValues[i] : 0;
}

TBetLogQuery TfmBetLog::Query() const
{
    TBetLogQuery q;
    q.page = std::max(1, nav->CurPage);
    // The batch tab has its own query, so here only index 1 marks test plans and anything else
    // counts as real ones.
    q.tab = pg1->currentIndex() == 1 ? 1 : 0;
    q.start = dtp1->date();
    q.end = dtp2->date();
    q.jcFilterList = clot == LotKind::Jc && !Fdg;
    q.filter = RadioFilter();
    q.dg = Fdg;
    q.ltid = clot;
    q.status = Getstatus();
    return q;
}

int TfmBetLog::RadioFilter() const
{
    return rbyouxian->isChecked() ? 0 : rb1->isChecked() ? 1 : rb2->isChecked() ? 2 : 0;
}

TPageRequestTag TfmBetLog::ListTag()
{
    // The page is made valid before the tag is taken, so that tag and query describe the same
    // page.
    if (nav->CurPage < 1)
        nav->CurPage = 1;
    return FRequests.Tag();
}

void TfmBetLog::RunList(TReqThread* job)
{
    FJob = job;
    FWaitJobs->Run(job);
}

void TfmBetLog::load1()
{
    // The tag is taken when the request is sent and compared when the reply comes. If the user has
    // moved on in between, the reply is dropped whole, its error box included.
    const TPageRequestTag tag = ListTag();
    RunList(Records::BetLog(this, Query(), [this, tag](const TBetLogResult& r) {
        if (FRequests.IsCurrent(tag))
            OnDone1(r);
    }));
}

void TfmBetLog::OnDone1(const TBetLogResult& r)
{
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    if (clot == LotKind::DcSpf || clot == LotKind::DcSf)
        ShowDc(r);
    else if (clot == LotKind::R9)
        ShowR9(r);
    else
        ShowJc(r);
}

void TfmBetLog::ShowDc(const TBetLogResult& r)
{
    FillList(r);
    // The help opens once, for the first entry of the lottery box. The flag is set before the
    // dialog opens, so a list arriving meanwhile cannot open a second one.
    if (cbblt->currentIndex() == 0 && Fshowbetlog == 0) {
        Fshowbetlog = 1;
        Tfmhelpshowsingle help;
        help.setGeometry(geometry());
        UiServices::instance().execDialog(&help);
    }
}

void TfmBetLog::ShowJc(const TBetLogResult& r)
{
    FillList(r);
}

void TfmBetLog::ShowR9(const TBetLogResult& r)
{
    FillList(r);
}

void TfmBetLog::ClearCells()
{
    // The hover row goes with its items, and FRows is emptied so that RowAt returns null until a
    // new list is in. Pointers taken from RowAt earlier are invalid from here on.
    FHoverRow = -1;
    FRows.clear();
    FRecords = 0;
    for (int row = 0; row < gl1->rowCount(); ++row)
        for (int c = 0; c < ColCount; ++c)
            delete gl1->takeItem(row, c);
}

void TfmBetLog::FillList(const TBetLogResult& r)
{
    // Painting is off while the grid is rebuilt, so half-filled rows are not drawn. A new early
    // return below would have to switch it on again.
    gl1->setUpdatesEnabled(false);
    ClearCells();
    // The reply's 64-bit numbers are clamped before they are narrowed to int: a count of
    // 5000000000 becomes 2147483647 instead of wrapping round.
    nav->changestate(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)),
                     int(std::clamp<int64_t>(r.count, 0, std::numeric_limits<int>::max())));
    const TRecordLot lot = RecordLotOf(clot);
    const bool test = pg1->currentIndex() == 1;
    for (const TPlanRecord& rec : r.records) {
        FRows.push_back(MakeBetLogRow(rec, lot, Fdg, SaleStop));
        FRows.back().test = test;
    }
    // Set before the rows are filled, because CellUnderlined, called from FillRow, checks against
    // it. An empty list leaves the grid's row count as it was with the cells blank, so rows with
    // data are told by FRecords or RowAt and not by rowCount.
    FRecords = int(FRows.size());
    if (FRows.empty()) {
        ZeroSummaries();
    } else {
        gl1->setRowCount(std::max(1, FRecords));
        if (r.hasSummary)
            ShowSummary(r.summary);
        for (int k = 0; k < FRecords; ++k)
            FillRow(k, FRows[size_t(k)]);
    }
    gl1->setUpdatesEnabled(true);
}

void TfmBetLog::ZeroSummaries()
{
    for (TSummaryPanel* p : {&GridPanel1, &GridPanel2, &GridPanel3})
        for (auto& line : p->values)
            for (QLabel* v : line)
                v->setText(QStringLiteral("0"));
}

void TfmBetLog::ShowSummary(const TBetLogSummary& s)
{
    // The texts must follow the slot order given in the constructor, as SetValues matches them by
    // position: in GridPanel2 the estimate s8 stands between s2 and s3, and s7 between s5 and s6.
    const QString s1 = MoneyNumber(double(s.s1)), s2 = MoneyNumber(double(s.s2)), s4 = MoneyNumber(double(s.s4)),
                  s5 = MoneyNumber(double(s.s5));
    const QString r1 = RateText(s.s3, double(s.s2)), r2 = RateText(s.s6, double(s.s5));
    if (Fdg)
        SetValues(GridPanel3, {{s2, MoneyNumber(RoundMoneyEven(s.s3, 0)), r1}}, true);
    else if (clot == LotKind::DcSpf || clot == LotKind::DcSf)
        SetValues(GridPanel2,
                  {{s1, s2, MoneyNumber(s.s8), MoneyNumber(s.s3), r1}, {s4, s5, MoneyNumber(s.s7), MoneyNumber(s.s6), r2}},
                  false);
    else
        SetValues(GridPanel1, {{s1, s2, MoneyNumber(s.s3), r1}, {s4, s5, MoneyNumber(s.s6), r2}}, false);
}

void TfmBetLog::FillRow(int row, const TBetLogRow& plan)
{
    const TPlanRecord& rec = plan.rec;
    const bool dc = clot == LotKind::DcSpf || clot == LotKind::DcSf;
    const bool jc = clot == LotKind::Jc;
    const bool comb = plan.kind == TFilterKind::Combination;
    const bool unknown = rec.p == 1;
    auto set = [&](int c, const QString& text) {
        // The table owns the item once setItem has it and frees the one it replaces, so a row may
        // be filled again without clearing it.
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        if (row % 2 == 1)
            item->setBackground(BandBack);
        gl1->setItem(row, c, item);
        return item;
    };

    set(ColId, QString::number(rec.id));
    set(ColIssue, plan.IssueText());
    set(ColPass, plan.passText);
    set(ColFilterKind, plan.kindText);
    set(ColFilterType, plan.FilterTypeText());
    set(ColCo, FormatMoneyText(double(rec.co)));
    set(ColRatio, rec.pr + QStringLiteral("%"));
    set(ColCa, FormatMoneyText(rec.ca));
    set(ColCb, jc ? FormatMoneyText(plan.Invested()) : QStringLiteral("0"));
    set(ColHits, unknown ? QStringLiteral("---") : QString::number(rec.hc));
    set(ColHitMatches, unknown ? QStringLiteral("---") : QString::number(rec.ha));
    set(ColMultiple, QString::number(rec.tm));
    // Only decides whether the plan has won; the amount shown comes from pbs or the prize text.
    // With tm 2 and ra 50 it is 100, so a pbs of 0 gives the prize text, while a plan without a
    // win shows its pbs, even 0.
    const double won = double(rec.tm) * rec.ra;
    const QString prize = plan.prizeText;
    QString estimate;
    if (dc) {
        if (unknown)
            estimate = QStringLiteral("---");
        else if (won != 0)
            estimate = rec.pbs != 0 ? FormatMoneyText(rec.pbs) : prize;
        else
            estimate = FormatMoneyText(rec.pbs);
    }
    set(ColEstimate, estimate);
    set(ColPrize, prize);
    set(ColStatus, rec.td);
    // A time that cannot be parsed shows as "99-12-30 00:00:00".
    const TDateTime made = ParseDateTime(rec.d, TDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    set(ColTime, made.toString(QStringLiteral("yy-MM-dd hh:mm:ss")));
    set(ColHash, rec.h);
    set(ColMatches, rec.m);
    set(ColProgress, QString::number(rec.p));
    const bool deleted = plan.Deleted();
    set(ColDeleted, deleted ? QStringLiteral("true") : QStringLiteral("false"));
    set(ColSp, plan.SpText());
    set(ColDownload, rec.cd ? QStringLiteral("true") : QStringLiteral("false"));
    set(ColAction, plan.actionText);
    set(ColCategory, QString::number(rec.cat));
    set(ColTs, QString::number(rec.ts));
    set(ColComb, comb ? rec.cm : QString());
    set(ColTmo, jc ? QString::number(rec.tmo) : QString());
    set(ColTmv, jc ? QString::number(rec.tmv) : QString());
    set(ColMkt, jc ? rec.mkt : QString());
    set(ColRemark, pg1->currentIndex() == 1 ? QStringLiteral("查看") : QString());
    set(ColRemarkText, rec.remark);

    // The look.
    for (int c = 0; c < ColCount; ++c) {
        QTableWidgetItem* item = gl1->item(row, c);
        // A column given no text above has no item, and there is nothing to style.
        if (!item)
            continue;
        QFont f = gl1->font();
        f.setUnderline(CellUnderlined(row, c));
        // The prize is rounded to cents first, so 0.004 counts as none and stays in the normal
        // colour.
        if (c == ColPrize && RoundMoney(plan.prize, 2) > 0 && rec.p != 3)
            item->setForeground(kBetLogRed);
        if ((c == ColCa && rec.dl) || (Fdg && c == ColCb && rec.dl)) {
            item->setForeground(kBetLogBlue);
            f.setBold(true);
        }
        if (c == ColEstimate)
            item->setForeground(kBetLogSilver);
        item->setFont(f);
    }
}

bool TfmBetLog::gl1CanClickCell(int row) const
{
    // An empty pass text marks a row that takes no clicks; so does a row beyond the list.
    const TBetLogRow* plan = RowAt(row);
    return plan && !plan->passText.isEmpty();
}

int TfmBetLog::ShownToColumn(int shown)
{
    // Turns a position among the shown columns into the grid column. Columns 0 to 15 are not
    // hidden, so position and column agree there; 16 is the action column behind the hidden 16 to
    // 22, and 17 the remark column behind 24 to 30.
    if (shown == 16)
        return ColAction;
    if (shown == 17)
        return ColRemark;
    return shown;
}

QString TfmBetLog::CellText(int row, int column) const
{
    const QTableWidgetItem* item = gl1->item(row, column);
    return item ? item->text() : QString();
}

bool TfmBetLog::IsR9Comb(int row) const
{
    const TBetLogRow* plan = RowAt(row);
    return plan && plan->kind == TFilterKind::Combination;
}

const TBetLogRow* TfmBetLog::RowAt(int row) const
{
    // The pointer goes into FRows and holds only until the next ClearCells or FillList. Code that
    // waits should keep the plan's id and look the row up again with RowOfPlan.
    return row >= 0 && size_t(row) < FRows.size() ? &FRows[size_t(row)] : nullptr;
}

int TfmBetLog::RowOfPlan(int64_t id) const
{
    // A new list may put a plan on another row or leave it out, so the result can be -1 and has to
    // be tested before use.
    for (size_t k = 0; k < FRows.size(); ++k)
        if (FRows[k].rec.id == id)
            return int(k);
    return -1;
}

bool TfmBetLog::CellUnderlined(int row, int column) const
{
    // FRecords equals the size of FRows once a list is filled, so this test also protects the
    // direct indexing below.
    if (row < 0 || row >= FRecords)
        return false;
    switch (column) {
    case ColCo:
    case ColCa: return true;
    case ColHits:
    case ColHitMatches:
    case ColPrize: return !Fdg;
    case ColAction: return FRows[size_t(row)].action != TRowAction::None;
    case ColRemark: return pg1->currentIndex() == 1;
    case ColFilterKind: return IsR9Comb(row);
    default: return false;
    }
}

QString TfmBetLog::CellHint(int row, int column) const
{
    if (row < 0 || row >= FRecords)
        return {};
    const TBetLogRow& plan = FRows[size_t(row)];
    // A plan without match content gets no such hint and falls through to the width test at the
    // end.
    if ((column == ColCo || column == ColCa) && !plan.rec.m.isEmpty())
        return QStringLiteral("双击方案金额<BR>可查看方案内容");
    if (column == ColAction)
        return plan.action == TRowAction::BuyPlan ? QStringLiteral("双击进行购买")
                                                               : QStringLiteral("双击使用即时过关");
    if (column == ColFilterKind && IsR9Comb(row))
        return QStringLiteral("双击可查看组合参数设置");
    // A cell too narrow for its text shows the whole text.
    const QString text = CellText(row, column);
    // The 4 pixels allow for the cell's margins: a text 66 wide in a 68 wide column already counts
    // as cut off, since 70 is more than 68.
    if (gl1->fontMetrics().horizontalAdvance(text) + 4 > gl1->columnWidth(column))
        return text;
    return {};
}

void TfmBetLog::HoverRow(int row)
{
    // cellEntered comes for each cell the pointer crosses; moving along one row changes nothing
    // and should not repaint it.
    if (row == FHoverRow)
        return;
    auto paint = [this](int r, bool hover) {
        if (r < 0 || r >= gl1->rowCount())
            return;
        // Leaving a row has to restore what FillRow gave it, the band colour on odd rows and no
        // brush on even ones, so the two places must agree.
        for (int c = 0; c < ColCount; ++c)
            if (QTableWidgetItem* item = gl1->item(r, c))
                item->setBackground(hover ? QBrush(HoverBack) : r % 2 == 1 ? QBrush(BandBack) : QBrush());
    };
    paint(FHoverRow, false);
    FHoverRow = row;
    paint(FHoverRow, true);
}

bool TfmBetLog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == gl1->viewport()) {
        if (ShowGridHint(gl1, e, [this](int row, int column) { return CellHint(row, column); }))
            return true;
        // No cellEntered comes when the pointer leaves the grid, so the last row would stay lit
        // and the hand cursor stay on without this.
        if (e->type() == QEvent::Leave) {
            HoverRow(-1);
            gl1->viewport()->setCursor(Qt::ArrowCursor);
        }
    }
    return TfrmBase::eventFilter(watched, e);
}

void TfmBetLog::sknbtnyxzhelpClick()
{
    ShowDcHelp(4);
}

// ---- the batch tab -------------------------------------------------------------------------

void TfmBetLog::PrepareBatchTab(QWidget* client)
{
    batchTab = new TBetLogBatchTab(client);
    batchTab->setGeometry(gl1->geometry());
    batchTab->hide();

    // Position, alignment and style are copied from the history note, so that label and the plan
    // grid must be finished before this method runs. The second note sits 23 below the first, at
    // 567 under 544.
    const QRect note = lblhistory->geometry();
    lblbatch1 = MakeLabel(client, QStringLiteral("每页显示5个批量过滤任务，点击“查看详情”可查看该任务的分组方案。"), note,
                          "lblbatch1");
    lblbatch2 = MakeLabel(client, QStringLiteral("任务的中奖总金额为其全部分组方案的中奖金额之和，结算完成前可能变动。"),
                          note.translated(0, kNoteStep), "lblbatch2");
    for (QLabel* l : {lblbatch1, lblbatch2}) {
        l->setAlignment(lblhistory->alignment());
        l->setStyleSheet(lblhistory->styleSheet());
        l->hide();
    }

    // A detail reply after the window has closed is no longer wanted.
    connect(this, &QDialog::finished, batchTab, &TBetLogBatchTab::DropDetails);
}

bool TfmBetLog::IsBatchTab() const
{
    // Index 2 alone is not enough: the batch tab exists only for the two dc lotteries without
    // proxy bets.
    return (clot == LotKind::DcSpf || clot == LotKind::DcSf) && !Fdg && pg1->currentIndex() == 2;
}

void TfmBetLog::ShowTabGrid(bool batch)
{
    gl1->setVisible(!batch);
    batchTab->setVisible(batch);
    lblbatch1->setVisible(batch);
    lblbatch2->setVisible(batch);
    // Measured from the first batch note, which never moves, and not from the label's own place,
    // so repeated calls do not push it further down. It stands at 544 on the plan tabs and at 590
    // on the batch tab.
    lblhistory->move(lblhistory->x(), lblbatch1->y() + (batch ? 2 * kNoteStep : 0));
    // The help button belongs to the plan grid's estimated-prize header.
    sknbtnyxzhelp->setVisible(!batch && (clot == LotKind::DcSpf || clot == LotKind::DcSf) && !Fdg);
    nav->SetFormat(batch ? kBatchPager : kPlanPager, batch ? TBetLogBatchTab::PageSize : PageSize);
    // Whatever task detail is awaited belongs to the list that is left.
    batchTab->DropDetails();
}

TBatchTaskQuery TfmBetLog::BatchQuery() const
{
    // Status and tab are not part of this query; only page, dates, lottery and the radio filter
    // narrow the task list.
    TBatchTaskQuery q;
    q.page = std::max(1, nav->CurPage);
    q.start = dtp1->date();
    q.end = dtp2->date();
    q.ltid = clot;
    // Kind 1 hides the radios; their last state counts.
    q.filter = RadioFilter();
    return q;
}

void TfmBetLog::loadbatch()
{
    // Shares FRequests with load1, so a plan list still under way when the user opens the batch
    // tab is dropped on arrival, and the other way round.
    const TPageRequestTag tag = ListTag();
    RunList(Records::BatchTasks(this, BatchQuery(), [this, tag](const TBatchTaskList& r) {
        if (FRequests.IsCurrent(tag))
            OnBatchDone(r);
    }));
}

void TfmBetLog::OnBatchDone(const TBatchTaskList& r)
{
    // A failed request leaves the former tasks, pager and summary in place behind the message.
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    ShowBatch(r);
}

void TfmBetLog::changestatebatch(int ap1, int ac1)
{
    nav->changestate(ap1, ac1);
}

void TfmBetLog::ShowBatch(const TBatchTaskList& r)
{
    changestatebatch(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)),
                     int(std::clamp<int64_t>(r.count, 0, std::numeric_limits<int>::max())));
    // An empty list clears the figures, while a list without a summary keeps those already shown.
    // This has to be done before ShowTasks, after which the window's members may no longer be
    // touched.
    if (r.tasks.empty())
        ZeroSummaries();
    else if (r.hasSummary)
        ShowSummary(r.summary);
    batchTab->ShowTasks(r.tasks);   // waits; the window may be gone afterwards
}
