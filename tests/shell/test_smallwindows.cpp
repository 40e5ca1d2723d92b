// The about box, the password change, the feedback form, the options and the advert frame,
// against the local service.
#include "DialogLayoutCheck.h"
#include "TestSupport.h"
#include "MenuWindowsFixture.h"

#include "shell/fraAdvance.h"
#include "shell/frmAbout.h"
#include "account/frmChangePassword.h"
#include "account/frmLogin.h"
#include "shell/frmSetup.h"
#include "shell/frmsuggest.h"
#include "base/net/uReq.h"
#include "base/wire/WireJson.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Adds nothing to its base and only gives these tests their own suite name. Dialog answers are
// queued with answerDialog before the call that opens the dialog, and nested dialogs take them in
// the order they were queued.
class SmallWindowsTest : public MenuWindowsFixture {};

TEST_F(SmallWindowsTest, AboutShowsVersionAndDate)
{
    // Set before the box is built, because the expected caption contains this name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vornex彩票软件"));
    ui->answerDialog([](QDialog* d) {
        auto* about = qobject_cast<TfmAbout*>(d);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("关于-Vornex彩票软件"));
        EXPECT_EQ(about->AdvEdit2->text(), QStringLiteral("2.5.5"));
        EXPECT_EQ(about->AdvEdit1->text(), QStringLiteral("2015-01-28 14:20:32"));
        EXPECT_FALSE(about->btnok->isVisible());
        // Execute blocks until the dialog closes, so the scripted answer has to close it itself;
        // btnok is hidden here and btncancel is the way out.
        about->btncancel->click();
        return about->result();
    });
    TfmAbout::Execute(nullptr);
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(SmallWindowsTest, PasswordChecksStopBeforeSending)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    struct Case {
        const char *current, *next, *confirm, *message;
    };
    // The fields are checked in the order current, new, confirmation, and then the two new ones
    // against each other. Blanks alone count as empty. In the third row the confirmation differs
    // from the blank new password, yet the message is about the missing new password, because that
    // check comes first.
    const Case cases[] = {
        {"", "newpass1", "newpass1", "请输入原始密码!"},
        {"   ", "newpass1", "newpass1", "请输入原始密码!"},
        {"demo123", " ", "newpass1", "请输入新密码!"},
        {"demo123", "newpass1", "", "请输入确认新密码!"},
        {"demo123", "newpass1", "newpass2", "新密码两次输入不同!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TfmChangePassword dlg;
        dlg.SpTBXEdit2->setText(QString::fromUtf8(c.current));
        dlg.SpTBXEdit3->setText(QString::fromUtf8(c.next));
        dlg.SpTBXEdit4->setText(QString::fromUtf8(c.confirm));
        // The message box opens inside btnokClick, so its answer must be waiting before the call.
        ui->answerDialog(mrOk);
        dlg.btnokClick();
        ASSERT_FALSE(boxTexts().isEmpty());
        EXPECT_EQ(boxTexts().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(dlg.result(), 0);   // still open
    }
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_EQ(CurUser.UserPass, QStringLiteral("demo123"));
    // CurUser shows only the local copy; signing in again with the old password shows that the
    // service kept it too.
    EXPECT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
}

TEST_F(SmallWindowsTest, PasswordChangeAgainstTheService)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));

    // A wrong current password: the service's text, the dialog stays open.
    {
        TfmChangePassword dlg;
        // Not empty and with matching new passwords, so the local checks pass and the refusal
        // comes from the service.
        dlg.SpTBXEdit2->setText(QStringLiteral("wrong99"));
        dlg.SpTBXEdit3->setText(QStringLiteral("fresh456"));
        dlg.SpTBXEdit4->setText(QStringLiteral("fresh456"));
        ui->answerDialog(mrOk);
        dlg.btnokClick();
        EXPECT_EQ(boxTexts().last(), QStringLiteral("原始密码错误，请重新输入！"));
        EXPECT_EQ(dlg.result(), 0);
        // After a refusal the button works again and no override cursor is left, so the user can
        // correct the entry and retry.
        EXPECT_TRUE(dlg.btnok->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(CurUser.UserPass, QStringLiteral("demo123"));

    // Success: the edits are trimmed, the box, the new password kept, the dialog closed.
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmChangePassword*>(d);
        dlg->SpTBXEdit2->setText(QStringLiteral(" demo123 "));
        dlg->SpTBXEdit3->setText(QStringLiteral("fresh456  "));
        dlg->SpTBXEdit4->setText(QStringLiteral("fresh456"));
        dlg->btnok->click();
        // The trimmed text is written back to the edit. Trimming also lets "fresh456" with two
        // trailing blanks match the confirmation.
        EXPECT_EQ(dlg->SpTBXEdit2->text(), QStringLiteral("demo123"));
        return dlg->result();
    });
    ui->answerDialog(mrOk);   // the success box
    EXPECT_EQ(TfmChangePassword::Execute(nullptr), mrOk);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("密码修改成功！"));
    EXPECT_EQ(CurUser.UserPass, QStringLiteral("fresh456"));
    EXPECT_EQ(ui->unexpected(), 0);

    // The service now refuses the old password and takes the new one, so the change was not only
    // made in CurUser.
    EXPECT_FALSE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    EXPECT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("fresh456"), TakeOverSignIn));
}

