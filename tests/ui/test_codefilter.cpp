// The follow-up filter's window side: the conditions dialog with its stored settings, the order
// texts of the page's rows, and the full version's result through the real filter window
// against the local service.
#include "FilterServiceFixture.h"
#include "JcFilterPageAnswer.h"
#include "Shot.h"

#include "base/wire/DcFun.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "base/net/unt_http.h"
#include "ui/codes/frmCFseniorSet.h"
#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmwebfilter.h"
#include "lottery/uDcList.h"
#include "ui/rows/uMatchPanel.h"
#include "ui/rows/uBetRows.h"
#include "lottery/uR9List.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// ---- a play page for the run -------------------------------------------------------------------

struct TestPage : TLocalFilterPage {
    // The dialog tests below pass 1 for the conditions stored under DcfilterSet and 2 for those
    // under JcfilterSet.
    int playType = 1;
    TDcCode codes;
    // Both lists are borrowed: the test that sets one keeps it alive as long as the page is used.
    // Null means the page has no such list.
    const TDcItems* items = nullptr;
    const TR9Items* r9 = nullptr;
    QStringList selected;
    QString fullVersion;
    // The tests start this from the value they don't expect, where a change is due: the full
    // version's result turns it to true, the local conditions turn it to false, and a refused
    // result leaves it alone.
    bool changefilter = true;
    // Holds how many codes the last filtering took away, for example 3 when five codes become two.
    int32_t beforeDel = 0;
    int redraws = 0;

    int FilterPlayType() const override { return playType; }
    // Returned by reference, so the filter changes the page's own codes in place.
    TDcCode& FilterCodes() override { return codes; }
    const TDcItems* FilterItems() const override { return items; }
    const TR9Items* FilterR9Items() const override { return r9; }
    QStringList FilterSelMatchID() const override { return selected; }
    QString FullVersionFile() const override { return fullVersion; }
    void SetChangefilter(bool value) override { changefilter = value; }
    int32_t BeforeDelCount() const override { return beforeDel; }
    void SetBeforeDelCount(int32_t value) override { beforeDel = value; }
    void RedrawCodes() override { ++redraws; }
};

// ---- the dialog --------------------------------------------------------------------------------

class CodeFilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog reads its stored conditions from the global UserSettings, so each test starts
        // with an empty object and sees the presets.
        ResetAppVars();
        UserSettings = Json::object();
    }
    ScopedScriptedUi ui;
};

TEST_F(CodeFilterDialogTest, PresetsAndARangeWithoutSelection)
{
    TCodeFilterSetForm dlg(nullptr, nullptr, {}, 1);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("后续过滤"));
    // With a full version to offer the dialog is taller, 421 instead of 345, as the service test
    // below checks.
    EXPECT_EQ(dlg.clientSize(), QSize(601, 345));   // no full-version form
    EXPECT_FALSE(dlg.btnfilter->isVisible());
    EXPECT_EQ(dlg.cbb_minS->currentIndex(), 3);
    EXPECT_EQ(dlg.cbb_maxS->currentIndex(), 7);
    EXPECT_EQ(dlg.cbb_maxP->currentIndex(), -1);
    EXPECT_EQ(dlg.cbb_mmp->currentIndex(), -1);
    EXPECT_EQ(dlg.cbb_maxsum->count(), 43);
    EXPECT_EQ(dlg.cbb_maxbreakpoint->count(), 14);
    EXPECT_EQ(dlg.edt_maxbonus->text(), QStringLiteral("10000"));
    EXPECT_FALSE(dlg.cbb_minP->isEnabled());
    Shot(&dlg, "codefilter");

    // Ticking the box enables the two lists but picks nothing: the upper bound is still at index
    // -1, which is what the OK button refuses below.
    dlg.Tmschkbx_P->click();
    EXPECT_TRUE(dlg.cbb_minP->isEnabled());
    EXPECT_TRUE(dlg.cbb_maxP->isEnabled());
    dlg.Tmschkbx_bonus->click();
    EXPECT_TRUE(dlg.edt_minbonus->isEnabled());
    // The message box is answered while the click is still being handled, so its answer has to be
    // queued before the click.
    ui->answerDialog(mrOk);
    dlg.btnok->click();
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("平场数设置不正确！")));
    EXPECT_TRUE(dlg.isVisible());
    // A refused OK must leave the dialog open and store nothing.
    EXPECT_FALSE(UserSettings.contains("DcfilterSet"));

    // Then the prize bounds, compared as numbers.
    dlg.cbb_maxP->setCurrentIndex(2);
    // As text "20" would sort before "9.5" and pass; as numbers 20 is above 9.5 and the bounds are
    // refused.
    dlg.edt_minbonus->setText(QStringLiteral("20"));
    dlg.edt_maxbonus->setText(QStringLiteral("9.5"));
    ui->answerDialog(mrOk);
    dlg.btnok->click();
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("预估奖金设置不正确！")));
}

