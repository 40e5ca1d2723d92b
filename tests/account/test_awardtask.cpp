// The award tasks, the expert interviews with their rows and detail window, and the
// customer-service chat, against the local service.
#include "DialogLayoutCheck.h"
#include "TestSupport.h"
#include "MenuWindowsFixture.h"

#include "account/frmAwardsTask.h"
#include "account/frmCusIntViewDetail.h"
#include "account/frmCustomInterview.h"
#include "shell/frmLive800.h"
#include "account/frmLogin.h"
#include "ui/kit/uPageNav.h"
#include "base/net/uReq.h"
#include "account/uCustomInterviewRow.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Nobody is signed in by this fixture. Each test signs in for itself, and the one about a failed
// request depends on that.
class MenuWindowsTest : public MenuWindowsFixture {
protected:
    // Changes the service's row directly; an empty string stands for no binding. The arguments go
    // name, mobile, e-mail, while the statement binds the name last.
    void setBindings(const char* name, const char* mobile, const char* email)
    {
        service->db().exec("UPDATE accounts SET mobile = ?, email = ? WHERE name = ?", {mobile, email, name});
    }
};

// ---- award tasks ---------------------------------------------------------------------------

struct TaskState {
    // Filled by position in the tables below, so the order of these four flags must not change
    // without them: button before done mark, mobile before e-mail.
    bool mobileButton, mobileDone, emailButton, emailDone;
    QString reward;
};

// Uses isHidden() and not isVisible(), because most of these windows are never shown and a child
// of an unshown window is not visible whatever its own state.
TaskState stateOf(const TfmAwardsTask& w)
{
    return {!w.spsknbtnmobile->isHidden(), !w.imgmobile->isHidden(), !w.spsknbtnemail->isHidden(),
            !w.imgemail->isHidden(), w.splbl2->text()};
}

// Compared field by field, so that a failure names the part that differs.
void expectState(const TfmAwardsTask& w, const TaskState& want)
{
    const TaskState got = stateOf(w);
    EXPECT_EQ(got.mobileButton, want.mobileButton);
    EXPECT_EQ(got.mobileDone, want.mobileDone);
    EXPECT_EQ(got.emailButton, want.emailButton);
    EXPECT_EQ(got.emailDone, want.emailDone);
    EXPECT_EQ(got.reward, want.reward);
}

// Replies are fed in without the network. A lone utd_id 1 leaves the e-mail button and marks the
// mobile done; the reply with utd_id 2, and a second entry whose tu_id is 0, gives the reverse. An
// unknown id of 3 leaves both buttons, and a missing "dl" marks both done. The reward is "1000"
// for taskstatus 0 and "0" for 1 or none.
TEST_F(MenuWindowsTest, AwardTaskAnswers)
{
    struct Case {
        const char* reply;
        TaskState want;
    };
    const Case cases[] = {
        {R"({"dl": [{"utd_id": 1, "tu_id": 5}], "taskstatus": 0})", {false, true, true, false, "1000"}},
        {R"({"dl": [{"utd_id": 2, "tu_id": 7}, {"utd_id": 1, "tu_id": 0}], "taskstatus": 1})", {true, false, false, true, "0"}},
        {R"({"dl": [{"utd_id": 3, "tu_id": 7}], "taskstatus": 0})", {true, false, true, false, "1000"}},
        {R"({"taskstatus": 0})", {false, true, false, true, "1000"}},
        {R"({})", {false, true, false, true, "0"}},
    };
    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123"), TakeOverSignIn));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        TfmAwardsTask w;   // "test" has no bindings: both buttons from the service
        // Laid over the state the constructor has just loaded. A new window for each case keeps
        // the buttons hidden by one reply out of the next.
        w.ShowTasks(Tasks::ReadReply(true, QString(), Json::parse(c.reply)));
        expectState(w, c.want);
    }
}