TEST_F(SmallWindowsTest, FeedbackIsSentOnceAndBlanksCount)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));

    // An empty memo is refused and nothing is sent.
    {
        Tfmsuggest dlg;
        ui->answerDialog(mrOk);
        dlg.btnokClick();
        EXPECT_EQ(boxTexts().last(), QStringLiteral("请输入反馈建议！"));
        // SendJob() is the thread that sends the text; null means none was started.
        EXPECT_EQ(dlg.SendJob(), nullptr);
    }

    // Blanks are sent; a second press while the first is on its way sends nothing.
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<Tfmsuggest*>(d);
        // Unlike the password fields, the memo is not trimmed before the check for emptiness, so
        // three blanks count as a text and are stored unchanged.
        dlg->Memo1->setPlainText(QStringLiteral("   "));
        dlg->btnok->click();
        EXPECT_FALSE(dlg->btnok->isEnabled());
        // The button is disabled by now and click() on it would do nothing. Calling the handler
        // directly tests that a second send is refused by the handler itself; the single stored
        // row below confirms it.
        dlg->btnokClick();
        // A QPointer becomes null if the thread object is deleted during the wait, where a plain
        // pointer would dangle.
        QPointer<QThread> job = dlg->SendJob();
        // The thanks box and the closing of the form follow from the job's answer, so result() is
        // read only after the wait.
        WaitThreadWithMessages(job);
        return dlg->result();
    });
    ui->answerDialog(mrOk);   // the thanks box
    EXPECT_EQ(Tfmsuggest::Execute(nullptr, {}), mrOk);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("非常感谢您的支持！"));
    const Json stored = service->db().query("SELECT text FROM suggestions");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["text"], "   ");
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(SmallWindowsTest, FeedbackClosedBeforeTheAnswerIsLeftAlone)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    // Created on the heap so that it can be deleted while its job is still running.
    auto* dlg = new Tfmsuggest;
    dlg->Memo1->setPlainText(QStringLiteral("多一些\n竞彩玩法"));
    dlg->btnokClick();
    QPointer<QThread> job = dlg->SendJob();
    ASSERT_TRUE(job);
    delete dlg;
    WaitThreadWithMessages(job);
    // Outside a running event loop, processEvents leaves deleteLater requests pending, so they are
    // carried out here before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui->asked().empty());   // no box for a form that is gone
    // The wait cursor has to be taken back even though the form that started the job no longer
    // exists.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const Json stored = service->db().query("SELECT text FROM suggestions");
    ASSERT_EQ(stored.size(), 1u);
    // The memo's "\n" reaches the service as "\r\n".
    EXPECT_EQ(stored[0]["text"], "多一些\r\n竞彩玩法");
}

TEST_F(SmallWindowsTest, FeedbackButtons)
{
    int forum = 0;
    Tfmsuggest dlg;
    dlg.OnForum = [&forum] { ++forum; };
    dlg.Memo1->setPlainText(QStringLiteral("text"));
    // btncancel empties the memo and leaves the form open, as result() still being 0 at the end
    // shows.
    dlg.btncancel->click();
    EXPECT_TRUE(dlg.Memo1->toPlainText().isEmpty());
    dlg.spsknbtn1->click();
    EXPECT_EQ(forum, 1);
    EXPECT_EQ(dlg.result(), 0);
}

