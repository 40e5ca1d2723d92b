/*
 * Checks the round trip of a follow-up filter: a form is written to an HTML file, the window's
 * browser loads it, the form posts itself to the filter service, and the confirmation page gives
 * back the kept codes and a key. The plain tests cover the form's text and the reading of the
 * result without a browser. The others open the real window against the test service, wait for the
 * filter page, drive it by script and then check how the dialog ended. The Deploy settings feed
 * the form, so a test that changes them must do so before Open.
 */
#include "FilterServiceFixture.h"
#include "Shot.h"

#include "base/wire/DcFun.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "ui/codes/frmwebfilter.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

QVariant Js(QWebEnginePage* page, const QString& script)
{
    return PageJs(page, script);
}

bool WaitJs(QWebEnginePage* page, const QString& script, int ms = 120000)
{
    return WaitPageJs(page, script, ms);
}

// One digit for each of the four matches in Form, a 3 being a win. The codes hold two, three, none
// and one of them, so a minimum of two wins keeps just the first two.
const QStringList kCodes = {QStringLiteral("3310"), QStringLiteral("3330"), QStringLiteral("1100"), QStringLiteral("0013")};

class WebFilterTest : public FilterServiceFixture {
protected:
    void SetUp() override { UseFilterService(); }
    void TearDown() override
    {
        // The browser goes before the form files it was opened on are deleted.
        window.reset();
        for (const QString& f : files)
            QFile::remove(f);
    }

    static TWebFilterForm Form(const QString& path, const QStringList& codes = kCodes)
    {
        TWebFilterForm form;
        form.path = path;
        form.danScope = QStringLiteral("0-0");
        form.firstEndDate = QStringLiteral("2026-12-16 19:30:00");
        // Four matches joined by "--", their fields by commas. The first name carries a tag on
        // purpose, so that a test can see it arrive as plain text.
        form.dataVal = QStringLiteral("1001,曼城<b>,-1,阿森纳,1.50,3.80,5.20,1.45,3.90,5.60,310--"
                                      "1002,拜仁,0,多特蒙德,2.10,3.30,3.10,2.00,3.40,3.20,13--"
                                      "1003,米兰,-,国米,2.50,3.00,2.70,2.45,3.05,2.80,0--"
                                      "1004,巴萨,1,皇马,2.20,3.20,2.90,2.15,3.25,2.95,3");
        // Taken from the list, so the total shown on the page follows the codes a test passes in.
        form.totalNum = QString::number(codes.size());
        form.ggType = QStringLiteral("4");
        form.issueId = QStringLiteral("26121");
        form.time = QDateTime(QDate(2026, 12, 16), QTime(10, 5, 9));
        // Joined by commas, then encoded; the window's result comes back in the same encoding and
        // is read with DecodeCodeText.
        form.singleCodes = EncodeCodeText(codes.join(QLatin1Char(',')));
        form.betId = QStringLiteral("8801");
        return form;
    }

    // Opens the window on a form and waits until the browser has left the form file.
    void Open(const TWebFilterForm& form)
    {
        // Each path is remembered for TearDown, since a test may open more than one form. Callers
        // still have to wait for the page they need before they run scripts on it.
        files << WriteWebFilterForm(form);
        // On a second Open the new window is built before the old one is destroyed. The spy is
        // replaced right after, so an earlier result is not taken for the new window's.
        window = std::make_unique<Tfmwebfilter>();
        // Attached before show, so that an early end of the dialog is not missed.
        finished = std::make_unique<QSignalSpy>(window.get(), &QDialog::finished);
        window->SetXMLFilterName(files.last());
        window->show();
    }
    QWebEnginePage* Page() const { return window->embdwb01->page(); }
    bool WaitFilterPage() { return WaitJs(Page(), QStringLiteral("!!document.getElementById('confirm')")); }
    // Returns the dialog's result code, or -1 if it has not ended in time. The list is looked at
    // first because wait only reports a new signal and would time out on a dialog that has already
    // finished.
    int WaitResult(int ms = 30000)
    {
        if (finished->isEmpty() && !finished->wait(ms))
            return -1;
        return finished->first().value(0).toInt();
    }
    // Clicks through the page's script, so neither focus nor the element's position matters.
    void Click(const QString& id) { Js(Page(), QStringLiteral("document.getElementById('%1').click()").arg(id)); }

    std::unique_ptr<Tfmwebfilter> window;
    std::unique_ptr<QSignalSpy> finished;
    QStringList files;
};

