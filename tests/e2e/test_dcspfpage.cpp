// The single-match win/draw/lose page under a real X server with the real pointer: opened from
// the main window's picture bar, a sale day folded and unfolded (the days below restack), the
// time column's header cycled, a history issue chosen in the issue box with the reminder
// answered, the code list paged and two ticked codes deleted, a smart filter and a test pressed,
// and the web follow-up filter run through the filter service's page.
#include "DcPageFixture.h"
#include "JcFilterPageAnswer.h"
#include "PageJs.h"
#include "PagePointer.h"
#include "Shot.h"
#include "SuiteService.h"
#include "XvfbDisplay.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "jingcai/fraJcSpf.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmwebfilter.h"
#include "ui/kit/SkinKit.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/rows/uCodeRows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QWebEngineView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Notes whether a widget was disabled, or enabled, while a condition held.
class EnabledWatch : public QObject {
public:
    EnabledWatch(QWidget* w, std::function<bool()> condition) : m_condition(std::move(condition))
    {
        w->installEventFilter(this);
    }
    bool offWhile = false;
    bool onWhile = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange && m_condition())
            (static_cast<QWidget*>(o)->isEnabled() ? onWhile : offWhile) = true;
        return false;
    }

private:
    std::function<bool()> m_condition;
};

class DcSpfPageE2ETest : public DcPageFixtureOf<TfaDcSpf> {
protected:
    // The window starts on the jingcai page; the test opens the single-match page itself.
    DcSpfPageE2ETest() : DcPageFixtureOf(LotKind::Jc) {}

    // The single-match page in the shown window, four whole matches ticked with the pointer and
    // smart filtered to wanted codes with the filter button.
    TfaDcSpf* openFiltered(int wanted)
    {
        SelLotType = LotKind::DcSpf;
        TfaDcSpf* p = open(true);
        if (!p)
            return nullptr;
        p->SetBanIntervalRemind(true);
        p->SetBanTestRemind(true);
        QList<TDcDetailRowGrd*> rows;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->rball->isEnabled() && rows.size() < 4)
                rows << row;
        EXPECT_EQ(rows.size(), 4);
        for (TDcDetailRowGrd* row : rows) {
            p->scbgrid->ensureWidgetVisible(row->rball);
            ClickAt(row->rball, QPoint(6, row->rball->height() / 2));
        }
        EXPECT_EQ(p->CurrentSel, 4);
        TfaDcFilterFrame* f = p->fdcspfltr1;
        win->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        TypeInto(f->edtafter, QString::number(wanted));

        // The button stays off from the press until the answer has been taken.
        EnabledWatch watch(f->spsknbtnselect, [p] { return p->CurCode.Count() == 0; });
        ClickOn(f->spsknbtnselect);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->spsknbtnselect->isEnabled() && p->CurCode.Count() == wanted; },
                                    60000));
        EXPECT_TRUE(watch.offWhile);
        return p;
    }

    // The page filtered to 20 codes, with cash and coins enough to buy them.
    TfaDcSpf* openForPurchase()
    {
        TfaDcSpf* p = openFiltered(20);
        service->db().exec("UPDATE accounts SET rmb = 1000, cj = 0, fl = 100000 WHERE name = 'demo'");
        CurUser.CJB = 0;
        return p;
    }
};

