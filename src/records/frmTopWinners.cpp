/*
 * Shows a ranking of winners page by page, chosen by lottery kind and period. A new kind or tab
 * runs through pg1Change, which sends the pager back to its first page, then cb1Change, which
 * turns the pager's entry into a page number, and load1, which starts the query. The reply reaches
 * OnDone1, which fills the grid. clot, Fdg, the tab and nav->CurPage hold the choice, so they must
 * be set before load1 runs.
 */
#include "records/frmTopWinners.h"

#include "records/uRecordWindows.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/uPageNav.h"
#include "ui/kit/uWaitJobs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QColor kTopRed(0xFF, 0x00, 0x00);
}

TfmTopWinners::TfmTopWinners(QWidget* owner) : TfrmBase(owner), FWaitJobs(new TWaitJobs(this))
{
    setObjectName(QStringLiteral("fmTopWinners"));
    setWindowTitle(QStringLiteral("中奖排行榜"));
    setClientSize(640, 620);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    cbblt = MakeLotterySelector(client);
    pg1 = MakeTabBar(client, "pg1", {QStringLiteral(" 总排行榜 "), QStringLiteral(" 月排行榜 "), QStringLiteral(" 周排行榜 ")},
                     QPoint(146, 8));
    // Only real plans are ranked: the choice stays hidden on "实战方案".
    rb1 = MakeRadio(client, "rb1", QStringLiteral("实战方案"), QRect(460, 10, 80, 22));
    rb2 = MakeRadio(client, "rb2", QStringLiteral("测试方案"), QRect(544, 10, 80, 22));
    rb1->setChecked(true);
    rb1->hide();
    rb2->hide();

    gl1 = new QTableWidget(PageSize, 6, client);
    gl1->setObjectName(QStringLiteral("gl1"));
    gl1->setGeometry(8, 40, 624, 508);
    gl1->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("用户名"), QStringLiteral("发单金额"),
                                    QStringLiteral("中奖金额"), QStringLiteral("盈利金额"), QStringLiteral("回报率")});
    gl1->verticalHeader()->hide();
    gl1->verticalHeader()->setDefaultSectionSize(24);
    gl1->horizontalHeader()->setFixedHeight(24);
    gl1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gl1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl1->setSelectionMode(QAbstractItemView::NoSelection);
    gl1->setFocusPolicy(Qt::NoFocus);

    nav = new TPageNav(client, QPoint(8, 556), QStringLiteral("总数:%1　每页：20 页次:%2/%3"), PageSize);
    nav->ReplyPages = true;
    nav->OnPageChange = [this] { cb1Change(); };
    spsknlbl1 = MakeLabel(client, QStringLiteral("备注：排行榜只统计实战的中奖方案。"), QRect(8, 588, 400, 22), "spsknlbl1");

    const LotTypeAndProxy kind = SelectMainWindowKind(cbblt);
    clot = kind.kind;
    Fdg = kind.proxy;

    // activated comes from the user's own choice, so setting the combo in code starts no query;
    // that is why the kind above is copied into clot and Fdg by hand.
    connect(cbblt, &QComboBox::activated, this, [this](int) { cbbltChange(); });
    connect(pg1, &QTabBar::currentChanged, this, [this](int) { pg1Change(); });
    for (QRadioButton* rb : {rb1, rb2})
        connect(rb, &QRadioButton::clicked, this, [this] { pg1Change(); });

    cb1Change();
}

int TfmTopWinners::CurPage1() const
{
    return nav->CurPage;
}

QThread* TfmTopWinners::LoadJob() const
{
    return FJob;
}

void TfmTopWinners::cbbltChange()
{
    const LotTypeAndProxy k = LotIndexToType(cbblt->currentIndex());
    clot = k.kind;
    Fdg = k.proxy;
    pg1Change();
}

void TfmTopWinners::pg1Change()
{
    nav->Reset();
    {
        // With its signals blocked the combo can go to its first entry without reporting a page
        // change; the call below then makes the one query.
        const QSignalBlocker quiet(nav->cb1);
        if (nav->cb1->count() > 0)
            nav->cb1->setCurrentIndex(0);
    }
    cb1Change();
}

void TfmTopWinners::cb1Change()
{
    // Entries count from 0, so entry 2 is page 3; an empty combo has index -1, which gives 0 and
    // is lifted to page 1.
    nav->CurPage = std::max(1, nav->cb1->currentIndex() + 1);
    load1();
}

TRankPeriod TfmTopWinners::Period() const
{
    switch (pg1->currentIndex()) {
    case 1: return TRankPeriod::Month;
    case 2: return TRankPeriod::Week;
    default: return TRankPeriod::All;
    }
}

void TfmTopWinners::load1()
{
    if (nav->CurPage < 1)
        nav->CurPage = 1;
    // The generation moves on before the tag is taken: the other way round, this query's own reply
    // would count as outdated.
    FRequests.SelectionChanged();
    const TPageRequestTag tag = FRequests.Tag();
    auto* job = Winning::Ranking(this, clot, Fdg, Period(), nav->CurPage, [this, tag](const TRankingResult& r) {
        if (FRequests.IsCurrent(tag))
            OnDone1(r);
    });
    FLastAddress = job->Url();
    FJob = job;
    FWaitJobs->Run(job);
}

void TfmTopWinners::OnDone1(const TRankingResult& r)
{
    if (!r.ok) {
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), r.error, QMessageBox::Ok, this);
        UiServices::instance().execDialog(&box);
        return;
    }
    gl1->clearContents();
    // The reply's 64-bit numbers are brought into range before they are narrowed to int; a
    // negative one becomes 0.
    nav->changestate(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)),
                     int(std::clamp<int64_t>(r.count, 0, std::numeric_limits<int>::max())));
    // Ranks run on across the pages: on page 3 first is 40 and the top row shows 41.
    const int first = (nav->CurPage - 1) * PageSize;
    // The grid has a fixed 20 rows: a longer reply is cut, and a shorter one leaves blank rows,
    // since clearContents keeps the row count.
    const int rows = std::min<int>(PageSize, int(r.records.size()));
    for (int k = 0; k < rows; ++k) {
        const TWinnerRank& w = r.records[size_t(k)];
        const QString texts[] = {QString::number(first + k + 1), w.u, FormatMoney(double(w.s1), 0), FormatMoney(w.s2, 0),
                                 FormatMoney(w.s3, 0), FormatMoney(w.s5, 0, false) + QLatin1Char('%')};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 3)
                item->setForeground(kTopRed);
            gl1->setItem(k, c, item);
        }
    }
}