TEST_F(CodeFilterDialogTest, OnlyHitMatchesWithACancelledEditorIsNoCondition)
{
    TDcItems items;
    for (int k = 0; k < 3; ++k) {
        TDcItem* it = items.AddItem();
        it->Index = 1001 + k;
        it->Hosts = QStringLiteral("主%1").arg(k);
        it->Away = QStringLiteral("客%1").arg(k);
    }
    // The selection is given as positions counted from 1, written as text, not as the items' Index
    // values 1001 to 1003.
    TCodeFilterSetForm dlg(nullptr, &items, {QStringLiteral("1"), QStringLiteral("3")}, 2);
    dlg.show();
    int editorRows = -1;
    ui->answerDialog([&](QDialog* d) {
        auto* editor = qobject_cast<TfmCFseniorSet*>(d);
        editorRows = editor ? editor->MatchRowCount() : -1;
        // Cancelling the editor adds no condition, yet the box in the dialog stays ticked, which
        // leads to the refusal below.
        return int(mrCancel);
    });
    dlg.btnHit->click();
    EXPECT_EQ(editorRows, 2);   // the selected positions 1 and 3
    EXPECT_TRUE(dlg.Tmschkbx_Hit->isChecked());
    EXPECT_EQ(dlg.Fcount, 0);
    EXPECT_EQ(dlg.edt_Hit->text(), QStringLiteral("共设置了0个条件！"));
    EXPECT_TRUE(dlg.btnHit->isVisible());

    ui->answerDialog(mrOk);
    dlg.btnok->click();
    // The editor was the first dialog asked, so the refusal is the second.
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请设置过滤条件！")));

    // The editor's conditions count once it answers with them.
    ui->answerDialog([&](QDialog* d) {
        auto* editor = static_cast<TfmCFseniorSet*>(d);
        // Picks outcome 3 in the editor's first row; the Add button then turns the picks into one
        // condition.
        editor->TogglePick(0, 3);
        editor->btnAdd->click();
        return int(mrOk);
    });
    dlg.btnHit->click();
    EXPECT_EQ(dlg.Fcount, 1);
    // Each condition ends with a semicolon, so counting them counts the conditions.
    EXPECT_EQ(dlg.Hitstr.count(QLatin1Char(';')), 1);
    EXPECT_EQ(dlg.edt_Hit->text(), QStringLiteral("共设置了1个条件！"));
    dlg.btnok->click();
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_TRUE(dlg.MainPMT.boolHit);
    EXPECT_EQ(dlg.MainPMT.CheckHit, dlg.Hitstr);
    // Hit-match conditions are not stored for the jingcai family.
    EXPECT_FALSE(UserSettings["JcfilterSet"].contains("CheckHit"));
}

