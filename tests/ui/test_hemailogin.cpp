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
    // What the user saw after pressing "发起合买" once in the shown dialog.
    struct Started {
        bool closed = false;   // the dialog closed itself
        QString next;          // the object name of the window shown next
        QString nextText;      // and its texts
    };
    // Shows d modally and presses "发起合买"; the window that follows (the purchase window or an
    // error box) is closed without buying.
    static Started Start(ScopedScriptedUi& ui, TfmHeMaiLogin& d)
    {
        Started seen;
        ui->answerDialog([&](QDialog*) {
            d.btnok->click();
            seen.closed = !d.isVisible();
            return int(mrCancel);
        });
        ui->answerDialog([&](QDialog* next) {
            seen.next = next->objectName();
            return int(mrCancel);
        });
        UiServices::instance().execDialog(&d);
        if (ui->asked().size() > 1)
            seen.nextText = ui->asked()[1].text;
        return seen;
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
        const char* refusal;   // nullptr: the upload-now window opens and the dialog closes after it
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
        const Started seen = Start(ui, d);
        ASSERT_EQ(ui->asked().size(), 2u);
        if (!c.refusal) {
            // The upload-now window, closed without buying; the dialog closes after it all the same.
            EXPECT_EQ(seen.next, QStringLiteral("fmPlmJcTogBuy"));
            EXPECT_TRUE(seen.closed);
            continue;
        }
        EXPECT_FALSE(seen.closed);
        EXPECT_TRUE(seen.nextText.contains(QString::fromUtf8(c.refusal))) << seen.nextText.toStdString();
    }
}

TEST_F(HeMaiLoginTest, ChooseNineUploadsNow)
{
    TfmHeMaiLogin d;
    Fill(d);
    d.rbuplater->setChecked(true);
    EXPECT_FALSE(d.rbupnow->isChecked());
    d.xcLot = 20;
    d.show();
    EXPECT_TRUE(d.rbuplater->isHidden());
    EXPECT_FALSE(d.rbuplater->isChecked());
    EXPECT_TRUE(d.rbupnow->isChecked());
}
}
