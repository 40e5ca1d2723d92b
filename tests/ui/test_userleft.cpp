// What the client holds of a user goes with him: after a sign-out or another user's sign-in the
// smart filter's plan number, the codes' hash, the repeat answer, the partner-site names, the
// page's picks and codes are gone and a window of the user's own (the syndicate start) has
// closed; the same user signing in again keeps them.
#include "DcPageFixture.h"

#include "base/state/uAppVar.h"
#include "ui/purchase/frmHeMaiLogin.h"

#include <functional>

namespace {

class UserLeftTest : public DcPageFixture {
protected:
    // Demo signed in with a smart filter's codes on the page, his partner-site name loaded and
    // the repeat question silenced.
    void makeState(TfaDcSpf* p)
    {
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
        // The same selection is filtered again in every case: without the silenced answer, which
        // went with the user who left, the service's repeat question would be asked.
        AllowRepeatNotRemind = true;
        p->SetBanIntervalRemind(true);
        p->ClearCheck();
        TickWholeMatches(p, 6);
        p->fdcspfltr1->edtafter->setText(QStringLiteral("30"));
        p->actselect->trigger();
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 120000);
        QCoreApplication::processEvents();
        ASSERT_EQ(p->CurCode.Count(), 30);
        ASSERT_GT(FilterPlanId, 0);
        ASSERT_EQ(p->Codes.Hash().size(), 32);
        BoundSiteUsers[0] = QStringLiteral("pelmora_demo");
    }
};

}

TEST_F(UserLeftTest, SignOutAndAnotherUsersSignInClearTheUsersState)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        std::function<void()> leave;
        bool cleared;
    };
    const Case cases[] = {
        {"sign-out", [&] { win->actlogoutExecute(); }, true},
        {"another user signs in", [] { ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123"), TakeOverSignIn)); }, true},
        {"the same user signs in again", [] { ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(makeState(p));
        const int32_t plan = FilterPlanId;
        const QString hash = p->Codes.Hash();
        // The user leaves while his syndicate start dialog is open.
        TfmHeMaiLogin d;
        ui->answerDialog([&](QDialog* shown) {
            c.leave();
            return shown->isVisible() ? int(mrOk) : shown->result();
        });
        const int ended = UiServices::instance().execDialog(&d);
        EXPECT_EQ(ended, c.cleared ? int(mrCancel) : int(mrOk));
        if (c.cleared) {
            EXPECT_EQ(FilterPlanId, 0);
            EXPECT_TRUE(p->Codes.Hash().isEmpty());
            EXPECT_FALSE(AllowRepeatNotRemind);
            EXPECT_TRUE(BoundSiteUsers[0].isEmpty());
            EXPECT_EQ(p->CurCode.Count(), 0);
            EXPECT_EQ(p->CurrentSel, 0);
        } else {
            EXPECT_EQ(FilterPlanId, plan);
            EXPECT_EQ(p->Codes.Hash(), hash);
            EXPECT_TRUE(AllowRepeatNotRemind);
            EXPECT_EQ(p->CurCode.Count(), 30);
            EXPECT_EQ(p->CurrentSel, 6);
        }
    }
    EXPECT_EQ(ui->unexpected(), 0);
}
