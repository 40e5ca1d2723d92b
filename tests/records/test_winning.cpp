// The winning query and the winners ranking against the local service over HTTP, without a
// sign-in: the kind they open on, the addresses they send, the issue list, paging, the cell
// rules, stale and empty replies, the main window's menu actions, and the query's row actions
// (which window a click or double click opens with what, and what opens nothing).
#include "CountingProxy.h"
#include "HeaderSection.h"
#include "ProxyEnvironment.h"
#include "RecordsFixture.h"
#include "SavedCodeFiles.h"
#include "Shot.h"

#include "api/Plans.h"
#include "api/Winning.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcList.h"
#include "lottery/uPlanRecord.h"
#include "platform/RegistryStore.h"
#include "records/frmGGDistribution.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfoJchhDs.h"
#include "records/frmProjInfoR9.h"
#include "records/frmProjInfohh.h"
#include "records/frmTopWinners.h"
#include "records/frmWinningQuery.h"
#include "records/frmr9combset.h"
#include "ui/codes/frmJcSaveCode.h"
#include "ui/codes/frmSaveCode.h"
#include "ui/kit/frmwaiting.h"
#include "shell/frmMain.h"
#include "ui/kit/uPageNav.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// The tests reach this route by putting "/silent" behind BaseUrl. The request itself succeeds and
// the body is empty, so it is the reading of the document that fails and not the connection.
VORNEX_SERVICE_MODULE(registerSilentWinningDocs)
{
    // Winning documents that come back empty.
    vsvc::registerGetRoute("/silent/wl.*", [](const vsvc::GetRequest&) { return vsvc::GetReply::bytes(std::string()); });
}

// The suite's service with nobody signed in.
class WinningTest : public RecordsSuiteFixture {
protected:
    // Replaces the base class's SetUp() without calling it, so whatever these tests need from the
    // service and the play state has to be set up here.
    void SetUp() override
    {
        SetAppTerminating(false);
        UseService();
        Play::FreshPlayState(LotKind::DcSpf);
        Play::PlayGuidesSeen();   // the main window's play page opens without its guide
    }

    // The kind and the mode are globals that the window reads to choose its list, so they must be
    // set before it is constructed. Construction already starts the first query, and the wait lets
    // a test begin with its rows in place. The window itself is not shown.
    template <typename W>
    static std::unique_ptr<W> open(uint8_t kind, bool proxy = false)
    {
        CurLotType = kind;
        JcDgMode = proxy;
        auto w = std::make_unique<W>();
        waitJob(w->LoadJob());
        return w;
    }
    // Cuts off as many characters as BaseUrl has now, so it fits an address made under the same
    // BaseUrl; a test that switches the service must not use it across the switch.
    static QString path(const QString& address) { return address.mid(BaseUrl.size()); }
    // A cell without an item reads as an empty string, as a blank one does.
    static QString cell(const QTableWidget* grid, int row, int col)
    {
        const QTableWidgetItem* item = grid->item(row, col);
        return item ? item->text() : QString();
    }
    // Builds a successful reply by hand. Passed to OnDone1(), it tests the display rules with
    // values the service's demo data need not contain.
    static TWinningResult page(int64_t pages, int64_t count, std::vector<TWinningRecord> records = {})
    {
        TWinningResult r;
        r.ok = true;
        r.pages = pages;
        r.count = count;
        r.records = std::move(records);
        return r;
    }
};

// The row actions on the service's demo winners.
class WinningRowActions : public WinningTest {
protected:
    using Q = TfmWinningQuery;

