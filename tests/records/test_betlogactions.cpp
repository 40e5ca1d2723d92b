// What a double click on a plan row of the bet log and of a batch task's plan panel does, against
// a fresh local service over HTTP with the dialogs and boxes scripted: the cells that do nothing,
// the refusals, the project windows and what each is given, modifying an entrusted plan's matches,
// buying again, the remark of a test plan, and a second double click while an action runs.
#include "ContentDemoPlans.h"
#include "BetLogWindow.h"
#include "RecordsFixture.h"
#include "SavedCodeFiles.h"
#include "ScriptedSite.h"

#include "api/ApiEvent.h"
#include "api/ApiGet.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/frmBetBatchDetail.h"
#include "records/frmBetLogBatch.h"
#include "records/frmMProjInfo.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfoJchhDs.h"
#include "records/frmProjInfohh.h"
#include "records/frmmv.h"
#include "records/frmr9combset.h"
#include "records/uGuogLaunch.h"
#include "shell/uGuogTools.h"
#include "ui/codes/frmSaveCode.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/uGridCell.h"
#include "ui/kit/uPageNav.h"
#include "ui/purchase/frmDgConfirm.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

using B = TfmBetLog;

// Each test puts its plans at the head of their lists, opens a window, scripts the answers on ui
// and double-clicks row 0. The scripted answers are queued before the click, because a dialog is
// answered while the double click is still being handled.
class BetLogActionsTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        // The setting is written after the base's SetUp, so it stands when the test body opens its
        // first bet log.
        RecordsFixture::SetUp();
        UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
    }

    // Looks the plan up by its key, so a name may itself contain a colon: "codes:dc" is searched
    // as the prefix followed by "content:codes:dc". Head checks that the id is positive.
    int64_t PlanId(const QString& name)
    {
        return JsonRead::Whole(service->db().queryOne("SELECT id FROM plans WHERE plan_key = ?",
                                                      {std::string(vsvc::DemoPlanKeyPrefix) + "content:" + name.toStdString()}),
                               "id");
    }
    // Puts the plan at the head of its list (made now); sql, when given, runs on its record
    // first with the plan's id as its one argument.
    int64_t Head(const QString& name, const char* sql = nullptr)
    {
        // The change in sql and the new time both go straight into the service's database, so a
        // window or panel shows them only once it loads its list again. Call this before open() or
        // records(), or reload afterwards.
        const int64_t id = PlanId(name);
        EXPECT_GT(id, 0) << name.toStdString();
        if (sql)
            service->db().exec(sql, {id});
        // Each later than the one before, so the last one heads the list.
        const QDateTime made = service->now().addSecs(-600 + m_headed++);
        // The first call stamps ten minutes before the service's present, the next 599 seconds
        // before, and so on. The one-second steps keep the order distinct in a column that holds
        // whole seconds, and the times stay in the past for the first 600 calls.
        service->db().exec("UPDATE plans SET created = ? WHERE id = ?",
                           {made.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), id});
        return id;
    }
    // Reads the service's own record, so a test can tell what was stored from what the grid merely
    // shows. The column name is pasted into the SQL and must be a literal from the test; only the
    // id is bound.
    QString Stored(const char* column, int64_t id)
    {
        return JsonRead::Text(service->db().queryOne(std::string("SELECT ") + column + " AS v FROM plans WHERE id = ?",
                                                     {id}),
                              "v");
    }

    // The bet log on list index (cbblt) and tab, its page waited for.
    std::unique_ptr<B> open(int index, int tab = 0)
    {
        // The caller owns the window and it goes with the scope. Tests that open several in turn
        // rely on this, since each window then loads the list afresh.
        auto w = OpenBetLogOn(index, tab);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    static QString cell(const B& w, int row, int col)
    {
        // A cell without an item reads as empty text, whose toLongLong() is 0. A wait comparing
        // row 0's id with a plan's id therefore just keeps waiting while the grid is still being
        // filled.
        const QTableWidgetItem* item = w.gl1->item(row, col);
        return item ? item->text() : QString();
    }
    // A double click of the pointer on a cell of the grid (a click, then the double click).
    static void dbl(QTableWidget* grid, int row, int col) { DoubleClickCell(grid, row, col); }
    // Number of Head calls so far. googletest builds a new fixture for each test, so it starts at
    // 0 every time.
    int m_headed = 0;
    // The real plans of list ltid over the last two months as the service lists them.
    std::vector<TPlanRecord> records(int ltid)
    {
        // Asks for the whole list in one answer instead of a page. On failure the expectation is
        // recorded and an empty vector comes back, so callers assert the size before they index
        // it.
        TBetLogQuery q;
        q.ltid = ltid;
        q.noPage = true;
        q.end = service->now().date();
        q.start = q.end.addMonths(-2);
        auto log = Api::RunAndGet<TBetLogResult>([&](auto done) { return Records::BetLog(nullptr, q, done); });
        EXPECT_TRUE(log && log->ok);
        return log && log->ok ? log->records : std::vector<TPlanRecord>();
    }
    // A batch task's plan panel of kind lot holding plans, on screen.
    static std::unique_ptr<TBetBatchDetail> panelOf(uint8_t lot, std::vector<TPlanRecord> plans)
    {
        // The records are handed to the panel directly, without a request of its own, so a test
        // decides their number and order. FLot is set before the rows, so the panel already has
        // its kind when it takes them.
        auto panel = std::make_unique<TBetBatchDetail>();
        panel->resize(950, 300);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->FLot = RecordLotOf(lot);
        TBatchTaskPlans v;
        v.ok = v.hasList = true;
        v.plans = std::move(plans);
        panel->SetRowDataJson(v);
        return panel;
    }
    int dialogs() const
    {
        // Counts over the whole test, not since the last case. Other kinds of question in the list
        // are left out.
        int n = 0;
        for (const auto& a : ui->asked())
            n += a.kind == QLatin1String("dialog");
        return n;
    }
};