TEST_F(SmallWindowsTest, OptionsRoundTrip)
{
    // The issue box is the reverse of this flag: true means no reminder, so the box starts
    // unchecked. The other three boxes show their option directly.
    IssueChangeNotRemind = true;
    TSetupOptions options{true, false, false};
    // Cancel keeps everything.
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmSetup*>(d);
        EXPECT_FALSE(dlg->Tmschkbx_IssueChange->isChecked());
        EXPECT_TRUE(dlg->btncc->isChecked());
        EXPECT_FALSE(dlg->btnzdjj->isChecked());
        EXPECT_FALSE(dlg->ck1->isChecked());
        dlg->ck1->setChecked(true);
        dlg->btncancel->click();
        return dlg->result();
    });
    EXPECT_EQ(TfmSetup::Execute(nullptr, options), mrCancel);
    // ck1 was checked before the cancel, so allowregain still being false shows that the boxes are
    // copied only on OK.
    EXPECT_TRUE(options.BanIntervalRemind);
    EXPECT_FALSE(options.allowregain);
    EXPECT_TRUE(IssueChangeNotRemind);

    // OK takes every box over; Changed follows the replay box only.
    const auto setBoxes = [this](bool issue, bool cc, bool zdjj, bool replay) {
        ui->answerDialog([=](QDialog* d) {
            auto* dlg = qobject_cast<TfmSetup*>(d);
            dlg->Tmschkbx_IssueChange->setChecked(issue);
            dlg->btncc->setChecked(cc);
            dlg->btnzdjj->setChecked(zdjj);
            dlg->ck1->setChecked(replay);
            dlg->btnok->click();
            return dlg->result();
        });
    };
    setBoxes(true, false, true, true);
    EXPECT_EQ(TfmSetup::Execute(nullptr, options), mrOk);
    EXPECT_FALSE(IssueChangeNotRemind);
    EXPECT_FALSE(options.BanIntervalRemind);
    EXPECT_TRUE(options.BanTestRemind);
    EXPECT_TRUE(options.allowregain);
    // allowregain went from false to true in this round, which sets Changed.
    EXPECT_TRUE(options.Changed);

    // The replay box stays checked while the other three are switched. Changed must come back
    // false although options still holds true from the round before, so each OK has to write it
    // anew.
    setBoxes(false, true, true, true);
    EXPECT_EQ(TfmSetup::Execute(nullptr, options), mrOk);
    EXPECT_TRUE(IssueChangeNotRemind);
    EXPECT_TRUE(options.BanIntervalRemind);
    EXPECT_FALSE(options.Changed);
}

// ---- the advert ----------------------------------------------------------------------------