    // A stored plan: its issue as the issue combo shows it, hash and match ids.
    struct Plan {
        QString issue, hash, mid;
    };
    // Finds the first plan, by id, that has a winning record and an account and meets the
    // condition. The condition is put into the SQL as it stands, with its values bound through
    // args, and may use the aliases p, r and a. The fixed order gives the same plan on each run.
    static Plan plan(const std::string& where, const Json& args = Json::array())
    {
        const Json row = service->db().queryOne(
            "SELECT p.issue, p.hash, p.mid, p.ltid FROM plans p JOIN plan_records r ON r.plan_id = p.id"
            " JOIN accounts a ON a.id = p.account_id WHERE "
                + where + " ORDER BY p.id LIMIT 1",
            args);
        EXPECT_FALSE(row.is_null()) << where;
        QString issue = JsonRead::Text(row, "issue");
        // Jingcai issues are stored as six digits, yyMMdd, while the combo shows yyyy-MM-dd; the
        // century is put in front before parsing. Without this, findText() in query() would find
        // no entry.
        if (JsonRead::Whole(row, "ltid") == LotKind::Jc)
            issue = QDate::fromString(QStringLiteral("20") + issue, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"));
        return {issue, JsonRead::Text(row, "hash"), JsonRead::Text(row, "mid")};
    }
    // The prefix "demo-betlog:" is added here, so callers give the rest, such as "r9rec-nine". The
    // user must match too.
    static Plan keyed(const char* user, const char* key)
    {
        return plan("a.name = ? AND p.plan_key = ?", Json::array({user, std::string("demo-betlog:") + key}));
    }

    // The query on a kind's issue, narrowed to a user.
    static std::unique_ptr<Q> query(uint8_t kind, bool proxy, const QString& issue, const QString& user)
    {
        auto w = open<Q>(kind, proxy);
        const int i = w->cbbissue->findText(issue);
        EXPECT_GE(i, 0) << issue.toStdString();
        w->cbbissue->setCurrentIndex(i);
        // The user goes in before cbbissueChange() starts the query, so that one request carries
        // both the issue and the user.
        w->adveduser->setText(user);
        w->cbbissueChange();
        waitJob(w->LoadJob());
        // The reply's issue list keeps the issue the rows belong to.
        EXPECT_EQ(w->cbbissue->currentText(), issue);
        return w;
    }
    // The row of the plan with this hash (-1 none).
    static int rowOf(const Q& w, const QString& hash)
    {
        for (int r = 0; r < w.RecordCount(); ++r)
            if (cell(w.gl1, r, Q::ColHash) == hash)
                return r;
        return -1;
    }

    // A double click on the cell: the window it opens modally (class name `window`; look sees it
    // while it shows), or, for "", nothing at all. The action holds the hour-glass and the click
    // flag, and gives both back.
    void doubleClick(Q& w, int row, int col, const char* window, const std::function<void(QDialog*)>& look = {})
    {
        const size_t before = ui->asked().size();
        const bool opens = *window != 0;
        QString opened;
        // An answer is queued just when a window is due. For "" the list of asked dialogs must not
        // grow and opened stays empty, which equals the expected class name.
        if (opens)
            ui->answerDialog([&](QDialog* d) {
                opened = QString::fromLatin1(d->metaObject()->className());
                EXPECT_FALSE(w.FCanClick);
                EXPECT_NE(QApplication::overrideCursor(), nullptr);
                // pinfo holds the open window if it is a TfmProjInfo. For another class the cast
                // gives null, so pinfo must then be null as well.
                EXPECT_EQ(w.pinfo.data(), qobject_cast<TfmProjInfo*>(d));
                if (look)
                    look(d);
                // Zero is QDialog::Rejected, so the window closes as if it had been cancelled.
                return 0;
            });
        emit w.gl1->cellDoubleClicked(row, col);
        EXPECT_EQ(ui->asked().size(), before + (opens ? 1 : 0)) << "column " << col;
        EXPECT_EQ(opened, QString::fromLatin1(window)) << "column " << col;
        EXPECT_EQ(ui->unexpected(), 0);
        EXPECT_TRUE(w.FCanClick);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The pointer must not outlive the window it named, or the next action would start with a
        // stale one.
        EXPECT_EQ(w.pinfo, nullptr);
    }
};

TEST_F(WinningRowActions, SingleMatchRowsOpenTheirWindows)
{
    // Category 5 marks a plan bought at once, which the grid shows as "5" in its ColDg column.
    // Such a row behaves differently from the plain rows tested further down.
    const Plan dg = plan("p.ltid = 1 AND r.cat = 5 AND a.name = ?", Json::array({"球迷老王"}));
    auto w = query(LotKind::DcSpf, false, dg.issue, QStringLiteral("球迷老王"));
    const int row = rowOf(*w, dg.hash);
    ASSERT_GE(row, 0);
    ASSERT_EQ(cell(w->gl1, row, Q::ColDg), QStringLiteral("5"));
    const QString pass = cell(w->gl1, row, Q::ColPass);
    // Any cell of a row bought at once opens the content window, the waiting window hidden
    // before it shows.
    fmwaiting = new Tfmwaiting;
    for (int col : {int(Q::ColFirstMatch), int(Q::ColRatio), int(Q::ColHits)})
        doubleClick(*w, row, col, "TfmProjInfo", [&](QDialog* d) {
            auto* p = static_cast<TfmProjInfo*>(d);
            // The content window gets the plan's hash with a capital "O" behind it; the mixed
            // window in the jingcai test gets a small "o". The JcDs window takes the bare hash.
            EXPECT_EQ(p->hash, dg.hash + QStringLiteral("O"));
            EXPECT_EQ(p->mid, dg.mid);
            EXPECT_EQ(p->issue, dg.issue);
            EXPECT_EQ(p->filterchuan, pass);
            EXPECT_FALSE(p->showSP);
            EXPECT_EQ(p->clot, LotKind::DcSpf);
            EXPECT_GT(p->sg->rowCount(), TfmProjInfo::HeaderRows);
            EXPECT_FALSE(fmwaiting->isVisible());
        });
    delete fmwaiting;
    fmwaiting = nullptr;

    // A row of the plain list: only the amount, hit and prize columns act.
    int plain = -1;
    // Takes the first row that was not bought at once, has a published hash and is of the plain
    // win-draw-loss kind, since other kinds open other windows.
    for (int r = 0; r < w->RecordCount() && plain < 0; ++r)
        if (cell(w->gl1, r, Q::ColDg) != QLatin1String("5") && !cell(w->gl1, r, Q::ColHash).isEmpty()
            && cell(w->gl1, r, Q::ColFilterKind) == QStringLiteral("胜平负"))
            plain = r;
    ASSERT_GE(plain, 0);
    // ColFirstMatch and ColRatio opened the content window on the row bought at once; on a plain
    // row the same columns must do nothing.
    const struct {
        int col;
        const char* window;
    } cases[] = {{Q::ColCo, "TfmProjInfo"}, {Q::ColHitMatches, "TfmProjInfoJcDs"}, {Q::ColPrize, "TfmProjInfoJcDs"},
                 {Q::ColFirstMatch, ""}, {Q::ColRatio, ""}};
    for (const auto& c : cases)
        doubleClick(*w, plain, c.col, c.window, [&](QDialog* d) {
            if (auto* ds = qobject_cast<TfmProjInfoJcDs*>(d)) {
                EXPECT_EQ(ds->hash, cell(w->gl1, plain, Q::ColHash));
                EXPECT_EQ(ds->issue, dg.issue);
                // The window gets the number of matches in a pass, worked out from the text of the
                // pass cell.
                EXPECT_EQ(ds->sft, PlanRecordText::GetPassCount(cell(w->gl1, plain, Q::ColPass)));
                EXPECT_GT(ds->Codes.Count(), 0);
            }
        });

    // The name fills the user box ("unall", the whole name) and starts no query.
    w->adveduser->clear();
    const QString address = w->LastAddress();
    const int records = w->RecordCount();
    const QString hash = cell(w->gl1, 0, Q::ColHash);
    doubleClick(*w, plain, Q::ColUser, "");
    EXPECT_EQ(w->adveduser->text(), QStringLiteral("球迷老王"));
    // A null job means no query is running, so the filled box waits for the user to start one.
    EXPECT_EQ(w->LoadJob(), nullptr);
    EXPECT_EQ(w->LastAddress(), address);
    EXPECT_EQ(w->RecordCount(), records);
    EXPECT_EQ(cell(w->gl1, 0, Q::ColHash), hash);

    // A plan whose issue is still on sale has no code file yet: its text, nothing opens.
    const Plan open = plan("p.ltid = 1 AND r.p = 1 AND p.type NOT IN (0, 1) AND a.name = ?", Json::array({"球迷老王"}));
    auto onSale = query(LotKind::DcSpf, false, open.issue, QStringLiteral("球迷老王"));
    int unpublished = -1;
    for (int r = 0; r < onSale->RecordCount() && unpublished < 0; ++r)
        if (cell(onSale->gl1, r, Q::ColHash).isEmpty())
            unpublished = r;
    ASSERT_GE(unpublished, 0);
    // doubleClick() is not used here, as it expects a window of a given class or nothing, and this
    // action shows a message box.
    ui->answerDialog(0);
    emit onSale->gl1->cellDoubleClicked(unpublished, Q::ColCo);
    EXPECT_EQ(boxes(QStringLiteral("此方案需要等本期销售截止后才可以下载保存!")), 1);
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_TRUE(onSale->FCanClick);
}

TEST_F(WinningRowActions, JingcaiRowsActOnTheirAmountColumns)
{
    const Plan single = keyed("竞彩阿强", "winning:jc-single");
    auto w = query(LotKind::Jc, false, single.issue, QStringLiteral("竞彩阿强"));
    const int row = rowOf(*w, single.hash);
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(w->gl1, row, Q::ColPass), QStringLiteral("单关"));
    // Here the name, first-match and ColCb columns must open nothing, although the pass is a
    // single one.
    const struct {
        int col;
        const char* window;
    } cases[] = {{Q::ColCo, "TfmProjInfo"},         {Q::ColHits, "TfmProjInfoJcDs"},
                 {Q::ColPrize, "TfmProjInfoJcDs"},  {Q::ColUser, ""},
                 {Q::ColFirstMatch, ""},            {Q::ColCb, ""}};
    for (const auto& c : cases)
        doubleClick(*w, row, c.col, c.window, [&](QDialog* d) {
            if (auto* p = qobject_cast<TfmProjInfo*>(d)) {
                EXPECT_EQ(p->hash, single.hash + QStringLiteral("O"));
                EXPECT_EQ(p->mid, single.mid);
                // This plan comes from the filter list, so the flag is off; the plans bought at
                // once at the end of this test have it on.
                EXPECT_FALSE(p->blotDaiGo);
                EXPECT_GT(p->sg->rowCount(), TfmProjInfo::HeaderRows);
            } else if (auto* ds = qobject_cast<TfmProjInfoJcDs*>(d)) {
                EXPECT_EQ(ds->mid(), single.mid);
                EXPECT_EQ(ds->multi, 1);
                // The odds text and the prize are handed over from the row's own cells, so the
                // window shows what the grid showed.
                EXPECT_EQ(ds->SP(), cell(w->gl1, row, Q::ColSp));
                EXPECT_EQ(ds->je, cell(w->gl1, row, Q::ColPrize));
            }
        });