// The constructor asks the service itself and has its answer when it returns, so the state can be
// checked at once. It is not refreshed later, which is why a new window is made after each change
// of the bindings.
TEST_F(MenuWindowsTest, AwardTasksFromTheService)
{
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    {
        TfmAwardsTask w;
        expectState(w, {true, false, true, false, "1000"});
    }
    setBindings("demo", "13812345678", "");
    {
        TfmAwardsTask w;
        expectState(w, {false, true, true, false, "1000"});
    }
    setBindings("demo", "13812345678", "demo@example.com");
    {
        TfmAwardsTask w;   // no "dl": both done
        expectState(w, {false, true, false, true, "0"});
    }
    // Either bind button ends the window with OK.
    setBindings("demo", "", "");
    // The button's own click has to end the dialog; its result is passed on, and Execute must
    // return the same value.
    ui->answerDialog([](QDialog* d) {
        qobject_cast<TfmAwardsTask*>(d)->spsknbtnemail->click();
        return d->result();
    });
    EXPECT_EQ(TfmAwardsTask::Execute(nullptr), mrOk);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MenuWindowsTest, AwardTaskFailureLeavesTheWindowAsDesigned)
{
    // Nobody signed in and no sign-in hook: the request fails, and nothing is shown.
    TfmAwardsTask w;
    // The buttons look as they do for an account with nothing bound, but the reward is "0" and not
    // "1000". That tells a failed request from an answered one.
    expectState(w, {true, false, true, false, "0"});
    EXPECT_TRUE(ui->asked().empty());
}

// ---- expert interviews ---------------------------------------------------------------------

const QString Title70 = QString(70, QLatin1Char('A'));

// Replaces the service's interviews with seven known ones, so that totals, pages and texts can be
// compared exactly.
class InterviewTest : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
        ServiceDb().exec("DELETE FROM interviews");
        // Seven interviews, newest (highest sort) first: pages of 3, 3 and 1.
        for (int i = 7; i >= 1; --i) {
            // Interview 1 gets the 70 letters that need a line break. The others carry a tag, to
            // show that titles are not read as rich text.
            const QString title = i == 1 ? Title70 : QStringLiteral("第%1篇访谈：<b>标题</b>").arg(i);
            // The number i serves as sort key and runs through the texts, so a row on screen can
            // be traced to its entry. The bonus is 1000.5 times i, and the body has a Windows line
            // end for the detail window to deal with.
            ServiceDb().exec("INSERT INTO interviews(sort, issue, username, totalbonus, title, value) VALUES(?, ?, ?, ?, ?, ?)",
                             {i, QStringLiteral("第2500%1期").arg(i).toStdString(),
                              QStringLiteral("专家%1").arg(i).toStdString(), 1000.5 * i, title.toStdString(),
                              QStringLiteral("访谈正文%1\r\n第二行").arg(i).toStdString()});
        }
    }
    vsvc::ServiceDb& ServiceDb() { return service->db(); }

    // A page is loaded by a thread, so this has to follow the constructor and each page click
    // before the rows are read. The QPointer turns null if the thread object is deleted meanwhile.
    static void waitLoad(TfmCustomInterview& w)
    {
        QPointer<QThread> job = w.LoadJob();
        WaitThreadWithMessages(job);
    }
    // The three row widgets are reused from page to page and hidden when a page has fewer entries,
    // so the hidden ones are skipped.
    static QStringList shownUsers(TfmCustomInterview& w)
    {
        QStringList out;
        for (TCustomInterviewRowGrd* row : w.lstrows)
            if (!row->lbluser->isHidden())
                out << row->lbluser->text();
        return out;
    }
};

