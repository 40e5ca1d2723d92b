/*
 * Shows expert picks in a dialog: today's matches with the picks ticked, and two paged lists of
 * past records whose rows open into the same match grid. A tab or page change goes through Request
 * to OnListDone, which fills a record grid or passes today's ids to FillMatchGrid for a second
 * request that ends in ShowMatches. Two counters, FRequest and FMatchRequest, let late answers be
 * dropped. CurView and Home hold the view on show and the one before it, between which BackClick
 * moves without asking for the lists again. The filter and buy buttons close the dialog and leave
 * the choice in Rtype.
 */
#include "jingcai/frmExpertsRecommend.h"

#include "lottery/uLotVocab.h"
#include "platform/DeploySettings.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/uPageNav.h"
#include "ui/kit/uWaitJobs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <cmath>

// TodayMessage and ShowRecords read the time through this one function, so replacing it moves both
// the 17:30 rule and the 30-day rule together.
std::function<QDateTime()> TfmExpertsRecommend::Clock = [] { return QDateTime::currentDateTime(); };

namespace {
const QColor Red(0xCE, 0x00, 0x00);
const QColor LinkBlue(0x00, 0x66, 0xCC);
constexpr int RecordRows = 10;
// The hidden columns after the visible ones: match ids, picks, publish time.
constexpr int HiddenCols = 3;

QTableWidget* NewGrid(QWidget* parent, const QStringList& titles, int rows)
{
    auto* grid = new QTableWidget(rows, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(26);
    return grid;
}

QTableWidgetItem* ExpertCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// takeItem hands the item over to the caller, hence the delete; an empty cell gives null, which
// delete accepts. The row count stays, so the record grids keep their ten rows.
void ClearRows(QTableWidget* grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            delete grid->takeItem(r, c);
}
}

TfmExpertsRecommend::TfmExpertsRecommend(QWidget* owner)
    : TfrmBase(owner), FWaitJobs(new TWaitJobs(this))
{
    setObjectName(QStringLiteral("fmExpertsRecommend"));
    setWindowTitle(QStringLiteral("专家推荐"));
    setClientSize(760, 470);
    QWidget* client = clientArea();

    advfctbstPage = new QTabBar(client);
    advfctbstPage->setObjectName(QStringLiteral("advfctbstPage"));
    advfctbstPage->addTab(QStringLiteral("今日竞彩推荐"));
    advfctbstPage->addTab(QStringLiteral("近期辉煌战绩"));
    advfctbstPage->addTab(QStringLiteral("历史战绩"));
    advfctbstPage->setGeometry(8, 6, 744, 28);
    advfctbstPage->setExpanding(false);

    pages = new QStackedWidget(client);
    pages->setGeometry(8, 36, 744, 300);
    // The titles stand in the order of the Col constants that ShowMatches fills by, so both have
    // to change together.
    grdMatch = NewGrid(nullptr, {QStringLiteral("赛事类型"), QStringLiteral("赛事编号"), QStringLiteral("比赛时间"),
                                 QStringLiteral("主队"), QStringLiteral("客队"), QStringLiteral("胜"),
                                 QStringLiteral("平"), QStringLiteral("负"), QStringLiteral("赛果")},
                       0);
    grdMatch->setObjectName(QStringLiteral("grdMatch"));
    grdMatch->horizontalHeader()->setSectionResizeMode(ColLeague, QHeaderView::ResizeToContents);
    grdMatch->horizontalHeader()->setSectionResizeMode(ColTime, QHeaderView::ResizeToContents);
    auto* records = new QStackedWidget;
    // Seven titles less three hidden ones put the link in column 3; grdHistory has one more
    // visible column, so its link is column 4.
    grdBrct = NewGrid(nullptr, {QStringLiteral("日    期"), QStringLiteral("推荐场次"), QStringLiteral("命中场次"),
                                QStringLiteral("查看详情"), QString(), QString(), QString()},
                      RecordRows);
    grdBrct->setObjectName(QStringLiteral("grdBrct"));
    grdHistory = NewGrid(nullptr, {QStringLiteral("日    期"), QStringLiteral("推荐场次"), QStringLiteral("命中场次"),
                                   QStringLiteral("当日总场次"), QStringLiteral("查看详情"), QString(), QString(),
                                   QString()},
                         RecordRows);
    grdHistory->setObjectName(QStringLiteral("grdHistory"));
    for (QTableWidget* grid : {grdBrct, grdHistory}) {
        for (int c = grid->columnCount() - HiddenCols; c < grid->columnCount(); ++c)
            grid->setColumnHidden(c, true);
        records->addWidget(grid);
        // The link cells show the hand pointer.
        grid->setMouseTracking(true);
        connect(grid, &QTableWidget::cellEntered, grid, [grid](int, int column) {
            grid->viewport()->setCursor(column == grid->columnCount() - HiddenCols - 1 ? Qt::PointingHandCursor
                                                                                     : Qt::ArrowCursor);
        });
        connect(grid, &QTableWidget::cellClicked, this,
                [this, grid](int row, int column) { RecordCellClick(grid, row, column); });
    }
    pages->addWidget(grdMatch);
    pages->addWidget(records);

    nav = new TPageNav(client, QPoint(12, 344), QStringLiteral("总数:%1　每页：10 页次:%2/%3"), Experts::PerPage);
    nav->OnPageChange = [this] { PageChange(); };

    lblTimeCaption = new QLabel(QStringLiteral("发布时间："), client);
    lblTimeCaption->setGeometry(12, 378, 70, 22);
    lblTime = new QLabel(client);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setGeometry(82, 378, 150, 22);
    lblMsg = new QLabel(client);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(240, 378, 512, 22);
    lblMsg->setStyleSheet(QStringLiteral("color:#CE0000;"));

    btnBack = new SkinButton(QStringLiteral("后  退"), client);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setGeometry(12, 420, 80, 28);
    btnFilter = new SkinButton(QStringLiteral("我要过滤"), client);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    btnFilter->setGeometry(470, 420, 86, 28);
    btnBuy = new SkinButton(QStringLiteral("我要投注"), client);
    btnBuy->setObjectName(QStringLiteral("btnBuy"));
    btnBuy->setGeometry(566, 420, 86, 28);
    btnok->hide();
    btncancel->setText(QStringLiteral("关 闭"));
    btncancel->setGeometry(662, 420, 86, 28);

    connect(btnBack, &QAbstractButton::clicked, this, [this] { BackClick(); });
    // Rtype is set before done so that the caller finds the chosen action once the dialog has
    // closed; this button and btnBuy both end with mrOk and differ only in Rtype.
    connect(btnFilter, &QAbstractButton::clicked, this, [this] {
        Rtype = QStringLiteral("gl");
        done(mrOk);
    });
    connect(btnBuy, &QAbstractButton::clicked, this, [this] {
        Rtype = QStringLiteral("tz");
        done(mrOk);
    });
    // Connected after the tabs are added: the first addTab changes the current tab and would
    // otherwise start TabChange before the grids exist. The tab is then already on 0 and sends no
    // signal, so TabChange is called by hand.
    connect(advfctbstPage, &QTabBar::currentChanged, this, [this](int index) { TabChange(index); });
    // Showing the dialog starts on today's picks.
    TabChange(0);
}

TfmExpertsRecommend::~TfmExpertsRecommend() = default;

QString TfmExpertsRecommend::ServicePhone()
{
    return Deploy::value(QStringLiteral("ServicePhone"));
}

QString TfmExpertsRecommend::TodayMessage() const
{
    const QDateTime now = Clock();
    // JcCpc is the number of today's picks received. Exactly 17:30 still counts as before the
    // limit; after it the text is empty when there are picks.
    if (now.time() > QTime(17, 30)) {
        if (JcCpc < 1)
            return QStringLiteral("今日场次偏少，无专家推荐，如有疑问，请联系客服：") + ServicePhone() + QStringLiteral("！");
        return {};
    }
    return JcCpc < 1 ? QStringLiteral("今日推荐预计在18点左右推出！")
                     : QStringLiteral("本推荐为临时推荐，最终推荐以18点左右公布的为准！");
}

void TfmExpertsRecommend::ShowPager(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{nav->l1, nav->AdvToolButton3, nav->AdvToolButton5,
                                                      nav->AdvToolButton4, nav->AdvToolButton2, nav->lblGoto, nav->cb1,
                                                      nav->lblPage})
        w->setVisible(visible);
}