    // A mixed plan opens the mixed windows.
    int mixed = -1;
    for (int r = 0; r < w->RecordCount() && mixed < 0; ++r)
        if (cell(w->gl1, r, Q::ColFilterKind) == QStringLiteral("混合过滤") && cell(w->gl1, r, Q::ColPass) != QStringLiteral("单关")
            && !cell(w->gl1, r, Q::ColHash).isEmpty())
            mixed = r;
    if (mixed < 0) {
        w->adveduser->clear();
        w->btn1Click();
        waitJob(w->LoadJob());
        for (int r = 0; r < w->RecordCount() && mixed < 0; ++r)
            if (cell(w->gl1, r, Q::ColFilterKind) == QStringLiteral("混合过滤") && !cell(w->gl1, r, Q::ColHash).isEmpty())
                mixed = r;
    }
    ASSERT_GE(mixed, 0);
    doubleClick(*w, mixed, Q::ColCo, "TfmProjInfohh", [&](QDialog* d) {
        EXPECT_EQ(static_cast<TfmProjInfohh*>(d)->hash, cell(w->gl1, mixed, Q::ColHash) + QStringLiteral("o"));
    });
    // The same row opens a second class from its hit column: the content comes from the amount
    // column, the judged codes from this one.
    doubleClick(*w, mixed, Q::ColHitMatches, "TfmProjInfoJchhDs");

    // The list of plans bought at once: the two amount columns open the content, nothing else acts.
    w->cbblt->setCurrentIndex(4);
    w->cbbltChange();
    waitJob(w->LoadJob());
    int bought = -1;
    // A demo issue may hold no suitable plan, so each issue is queried in turn until a row turns
    // up with a hash and more than a single pass.
    for (int i = 0; i < w->cbbissue->count() && bought < 0; ++i) {
        w->cbbissue->setCurrentIndex(i);
        w->cbbissueChange();
        waitJob(w->LoadJob());
        for (int r = 0; r < w->RecordCount() && bought < 0; ++r)
            if (!cell(w->gl1, r, Q::ColHash).isEmpty() && cell(w->gl1, r, Q::ColPass) != QStringLiteral("单关"))
                bought = r;
    }
    ASSERT_GE(bought, 0);
    for (int col : {int(Q::ColCo), int(Q::ColCa)})
        doubleClick(*w, bought, col, "TfmProjInfoJcHH", [&](QDialog* d) {
            auto* hh = static_cast<TfmProjInfoJcHH*>(d);
            EXPECT_TRUE(hh->blotDaiGo);
            EXPECT_EQ(hh->Sp, cell(w->gl1, bought, Q::ColSp));
        });
    // The hit column opened a window on the filter plans above; in this list it must stay silent.
    doubleClick(*w, bought, Q::ColHits, "");
}