TEST_F(CodeFilterDialogTest, StoredChooseNineConditionsAreShownAndAccepted)
{
    // Three conditions, each closed by a semicolon, so the dialog must count 3 on loading.
    UserSettings["R9filterSet"] = {{"boolHit", true}, {"CheckHit", "3,#|1-1;1,#|0-1;0,#|0-2;"}};
    TR9Items items;
    TCodeFilterSetForm dlg(nullptr, &items);
    dlg.show();
    // No play type is passed here: being given a choose-nine list is what makes it 3.
    EXPECT_EQ(dlg.I_PlayType, 3);
    EXPECT_EQ(dlg.edt_Hit->text(), QStringLiteral("共设置了3个条件！"));
    EXPECT_EQ(dlg.Fcount, 3);
    dlg.btnok->click();
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_TRUE(ui->asked().empty());
    // Stored conditions are accepted without opening the editor, and unlike the jingcai family
    // this one writes the hit conditions back unchanged.
    EXPECT_EQ(UserSettings["R9filterSet"]["CheckHit"], "3,#|1-1;1,#|0-1;0,#|0-2;");
    EXPECT_EQ(dlg.MainPMT.CheckHit, QStringLiteral("3,#|1-1;1,#|0-1;0,#|0-2;"));
}

TEST_F(CodeFilterDialogTest, StoredKeysAndMissingMembers)
{
    {
        TCodeFilterSetForm dlg(nullptr, nullptr, {}, 1);
        dlg.Tmschkbx_S->click();
        dlg.cbb_maxS->setCurrentIndex(9);
        dlg.Tmschkbx_bonus->click();
        dlg.edt_minbonus->setText(QStringLiteral("2.5"));   // not a whole number: 0
        dlg.btnok->click();
        ASSERT_EQ(dlg.result(), int(mrOk));
    }
    // Taken by reference, so the replacement of the object further down is seen through it as
    // well; all checks on the saved values therefore come first.
    const Json& dc = UserSettings["DcfilterSet"];
    std::vector<std::string> keys;
    for (const auto& [k, v] : dc.items())
        keys.push_back(k);
    // The comparison covers the order and the spelling, including the mixed "maxS" and "MaxP".
    // These names are the stored format: changing one would make settings already saved read as
    // missing.
    const std::vector<std::string> expected = {
        "boolS", "minS", "maxS", "boolP", "minP", "MaxP", "boolF", "minF", "MaxF", "boolSum", "minSum", "MaxSum",
        "boolBPnt", "minBPnt", "MaxBPnt", "boolBonus", "minBonus", "MaxBonus", "sp", "msp", "xsp", "cp", "mcp",
        "xcp", "mp", "mmp", "xmp", "sx", "msx", "xsx", "cx", "mcx", "xcx", "mx", "mmx", "xmx", "boolHit"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(dc["boolS"], true);
    EXPECT_EQ(dc["maxS"], 9);
    // A list with nothing chosen is stored as its index -1 and not left out.
    EXPECT_EQ(dc["MaxP"], -1);
    EXPECT_EQ(dc["minBonus"], 0);
    EXPECT_EQ(dc["MaxBonus"], 10000);
    // An unticked box is stored too, as a real boolean.
    EXPECT_TRUE(dc["boolP"].is_boolean());

    // Loaded again, and a member that is missing reads as nothing, not as the preset.
    UserSettings["DcfilterSet"] = {{"boolS", true}, {"maxS", 9}};
    TCodeFilterSetForm dlg(nullptr, nullptr, {}, 1);
    EXPECT_TRUE(dlg.Tmschkbx_S->isChecked());
    EXPECT_TRUE(dlg.cbb_minS->isEnabled());
    // The preset would be 3 here and 10000 for the prize below; an object that exists but lacks
    // the member gives 0 for both. Presets apply only when the whole object is absent, as for the
    // jingcai dialog at the end.
    EXPECT_EQ(dlg.cbb_minS->currentIndex(), 0);
    EXPECT_EQ(dlg.cbb_maxS->currentIndex(), 9);
    EXPECT_EQ(dlg.cbb_msp->currentIndex(), 0);
    EXPECT_EQ(dlg.edt_maxbonus->text(), QStringLiteral("0"));
    EXPECT_FALSE(dlg.edt_maxbonus->isEnabled());
    // The jingcai family has its own object.
    TCodeFilterSetForm jc(nullptr, nullptr, {}, 2);
    EXPECT_FALSE(jc.Tmschkbx_S->isChecked());
    EXPECT_EQ(jc.cbb_minS->currentIndex(), 3);
}

// ---- against the local service ---------------------------------------------------------------------

class FilterServiceTest : public FilterServiceFixture {
protected:
    void SetUp() override
    {
        ResetAppVars();
        UserSettings = Json::object();
        // The base address has to be set before InitServiceUrls, so that the addresses set up
        // there lead to the local service.
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        // The program's clock follows the service's, so that both agree on the current time.
        SetServerTime(service->now());
        UseFilterService();
    }
    void TearDown() override { MatchGrdList.FreeAll(); }

    ScopedScriptedUi ui;
};

TEST_F(FilterServiceTest, TheFullVersionReplacesTheCodes)
{
    TDcItems items;
    for (int k = 0; k < 3; ++k) {
        TDcItem* it = items.AddItem();
        it->Index = 2001 + k;
        it->SP = {2.0, 3.0, 0, 1.5};
    }
    TestPage page;
    page.items = &items;
    page.changefilter = false;
    // One code per line with a place for each match; "#" stands where a code has no pick for that
    // match.
    ASSERT_TRUE(page.codes.Fill(QStringLiteral("330\r\n310\r\n111\r\n003\r\n#33\r\n"), QString()));
    TWebFilterForm form;
    form.path = WebFilterDcPath;
    form.issueId = QStringLiteral("26121");
    form.time = GetServerTime();
    // The form repeats the page's five codes, here separated by commas and encoded, and the page
    // gets the path of the file written from it.
    form.totalNum = QStringLiteral("5");
    form.singleCodes = EncodeCodeText(QStringLiteral("330,310,111,003,#33"));
    page.fullVersion = WriteWebFilterForm(form);

    QString key;
    // The dialog: "进入完整版"; the filter window: at least two wins, confirmed.
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = static_cast<TCodeFilterSetForm*>(d);
        EXPECT_EQ(dlg->clientSize(), QSize(601, 421));
        EXPECT_TRUE(dlg->btnfilter->isVisible());
        // The click opens the filter window and returns after it has ended, so the second answer
        // below is used inside this first one. The dialog has its result by then, and the lambda
        // only passes it on.
        dlg->btnfilter->click();
        return dlg->result();
    });
    ui->answerDialog(ConfirmOnTheFilterPage(
        WebFilterDcPath, QStringLiteral("共5注"),
        QStringLiteral("document.getElementById('onS').checked = true; document.getElementById('minS').value = '2';"),
        [&key](Tfmwebfilter* web) {
            QWebEnginePage* p = web->embdwb01->page();
            // The key is read before the confirm click, while the page is still there to be asked.
            key = PageJs(p, "document.getElementById('glKey').value").toString();
            p->runJavaScript(QStringLiteral("document.getElementById('confirm').click()"));
        }));
    RunLocalFilter(page);
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_FALSE(key.isEmpty());
    EXPECT_TRUE(page.changefilter);
    // At least two 3s are wanted: 330 and #33 have two, 310 and 003 have one, 111 has none.
    EXPECT_EQ(page.codes.Text(), QStringLiteral("330\r\n#33\r\n"));
    // Priced over the page's items, two decimals.
    TCode first;
    first.fill(CodeByteNone);
    // Builds the code 330 by hand; the places after the third keep CodeByteNone, as no match
    // belongs to them.
    first[0] = first[1] = 3;
    first[2] = 0;
    // Going through text with two decimals rounds the expected value in the same way as the stored
    // one.
    EXPECT_EQ(page.codes.Bonus(0), QString::number(items.DcBonus(first), 'f', 2).toDouble());
    EXPECT_GT(page.codes.Bonus(0), 0);
    EXPECT_EQ(page.beforeDel, 3);
    EXPECT_EQ(page.redraws, 1);
    QFile::remove(page.fullVersion);
}

