// The syndicate purchase window with the codes uploaded now: its figures and their rules, the
// match grid and the partner code lines of each kind, the refusals before anything is sent, the
// purchase and save of each kind against the local service (the partner project and the plan
// kept there, also after the page saved the same codes), a partner refusal, a failed save
// retried without a second project, and the window opened from the jingcai page.
#include "AccountProbe.h"
#include "Shot.h"
#include "JcSpfPageFixture.h"
#include "SyndicatePlans.h"
#include "TestSupport.h"
#include "ValueBesideUnit.h"

#include "Accounts.h"
#include "ServiceDb.h"

#include "api/Partner.h"
#include "base/net/unt_http.h"
#include "base/wire/dcJson.h"
#include "base/state/uAppVar.h"
#include "lottery/uDcCode.h"
#include "lottery/uJcCode.h"
#include "lottery/uR9Code.h"
#include "platform/DeploySettings.h"
#include "session/uBalances.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/frmPlmJcTogBuy.h"
#include "ui/purchase/frmRecharge.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Lists the keys in the order the Json object iterates them. The expected strings in this suite
// are not alphabetical (id, ReqStr, optype and so on), so comparing the joined list checks the
// order of the parameters as well as their names.
QStringList Keys(const Json& params)
{
    QStringList keys;
    for (auto it = params.begin(); it != params.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// A cell without an item reads as an empty string. That lets the expected rows write QString() for
// a match that is no banker, whether its cell is empty or was not created.
QString Cell(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// ---- figures, grid and code lines without a service --------------------------------------------

class PlmRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // Client state lives in globals, so it is reset first and then set to what the window reads.
    // Each match gets three different numbers: position 1 to 5, Index 101 to 105 and id 9001 to
    // 9005. A figure or key taken from the wrong one therefore shows in the comparisons.
    void SetUp() override
    {
        ResetAppVars();
        CurUser.UserName = QStringLiteral("demo");
        CurUser.FL = 100000;
        FilterPlanId = 5;
        BoundSiteUsers = {QStringLiteral("pelmora_demo"), QString(), QString()};
        for (int i = 0; i < 5; ++i) {
            TDcItem* it = items.AddItem();
            it->Index = 101 + i;
            it->id = 9001 + i;
            it->Hosts = QStringLiteral("主%1").arg(i + 1);
            it->Away = QStringLiteral("客%1").arg(i + 1);
        }
    }
    // These globals outlive the fixture, so they are cleared here rather than left for whatever
    // test runs next in the process.
    void TearDown() override
    {
        FilterPlanId = 0;
        BoundSiteUsers = {};
    }
    // A single-match window over the five matches with codes single-match codes.
    void FillSingle(TfmPlmJcTogBuy& w, int codes)
    {
        QStringList lines;
        for (int n = 0; n < codes; ++n) {
            QString line;
            // Writes n in base 3, lowest digit first, with the digits 0, 1, 2 shown as 3, 1, 0.
            // For n = 5 the remainders are 2, 1, 0, 0, 0 and the code is 01333. Five digits keep
            // the codes distinct for up to 243 of them.
            for (int k = 0, v = n; k < 5; ++k, v /= 3)
                line += QStringLiteral("310")[v % 3];
            lines << line;
        }
        dc.SetText(lines.join(QStringLiteral("\r\n")));
        w.xcLot = LotKind::DcSpf;
        w.xFilttype = 5;
        // The positions here count from 1, while the keys in xFcurCode count from 0 and point into
        // this list. Key 0 is therefore the first entry, position 1.
        w.xSelMatchID = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
        w.xFcurCode = QStringLiteral("SPF|0=3/1/0,1=3/1/0,2=3/1/0,3=3/1/0,4=3/1/0|5*1");
        // The window is given pointers, not copies. The items and the codes are members of the
        // fixture so that they outlive the local window of each test.
        w.xcuritms = &items;
        w.xDCurCode = &dc;
        // Prepare fills the match grid and the code lines; the grid test below reads both after
        // Prepare alone. initGUI follows it here because this helper's callers also read the
        // figures.
        w.Prepare();
        w.initGUI();
    }
    // Joins shares, percentage and money so that one comparison covers the three. The percent
    // label carries its own % sign, unlike the one of the guarantee, which reads just 51.61.
    static QString Sub(const TfmPlmJcTogBuy& w)
    {
        return w.edtsub->text() + u' ' + w.lblsubpercent->text() + u' ' + w.lblsubmoney->text();
    }

    TDcItems items;
    TDcCode dc;
};

TEST_F(PlmRulesTest, FiguresFollowTheMultipleSharesSubscriptionAndGuarantee)
{
    TfmPlmJcTogBuy w;
    FillSingle(w, 31);
    EXPECT_EQ(w.Bets(), 31);
    EXPECT_EQ(w.edtshares->text(), QStringLiteral("31"));
    EXPECT_EQ(w.lblshareprice->text(), QStringLiteral("2.00"));
    // 31 codes at 2 yuan make 31 shares and 62 yuan. The subscription starts at half the shares
    // rounded down: 15, which is 15/31 = 48.39% and 30 yuan. The coins are 10 for each code, 310
    // here.
    EXPECT_EQ(Sub(w), QStringLiteral("15 48.39% 30"));
    EXPECT_EQ(w.lblcoins->text(), QStringLiteral("310"));
    EXPECT_EQ(w.lblplanmoney->text(), QStringLiteral("62"));
    EXPECT_EQ(w.lblsummary->text(), QStringLiteral("倍数：1倍， 过关方式：5串1， 共31注， 合计金额：62元。"));
    EXPECT_EQ(w.lblconfirm->text(), QStringLiteral("您选择了31注， 1倍， 62元。"));
    EXPECT_EQ(w.lbluser->text(), QStringLiteral("demo"));
    EXPECT_EQ(w.edttitle->text(), QStringLiteral("Vornex软件"));
    EXPECT_TRUE(w.cbbscale->isEnabled());

    // The guarantee proposes the shares nobody has taken.
    w.chkbaodi->click();
    // 31 shares less the 15 subscribed leave 16, which is 16/31 = 51.61% and 32 yuan. Unticking
    // the box puts the guarantee back to 0 and locks its edit.
    EXPECT_EQ(w.edtbaodi->text(), QStringLiteral("16"));
    EXPECT_EQ(w.lblbaodipercent->text(), QStringLiteral("51.61"));
    EXPECT_EQ(w.lblbaodimoney->text(), QStringLiteral("32.00"));
    w.chkbaodi->click();
    EXPECT_EQ(w.edtbaodi->text() + u' ' + w.lblbaodimoney->text(), QStringLiteral("0 0.00"));
    EXPECT_TRUE(w.edtbaodi->isReadOnly());

    // Shares and money grow with the multiple: 31 x 3 = 93 shares and 62 x 3 = 186 yuan. The coins
    // stay at 310, because saving is charged by the number of codes and not by the multiple.
    w.edtmultiple->setText(QStringLiteral("3"));
    EXPECT_EQ(w.edtshares->text(), QStringLiteral("93"));
    EXPECT_EQ(w.lbltotal->text(), QStringLiteral("186.00"));
    EXPECT_EQ(w.lblplanmoney->text(), QStringLiteral("186"));
    EXPECT_EQ(w.lblcoins->text(), QStringLiteral("310"));
    EXPECT_EQ(w.lblconfirm->text(), QStringLiteral("您选择了31注， 3倍， 186元。"));
    // At most 100000 times, at least once; the edit shows the multiple the figures use.
    w.edtmultiple->setText(QStringLiteral("999999"));
    EXPECT_EQ(w.edtmultiple->text() + u' ' + w.edtshares->text(), QStringLiteral("100000 3100000"));
    w.edtmultiple->setText(QStringLiteral("0"));
    EXPECT_EQ(w.edtmultiple->text() + u' ' + w.edtshares->text(), QStringLiteral("1 31"));
    w.edtmultiple->setText(QStringLiteral("3"));
    // Each figure reads with its unit; the total's caption carries the currency mark.
    w.edtmultiple->setText(QStringLiteral("99999"));
    // The multiple just set makes the amounts long, 62 x 99999 = 6199938 yuan, so a label that
    // does not make room for its text would fail these layout checks.
    for (const QLabel* v : {w.lblplanmoney, w.lbltotal, w.lblshareprice, w.lblsubpercent, w.lblsubmoney})
        ExpectValueBesideNext(v);
    ExpectValueClearOfPrevious(w.lblcoins);   // the coins end their line
    ASSERT_NE(LabelBefore(w.lbltotal), nullptr);
    EXPECT_EQ(LabelBefore(w.lbltotal)->text(), QStringLiteral("总金额 ￥"));
    Shot(&w, "syndicate-start");
    // Back to 93 shares, which the percentages in the table below are worked out from.
    w.edtmultiple->setText(QStringLiteral("3"));

    // Leaving the subscription keeps it within 1 and the shares.
    const struct {
        const char* typed;
        const char* shown;
    } left[] = {{"0", "1 1.08% 2"}, {"", "1 1.08% 2"}, {"500", "93 100.00% 186"}, {"40", "40 43.01% 80"}};
    // With 93 shares at 2 yuan, 0 and an empty box both become 1 share (1/93 = 1.08%), 500 is cut
    // to 93, and 40 stays as typed with 40/93 = 43.01% and 80 yuan.
    for (const auto& c : left) {
        w.edtsub->setText(QString::fromLatin1(c.typed));
        // setText does not emit editingFinished, which Qt sends on Return or on losing the focus.
        // The signal is emitted by hand so that the rule for leaving the box runs.
        emit w.edtsub->editingFinished();
        EXPECT_EQ(Sub(w), QString::fromUtf8(c.shown)) << c.typed;
    }
    w.grproyalty->button(0)->click();
    EXPECT_FALSE(w.cbbscale->isEnabled());

    // "显示号码" shows the code lines.
    ScopedScriptedUi ui;
    QString shown;
    // The answer has to be queued before the click, because the click opens the dialog and comes
    // back only after it is answered. If the text box is not found, shown stays empty and the
    // comparison below fails instead of the test crashing.
    ui->answerDialog([&shown](QDialog* d) {
        if (auto* text = d->findChild<QPlainTextEdit*>(QStringLiteral("memcodes")))
            shown = text->toPlainText();
        return int(mrOk);
    });
    w.btnshowcode->click();
    EXPECT_EQ(shown, w.FCodeList.join(u'\n'));
}

TEST_F(PlmRulesTest, GridAndCodeLinesOfEachKind)
{
    // Reads the four columns of each row: match number, teams, picks and banker mark.
    const auto rows = [](const TfmPlmJcTogBuy& w) {
        std::vector<QStringList> out;
        for (int r = 0; r < w.grdmatch->rowCount(); ++r)
            out.push_back({Cell(w.grdmatch, r, 0), Cell(w.grdmatch, r, 1), Cell(w.grdmatch, r, 2), Cell(w.grdmatch, r, 3)});
        return out;
    };
    // Single match: the picks of the k-th selected match, bankers marked; keys are the numbers.
    dc.SetText(QStringLiteral("310\r\n3#0\r\n"));
    TfmPlmJcTogBuy s;
    s.xcLot = LotKind::DcSpf;
    s.xFilttype = 2;
    s.xSelMatchID = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")};
    // The part before $ holds the bankers. Key 2 is the third selected match, position 5, so row
    // 105 shows 负 with the mark 胆. Key 0 with 3/1 gives 102 胜 平, and key 1 gives 104 平.
    s.xFcurCode = QStringLiteral("SPF|2=0$0=3/1,1=1|2*1");
    s.xcuritms = &items;
    s.xDCurCode = &dc;
    s.Prepare();
    const std::vector<QStringList> dcRows = {{QStringLiteral("102"), QStringLiteral("主2 VS 客2"), QStringLiteral("胜 平 "), QString()},
                                             {QStringLiteral("104"), QStringLiteral("主4 VS 客4"), QStringLiteral("平 "), QString()},
                                             {QStringLiteral("105"), QStringLiteral("主5 VS 客5"), QStringLiteral("负 "), QStringLiteral("胆")}};
    EXPECT_EQ(rows(s), dcRows);
    // Prepare also leaves the match numbers in xSelMatch, in the order of the selection.
    EXPECT_EQ(s.xSelMatch, QStringList({QStringLiteral("102"), QStringLiteral("104"), QStringLiteral("105")}));
    // The k-th character of a code belongs to the k-th selected match and # means no pick. 310
    // gives 102=3, 104=1 and 105=0, while 3#0 leaves 104 out of its line altogether.
    EXPECT_EQ(s.FCodeList, QStringList({QStringLiteral("SPF|102=3,104=1,105=0|2*1"), QStringLiteral("SPF|102=3,105=0|2*1")}));

    // Choose 9: the item at the match's number, bankers marked; each code as its 14 characters.
    TR9Code r9;
    r9.SetText(QStringLiteral("31########0###\r\n"));
    TfmPlmJcTogBuy r;
    r.xcLot = LotKind::R9;
    r.xFilttype = 9;
    r.xSelMatchID = {QStringLiteral("1"), QStringLiteral("2")};
    // Here each comma-separated field stands for the match with that number, 14 on each side of $.
    // The 3 in the first field before $ makes match 1 a banker; the 10 in the second field after
    // it gives match 2 the picks 平 负.
    r.xFcurCode = QStringLiteral("3,#,#,#,#,#,#,#,#,#,#,#,#,#$#,10,#,#,#,#,#,#,#,#,#,#,#,#|1");
    r.xcuritms = &items;
    r.xRCurCode = &r9;
    r.Prepare();
    const std::vector<QStringList> r9Rows = {{QStringLiteral("101"), QStringLiteral("主1 VS 客1"), QStringLiteral("胜 "), QStringLiteral("胆")},
                                             {QStringLiteral("102"), QStringLiteral("主2 VS 客2"), QStringLiteral("平 负 "), QString()}};
    EXPECT_EQ(rows(r), r9Rows);
    // The code goes through unchanged, including the 0 at its 11th place, although only matches 1
    // and 2 are selected.
    EXPECT_EQ(r.FCodeList, QStringList({QStringLiteral("31########0###")}));

    // Jingcai: a code at multiple 2 makes two lines; a code without a pick none.
    items.Items(0)->Index = 1101;
    // The first digit of a jingcai Index is the weekday and the other three are the number, so
    // 3103 is shown as 周三103 and 1101 as 周一101.
    items.Items(2)->Index = 3103;
    items.Items(4)->Index = 1105;
    TJcCode jc;
    jc.SetText(QStringLiteral("31#:2\r\n0#3:1\r\n###:4\r\n"));
    TfmPlmJcTogBuy j;
    j.xcLot = LotKind::Jc;
    j.xFilttype = 2;
    j.xSelMatchID = {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("5")};
    // Same order as xSelMatchID. The code lines take their keys from this list by place, so the
    // two lists must stay aligned: the first character of each code belongs to position 3, that is
    // 261216103.
    j.xFCurMatcheDTID = {QStringLiteral("261216103"), QStringLiteral("261216101"), QStringLiteral("261216105")};
    // For this kind the keys are the positions themselves, not places in the selection, and the
    // closing T or F tells a banker from an ordinary match. The grid shows 胜 before 负 even where
    // the picks are written 0/3.
    j.xFcurCode = QStringLiteral("3=3/1F,1=1T,5=0/3F");
    j.xcuritms = &items;
    j.xCurCode = &jc;
    j.Prepare();
    j.initGUI();
    EXPECT_EQ(j.FCodeList, QStringList({QStringLiteral("SPF|261216103=3,261216101=1|2*1"),
                                        QStringLiteral("SPF|261216103=3,261216101=1|2*1"),
                                        QStringLiteral("SPF|261216103=0,261216105=3|2*1")}));
    // The multiples are counted in the bets: 2 for the first code, 1 for the second and 0 for the
    // one without a pick.
    EXPECT_EQ(j.Bets(), 3);

    const std::vector<QStringList> jcRows = {{QStringLiteral("周三103"), QStringLiteral("主3 VS 客3"), QStringLiteral("胜 平 "), QString()},
                                             {QStringLiteral("周一101"), QStringLiteral("主1 VS 客1"), QStringLiteral("平 "), QStringLiteral("胆")},
                                             {QStringLiteral("周一105"), QStringLiteral("主5 VS 客5"), QStringLiteral("胜 负 "), QString()}};
    EXPECT_EQ(rows(j), jcRows);
    EXPECT_TRUE(j.memcontent->toPlainText().startsWith(QStringLiteral("本方案的2串1场次组合为：")));
    EXPECT_TRUE(j.memcontent->toPlainText().contains(QStringLiteral("第 周三103 场\t主3   VS   客3")));

}

// One code: no subscription at first, and each kind's builder refuses it before anything is sent.
TEST_F(PlmRulesTest, OneCodeIsRefusedByTheKindsBuilder)
{
    // Points the client at port 1 of this machine, so a request sent by mistake would not reach
    // the local service of the other tests.
    JsonUrl = QStringLiteral("http://127.0.0.1:1/json/");
    TJcCode jc;
    jc.SetText(QStringLiteral("3#:1\r\n"));
    TR9Code r9;
    r9.SetText(QStringLiteral("313131313#####\r\n"));
    const struct {
        uint8_t kind;
        const char* refusal;
    } cases[] = {{LotKind::DcSpf, "发起人认购份数应该大于零！"}, {LotKind::Jc, "发起人认购金额应该大于零！"}, {LotKind::R9, "购买份数应该大于零！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ScopedScriptedUi ui;
        TfmPlmJcTogBuy w;
        if (c.kind == LotKind::DcSpf) {
            FillSingle(w, 1);
        } else {
            w.xcLot = c.kind;
            w.xFilttype = 2;
            w.xSelMatchID = {QStringLiteral("1"), QStringLiteral("2")};
            w.xFCurMatcheDTID = {QStringLiteral("261216101"), QStringLiteral("261216102")};
            w.xcuritms = &items;
            // Both code lists are set whichever kind runs; xcLot decides which one the window
            // reads.
            w.xCurCode = &jc;
            w.xRCurCode = &r9;
            w.Prepare();
            w.initGUI();
        }
        // One code makes one share, and half of it rounded down is 0. This is the state each
        // builder has to refuse.
        EXPECT_EQ(Sub(w), QStringLiteral("0 0.00% 0"));
        // The first queued answer takes the window itself and clicks the button. The refusal box
        // opens inside that click and takes the second answer, so asked() holds the window at 0
        // and the box at 1.
        ui->answerDialog([&](QDialog*) {
            w.btnok->click();
            return w.isVisible() ? int(mrCancel) : w.result();
        });
        ui->answerDialog(mrOk);
        EXPECT_EQ(UiServices::instance().execDialog(&w), mrCancel);
        ASSERT_EQ(ui->asked().size(), 2u);
        EXPECT_TRUE(ui->asked()[1].text.contains(QString::fromUtf8(c.refusal))) << ui->asked()[1].text.toStdString();
        EXPECT_TRUE(w.xDid.isEmpty());
        // The button must be usable again after a refusal so that the subscription can be
        // corrected and sent.
        EXPECT_TRUE(w.btnok->isEnabled());
    }
}

// ---- against the local service ----------------------------------------------------------------

class PlmServiceTest : public SyndicateFixture {
protected:
    int64_t partnerPurchases() const
    {
        return JsonRead::Whole(service->db().queryOne("SELECT COUNT(*) AS n FROM partner_purchases"), "n");
    }
    // The answer that presses "发起合买" in w when it shows and waits until settled (by default:
    // until the window has ended); the answers queued after it take the boxes it shows.
    void pressOnShow(TfmPlmJcTogBuy& w, std::function<bool()> settled = {})
    {
        // The lambda runs after pressOnShow has returned, so settled is captured by value. w is
        // captured by reference and must live until the dialog has ended.
        ui->answerDialog([&w, settled](QDialog*) {
            w.btnok->click();
            // qWaitFor keeps the event loop running, so network answers arrive and the boxes they
            // open can take their queued answers meanwhile.
            EXPECT_TRUE(QTest::qWaitFor([&] { return settled ? settled() : !w.isVisible(); }, 30000));
            return w.isVisible() ? int(mrCancel) : w.result();
        });
    }
    static int show(TfmPlmJcTogBuy& w) { return UiServices::instance().execDialog(&w); }
};

TEST_F(PlmServiceTest, EachKindPlacesTheProjectAndSavesThePlan)
{
    for (const uint8_t kind : {LotKind::DcSpf, LotKind::Jc, LotKind::R9}) {
        SCOPED_TRACE(int(kind));
        // Set again for each kind, because a successful save puts it back to 0, as checked at the
        // end of the turn.
        FilterPlanId = PlanNumber;
        SyndicatePlan plan(kind, service->now().date());
        // The page saved the same codes before: the syndicate's save is no repeat of it.
        const std::optional<TPlanResult> pageSave = plan.PageSave();
        ASSERT_TRUE(pageSave && pageSave->ok) << (pageSave ? pageSave->error.toStdString() : "no end");
        // Taken over as the page takes it; the mark waits for the service's balances that follow
        // (those the last kind's save asked for included).
        TakePurchaseCharge(*pageSave);
        ASSERT_EVENTUALLY(!TBalances::Get().Settling(), 30000);
        const AccountProbe demo(*service);
        // Counted after the page's save, so the increase of exactly one checked below is the
        // syndicate's own plan. The balance mark is likewise taken only once the page's charge has
        // settled.
        const int64_t plansBefore = demo.plans(PtBuy, kind);
        const AccountProbe::Mark mark = demo.mark();

        TfmPlmJcTogBuy w;
        plan.Fill(w);
        const QString mid = plan.Keys().join(u',');
        // What the window sends, read from the builders before it is sent.
        w.xSelMatch = plan.Keys();
        QString refusal;
        const std::optional<TPlaceProjectForm> form = w.PlaceForm(refusal);
        ASSERT_TRUE(form) << refusal.toStdString();
        const Json place = Partner::PlaceProjectParams(*form);
        EXPECT_EQ(Keys(place).join(u' '),
                  QStringLiteral("id ReqStr optype project_set firstdate cutoffdate letid lottype Issue lot_set projecttype"));
        EXPECT_EQ(place["letid"], PlanNumber);
        EXPECT_EQ(place["lottype"], int(kind));
        EXPECT_EQ(place["firstdate"], TDcEnvelope::FormatTime(plan.Selected(0)->MatchTime).toStdString());
        const QString xml = QString::fromStdString(place["ReqStr"].get<std::string>());
        EXPECT_TRUE(xml.contains(QStringLiteral(" username=\"pelmora_demo\""))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral(" vxusername=\"demo\"")));
        const Json lotSet = Json::parse(place["lot_set"].get<std::string>());
        EXPECT_EQ(lotSet["ReqMID"], mid.toStdString());
        EXPECT_EQ(lotSet["ReqBuyCount"], plan.CodeCount());
        const Json save = Plans::SyndicateSaveParams(w.SaveForm()).json();
        EXPECT_EQ(save["mid"], mid.toStdString());
        EXPECT_FALSE(save.contains("cover"));
        // The kinds differ in what they send. A single-match save carries code without ltid,
        // jingcai carries ltid and bcode, and choose 9 carries these together with code, repl and
        // bo. Choose 9 also puts its codes into the partner message, joined with semicolons.
        if (kind == LotKind::DcSpf) {
            EXPECT_TRUE(xml.contains(QStringLiteral(" kx_changshu=\"%1\"").arg(mid))) << xml.toStdString();
            EXPECT_EQ(Keys(save).join(u' '), QStringLiteral("fs Type issue mid code bcount multiple ct lten number"));
        } else if (kind == LotKind::Jc) {
            EXPECT_EQ(lotSet["ReqMidPlm"], plan.DateIds().join(u',').toStdString());
            EXPECT_TRUE(xml.contains(plan.DateIds()[0] + QStringLiteral("=3")));
            EXPECT_EQ(Keys(save).join(u' '), QStringLiteral("fs Type issue mid ltid bcode bcount multiple ct lten number"));
        } else {
            EXPECT_TRUE(xml.contains(QStringLiteral(" fileorcode=\"310310313#####;310310311#####\"")));
            EXPECT_EQ(Keys(save).join(u' '),
                      QStringLiteral("fs Type issue mid code ltid bcode bcount repl bo multiple ct lten number"));
        }

        pressOnShow(w);
        // Answers the success box through its details button, which is what opens the project page
        // whose address is compared below.
        ui->answerClick(QStringLiteral("btndetail"));
        EXPECT_EQ(show(w), mrOk);
        ASSERT_EQ(w.xDid.size(), 10) << w.xDid.toStdString();
        const QString address = Partner::ProjectPageAddress(kind, w.xDid);
        ASSERT_FALSE(address.isEmpty());
        EXPECT_EQ(ui->openedUrls().last(), address);
        EXPECT_TRUE(std::any_of(ui->asked().begin(), ui->asked().end(), [&](const auto& a) {
            return a.caption == QStringLiteral("提示") && a.text.contains(QStringLiteral("发起合买成功！id=") + w.xDid);
        }));
        EXPECT_TRUE(HttpGetText(address, 10).contains(QStringLiteral("方案编号：") + w.xDid));
        EXPECT_EQ(FilterPlanId, 0);
        EXPECT_EQ(demo.plans(PtBuy, kind), plansBefore + 1);
        if (kind != LotKind::DcSpf) {   // a single-match save is free in the morning's welfare window
            EXPECT_GT(mark.taken().fl, 0);
        }
        mark.expectClientFellByTaken();
        // The partner's own row must name the kind, the filter plan and the issue, which shows
        // that the values reached the service and not just the parameters built above.
        const Json kept = service->db().queryOne("SELECT lottype, letid, issue FROM partner_purchases WHERE project_id = ?",
                                                 {w.xDid.toStdString()});
        EXPECT_EQ(JsonRead::Whole(kept, "lottype"), kind);
        EXPECT_EQ(JsonRead::Whole(kept, "letid"), PlanNumber);
        EXPECT_EQ(JsonRead::Text(kept, "issue"), plan.issue);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(PlmServiceTest, PartnerRefusalShowsItsReasonAndStaysOpen)
{
    SyndicatePlan plan(LotKind::DcSpf, service->now().date());
    // Changed after the fixture's SetUp, so the message carries a site name that the partner does
    // not know for this user.
    BoundSiteUsers[0] = QStringLiteral("somebody_else");
    TfmPlmJcTogBuy w;
    plan.Fill(w);
    // The window stays open on a refusal, so the default wait for its closing would run out after
    // 30 seconds. The button becoming usable again marks the end instead.
    pressOnShow(w, [&] { return w.btnok->isEnabled(); });
    ui->answerDialog(mrOk);
    EXPECT_EQ(show(w), mrCancel);
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("该用户未绑定网站用户名"))) << boxTexts().join(u'|').toStdString();
    EXPECT_TRUE(w.xDid.isEmpty());
    EXPECT_EQ(partnerPurchases(), 0);
    // The filter plan is given up only after a successful save, so it is still there for another
    // try.
    EXPECT_EQ(FilterPlanId, PlanNumber);
}

TEST_F(PlmServiceTest, TooFewCoinsOffersTheTopUpAndPlacesNothing)
{
    // 31 codes cost 310 coins.
    SyndicatePlan plan(LotKind::DcSpf, service->now().date());
    QStringList lines;
    // As in FillSingle, n is written in base 3 with the lowest digit first, but with four picks: n
    // = 5 gives 0133. Four digits allow 81 distinct codes, enough for the 31 needed.
    for (int n = 0; n < 31; ++n)
        lines << QStringLiteral("%1%2%3%4").arg(QStringLiteral("310")[n % 3]).arg(QStringLiteral("310")[n / 3 % 3])
                     .arg(QStringLiteral("310")[n / 9 % 3]).arg(QStringLiteral("310")[n / 27 % 3]);
    plan.dc.Clear();
    plan.dc.SetText(lines.join(QStringLiteral("\r\n")));
    // One coin short of the cost. Only the client's figure is lowered, so it is the client's own
    // check that stops the purchase before a project is placed.
    CurUser.FL = 309;
    TfmPlmJcTogBuy w;
    plan.Fill(w);
    ASSERT_EQ(w.CoinCost(), 310);
    pressOnShow(w, [&] { return w.btnok->isEnabled(); });
    ui->answerDialog(mrOk);
    int offered = -1;
    // The message box comes first and the top-up dialog after it, so the answers are queued in
    // that order. If another dialog came instead, offered would stay at -1.
    ui->answerDialog([&offered](QDialog* d) {
        if (auto* r = qobject_cast<TfmRecharge*>(d))
            offered = r->Value();
        return int(mrCancel);
    });
    EXPECT_EQ(show(w), mrCancel);
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！")));
    EXPECT_EQ(offered, 4);   // 310 coins in yuan
    EXPECT_EQ(partnerPurchases(), 0);
    EXPECT_EQ(AccountProbe(*service).plans(PtBuy), 0);
    EXPECT_TRUE(w.btnok->isEnabled());
}

TEST_F(PlmServiceTest, FailedSaveIsRetriedWithoutASecondProject)
{
    // The service has fewer coins for the user than the client shows: the save is refused.
    SyndicatePlan plan(LotKind::R9, service->now().date());
    service->db().exec("UPDATE accounts SET fl = 5 WHERE name = 'demo'");
    TfmPlmJcTogBuy w;
    plan.Fill(w);
    // Both conditions are needed: the box count shows that the save's refusal has come, and the
    // enabled button shows that the window is ready for the retry.
    pressOnShow(w, [&] { return boxTexts().size() == 1 && w.btnok->isEnabled(); });
    ui->answerDialog(mrOk);   // the save's refusal
    EXPECT_EQ(show(w), mrCancel);
    EXPECT_EQ(boxTexts().size(), 1);
    // The project number stays in the window after the failed save. The second press goes on with
    // it, so the number and the count of partner purchases are unchanged afterwards.
    EXPECT_EQ(w.xDid.size(), 10);
    EXPECT_EQ(partnerPurchases(), 1);
    EXPECT_EQ(FilterPlanId, PlanNumber);

    const QString project = w.xDid;
    service->db().exec("UPDATE accounts SET fl = 1000 WHERE name = 'demo'");
    pressOnShow(w);
    ui->answerDialog(mrOk);   // the success box
    EXPECT_EQ(show(w), mrOk);
    EXPECT_EQ(w.xDid, project);
    EXPECT_EQ(partnerPurchases(), 1);
    EXPECT_EQ(AccountProbe(*service).plans(PtBuy, LotKind::R9), 1);
    EXPECT_EQ(FilterPlanId, 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// "关闭" while the save is on its way: its end does not reach the freed window, and what it
// took is still taken off the balances shown.
TEST_F(PlmServiceTest, SaveEndingAfterTheWindowWentIsStillCharged)
{
    SyndicatePlan plan(LotKind::Jc, service->now().date());
    const AccountProbe demo(*service);
    const AccountProbe::Mark mark = demo.mark();
    // Created on the heap so that it can be deleted while the save is still running.
    auto* w = new TfmPlmJcTogBuy;
    plan.Fill(*w);
    // Shown without execDialog, which would not return until the window had ended and so leave no
    // moment to close it during the save.
    w->show();
    w->btnok->click();   // the partner's answer is waited for; the save has just been sent
    ASSERT_EQ(w->xDid.size(), 10);
    w->btncancel->click();
    delete w;
    // With the window gone, the cleared filter plan is the sign that the save has ended.
    ASSERT_EVENTUALLY(FilterPlanId == 0, 30000);
    EXPECT_EQ(demo.plans(PtBuy, LotKind::Jc), 1);
    EXPECT_GT(mark.taken().fl, 0);
    mark.expectClientFellByTaken();
    EXPECT_TRUE(ui->asked().empty());
}

// ---- from the jingcai page -----------------------------------------------------------------------

class PlmFromJcPage : public JcSpfPageFixture {
protected:
    void SetUp() override
    {
        JcSpfPageFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the page is used.
        if (HasFatalFailure())
            return;
        p = openWithPicks();
        ASSERT_NE(p, nullptr);
        p->actselect->trigger();
        // The selection runs on after the trigger. The action being enabled again and the cursor
        // no longer busy mark its end, and only then are the codes counted.
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 15000);
        ASSERT_GE(p->CurCode.Count(), 3);
    }
    TfaJcSpf* p = nullptr;
};

TEST_F(PlmFromJcPage, UploadNowOpensTheWindowWithThePagesMatches)
{
    ASSERT_NE(FilterPlanId, 0);
    BoundSiteUsers[0] = QStringLiteral("name_as_loaded");   // not fetched again
    bool seen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* h = qobject_cast<TfmHeMaiLogin*>(d);
        if (!h)
            return int(mrCancel);
        // Accepts the dialog with its preset choice, which uploads the codes now. This leads to
        // the purchase window, so the answer for that window is queued before the page's action is
        // triggered.
        h->btnok->click();
        return h->result();
    });
    ui->answerDialog([&](QDialog* d) {
        auto* w = qobject_cast<TfmPlmJcTogBuy*>(d);
        if (!w)
            return int(mrCancel);
        seen = true;
        const QStringList positions = p->Selection.positions;
        EXPECT_EQ(w->grdmatch->rowCount(), positions.size());
        // ASSERT macros cannot be used in a lambda that returns a value, so the check is repeated
        // as a plain return. It keeps the loop below from reading rows that do not exist.
        if (w->grdmatch->rowCount() != positions.size())
            return int(mrCancel);
        QStringList ids;
        for (int k = 0; k < positions.size(); ++k) {
            // Positions count from 1 and Items from 0. The next check makes sure position and
            // Index differ, as otherwise the grid could show the wrong one unnoticed.
            const TDcItem* item = p->curitms->Items(positions[k].toInt() - 1);
            EXPECT_NE(QString::number(item->Index), positions[k]);
            EXPECT_EQ(Cell(w->grdmatch, k, 1), item->Hosts + QStringLiteral(" VS ") + item->Away);
            // mid(1, 3) drops the weekday digit: 3103 gives 103, the end of 周三103.
            EXPECT_TRUE(Cell(w->grdmatch, k, 0).endsWith(QString::number(item->Index).mid(1, 3)));
            ids << QString::number(item->id);
        }
        // Replaces the grid's numbers with the ids, which both the partner's ReqMID and the save's
        // mid must carry.
        w->xSelMatch = ids;
        QString refusal;
        const std::optional<TPlaceProjectForm> form = w->PlaceForm(refusal);
        EXPECT_TRUE(form) << refusal.toStdString();
        if (form) {
            EXPECT_TRUE(form->reqStr.contains(QStringLiteral(" username=\"name_as_loaded\"")));
            EXPECT_TRUE(form->reqStr.contains(p->Selection.dateIds.first() + u'='));
            EXPECT_EQ(Json::parse(form->lotSet.toStdString())["ReqMID"], ids.join(u',').toStdString());
        }
        EXPECT_EQ(Plans::SyndicateSaveParams(w->SaveForm()).json()["mid"], ids.join(u',').toStdString());
        // A code with a multiple stands in the list that many times, so the bets equal the number
        // of lines and not the number of codes.
        EXPECT_EQ(w->Bets(), int64_t(w->FCodeList.size()));
        return int(mrCancel);
    });
    p->acthemai->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(BoundSiteUsers[0], QStringLiteral("name_as_loaded"));
    EXPECT_EQ(ui->unexpected(), 0);
}
}
