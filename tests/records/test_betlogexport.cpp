// The bet log's "导出excel" against the local service over HTTP: the whole list asked for once more,
// the save dialog answered from the script, and the written file read back as a spreadsheet
// program reads it. Each test signs in an account of its own so that its lists hold only the
// plans and tasks it stores.
#include "BetLogWindow.h"
#include "RecordsFixture.h"
#include "XlsxSheet.h"

#include "Accounts.h"
#include "BatchTasks.h"
#include "PlanStore.h"

#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/uBetLogExport.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <memory>

namespace {

const QString kAccount = QStringLiteral("exporter");

class BetLogExportTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        if (HasFatalFailure())
            return;
        vsvc::NewAccount a;
        a.name = kAccount;
        a.password = QStringLiteral("export123");
        accountId = vsvc::createAccount(service->db(), a, service->now());
        ASSERT_GT(accountId, 0);
        ASSERT_TRUE(SignIn(a.name, a.password, TakeOverSignIn));
        UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
        ASSERT_TRUE(folder.isValid());
    }

    // A real plan of the account made now; change sets its bet-log members.
    int64_t plan(int ltid, const std::function<void(vsvc::PlanRecord&)>& change = {})
    {
        static int serial = 0;
        vsvc::StoredPlan p;
        p.accountId = accountId;
        p.ltid = ltid;
        p.type = PtBuy;
        p.issue = QStringLiteral("26001");
        p.mid = QStringLiteral("1,2,3,4");
        p.codes = QStringLiteral("3303:1\r\n");
        p.count = 1;
        p.planKey = QStringLiteral("export-%1").arg(++serial);
        p.record = vsvc::DefaultPlanRecord(p);
        p.record.cm = QStringLiteral("4串1");
        p.record.pr = QStringLiteral("35");
        if (change)
            change(p.record);
        return vsvc::storePlan(service->db(), p, service->now());
    }
    // A batch-filter task of the account made now: amount the whole amount (the list sends it
    // per multiple), ms its state.
    int64_t task(int ltid, int mkt, int64_t mm, int64_t amount, int ms)
    {
        vsvc::BatchTask t;
        t.accountId = accountId;
        t.ltid = ltid;
        t.issue = QStringLiteral("261217");
        t.cm = QStringLiteral("4串1");
        t.mkt = mkt;
        t.mm = mm;
        t.ca = amount;
        t.gc = 2;
        t.gil = QStringLiteral("0,1,0,0");
        t.mi = 30;
        const int64_t id = vsvc::storeBatchTask(service->db(), t, {}, service->now());
        service->db().exec("UPDATE batch_tasks SET ms = ? WHERE i = ?", {ms, id});
        return id;
    }

    // The bet log on a selector entry and tab, its list loaded.
    std::unique_ptr<TfmBetLog> open(int index, int tab = 0)
    {
        return OpenBetLogOn(index, tab);
    }

    // Clicks "导出excel" with the file name typed in the save dialog and the success box
    // answered, and waits for the export to end.
    void exportAs(TfmBetLog& w, const QString& typed)
    {
        ui->answerFile(typed);
        ui->answerDialog(0);
        w.btndownexcel->click();
        waitJob(w.ExportJob());
    }

    // The last question asked of the given kind.
    ScriptedUiServices::Asked last(const char* kind) const
    {
        for (auto it = ui->asked().rbegin(); it != ui->asked().rend(); ++it)
            if (it->kind == QLatin1String(kind))
                return *it;
        return {};
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int64_t accountId = 0;
    QTemporaryDir folder;
};