TEST(WebFilterForm, LayoutFieldsAndEscaping)
{
    // The base address ends in a slash, yet the expected action has a single slash between host
    // and path.
    Deploy::setValue(QStringLiteral("FilterUrl"), QStringLiteral("http://filter.example:8080/"));
    Deploy::setValue(QStringLiteral("FilterText"), QStringLiteral("AB12CD34"));
    TWebFilterForm form;
    form.path = WebFilterJcPath;
    form.issueId = QStringLiteral("26121");
    // Single-digit parts show the padding: the field must read 20260102030405.
    form.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    form.dataVal = QStringLiteral("1001,A\"&<B>,-,C");
    const QString html = WebFilterFormHtml(form);

    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 4.0 Transitional//EN\" >")));
    EXPECT_TRUE(html.contains(QStringLiteral("content=\"text/html; charset=utf-8\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<form name=\"filter\" id=\"jcPost\" method=\"post\" accept-charset=\"utf-8\" "
                                             "action=\"http://filter.example:8080/jcfilterhelper.do?method=validateMiddle\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("value=\"1001,A&quot;&amp;&lt;B&gt;,-,C\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"time\" value=\"20260102030405\"")));
    // The check value is the upper-case hex MD5 of issue, time and the FilterText setting, joined
    // by underscores. It is worked out here by hand, so a change in order, separator or letter
    // case shows up.
    const QString vali = QString::fromLatin1(
        QCryptographicHash::hash("26121_20260102030405_AB12CD34", QCryptographicHash::Md5).toHex().toUpper());
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"valiCode\" value=\"%1\"").arg(vali)));
    // Every field, in its order.
    qsizetype at = 0;
    for (const char* name : {"danScope", "firstEndDate", "dataVal", "totalNum", "ggType", "issueId", "cusKey", "valiCode",
                             "time", "danMatchs", "singleCodes", "multi", "callback", "betId"}) {
        // Each search starts at the field found before. A missing field gives -1, and so does one
        // that stands too early, so the check below catches both.
        const qsizetype next = html.indexOf(QStringLiteral("name=\"%1\"").arg(QLatin1String(name)), at);
        ASSERT_GT(next, at) << name;
        at = next;
    }
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"cusKey\" value=\"vx520\" style=\"display: none;\"")));
    // A field with no value is still written, with an empty one.
    EXPECT_TRUE(html.contains(QStringLiteral("<input type=\"text\" name=\"betId\" value=\"\" style=\"display:none;\" />")));
    EXPECT_TRUE(html.contains(QStringLiteral("<body onload=\"load()\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("function load() { document.all.filter.submit(); }")));
    EXPECT_TRUE(html.contains(QStringLiteral("<input type=\"submit\" style=\"display:none;\" value=\"GO北单\" />")));
    form.submitCaption = QStringLiteral("GO竞猜投注");
    EXPECT_TRUE(WebFilterFormHtml(form).contains(QStringLiteral("value=\"GO竞猜投注\"")));
    // Restores the default caption, because the file written next is compared with the html built
    // before the caption was changed.
    form.submitCaption = QStringLiteral("GO北单");

    const QString path = WriteWebFilterForm(form);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as raw bytes, without text mode, so a byte-order mark or changed line ends would show.
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE"));   // no byte-order mark
    EXPECT_EQ(QString::fromUtf8(bytes), html);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".html")));
    // The file stays on disk until the caller removes it.
    f.remove();
}

