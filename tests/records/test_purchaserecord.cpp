// The record each way of making a plan leaves, end to end: the plan is made through its page in
// the real main window as a user makes it (against the local service), then the bet log is opened
// on its kind and the plan's row is read: its pass type, filter type, multiple and amounts, its
// action text, what a double click on each of its cells opens, the picks its content window
// shows, and for a syndicate the plan number the partner project log names.
#include "BetLogWindow.h"
#include "DcGridRows.h"
#include "JcMixedRows.h"
#include "JcSpfPageFixture.h"
#include "PageFixture.h"

#include "api/ApiEvent.h"
#include "api/Partner.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/fraJcSpf.h"
#include "jingcai/fraJcSpfFilter.h"
#include "lottery/uLotVocab.h"
#include "platform/DeploySettings.h"
#include "records/frmBetLog.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfohh.h"
#include "records/uGuogLaunch.h"
#include "records/uRecordWindows.h"
#include "shell/uGuogTools.h"
#include "single/fraDcBetBatch.h"
#include "single/fraDcBf.h"
#include "single/fraDcSf.h"
#include "single/fraDcSpf.h"
#include "r9/fraR9.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/uGridCell.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmDgConfirmR9.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/frmPlmJcSpfXfq.h"
#include "ui/purchase/frmPlmJcTogBuy.h"
#include "ui/rows/uJcMatchRows.h"
#include "ui/rows/uScoreRows.h"
#include "ConfigDocs.h"
#include "LocalService.h"
#include "ServiceDb.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using B = TfmBetLog;

const QString kEntrusted = QStringLiteral("委托方案未出票前不允许查看！");
const QString kTestNotYet = QStringLiteral("测试方案需要等本期销售截止后才可以保存!");
const QString kNoCodesYet = QStringLiteral("号码尚未制作请稍候再查看!");

// What a double click on a cell of the row opens: a window (its class), the instant-parlay tool
// ("tool " + the tool's window class), a refusal (its text) or nothing (empty).
struct Act {
    int column;
    QString opens;
};

class PurchaseRecordTest : public PageFixture<TfaLottery> {
protected:
    PurchaseRecordTest() : PageFixture<TfaLottery>(LotKind::DcSpf) {}

    void SetUp() override
    {
        PageFixture::SetUp();
        if (HasFatalFailure())
            return;
        Deploy::setValue(QStringLiteral("HezuoNo"), QString::fromLatin1(vsvc::kTestHezuoNo));
        Deploy::setValue(QStringLiteral("PnKey"), QString::fromLatin1(vsvc::kTestPnKey));
        Deploy::setValue(QStringLiteral("TradeUrl"), service->baseUrl());
        BoundSiteUsers = {QStringLiteral("pelmora_demo"), QString(), QString()};
        AllowRepeatNotRemind = true;
        UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
        service->db().exec("UPDATE accounts SET rmb = 100000, cj = 0, fl = 10000000 WHERE name = 'demo'");
        CurUser.RMB = 100000;
        CurUser.CJB = 0;
        CurUser.FL = 10000000;
        ASSERT_NE(open(), nullptr);
        SetGuogHost(&tools);
        SetGuogToolSource(QString());   // the stand-in tool beside the program
    }
    void TearDown() override
    {
        tools.CloseGuogTools(1500);
        SetGuogHost(nullptr);
        FilterPlanId = 0;
        JcPickLinked = false;
        BoundSiteUsers = {};
        for (const char* key : {"HezuoNo", "PnKey", "TradeUrl"})
            Deploy::setValue(QString::fromLatin1(key), QString());
        PageFixture::TearDown();
    }