QString readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty string, so the checks for expected page text
    // fail instead of passing unnoticed.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST_F(SmallWindowsTest, AdvertPageAndHideTimer)
{
    QWidget host;
    host.resize(800, 200);
    // isVisible() is true only when the parents are shown as well, so the host window must be on
    // screen. It also owns the advert and deletes it.
    host.show();
    auto* adv = new TfaAdvance(&host);
    EXPECT_EQ(adv->size(), QSize(260, 60));
    EXPECT_FALSE(adv->isVisible());
    // The close button sits in the top right corner: 260 - 16 = 244.
    EXPECT_EQ(adv->btnclose->geometry(), QRect(244, 0, 16, 16));
    EXPECT_EQ(adv->btnclose->toolTip(), QStringLiteral("关闭"));

    // With no time set, setpicpath falls back to 10 seconds and writes that to the global. The
    // timer counts in milliseconds, hence 10000.
    CommercialsTime = 0;
    // The link has to be set before the picture, because setpicpath is what checks both addresses,
    // writes the page and shows the advert.
    adv->setlinkpath(service->baseUrl() + QStringLiteral("/html/news/4.html?a=1&b=\"2\""));
    ASSERT_TRUE(adv->setpicpath(service->baseUrl() + QStringLiteral("/uploads/adv/vornex.png")));
    EXPECT_TRUE(adv->isVisible());
    EXPECT_EQ(CommercialsTime, 10);
    EXPECT_TRUE(adv->tmrHide->isActive());
    EXPECT_TRUE(adv->tmrHide->isSingleShot());
    EXPECT_EQ(adv->tmrHide->interval(), 10000);
    ASSERT_FALSE(adv->TempFile().isEmpty());
    const QString page = readFile(adv->TempFile().last());
    EXPECT_TRUE(page.contains(QStringLiteral("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"10\">")));
    // In the page the link's & becomes &amp; and each quote becomes &quot;, so the address stays
    // within the quoted href.
    EXPECT_TRUE(page.contains(QStringLiteral("<div class=\"divbox\"><a href=\"") + service->baseUrl()
                              + QStringLiteral("/html/news/4.html?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">")));
    EXPECT_TRUE(page.contains(QStringLiteral(".edimg {width: 260px; height: 60px; border: 0; margin: 0; padding: 0}")));

    // "关闭" hides at once, and the page that reloads itself every ten seconds is frozen.
    QWebEnginePage* webPage = adv->WebBrowser1->page();
    EXPECT_EQ(webPage->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    adv->btnclose->click();
    EXPECT_FALSE(adv->isVisible());
    EXPECT_FALSE(adv->tmrHide->isActive());
    // Qt WebEngine keeps a visible page active, so the advert has to be hidden before its page can
    // be frozen.
    EXPECT_EQ(webPage->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);

    // A new picture wakes the page, which shows it; the timer hides the advert after
    // CommercialsTime seconds (cut short here once the page is shown) and freezes the page.
    CommercialsTime = 60;
    // The spy is connected before the new page is set, so that its loadFinished signal cannot be
    // missed.
    QSignalSpy loaded(adv->WebBrowser1, &QWebEngineView::loadFinished);
    ASSERT_TRUE(adv->setpicpath(service->baseUrl() + QStringLiteral("/uploads/adv/vornex.png")));
    EXPECT_EQ(adv->tmrHide->interval(), 60000);
    EXPECT_TRUE(adv->isVisible());
    EXPECT_EQ(webPage->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    ASSERT_EVENTUALLY(!loaded.isEmpty(), 20000);
    EXPECT_TRUE(loaded.first().first().toBool());
    // Restarting with 1 ms replaces the 60 second interval, which is why the interval is checked
    // earlier. The load must have finished by then, since the timer hides the advert and freezes
    // the page.
    adv->tmrHide->start(1);
    ASSERT_EVENTUALLY(!adv->isVisible(), 5000);
    EXPECT_EQ(webPage->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
}

TEST_F(SmallWindowsTest, AdvertRefusesAddressesThatAreNotWebPages)
{
    // One advert serves all five cases, so a refused address must also leave nothing behind: not
    // shown, no timer running and, as checked after the loop, no page file written.
    TfaAdvance adv;
    const QString good = service->baseUrl() + QStringLiteral("/uploads/adv/vornex.png");
    struct Case {
        QString pic, link;
    };
    // Both addresses must be full web addresses. Other schemes, a path without a host and an empty
    // picture are refused, and a good picture does not make up for a bad link.
    const Case cases[] = {
        {QStringLiteral("javascript:alert(1)"), good},
        {QStringLiteral("file:///etc/passwd"), good},
        {QStringLiteral("/uploads/adv/vornex.png"), good},
        {good, QStringLiteral("javascript:alert(1)")},
        {QString(), good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pic.toStdString() + " " + c.link.toStdString());
        adv.setlinkpath(c.link);
        EXPECT_FALSE(adv.setpicpath(c.pic));
        EXPECT_FALSE(adv.isVisible());
        EXPECT_FALSE(adv.tmrHide->isActive());
    }
    EXPECT_TRUE(adv.TempFile().isEmpty());

    // A web address that tries to leave its attribute stays inside it.
    adv.setlinkpath(good);
    // The address starts with http, so it is accepted, quotes included. Escaping is what keeps the
    // rest inside src: the quote before onerror becomes &quot; and cannot end the attribute. The
    // check reads the page from disk and does not need the picture to load.
    ASSERT_TRUE(adv.setpicpath(QStringLiteral("http://x/a.png\" onerror=\"alert(1)")));
    const QString page = readFile(adv.TempFile().last());
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"http://x/a.png&quot; onerror=&quot;alert(1)\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("\" onerror")));
}

TEST_F(SmallWindowsTest, AdvertClickOpensTheLinkInTheBrowser)
{
    QWidget host;
    host.resize(400, 100);
    host.show();
    auto* adv = new TfaAdvance(&host);
    QSignalSpy loaded(adv->WebBrowser1, &QWebEngineView::loadFinished);
    const QString link = service->baseUrl() + QStringLiteral("/html/news/4.html");
    adv->setlinkpath(link);
    ASSERT_TRUE(adv->setpicpath(service->baseUrl() + QStringLiteral("/uploads/adv/vornex.png")));
    // The script below looks up the link in the page, which exists only once the page has loaded.
    ASSERT_EVENTUALLY(loaded.count() > 0, 20000);
    // runJavaScript returns before the script has run, so the opened address is waited for. The
    // link has target="_blank", and its address ends up in the list kept by the scripted ui, where
    // the test can read it.
    adv->WebBrowser1->page()->runJavaScript(QStringLiteral("document.querySelector('.divbox a').click();"));
    ASSERT_EVENTUALLY(!ui->openedUrls().isEmpty(), 10000);
    EXPECT_EQ(ui->openedUrls().first(), link);
}

TEST_F(SmallWindowsTest, WindowsLayOutCleanly)
{
    // The skin is applied before the windows are built, so they are measured with the styling in
    // place.
    ApplySkin(*qApp);
    TfmAbout about;
    ExpectCleanLayout(&about, &about, QStringLiteral("fmAbout"));
    TfmChangePassword pwd;
    ExpectCleanLayout(&pwd, &pwd, QStringLiteral("fmChangePassword"));
    Tfmsuggest suggest;
    ExpectCleanLayout(&suggest, &suggest, QStringLiteral("fmsuggest"));
    TfmSetup setup(nullptr, TSetupOptions{});
    ExpectCleanLayout(&setup, &setup, QStringLiteral("fmSetup"));
}
}