// Text written into the memo as an input method commits it (how Chinese text arrives).
void Write(QWidget* memo, const QString& text)
{
    // The committed text replaces the selection if there is one, otherwise it goes in at the
    // cursor. sendEvent delivers at once, so the memo holds the text on return.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(memo, &commit);
}

// The answer to the modify-matches window of an entrusted single-match plan (id): its last
// match, the finished one, replaced by another on sale and "保存方案" pressed; newmid what it gave.
std::function<int(QDialog*)> SaveChangedLastMatch(int64_t id, QString& newmid)
{
    // newmid is held by reference, so the caller's string must outlive the double click that opens
    // the window; id is copied.
    return [id, &newmid](QDialog* d) {
        auto* m = qobject_cast<TfmMProjInfo*>(d);
        EXPECT_NE(m, nullptr);
        // The lambda returns an int, where googletest's ASSERT macros do not compile. Hence an
        // expectation followed by an explicit return before m is used.
        if (!m)
            return int(mrCancel);
        EXPECT_EQ(m->faid, id);
        EXPECT_EQ(m->clot, 1);
        // Offset 2 past the header rows is the third match row, so the plan used here has to have
        // its last match there.
        const int last = TfmMProjInfo::HeaderRows + 2;
        // The choices may arrive after the window opens. Entry 1 is read next, so at least two
        // entries have to be there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m->EditorItems(last).size() > 1; }, 10000));
        // An entry is comma-separated text and ChooseMatch takes its first part: "12,a,b" would
        // give "12".
        m->ChooseMatch(last, m->EditorItems(last)[1].section(u',', 0, 0));
        m->btnok->click();
        // Read here because the window is only sure to exist while its answer runs.
        newmid = m->newmid;
        return m->result();
    };
}

// A dialog answer that records the class of the window asked and closes it.
std::function<int(QDialog*)> Note(QString& shown)
{
    return [&shown](QDialog* d) {
        // metaObject() is virtual, so this is the name of the class actually created, not of a
        // base class. If no dialog is asked, shown stays empty.
        shown = QString::fromLatin1(d->metaObject()->className());
        return int(mrCancel);
    };
}

} // namespace