TEST_F(BetLogExportTest, ADateRangeWithoutPlansEndsWithNothingShown)
{
    plan(LotKind::DcSpf);
    auto w = open(0);
    ASSERT_EQ(w->RecordCount(), 1);
    w->dtp2->setDate(w->dtp2->date().addDays(-1));
    waitJob(w->LoadJob());
    ASSERT_EQ(w->RecordCount(), 0);

    const size_t asked = ui->asked().size();
    w->btndownexcel->click();
    EXPECT_FALSE(w->btndownexcel->isEnabled());
    waitJob(w->ExportJob());
    EXPECT_EQ(ui->asked().size(), asked);
    EXPECT_TRUE(w->btndownexcel->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// 45 single-match plans on three pages of the list: one row each under the header, in the order
// the service sends them, each cell of its kind.
TEST_F(BetLogExportTest, EveryPageOfTheListGoesIntoTheFile)
{
    for (int k = 0; k < 45; ++k)
        plan(LotKind::DcSpf, [k](vsvc::PlanRecord& r) {
            r.tm = k + 1;
            r.ra = 1.5;
            r.co = 1234;
            r.mkt = QStringLiteral("中奖优先");
            r.progress = 1;   // the grid shows "---" here; the file never does
        });
    auto w = open(0);
    ASSERT_EQ(w->nav->cb1->count(), 3);
    ASSERT_EQ(w->RecordCount(), 20);

    // The dialog starts in the documents folder (the test's home has one made here).
    ASSERT_TRUE(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    exportAs(*w, folder.filePath(QStringLiteral("report")));
    const QString path = folder.filePath(QStringLiteral("report.xlsx"));
    const ScriptedUiServices::Asked save = last("save");
    EXPECT_EQ(save.offered, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(QStringLiteral("北单过滤_") + kAccount));
    EXPECT_TRUE(save.text.contains(QStringLiteral("*.xlsx"))) << save.text.toStdString();
    EXPECT_TRUE(last("dialog").text.contains(QStringLiteral("导出成功！") + path)) << last("dialog").text.toStdString();
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_TRUE(w->btndownexcel->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->rows, 46);
    EXPECT_EQ(sheet->row(1).join(u','), QStringLiteral("期号,过关方式,过滤种类,原方案金额,过滤比例,过滤后金额,命中个数,"
                                                        "命中场次,倍数,预估奖金,过滤后中奖,方案状态,做单时间"));
    auto whole = Api::RunAndGet<TBetLogResult>([&](auto done) {
        TBetLogQuery q = w->Query();
        q.noPage = true;
        return Records::BetLog(nullptr, q, done);
    });
    ASSERT_TRUE(whole && whole->ok && whole->records.size() == 45u);
    for (int k = 0; k < 45; ++k) {
        const TPlanRecord& rec = whole->records[size_t(k)];
        const int row = k + 2;
        EXPECT_EQ(sheet->at(row, 9).value, double(rec.tm)) << row;
        EXPECT_TRUE(sheet->at(row, 9).number);
        EXPECT_EQ(sheet->shown(row, 11), QStringLiteral("1.50")) << row;   // "ra" as sent
        // The making time as the service wrote it, in a text cell.
        EXPECT_EQ(sheet->at(row, 13).text, rec.d) << row;
        EXPECT_EQ(sheet->at(row, 13).format, QStringLiteral("@"));
    }
    EXPECT_EQ(sheet->row(2).mid(0, 8).join(u'|'),
              QStringLiteral("26001|4串1|中奖优先|1,234.00|35%|2.00|0|0"));
    EXPECT_EQ(sheet->at(2, 4).value, 1234.0);
    EXPECT_EQ(sheet->at(2, 4).format, QStringLiteral("#,##0.00"));
}

// Each list's columns: the records as the service keeps them, written by the set of the list on
// show, each case a cell of one row (found by its order number in column 1).
TEST_F(BetLogExportTest, ColumnsOfEveryList)
{
    const QString r9Comb = QStringLiteral(R"([{"bo":1,"ct":9,"nu":3,"mu":1},{"bo":3,"ct":9,"nu":5,"mu":2}])");
    const int64_t comb = plan(LotKind::R9, [&](vsvc::PlanRecord& r) { r.cm = r9Comb; });
    const int64_t band = plan(LotKind::R9, [](vsvc::PlanRecord& r) {
        r.cm = QStringLiteral("1-5000");
        r.mkt = QStringLiteral("奖金优先");
    });
    auto dg = [&](int cat, const char* ggt, const std::function<void(vsvc::PlanRecord&)>& more = {}) {
        return plan(LotKind::Jc, [&](vsvc::PlanRecord& r) {
            r.dg = true;
            r.category = cat;
            r.ggt = QString::fromUtf8(ggt);
            r.cm = QStringLiteral("原过关");
            if (more)
                more(r);
        });
    };
    const int64_t single = dg(5, "1*1", [](vsvc::PlanRecord& r) {
        r.cb = 0;
        r.ca = 2.5;
        r.tm = 4;
        r.tb = 0;
        r.ra = 7.25;
    });
    const int64_t eight = dg(5, "8*1", [](vsvc::PlanRecord& r) { r.tb = 88.5; });
    const int64_t several = dg(5, "2*1,3*1");
    const int64_t other = dg(4, "1*1");
    const int64_t jc = plan(LotKind::Jc, [](vsvc::PlanRecord& r) {
        r.mkt = QStringLiteral("胜平负");
        r.sctd = QStringLiteral("智能");
        r.cb = 64.00016;
    });
    const int64_t sf = plan(LotKind::DcSf, [](vsvc::PlanRecord& r) { r.pbs = 88.43; });
    const int64_t task1 = task(LotKind::DcSpf, 2, 2, 2469, 4);
    const int64_t task2 = task(LotKind::DcSf, 2, 3, 30, 3);

    struct Cell {
        int64_t id;
        int column;
        QString shown;
    };
    struct Case {
        int index, tab;
        const char* headers;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {3, 0, "订单号,期号,奖金段,过滤种类,原方案金额,过滤比例,过滤后金额,命中场次,命中个数,倍数,过滤后中奖,方案状态,做单时间",
         {{comb, 3, QStringLiteral("1,3")}, {comb, 4, QStringLiteral("组合参数")},
          {band, 3, QStringLiteral("1-5000")}, {band, 4, QStringLiteral("奖金优先")}}},
        {4, 0, "订单号,过关方式,原方案金额,方案总金额,命中场次,命中个数,倍数,中奖金额,方案状态,做单时间",
         {{single, 2, QStringLiteral("单关")}, {single, 4, QStringLiteral("10.00")}, {single, 8, QStringLiteral("7.25")},
          {eight, 2, QStringLiteral("8串1")}, {eight, 8, QStringLiteral("88.50")},
          {several, 2, QStringLiteral("原过关")}, {other, 2, QStringLiteral("原过关")}}},
        {2, 0, "订单号,过关方式,过关种类,过滤类型,原方案金额,过滤比例,过滤后金额,总投入金额,命中个数,过滤后中奖,方案状态,做单时间",
         {{jc, 3, QStringLiteral("胜平负")}, {jc, 4, QStringLiteral("智能")}, {jc, 8, QStringLiteral("64.00")}}},
        {1, 0, "订单号,期号,过关方式,原方案金额,过滤比例,过滤后金额,命中个数,命中场次,倍数,预估奖金,过滤后中奖,方案状态,做单时间",
         {{sf, 2, QStringLiteral("26001")}, {sf, 5, QStringLiteral("35%")}, {sf, 10, QStringLiteral("88.43")}}},
        {0, 2, "订单号,期号,过关方式,过关类型,投注金额,倍数,分组,组内跳场,场次间隔,中奖总金额,任务状态,做单时间",
         {{task1, 4, QStringLiteral("奖金优先")}, {task1, 5, QStringLiteral("2,469.00")}, {task1, 6, QStringLiteral("2")},
          {task1, 8, QStringLiteral("0,1,0,0")}, {task1, 11, QStringLiteral("任务撤销")}}},
        {1, 2, "订单号,期号,过关方式,投注金额,倍数,分组,组内跳场,场次间隔,中奖总金额,任务状态,做单时间",
         {{task2, 4, QStringLiteral("30.00")}, {task2, 5, QStringLiteral("3")}, {task2, 10, QStringLiteral("已结算")}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.headers).substr(0, 40));
        auto w = open(c.index, c.tab);
        const QString path = folder.filePath(QStringLiteral("list%1.xlsx").arg(++n));
        exportAs(*w, path);
        const auto sheet = ReadXlsx(path);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->row(1).join(u','), QString::fromUtf8(c.headers));
        for (const Cell& cell : c.cells) {
            const int row = sheet->find(1, QString::number(cell.id));
            ASSERT_GT(row, 0) << cell.id;
            EXPECT_EQ(sheet->shown(row, cell.column), cell.shown) << cell.id << " column " << cell.column;
        }
    }
    // The prize band is a text cell: "1,3" stays a text. Money is a number of four decimals.
    const auto r9 = ReadXlsx(folder.filePath(QStringLiteral("list1.xlsx")));
    ASSERT_TRUE(r9);
    const TXlsxCell bands = r9->at(r9->find(1, QString::number(comb)), 3);
    EXPECT_FALSE(bands.number);
    EXPECT_EQ(bands.format, QStringLiteral("@"));
    const auto jcSheet = ReadXlsx(folder.filePath(QStringLiteral("list3.xlsx")));
    ASSERT_TRUE(jcSheet);
    const TXlsxCell invested = jcSheet->at(jcSheet->find(1, QString::number(jc)), 8);
    EXPECT_TRUE(invested.number);
    EXPECT_DOUBLE_EQ(invested.value, 64.0002);
    EXPECT_EQ(invested.format, QStringLiteral("#,##0.00"));
    // The file holds the amount's own digits, not a longer neighbour of it.
    EXPECT_EQ(invested.written, QStringLiteral("64.0002"));
    const auto sfSheet = ReadXlsx(folder.filePath(QStringLiteral("list4.xlsx")));
    ASSERT_TRUE(sfSheet);
    EXPECT_EQ(sfSheet->at(sfSheet->find(1, QString::number(sf)), 10).written, QStringLiteral("88.43"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// The columns and the name are those of the click: a tab switch before the reply changes neither.
TEST_F(BetLogExportTest, ATabSwitchBeforeTheReplyKeepsTheRequestedList)
{
    const int64_t id = task(LotKind::DcSf, 2, 1, 10, 0);
    plan(LotKind::DcSf);
    auto w = open(1, 2);
    ui->answerFile(folder.filePath(QStringLiteral("batch")));
    ui->answerDialog(0);
    w->btndownexcel->click();
    QThread* job = w->ExportJob();
    w->pg1->setCurrentIndex(0);
    waitJob(job);
    waitJob(w->LoadJob());
    EXPECT_TRUE(last("save").offered.endsWith(QStringLiteral("/胜负过关批量过滤_") + kAccount)) << last("save").offered.toStdString();
    const auto sheet = ReadXlsx(folder.filePath(QStringLiteral("batch.xlsx")));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->at(1, 4).text, QStringLiteral("投注金额"));
    EXPECT_EQ(sheet->rows, 2);
    EXPECT_EQ(sheet->shown(2, 1), QString::number(id));
    EXPECT_EQ(ui->unexpected(), 0);
}

// A name that gains ".xlsx" is asked about when that file exists; "否" writes nothing. A failed
// export leaves the file it would have replaced as it was.
TEST_F(BetLogExportTest, AnExistingFileIsAskedAboutAndKeptWhenTheExportFails)
{
    plan(LotKind::DcSpf);
    plan(LotKind::DcSf, [](vsvc::PlanRecord& r) { r.cm = QString(40000, u'3'); });   // too long for a cell
    const QString typed = folder.filePath(QStringLiteral("report.et"));
    const QString path = typed + QStringLiteral(".xlsx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    auto w = open(0);
    ui->answerFile(typed);
    ui->answerDialog(mrNo);
    w->btndownexcel->click();
    waitJob(w->ExportJob());
    EXPECT_TRUE(last("dialog").text.contains(path)) << last("dialog").text.toStdString();
    EXPECT_EQ(bytes(path), QByteArray("kept"));
    EXPECT_TRUE(w->btndownexcel->isEnabled());

    ui->answerFile(typed);
    ui->answerDialog(mrYes);
    ui->answerDialog(0);
    w->btndownexcel->click();
    waitJob(w->ExportJob());
    EXPECT_TRUE(last("dialog").text.contains(QStringLiteral("导出成功！") + path));
    const QByteArray written = bytes(path);
    const auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->shown(1, 1), QStringLiteral("期号"));

    auto sf = open(1);
    ui->answerFile(typed);
    ui->answerDialog(mrYes);
    ui->answerDialog(0);
    sf->btndownexcel->click();
    waitJob(sf->ExportJob());
    EXPECT_TRUE(last("dialog").text.contains(QStringLiteral("导出失败，请再次尝试！"))) << last("dialog").text.toStdString();
    EXPECT_EQ(bytes(path), written);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);   // nothing left beside it
    EXPECT_TRUE(sf->btndownexcel->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui->unexpected(), 0);
}

// One export at a time; a reply after the window has gone reaches nothing; a failed request shows
// its error and nothing else.
TEST_F(BetLogExportTest, OneExportAtATimeAndNoReplyAfterTheWindow)
{
    plan(LotKind::DcSpf);
    auto w = open(0);
    const size_t asked = ui->asked().size();
    w->btndownexcel->click();
    QPointer<QThread> job = w->ExportJob();
    ASSERT_TRUE(job);
    EXPECT_FALSE(w->btndownexcel->isEnabled());
    w->btndownexcel->click();
    w->btndownexcelClick();
    EXPECT_EQ(w->ExportJob(), job.data());
    w.reset();
    waitJob(job);
    EXPECT_EQ(ui->asked().size(), asked);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    auto again = open(0);
    service.reset();
    ui->answerDialog(0);
    again->btndownexcel->click();
    waitJob(again->ExportJob());
    ASSERT_EQ(ui->asked().size(), asked + 1);
    EXPECT_EQ(ui->asked().back().kind, QStringLiteral("dialog"));
    EXPECT_TRUE(again->btndownexcel->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST(BetLogExportNames, DefaultNameAndWrittenName)
{
    struct Case {
        int index;
        const char* text;
        int tab;
        const char* name;
    };
    const Case names[] = {
        {0, "北单过滤", 0, "北单过滤_u1"},        {0, "北单过滤", 2, "北单批量过滤_u1"},
        {1, "胜负过关", 1, "胜负过关_u1"},        {1, "胜负过关", 2, "胜负过关批量过滤_u1"},
        {2, "竞彩过滤", 0, "竞彩过滤_u1"},        {3, "任选九场", 1, "任选九场_u1"},
        {4, "竞彩投注", 0, "竞彩投注_u1"},        {-1, "", 0, "_u1"},
    };
    for (const Case& c : names)
        EXPECT_EQ(BetLogExportName(c.index, QString::fromUtf8(c.text), c.tab, QStringLiteral("u1")),
                  QString::fromUtf8(c.name));
    const std::pair<const char*, const char*> files[] = {
        {"report", "report.xlsx"},         {"report.xlsx", "report.xlsx"}, {"report.et", "report.et.xlsx"},
        {"report.xls", "report.xls"},      {"report.XLS", "report.XLS.xlsx"},
    };
    for (const auto& [chosen, written] : files)
        EXPECT_EQ(ExportFileName(QString::fromUtf8(chosen)), QString::fromUtf8(written));
}
}