TEST_F(DcSpfPageE2ETest, FoldTimeHeaderAndHistoryIssueWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    win = std::make_unique<TfrmMain>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    ASSERT_EVENTUALLY(dynamic_cast<TfaJcSpf*>(CurLottery) != nullptr, 5000);

    // The single-match item of the picture bar.
    ClickBarItem(*win, 1);
    ASSERT_EVENTUALLY(page() != nullptr, 5000);
    TfaDcSpf* p = page();
    waitLoad(p);
    ASSERT_TRUE(p->isVisible());
    ASSERT_GT(p->cbbissue->count(), 2);
    // Every match on show: the days are many and long.
    ClickOn(p->ckEnd);
    ASSERT_TRUE(p->ckEnd->isChecked());
    QList<TMatchStapGrd*> panels = p->GridPanels();
    ASSERT_GE(panels.size(), 3);
    Shot(win.get(), "dcspf-page");

    // The first day folded by its header: the days below move up by its rows, the blank panel
    // follows the last one.
    TMatchStapGrd* first = panels[0];
    TMatchStapGrd* second = panels[1];
    TMatchStapGrd* last = panels.last();
    const int openSecond = second->y(), openLast = last->y();
    const int rowsHeight = TMatchStapGrd::LineHeight * int(first->lstRow.size());
    p->scbgrid->ensureWidgetVisible(first->matchgrp);
    ClickAt(first->matchgrp->lblhide, first->matchgrp->lblhide->rect().center());
    ASSERT_TRUE(first->folded());
    EXPECT_EQ(second->y(), openSecond - rowsHeight);
    EXPECT_EQ(last->y(), openLast - rowsHeight);
    EXPECT_EQ(p->sknpnlblank->y(), last->geometry().bottom() + 1);
    Shot(win.get(), "dcspf-folded");

    // Unfolded: everything goes back down.
    ClickAt(first->matchgrp->lblhide, first->matchgrp->lblhide->rect().center());
    ASSERT_FALSE(first->folded());
    EXPECT_EQ(second->y(), openSecond);
    EXPECT_EQ(last->y(), openLast);
    EXPECT_EQ(p->sknpnlblank->y(), last->geometry().bottom() + 1);

    // The time header through its three kinds, every day following it.
    const QStringList kinds = {QStringLiteral("比赛时间▼"), QStringLiteral("做单截止▼"), QStringLiteral("代购截止▼")};
    const TShowTimeType types[] = {stEndTime, stMakeTime, stBuyTime};
    for (int k = 0; k < 3; ++k) {
        ClickAt(p->spsknstdlbl2, p->spsknstdlbl2->rect().center());
        EXPECT_EQ(p->spsknstdlbl2->text(), kinds[k]);
        for (TMatchStapGrd* panel : p->GridPanels())
            EXPECT_EQ(panel->showtimetype(), types[k]);
    }

    // A history issue chosen from the box's list: the reminder, then replay with its matches.
    const QString history = p->cbbissue->itemText(2);
    AnswerIssueReminder(ui, QStringLiteral("历史期号"));
    ChooseIssue(p->cbbissue, 2);
    waitLoad(p);
    ASSERT_EQ(CurLottery, p);
    EXPECT_TRUE(win->allowregain);
    EXPECT_EQ(p->cbbissue->currentText(), history);
    EXPECT_EQ(p->issuecur(), history);
    EXPECT_TRUE(p->ckEnd->isChecked());
    EXPECT_FALSE(p->GridPanels().isEmpty());
    for (TMatchStapGrd* panel : p->GridPanels())
        EXPECT_TRUE(panel->allowregain);
    Shot(win.get(), "dcspf-replay");
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcSpfPageE2ETest, PicksBankerAndRateScaleWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    SelLotType = LotKind::DcSpf;
    TfaDcSpf* p = open(true);
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    QList<TDcDetailRowGrd*> rows;
    for (TDcDetailRowGrd* row : DcGridRows(p))
        if (row->rball->isEnabled())
            rows << row;
    ASSERT_GE(rows.size(), 4);
    const auto tick = [p](QWidget* box) {
        p->scbgrid->ensureWidgetVisible(box);
        ClickAt(box, QPoint(6, box->height() / 2));
    };
    // Outcomes in four rows (two in the last), then the first row made a banker.
    tick(rows[0]->rbsp3);
    tick(rows[1]->rbsp1);
    tick(rows[2]->rbsp0);
    tick(rows[3]->rbsp3);
    tick(rows[3]->rbsp1);
    ASSERT_TRUE(rows[0]->rbdan()->isVisible());
    tick(rows[0]->rbdan());
    EXPECT_TRUE(rows[0]->dan());
    EXPECT_EQ(p->CurrentSel, 4);
    EXPECT_EQ(p->CurrentDanSel, 1);
    EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选4场，共2注"));
    TfaDcFilterFrame* f = p->fdcspfltr1;
    EXPECT_TRUE(f->PassBox(4)->isChecked());
    EXPECT_EQ(f->edtbefore->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtafter->text(), QStringLiteral("1"));
    Shot(win.get(), "dcspf-picked");

    // The rate scale's "30": the rate and the wanted count follow.
    ClickAt(f->trbfilterrate, QPoint(87, 12));
    EXPECT_EQ(f->trbfilterrate->value(), 30);
    EXPECT_EQ(f->lblfilterrate->text(), QStringLiteral("30％"));
    EXPECT_EQ(f->edtafter->text(), QStringLiteral("1"));   // ceil(30 % of 2)
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcSpfPageE2ETest, CodeListPagedAndTwoTickedCodesDeletedWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    SelLotType = LotKind::DcSpf;
    TfaDcSpf* p = open(true);
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    // 25 codes of four matches, code n with the prize n + 1.
    QStringList codes, prizes;
    for (int n = 0; n < 25; ++n) {
        codes << FourMatchCode(n);
        prizes << QString::number(n + 1);
    }
    ASSERT_TRUE(p->CurCode.Fill(codes.join(u','), prizes.join(u',')));
    p->ShowCode(1);
    ASSERT_EQ(f->spcmbpage->count(), 3);

    ClickOn(f->btnnext);
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    EXPECT_EQ(p->lstCodeRow[0]->id(), 11);
    // Page 3 from the page box's list, once the list has opened where it stays.
    ClickOn(f->spcmbpage);
    QAbstractItemView* list = f->spcmbpage->view();
    ASSERT_EVENTUALLY(list->isVisible(), 3000);
    QRect opened;
    ASSERT_EVENTUALLY(([&] {
                          const QRect now(list->mapToGlobal(QPoint(0, 0)), list->size());
                          const bool still = now == opened;
                          opened = now;
                          QTest::qWait(50);
                          return still;
                      }()),
                      3000);
    // The entry's rectangle may be wider than the narrow list: its middle row, the list's middle.
    const QRect entry = list->visualRect(f->spcmbpage->model()->index(2, 0));
    ClickAt(list->viewport(), QPoint(list->viewport()->width() / 2, entry.center().y()));
    ASSERT_EQ(p->CurCode.CurCodePage(), 3);
    ASSERT_EQ(p->lstCodeRow[0]->id(), 21);

    // Codes 22 and 24 ticked by a click on their rows, then "删除选择号码".
    for (int r : {1, 3}) {
        QLabel* cell = p->lstCodeRow[r]->lstcodelabel[0];
        ClickAt(cell, cell->rect().center());
        EXPECT_TRUE(p->lstCodeRow[r]->selected()) << r;
    }
    Shot(win.get(), "dcspf-codes-ticked");
    ClickOn(f->btnDeleteCode);
    EXPECT_EQ(p->CurCode.Count(), 23);
    EXPECT_EQ(p->CurCode.CurCodePage(), 3);
    EXPECT_EQ(f->spcmbpage->currentIndex(), 2);
    const QStringList left{codes[20], codes[22], codes[24]};
    for (int r = 0; r < 10; ++r) {
        QString shown;
        for (const QLabel* cell : p->lstCodeRow[r]->lstcodelabel)
            shown += cell->text();
        EXPECT_EQ(shown, left.value(r)) << r;
        EXPECT_FALSE(p->lstCodeRow[r]->selected()) << r;
    }
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">23<")));
    Shot(win.get(), "dcspf-codes-deleted");
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcSpfPageE2ETest, SmartFilterThenTestWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaDcSpf* p = openFiltered(20);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(HasFailure());
    TfaDcFilterFrame* f = p->fdcspfltr1;
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    EXPECT_FALSE(p->lstCodeRow[0]->lblbonus->text().isEmpty());
    Shot(win.get(), "dcspf-filtered");

    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<Tfrmmi*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->memo_mesaje->setPlainText(QStringLiteral("四场稳胆"));
        ClickOn(dlg->btnsave);
        return dlg->result();
    });
    const QString hash = p->Codes.Hash();
    ClickOn(f->spsknbtnTest);
    ASSERT_EVENTUALLY(f->spsknbtnTest->isEnabled() && ui->asked().size() >= 1, 60000);
    ASSERT_EVENTUALLY(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans ORDER BY id DESC LIMIT 1"),
                                     "remark")
                          == QStringLiteral("四场稳胆"),
                      5000);
    EXPECT_EQ(p->Codes.Hash(), hash);
    EXPECT_EQ(p->CurCode.Count(), 20);
    EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("计算耗时:")));
    Shot(win.get(), "dcspf-tested");
    EXPECT_EQ(ui->unexpected(), 0);
}

