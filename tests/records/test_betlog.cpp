// The bet log against the local service over HTTP: the kind it opens on, the query each list
// and tab sends, the layouts, paging, failures, stale replies and the first-use picture.
#include "BetLogWindow.h"
#include "HeaderSection.h"
#include "RecordsFixture.h"
#include "Shot.h"

#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/frmBetLogBatch.h"
#include "records/frmhelpshowsingle.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <memory>

namespace {

template <typename Base>
class BetLogCases : public Base {
protected:
    using Base::ui;
    using Base::waitJob;
    // A bet log opened from kind (proxy mode), its first page waited for; the help picture of
    // the first "北单过滤" list is answered when it comes.
    std::unique_ptr<TfmBetLog> open(uint8_t kind, bool proxy = false)
    {
        CurLotType = kind;
        JcDgMode = proxy;
        auto w = std::make_unique<TfmBetLog>();
        waitJob(w->LoadJob());
        return w;
    }
    static void choose(TfmBetLog& w, int index) { ChooseBetLogEntry(w, index); }
    static Json params(const TfmBetLog& w) { return Records::BetLogParams(w.Query()); }
    // Two months back, so every demo plan is in the list.
    static void wholeRange(TfmBetLog& w)
    {
        w.dtp1->setDate(w.dtp1->minimumDate());
        waitJob(w.LoadJob());
    }
    static QString cell(const TfmBetLog& w, int row, int col)
    {
        const QTableWidgetItem* item = w.gl1->item(row, col);
        return item ? item->text() : QString();
    }
};

// The read-only cases share one service; a failure needs a service of its own to stop.
using BetLogTest = BetLogCases<RecordsSuiteFixture>;
using BetLogOwnServiceTest = BetLogCases<RecordsFixture>;

TEST_F(BetLogTest, OpensOnTheKindOfTheMainWindow)
{
    struct Case {
        uint8_t kind;
        bool proxy;
        int index;
        const char* caption;
        int tabs;
    };
    const Case cases[] = {
        {LotKind::DcBf, false, 0, "投注记录 - 北单", 3},
        {LotKind::JcDg, true, 4, "投注记录 - 竞彩", 1},
        {LotKind::R9, false, 3, "投注记录 - 任九", 2},
    };
    ui->answerDialog(0);   // the first single-match list's picture
    for (const Case& c : cases) {
        auto w = open(c.kind, c.proxy);
        EXPECT_EQ(w->cbblt->currentIndex(), c.index) << int(c.kind);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->pg1->count(), c.tabs);
        EXPECT_EQ(params(*w)["ltid"], c.kind == LotKind::DcBf ? 1 : c.kind == LotKind::JcDg ? 10 : 20);
        EXPECT_EQ(params(*w)["dg"], c.proxy);
    }
}

TEST_F(BetLogTest, ParametersPerListAndTab)
{
    ui->answerDialog(0);
    auto w = open(LotKind::R9);
    // A radio checked on the choose-9 list still counts on "北单过滤", where it is hidden.
    w->rb2->click();
    waitJob(w->LoadJob());
    EXPECT_EQ(params(*w)["mkt"], 2);
    choose(*w, 0);
    EXPECT_TRUE(w->rb2->isHidden());
    const Json dc = params(*w);
    EXPECT_EQ(dc["mkt"], 2);
    EXPECT_FALSE(dc.contains("fkt"));

    // The status filter: "方案状态" and "全部" both 0; "已结算" 11; on the test tab 0 and hidden.
    const std::pair<int, int> statuses[] = {{0, 0}, {1, 0}, {8, 11}};
    for (const auto& [entry, ts] : statuses) {
        w->spcmb1->setCurrentIndex(entry);
        EXPECT_EQ(params(*w)["ts"], ts) << entry;
    }
    w->pg1->setCurrentIndex(1);
    waitJob(w->LoadJob());
    EXPECT_EQ(params(*w)["Type"], 1);
    EXPECT_EQ(params(*w)["ts"], 0);
    EXPECT_TRUE(w->spcmb1->isHidden());

    // The jingcai list sends "fkt" and never "mkt".
    choose(*w, 2);
    const Json jc = params(*w);
    EXPECT_EQ(jc["fkt"], 2);
    EXPECT_FALSE(jc.contains("mkt"));
    EXPECT_EQ(w->rb1->text(), QStringLiteral("混合过滤"));
    const QStringList order = [&] {
        QStringList keys;
        for (auto it = jc.begin(); it != jc.end(); ++it)
            keys << QString::fromStdString(it.key());
        return keys;
    }();
    EXPECT_EQ(order.join(u','), QStringLiteral("p,Type,Dt,startdate,enddate,fkt,dg,ltid,ts"));
}