TEST_F(BetLogActionsTest, CellsThatDoNothing)
{
    // Three plans on three lists (0, 2 and 4), so none pushes another off row 0. The record
    // changes bring about the row states that the cases below name.
    Head(QStringLiteral("dc"), "UPDATE plan_records SET cm = '' WHERE plan_id = ?");
    Head(QStringLiteral("jc"), "UPDATE plan_records SET fkt = '混合过滤', ts = 1, ps = 0 WHERE plan_id = ?");
    Head(QStringLiteral("hh-dg"));
    struct Case {
        const char* name;
        int list;
        std::vector<int> columns;
    };
    // List 2 appears twice: once for the cells that are dead only because of this row's state,
    // once for columns that hold no action at all.
    const Case cases[] = {
        {"a row without pass type", 0, {B::ColCo, B::ColCa, B::ColHits, B::ColAction}},
        {"a jingcai row whose action reads ---", 2, {B::ColCo, B::ColCa, B::ColHits, B::ColPrize, B::ColAction}},
        {"the proxy-bet list's code-list cells", 4, {B::ColHits, B::ColHitMatches, B::ColPrize}},
        {"cells that are no action", 2, {B::ColIssue, B::ColMultiple, B::ColStatus, B::ColTime}},
    };
    for (const Case& c : cases) {
        auto w = open(c.list);
        ASSERT_GT(w->RecordCount(), 0) << c.name;
        // The name of the case selects this check, so renaming it without the "---" would silently
        // drop the proof that the row is in the intended state.
        if (c.list == 2 && std::string(c.name).find("---") != std::string::npos)
            ASSERT_EQ(cell(*w, 0, B::ColAction), QStringLiteral("---")) << c.name;
        for (int col : c.columns)
            dbl(w->gl1, 0, col);
        // The header row.
        QHeaderView* header = w->gl1->horizontalHeader();
        // The point lies 4 pixels inside the left edge of a column whose cells do act on other
        // rows, at half the header's height. It is sent to the viewport, which is what receives a
        // header's mouse events.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(header->sectionViewportPosition(B::ColCo) + 4, header->height() / 2));
        // No answer was scripted in this test, so the total must still be 0 after each case.
        // FCanClick still being true shows that no ignored click left the rows locked.
        EXPECT_EQ(dialogs(), 0) << c.name;
        EXPECT_TRUE(w->FCanClick) << c.name;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, RefusalsAndTheWindowsStillOpen)
{
    // The choose-9 plan is on list 3. The other two are both on list 0, but type = 1 moves the
    // later one to tab 1, so the entrusted plan stays on row 0 of tab 0.
    const int64_t r9 = Head(QStringLiteral("r9"), "UPDATE plans SET hash = '' WHERE id = ?");
    Head(QStringLiteral("modify:dc-later-done"));
    const int64_t test = Head(QStringLiteral("codes:dc"), "UPDATE plans SET type = 1 WHERE id = ?");
    // A second statement because Head runs only one. With cd = 0 saving is refused; the last test
    // sets cd = 1 and the same cell saves.
    service->db().exec("UPDATE plan_records SET cd = 0 WHERE plan_id = ?", {test});
    struct Case {
        const char* name;
        int list, tab, column;
        QString box;        // the error box, or
        QString window;     // the window opened
    };
    const QString noCodes = QStringLiteral("号码尚未制作请稍候再查看!");
    const QString notYet = QStringLiteral("测试方案需要等本期销售截止后才可以保存!");
    const QString entrusted = QStringLiteral("委托方案未出票前不允许查看！");
    // Each case fills either box or window and leaves the other empty. The last three show that
    // the same test plan refuses only the save, while its content and code list still open.
    const Case cases[] = {
        {"choose 9 without hash", 3, 0, B::ColCo, noCodes, {}},
        {"choose 9 without hash, its action", 3, 0, B::ColAction, noCodes, {}},
        {"entrusted, not ticketed: content", 0, 0, B::ColCo, entrusted, {}},
        {"entrusted, not ticketed: codes", 0, 0, B::ColPrize, entrusted, {}},
        {"test plan not downloadable: save", 0, 1, B::ColCa, notYet, {}},
        {"test plan not downloadable: content", 0, 1, B::ColCo, {}, QStringLiteral("TfmProjInfo")},
        {"test plan not downloadable: code list", 0, 1, B::ColHits, {}, QStringLiteral("TfmProjInfoJcDs")},
    };
    for (const Case& c : cases) {
        auto w = open(c.list, c.tab);
        ASSERT_GT(w->RecordCount(), 0) << c.name;
        if (c.list == 3)
            ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), r9) << c.name;
        const size_t before = ui->asked().size();
        QString shown;
        // A window is answered by noting its class and cancelling, an error box by OK. For a box
        // shown stays empty, which is what c.window holds then, so one comparison below serves
        // both.
        if (c.box.isEmpty())
            ui->answerDialog(Note(shown));
        else
            ui->answerDialog(mrOk);
        dbl(w->gl1, 0, c.column);
        // Asserted rather than expected, because back() below must be the question of this very
        // case.
        ASSERT_EQ(ui->asked().size(), before + 1) << c.name;
        if (!c.box.isEmpty())
            EXPECT_TRUE(ui->asked().back().text.contains(c.box)) << c.name;
        EXPECT_EQ(shown, c.window) << c.name;
        // A refusal has to unlock the rows and take back the wait cursor just as a finished action
        // does; otherwise the window would stay dead after the first error box.
        EXPECT_TRUE(w->FCanClick) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, ProjectWindowsTakeTheRowsValues)
{
    // The expected values come from the service's own plans, so the cases compare what a window
    // was given with the source and not with copied constants.
    const ContentDemoPlan bf = FindContentDemoPlan(*service, "bf");
    const ContentDemoPlan jc = FindContentDemoPlan(*service, "codes:jc");
    const ContentDemoPlan r9 = FindContentDemoPlan(*service, "r9");
    struct Case {
        const char* name;
        QString plan;
        int list, column;
        std::function<void(QDialog*)> check;
    };
    // The checks are void lambdas, so an ASSERT inside one ends only that check. The dialog is
    // still answered and the loop goes on.
    const Case cases[] = {
        {"score plan content", QStringLiteral("bf"), 0, B::ColCo,
         [&](QDialog* d) {
             // A content window gets the hash with an "o" appended, so "abc" would arrive as
             // "abco". The codes window in the next case gets the bare hash of the same plan.
             auto* w = qobject_cast<TfmProjInfoDcBf*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->hash, bf.hash + u'o');
             EXPECT_EQ(w->mid, bf.mid);
             EXPECT_EQ(w->issue, bf.issue);
         }},
        {"score plan codes", QStringLiteral("bf"), 0, B::ColHitMatches,
         [&](QDialog* d) {
             auto* w = qobject_cast<TfmProjInfoCodeDcBf*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->hash, bf.hash);
             EXPECT_EQ(w->mid(), bf.mid);
             EXPECT_EQ(w->sft, 3);
         }},
        {"jingcai codes", QStringLiteral("codes:jc"), 2, B::ColPrize,
         [&](QDialog* d) {
             // qobject_cast also accepts derived classes, so the class name is compared as well to
             // pin down the exact window.
             auto* w = qobject_cast<TfmProjInfoJcDs*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->metaObject()->className(), std::string("TfmProjInfoJcDs"));
             EXPECT_EQ(w->hash, jc.hash);
             EXPECT_EQ(w->mid(), jc.mid);
             EXPECT_EQ(w->SP(), jc.sp);
             EXPECT_EQ(w->clot, 10);
             EXPECT_EQ(w->sft, 3);
             EXPECT_EQ(w->multi, 2);
             EXPECT_FALSE(w->je.isEmpty());
             EXPECT_TRUE(w->issue.isEmpty());
         }},
        {"mixed jingcai content", QStringLiteral("hh"), 2, B::ColCo,
         [&](QDialog* d) { EXPECT_NE(qobject_cast<TfmProjInfohh*>(d), nullptr); }},
        {"mixed jingcai codes", QStringLiteral("hh"), 2, B::ColHits,
         [&](QDialog* d) { EXPECT_NE(qobject_cast<TfmProjInfoJchhDs*>(d), nullptr); }},
        {"proxy-bet list, amount before", QStringLiteral("hh-dg"), 4, B::ColCo,
         [&](QDialog* d) {
             // A row of the proxy-bet list has to pass its origin on through blotDaiGo.
             auto* w = qobject_cast<TfmProjInfoJcHH*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_TRUE(w->blotDaiGo);
         }},
        {"proxy-bet list, amount after", QStringLiteral("hh-dg"), 4, B::ColCa,
         [&](QDialog* d) { EXPECT_NE(qobject_cast<TfmProjInfoJcHH*>(d), nullptr); }},
        {"proxy-bet list, one pass", QStringLiteral("jc-dg"), 4, B::ColCa,
         [&](QDialog* d) {
             auto* w = qobject_cast<TfmProjInfo*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_TRUE(w->blotDaiGo);
         }},
        {"choose 9 content", QStringLiteral("r9"), 3, B::ColCo,
         [&](QDialog* d) {
             // For choose 9 the window's mid takes the plan's issue, not its match ids. The codes
             // case below expects the same.
             auto* w = qobject_cast<TfmProjInfo*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->mid, r9.issue);
             EXPECT_EQ(w->hash, r9.hash + u'o');
             EXPECT_EQ(w->clot, 20);
         }},
        {"choose 9 codes", QStringLiteral("r9"), 3, B::ColHits,
         [&](QDialog* d) {
             auto* w = qobject_cast<TfmProjInfoJcDs*>(d);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->mid(), r9.issue);
             EXPECT_EQ(w->hash, r9.hash);
         }},
        {"choose 9 combination parameters", QStringLiteral("r9"), 3, B::ColFilterKind,
         [&](QDialog* d) {
             // The total is the sum of nu times mu over the two entries that the loop writes into
             // cm: 4 * 2 + 6 * 1 = 14. showjson is asserted first, since without it there would be
             // nothing to add up.
             auto* w = qobject_cast<Tfmr9combset*>(d);
             ASSERT_NE(w, nullptr);
             ASSERT_TRUE(w->showjson.has_value());
             EXPECT_EQ(w->TotalBets(), 4 * 2 + 6);
         }},
    };
    for (const Case& c : cases) {
        // The plan is headed again for each case, because cases share lists: on list 2, "hh" has
        // to come above the "codes:jc" plan of an earlier case to be on row 0.
        if (c.column == B::ColFilterKind)
            Head(c.plan, "UPDATE plan_records SET cm = '[{\"bo\":9,\"ct\":1,\"nu\":4,\"mu\":2},"
                         "{\"bo\":8,\"ct\":2,\"nu\":6,\"mu\":1}]' WHERE plan_id = ?");
        else if (c.plan == QStringLiteral("hh"))
            Head(c.plan, "UPDATE plan_records SET fkt = '混合过滤' WHERE plan_id = ?");
        else
            Head(c.plan);
        auto w = open(c.list);
        ASSERT_GT(w->RecordCount(), 0) << c.name;
        // Without this flag a case whose double click opened nothing would pass, as its check
        // would never have run.
        bool seen = false;
        ui->answerDialog([&](QDialog* d) {
            seen = true;
            c.check(d);
            // The rows are locked for as long as the window is open and freed after it closes,
            // which the expectation after the double click confirms.
            EXPECT_FALSE(w->FCanClick) << c.name;
            return int(mrCancel);
        });
        dbl(w->gl1, 0, c.column);
        EXPECT_TRUE(seen) << c.name;
        EXPECT_TRUE(w->FCanClick) << c.name;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, ASecondDoubleClickDuringAnActionIsIgnored)
{
    Head(QStringLiteral("codes:dc"));
    auto w = open(0);
    // The nested clicks go to row 1 as well as row 0, so at least two plans are needed.
    ASSERT_GT(w->RecordCount(), 1);
    int asked = 0;
    ui->answerDialog([&](QDialog*) {
        ++asked;
        // Runs inside the first double click. One nested click goes to another row and one to
        // another cell of the same row, so a lock kept per cell or per row would not be enough.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        dbl(w->gl1, 1, B::ColCo);
        dbl(w->gl1, 0, B::ColHits);
        return int(mrCancel);
    });
    dbl(w->gl1, 0, B::ColCo);
    // asked counts runs of the scripted answer, while ui->asked() also lists questions nobody
    // scripted. Both must be 1 for the nested clicks to have asked nothing.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(w->FCanClick);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The codes' download held at a stand-in of the code-file address while the tab changes and
// the new page's rows are double-clicked: the lock stays with the save until it ends, nothing
// runs twice, and the plan clicked is the one saved.
TEST_F(BetLogActionsTest, ATabChangeDuringADownloadKeepsTheRowsLocked)
{
    // One real and one test plan, each at the head of its own tab, so the row 0 clicked during the
    // download is a different plan from the row 0 being saved.
    const int64_t id = Head(QStringLiteral("save:dc45"));
    const int64_t test = Head(QStringLiteral("bf"), "UPDATE plans SET type = 1 WHERE id = ?");
    auto w = open(0);
    ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), id);
    const QString hash = w->RowAt(0)->rec.h;
    // The true file is fetched before CodeDownUrl is redirected, so the held request can later be
    // answered with the content the save expects.
    const std::optional<TApiGetReply> codes = Api::RunAndGet<TApiGetReply>(
        [&](auto done) { return Api::Get(nullptr, Records::CodeFileAddress(hash, QStringLiteral("F")), 10000, done); });
    ASSERT_TRUE(codes && codes->ok);

    ScriptedSite site;
    site.hold = true;
    // CodeDownUrl is global. It is put back right after the double click, and the checks in
    // between are EXPECTs, which do not leave the test early and skip that.
    const QString realCodes = CodeDownUrl;
    CodeDownUrl = site.url() + QStringLiteral("/dl/co2/");
    // Called while the save waits for its reply, inside the double click further down. The
    // download goes on only once Answer is called at the end.
    site.onHeld = [&](QTcpSocket* download) {
        EXPECT_FALSE(w->FCanClick);
        w->pg1->setCurrentIndex(1);
        // The new page must really be in the grid before the lock is checked again: it is the
        // reload of the rows that might have released it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell(*w, 0, B::ColId).toLongLong() == test; }, 10000));
        EXPECT_FALSE(w->FCanClick);
        // Three cells that would each start something on the test plan: saving codes, showing
        // content, editing the remark.
        dbl(w->gl1, 0, B::ColCa);
        dbl(w->gl1, 0, B::ColCo);
        dbl(w->gl1, 0, B::ColRemark);
        ScriptedSite::Answer(download, codes->body);
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.txt"));
    int formats = 0;
    // The answers are used in this order: the format dialog, the file name, the closing box. Those
    // three are the only questions expected below.
    ConfirmSaveDialog<Tfmsavecode>(*ui, [&](Tfmsavecode*) { ++formats; });
    ui->answerFile(file);
    ui->answerDialog(mrOk);   // "号码保存完毕！"
    dbl(w->gl1, 0, B::ColCa);
    CodeDownUrl = realCodes;
    // A single request, for the hash of the plan first clicked. A save that read the row again
    // after the tab change would have asked for the other plan.
    EXPECT_EQ(site.paths, QStringList{QStringLiteral("/dl/co2/") + hash + QStringLiteral("F")});
    EXPECT_EQ(formats, 1);
    EXPECT_EQ(ui->asked().size(), 3u);
    EXPECT_EQ(GbkLines(file).size(), 45);
    EXPECT_TRUE(w->FCanClick);
    EXPECT_EQ(w->pg1->currentIndex(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The page is reloaded with another plan on top while a remark's memo is open: the remark goes
// to the plan clicked and shows on that plan's row, wherever it now is.
TEST_F(BetLogActionsTest, ARemarkFollowsItsPlanWhenThePageChangesMeanwhile)
{
    const int64_t first = Head(QStringLiteral("bf"), "UPDATE plans SET type = 1, remark = '' WHERE id = ?");
    auto w = open(0, 1);
    ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), first);
    // Stays 0 if the memo never opens, so the assertion after the double click also proves that
    // the answer ran.
    int64_t other = 0;
    ui->answerDialog([&](QDialog* d) {
        auto* m = qobject_cast<Tfrmmv*>(d);
        EXPECT_NE(m, nullptr);
        if (!m)
            return int(mrCancel);
        // The new plan goes in and the list is reloaded while the memo is still open, so row 0 no
        // longer is the plan clicked when the remark is saved.
        other = Head(QStringLiteral("codes:dc"), "UPDATE plans SET type = 1, remark = '' WHERE id = ?");
        w->cb1Change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell(*w, 0, B::ColId).toLongLong() == other; }, 10000));
        m->memo_mesaje->selectAll();
        Write(m->memo_mesaje, QStringLiteral("跟单"));
        m->btnsave->click();
        return m->result();
    });
    dbl(w->gl1, 0, B::ColRemark);
    ASSERT_GT(other, 0);
    // The remark may reach the service after the double click has returned, hence the wait.
    // Checking the other plan only afterwards makes its empty remark meaningful.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored("remark", first) == QStringLiteral("跟单"); }, 10000));
    EXPECT_EQ(Stored("remark", other), QString());
    // The clicked plan has moved from row 0 to row 1, and its text has to be found by plan and not
    // by the old row number.
    ASSERT_EQ(cell(*w, 1, B::ColId).toLongLong(), first);
    EXPECT_EQ(cell(*w, 1, B::ColRemarkText), QStringLiteral("跟单"));
    EXPECT_EQ(cell(*w, 0, B::ColRemarkText), QString());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, ActionColumnModifiesOrBuysAgain)
{
    // An entrusted single-match plan: a saved change of its finished match replaces the row's ids.
    const int64_t dc = Head(QStringLiteral("modify:dc-later-done"));
    {
        auto w = open(0);
        ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), dc);
        const QString before = cell(*w, 0, B::ColMatches);
        QString newmid;
        // Answers are taken in the order given: first the window that changes the match, then the
        // box that confirms it.
        ui->answerDialog(SaveChangedLastMatch(dc, newmid));
        ui->answerDialog(mrOk);   // "方案修改成功！"
        dbl(w->gl1, 0, B::ColAction);
        ASSERT_FALSE(newmid.isEmpty());
        EXPECT_NE(newmid, before);
        // Checked in the grid and in the database, since the row could be updated without the
        // service having stored the change, or the other way round.
        EXPECT_EQ(cell(*w, 0, B::ColMatches), newmid);
        EXPECT_EQ(Stored("mid", dc), newmid);
    }
    // A choose-9 modification closed with OK gives no match ids: the row keeps its own.
    Head(QStringLiteral("r9"), "UPDATE plan_records SET cat = 4, ts = 1 WHERE plan_id = ?");
    {
        auto w = open(3);
        const QString before = cell(*w, 0, B::ColMatches);
        ASSERT_FALSE(before.isEmpty());
        // OK without a saved change leaves newmid unset. The row must not take that over, or its
        // match ids would be wiped.
        ui->answerDialog([&](QDialog* d) {
            EXPECT_NE(qobject_cast<TfmMProjInfo*>(d), nullptr);
            return int(mrOk);
        });
        dbl(w->gl1, 0, B::ColAction);
        EXPECT_EQ(cell(*w, 0, B::ColMatches), before);
    }
    // "购买方案" of a saved plan opens the purchase's confirmation.
    Head(QStringLiteral("dc"), "UPDATE plan_records SET ps = 4, cat = 1, ts = 0 WHERE plan_id = ?");
    {
        auto w = open(0);
        // The action depends on what the cell offers, so the text is confirmed before the click.
        // "dc" was headed after the plan modified above and thus sits on top of the same list.
        ASSERT_EQ(cell(*w, 0, B::ColAction), QStringLiteral("购买方案"));
        QString shown;
        ui->answerDialog(Note(shown));
        dbl(w->gl1, 0, B::ColAction);
        EXPECT_EQ(shown, QStringLiteral("TfmDgConfirm"));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, BatchPanelRowsRefuseViewingButModify)
{
    // The panel holds plans of the single-match list; the entrusted one sits on page 2.
    const int64_t id = Head(QStringLiteral("modify:dc-later-done"));
    const std::vector<TPlanRecord> log = records(1);
    // Eleven are needed: ten to fill page 1 and the entrusted one to open page 2.
    ASSERT_GE(log.size(), 11u);
    ASSERT_EQ(log[0].id, id);
    // Takes log[1] to log[10], ten plans. Appending log[0] puts the entrusted plan at index 10 of
    // the panel's data, which is row 0 of page 2.
    std::vector<TPlanRecord> plans(log.begin() + 1, log.begin() + 11);
    plans.push_back(log[0]);
    const auto owned = panelOf(1, plans);
    TBetBatchDetail& panel = *owned;
    panel.ShowPage(2);
    ASSERT_EQ(GridText(panel.glbatd, 0, TBetBatchDetail::ColId).toLongLong(), id);

    for (int col : {TBetBatchDetail::ColCo, TBetBatchDetail::ColHits, TBetBatchDetail::ColPrize}) {
        ui->answerDialog(mrOk);
        dbl(panel.glbatd, 0, col);
    }
    ASSERT_EQ(ui->asked().size(), 3u);
    for (const auto& a : ui->asked())
        EXPECT_TRUE(a.text.contains(QStringLiteral("委托方案未出票前不允许查看！")));
    // These columns hold no action, so the number of questions stays at the three refusals above.
    for (int col : {TBetBatchDetail::ColBets, TBetBatchDetail::ColStatus, TBetBatchDetail::ColTime})
        dbl(panel.glbatd, 0, col);
    EXPECT_EQ(ui->asked().size(), 3u);

    QString newmid;
    ui->answerDialog(SaveChangedLastMatch(id, newmid));
    ui->answerDialog(mrOk);   // "方案修改成功！"
    dbl(panel.glbatd, 0, TBetBatchDetail::ColAction);
    ASSERT_FALSE(newmid.isEmpty());
    // Row 0 of page 2 is index 10 of the data. A panel that used the row number without the page
    // would have changed plans[0], which the second check on the data rules out.
    EXPECT_EQ(GridText(panel.glbatd, 0, TBetBatchDetail::ColMatches), newmid);
    EXPECT_EQ(panel.RowDataJson().plans[10].m, newmid);
    EXPECT_NE(panel.RowDataJson().plans[0].m, newmid);
    EXPECT_TRUE(panel.FCanClick);

    // A plan that may be seen opens its content and its codes with the panel's kind.
    panel.ShowPage(1);
    struct Case {
        int column;
        const char* window;
    };
    // Row 0 of page 1 is log[1], a plan that is not the entrusted one. The window class follows
    // from the column and the single-match kind given to panelOf.
    for (const Case c : {Case{TBetBatchDetail::ColCo, "TfmProjInfo"}, Case{TBetBatchDetail::ColHitMatches, "TfmProjInfoJcDs"}}) {
        bool seen = false;
        ui->answerDialog([&](QDialog* d) {
            seen = true;
            EXPECT_EQ(d->metaObject()->className(), std::string(c.window));
            EXPECT_FALSE(panel.FCanClick);
            return int(mrCancel);
        });
        dbl(panel.glbatd, 0, c.column);
        EXPECT_TRUE(seen) << c.window;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, RemarkOfATestPlan)
{
    // A score test plan of the single-match list: the service finds it under the list's kind.
    const int64_t id = Head(QStringLiteral("bf"), "UPDATE plans SET type = 1, remark = '查看' WHERE id = ?");
    const QString placeholder = QStringLiteral("请输入备注内容...");
    struct Case {
        const char* name;
        std::function<void(Tfrmmv*)> act;
        int result;
        QString stored;   // at the service afterwards
    };
    // The click goes to the viewport because that is where a scrolling text widget gets its mouse
    // events.
    auto click = [](Tfrmmv* d) { QTest::mouseClick(d->memo_mesaje->viewport(), Qt::LeftButton); };
    // The cases run in order on one plan, and each starts from the remark the last one left. The
    // third sees the blanks typed in the second, although the service stored the text trimmed. The
    // fourth writes 260 characters and finds 255 stored.
    const Case cases[] = {
        {"the placeholder unchanged saves an empty remark", [](Tfrmmv*) {}, mrOk, QString()},
        {"a click empties it, typing writes", [&](Tfrmmv* d) {
             click(d);
             Write(d->memo_mesaje, QStringLiteral("  看好主队  "));
         }, mrOk, QStringLiteral("看好主队")},
        {"the memo opens on the remark; 取消 keeps it", [&](Tfrmmv* d) {
             EXPECT_EQ(d->memo_mesaje->toPlainText(), QStringLiteral("  看好主队  "));
             EXPECT_FALSE(d->IsPlaceholderColour());
             QTest::keyClicks(d->memo_mesaje, QStringLiteral("x"));
             d->btencancel->click();
         }, mrCancel, QStringLiteral("看好主队")},
        {"255 characters are stored", [&](Tfrmmv* d) {
             d->memo_mesaje->selectAll();
             Write(d->memo_mesaje, QString(260, QChar(u'备')));
         }, mrOk, QString(255, QChar(u'备'))},
    };
    // One window serves all the cases, so the memo opens on what the grid holds and not on a
    // freshly loaded list.
    auto w = open(0, 1);
    ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), id);
    ASSERT_EQ(cell(*w, 0, B::ColRemark), QStringLiteral("查看"));
    for (const Case& c : cases) {
        const int before = int(ui->asked().size());
        ui->answerDialog([&](QDialog* d) {
            auto* m = qobject_cast<Tfrmmv*>(d);
            EXPECT_NE(m, nullptr) << c.name;
            if (!m)
                return int(mrCancel);
            EXPECT_EQ(m->windowTitle(), QStringLiteral("备注"));
            // A placeholder is shown fully selected, so typed text replaces it instead of being
            // added to it.
            if (m->IsPlaceholderColour())
                EXPECT_EQ(m->memo_mesaje->textCursor().selectedText(), placeholder) << c.name;
            c.act(m);
            // The case that presses 取消 has already closed the window. The others leave it open and
            // are saved here.
            if (m->isVisible())
                m->btnsave->click();
            return m->result();
        });
        dbl(w->gl1, 0, B::ColRemark);
        ASSERT_EQ(int(ui->asked().size()), before + 1) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Stored("remark", id) == c.stored; }, 10000))
            << c.name << " " << Stored("remark", id).toStdString();
        // The grid keeps the text as typed, blanks included, while the service trims it, hence
        // trimmed(). A cancelled case changes nothing in the row and is skipped.
        if (c.result == mrOk)
            EXPECT_EQ(cell(*w, 0, B::ColRemarkText).trimmed(), c.stored) << c.name;
    }

    // The service's refusal is shown; the grid keeps the edited remark.
    service->db().exec("UPDATE plans SET account_id = (SELECT id FROM accounts WHERE name = 'test') WHERE id = ?", {id});
    // The first answer edits and saves the remark; the second, below, meets the refusal box. By
    // then the plan belongs to another account, so the service no longer finds it for this one.
    ui->answerDialog([&](QDialog* d) {
        auto* m = qobject_cast<Tfrmmv*>(d);
        if (m) {
            m->memo_mesaje->selectAll();
            Write(m->memo_mesaje, QStringLiteral("改"));
            m->btnsave->click();
        }
        return d->result();
    });
    int refused = 0;
    ui->answerDialog([&](QDialog*) {
        ++refused;
        return int(mrOk);
    });
    dbl(w->gl1, 0, B::ColRemark);
    // The refusal comes back from the service after the memo has closed, so its box may appear
    // only once events are processed again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused == 1; }, 10000));
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("方案不存在！")));
    EXPECT_EQ(cell(*w, 0, B::ColRemarkText), QStringLiteral("改"));

    // A refusal that arrives after the window has gone reaches nothing (the plan is still
    // another account's).
    const size_t asked = ui->asked().size();
    const QString kept = Stored("remark", id);
    // savemark is called directly, so the test holds the job itself. QPointer turns null if the
    // thread object is deleted, so it cannot dangle once the window is gone.
    const QPointer<QThread> job = w->savemark(1, id, QStringLiteral("关闭后"));
    w.reset();
    // Waiting for the job to end gives the late refusal its chance to do harm. Only then does an
    // unchanged number of questions prove anything.
    waitJob(job);
    EXPECT_EQ(ui->asked().size(), asked);
    EXPECT_EQ(Stored("remark", id), kept);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(BetLogActionsTest, ActionColumnStartsTheToolAndRegistersIt)
{
    // The started tools register themselves with this host, and the captions and class names are
    // read from it. It lives on the stack, so the global pointer to it is cleared at the end of
    // the test.
    TGuogToolList tools;
    SetGuogHost(&tools);
    SetGuogToolSource(QString());   // the stand-in tool beside the program
    struct Case {
        const char* name;
        QString plan;
        const char* sql;
        int list;   // the bet log's list; -1 a batch panel of win/lose plans
        QString caption;
        QString tclass;
    };
    // The second case uses ps = 4 and cat = 1, the values that make the action on list 0 open the
    // purchase confirmation. On the proxy-bet list the same action has to start the tool.
    const Case cases[] = {
        {"即时过关 of a single-match plan", QStringLiteral("codes:dc"), "UPDATE plan_records SET ps = 0 WHERE plan_id = ?", 0,
         QStringLiteral("北单胜平负即时过关(订单号：%1)"), QStringLiteral("TfmDcJSGuog")},
        {"the proxy-bet list's 购买方案 is never bought", QStringLiteral("jc-dg"),
         "UPDATE plan_records SET ps = 4, cat = 1 WHERE plan_id = ?", 4, QStringLiteral("竞彩即时过关(订单号：%1)"),
         QStringLiteral("TfmJcJSGuog")},
        {"a batch plan of win/lose", QStringLiteral("dcsf"), nullptr, -1, QStringLiteral("胜负即时过关(订单号：%1)"),
         QStringLiteral("TfmDcSfJSGuog")},
    };
    for (const Case& c : cases) {
        const int64_t id = Head(c.plan, c.sql);
        const size_t before = tools.items().size();
        if (c.list >= 0) {
            auto w = open(c.list);
            ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), id) << c.name;
            dbl(w->gl1, 0, B::ColAction);
            EXPECT_TRUE(w->FCanClick) << c.name;
        } else {
            // The panel takes its record from the service's list, so it holds the plan as changed
            // by Head just before.
            const std::vector<TPlanRecord> log = records(2);
            ASSERT_FALSE(log.empty()) << c.name;
            ASSERT_EQ(log[0].id, id);
            const auto panel = panelOf(2, {log[0]});
            dbl(panel->glbatd, 0, TBetBatchDetail::ColAction);
            EXPECT_TRUE(panel->FCanClick) << c.name;
        }
        // Exactly one tool per double click; asserted, because back() below must be the new one.
        // %1 in the caption stands for the plan's id.
        ASSERT_EQ(tools.items().size(), before + 1) << c.name;
        EXPECT_EQ(tools.items().back().FGuogMainWndCaption, c.caption.arg(id)) << c.name;
        EXPECT_EQ(tools.items().back().FGuogMainWndClassName, c.tclass) << c.name;
    }
    // No case may have asked anything, not even the one whose action reads as a purchase.
    EXPECT_EQ(ui->asked().size(), 0u);
    // The tools are closed while the host still holds them, and only then is the host detached.
    tools.CloseGuogTools(1500);
    SetGuogHost(nullptr);
}