void TfmExpertsRecommend::RebuildPager(int p, int c, int page)
{
    // The page limit is read from the page box only after the first changestate has been given the
    // totals; the second one runs with the restored page. Wanting page 4 where the box has 3
    // entries gives 3, and an empty box gives 1.
    nav->Reset();
    nav->CurPage = 1;
    nav->changestate(p, c);
    nav->CurPage = std::clamp(page, 1, std::max(1, nav->cb1->count()));
    {
        // A signal from the box could be taken for a page change by the user and ask for the page
        // again.
        const QSignalBlocker quiet(nav->cb1);
        nav->cb1->setCurrentIndex(nav->CurPage - 1);
    }
    nav->changestate(p, c);
}

void TfmExpertsRecommend::SetMatchPage()
{
    pages->setCurrentIndex(0);
    ShowPager(false);
}

void TfmExpertsRecommend::TabChange(int index)
{
    Home = CurView;
    auto* records = static_cast<QStackedWidget*>(pages->widget(1));
    if (index == 0) {
        grdMatch->setRowCount(0);
        btnBuy->show();
        btnFilter->show();
        CurView = _Recmd;
        SetMatchPage();
        // BackClick turns IsChangePage off, and the stored answer is then shown without a new
        // request. If none has arrived, the grid stays empty.
        if (IsChangePage)
            Request(Experts::Today, 1);
        else if (FHaveToday)
            ShowMatches(FToday, R_MatchStr, R_CodeStr, JcCpc);
        lblTime->setText(PshTime);
        lblMsg->setText(TodayMessage());
        return;
    }
    const bool recent = index == 1;
    btnBuy->hide();
    btnFilter->hide();
    lblTime->clear();
    lblMsg->setText(recent ? QStringLiteral("近期辉煌战绩！") : QStringLiteral("历史战绩！"));
    CurView = recent ? _Brct : _History;
    ShowPager(true);
    records->setCurrentWidget(recent ? grdBrct : grdHistory);
    pages->setCurrentIndex(1);
    // A visit by the tab starts on page 1. When BackClick returns, the rows still in the record
    // grid are kept and RebuildPager restores the page.
    if (IsChangePage) {
        (recent ? cp_Brct : cp_History) = 1;
        CurPage = 1;
        nav->Reset();
        nav->CurPage = 1;
        Request(recent ? Experts::Recent : Experts::Full, 1);
    }
}

