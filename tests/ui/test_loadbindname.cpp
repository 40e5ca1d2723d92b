// The bound partner-site users against the local service: the loader and what it leaves in
// BoundSiteUsers, their end at every sign-in and sign-out, and the syndicate start dialog's
// check of the Pelmora name (loaded when missing, "发起合买" off while it loads).
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uJcCode.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/fraLottery.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/uLoadBindName.h"

#include <QApplication>

namespace {

const std::array<QString, 3> kOthers = {QStringLiteral("left_0"), QStringLiteral("left_1"), QStringLiteral("left_2")};
const char* const kUnbound = "该用户未绑定网站用户名，请去我的账户页面绑定用户名！";

class BoundSiteUsersTest : public MenuWindowsFixture {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    void TearDown() override
    {
        BoundSiteUsers = {};
        FilterPlanId = 0;
        MenuWindowsFixture::TearDown();
    }

    // A start dialog filled as the jingcai page fills it.
    void Fill(TfmHeMaiLogin& d)
    {
        codes.SetText(QStringLiteral("31#:2\r\n0#3:1\r\n"));
        d.xcLot = LotKind::Jc;
        d.xissue = QStringLiteral("261216");
        d.xFilttype = 2;
        d.xSelMatchID = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
        d.xFcurCode = QStringLiteral("1=3/1F,3=1T,4=0/3F");
        d.xCurCode = &codes;
        d.xAfterFiltNo = 300;
    }
    // Shows d modally and presses "发起合买" once; refusals are answered, the purchase window that
    // may open is closed without buying. Whether the dialog closed itself (after that window).
    bool Start(TfmHeMaiLogin& d)
    {
        bool closed = false;
        ui->answerDialog([&](QDialog*) {
            d.btnok->click();
            closed = !d.isVisible();
            return int(mrCancel);
        });
        ui->answerDialog([this](QDialog* next) {
            opened = next->objectName();
            return int(mrCancel);
        });
        UiServices::instance().execDialog(&d);
        return closed;
    }

    QString opened;   // the object name of the window shown after the dialog's own
    TJcCode codes;
};

TEST_F(BoundSiteUsersTest, LoaderFillsOrClearsOneSite)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));

    // Not a site: nothing changes.
    BoundSiteUsers = kOthers;
    LoadBoundSiteUser(3);
    LoadBoundSiteUser(-1);
    EXPECT_EQ(BoundSiteUsers, kOthers);

    // Site 0 is bound, site 1 is not: that site's entry is set or emptied, the others stay.
    LoadBoundSiteUser(0);
    EXPECT_EQ(BoundSiteUsers[0], QStringLiteral("pelmora_demo"));
    LoadBoundSiteUser(1);
    EXPECT_TRUE(BoundSiteUsers[1].isEmpty());
    EXPECT_EQ(BoundSiteUsers[2], kOthers[2]);
    EXPECT_FALSE(ScreenCursorBusy());

    // A failed request (the session is gone and nobody signs in again) clears the name.
    SetSessionID(QString());
    LoadBoundSiteUser(0);
    EXPECT_TRUE(BoundSiteUsers[0].isEmpty());
    EXPECT_EQ(BoundSiteUsers[2], kOthers[2]);
}

TEST_F(BoundSiteUsersTest, SignInAndSignOutForgetTheNames)
{
    BoundSiteUsers = kOthers;
    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123"), TakeOverSignIn));
    EXPECT_EQ(BoundSiteUsers, (std::array<QString, 3>{}));

    FreshPlayState(LotKind::DcSpf);
    PlayGuidesSeen();
    win = std::make_unique<TfrmMain>();
    BoundSiteUsers = kOthers;
    win->actlogoutExecute();
    EXPECT_FALSE(CurUser.IsLogin);
    EXPECT_EQ(BoundSiteUsers, (std::array<QString, 3>{}));
}

// The plan number is checked first: nothing is loaded for a dialog that refuses before.
TEST_F(BoundSiteUsersTest, StartWithoutPlanNumberLoadsNoName)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    FilterPlanId = 0;
    TfmHeMaiLogin d;
    Fill(d);
    EXPECT_FALSE(Start(d));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Vornex编号为0，请重新进行智能过滤！")});
    EXPECT_TRUE(BoundSiteUsers[0].isEmpty());
}

// An unbound user: the name is asked for, "发起合买" stays off while the answer is awaited (a
// second press then does nothing), and the binding message follows once.
TEST_F(BoundSiteUsersTest, StartForAnUnboundUserRefusesAfterTheLoad)
{
    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123"), TakeOverSignIn));
    FilterPlanId = 77;
    TfmHeMaiLogin d;
    Fill(d);
    // The load meets a lost session; the not-signed-in hook runs while the load is in flight.
    SetSessionID(QString());
    bool disabledWhileLoading = false;
    int hookRounds = 0;
    UnSignInHandler = TOnUnSignIn([&](QObject*, bool, const QString&) {
        ++hookRounds;
        disabledWhileLoading = !d.btnok->isEnabled();
        d.btnok->click();   // a second press
        EXPECT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123"), TakeOverSignIn));
        return false;       // send again
    });
    EXPECT_FALSE(Start(d));
    EXPECT_EQ(hookRounds, 1);
    EXPECT_TRUE(disabledWhileLoading);
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(kUnbound)});
    EXPECT_TRUE(d.btnok->isEnabled());
    EXPECT_TRUE(BoundSiteUsers[0].isEmpty());
}

TEST_F(BoundSiteUsersTest, StartForABoundUserLoadsTheNameAndPasses)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    FilterPlanId = 77;
    TfmHeMaiLogin d;
    Fill(d);
    EXPECT_TRUE(Start(d));
    EXPECT_EQ(opened, QStringLiteral("fmPlmJcTogBuy"));
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(BoundSiteUsers[0], QStringLiteral("pelmora_demo"));
}

// A name already loaded is used as it stands: the service's (different) name stays unseen.
TEST_F(BoundSiteUsersTest, StartUsesANameAlreadyLoaded)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    FilterPlanId = 77;
    BoundSiteUsers[0] = QStringLiteral("loaded_before");
    TfmHeMaiLogin d;
    Fill(d);
    EXPECT_TRUE(Start(d));
    EXPECT_EQ(opened, QStringLiteral("fmPlmJcTogBuy"));
    EXPECT_EQ(BoundSiteUsers[0], QStringLiteral("loaded_before"));
}
}