TEST_F(WinningRowActions, ChooseNineRecordsDistributionAndParameters)
{
    const Plan nine = keyed("红单达人", "r9rec-nine");
    const Plan eight = keyed("红单达人", "r9rec-eight");
    const Plan comb = keyed("红单达人", "r9rec-comb");
    auto w = query(LotKind::R9, false, nine.issue, QStringLiteral("红单达人"));
    // The three plans have to be on one page of one issue, as rowOf() sees the current page and
    // nothing more.
    const int rNine = rowOf(*w, nine.hash), rEight = rowOf(*w, eight.hash), rComb = rowOf(*w, comb.hash);
    ASSERT_GE(rNine, 0);
    ASSERT_GE(rEight, 0);
    ASSERT_GE(rComb, 0);
    // These counts match what the record windows find for the same plan: 22 codes with nine right
    // and 5 with eight. The plan "eight" has none fully right and 6 with one wrong.
    EXPECT_EQ(cell(w->gl1, rNine, Q::ColAllRight), QStringLiteral("22"));
    EXPECT_EQ(cell(w->gl1, rNine, Q::ColOneWrong), QStringLiteral("5"));
    EXPECT_EQ(cell(w->gl1, rEight, Q::ColAllRight), QStringLiteral("0"));
    EXPECT_EQ(cell(w->gl1, rEight, Q::ColOneWrong), QStringLiteral("6"));

    // A click on a count above 0 opens its records without blocking; "全对" 0 opens nothing.
    emit w->gl1->cellClicked(rEight, Q::ColAllRight);
    EXPECT_TRUE(w->OpenWindows().isEmpty());
    emit w->gl1->cellClicked(rNine, Q::ColOneWrong);
    emit w->gl1->cellClicked(rNine, Q::ColAllRight);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(w->OpenWindows().size(), 2);
    // OpenWindows() keeps the order of opening. ColOneWrong was clicked first, so flag 1 with 5
    // records stands before flag 0 with 22.
    const struct {
        int flag, rowcount;
    } records[] = {{1, 5}, {0, 22}};
    for (int k = 0; k < 2; ++k) {
        auto* r = qobject_cast<Tfmprojinfor9*>(w->OpenWindows()[k]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->flag, records[k].flag);
        EXPECT_EQ(r->rowcount, records[k].rowcount);
        EXPECT_EQ(r->issue, nine.issue);
        EXPECT_EQ(r->hash, nine.hash);
        EXPECT_FALSE(r->isModal());
        EXPECT_TRUE(QTest::qWaitFor([&] { return r->Loaded(); }, 20000));
        EXPECT_EQ(r->RecordCount(), records[k].rowcount);
    }

    // The five acting columns; the distribution does not block either.
    const struct {
        int col;
        const char* window;
    } cases[] = {{Q::ColCo, "TfmProjInfo"}, {Q::ColHitMatches, "TfmProjInfoJcDs"}, {Q::ColPrize, "TfmProjInfoJcDs"},
                 {Q::ColRatio, ""}, {Q::ColUser, ""}, {Q::ColSpread, ""}};
    for (const auto& c : cases)
        doubleClick(*w, rNine, c.col, c.window, [&](QDialog* d) {
            if (auto* p = qobject_cast<TfmProjInfo*>(d)) {
                // For choose 9 the issue takes the place of the match ids, both here and in the
                // JcDs window below.
                EXPECT_EQ(p->mid, nine.issue);
                EXPECT_EQ(p->hash, nine.hash + QStringLiteral("O"));
                EXPECT_EQ(p->clot, LotKind::R9);
            } else if (auto* ds = qobject_cast<TfmProjInfoJcDs*>(d)) {
                EXPECT_EQ(ds->mid(), nine.issue);
                EXPECT_EQ(ds->hash, nine.hash);
            }
        });
    ASSERT_EQ(w->OpenWindows().size(), 3);
    auto* spread = qobject_cast<TfmGGDistribution*>(w->OpenWindows().last());
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->mid, nine.issue);
    EXPECT_EQ(spread->hash, nine.hash);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spread->Analysed(); }, 20000));

    // The parameters of a combination record, from its filter kind only.
    doubleClick(*w, rComb, Q::ColFilterKind, "Tfmr9combset", [&](QDialog* d) {
        auto* c = static_cast<Tfmr9combset*>(d);
        // showjson is an optional, so it must hold a value before it is read. Its presence also
        // means the parameters open read only.
        ASSERT_TRUE(c->showjson.has_value());
        EXPECT_EQ(c->showjson->size(), 2u);
        EXPECT_EQ(c->TotalBets(), 4);
    });
    // The column acts for combination records; this plan has an amount band instead and opens
    // nothing.
    doubleClick(*w, rNine, Q::ColFilterKind, "");

    // The windows that do not block go when the query closes.
    QList<QPointer<QWidget>> open;
    for (QWidget* o : w->OpenWindows())
        open << o;
    w->reject();
    // The windows may be deleted later by the event loop and not within reject(), so each gets up
    // to five seconds.
    for (const QPointer<QWidget>& o : open)
        EXPECT_TRUE(QTest::qWaitFor([&] { return o.isNull(); }, 5000));
}