TEST_F(BetLogTest, LayoutsOfTheSingleMatchKindsAndTheBatchTab)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    EXPECT_EQ(w->gl1->columnWidth(TfmBetLog::ColId), 0);
    EXPECT_EQ(w->gl1->columnWidth(TfmBetLog::ColEstimate), 86);
    EXPECT_FALSE(w->sknbtnyxzhelp->isHidden());
    choose(*w, 1);
    EXPECT_EQ(w->gl1->columnWidth(TfmBetLog::ColId), 71);
    EXPECT_EQ(w->gl1->columnWidth(TfmBetLog::ColFilterKind), 0);
    EXPECT_TRUE(w->rb1->isHidden());

    // The batch tab of kind 1, then choose 9: the real plans are loaded.
    choose(*w, 0);
    w->pg1->setCurrentIndex(2);
    waitJob(w->LoadJob());
    ASSERT_TRUE(w->IsBatchTab());
    choose(*w, 3);
    EXPECT_EQ(w->pg1->count(), 2);
    EXPECT_EQ(w->pg1->currentIndex(), 0);
    EXPECT_FALSE(w->IsBatchTab());
    EXPECT_FALSE(w->gl1->isHidden());
    EXPECT_TRUE(w->batchTab->isHidden());
    EXPECT_EQ(params(*w)["Type"], 2);
    EXPECT_TRUE(w->sknbtnyxzhelp->isHidden());
    EXPECT_EQ(w->gl1->horizontalHeaderItem(TfmBetLog::ColPass)->text(), QStringLiteral("奖金段"));
}

// On first open and on the test tab the shown columns fit beside the vertical scroll bar, the
// remark column included, and the time texts are whole; the status filter and the help button
// stay over their headers when the grid scrolls sideways.
TEST_F(BetLogTest, ColumnsFitAndHeaderControlsFollowTheirColumns)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    wholeRange(*w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTableWidget* g = w->gl1;
    QHeaderView* h = g->horizontalHeader();
    const int room = g->width() - 2 * g->frameWidth() - g->verticalScrollBar()->sizeHint().width();
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ChooseBetLogTab(*w, tab);
        EXPECT_LE(h->length(), room);
        EXPECT_EQ(g->isColumnHidden(TfmBetLog::ColRemark), tab == 0);
        const QString made = cell(*w, 0, TfmBetLog::ColTime);
        ASSERT_FALSE(made.isEmpty());
        EXPECT_GE(g->columnWidth(TfmBetLog::ColTime), g->fontMetrics().horizontalAdvance(made) + 6);
        Shot(w.get(), tab == 0 ? "betlog-real" : "betlog-test");
    }

    // The grid scrolls sideways a column at a time.
    ChooseBetLogTab(*w, 0);
    g->resize(500, g->height());
    QScrollBar* sideways = g->horizontalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([sideways] { return sideways->maximum() >= 4; }, 5000));
    for (int x : {0, 4}) {
        SCOPED_TRACE(x);
        sideways->setValue(x);
        EXPECT_TRUE(LiesOverHeaderSection(h, w->spcmb1, TfmBetLog::ColStatus));
        EXPECT_TRUE(LiesOverHeaderSection(h, w->sknbtnyxzhelp, TfmBetLog::ColEstimate));
    }
    Shot(w.get(), "betlog-scrolled");
}

TEST_F(BetLogTest, PagesKeepTheirBoxAndTheLargestCounts)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    wholeRange(*w);
    const int pages = w->nav->cb1->count();
    ASSERT_GE(pages, 3) << w->nav->l1->text().toStdString();
    const QString label = w->nav->l1->text();
    EXPECT_TRUE(label.startsWith(QStringLiteral("总数:"))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral("页次:1/%1").arg(pages))) << label.toStdString();
    EXPECT_EQ(w->RecordCount(), 20);
    const QString firstRow = cell(*w, 0, TfmBetLog::ColId);
    for (int page : {3, 2}) {
        w->nav->cb1->setCurrentIndex(page - 1);
        w->cb1Change();
        waitJob(w->LoadJob());
        EXPECT_EQ(w->nav->cb1->count(), pages);
        EXPECT_EQ(w->nav->l1->text(), label.left(label.lastIndexOf(u':') + 1) + QStringLiteral("%1/%2").arg(page).arg(pages));
        EXPECT_EQ(w->CurPage1(), page);
    }
    EXPECT_NE(cell(*w, 0, TfmBetLog::ColId), firstRow);
    // A money cell of a plan with matches gives the content hint; the action cell its own.
    EXPECT_EQ(w->CellHint(0, TfmBetLog::ColCa), QStringLiteral("双击方案金额<BR>可查看方案内容"));
    EXPECT_FALSE(w->CellHint(0, TfmBetLog::ColAction).isEmpty());
    EXPECT_EQ(TfmBetLog::ShownToColumn(16), TfmBetLog::ColAction);
    EXPECT_EQ(TfmBetLog::ShownToColumn(17), TfmBetLog::ColRemark);
}

