// The single-bet panel of the jingcai proxy-buy page: rows and lines from the page's selection,
// totals and prize range, the tickets, multiples kept per match and outcome across deletions,
// the two "设置" dialogs, and where the multiple dialogs stand beside the jingcai code list.
#include "base/state/uAppVar.h"
#include "jingcai/fraJcDgBet.h"
#include "jingcai/frmJcMultiSet.h"
#include "ui/purchase/uBuyChecks.h"
#include "lottery/uJcList.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/UiServices.h"
#include "ui/rows/uJcDgRows.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Builds a match whose long names differ from the short hm3/am3 names, so the row text 青山 VS 白河
// shows that the panel takes the short ones. lotlose is -1 for each item, but the tests expect
// [-1] after the host only when handicapOnly is set.
std::shared_ptr<TJcItem> Item(int id, TSpCode sp, TSpCode rqsp = {}, bool handicapOnly = false)
{
    auto it = std::make_shared<TJcItem>();
    it->id = id;
    it->Index = 5000 + id;
    it->Hosts = QStringLiteral("青山竞技");
    it->Away = QStringLiteral("白河联队");
    it->SP = sp;
    it->RQSP = rqsp;
    it->lotlose = -1;
    it->json = std::make_shared<const Json>(Json{{"spf_dg", handicapOnly ? 0 : 1},
                                                 {"rqspf_dg", handicapOnly ? 1 : 0},
                                                 {"hm3", "青山"},
                                                 {"am3", "白河"}});
    return it;
}

// SPs indexed by outcome digit: [0] away win, [1] draw, [3] home win.
const TSpCode kSp{2.50, 3.10, 0, 1.85};
// Indexed like kSp, with a different value at each outcome digit, so a row reading the wrong table
// shows it: a home win must read 4.20 here and 1.85 there.
const TSpCode kRqSp{1.60, 3.90, 0, 4.20};