// "过滤后金额" saves the plan's codes after filtering: the names take the shown user and the amount's
// bets; a split save of fewer codes than a part holds writes part 1 only, in the typed name's
// folder; a jingcai single-pass plan has no pass size to format with.
TEST_F(WinningRowActions, SavesTheCodesAfterFiltering)
{
    const Plan many = keyed("足彩小李", "winning:dc-601");
    auto w = query(LotKind::DcSpf, false, many.issue, QStringLiteral("足彩小李"));
    const int row = rowOf(*w, many.hash);
    ASSERT_GE(row, 0);
    // One bet costs 2, so an amount of 1,202 means 601 bets, the number expected in the file name
    // and again as the number of lines.
    EXPECT_EQ(cell(w->gl1, row, Q::ColCa), QStringLiteral("1,202"));
    const QString base = QStringLiteral("北单_%1期_%2【优】投注号码_601注").arg(many.issue, cell(w->gl1, row, Q::ColUser));
    QTemporaryDir dir;
    const size_t before = ui->asked().size();
    // Tab 1 is the split save. The part size is raised to its maximum so that the 601 codes fit
    // into one part.
    ConfirmSaveDialog<Tfmsavecode>(*ui, [](Tfmsavecode* d) {
        d->tabsave->setCurrentIndex(1);
        d->spnpagenum->setValue(d->spnpagenum->maximum());
    });
    // The answers are queued in the order the dialogs come up: the save options, the file name,
    // then the closing message. That makes the three new entries counted below.
    ui->answerFile(dir.filePath(QStringLiteral("typed name.txt")));
    ui->answerDialog(mrOk);
    emit w->gl1->cellDoubleClicked(row, Q::ColCa);
    ASSERT_EQ(ui->asked().size(), before + 3);
    EXPECT_EQ(QFileInfo(ui->asked()[before + 1].offered).fileName(), base + QStringLiteral("_1.txt"));
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("号码保存完毕！")));
    // The typed name gives nothing but the folder. The listing has to hold the offered part name
    // alone, without a "typed name.txt" beside it and without a part 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{base + QStringLiteral("_1.txt")});
    EXPECT_EQ(GbkLines(dir.filePath(base + QStringLiteral("_1.txt"))).size(), 601);
    EXPECT_TRUE(w->FCanClick);

    const Plan single = keyed("竞彩阿强", "winning:jc-single");
    auto jc = query(LotKind::Jc, false, single.issue, QStringLiteral("竞彩阿强"));
    const int jcRow = rowOf(*jc, single.hash);
    ASSERT_GE(jcRow, 0);
    // The options are confirmed unchanged, and the box that follows reports the failure. No file
    // name is queued, so a file dialog would be out of turn here.
    ConfirmSaveDialog<TfmJcsavecode>(*ui, [](TfmJcsavecode*) {});
    ui->answerDialog(mrOk);
    emit jc->gl1->cellDoubleClicked(jcRow, Q::ColCa);
    EXPECT_EQ(boxes(QStringLiteral("号码下载失败！")), 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(WinningTest, OpensOnTheKindOfTheMainWindow)
{
    struct Case {
        uint8_t kind;
        bool proxy;
        int index;
        const char* query;
        const char* ranking;
    };
    // DcBf has no entry of its own in the expected results: it lands on entry 0, whose addresses
    // are those of "/wl/spf". In proxy mode JcDg goes to entry 4 with the "dg" path.
    const Case cases[] = {
        {LotKind::DcBf, false, 0, "/wl/spf/s", "/wl/spf/s-a"},
        {LotKind::JcDg, true, 4, "/wl/jc/dg/spf/s", "/wl/jc/dg/spf/s-a"},
    };
    for (const Case& c : cases) {
        auto q = open<TfmWinningQuery>(c.kind, c.proxy);
        EXPECT_EQ(q->windowTitle(), QStringLiteral("中奖查询"));
        EXPECT_EQ(q->cbblt->currentIndex(), c.index);
        EXPECT_EQ(path(q->LastAddress()), QString::fromLatin1(c.query));
        EXPECT_EQ(q->pg1->isTabVisible(1), !c.proxy);
        // The window is never shown, so isVisible() would be false for any child. isVisibleTo()
        // asks whether the combo would show if the window did.
        EXPECT_EQ(q->spcmb1->isVisibleTo(q.get()), !c.proxy);
        auto r = open<TfmTopWinners>(c.kind, c.proxy);
        EXPECT_EQ(r->cbblt->currentIndex(), c.index);
        EXPECT_EQ(path(r->LastAddress()), QString::fromLatin1(c.ranking));
        if (!c.proxy)
            EXPECT_FALSE(cell(r->gl1, 0, 1).isEmpty());
    }
}

TEST_F(WinningTest, QueryRestartsAndAKindChangeAsksWithoutAnIssue)
{
    auto w = open<TfmWinningQuery>(LotKind::DcSpf);
    // The first reply's issues fill the combo, the newest chosen, and no second query follows.
    ASSERT_GT(w->cbbissue->count(), 0);
    EXPECT_EQ(w->cbbissue->currentIndex(), 0);
    // Filling the combo changes its current entry; were that taken for a choice by the user, a
    // second query would be running now.
    EXPECT_EQ(w->LoadJob(), nullptr);
    EXPECT_GT(w->RecordCount(), 0);
    EXPECT_TRUE(w->cbbissue->isEnabled());
    EXPECT_TRUE(w->pg1->isEnabled());
    const QString issue = w->cbbissue->currentText();

    // A user typed and Enter: the issue, page 1 and the user; a filter adds the three filters.
    w->adveduser->setText(QStringLiteral(" 球迷老王 "));
    QTest::keyClick(w->adveduser, Qt::Key_Return);
    waitJob(w->LoadJob());
    // arg() replaces the lowest-numbered marker alone. That is "%1", so sequences such as "%90" in
    // the encoded name stay as they are.
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/spf/s-%1-1/%E7%90%83%E8%BF%B7%E8%80%81%E7%8E%8B").arg(issue));
    // The choices add up: the 5 set by the first combo stays in the later addresses. In the second
    // combo, entry 3 sends 2 and entry 1 sends 0, so the entry number is not what is sent.
    const struct {
        QComboBox* combo;
        int index;
        const char* tail;
    } filters[] = {{w->spcmb1, 3, "/5/0/&.0"}, {w->spcmb2, 3, "/5/2/&.0"}, {w->spcmb2, 1, "/5/0/&.0"}};
    w->adveduser->clear();
    for (const auto& f : filters) {
        f.combo->setCurrentIndex(f.index);
        // Setting the index from code does not emit activated(), which Qt keeps for choices by the
        // user, so the test emits it itself.
        emit f.combo->activated(f.index);
        waitJob(w->LoadJob());
        EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/spf/s-%1-1").arg(issue) + QString::fromLatin1(f.tail));
    }
    // The test tab keeps the filters and the issue.
    w->pg1->setCurrentIndex(1);
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/spf/t-%1-1/5/0/&.0").arg(issue));

    // Choose 9: no issue, page, user or filter, and the combos reset.
    w->adveduser->setText(QStringLiteral("球迷老王"));
    // The address still ends in "t" because the test tab stays chosen when the kind changes. The
    // issue is left out, as the one in the combo belongs to the old kind.
    w->cbblt->setCurrentIndex(3);
    w->cbbltChange();
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/t"));
    EXPECT_EQ(w->chosemode, 0);
    EXPECT_EQ(w->maketype, 0);
    EXPECT_TRUE(w->spcmb1->isHidden());
    EXPECT_EQ(w->gl1->horizontalHeaderItem(TfmWinningQuery::ColPass)->text(), QStringLiteral("奖金段"));
    // The reply to the query without an issue must bring the new kind's issues, or the user would
    // have none to choose from.
    ASSERT_GT(w->cbbissue->count(), 0);
    // The jingcai list names its filter kinds and sends the sale day in seconds.
    w->cbblt->setCurrentIndex(2);
    w->cbbltChange();
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/jc/spf/t"));
    EXPECT_EQ(w->spcmb2->itemText(2), QStringLiteral("混合过滤"));
    EXPECT_EQ(w->spcmb1->count(), 5);
    // The same entry sends 3 here but sent 5 in the first list, so the meaning of an entry depends
    // on the kind.
    w->spcmb1->setCurrentIndex(3);
    emit w->spcmb1->activated(3);
    waitJob(w->LoadJob());
    // Worked out from the combo's text by the program's own conversion, so the test holds on
    // whatever days the service offers.
    const int64_t seconds = Winning::JcIssueSeconds(w->cbbissue->currentText());
    EXPECT_GT(seconds, 0);
    // The user box kept its text, which this restart takes.
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/jc/spf/t-") + QString::number(seconds)
                                          + QStringLiteral("-1/%E7%90%83%E8%BF%B7%E8%80%81%E7%8E%8B/3/0/&.0"));
}