// "我要代购" pressed, then "确认代购" in the confirmation: the button stays off until the answer,
// and the status bar shows the balances less what the service took.
TEST_F(DcSpfPageE2ETest, ProxyPurchaseWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaDcSpf* p = openForPurchase();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(HasFailure());
    const auto bought = [this] { return account().plans(ptPurchase); };

    bool confirmed = false;
    ui->answerDialog([&](QDialog* d) {
        auto* c = qobject_cast<TfmDgConfirm*>(d);
        if (!c)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(c));
        Shot(c, "dcspf-proxy-confirm");
        ClickOn(c->btnok);
        confirmed = c->result() == mrOk;
        return c->result();
    });
    ui->answerDialog(mrOk);   // the success box
    SkinButton* buy = p->fdcspfltr1->spSkinButton9;
    bool pressed = false;
    EnabledWatch watch(buy, [&] { return pressed && bought() == 0; });
    pressed = true;
    ClickOn(buy);
    ASSERT_EVENTUALLY(bought() == 1 && !p->Buying() && buy->isEnabled(), 30000);
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(watch.offWhile);
    EXPECT_FALSE(watch.onWhile);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
    const AccountProbe::Balances now = account().balances();
    EXPECT_DOUBLE_EQ(now.rmb, 960);
    EXPECT_EQ(win->pnlloginfo1->text(), QStringLiteral("%1：%2元 ").arg(CurUser.UserName, FormatMoney(now.rmb, 2)));
    EXPECT_EQ(win->pnlloginfo->text(), QStringLiteral("%1Fenlo币 ").arg(FormatMoney(now.fl, 0)));
    EXPECT_LT(now.fl, 100000);
    Shot(win.get(), "dcspf-proxy-bought");
    EXPECT_EQ(ui->unexpected(), 0);
}