TEST(WebFilterForm, ResultValuesNeedTheCommaAfterTheQuote)
{
    // A value counts only if its closing quote is directly followed by a comma; the name's letter
    // case does not matter. In the fourth row glResult has its comma and gives ABC, while glKey is
    // followed by the brace and gives nothing. A space before the comma or a line break inside the
    // value also spoils the match. A value that is empty and one that is not found look the same
    // to the caller.
    struct Case {
        const char* text;
        const char* result;
        const char* key;
    } cases[] = {
        {R"({"glResult":"ABC","glKey":"K1","x":1})", "ABC", "K1"},
        {R"({"GLRESULT":"ABC","glkey":"K1",})", "ABC", "K1"},
        {R"({"glResult":"ABC" ,"glKey":"K1"})", "", ""},
        {R"({"glResult":"ABC","glKey":"K1"})", "ABC", ""},
        {"{\"glResult\":\"AB\nC\",\"glKey\":\"K1\",}", "", "K1"},
        {R"({"glResult":"","glKey":"K1",})", "", "K1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebFilterResultValue(QString::fromUtf8(c.text), QStringLiteral("glResult")), QString::fromUtf8(c.result)) << c.text;
        EXPECT_EQ(WebFilterResultValue(QString::fromUtf8(c.text), QStringLiteral("glKey")), QString::fromUtf8(c.key)) << c.text;
    }
}

TEST_F(WebFilterTest, SingleMatchFormReachesTheFilterAndTheConfirmationGivesTheKeptCodes)
{
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    // The address is the service's and no longer the file's, so the form has posted itself.
    EXPECT_EQ(Page()->url(), QUrl(service->baseUrl() + WebFilterDcPath));
    EXPECT_EQ(Js(Page(), "document.getElementById('total').innerText").toString(), QStringLiteral("共4注"));
    // The posted match names arrive as text, not markup.
    EXPECT_EQ(Js(Page(), "document.querySelector('#matches tr:nth-child(2) td:nth-child(2)').innerText").toString(),
              QStringLiteral("曼城<b>"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("后续过滤"));
    EXPECT_EQ(window->clientSize(), QSize(950, 600));
    EXPECT_FALSE(window->btnok->isVisible());
    EXPECT_FALSE(window->btncancel->isVisible());
    Shot(window.get(), "webfilter");

    // At least two wins: 3310 and 3330 stay.
    const QString key = Js(Page(), "document.getElementById('glKey').value").toString();
    Js(Page(), "document.getElementById('onS').checked = true; document.getElementById('minS').value = '2';");
    Click(QStringLiteral("confirm"));
    ASSERT_EQ(WaitResult(), int(mrOk));
    EXPECT_EQ(DecodeCodeText(window->glResult()), QStringLiteral("3310,3330"));
    // Rules out that the next comparison passes on two empty strings.
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(window->glkey(), key);
    // The message hook is let go when the dialog ends.
    EXPECT_EQ(TfrmBase::MessageHook(), nullptr);
}

TEST_F(WebFilterTest, JingcaiFormReachesTheFilter)
{
    // No condition is set on the page, so both codes come back unchanged and in order.
    Open(Form(WebFilterJcPath, {QStringLiteral("37"), QStringLiteral("14")}));
    ASSERT_TRUE(WaitFilterPage());
    EXPECT_EQ(Page()->url(), QUrl(service->baseUrl() + WebFilterJcPath));
    EXPECT_EQ(Js(Page(), "document.getElementById('total').innerText").toString(), QStringLiteral("共2注"));
    Click(QStringLiteral("confirm"));
    ASSERT_EQ(WaitResult(), int(mrOk));
    EXPECT_EQ(DecodeCodeText(window->glResult()), QStringLiteral("37,14"));
}

TEST_F(WebFilterTest, AWrongValiCodeReachesTheErrorPage)
{
    // Must come before Open, which builds the form and with it the check value.
    Deploy::setValue(QStringLiteral("FilterText"), QStringLiteral("WRONG123"));
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitJs(Page(), QStringLiteral("!!document.getElementById('error')")));
    EXPECT_EQ(Js(Page(), "document.getElementById('error').innerText").toString(), QStringLiteral("数据校验失败，请重新进入过滤助手！"));
    // A refused form does not end the dialog; the error page stays up in the open window.
    EXPECT_TRUE(finished->isEmpty());
}

TEST_F(WebFilterTest, BrokenConfirmationPages)
{
    // Without the comma after the values: mrOk with empty values.
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    // Chooses which confirmation the test service answers with.
    Js(Page(), "document.getElementById('variant').value = 'nocomma';");
    Click(QStringLiteral("confirm"));
    ASSERT_EQ(WaitResult(), int(mrOk));
    // mrOk alone does not promise a result: callers also have to look at the values.
    EXPECT_TRUE(window->glResult().isEmpty());
    EXPECT_TRUE(window->glkey().isEmpty());

    // Without "uform": not the confirmation; the window stays open.
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    Js(Page(), "document.getElementById('variant').value = 'nouform';");
    Click(QStringLiteral("confirm"));
    ASSERT_TRUE(WaitJs(Page(), QStringLiteral("!!document.getElementById('kept')")));
    // The address is that of a real confirmation, so the address alone must not end the dialog.
    EXPECT_EQ(Page()->url(), Tfmwebfilter::ConfirmUrl());
    // Leaves time for a late end, which would otherwise slip past the check below.
    QTest::qWait(500);
    EXPECT_TRUE(finished->isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WebFilterTest, BackToTheSimpleVersionAndThePageClosingItself)
{
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    Click(QStringLiteral("back"));
    // The way back has a code of its own, distinct from the mrCancel of a page that closes itself.
    EXPECT_EQ(WaitResult(), 8);

    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    Js(Page(), "window.close()");
    EXPECT_EQ(WaitResult(), int(mrCancel));
}

TEST_F(WebFilterTest, AnUnreachableServiceEndsWith8AndTheErrorBox)
{
    ScopedScriptedUi ui;
    // The answer is set up before Open, because the box comes up while WaitResult is still
    // waiting.
    ui->answerDialog(mrOk);
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without any outside network.
    Deploy::setValue(QStringLiteral("FilterUrl"), QStringLiteral("http://127.0.0.1:1"));
    Open(Form(WebFilterDcPath));
    // The same code as for the way back; only the message box tells the two apart.
    EXPECT_EQ(WaitResult(), 8);
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("后续过滤异常，请检查网络，并通知客服！")));
}

