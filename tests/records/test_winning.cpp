// The winning query and the winners ranking against the local service over HTTP, without a
// sign-in: the kind they open on, the addresses they send, the issue list, paging, the cell
// rules, stale and empty replies, and the main window's menu actions.
#include "RecordsFixture.h"
#include "Shot.h"

#include "api/Winning.h"
#include "base/state/uAppVar.h"
#include "records/frmTopWinners.h"
#include "records/frmWinningQuery.h"
#include "shell/frmMain.h"
#include "ui/kit/uPageNav.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

VORNEX_SERVICE_MODULE(registerSilentWinningDocs)
{
    // Winning documents that come back empty.
    vsvc::registerGetRoute("/silent/wl.*", [](const vsvc::GetRequest&) { return vsvc::GetReply::bytes(std::string()); });
}

// The suite's service with nobody signed in.
class WinningTest : public RecordsSuiteFixture {
protected:
    void SetUp() override
    {
        SetAppTerminating(false);
        UseService();
        Play::FreshPlayState(LotKind::DcSpf);
        Play::PlayGuidesSeen();   // the main window's play page opens without its guide
    }

    template <typename W>
    static std::unique_ptr<W> open(uint8_t kind, bool proxy = false)
    {
        CurLotType = kind;
        JcDgMode = proxy;
        auto w = std::make_unique<W>();
        waitJob(w->LoadJob());
        return w;
    }
    static QString path(const QString& address) { return address.mid(BaseUrl.size()); }
    static QString cell(const QTableWidget* grid, int row, int col)
    {
        const QTableWidgetItem* item = grid->item(row, col);
        return item ? item->text() : QString();
    }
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

TEST_F(WinningTest, OpensOnTheKindOfTheMainWindow)
{
    struct Case {
        uint8_t kind;
        bool proxy;
        int index;
        const char* query;
        const char* ranking;
    };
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
    EXPECT_EQ(w->LoadJob(), nullptr);
    EXPECT_GT(w->RecordCount(), 0);
    EXPECT_TRUE(w->cbbissue->isEnabled());
    EXPECT_TRUE(w->pg1->isEnabled());
    const QString issue = w->cbbissue->currentText();

    // A user typed and Enter: the issue, page 1 and the user; a filter adds the three filters.
    w->adveduser->setText(QStringLiteral(" 球迷老王 "));
    QTest::keyClick(w->adveduser, Qt::Key_Return);
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/spf/s-%1-1/%E7%90%83%E8%BF%B7%E8%80%81%E7%8E%8B").arg(issue));
    const struct {
        QComboBox* combo;
        int index;
        const char* tail;
    } filters[] = {{w->spcmb1, 3, "/5/0/&.0"}, {w->spcmb2, 3, "/5/2/&.0"}, {w->spcmb2, 1, "/5/0/&.0"}};
    w->adveduser->clear();
    for (const auto& f : filters) {
        f.combo->setCurrentIndex(f.index);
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
    w->cbblt->setCurrentIndex(3);
    w->cbbltChange();
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/t"));
    EXPECT_EQ(w->chosemode, 0);
    EXPECT_EQ(w->maketype, 0);
    EXPECT_TRUE(w->spcmb1->isHidden());
    EXPECT_EQ(w->gl1->horizontalHeaderItem(TfmWinningQuery::ColPass)->text(), QStringLiteral("奖金段"));
    ASSERT_GT(w->cbbissue->count(), 0);
    // The jingcai list names its filter kinds and sends the sale day in seconds.
    w->cbblt->setCurrentIndex(2);
    w->cbbltChange();
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/jc/spf/t"));
    EXPECT_EQ(w->spcmb2->itemText(2), QStringLiteral("混合过滤"));
    EXPECT_EQ(w->spcmb1->count(), 5);
    w->spcmb1->setCurrentIndex(3);
    emit w->spcmb1->activated(3);
    waitJob(w->LoadJob());
    const int64_t seconds = Winning::JcIssueSeconds(w->cbbissue->currentText());
    EXPECT_GT(seconds, 0);
    // The user box kept its text, which this restart takes.
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/jc/spf/t-") + QString::number(seconds)
                                          + QStringLiteral("-1/%E7%90%83%E8%BF%B7%E8%80%81%E7%8E%8B/3/0/&.0"));
}

TEST_F(WinningTest, QueryPagesAndKeepsPageOneOfNone)
{
    auto w = open<TfmWinningQuery>(LotKind::DcSpf);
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
    EXPECT_EQ(w->nav->l1->text(), QStringLiteral("总数:0　每页：20 页次:1/0"));
    EXPECT_TRUE(cell(w->gl1, 0, 0).isEmpty());
}

TEST_F(WinningTest, CellRules)
{
    auto w = open<TfmWinningQuery>(LotKind::JcDg, false);   // jingcai filter plans
    ASSERT_EQ(w->clot, LotKind::Jc);
    TWinningRecord base;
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
    w->OnDone1(page(1, 5, rows));
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const Case& c = cases[k];
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColPass), QString::fromUtf8(c.pass)) << k;
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColHits), QString::fromLatin1(c.hits)) << k;
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColHitMatches), c.p == 1 ? QStringLiteral("---") : QStringLiteral("3"));
        EXPECT_EQ(cell(w->gl1, k, TfmWinningQuery::ColPrize), QString::fromLatin1(c.prize)) << k;
        const QColor prizeColour = w->gl1->item(k, TfmWinningQuery::ColPrize)->foreground().color();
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
    w->cbbltChange();
    waitJob(w->LoadJob());
    TWinningRecord comb = base;
    comb.cm = QStringLiteral("[{\"bo\":9,\"ct\":1,\"nu\":4,\"mu\":2}]");
    comb.hc = 3;
    comb.hc1 = 1;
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
    QThread* older = w->LoadJob();
    BaseUrl = service;
    w->nav->NextClick();
    waitJob(older);
    waitJob(w->LoadJob());
    EXPECT_TRUE(ui->asked().empty());
    EXPECT_EQ(w->CurPage1(), 2);

    // An empty reply: its error shows, and the issue combo, the tabs and the cursor come back.
    BaseUrl = service + QStringLiteral("/silent");
    ui->answerDialog(0);
    w->btn1Click();
    EXPECT_FALSE(w->cbbissue->isEnabled());
    waitJob(w->LoadJob());
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(w->cbbissue->isEnabled());
    EXPECT_TRUE(w->pg1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->nav->l1->text().startsWith(label.left(8)));

    BaseUrl = service;
    auto r = open<TfmTopWinners>(LotKind::DcSpf);
    BaseUrl = service + QStringLiteral("/silent");
    ui->answerDialog(0);
    r->pg1->setCurrentIndex(1);
    waitJob(r->LoadJob());
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_EQ(ui->asked().back().caption, QStringLiteral("中奖排行榜"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    BaseUrl = service;
}

TEST_F(WinningTest, RankingPagesRanksAndFormats)
{
    auto w = open<TfmTopWinners>(LotKind::R9);
    EXPECT_TRUE(w->rb1->isChecked());
    EXPECT_TRUE(w->rb1->isHidden());
    EXPECT_EQ(w->pg1->tabText(1), QStringLiteral(" 月排行榜 "));
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/s-a"));
    w->pg1->setCurrentIndex(2);
    waitJob(w->LoadJob());
    EXPECT_EQ(path(w->LastAddress()), QStringLiteral("/wl/r9/spf/s-w"));

    // "p" 0: an empty page list, and "末页" asks for page 1 again.
    TRankingResult none;
    none.ok = true;
    w->OnDone1(none);
    EXPECT_EQ(w->nav->cb1->count(), 0);
    w->nav->AdvToolButton2->click();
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
    EXPECT_EQ(cell(w->gl1, 0, 5), QStringLiteral("35%"));
    EXPECT_TRUE(cell(w->gl1, 2, 0).isEmpty());
}

TEST_F(WinningTest, MainWindowOpensTheRankingWithoutASignIn)
{
    auto win = std::make_unique<TfrmMain>();
    ASSERT_FALSE(CurUser.IsLogin);
    bool seen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* w = qobject_cast<TfmTopWinners*>(d);
        EXPECT_NE(w, nullptr);
        if (w) {
            seen = true;
            waitJob(w->LoadJob());
            EXPECT_FALSE(cell(w->gl1, 0, 1).isEmpty());
            Shot(w, "topwinners");
        }
        return 0;
    });
    EXPECT_TRUE(win->runAction(QStringLiteral("actWinnerslist")));
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui->unexpected(), 0);
    win.reset();
}
}