// Counts the mouse releases the window system hands to the program's windows.
class ReleaseCount : public QObject {
public:
    ReleaseCount() { qApp->installEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->isWindowType() && e->type() == QEvent::MouseButtonRelease)
            ++n;
        return false;
    }
};

// A double click on "确认代购" whose confirmation lies over a ticked match: the first click buys,
// the second never reaches the match under it, so the picks and the codes stay as bought.
TEST_F(DcSpfPageE2ETest, DoubleClickOnTheConfirmationLeavesThePageAlone)
{
    E2E_NEEDS_DISPLAY();
    TfaDcSpf* p = openForPurchase();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(HasFailure());
    QList<TDcDetailRowGrd*> ticked;
    for (TDcDetailRowGrd* row : DcGridRows(p))
        if (row->rball->isEnabled() && row->rball->isChecked())
            ticked << row;
    ASSERT_FALSE(ticked.isEmpty());
    TDcDetailRowGrd* under = ticked.first();
    p->scbgrid->ensureWidgetVisible(under->rball);
    const QString codes = p->CurCode.GetText();

    ReleaseCount releases;
    ui->answerDialog([&](QDialog* d) {
        auto* c = qobject_cast<TfmDgConfirm*>(d);
        if (!c)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(c));
        // The confirmation's OK over the ticked match's box.
        const QPoint target = under->rball->mapToGlobal(QPoint(6, under->rball->height() / 2));
        const QPoint okCentre = c->btnok->mapTo(c, QPoint(c->btnok->width() / 2, c->btnok->height() / 2));
        c->move(c->pos() + target - c->btnok->mapToGlobal(QPoint(c->btnok->width() / 2, c->btnok->height() / 2)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return c->mapToGlobal(okCentre) == target; }, 5000));
        PointAt(c->btnok, c->btnok->rect().center());
        const int before = releases.n;
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return releases.n >= before + 2; }, 10000));
        return c->result();
    });
    ui->answerDialog(mrOk);   // the success box
    ClickOn(p->fdcspfltr1->spSkinButton9);
    ASSERT_EVENTUALLY(account().plans(ptPurchase) == 1 && !p->Buying(), 30000);
    EXPECT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(under->rball->isChecked());
    EXPECT_EQ(p->CurrentSel, 4);
    EXPECT_EQ(p->CurCode.GetText(), codes);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Presses the filter page's "确认投注" with the real pointer.