    // ---- the pages ---------------------------------------------------------------------------
    // The page of kind (detail, proxy-buy mode) on show and loaded, switched to as the picture bar
    // switches; null, with a failure, when it does not come.
    template <class P>
    P* show(uint8_t kind, TBetLotDetType detail = dtNone, bool dg = false)
    {
        if (auto* p = dynamic_cast<P*>(CurLottery); p && CurLotType == kind && LotDetType == detail && JcDgMode == dg)
            return p;
        QPointer<TfaLottery> before = CurLottery;
        win->RequestKind(kind, detail, dg);
        const bool came = QTest::qWaitFor([&] { return !before && dynamic_cast<P*>(CurLottery); }, 15000);
        EXPECT_TRUE(came) << int(kind);
        if (!came)
            return nullptr;
        waitLoad(CurLottery);
        return dynamic_cast<P*>(CurLottery);
    }
    static bool idle(QAction* select) { return select->isEnabled() && !ScreenCursorBusy(); }
    // Every outcome of the first four matches of a single-match page at 4串1, smart filtered to
    // wanted codes.
    void filterDc(TfaDcPage* p, int wanted)
    {
        p->SetBanIntervalRemind(true);
        p->ClearCheck();
        TickWholeMatches(p, 4);
        p->fdcspfltr1->edtafter->setText(QString::number(wanted));
        p->actselect->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return idle(p->actselect); }, 120000));
        QCoreApplication::processEvents();
        ASSERT_EQ(p->CurCode.Count(), wanted);
    }
    // The page's proxy purchase at multiple 2, uploaded now or entrusted.
    void buyDc(TfaDcPage* p, bool entrusted)
    {
        ui->answerDialog([entrusted](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirm*>(d);
            if (!c)
                return int(mrCancel);
            (entrusted ? c->spsknchckrdbx4 : c->spsknchckrdbx3)->click();
            c->spsknspndtmultiple->setValue(2);
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the success box
        p->actShopping->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return !p->Buying() && !ScreenCursorBusy(); }, 30000));
    }
    void dcPurchase(uint8_t kind, bool entrusted)
    {
        TfaDcPage* p = kind == LotKind::DcSf ? static_cast<TfaDcPage*>(show<TfaDcSf>(kind)) : show<TfaDcSpf>(kind);
        ASSERT_NE(p, nullptr);
        const int wanted = kind == LotKind::DcSf ? 10 : 40;   // of 16 and of 81 bets
        if (p->CurCode.Count() != wanted) {
            ASSERT_NO_FATAL_FAILURE(filterDc(p, wanted));
        }
        buyDc(p, entrusted);
    }
    // Every score of the first three matches at 2串1, smart filtered to 20 codes, then bought.
    void scorePurchase(bool entrusted)
    {
        TfaDcBf* p = dynamic_cast<TfaDcBf*>(CurLottery);
        if (!p) {
            auto* spf = show<TfaDcSpf>(LotKind::DcSpf);
            ASSERT_NE(spf, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([spf] { return spf->pgDcSpfScore->isEnabled(); }, 15000));
            emit spf->pgDcSpfScore->tabBarClicked(1);
            ASSERT_TRUE(QTest::qWaitFor([] { return dynamic_cast<TfaDcBf*>(CurLottery) != nullptr; }, 15000));
            p = dynamic_cast<TfaDcBf*>(CurLottery);
            waitLoad(p);
        }
        if (p->CurCode.Count() != 20) {
            p->SetBanIntervalRemind(true);
            int picked = 0;
            for (TScoreDetailRowGrd* row : p->ScoreRows())
                if (picked < 3 && row->rball->isEnabled()) {
                    row->rball->click();
                    ++picked;
                }
            ASSERT_EQ(picked, 3);
            p->fdcspfltr1->PassBox(2)->click();
            p->fdcspfltr1->edtafter->setText(QStringLiteral("20"));
            p->actselect->trigger();
            ASSERT_TRUE(QTest::qWaitFor([p] { return idle(p->actselect); }, 120000));
            QCoreApplication::processEvents();
            ASSERT_EQ(p->CurCode.Count(), 20);
        }
        buyDc(p, entrusted);
    }
    // The batch of five whole matches in two groups of four, bought entrusted as the frame offers.
    void batchPurchase()
    {
        TfaDcSpf* p = show<TfaDcSpf>(LotKind::DcSpf, dtBatch);
        ASSERT_NE(p, nullptr);
        TfaDcBetBatch* b = p->fDcBetbatch;
        p->SetBanIntervalRemind(true);
        if (b->cktime->isChecked())
            b->cktime->click();
        p->ClearCheck();
        TickWholeMatches(p, 5);
        b->spsknbtn2->click();
        ASSERT_EQ(b->curgroupcode.Count(), 2);
        ui->answerDialog(mrOk);   // the confirmation
        ui->answerDialog(mrOk);   // the success box
        b->spsknbtn1->click();
        ASSERT_TRUE(QTest::qWaitFor([b] { return b->spsknbtn1->isEnabled() && !ScreenCursorBusy(); }, 60000));
    }
    // The choose-9 page: two matches of two outcomes and three of three (108 bets) filtered to
    // 40 codes, bought now at the frame's multiple 2.
    void r9Purchase()
    {
        TfaR9* p = show<TfaR9>(LotKind::R9);
        ASSERT_NE(p, nullptr);
        p->SetBanIntervalRemind(true);
        p->fr9fltr1->spnedtmin->setValue(1);
        p->fr9fltr1->spnedtmax->setValue(999999999);
        p->SetHaveIDCode(QStringLiteral("31,31,310,310,310,3,3,3,3,#,#,#,#,#"));
        p->fr9fltr1->edtafter->setText(QStringLiteral("40"));
        p->actselect->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return !p->Requesting() && idle(p->actselect); }, 120000));
        QCoreApplication::processEvents();
        ASSERT_EQ(p->CurCode.Count(), 40);
        p->fr9fltr1->spnedtmulti->setValue(2);
        ui->answerDialog([](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirmR9*>(d);
            if (!c)
                return int(mrCancel);
            c->spsknchckrdbx3->click();
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the success box
        p->actShopping->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return !p->Buying() && !ScreenCursorBusy(); }, 30000));
    }
    // The jingcai filtering page with every outcome of the last three matches of the grid that
    // offer them, at 2串1 (27 bets), smart filtered to the page's 14 codes; again when asked.
    TfaJcSpf* jcFiltered(bool again = false)
    {
        auto* p = show<TfaJcSpf>(LotKind::Jc);
        if (!p || (p->CurCode.Count() == 14 && !again))
            return p;
        p->pgJcRqSpf->setCurrentIndex(1);
        win->pgJcFtModel->setCurrentIndex(1);   // "自定义注数": the custom count's smart filter
        if (p->Selection.Count() != 3) {
            p->ClearCheck();
            QList<TJcDetailRowGrd*> rows;
            for (TJcDetailRowGrd* row : JcGridRows(p))
                if (row->rbsp3->isVisibleTo(row) && row->rbsp3->isEnabled())
                    rows << row;
            EXPECT_GE(rows.size(), 3);
            for (int k = 1; k <= 3 && k <= rows.size(); ++k)
                for (auto* box : {rows[rows.size() - k]->rbsp3, rows[rows.size() - k]->rbsp1, rows[rows.size() - k]->rbsp0})
                    box->click();
        }
        p->actselect->trigger();
        EXPECT_TRUE(QTest::qWaitFor([p] { return idle(p->actselect); }, 120000));
        QCoreApplication::processEvents();
        EXPECT_EQ(p->CurCode.Count(), 14);
        return p;
    }
    // "我要代购" in upload mode 0 (now), 1 (entrusted, fixed multiple 3), of the page's codes
    // (the filtered codes when no page is given).
    void jcPurchase(int mode, TfaJcSpf* p = nullptr)
    {
        if (!p)
            p = jcFiltered();
        ASSERT_NE(p, nullptr);
        ui->answerDialog([mode](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirmJc*>(d);
            if (!c)
                return int(mrCancel);
            c->SetTransMode(mode);
            if (mode == 1) {
                c->spsknchckrdbx1->setChecked(true);
                c->adved1->setValue(3);
            }
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the success box
        p->actShopping->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return !p->Buying() && !ScreenCursorBusy(); }, 30000));
    }
    // "我要测试" with the early-filter reminder off.
    void jcTest(TfaJcSpf* p = nullptr)
    {
        if (!p)
            p = jcFiltered();
        ASSERT_NE(p, nullptr);
        p->SetBanTestRemind(true);
        ui->answerDialog(mrOk);   // the success box
        p->actTest->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return idle(p->actselect); }, 60000));
    }
    // "保存方案": the cost, the reminder, the service's message, no file.
    void jcSave(TfaJcSpf* p = nullptr)
    {
        if (!p)
            p = jcFiltered();
        ASSERT_NE(p, nullptr);
        ui->answerDialog(mrOk);       // the cost
        if (!p->GetBanTestRemind())
            ui->answerDialog(mrOk);   // the early-filter reminder
        ui->answerDialog(mrOk);       // the plan number
        ui->answerDialog(mrCancel);   // the code-save window
        p->actbuy->trigger();
        ASSERT_TRUE(QTest::qWaitFor([p] { return idle(p->actselect); }, 60000));
    }
    // "发起合买" of the filtered codes (of the page's codes when given, whose plan number the
    // syndicate takes): uploaded now (the window's save), or the codes made later by the service
    // (its entrusted plan).
    void syndicate(bool later, TfaJcSpf* p = nullptr)
    {
        if (!p)
            p = jcFiltered(true);   // the syndicate takes the filter's plan number
        ASSERT_NE(p, nullptr);
        ASSERT_NE(FilterPlanId, 0);
        syndicateFilterPlan = FilterPlanId;
        const int64_t plans = allPlans();
        ui->answerDialog([later](QDialog* d) {
            auto* h = qobject_cast<TfmHeMaiLogin*>(d);
            if (!h)
                return int(mrCancel);
            if (later)
                h->rbuplater->click();
            h->btnok->click();
            return h->result();
        });
        ui->answerDialog([](QDialog* d) {
            auto* w = qobject_cast<TfrmBase*>(d);
            if (!qobject_cast<TfmPlmJcTogBuy*>(d) && !qobject_cast<TfmPlmJcSpfXfq*>(d))
                return int(mrCancel);
            w->btnok->click();
            EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 30000));
            return w->result();
        });
        ui->answerDialog(mrOk);   // the project number
        p->acthemai->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return allPlans() == plans + 1 && FilterPlanId == 0; }, 30000));
    }
    // "立即投注" of the betting panel: the home win of the last three matches at 2串1, multiple 2.
    void jcBuyNow()
    {
        TfaJcSpf* p = show<TfaJcSpf>(LotKind::Jc, dtDaiGo, true);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->DotType(), dtDaiGo);
        TfaJcBetting* b = p->fJcBetting;
        p->ClearCheck();
        JcPickLinked = false;   // one outcome a pick, as on a first start
        ASSERT_TRUE(PickHomeWinParlay(p));
        b->spsknspndtmultiple->setValue(2);
        ASSERT_EQ(b->Count(), 3);
        ASSERT_EQ(b->Multiple(), 2);
        ui->answerDialog(int(mrYes));
        ui->answerDialog(int(mrOk));
        b->btn1->click();
        ASSERT_TRUE(QTest::qWaitFor([p] { return !p->Buying() && !ScreenCursorBusy(); }, 30000));
    }

    // What the last recommendation made: the bets of its selection, its codes (one a line, no
    // multiple) and the picks a content window shows for its selection (see contentPicks).
    struct Recommended {
        int64_t bets = 0;
        QStringList codes;
        QString picks;
    } recommended;
    // The jingcai page's system recommendation ("系统推荐注数", 2串1) of three matches, under
    // thresholds every ticket clears, so that the list holds every ticket of the slots (27): in
    // win/draw/lose play of every outcome of the last three matches that offer them (27 bets); in
    // mixed play of three one-goal handicap matches whose side of two results the plain pair
    // covers, both sides ticked by the button (12 bets).
    TfaJcSpf* jcRecommended(bool mixed)
    {
        auto* p = show<TfaJcSpf>(LotKind::Jc);
        if (!p)
            return nullptr;
        p->SetBanTestRemind(true);
        vsvc::setServiceCfg(service->db(), "jc_calcparams", R"({"mzlr":0,"smzlr":1.1,"smzlr2":0})");
        p->pgJcRqSpf->setCurrentIndex(mixed ? 0 : 1);
        win->pgJcFtModel->setCurrentIndex(0);   // "系统推荐注数"
        p->ClearCheck();
        QList<TJcDetailRowGrd*> rows;
        QStringList picks;
        if (mixed) {
            const std::optional<TJcMixedRows> kinds = JcMixedRowsByKind(p);
            if (!kinds)
                return nullptr;
            rows = kinds->plainPair.mid(0, 3);
            // The content window words each side from the home side after the handicap.
            for (TJcDetailRowGrd* row : rows)
                picks << (kinds->data.value(row->FDataItm->id).letball == -1 ? QStringLiteral("主   胜主不胜")
                                                                             : QStringLiteral("主不败主   败"));
        } else {
            for (TJcDetailRowGrd* row : JcGridRows(p))
                if (row->rbsp3->isVisibleTo(row) && row->rbsp3->isEnabled())
                    rows << row;
            rows = rows.mid(std::max<qsizetype>(rows.size() - 3, 0));
            picks = QStringList(int(rows.size()), QStringLiteral("胜平负"));
        }
        EXPECT_EQ(rows.size(), 3) << "the demo has too few matches to recommend";
        for (TJcDetailRowGrd* row : rows)
            row->rball->click();
        p->RecommendClick();
        EXPECT_TRUE(QTest::qWaitFor([p] { return p->faJcSpfFilter1->spsknbtn1->isEnabled() && !ScreenCursorBusy(); }, 30000));
        QCoreApplication::processEvents();
        EXPECT_EQ(p->CurCode.Count(), 27);
        recommended.bets = p->nChipCount;
        recommended.codes.clear();
        for (int32_t i = 0; i < p->CurCode.Count(); ++i)
            recommended.codes << p->CurCode.GetStringCode(i);
        recommended.picks = picks.join(u'|');
        return p;
    }

    // ---- the bet log -------------------------------------------------------------------------
    int64_t allPlans() const
    {
        return JsonRead::Whole(service->db().queryOne("SELECT COUNT(*) AS n FROM plans p JOIN accounts a ON"
                                                      " a.id = p.account_id WHERE a.name = 'demo'"),
                               "n");
    }
    // The newest plan of the kind and Type.
    int64_t newest(int ltid, int type) const
    {
        return JsonRead::Whole(service->db().queryOne("SELECT MAX(p.id) AS id FROM plans p JOIN accounts a ON"
                                                      " a.id = p.account_id WHERE a.name = 'demo' AND p.ltid = ?"
                                                      " AND p.type = ?",
                                                      {ltid, type}),
                               "id");
    }
    static int rowOf(const B& w, int64_t id)
    {
        for (int r = 0; r < w.RecordCount(); ++r)
            if (GridText(w.gl1, r, B::ColId).toLongLong() == id)
                return r;
        return -1;
    }
    // What a double click on the cell opened (see Act): a window is answered by its class and
    // closed, a refusal by its text, the tool by its window class (then closed). expected tells
    // whether a window is to be answered.
    QString opened(B& w, int row, int column, const QString& expected)
    {
        const bool window = !expected.isEmpty() && !expected.startsWith(QStringLiteral("tool "));
        const size_t asked = ui->asked().size();
        const size_t running = tools.items().size();
        QString shown;
        if (window)
            ui->answerDialog([&shown](QDialog* d) {
                shown = QString::fromLatin1(d->metaObject()->className());
                return int(mrCancel);
            });
        DoubleClickCell(w.gl1, row, column);
        EXPECT_TRUE(w.FCanClick);
        if (tools.items().size() > running) {
            const QString tool = QStringLiteral("tool ") + tools.items().back().FGuogMainWndClassName;
            tools.CloseGuogTools(1500);
            return tool;
        }
        if (ui->asked().size() == asked)
            return window ? QStringLiteral("(nothing)") : QString();
        const QString text = ui->asked().back().text;
        return !expected.isEmpty() && text.contains(expected) ? expected : shown.isEmpty() ? text : shown;
    }
    // The picks the content window opened from the row's "原方案金额" shows, a match a row ("胜平负",
    // "胜负", "" for a match not picked; in the mixed window the words of its two sides without
    // their SPs, "主   胜主不胜"), joined by "|".
    QString contentPicks(B& w, int row)
    {
        QString picks;
        bool shown = false;
        ui->answerDialog([&](QDialog* d) {
            QStringList rows;
            if (auto* c = qobject_cast<TfmProjInfo*>(d)) {
                for (int r = TfmProjInfo::HeaderRows; r < c->sg->rowCount(); ++r)
                    if (c->sg->columnSpan(r, 0) < TfmProjInfo::ColCount)   // not the pass-type row
                        rows << c->CellText(r, TfmProjInfo::ColWin) + c->CellText(r, TfmProjInfo::ColDraw)
                                    + c->CellText(r, TfmProjInfo::ColLose);
            } else if (auto* h = qobject_cast<TfmProjInfohh*>(d)) {
                static const QRegularExpression sp(QStringLiteral("\\s+[0-9.]+$"));
                for (int r = TfmProjInfohh::HeaderRows; r < h->sg->rowCount(); ++r)
                    if (h->sg->columnSpan(r, 0) < TfmProjInfohh::ColCount)   // not the pass-type row
                        rows << h->CellText(r, TfmProjInfohh::ColHomePick).remove(sp)
                                    + h->CellText(r, TfmProjInfohh::ColOtherPick).remove(sp);
            } else {
                return int(mrCancel);
            }
            shown = true;
            picks = rows.join(u'|');
            return int(mrCancel);
        });
        DoubleClickCell(w.gl1, row, B::ColCo);
        EXPECT_TRUE(shown);
        return picks;
    }
    // The codes the code window opened from the row's "中奖注数" holds, one a line.
    QStringList windowCodes(B& w, int row)
    {
        QStringList codes;
        bool shown = false;
        ui->answerDialog([&](QDialog* d) {
            auto* c = qobject_cast<TfmProjInfoJcDs*>(d);
            if (!c)
                return int(mrCancel);
            shown = true;
            for (int32_t i = 0; i < c->Codes.Count(); ++i)
                codes << c->Codes.GetStringCode(i);
            return int(mrCancel);
        });
        DoubleClickCell(w.gl1, row, B::ColHits);
        EXPECT_TRUE(shown);
        return codes;
    }
    // The plan number ("Vornex单号") of the newest jingcai project in the partner project log.
    static QString partnerLogPlan()
    {
        TProjectLogQuery q;
        q.clot = LotKind::Jc;
        const auto log = Api::RunAndGet<TProjectLogResult>([&](auto done) { return Partner::ProjectLog(nullptr, q, done); });
        EXPECT_TRUE(log && log->ok && !log->items.empty());
        return log && !log->items.empty() ? log->items.front().betId : QString();
    }
    // "购买方案" of the newest jingcai save in the bet log, uploaded now.
    void buyAgain()
    {
        const int64_t saved = newest(LotKind::Jc, PtBuy);
        const int64_t plans = allPlans();
        auto w = OpenBetLogOn(2, 0);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const int row = rowOf(*w, saved);
        ASSERT_GE(row, 0);
        ui->answerDialog([](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirmJc*>(d);
            if (!c)
                return int(mrCancel);
            c->SetTransMode(0);
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the success box
        DoubleClickCell(w->gl1, row, B::ColAction);
        ASSERT_TRUE(QTest::qWaitFor([&] { return allPlans() == plans + 1 && w->FCanClick; }, 30000));
    }

    TGuogToolList tools;
    int64_t syndicateFilterPlan = 0;   // the smart filter's plan the last syndicate was made from
};

TEST_F(PurchaseRecordTest, EachWayOfMakingAPlanLeavesTheRecordItsRowActionsRead)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        int entry, tab;            // the bet log's selector entry and tab
        int ltid, type;            // the plan at the service
        QString pass;              // "过关方式"
        QString filterType;        // "过滤类型"
        QString multiple;          // "倍数"
        QString co, ca, cb;        // "原方案金额", "过滤后金额", "总投入金额"/"方案总金额"
        QString action;            // "方案详情"
        std::vector<Act> acts;
        QString picks = {};        // what the content window shows (see contentPicks); empty: the
                                   // row opens no content window
        bool partner = false;      // a syndicate: the partner log names the smart filter's plan
    };
    // Jingcai: 3 matches of 3 outcomes at 2串1 are 27 bets (54 yuan), filtered to 14 codes.
    const QString jcTool = QStringLiteral("tool TfmJcJSGuog");
    const QString custom = QStringLiteral("自定义");
    const QString jcPicks = QStringLiteral("胜平负|胜平负|胜平负");
    const std::vector<Act> jcViews = {{B::ColCo, QStringLiteral("TfmProjInfo")},
                                      {B::ColHits, QStringLiteral("TfmProjInfoJcDs")}};
    auto with = [](std::vector<Act> acts, std::initializer_list<Act> more) {
        acts.insert(acts.end(), more);
        return acts;
    };
    auto refused = [](const QString& text, std::initializer_list<int> columns) {
        std::vector<Act> acts;
        for (int c : columns)
            acts.push_back({c, text});
        return acts;
    };
    const QString prizeFirst = QStringLiteral("奖金优先");   // the single-match filter frames' order
    const Case cases[] = {
        {"jingcai save", [this] { jcSave(); }, 2, 0, LotKind::Jc, PtBuy, QStringLiteral("2串1"), custom, QStringLiteral("1"),
         QStringLiteral("54.00"), QStringLiteral("28.00"), QStringLiteral("28.00"), QStringLiteral("购买方案"),
         with(jcViews, {{B::ColAction, QStringLiteral("TfmDgConfirmJc")}}), jcPicks},
        {"jingcai bought again", [this] { buyAgain(); }, 2, 0, LotKind::Jc, ptPurchase, QStringLiteral("2串1"), custom,
         QStringLiteral("1"), QStringLiteral("54.00"), QStringLiteral("28.00"), QStringLiteral("28.00"),
         QStringLiteral("方案详情"), with(jcViews, {{B::ColAction, jcTool}}), jcPicks},
        {"jingcai proxy, upload now", [this] { jcPurchase(0); }, 2, 0, LotKind::Jc, ptPurchase, QStringLiteral("2串1"),
         custom, QStringLiteral("1"), QStringLiteral("54.00"), QStringLiteral("28.00"), QStringLiteral("28.00"),
         QStringLiteral("方案详情"), with(jcViews, {{B::ColAction, jcTool}}), jcPicks},
        {"jingcai proxy, entrusted at multiple 3", [this] { jcPurchase(1); }, 2, 0, LotKind::Jc, ptEntrust,
         QStringLiteral("2串1"), custom, QStringLiteral("3"), QStringLiteral("54.00"), QStringLiteral("28.00"),
         QStringLiteral("84.00"), QStringLiteral("修改对阵"),
         with(refused(kEntrusted, {B::ColCo, B::ColCa, B::ColHits}), {{B::ColAction, QStringLiteral("TfmMProjInfo")}})},
        // Nothing is paid for a test.
        {"jingcai test", [this] { jcTest(); }, 2, 1, LotKind::Jc, ptTest, QStringLiteral("2串1"), custom,
         QStringLiteral("1"), QStringLiteral("54.00"), QStringLiteral("28.00"), QStringLiteral("0.00"),
         QStringLiteral("即时过关"), with(jcViews, {{B::ColCa, kTestNotYet}, {B::ColAction, jcTool}}), jcPicks},
        // The syndicate window's save sends the codes without their selection: the plan keeps
        // the picks its codes hold (here every outcome of the three matches).
        {"jingcai syndicate, codes now", [this] { syndicate(false); }, 2, 0, LotKind::Jc, PtBuy,
         QStringLiteral("2串1"), custom, QStringLiteral("1"), QStringLiteral("54.00"), QStringLiteral("28.00"),
         QStringLiteral("28.00"), QStringLiteral("购买方案"), with(jcViews, {{B::ColAction, QStringLiteral("TfmDgConfirmJc")}}),
         jcPicks, true},
        {"jingcai syndicate, codes later", [this] { syndicate(true); }, 2, 0, LotKind::Jc, ptEntrustCalc,
         QStringLiteral("2串1"), custom, QStringLiteral("1"), QStringLiteral("54.00"), QStringLiteral("28.00"),
         QStringLiteral("0.00"), QStringLiteral("方案详情"),
         refused(kNoCodesYet, {B::ColCo, B::ColCa, B::ColHits, B::ColAction}), {}, true},
        // Bought at once: nothing filtered, no filter type.
        {"jingcai bought at once", [this] { jcBuyNow(); }, 4, 0, LotKind::Jc, ptDuplexPurchase, QStringLiteral("2串1"),
         QString(), QStringLiteral("2"), QStringLiteral("6.00"), QStringLiteral("6.00"), QStringLiteral("12.00"),
         QStringLiteral("方案详情"),
         {{B::ColCo, QStringLiteral("TfmProjInfoJcHH")}, {B::ColAction, jcTool}}},
        // Single match: 4 whole matches at 4串1 are 81 bets (162 yuan), filtered to 40 codes; the
        // single-match lists show no invested total.
        {"single match, upload now", [this] { dcPurchase(LotKind::DcSpf, false); }, 0, 0, LotKind::DcSpf, ptPurchase,
         QStringLiteral("4串1"), prizeFirst, QStringLiteral("2"), QStringLiteral("162.00"), QStringLiteral("80.00"),
         QStringLiteral("0"), QStringLiteral("方案详情"),
         {{B::ColCo, QStringLiteral("TfmProjInfo")}, {B::ColHits, QStringLiteral("TfmProjInfoJcDs")},
          {B::ColAction, QStringLiteral("tool TfmDcJSGuog")}},
         QStringLiteral("胜平负|胜平负|胜平负|胜平负")},
        {"single match, entrusted", [this] { dcPurchase(LotKind::DcSpf, true); }, 0, 0, LotKind::DcSpf, ptEntrust,
         QStringLiteral("4串1"), prizeFirst, QStringLiteral("2"), QStringLiteral("162.00"), QStringLiteral("80.00"),
         QStringLiteral("0"), QStringLiteral("修改对阵"),
         with(refused(kEntrusted, {B::ColCo, B::ColCa, B::ColHits}), {{B::ColAction, QStringLiteral("TfmMProjInfo")}})},
        // Win/lose: 4 whole matches of two outcomes are 16 bets, filtered to 10 codes.
        {"win/lose, upload now", [this] { dcPurchase(LotKind::DcSf, false); }, 1, 0, LotKind::DcSf, ptPurchase,
         QStringLiteral("4串1"), prizeFirst, QStringLiteral("2"), QStringLiteral("32.00"), QStringLiteral("20.00"),
         QStringLiteral("0"), QStringLiteral("方案详情"),
         {{B::ColCo, QStringLiteral("TfmProjInfo")}, {B::ColHits, QStringLiteral("TfmProjInfoJcDs")},
          {B::ColAction, QStringLiteral("tool TfmDcSfJSGuog")}},
         QStringLiteral("胜负|胜负|胜负|胜负")},
        {"win/lose, entrusted", [this] { dcPurchase(LotKind::DcSf, true); }, 1, 0, LotKind::DcSf, ptEntrust,
         QStringLiteral("4串1"), prizeFirst, QStringLiteral("2"), QStringLiteral("32.00"), QStringLiteral("20.00"),
         QStringLiteral("0"), QStringLiteral("修改对阵"),
         with(refused(kEntrusted, {B::ColCo, B::ColHits}), {{B::ColAction, QStringLiteral("TfmMProjInfoSf")}})},
        // Score: every score of 3 matches at 2串1 is 3 x 25 x 25 bets (3750 yuan), filtered to 20.
        {"score, upload now", [this] { scorePurchase(false); }, 0, 0, LotKind::DcBf, ptPurchase, QStringLiteral("2串1"),
         prizeFirst, QStringLiteral("2"), QStringLiteral("3,750.00"), QStringLiteral("40.00"), QStringLiteral("0"),
         QStringLiteral("方案详情"),
         {{B::ColCo, QStringLiteral("TfmProjInfoDcBf")}, {B::ColHits, QStringLiteral("TfmProjInfoCodeDcBf")},
          {B::ColAction, QStringLiteral("tool TfmDcBfJSGuog")}}},
        {"score, entrusted", [this] { scorePurchase(true); }, 0, 0, LotKind::DcBf, ptEntrust, QStringLiteral("2串1"),
         prizeFirst, QStringLiteral("2"), QStringLiteral("3,750.00"), QStringLiteral("40.00"), QStringLiteral("0"),
         QStringLiteral("---"), with(refused(kEntrusted, {B::ColCo, B::ColHits}), {{B::ColAction, QString()}})},
        // Choose 9: 108 bets filtered to 40 codes; the list has no filter type.
        {"choose 9", [this] { r9Purchase(); }, 3, 0, LotKind::R9, ptPurchase, QStringLiteral("1-999999999"), QString(),
         QStringLiteral("2"), QStringLiteral("216.00"), QStringLiteral("80.00"), QStringLiteral("0"),
         QStringLiteral("方案详情"),
         {{B::ColCo, QStringLiteral("TfmProjInfo")}, {B::ColHits, QStringLiteral("TfmProjInfoJcDs")},
          {B::ColAction, QStringLiteral("tool TfmR9JSGuog")}},
         QStringLiteral("胜平|胜平|胜平负|胜平负|胜平负|胜|胜|胜|胜|||||")},
        // Batch: each group of 4 whole matches (81 bets) keeps 9 codes, entrusted.
        {"batch", [this] { batchPurchase(); }, 0, 0, LotKind::DcSpf, ptEntrust, QStringLiteral("4串1"), prizeFirst,
         QStringLiteral("1"), QStringLiteral("162.00"), QStringLiteral("18.00"), QStringLiteral("0"),
         QStringLiteral("修改对阵"),
         with(refused(kEntrusted, {B::ColCo, B::ColHits}), {{B::ColAction, QStringLiteral("TfmMProjInfo")}})},
    };
    auto check = [&](const Case& c) {
        c.make();
        const int64_t id = newest(c.ltid, c.type);
        ASSERT_GT(id, 0) << c.name;
        auto w = OpenBetLogOn(c.entry, c.tab);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const int row = rowOf(*w, id);
        ASSERT_GE(row, 0) << c.name;
        auto cell = [&](int col) { return GridText(w->gl1, row, col); };
        EXPECT_EQ(cell(B::ColPass), c.pass) << c.name;
        EXPECT_EQ(cell(B::ColFilterType), c.filterType) << c.name;
        EXPECT_EQ(cell(B::ColMultiple), c.multiple) << c.name;
        EXPECT_EQ(cell(B::ColCo), c.co) << c.name;
        EXPECT_EQ(cell(B::ColCa), c.ca) << c.name;
        EXPECT_EQ(cell(B::ColCb), c.cb) << c.name;
        EXPECT_EQ(cell(B::ColAction), c.action) << c.name;
        for (const Act& a : c.acts)
            EXPECT_EQ(opened(*w, row, a.column, a.opens), a.opens) << c.name << ", column " << a.column;
        if (!c.picks.isEmpty()) {
            EXPECT_EQ(contentPicks(*w, row), c.picks) << c.name;
        }
        if (c.partner) {
            EXPECT_EQ(partnerLogPlan(), QString::number(syndicateFilterPlan)) << c.name;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// Plans made from the system recommendation (every ticket of the slots, see jcRecommended). In
// mixed play the list of three matches offering the plain pair holds 27 tickets for the 12 bets
// of its selection: its test, save, purchase and syndicate all go through with the list, and each
// record reads the list as its codes and as 过滤后金额; those sent with their selection also read
// "混合过滤", "系统推荐", the selection's amount as 原方案金额 and its picks in the content
// window (the syndicate window's save sends the codes alone, see the first test). A win/draw/lose
// recommendation's save and codes-later syndicate read "胜平负过滤" (the syndicate takes the kind
// of the recommendation's own plan).
TEST_F(PurchaseRecordTest, RecommendedPlansReadTheirKindAmountsCodesAndPicks)
{
    struct Case {
        const char* name;
        bool mixed;
        std::function<void(TfaJcSpf*)> make;
        int tab, type;        // the bet log's tab and the plan's Type
        bool invested;        // "总投入金额" is the codes' amount (else nothing)
        bool codesMade;       // the codes are there to show (else "号码尚未制作...")
        bool selectionSent;   // the record knows the selection and how it was filtered
    };
    const Case cases[] = {
        {"mixed, test", true, [this](TfaJcSpf* p) { jcTest(p); }, 1, ptTest, false, true, true},
        {"mixed, save", true, [this](TfaJcSpf* p) { jcSave(p); }, 0, PtBuy, true, true, true},
        {"mixed, proxy upload now", true, [this](TfaJcSpf* p) { jcPurchase(0, p); }, 0, ptPurchase, true, true, true},
        {"mixed, syndicate codes now", true, [this](TfaJcSpf* p) { syndicate(false, p); }, 0, PtBuy, true, true, false},
        {"win/draw/lose, save", false, [this](TfaJcSpf* p) { jcSave(p); }, 0, PtBuy, true, true, true},
        {"win/draw/lose, syndicate codes later", false, [this](TfaJcSpf* p) { syndicate(true, p); }, 0, ptEntrustCalc,
         false, false, true},
    };
    const auto money = [](int64_t bets) { return QString::number(2.0 * double(bets), 'f', 2); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfaJcSpf* p = jcRecommended(c.mixed);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->CurCode.Count(), 27);
        ASSERT_EQ(recommended.bets, c.mixed ? 12 : 27);
        ASSERT_NO_FATAL_FAILURE(c.make(p));
        const int64_t id = newest(LotKind::Jc, c.type);
        ASSERT_GT(id, 0);
        auto w = OpenBetLogOn(2, c.tab);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const int row = rowOf(*w, id);
        ASSERT_GE(row, 0);
        auto cell = [&](int col) { return GridText(w->gl1, row, col); };
        if (c.selectionSent) {
            EXPECT_EQ(cell(B::ColFilterKind), c.mixed ? QStringLiteral("混合过滤") : QStringLiteral("胜平负过滤"));
            EXPECT_EQ(cell(B::ColFilterType), QStringLiteral("系统推荐"));
            EXPECT_EQ(cell(B::ColCo), money(recommended.bets));
        }
        EXPECT_EQ(cell(B::ColCa), money(recommended.codes.size()));
        EXPECT_EQ(cell(B::ColCb), c.invested ? money(recommended.codes.size()) : QStringLiteral("0.00"));
        if (c.codesMade) {
            EXPECT_EQ(windowCodes(*w, row), recommended.codes);
            if (c.selectionSent) {
                EXPECT_EQ(contentPicks(*w, row), recommended.picks);
            }
        } else {
            EXPECT_EQ(opened(*w, row, B::ColCo, kNoCodesYet), kNoCodesYet);
        }
    }
    for (const auto& a : ui->asked())
        EXPECT_NE(a.text, QStringLiteral("请输入有效的注数！"));
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