void TfmExpertsRecommend::PageChange()
{
    CurPage = nav->CurPage;
    if (CurView == _Brct) {
        cp_Brct = CurPage;
        Request(Experts::Recent, CurPage);
    } else if (CurView == _History) {
        cp_History = CurPage;
        Request(Experts::Full, CurPage);
    }
}

void TfmExpertsRecommend::Request(int ct, int page)
{
    // One counter serves all three lists, so after a change of tab or page an earlier answer
    // arrives with an old number and is dropped, even if it belongs to another list.
    const int request = ++FRequest;
    auto* job = Experts::List(this, ct, page, [this, request, ct, page](const TExpertsResult& r) {
        if (request == FRequest)
            OnListDone(ct, page, r);
    });
    FJob = job;
    FWaitJobs->Run(job);
}

void TfmExpertsRecommend::OnListDone(int ct, int page, const TExpertsResult& r)
{
    if (!r.ok)
        return;   // a failed request changes nothing and shows nothing
    if (ct == Experts::Today) {
        if (r.records.empty()) {
            lblMsg->setText(TodayMessage());
            return;
        }
        const TExpertRecord& rec = r.records.front();
        JcCpc = int(std::clamp<int64_t>(rec.rc, 0, 100));
        R_MatchStr = rec.mc;
        R_CodeStr = rec.co;
        PshTime = rec.pdt;
        // The strings now belong to a new answer while FToday may still hold older matches; the
        // flag stays down until the answer to FillMatchGrid's own request arrives.
        FHaveToday = false;
        FillMatchGrid(R_MatchStr, R_CodeStr, JcCpc);
        lblTime->setText(PshTime);
        lblMsg->setText(TodayMessage());
        return;
    }
    // The totals are taken from the first page's answer and kept for the pages after it. Both are
    // clamped in 64 bits before narrowing, so a count of 3000000000 becomes 2147483647.
    if (page == 1) {
        const int pages = int(std::clamp<int64_t>(r.pages, 1, TPageNav::MaxPages));
        const int count = int(std::clamp<int64_t>(r.count, 0, std::numeric_limits<int>::max()));
        (ct == Experts::Recent ? JcBstP : JcHisP) = pages;
        (ct == Experts::Recent ? JcBstPc : JcHisPc) = count;
    }
    ShowRecords(ct, r);
}