TEST_F(BetLogTest, AnEmptyPageShowsZeros)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    wholeRange(*w);
    ASSERT_GT(w->RecordCount(), 0);
    // A day without plans: today's morning has none yet.
    w->dtp1->setDate(w->dtp2->date());
    waitJob(w->LoadJob());
    EXPECT_EQ(w->RecordCount(), 0);
    EXPECT_EQ(w->nav->cb1->count(), 0);
    EXPECT_EQ(w->nav->l1->text(), QStringLiteral("总数:0　每页：20 页次:1/0"));
    for (const auto& line : w->GridPanel2.values)
        for (QLabel* v : line)
            EXPECT_EQ(v->text(), QStringLiteral("0"));
}

TEST_F(BetLogOwnServiceTest, AFailureChangesNothing)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    wholeRange(*w);
    const QString label = w->nav->l1->text();
    const QString first = cell(*w, 0, TfmBetLog::ColId);
    // The service has gone: the request fails with its error box.
    this->service.reset();
    const size_t asked = ui->asked().size();
    ui->answerDialog(0);
    w->nav->NextClick();
    waitJob(w->LoadJob());
    EXPECT_EQ(ui->asked().size(), asked + 1);
    EXPECT_EQ(w->nav->l1->text(), label);
    EXPECT_EQ(cell(*w, 0, TfmBetLog::ColId), first);
}

TEST_F(BetLogTest, StaleReplyIsDropped)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    wholeRange(*w);
    // Two quick changes: the test tab, then back to the real plans; only the last reply shows.
    w->pg1->setCurrentIndex(1);
    QThread* older = w->LoadJob();
    w->pg1->setCurrentIndex(0);
    waitJob(older);
    waitJob(w->LoadJob());
    EXPECT_EQ(params(*w)["Type"], 2);
    for (int row = 0; row < w->RecordCount(); ++row)
        EXPECT_TRUE(cell(*w, row, TfmBetLog::ColRemark).isEmpty()) << row;
    EXPECT_NE(cell(*w, 0, TfmBetLog::ColTs), QString());
}

TEST_F(BetLogTest, HelpPictureComesOnceAfterTheFirstSingleMatchList)
{
    ui->answerDialog([](QDialog* d) {
        auto* help = qobject_cast<Tfmhelpshowsingle*>(d);
        EXPECT_NE(help, nullptr);
        if (!help)
            return 0;
        // It covers the bet log, its picture loaded; a click anywhere on the picture closes it.
        TfmBetLog* log = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfmBetLog*>(w))
                log = found;
        EXPECT_TRUE(log && help->geometry() == log->geometry());
        EXPECT_FALSE(help->imghelp->pixmap().isNull());
        Shot(help, "betlog_help");
        QTest::mouseClick(help->imghelp, Qt::LeftButton, {}, QPoint(40, 40));
        return help->result();
    });
    {
        auto w = open(LotKind::DcSpf);
        EXPECT_EQ(w->Fshowbetlog, 1);
        choose(*w, 1);
        choose(*w, 0);
    }
    EXPECT_EQ(UserSettings["TfmBetLog"]["showbetlog"], 1);
    auto again = open(LotKind::DcSpf);
    EXPECT_EQ(ui->asked().size(), 1u);
    EXPECT_EQ(ui->unexpected(), 0);
}
}