// The filter combos stay over their columns' headers when the grid scrolls sideways.
TEST_F(WinningTest, FilterCombosFollowTheirColumns)
{
    auto w = open<TfmWinningQuery>(LotKind::Jc);   // jingcai: all three combos
    ASSERT_FALSE(w->spcmb3->isHidden());
    // Unlike the other query tests this one compares positions on the screen, and the header and
    // the combos have their final places once the window is exposed.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTableWidget* g = w->gl1;
    QHeaderView* h = g->horizontalHeader();
    // The grid scrolls sideways a column at a time.
    g->resize(400, g->height());
    QScrollBar* sideways = g->horizontalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([sideways] { return sideways->maximum() >= 2; }, 5000));
    // Position 0 checks the starting place, position 2 that the combos moved along with two
    // columns scrolled away.
    for (int x : {0, 2}) {
        SCOPED_TRACE(x);
        sideways->setValue(x);
        EXPECT_TRUE(LiesOverHeaderSection(h, w->spcmb1, TfmWinningQuery::ColPass));
        EXPECT_TRUE(LiesOverHeaderSection(h, w->spcmb2, TfmWinningQuery::ColFilterKind));
        EXPECT_TRUE(LiesOverHeaderSection(h, w->spcmb3, TfmWinningQuery::ColFilterType));
    }
    Shot(w.get(), "winning-scrolled");
}

TEST_F(WinningTest, QueryPagesAndKeepsPageOneOfNone)
{
    auto w = open<TfmWinningQuery>(LotKind::DcSpf);
    // Going to page 2 needs a second page in the demo data.
    ASSERT_GT(w->nav->cb1->count(), 1);
    const QString issue = w->cbbissue->currentText();
    w->nav->NextClick();
    waitJob(w->LoadJob());
    EXPECT_EQ(w->CurPage1(), 2);
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/spf/s-%1-2").arg(issue));
    EXPECT_TRUE(w->nav->l1->text().endsWith(QStringLiteral("页次:2/%1").arg(w->nav->cb1->count())));

    // A user without plans: one page "1" and page 1 of 0.
    w->adveduser->setText(QStringLiteral("nobody"));
    w->btn1Click();
    waitJob(w->LoadJob());
    EXPECT_EQ(w->RecordCount(), 0);
    EXPECT_EQ(w->nav->cb1->count(), 1);
    EXPECT_EQ(w->nav->cb1->itemText(0), QStringLiteral("1"));
    // The page number stays 1 although there are 0 pages, and the page combo still offers "1". The
    // next query can then always ask for a valid page.
    EXPECT_EQ(w->nav->l1->text(), QStringLiteral("总数:0　每页：20 页次:1/0"));
    EXPECT_TRUE(cell(w->gl1, 0, 0).isEmpty());
}