// Plays the page's part for one panel: Show hands over a selection, Delete presses a line's delete
// button, and the requests the panel sends back collect in deleted.
class JcDgBetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        panel = TfaBet::Create<TfaJcDgBet>(nullptr);
        panel->resize(424, 500);
        // Only records the request. A test must call Show again with the reduced selection, as the
        // page would.
        panel->OnMatchChange = [this](int id, int item, bool value) { deleted.push_back({id, item, value}); };
    }
    void TearDown() override
    {
        TfaBet::Free(panel);
        // A null receiver delivers the pending deleteLater deletions of all objects, which would
        // otherwise wait for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The panel shows items with the selection text, as the page hands them over.
    void Show(std::initializer_list<std::shared_ptr<TJcItem>> items, const QString& code)
    {
        // The list is a member because ChangeMatch receives its address; a local one would be gone
        // once Show returns.
        chosen.Clear();
        for (const auto& it : items)
            chosen.Add(it);
        panel->ChangeMatch(&chosen, code);
    }
    // Each ticket ends with a line break, so the empty part after the last one is dropped; no
    // tickets give an empty list.
    QStringList Tickets() const { return panel->GetCodes().split("\r\n", Qt::SkipEmptyParts); }
    // line is the position in the row, 0 to 2, not the outcome digit, and is not range-checked.
    // The release event alone is sent, synchronously, so the request is already in deleted on
    // return.
    void Delete(TJcDgBetRowGrd* row, int line)
    {
        TPngView* del = std::array<TPngView*, 3>{row->btndel0, row->btndel1, row->btndel2}[size_t(line)];
        QMouseEvent press(QEvent::MouseButtonRelease, QPointF(4, 4), del->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(del, &press);
    }

    // What OnMatchChange reported: the match id, not its position, then the outcome digit, or 2
    // for the whole match, and the new tick state. The defaulted comparison lets whole lists be
    // compared at once.
    struct Change {
        int id, item;
        bool value;
        bool operator==(const Change&) const = default;
    };
    TfaJcDgBet* panel = nullptr;
    TJcItems chosen;
    std::vector<Change> deleted;
    // Exists before SetUp and is destroyed after TearDown, so it spans the panel's whole life.
    ScopedScriptedUi ui;
};

TEST_F(JcDgBetTest, LinesTotalsAndTickets)
{
    const auto a = Item(11, kSp);
    // The number before = is the position in the list, not the match id; the outcome digits follow
    // in the order their lines appear.
    Show({a}, "0=3/0");
    ASSERT_EQ(panel->RowCount(), 1);
    TJcDgBetRowGrd* row = panel->Row(0);
    EXPECT_EQ(row->objectName(), "jcdgrow0");
    EXPECT_EQ(row->height(), 78);
    EXPECT_EQ(row->lblhost->text(), "青山 VS 白河");
    EXPECT_EQ(row->lblsp0->text(), "主胜[1.85]");
    EXPECT_EQ(row->lblsp1->text(), "主负[2.50]");
    // With two picks the third line is unused and counts as 0.
    EXPECT_EQ(row->mult2(), 0);

    row->edmult0->setText("2");
    row->edmult1->setText("5");
    // 2 + 5 = 7 bets at 2 yuan each make the 14 yuan below.
    EXPECT_EQ(panel->FTotalCount, 7);
    EXPECT_EQ(panel->spSkinEdit1->text(), "14元");
    // Prizes 2 x 1.85 x 2 and 5 x 2.50 x 2: the range is the row's lowest and highest.
    EXPECT_TRUE(panel->splbl2->text().contains("7.40 - 25.00元")) << panel->splbl2->text().toStdString();
    EXPECT_EQ(Tickets(), (QStringList{"3:2", "0:5"}));
    // Totals start afresh every time.
    panel->CalcCount();
    panel->CalcCount();
    EXPECT_EQ(panel->FTotalCount, 7);

    // A second match: two positions, skins alternate, three picks give the tallest row.
    const auto b = Item(12, kSp, kRqSp, true);
    // Handicap picks are written as outcome digit plus 4: 7 reads SP index 3 (4.20) and 4 reads
    // index 0 (1.60).
    Show({a, b}, "0=3/0,1=7/5/4");
    ASSERT_EQ(panel->RowCount(), 2);
    TJcDgBetRowGrd* hb = panel->Row(1);
    EXPECT_EQ(hb->height(), 107);
    EXPECT_EQ(hb->y(), 78);
    EXPECT_EQ(panel->Row(0)->property("skin").toString(), "paneljcdgrow");
    EXPECT_EQ(hb->property("skin").toString(), "paneljcdgrow2");
    EXPECT_EQ(hb->lblhost->text(), "青山[-1] VS 白河");
    EXPECT_EQ(hb->lblsp0->text(), "主胜[4.20]");
    EXPECT_EQ(hb->lblsp2->text(), "主负[1.60]");
    // One position per match, separated by #, and one ticket per pick. The first match keeps 2 and
    // 5 while the three new lines start at 1, hence 10 in total.
    EXPECT_EQ(Tickets(), (QStringList{"3#:2", "0#:5", "#7:1", "#5:1", "#4:1"}));
    EXPECT_EQ(panel->FTotalCount, 10);
    EXPECT_EQ(panel->spSkinEdit1->text(), "20元");

    // No match: nothing to buy.
    panel->ChangeMatch(nullptr, QString());
    // Removed rows may still be queued for deletion; without this, findChildren could still find
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel->RowCount(), 0);
    EXPECT_EQ(panel->pnlrows->findChildren<TJcDgBetRowGrd*>().size(), 0);
    EXPECT_EQ(panel->spSkinEdit1->text(), "0元");
    EXPECT_TRUE(panel->splbl2->text().contains("0.00 - 0.00元"));
    EXPECT_EQ(panel->GetCodes(), "");
}

TEST_F(JcDgBetTest, MultiplesStayWithTheirMatchAndOutcome)
{
    // Both matches carry the same SPs, so only the id tells them apart.
    const auto a = Item(11, kSp);
    const auto b = Item(12, kSp);
    Show({a, b}, "0=3/0,1=1");
    panel->Row(0)->edmult0->setText("2");
    panel->Row(0)->edmult1->setText("5");
    panel->Row(1)->edmult0->setText("9");

    // Deleting the first of two picks asks the page to untick it; the page's new selection keeps
    // the second pick's multiple.
    Delete(panel->Row(0), 0);
    EXPECT_EQ(deleted, (std::vector<Change>{{11, 3, false}}));
    // Outcome 0 moves from the second line to the first and must bring its 5 along; multiples kept
    // by line position would give 2.
    Show({a, b}, "0=0,1=1");
    EXPECT_EQ(panel->Row(0)->mult0(), 5);
    EXPECT_EQ(panel->Row(1)->mult0(), 9);

    // The whole first match goes: the second moves up to the first row with its multiple.
    Delete(panel->Row(0), 0);   // its last line
    EXPECT_EQ(deleted.back(), (Change{11, 0, false}));
    // Match 12 is now at position 0, so its multiple has to be found by id.
    Show({b}, "0=1");
    EXPECT_EQ(panel->RowCount(), 1);
    EXPECT_EQ(panel->Row(0)->id, 12);
    EXPECT_EQ(panel->Row(0)->mult0(), 9);
    EXPECT_EQ(Tickets(), (QStringList{"1:9"}));

    // Ticked again in front of it: the new match starts at 1, the other keeps 9.
    Show({a, b}, "0=3,1=1");
    // Match 11 had 2 on this same outcome earlier; a multiple is forgotten once its pick leaves
    // the selection.
    EXPECT_EQ(panel->Row(0)->mult0(), 1);
    EXPECT_EQ(panel->Row(1)->mult0(), 9);

    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(panel->Row(1)->btndelall, &click);
    // 2 stands for the whole match; it can't clash with an outcome, since the digits are 0, 1 and
    // 3.
    EXPECT_EQ(deleted.back(), (Change{12, 2, false}));
}