void TfmExpertsRecommend::ShowRecords(int ct, const TExpertsResult& r)
{
    QTableWidget* grid = ct == Experts::Recent ? grdBrct : grdHistory;
    ClearRows(grid);
    const int link = grid->columnCount() - HiddenCols - 1;
    const QDateTime now = Clock();
    // i is both the record and the row, so a skipped record leaves a gap instead of moving the
    // later ones up.
    for (int i = 0; i < int(r.records.size()) && i < RecordRows; ++i) {
        const TExpertRecord& rec = r.records[size_t(i)];
        QString hits;
        bool red = true;
        if (ct == Experts::Recent) {
            // A record of 30 days ago or older leaves its row empty.
            const QDate day = QDate::fromString(rec.dt.left(10), Qt::ISODate);
            // 720 hours are added to midnight of the day: a record of 1 May is last shown on 30
            // May and drops out at 31 May, 00:00. An unreadable date drops out too.
            if (!day.isValid() || QDateTime(day, QTime(0, 0)).addSecs(720 * 3600) <= now)
                continue;
            hits = rec.htText + (rec.ht == rec.rc ? QStringLiteral(" 全红！") : QStringLiteral(" 红"));
        } else {
            bool numbers = false;
            rec.rcText.toLongLong(&numbers);
            if (!numbers || rec.rc <= 0) {
                // No hit share without a number of picks: the hits as they are.
                hits = rec.htText;
                red = false;
            } else {
                // Adding rc - 1 rounds the share up: 1 hit of 2 gives 101 / 2 = 50 and stays
                // plain, 5 of 9 gives 508 / 9 = 56 and turns red.
                const int64_t share = (rec.ht * 100 + rec.rc - 1) / rec.rc;
                red = share >= 51;
                hits = share >= 100 ? rec.htText + QStringLiteral(" 全红！")
                                    : (red ? rec.htText + QStringLiteral(" 红") : rec.htText);
            }
        }
        grid->setItem(i, RecDate, ExpertCell(rec.dt));
        grid->setItem(i, RecCount, ExpertCell(rec.rcText));
        QTableWidgetItem* hitCell = ExpertCell(hits);
        if (red)
            hitCell->setForeground(Red);
        grid->setItem(i, RecHits, hitCell);
        if (ct == Experts::Full)
            grid->setItem(i, RecHits + 1, ExpertCell(QString::number(rec.ac)));
        QTableWidgetItem* linkCell = ExpertCell(QStringLiteral("详细信息"));
        linkCell->setForeground(LinkBlue);
        QFont f = linkCell->font();
        f.setUnderline(true);
        linkCell->setFont(f);
        grid->setItem(i, link, linkCell);
        // The hidden cells carry what a click on the link needs; RecordCellClick reads them back
        // by the same offsets from link, so the order here must not change alone.
        grid->setItem(i, link + 1, ExpertCell(rec.mc));
        grid->setItem(i, link + 2, ExpertCell(rec.co));
        grid->setItem(i, link + 3, ExpertCell(rec.pdt));
    }
    if (grid->item(0, link + 3))
        lblTime->setText(grid->item(0, link + 3)->text());
    lblMsg->setText(ct == Experts::Recent ? QStringLiteral("近期辉煌战绩！") : QStringLiteral("历史战绩！"));
    if (r.records.empty())
        nav->changestate(1, 0);
    else
        nav->changestate(ct == Experts::Recent ? JcBstP : JcHisP, ct == Experts::Recent ? JcBstPc : JcHisPc);
}