TEST_F(WinningTest, CellRules)
{
    // Without proxy mode, JcDg opens the ordinary jingcai list, which the next check makes sure
    // of; the expected cell texts below belong to that kind.
    auto w = open<TfmWinningQuery>(LotKind::JcDg, false);   // jingcai filter plans
    ASSERT_EQ(w->clot, LotKind::Jc);
    TWinningRecord base;
    // The masked and the full name differ so that the test can tell which one goes into the hidden
    // full-name column.
    base.u = QStringLiteral("球迷***");
    base.unall = QStringLiteral("球迷老王");
    base.cm = QStringLiteral("4串1");
    base.co = 123456;
    base.ca = 2400;
    base.cb = 4800;
    base.tm = QStringLiteral("2");
    base.hc = 0;
    base.ha = QStringLiteral("3");
    base.ra = 1234.5;
    base.p = 2;
    base.pText = QStringLiteral("2");
    base.m = QStringLiteral("1,2");
    struct Case {
        int64_t p;
        int64_t dg;
        const char* ggt;
        const char* pass;
        const char* hits;
        const char* prize;
    };
    // With "dg" 5 the pass text comes from "ggt" if that names one pass: "3*1" gives 3串1 and "1*1"
    // gives 单关. With two passes, "2*1,3*1", the text stays that of "cm". State 1 shows dashes for
    // hits and prize, and 1234.5 is rounded up to 1,235.
    const Case cases[] = {
        {2, 0, "", "4串1", "1", "1,235"},
        {1, 0, "", "4串1", "---", "---"},
        {2, 5, "2*1,3*1", "4串1", "1", "1,235"},
        {2, 5, "1*1", "单关", "1", "1,235"},
        {3, 5, "3*1", "3串1", "1", "1,235"},
    };
    std::vector<TWinningRecord> rows;
    for (const Case& c : cases) {
        TWinningRecord r = base;
        r.p = c.p;
        r.dg = c.dg;
        r.ggt = QString::fromLatin1(c.ggt);
        rows.push_back(r);
    }
    // Handing the reply over directly skips the network; the first query has already finished, so
    // nothing overwrites these rows.
    w->OnDone1(page(1, 5, rows));
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const Case& c = cases[k];
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColPass), QString::fromUtf8(c.pass)) << k;
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColHits), QString::fromLatin1(c.hits)) << k;
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColHitMatches), c.p == 1 ? QStringLiteral("---") : QStringLiteral("3"));
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColPrize), QString::fromLatin1(c.prize)) << k;
        const QColor prizeColour = w->gl1->item(k, TfmWinningQuery::ColPrize)->foreground().color();
        // State 3 shows the prize in silver and the others in red. State 1 has dashes in place of
        // a prize, so its colour is left open.
        if (c.p != 1)
            EXPECT_EQ(prizeColour, c.p == 3 ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::red)) << k;
    }
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColCo), QStringLiteral("123,456"));
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColCb), QStringLiteral("4,800"));
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColFullName), QStringLiteral("球迷老王"));
    EXPECT_EQ(w->CellHint(0, TfmWinningQuery::ColCa), QStringLiteral("双击方案金额<BR>可保存案号码"));
    EXPECT_TRUE(w->CellUnderlined(0, TfmWinningQuery::ColHits));

    // Choose 9: a combination record, the ratios, and "---" prizes while "rs" is 0; the results.
    w->cbblt->setCurrentIndex(3);
    // The change of kind starts a query of its own. It must be finished before OnDone1() is called
    // by hand, or its reply would replace the rows made here.
    w->cbbltChange();
    waitJob(w->LoadJob());
    TWinningRecord comb = base;
    // A "cm" that is a JSON list marks a combination record: the text moves to the ColComb column,
    // the pass shows dashes and the filter kind names the parameters.
    comb.cm = QStringLiteral("[{\"bo\":9,\"ct\":1,\"nu\":4,\"mu\":2}]");
    comb.hc = 3;
    comb.hc1 = 1;
    // An odd amount on purpose: at 2 a bet this is half a bet, so the rate is 3 / 0.5 = 600.00%. A
    // whole-number division would make the bets 0.
    comb.ca = 1;
    TWinningRecord band = base;
    band.cm = QStringLiteral("0-5000");
    band.hc = 2;
    band.ca = 300;
    TWinningResult r9 = page(1, 2, {comb, band});
    r9.kj = QStringLiteral("3,1,0");
    r9.rp = 12345;
    r9.rs = 0;
    w->OnDone1(r9);
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColPass), QStringLiteral("---"));
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColFilterKind), QStringLiteral("组合参数"));
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColComb), comb.cm);
    EXPECT_EQ(cell(w->gl1, 0, TfmWinningQuery::ColAllRightRate), QStringLiteral("600.00%"));
    EXPECT_EQ(cell(w->gl1, 1, TfmWinningQuery::ColPass), QStringLiteral("0-5000"));
    // The amount 300 stands for 150 bets, and 2 of 150 is 1.33%.
    EXPECT_EQ(cell(w->gl1, 1, TfmWinningQuery::ColAllRightRate), QStringLiteral("1.33%"));
    EXPECT_EQ(cell(w->gl1, 1, TfmWinningQuery::ColPrize), QStringLiteral("---"));
    EXPECT_TRUE(w->lblkj->isVisibleTo(w.get()));
    EXPECT_TRUE(w->EllipsLabel2->isHidden());
    EXPECT_EQ(w->lblkj->text(), QStringLiteral("彩果：3,1,0\t\t"));
    EXPECT_EQ(w->spSkinLabel3->text(), QStringLiteral("12,345"));
    EXPECT_EQ(w->CellHint(0, TfmWinningQuery::ColSpread), QStringLiteral("双击查看投注分布"));
}