TEST_F(JcDgBetTest, SettingDialogs)
{
    const auto a = Item(11, {2.50, 3.10, 0, 1.85});
    const auto z = Item(12, {0.001, 0, 0, 0});
    Show({a, z}, "0=3/0,1=0");

    // The multiple dialog: one value for every line in use, at most 99999.
    QString caption;
    int maximum = 0;
    // Queued before the click, because the click runs the dialog and returns only after it has
    // closed.
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmJcMultiSet*>(d);
        caption = dlg->windowTitle();
        maximum = dlg->spnedtmulti->maximum();
        dlg->SetValue(6);
        return int(mrOk);
    });
    panel->Row(0)->btnmultset->click();
    EXPECT_EQ(caption, " 提示（所有倍数）");
    EXPECT_EQ(maximum, 99999);
    EXPECT_EQ(panel->Row(0)->mult0(), 6);
    EXPECT_EQ(panel->Row(0)->mult1(), 6);
    EXPECT_EQ(panel->Row(0)->mult2(), 0);
    // Only the row whose button was pressed changes: its two lines take 6, the other match keeps
    // its 1.
    EXPECT_EQ(panel->FTotalCount, 6 + 6 + 1);

    // The prize dialog starts at 400: 400 / 1.85 / 2 = 108.1 gives 109, 400 / 2.50 / 2 = 80;
    // an SP of 0.001 would need 200000 and stops at 99999.
    int preset = 0;
    // Accepts the preset amount untouched, so the multiples below follow from 400 alone. They are
    // rounded up so that the prize reaches at least that amount.
    const auto bonusOk = [&](QDialog* d) {
        auto* dlg = qobject_cast<TfmJcBonusSet*>(d);
        caption = dlg->windowTitle();
        preset = dlg->Value();
        return int(mrOk);
    };
    ui->answerDialog(bonusOk);
    panel->Row(0)->btnbonusset->click();
    EXPECT_EQ(caption, " 提示（奖金设置倍数）");
    EXPECT_EQ(preset, 400);
    EXPECT_EQ(panel->Row(0)->mult0(), 109);
    EXPECT_EQ(panel->Row(0)->mult1(), 80);
    ui->answerDialog(bonusOk);
    panel->Row(1)->btnbonusset->click();
    EXPECT_EQ(panel->Row(1)->mult0(), 99999);
    EXPECT_EQ(panel->FTotalCount, 109 + 80 + 99999);

    // Cancelled: nothing changes.
    ui->answerDialog(int(mrCancel));
    panel->Row(0)->btnmultset->click();
    EXPECT_EQ(panel->Row(0)->mult0(), 109);
    EXPECT_EQ(ui->unexpected(), 0);
}

// An SP of 0 can't be divided by, so the multiple must come out as 1 instead of an infinite or
// capped value.
TEST_F(JcDgBetTest, PrizeDialogOnAZeroSpGivesOne)
{
    const auto zero = Item(13, {0, 0, 0, 0});
    Show({zero}, "0=3");
    ui->answerDialog([](QDialog*) { return int(mrOk); });
    panel->Row(0)->btnbonusset->click();
    EXPECT_EQ(panel->Row(0)->mult0(), 1);
}