TEST_F(BetLogActionsTest, AmountAfterFilteringSavesTheCodes)
{
    const int64_t id = Head(QStringLiteral("save:dc45"));
    struct Case {
        const char* name;
        int tab;   // the bet log's tab; -1 a batch panel of the plan
    };
    // The test tab comes last because its change stays: with type = 1 the plan is no longer on the
    // real tab, which the first two cases need.
    for (const Case c : {Case{"the real tab", 0}, Case{"a batch plan", -1}, Case{"the test tab, downloadable", 1}}) {
        if (c.tab == 1) {
            service->db().exec("UPDATE plans SET type = 1 WHERE id = ?", {id});
            service->db().exec("UPDATE plan_records SET cd = 1 WHERE plan_id = ?", {id});
        }
        // A new directory for each case, so a file saved by the previous one cannot satisfy the
        // line count.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("codes.txt"));
        ConfirmSaveDialog<Tfmsavecode>(*ui, [](Tfmsavecode*) {});
        ui->answerFile(file);
        ui->answerDialog(mrOk);   // "号码保存完毕！"
        if (c.tab >= 0) {
            auto w = open(0, c.tab);
            ASSERT_EQ(cell(*w, 0, B::ColId).toLongLong(), id) << c.name;
            dbl(w->gl1, 0, B::ColCa);
            EXPECT_TRUE(w->FCanClick) << c.name;
        } else {
            // Loaded again and checked at index 0, so the panel is given the same plan that the
            // other two cases click in the bet log.
            const std::vector<TPlanRecord> log = records(1);
            ASSERT_FALSE(log.empty());
            ASSERT_EQ(log[0].id, id);
            const auto panel = panelOf(1, {log[0]});
            dbl(panel->glbatd, 0, TBetBatchDetail::ColCa);
            EXPECT_TRUE(panel->FCanClick) << c.name;
        }
        // The plan has 45 codes, one to a line, so a file cut short or written twice would show
        // here.
        EXPECT_EQ(GbkLines(file).size(), 45) << c.name;
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("号码保存完毕！"))) << c.name;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}
