// The syndicate start dialog: what the page hands it, the notes shown by "查看", the checks of
// "发起合买" with their messages, and the choose-9 page's single mode.
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "lottery/uJcCode.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/frmHeMaiLogin.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HeMaiLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        JsonUrl = savedJsonUrl;
        FilterPlanId = 77;
        BoundSiteUsers = {QStringLiteral("pelmorauser"), QString(), QString()};
        codes.SetText(QStringLiteral("31#:2\r\n0#3:1\r\n"));
    }
    void TearDown() override
    {
        JsonUrl = savedJsonUrl;
        FilterPlanId = 0;
        BoundSiteUsers = {};
    }
    // A dialog filled as the jingcai page fills it.
    void Fill(TfmHeMaiLogin& d)
    {
        d.xcLot = 10;
        d.xissue = QStringLiteral("261216");
        d.xFilttype = 2;
        d.xSelMatchID = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
        d.xFCurMatcheDTID = {QStringLiteral("261216001"), QStringLiteral("261216003"), QStringLiteral("261216004")};
        d.xFcurCode = QStringLiteral("1=3/1F,3=1T,4=0/3F");
        d.xCurCode = &codes;
        d.xAfterFiltNo = 300;
    }
    // Shows d modally, presses "发起合买", and answers the error box when one comes.
    static int Start(ScopedScriptedUi& ui, TfmHeMaiLogin& d)
    {
        ui->answerDialog([&](QDialog*) {
            d.btnok->click();
            return d.isVisible() ? int(mrCancel) : d.result();
        });
        ui->answerDialog(mrOk);
        return UiServices::instance().execDialog(&d);
    }

    static void SetUpTestSuite() { ApplySkin(*qApp); }

public:
    TJcCode codes;
    const QString savedJsonUrl = JsonUrl;
};

TEST_F(HeMaiLoginTest, CreatedClosedAndTheNotesOpenOnTheLink)
{
    TfmHeMaiLogin d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("发起合买"));
    EXPECT_EQ(d.btnok->text(), QStringLiteral("发起合买"));
    EXPECT_FALSE(d.btncancel->isVisibleTo(&d));
    EXPECT_TRUE(d.rbsite->isChecked() && d.rbupnow->isChecked() && d.chkagree->isChecked());
    EXPECT_EQ(d.clientSize().height(), 262);
    EXPECT_TRUE(d.faHtml1->isHidden());
    QTest::mouseClick(d.lblview, Qt::LeftButton);
    EXPECT_EQ(d.clientSize().height(), 493);
    EXPECT_EQ(d.lblview->text(), QStringLiteral("隐藏"));
    EXPECT_FALSE(d.faHtml1->isHidden());
    EXPECT_LT(d.btnok->geometry().bottom(), 493);
    EXPECT_GT(d.btnok->y(), d.faHtml1->geometry().bottom());
    QTest::mouseClick(d.lblview, Qt::LeftButton);
    EXPECT_EQ(d.clientSize().height(), 262);
    EXPECT_EQ(d.lblview->text(), QStringLiteral("查看"));
    EXPECT_TRUE(d.faHtml1->isHidden());
    EXPECT_TRUE(TfmHeMaiLogin::AgreementHtml().contains(QStringLiteral("<span class=\"STYLE1\">无责任免费服务</span>")));
}

TEST_F(HeMaiLoginTest, StartChecksEachConditionAndStaysOpenOnARefusal)
{
    struct Case {
        const char* name;
        std::function<void(HeMaiLoginTest&, TfmHeMaiLogin&)> change;
        const char* refusal;   // nullptr: the dialog ends with mrOk
    };
    const Case cases[] = {
        {"all hold", nullptr, nullptr},
        {"notes not accepted", [](HeMaiLoginTest&, TfmHeMaiLogin& d) { d.chkagree->setChecked(false); },
         "请先阅读并接收协议！"},
        {"no matches", [](HeMaiLoginTest&, TfmHeMaiLogin& d) { d.xSelMatchID.clear(); }, "没有场次信息，请先勾选场次！"},
        {"no codes", [](HeMaiLoginTest& t, TfmHeMaiLogin&) { t.codes.Clear(); }, "没有投注号码，请先智能过滤！"},
        {"no plan number", [](HeMaiLoginTest&, TfmHeMaiLogin&) { FilterPlanId = 0; }, "Vornex编号为0，请重新进行智能过滤！"},
        // The name is missing and the service cannot be reached to load it.
        {"no bound user", [](HeMaiLoginTest&, TfmHeMaiLogin&) { BoundSiteUsers[0].clear(); JsonUrl = QStringLiteral("http://127.0.0.1:1/json/"); },
         "该用户未绑定网站用户名，请去我的账户页面绑定用户名！"},
        // Refused before the bound name is loaded: the missing name would give its own message.
        {"win/lose parlay", [](HeMaiLoginTest&, TfmHeMaiLogin& d) { d.xcLot = 2; BoundSiteUsers[0].clear(); JsonUrl = QStringLiteral("http://127.0.0.1:1/json/"); },
         "胜负过关暂不支持发起合买！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScopedScriptedUi ui;
        TfmHeMaiLogin d;
        Fill(d);
        if (c.change)
            c.change(*this, d);
        const int r = Start(ui, d);
        if (!c.refusal) {
            EXPECT_EQ(r, mrOk);
            EXPECT_EQ(d.UploadMode(), 0);
            continue;
        }
        EXPECT_EQ(r, mrCancel);   // still open when the script closed it
        ASSERT_EQ(ui->asked().size(), 2u);
        EXPECT_TRUE(ui->asked()[1].text.contains(QString::fromUtf8(c.refusal))) << ui->asked()[1].text.toStdString();
    }
}

TEST_F(HeMaiLoginTest, ChooseNineUploadsNow)
{
    TfmHeMaiLogin d;
    Fill(d);
    d.rbuplater->setChecked(true);
    EXPECT_EQ(d.UploadMode(), 1);
    d.xcLot = 20;
    d.show();
    EXPECT_TRUE(d.rbuplater->isHidden());
    EXPECT_EQ(d.UploadMode(), 0);
}
}