TEST_F(WinningTest, StaleAndEmptyRepliesLeaveNothingDisabled)
{
    auto w = open<TfmWinningQuery>(LotKind::DcSpf);
    const QString label = w->nav->l1->text();
    const QString service = BaseUrl;
    // An older query to a silent service, then a newer one: the older failure is dropped.
    BaseUrl = service + QStringLiteral("/silent");
    w->btn1Click();
    // Kept because LoadJob() names the newer job as soon as NextClick() has run, and the test has
    // to wait for both.
    QThread* older = w->LoadJob();
    BaseUrl = service;
    w->nav->NextClick();
    // The older job is waited for first, so its failure has arrived by the time the box list is
    // checked; an empty list then means it was dropped and not merely late.
    waitJob(older);
    waitJob(w->LoadJob());
    EXPECT_TRUE(ui->asked().empty());
    EXPECT_EQ(w->CurPage1(), 2);

    // An empty reply: its error shows, and the issue combo, the tabs and the cursor come back.
    BaseUrl = service + QStringLiteral("/silent");
    ui->answerDialog(0);
    w->btn1Click();
    // Checked while the query is running. The combo is locked meanwhile, which makes the check
    // after the wait show that a failure unlocks it as a success does.
    EXPECT_FALSE(w->cbbissue->isEnabled());
    waitJob(w->LoadJob());
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(w->cbbissue->isEnabled());
    EXPECT_TRUE(w->pg1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The first eight characters hold the label's total, which is to stay as it was before the
    // failed query.
    EXPECT_TRUE(w->nav->l1->text().startsWith(label.left(8)));

    BaseUrl = service;
    auto r = open<TfmTopWinners>(LotKind::DcSpf);
    BaseUrl = service + QStringLiteral("/silent");
    ui->answerDialog(0);
    // The ranking loaded well from the working service first, so the box that follows belongs to
    // this change of tab. It is the second of the test, because asked() is not emptied.
    r->pg1->setCurrentIndex(1);
    waitJob(r->LoadJob());
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_EQ(ui->asked().back().caption, QStringLiteral("中奖排行榜"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // BaseUrl is a global, so the working address is put back before the test ends.
    BaseUrl = service;
}

// The program's own proxy keys carry every request alike: a match list's GET, a plan request
// and the winning query go through the proxy they name. When that proxy is dead, the winning
// query says what every other request says, not the transport's own words.
TEST_F(WinningTest, OwnProxyKeysCarryEveryRequest)
{
    const QString inet = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    RegistryStore& reg = RegistryStore::currentUser();
    // Writes the two values that switch the proxy on and name it. A failed ASSERT leaves just this
    // lambda and not the test, but is still reported.
    const auto useProxy = [&](int port) {
        ASSERT_TRUE(reg.setValue(inet, QStringLiteral("ProxyEnable"), 1));
        ASSERT_TRUE(reg.setValue(inet, QStringLiteral("ProxyServer"), QStringLiteral("127.0.0.1:%1").arg(port)));
    };
    ProxyEnvironment noSystemProxy({});
    {
        // Forwards to the suite's service and notes the addresses it is asked for. The block ends
        // its life before the dead proxy is tried.
        CountingProxy proxy(quint16(service->port()));
        useProxy(proxy.port());
        TJcList list;
        list.ServerURl = MatchDataUrl + QStringLiteral("jc/spf");
        QString error;
        EXPECT_TRUE(list.TryLoadIssue(QString(), &error)) << error.toStdString();
        EXPECT_GT(list.AllItems().Count(), 0);
        // Filled by the callback, so a value shows that the request came to an end, whatever its
        // outcome.
        std::optional<TPlanResult> plan;
        RunRequestAndWait(Plans::JcRequest(nullptr, TJcPlanForm{}, [&](const TPlanResult& r) { plan = r; }));
        EXPECT_TRUE(plan.has_value());
        auto w = open<TfmWinningQuery>(LotKind::Jc);
        EXPECT_GT(w->gl1->rowCount(), 0);
        EXPECT_TRUE(ui->asked().empty());
        const QString origin = service->baseUrl();
        // The whole list is compared, in order: three requests gave three entries, so none went
        // past the proxy and none was sent twice.
        EXPECT_EQ(proxy.targets(), (QStringList{origin + "/dz/jc/spf", origin + "/f/", w->LastAddress()}));
    }

    // Listening without a port number lets the system pick a free one. Closing the server
    // afterwards leaves a port with nobody behind it, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    useProxy(closed.serverPort());
    closed.close();
    ui->answerDialog(0);
    auto w = open<TfmWinningQuery>(LotKind::Jc);
    EXPECT_EQ(BoxTexts(*ui), QStringList{ReqConnectFailedText});
    // The registry values outlive this test; left in place, they would send later requests to the
    // closed port.
    reg.deleteValue(inet, QStringLiteral("ProxyEnable"));
    reg.deleteValue(inet, QStringLiteral("ProxyServer"));
}

TEST_F(WinningTest, RankingPagesRanksAndFormats)
{
    auto w = open<TfmTopWinners>(LotKind::R9);
    // The choice is still checked while its button is hidden, so code that reads the button gets a
    // fixed answer.
    EXPECT_TRUE(w->rb1->isChecked());
    EXPECT_TRUE(w->rb1->isHidden());
    EXPECT_EQ(w->pg1->tabText(1), QStringLiteral(" 月排行榜 "));
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/s-a"));
    // The tabs differ in the last letter of the address: tab 0 asks for "s-a" and tab 2 for "s-w".
    w->pg1->setCurrentIndex(2);
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/s-w"));

    // "p" 0: an empty page list, and "末页" asks for page 1 again.
    TRankingResult none;
    none.ok = true;
    // A successful reply with no pages. Unlike the query window, which keeps one entry "1", the
    // ranking empties its page combo.
    w->OnDone1(none);
    EXPECT_EQ(w->nav->cb1->count(), 0);
    w->nav->AdvToolButton2->click();
    // The click must start a query even though the last page is 0; the address without a page
    // number shows that page 1 is asked for.
    ASSERT_NE(w->LoadJob(), nullptr);
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/s-w"));

    // Page 3: the first row is rank 41; "s5" is already in per cent.
    w->nav->CurPage = 3;
    TRankingResult third;
    third.ok = true;
    third.pages = 3;
    third.count = 42;
    third.records = {{QStringLiteral("红单***"), 1000, 12345.6, 11345.6, 35.2}, {QStringLiteral("b"), 10, 1, -9, 10}};
    w->OnDone1(third);
    EXPECT_EQ(cell(w->gl1, 0, 0), QStringLiteral("41"));
    EXPECT_EQ(cell(w->gl1, 1, 0), QStringLiteral("42"));
    EXPECT_EQ(cell(w->gl1, 0, 2), QStringLiteral("1,000"));
    EXPECT_EQ(cell(w->gl1, 0, 3), QStringLiteral("12,346"));
    EXPECT_EQ(w->gl1->item(0, 3)->foreground().color(), QColor(Qt::red));
    // 35.2 becomes "35%": it is rounded and not multiplied by 100.
    EXPECT_EQ(cell(w->gl1, 0, 5), QStringLiteral("35%"));
    // Two records fill ranks 41 and 42; the row after them must not be given a number.
    EXPECT_TRUE(cell(w->gl1, 2, 0).isEmpty());
}

TEST_F(WinningTest, MainWindowOpensTheRankingWithoutASignIn)
{
    auto win = std::make_unique<TfrmMain>();
    ASSERT_FALSE(CurUser.IsLogin);
    // The checks inside the callback run just when a dialog opens. This flag makes the test fail
    // if the action opens nothing or a window of another class.
    bool seen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* w = qobject_cast<TfmTopWinners*>(d);
        EXPECT_NE(w, nullptr);
        // A plain test in place of an ASSERT, because the callback returns a value and gtest's
        // ASSERT needs a void function.
        if (w) {
            seen = true;
            // The window has just opened and its first query may still be running, so the cells
            // are read after the wait.
            waitJob(w->LoadJob());
            EXPECT_FALSE(cell(w->gl1, 0, 1).isEmpty());
            Shot(w, "topwinners");
        }
        return 0;
    });
    EXPECT_TRUE(win->runAction(QStringLiteral("actWinnerslist")));
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui->unexpected(), 0);
    // The main window is destroyed here, before the fixture takes down the service and the dialog
    // answers it may still use.
    win.reset();
}
}