TEST_F(FilterServiceTest, ABadFullVersionResultKeepsTheList)
{
    TestPage page;
    ASSERT_TRUE(page.codes.Fill(QStringLiteral("330\r\n310\r\n"), QStringLiteral("1,2")));
    // One result for each way to fail: text that is not encoded, codes of four places for a list
    // of three, a character that is no outcome, and an empty list.
    const QString bad[] = {QStringLiteral("not base64 at all!"), EncodeCodeText(QStringLiteral("3300,3100")),
                           EncodeCodeText(QStringLiteral("33A,310")), EncodeCodeText(QString())};
    for (const QString& result : bad) {
        // Each refused result shows one message, hence the four asked in the end.
        ui->answerDialog(mrOk);
        EXPECT_FALSE(ReplaceCodesFromWebFilter(page, result));
        // Nothing may be half replaced: after each bad result the old codes are still complete.
        EXPECT_EQ(page.codes.Text(), QStringLiteral("330\r\n310\r\n"));
    }
    ASSERT_EQ(ui->asked().size(), 4u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("完整版过滤结果有误，号码未改变！")));
    EXPECT_TRUE(page.changefilter);
    EXPECT_EQ(page.redraws, 0);
}

TEST_F(FilterServiceTest, MissingOddsSkipTheOddsConditionsButNotThePickOrder)
{
    TDcList list;
    list.SetServerURl(MatchDataUrl + "spf");
    list.SetAllowBall(true);
    list.SetIssue(QString());
    // Four matches that can still be picked, in one panel; the service sent no odds for the second.
    TDcItems all;
    // The hour to spare keeps a match from reaching its start while the test runs.
    for (const TDcItemPtr& it : list.AllItems())
        if (all.Count() < 4 && !it->DisableSelection && it->KjRes().isEmpty() && it->state == 0
            && it->MatchTime > service->now().addSecs(3600))
            all.Add(it);
    ASSERT_EQ(all.Count(), 4);
    // The odds are taken away before the panel is built, so the second row is shown without any.
    all.Items(1)->PL = TSpCode{};
    QWidget area;
    auto* panel = new TMatchStapGrd(&area);
    panel->setObjectName(QStringLiteral("grdstp1"));
    panel->Setshowsp(true);
    panel->AddGroup(QStringLiteral("第一天"));
    for (int k = 0; k < 4; ++k)
        panel->AddDetailRow(all.ItemPtr(k), k + 1);
    // BuildFilterOrders takes no panel as argument; it finds the rows through this global list.
    MatchGrdList.AddObject(panel->objectName(), panel);
    // Picks: row 0 "31", row 1 "0", row 2 nothing, row 3 "3".
    const std::pair<int, int> picks[] = {{0, 3}, {0, 1}, {1, 0}, {3, 3}};
    for (const auto& [row, digit] : picks) {
        ASSERT_TRUE(panel->lstRow[row]->BoxOf(digit)->isEnabled()) << row;
        panel->lstRow[row]->BoxOf(digit)->setCheckedByCode(true);
    }
    ASSERT_EQ(panel->lstRow[0]->sort310value(), QStringLiteral("31"));

    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    // One text per rank (first, second, last pick) with a place for each picked row; the row
    // without picks is left out. Row 0 has "31", row 1 "0" and row 3 "3", so the first picks read
    // 303. Only row 0 has a second pick, giving 122, and 2 marks a missing pick.
    EXPECT_EQ(pickOrder, QStringList({QStringLiteral("303"), QStringLiteral("122"), QStringLiteral("222")}));
    // One picked row without odds is enough to leave the odds orders empty for all rows.
    EXPECT_TRUE(oddsOrder.isEmpty());

    // Codes over the three picked matches; first-pick hits at least 2, second-by-odds on.
    TestPage page;
    page.items = &all;
    ASSERT_TRUE(page.codes.Fill(QStringLiteral("303\r\n103\r\n113\r\n300\r\n"), QString()));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = static_cast<TCodeFilterSetForm*>(d);
        dlg->Tmschkbx_sx->click();
        dlg->cbb_msx->setCurrentIndex(2);
        dlg->cbb_xsx->setCurrentIndex(3);
        // Asks for three hits out of three by odds, a condition that must be dropped because there
        // are no odds orders.
        dlg->Tmschkbx_cp->click();
        dlg->cbb_mcp->setCurrentIndex(3);
        dlg->cbb_xcp->setCurrentIndex(3);
        dlg->btnok->click();
        return dlg->result();
    });
    ui->answerDialog(mrOk);   // the message about the odds
    RunLocalFilter(page);
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！")));
    // Hits against the first picks 303: the code 303 has three, 103 and 300 have two, 113 has one.
    // With at least two wanted, only 113 goes.
    EXPECT_EQ(page.codes.Text(), QStringLiteral("303\r\n103\r\n300\r\n"));
    EXPECT_EQ(page.beforeDel, 1);
    EXPECT_EQ(page.redraws, 1);
    EXPECT_FALSE(page.changefilter);

    // With every odds shown the odds orders come back, one rank per picked row, read from the boxes.
    TDetailRowGrd* second = panel->lstRow[1];
    // The texts are set in the boxes alone and the match item still has no odds, so a result
    // proves that the boxes are read.
    second->rbsp3->setText(QStringLiteral("2.50"));
    second->rbsp1->setText(QStringLiteral("3.10"));
    second->rbsp0->setText(QStringLiteral("2.80"));
    BuildFilterOrders(pickOrder, oddsOrder);
    ASSERT_EQ(oddsOrder.size(), 3);
    EXPECT_EQ(oddsOrder[0].size(), 3);
    // Place 1 belongs to the second picked row. From the lowest odds up, 2.50, 2.80 and 3.10
    // belong to 3, 0 and 1.
    EXPECT_EQ(QString(oddsOrder[0][1]) + oddsOrder[1][1] + oddsOrder[2][1], QStringLiteral("301"));
}