TEST_F(InterviewTest, PagesForwardAndBack)
{
    TfmCustomInterview w;
    ASSERT_EQ(w.lstrows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.lstrows[size_t(i)]->objectName(), QStringLiteral("cirow%1").arg(i + 1));
        // Rows are 150 high and follow each other without a gap below the first 35 units: y is 35,
        // 185 and 335.
        EXPECT_EQ(w.lstrows[size_t(i)]->pos(), QPoint(5, 35 + 150 * i));
    }
    waitLoad(w);
    EXPECT_EQ(shownUsers(w), (QStringList{QStringLiteral("专家7"), QStringLiteral("专家6"), QStringLiteral("专家5")}));
    // Seven entries at three a page make three pages, and the page box gets one item for each.
    EXPECT_EQ(w.nav->l1->text(), QStringLiteral("总数:7　每页：3 页次:1/3"));
    EXPECT_EQ(w.nav->cb1->count(), 3);
    TCustomInterviewRowGrd* first = w.lstrows[0];
    EXPECT_EQ(first->lblissue->text(), QStringLiteral("第25007期"));
    EXPECT_EQ(first->lblbonus->text(), QStringLiteral("奖金：7003.50"));
    EXPECT_EQ(first->lbltitle->text(), QStringLiteral("第7篇访谈：<b>标题</b>"));
    // With plain text the tag stands in the title as it was typed.
    EXPECT_EQ(first->lbltitle->textFormat(), Qt::PlainText);

    w.nav->AdvToolButton4->click();   // >>
    waitLoad(w);
    EXPECT_EQ(w.CurPage(), 2);
    EXPECT_EQ(shownUsers(w), (QStringList{QStringLiteral("专家4"), QStringLiteral("专家3"), QStringLiteral("专家2")}));
    EXPECT_EQ(w.nav->l1->text(), QStringLiteral("总数:7　每页：3 页次:2/3"));

    w.nav->AdvToolButton2->click();   // 末页: one entry, two rows emptied and hidden
    waitLoad(w);
    EXPECT_EQ(w.CurPage(), 3);
    EXPECT_EQ(shownUsers(w), QStringList{QStringLiteral("专家1")});
    // A hidden row must also lose its text and its data, or the entry of the page before would
    // remain behind it.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(w.lstrows[i]->btndetail->isHidden());
        EXPECT_TRUE(w.lstrows[i]->lbluser->text().isEmpty());
        EXPECT_TRUE(w.lstrows[i]->FJsData.is_null());
    }
    // 70 letters: a line of 60 and one of 10.
    EXPECT_EQ(w.lstrows[0]->lbltitle->text(), QString(60, QLatin1Char('A')) + QLatin1Char('\n') + QString(10, QLatin1Char('A')));

    w.nav->AdvToolButton5->click();   // <<
    waitLoad(w);
    EXPECT_EQ(w.CurPage(), 2);
    // Coming back from the last page, the two rows hidden there have to be shown again.
    EXPECT_EQ(shownUsers(w).size(), 3);
    w.nav->AdvToolButton3->click();   // 首页
    waitLoad(w);
    EXPECT_EQ(w.CurPage(), 1);
    EXPECT_EQ(shownUsers(w).first(), QStringLiteral("专家7"));
    EXPECT_TRUE(ui->asked().empty());
}