TEST_F(WebFilterTest, NoContextMenuAndTheFirstF5IsSwallowed)
{
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    EXPECT_EQ(TfrmBase::MessageHook(), window.get());
    // Counters kept in the page show what really gets through to it: vxDown counts presses by
    // button, 0 for left and 2 for right. vxMarker exists only in this document, so a reload would
    // lose it.
    Js(Page(), "window.vxMarker = 1; window.vxDown = [0, 0, 0]; window.vxMenus = 0; window.vxF5 = 0;"
               "document.addEventListener('mousedown', function (e) { window.vxDown[e.button]++; });"
               "document.addEventListener('contextmenu', function () { window.vxMenus++; });"
               "document.addEventListener('keydown', function (e) { if (e.key === 'F5') window.vxF5++; });");
    // The web view hands its input to an inner widget, its focus proxy; events have to go there to
    // reach the page.
    QWidget* target = window->embdwb01->focusProxy();
    ASSERT_NE(target, nullptr);
    const QPoint at(200, 300);
    // The right click goes first. Once the left one has been counted, the right one would have
    // been too, so its zero means it was held back and is not just late.
    QTest::mouseClick(target, Qt::RightButton, {}, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // The left click reaches the page; the right one never does.
    ASSERT_TRUE(WaitJs(Page(), QStringLiteral("window.vxDown[0] === 1")));
    EXPECT_EQ(Js(Page(), "window.vxDown[2]").toInt(), 0);
    EXPECT_EQ(Js(Page(), "window.vxMenus").toInt(), 0);
    EXPECT_EQ(qApp->activePopupWidget(), nullptr);

    target->setFocus();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(target, &first);
    QKeyEvent firstUp(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(target, &firstUp);
    // A key that never arrives cannot be waited for, so the test gives it a fixed time to turn up.
    QTest::qWait(300);
    EXPECT_EQ(Js(Page(), "window.vxF5").toInt(), 0);
    // An auto-repeated stroke passes.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true, 2);
    // The auto-repeat flag is what sets this press apart from the first.
    QCoreApplication::sendEvent(target, &repeated);
    EXPECT_TRUE(WaitJs(Page(), QStringLiteral("window.vxF5 === 1"), 10000));
    EXPECT_EQ(Js(Page(), "window.vxMarker").toInt(), 1);   // not reloaded

    window->done(8);
    EXPECT_EQ(TfrmBase::MessageHook(), nullptr);
}

TEST_F(WebFilterTest, TheHelpLinkOpensOneSeparateWindow)
{
    Open(Form(WebFilterDcPath));
    ASSERT_TRUE(WaitFilterPage());
    Click(QStringLiteral("help"));
    // The page's request for a new window is handled later, not within the click, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SeparateWindows().size() == 1; }, 20000));
    QWebEngineView* help = window->SeparateWindows().first();
    ASSERT_TRUE(WaitJs(help->page(), QStringLiteral("!!document.getElementById('helptitle')")));
    EXPECT_EQ(help->url().path(), QStringLiteral("/filterhelper/help"));
    // The filter page itself must not have moved while the help opened beside it.
    EXPECT_EQ(Page()->url().path(), WebFilterDcPath);

    // The next new-window link opens inside the filter window.
    Click(QStringLiteral("rules"));
    ASSERT_TRUE(WaitJs(Page(), QStringLiteral("!!document.getElementById('rulestitle')")));
    EXPECT_EQ(Page()->url().path(), QStringLiteral("/filterhelper/rules"));
    // Still one: the second link used the filter window and left the help window alone.
    EXPECT_EQ(window->SeparateWindows().size(), 1);
    EXPECT_TRUE(finished->isEmpty());
}

} // namespace