void PressConfirmWithThePointer(Tfmwebfilter* web)
{
    QWebEngineView* view = web->embdwb01;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(web));
    const QVariantList at = PageJs(view->page(), QStringLiteral("(function () { var b = document.getElementById('confirm');"
                                                                 " b.scrollIntoView(); var r = b.getBoundingClientRect();"
                                                                 " return [r.left + r.width / 2, r.top + r.height / 2]; })()"))
                                .toList();
    ASSERT_EQ(at.size(), 2);
    // The browser's content is on the screen, not in the widget's own picture.
    if (const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR"); !folder.isEmpty()) {
        const QRect r(web->mapToGlobal(QPoint(0, 0)), web->size());
        QGuiApplication::primaryScreen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(folder + QStringLiteral("/dcspf-webfilter.png"));
    }
    const qreal zoom = view->zoomFactor();
    PointAt(view, QPoint(qRound(at[0].toDouble() * zoom), qRound(at[1].toDouble() * zoom)));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

// "后续过滤" pressed with the web kind chosen: the browser posts the form to the filter service, the
// pointer confirms on its page (at least two home wins), and the page's codes and prizes become
// the service's answer.
TEST_F(DcSpfPageE2ETest, WebFollowUpFilterWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    UseFilterServiceOf(*service);
    TfaDcSpf* p = openFiltered(20);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(HasFailure());
    p->SetChangefilter(1);
    // The least number of home wins that keeps some of the codes but not all.
    QStringList kept;
    int wins = 1;
    for (; wins <= 4; ++wins) {
        kept.clear();
        for (int32_t i = 0; i < p->CurCode.Count(); ++i)
            if (p->CurCode.GetStringCode(i).count(QLatin1Char('3')) >= wins)
                kept << p->CurCode.GetStringCode(i);
        if (!kept.isEmpty() && kept.size() < 20)
            break;
    }
    ASSERT_LE(wins, 4);

    ui->answerDialog(ConfirmOnTheFilterPage(
        WebFilterDcPath, QStringLiteral("共20注"),
        QStringLiteral("document.getElementById('onS').checked = true; document.getElementById('minS').value = '%1';")
            .arg(wins),
        PressConfirmWithThePointer));
    TfaDcFilterFrame* f = p->fdcspfltr1;
    ClickOn(f->spSkinButton5);
    ASSERT_EVENTUALLY(p->CurCode.Count() == kept.size(), 120000);
    QStringList now;
    for (int32_t i = 0; i < p->CurCode.Count(); ++i)
        now << p->CurCode.GetStringCode(i);
    EXPECT_EQ(now, kept);
    // Priced over the selected matches, to two decimals; shown from page 1.
    TDcItems selected;
    for (const QString& id : p->SelMatchOId)
        selected.Add(p->curitms->ItemPtr(id.toInt() - 1));
    for (int32_t i = 0; i < p->CurCode.Count(); ++i) {
        TCode c;
        c.fill(CodeByteNone);
        for (int k = 0; k < 4; ++k)
            c[size_t(k)] = uint8_t(kept[i][k].digitValue());
        EXPECT_DOUBLE_EQ(p->CurCode.Bonus(i), QString::number(selected.DcBonus(c), 'f', 2).toDouble()) << i;
    }
    EXPECT_EQ(p->Codes.BeforeDelCount(), 20 - kept.size());
    EXPECT_EQ(p->Changefilter(), 1);
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">%1<").arg(kept.size())));
    Shot(win.get(), "dcspf-webfiltered");
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