TEST_F(InterviewTest, DetailButtonFindsItsRow)
{
    TfmCustomInterview w;
    waitLoad(w);
    w.nav->AdvToolButton2->click();
    waitLoad(w);
    // click() does not move the keyboard focus, so with the focus on the page box the row cannot
    // be found through the focused widget.
    w.nav->cb1->setFocus();
    ui->answerDialog([](QDialog* d) {
        auto* detail = qobject_cast<TfmCusIntViewDetail*>(d);
        EXPECT_EQ(detail->windowTitle(), QStringLiteral(" 专家访谈明细"));
        EXPECT_EQ(detail->splblusername->text(), QStringLiteral("专家1简介"));
        // The list breaks this title at 60 units. The detail window allows 90, so it must start
        // from the entry's own title and not from the label, which already holds a line break.
        EXPECT_EQ(detail->spskntxtlbltitle->text(), Title70);   // one line at 90 units
        EXPECT_EQ(detail->mmo1->toPlainText(), QStringLiteral("访谈正文1\n第二行"));
        EXPECT_TRUE(detail->mmo1->isReadOnly());
        return int(mrCancel);
    });
    // The row hands the button itself to the window.
    QObject* sender = nullptr;
    // The window's handler is copied before it is replaced. The wrapper notes the sender and calls
    // the copy, so the detail window still opens.
    auto handler = w.lstrows[0]->OnDetailClick;
    w.lstrows[0]->OnDetailClick = [&](QObject* s) {
        sender = s;
        handler(s);
    };
    w.lstrows[0]->btndetail->click();
    EXPECT_EQ(sender, w.lstrows[0]->btndetail);
    EXPECT_EQ(ui->asked().size(), 1u);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST(InterviewRow, StartsWithItsDesignTexts)
{
    TCustomInterviewRowGrd row;
    // The position of the third row and this height belong together: the list places its rows 150
    // apart.
    EXPECT_EQ(row.size(), QSize(700, 150));
    EXPECT_EQ(row.lblissue->text(), QStringLiteral("第一期"));
    EXPECT_EQ(row.lbluser->text(), QStringLiteral("北单高手"));
    EXPECT_EQ(row.lblbonus->text(), QStringLiteral("奖金：0.00"));
    EXPECT_TRUE(row.lbltitle->text().isEmpty());
    EXPECT_EQ(row.btndetail->text(), QStringLiteral("点击查看"));
    // Centred in the row's height: 60 above, 30 for the button, 60 below.
    EXPECT_EQ(row.btndetail->geometry(), QRect(550, 60, 120, 30));
    EXPECT_TRUE(row.FJsData.is_null());
}

// A narrow character counts one unit and a wide one two, so 31 wide ones make 62 and the line ends
// after 30. The break comes after the character that reaches the limit, which lets a line run to
// 61. A title of exactly 60 gets no empty line after it.
TEST(TitleBreak, CountsWideCharactersTwice)
{
    struct Case {
        QString title;
        int units;
        QString want;
    };
    const Case cases[] = {
        {QString(70, QLatin1Char('a')), 60, QString(60, QLatin1Char('a')) + "\n" + QString(10, QLatin1Char('a'))},
        {QString(60, QLatin1Char('a')), 60, QString(60, QLatin1Char('a'))},
        {QString(31, QChar(0x4E2D)), 60, QString(30, QChar(0x4E2D)) + "\n" + QString(1, QChar(0x4E2D))},
        // 59 narrow units and a wide one end the line at 61.
        {QString(59, QLatin1Char('a')) + QChar(0x4E2D) + "b", 60, QString(59, QLatin1Char('a')) + QChar(0x4E2D) + "\nb"},
        {QString(), 60, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakTitle(c.title, c.units), c.want) << c.title.toStdString();
}

// The list gets as many items as the first number says, but no more than the entries fill at three
// a page, no more than MaxPages and never under one. So 1000000000 pages for 7 entries give 3, and
// 0 or -4 give 1. Two million entries would fill far more than 5000 pages, so there MaxPages is
// the limit.
TEST(PageList, PageCountIsBoundedByTheEntries)
{
    QWidget parent;
    TPageNav nav(&parent, QPoint(0, 0), QStringLiteral("总数:%1　每页：3 页次:%2/%3"), 3);
    struct Case {
        int p, c, items;
    };
    const Case cases[] = {{3, 7, 3}, {1000000000, 7, 3}, {5, 0, 1}, {0, 7, 1}, {-4, 7, 1},
                          {5000, 2000000, TPageNav::MaxPages}};
    for (const Case& c : cases) {
        // The same widget serves the whole table, so it is reset to keep one case's items out of
        // the next.
        nav.Reset();
        nav.changestate(c.p, c.c);
        EXPECT_EQ(nav.cb1->count(), c.items) << c.p << " " << c.c;
        EXPECT_EQ(nav.fp, c.items);
    }
}

// ---- chat ----------------------------------------------------------------------------------

TEST_F(MenuWindowsTest, ChatOpensTheChatPageAndClosesOnEndChat)
{
    // The client settings the demo writes (scripts/run): the chat numbers with the rest.
    const QString conf = dir.filePath(QStringLiteral("vornex.conf"));
    ASSERT_TRUE(vsvc::writeClientConfig(conf, service->port(), service->updateKeys().publicKey));
    // The settings are global to the test program. Undoing them in a destructor also covers the
    // early return of a failed ASSERT.
    struct ForgetConf {
        ~ForgetConf()
        {
            Deploy::reset();
            Deploy::load(QString());
        }
    } forgetConf;
    Deploy::load(conf);
    // The window is not modal, so the call returns while it is open, and it frees itself when
    // closed. The QPointer makes that visible by turning null.
    QPointer<TfmLive800> chat = TfmLive800::ShowChat(nullptr);
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_FALSE(chat->isModal());
    QSignalSpy loaded(chat->wblive, &QWebEngineView::loadFinished);
    ASSERT_EVENTUALLY(loaded.count() > 0, 20000);
    EXPECT_TRUE(loaded.first().first().toBool());

    const QUrl url = chat->wblive->url();
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), service->baseUrl() + QStringLiteral("/live800/chatClient/chatbox.jsp"));
    const QUrlQuery q(url);
    const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$")), tenDigits(QStringLiteral("^\\d{10}$"));
    // The numbers are checked for their form alone, six and ten digits, so the settings can change
    // without touching the test.
    EXPECT_TRUE(sixDigits.match(q.queryItemValue(QStringLiteral("companyID"))).hasMatch()) << url.toString().toStdString();
    EXPECT_TRUE(tenDigits.match(q.queryItemValue(QStringLiteral("jid"))).hasMatch()) << url.toString().toStdString();
    // The address is percent-encoded inside the query and has to be decoded before it can be
    // compared.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("enterurl"), QUrl::FullyDecoded), service->baseUrl());
    bool tmOk = false;
    q.queryItemValue(QStringLiteral("tm")).toULongLong(&tmOk);
    EXPECT_TRUE(tmOk);

    // The click is made inside the page. runJavaScript returns before the script has run, so each
    // use is followed by a wait.
    const auto clickEndChat = [&] {
        chat->wblive->page()->runJavaScript(QStringLiteral("document.getElementById('endchat').click();"));
    };
    // No: the window stays.
    ui->answerDialog(mrNo);
    clickEndChat();
    ASSERT_EVENTUALLY(ui->asked().size() == 1u, 10000);
    // Gives a wrongly closing window time to go; checked at once, it could still be there.
    QTest::qWait(100);
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(ui->asked()[0].text.split('\n').first(), QStringLiteral("您确定要结束对话并关闭当前窗口吗?"));
    // Other clicks in the page ask nothing.
    chat->wblive->page()->runJavaScript(QStringLiteral("document.getElementById('head').click();"));
    // Nothing is expected to happen, so there is no condition to wait for, just time for a box to
    // appear.
    QTest::qWait(300);
    EXPECT_EQ(ui->asked().size(), 1u);
    // Yes: closed and freed.
    ui->answerDialog(mrYes);
    clickEndChat();
    // True only once the window object is deleted; a window merely hidden would fail here.
    ASSERT_EVENTUALLY(!chat, 10000);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MenuWindowsTest, WindowsLayOutCleanly)
{
    // The skin is applied first so that the layouts are measured with the fonts and sizes it
    // brings.
    ApplySkin(*qApp);
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    {
        TfmAwardsTask w;
        ExpectCleanLayout(&w, &w, QStringLiteral("fmAwardsTask"));
    }
    {
        TfmCustomInterview w;
        QPointer<QThread> job = w.LoadJob();
        // Without this wait the rows could still hold their design texts, and the layout of loaded
        // entries would go unchecked.
        WaitThreadWithMessages(job);
        ExpectCleanLayout(&w, &w, QStringLiteral("fmCustomInterview"));
        TfmCusIntViewDetail d;
        // Filled directly, without the service, with a title and a body of two lines.
        d.SetInterview(QStringLiteral("北单高手"), QStringLiteral("北单胜平负如何用智能过滤把注数控制在百注以内"),
                       QStringLiteral("问：您平时怎样选择场次？\r\n答：先看赔率分布。"));
        ExpectCleanLayout(&d, &d, QStringLiteral("fmCusIntViewDetail"));
    }
}
}