void TfmExpertsRecommend::RecordCellClick(QTableWidget* grid, int row, int column)
{
    const int link = grid->columnCount() - HiddenCols - 1;
    const auto text = [&](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
    // A click anywhere on a filled row shows its publish time; only the link goes on to the
    // matches. Emptied rows have no items, so text returns an empty string for them.
    if (grid->item(row, link + 3))
        lblTime->setText(text(link + 3));
    if (column != link || text(link + 1).isEmpty())
        return;
    FillMatchGrid(text(link + 1), text(link + 2), text(RecCount).toInt());
    SetMatchPage();
    // Set by hand because no TabChange runs: the tab stays on the list, and BackClick needs to
    // know which one.
    Home = CurView;
    CurView = _Detail;
}

void TfmExpertsRecommend::FillMatchGrid(const QString& ids, const QString& picks, int n)
{
    ++FMatchRequest;   // an answer still on its way belongs to the grid as it was
    grdMatch->setRowCount(0);
    const QStringList idList = ids.trimmed().split(u',');
    const QStringList pickList = picks.trimmed().split(u',');
    // Picks are matched to ids by place, so lists of different length cannot be paired; the grid
    // stays empty and no request goes out.
    if (idList.size() != pickList.size())
        return;
    grdMatch->setRowCount(std::clamp(n, 0, 100));
    const int request = FMatchRequest;
    auto* job = Experts::Matches(this, ids.trimmed(), [this, request, ids, picks, n](const TExpertMatchesResult& r) {
        if (request != FMatchRequest)
            return;
        // A past record opened through the link also comes this way; comparing the ids keeps
        // matches other than today's from replacing FToday.
        if (ids == R_MatchStr && r.ok) {
            FToday = r;
            FHaveToday = true;
        }
        ShowMatches(r, ids, picks, n);
    });
    FMatchJob = job;
    job->Run();
}

void TfmExpertsRecommend::ShowMatches(const TExpertMatchesResult& r, const QString& ids, const QString& picks, int n)
{
    grdMatch->setRowCount(std::clamp(n, 0, 100));
    if (!r.ok)
        return;
    const QStringList idList = ids.trimmed().split(u',');
    const QStringList pickList = picks.trimmed().split(u',');
    for (int k = 0; k < int(r.matches.size()) && k < grdMatch->rowCount(); ++k) {
        const TExpertMatch& m = r.matches[size_t(k)];
        QTableWidgetItem* league = ExpertCell(m.league);
        league->setBackground(LeagueColor(m.color));
        league->setForeground(Qt::white);
        grdMatch->setItem(k, ColLeague, league);
        grdMatch->setItem(k, ColCode, ExpertCell(CodeToWeekMatchNo(m.code)));
        grdMatch->setItem(k, ColTime, ExpertCell(m.time));
        grdMatch->setItem(k, ColHome, ExpertCell(m.home));
        grdMatch->setItem(k, ColAway, ExpertCell(m.away));
        // The entry's picks: the item at its id's place among the ids (none when it is not there).
        qsizetype at = -1;
        // The order of the answer is not relied on. With ids "11,12" and picks "31,0" match 12 is
        // found at place 1 and gets "0"; an id that appears twice takes its last place.
        for (qsizetype i = 0; i < idList.size(); ++i)
            if (idList[i].trimmed() == m.id)
                at = i;
        const QString pick = at >= 0 && at < pickList.size() ? pickList[at].trimmed() : QString();
        const QString sps[3] = {m.sp3, m.sp1, m.sp0};
        const char16_t outcomes[3] = {u'3', u'1', u'0'};
        for (int o = 0; o < 3; ++o) {
            QTableWidgetItem* box = ExpertCell(sps[o]);
            box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            box->setCheckState(pick.contains(QChar(outcomes[o])) ? Qt::Checked : Qt::Unchecked);
            grdMatch->setItem(k, ColWin + o, box);
        }
        QTableWidgetItem* result = ExpertCell(SpfResultText(m.result));
        if (!m.result.isEmpty() && m.result.size() == 1 && pick.contains(m.result))
            result->setForeground(Red);
        grdMatch->setItem(k, ColResult, result);
    }
}

void TfmExpertsRecommend::BackClick()
{
    const auto matchPage = [](HomeType v) { return v == _Recmd || v == _Detail; };
    // _Recmd and _Detail share grdMatch, so there is no separate page to go to between them and
    // the click does nothing.
    if (Home == CurView || (matchPage(Home) && matchPage(CurView)))
        return;
    IsChangePage = false;
    switch (Home) {
    case _Recmd:
        if (advfctbstPage->currentIndex() == 0)
            TabChange(0);
        else
            advfctbstPage->setCurrentIndex(0);
        break;
    case _Brct:
    case _History: {
        const int tab = Home == _Brct ? 1 : 2;
        // setCurrentIndex sends no signal when the tab is already current, as after opening a
        // detail from this list, so TabChange is then called directly. TabChange also sets Home to
        // the view just left, which makes the next press go the other way.
        if (advfctbstPage->currentIndex() == tab)
            TabChange(tab);
        else
            advfctbstPage->setCurrentIndex(tab);
        // CurView is the list again by now, since TabChange has run; the remembered page and
        // totals must be its own.
        CurPage = CurView == _Brct ? cp_Brct : cp_History;
        RebuildPager(CurView == _Brct ? JcBstP : JcHisP, CurView == _Brct ? JcBstPc : JcHisPc, CurPage);
        break;
    }
    case _Detail:
        // A detail has no tab of its own. The list tabs leave grdMatch alone, so its rows are
        // still there, and swapping the two views and turning the page is enough.
        std::swap(Home, CurView);
        SetMatchPage();
        break;
    case _nil:
        break;
    }
    IsChangePage = true;
    btnBack->setText(btnBack->text() == QStringLiteral("后  退") ? QStringLiteral("前  进") : QStringLiteral("后  退"));
}