namespace {
// The cell rules on records of every kind, shown as a reply of the list on show would be.
TEST_F(BetLogTest, CellRules)
{
    ui->answerDialog(0);
    auto w = open(LotKind::DcSpf);
    struct Case {
        int index;          // the selector entry
        TPlanRecord rec;
        int column;
        const char* text;
    };
    auto rec = [](auto change) {
        TPlanRecord r;
        r.cm = QStringLiteral("3串1");
        r.p = 2;
        r.tm = 2;
        r.ra = 50;
        r.d = QStringLiteral("2026-12-01 08:09:10");
        change(r);
        return r;
    };
    const Case cases[] = {
        // A won single-match plan without "pbs": the estimate is the prize; not won: "pbs".
        {0, rec([](TPlanRecord&) {}), TfmBetLog::ColEstimate, "100.00"},
        {0, rec([](TPlanRecord& r) { r.ra = 0; }), TfmBetLog::ColEstimate, "0.00"},
        {0, rec([](TPlanRecord& r) { r.pbs = 12.5; }), TfmBetLog::ColEstimate, "12.50"},
        {0, rec([](TPlanRecord& r) { r.p = 1; }), TfmBetLog::ColEstimate, "---"},
        {0, rec([](TPlanRecord& r) { r.p = 1; }), TfmBetLog::ColHits, "---"},
        {0, rec([](TPlanRecord& r) { r.p = 3; }), TfmBetLog::ColPrize, "---"},
        {2, rec([](TPlanRecord& r) { r.p = 3; }), TfmBetLog::ColPrize, "100.00"},
        {0, rec([](TPlanRecord& r) { r.dctype = 3; }), TfmBetLog::ColFilterKind, "比分"},
        {0, rec([](TPlanRecord& r) { r.dctype = 3; r.ps = 3; }), TfmBetLog::ColAction, "---"},
        {0, rec([](TPlanRecord& r) { r.ps = 3; }), TfmBetLog::ColAction, "修改对阵"},
        {0, rec([](TPlanRecord& r) { r.ps = 4; }), TfmBetLog::ColAction, "购买方案"},
        {0, rec([](TPlanRecord& r) { r.ps = 7; }), TfmBetLog::ColAction, "即时过关"},
        {2, rec([](TPlanRecord& r) { r.ts = 1; r.fkt = QStringLiteral("混合过滤"); }), TfmBetLog::ColAction, "---"},
        {2, rec([](TPlanRecord& r) { r.ps = 3; r.fkt = QStringLiteral("混合过滤"); }), TfmBetLog::ColAction, "---"},
        {2, rec([](TPlanRecord& r) { r.ps = 3; r.fkt = QStringLiteral("胜平负过滤"); }), TfmBetLog::ColAction, "修改对阵"},
        {0, rec([](TPlanRecord& r) { r.co = 123456; }), TfmBetLog::ColCo, "123,456"},
        {0, rec([](TPlanRecord& r) { r.ca = 99999.99; }), TfmBetLog::ColCa, "99,999.99"},
        {0, rec([](TPlanRecord&) {}), TfmBetLog::ColTime, "26-12-01 08:09:10"},
        {0, rec([](TPlanRecord& r) { r.d = QStringLiteral("x"); }), TfmBetLog::ColTime, "99-12-30 00:00:00"},
        // Jingcai pass types of category 5.
        {2, rec([](TPlanRecord& r) { r.cat = 5; r.ggt = QStringLiteral("3*1"); }), TfmBetLog::ColPass, "3串1"},
        {2, rec([](TPlanRecord& r) { r.cat = 5; r.ggt = QStringLiteral("1*1"); }), TfmBetLog::ColPass, "单关"},
        {2, rec([](TPlanRecord& r) { r.cat = 5; r.ggt = QStringLiteral("2*1,3*1"); }), TfmBetLog::ColPass, "3串1"},
        {2, rec([](TPlanRecord& r) { r.cat = 1; r.ggt = QStringLiteral("2*1"); }), TfmBetLog::ColPass, "3串1"},
        // Proxy bets: "tb" above 0 is the prize; "cb" 0 is multiple x "ca".
        {4, rec([](TPlanRecord& r) { r.tb = 30; }), TfmBetLog::ColPrize, "30.00"},
        {4, rec([](TPlanRecord& r) { r.ca = 8; }), TfmBetLog::ColCb, "16.00"},
        // A choose-9 combination plan.
        {3, rec([](TPlanRecord& r) { r.cm = QStringLiteral(R"([{"nu":3,"mu":1}])"); }), TfmBetLog::ColFilterKind, "组合参数"},
        {3, rec([](TPlanRecord& r) { r.cm = QStringLiteral(R"([{"nu":3,"mu":1}])"); }), TfmBetLog::ColPass, "---"},
    };
    for (const Case& c : cases) {
        if (w->cbblt->currentIndex() != c.index)
            choose(*w, c.index);
        TBetLogResult r;
        r.ok = true;
        r.count = 1;
        r.pages = 1;
        r.records = {c.rec};
        w->OnDone1(r);
        EXPECT_EQ(cell(*w, 0, c.column), QString::fromUtf8(c.text)) << c.index << " column " << c.column;
    }
    // While sale stop is 1, "购买方案" reads "方案详情".
    TBetLogResult r;
    r.ok = true;
    r.records = {rec([](TPlanRecord& p) { p.ps = 4; })};
    w->OnDone1(r);
    EXPECT_EQ(w->CellHint(0, TfmBetLog::ColAction), QStringLiteral("双击进行购买"));
    SaleStop = 1;
    w->OnDone1(r);
    SaleStop = 0;
    EXPECT_EQ(cell(*w, 0, TfmBetLog::ColAction), QStringLiteral("方案详情"));
}
}