// The choose-9 page holds its rows in MatchGrdList directly, and its codes have a position per
// row: a row without picks keeps its place in the order texts.
TEST(FilterOrderRows, ChooseNineRowsKeepEveryPosition)
{
    QWidget area;
    QList<TR9DetailRowGrd*> rows;
    for (int k = 0; k < 3; ++k) {
        auto* row = TDetailRowGrd::Create<TR9DetailRowGrd>(&area);
        row->setObjectName(QStringLiteral("r9row%1").arg(k));
        row->rbsp3->setText(QStringLiteral("2.00"));
        row->rbsp1->setText(QStringLiteral("3.00"));
        row->rbsp0->setText(QStringLiteral("4.00"));
        MatchGrdList.AddObject(row->objectName(), row);
        rows << row;
    }
    rows[0]->rbsp3->setCheckedByCode(true);
    rows[2]->rbsp0->setCheckedByCode(true);
    ASSERT_EQ(rows[2]->sort310value(), QStringLiteral("0"));
    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    // The rows are children of area, which deletes them at the end of the test; the global list
    // must let go of them first, and no fixture does it here.
    MatchGrdList.Clear();
    // The second row has no pick but keeps its place as 2: first picks 3, none, 0.
    EXPECT_EQ(pickOrder, QStringList({QStringLiteral("320"), QStringLiteral("222"), QStringLiteral("222")}));
    // All rows have the same odds, lowest for 3 and highest for 0, so the ranks would read 3, 1, 0
    // in each; the unpicked middle row shows 2 in each rank although its odds are known.
    EXPECT_EQ(oddsOrder, QStringList({QStringLiteral("323"), QStringLiteral("121"), QStringLiteral("020")}));
}

} // namespace