// The main window as the dialogs measure it.
class FakeHost : public TLotteryHost {
public:
    QWidget window;
    bool IsLogin(bool, bool) override { return true; }
    void refreshBalance() override {}
    void actrefreshaccountExecute() override {}
    bool GetAllowregain() const override { return false; }
    void SetAllowregain(bool) override {}
    // The one override that matters here; the window belongs to the host, so the host must outlive
    // its registration.
    QWidget* HostWindow() override { return &window; }
    void changelott() override {}
    void changeDclottype() override {}
    void changeJcTzlottype() override {}
    void RequestKind(uint8_t, TBetLotDetType, bool) override {}
    void SetJcFilterModel(int) override {}
    void RedrawLotteryBar() override {}
    void ShowJcBettingStrip() override {}
    void RefreshInterMail() override {}
    void SetStatusText(const QString&) override {}
};

// The parent owns the new widget. The object names and the nesting matter, as the dialogs are
// placed from these widgets' geometry.
QWidget* Named(QWidget* parent, const char* name, const QRect& geo)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geo);
    return w;
}

TEST(JcMultiDialogs, StandBesideTheCodeList)
{
    FakeHost host;
    SetLotteryHost(&host);
    host.window.setGeometry(30, 40, 1100, 800);
    QWidget* main = Named(&host.window, "sknpnlmain", {10, 90, 1000, 700});
    Named(&host.window, "spSkinPanel1", {0, 0, 200, 600});
    QWidget* page = Named(main, "faJcSpf", {0, 0, 980, 700});
    Named(page, "sknpnlL", {0, 0, 556, 700});
    Named(page, "pnlsysrecom", {560, 0, 400, 44});
    Named(page, "spSkinPanel5", {560, 50, 400, 33});

    ScopedScriptedUi ui;
    QPoint at;
    // The position is read while the dialog is open, before the answer closes it.
    ui->answerDialog([&](QDialog* d) {
        at = d->pos();
        return int(mrCancel);
    });
    TfmJcMultiSet multi;
    multi.PlaceBesideCodeList(MultiSetLeftExtra);
    EXPECT_FALSE(multi.Run());
    // Across: window 30, main panel 10, widths 200 and 556, then the extra 45, giving 841. Down:
    // 40 + 90, the heights 44 and 33, then 120, giving 327. The panel's own top of 50 plays no
    // part.
    EXPECT_EQ(at, QPoint(30 + 10 + 200 + 556 + 45, 40 + 90 + 44 + 33 + 120));

    ui->answerDialog([&](QDialog* d) {
        at = d->pos();
        return int(mrOk);
    });
    TfmJcBonusSet bonus;
    bonus.PlaceBesideCodeList(BonusSetLeftExtra);
    EXPECT_TRUE(bonus.Run());
    EXPECT_EQ(at.x(), 30 + 10 + 200 + 556 + 90);
    // This field holds an amount in yuan, so its limit is far above the 99999 allowed for a
    // multiple.
    EXPECT_EQ(bonus.spnedtmulti->maximum(), 99999999);
    EXPECT_EQ(bonus.findChild<QLabel*>("lblmulti")->text(), "每注最低奖金设置为：");
    // The dialog has closed by now, so isVisible would be false; isVisibleTo asks whether the
    // label would show with its dialog.
    EXPECT_TRUE(bonus.lblunit->isVisibleTo(&bonus));
    // host is a local, so it must be unregistered before it goes out of scope.
    SetLotteryHost(nullptr);
}


TEST(VoucherNote, WholeVouchersPayFirst)
{
    const QString confirm = "<FONT color=\"#666666\" >请确认！</FONT>";
    // Builds the expected note from the whole yuan paid by vouchers and the yuan still due.
    const auto paid = [](int part, int rest) {
        return QString("<FONT color=\"#666666\">扣除</FONT><FONT color=\"#CE0000\" ><B>%1</B></FONT>"
                       "<FONT color=\"#666666\" >元彩金券后还需支付</FONT><FONT color=\"#CE0000\" ><B>%2</B></FONT>"
                       "<FONT color=\"#666666\" >元，请确认！</FONT>")
            .arg(part)
            .arg(rest);
    };
    EXPECT_EQ(VoucherNote(10, 0), confirm);
    // Vouchers count in whole yuan, rounded down: 0.9 gives 0 and the plain confirmation, while
    // 4.9 pays 4 of 10 and leaves 6.
    EXPECT_EQ(VoucherNote(10, 0.9), confirm);
    EXPECT_EQ(VoucherNote(10, 4.9), paid(4, 6));
    EXPECT_EQ(VoucherNote(10, 9.5), paid(9, 1));
    // Vouchers never pay more than the price: of 30, only 10 are taken and 0 remains due.
    EXPECT_EQ(VoucherNote(10, 30), paid(10, 0));
}

}
