/*
 * Tests a frame that shows HTML by way of a file: SetHtml writes a complete GBK page to the temp
 * folder and the web view loads it from there. Loading is asynchronous, so a test waits for
 * loadFinished before it asks the page anything, and then reads the outcome back through
 * JavaScript. The page files pile up in TempFile() and go when the frame is destroyed. Scroll bars
 * and the context menu are set on the frame's container, not on the page. One group of tests runs
 * on a visible frame, while another case sets everything before the browser exists.
 */
#include "PageJs.h"
#include "TestSupport.h"

#include "ui/kit/fraHtml.h"
#include "platform/AnsiCodec.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <thread>

namespace {

// Shows a frame and waits for its pages to load.
class FaHtmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<TfaHtml>();
        frame->resize(488, 313);
        frame->show();
    }

    // Shows a body and waits for it. True only if a load ended within 30 seconds and reported
    // success; on a timeout the signal's value is not looked at.
    bool Load(const QString& body)
    {
        // The spy has to exist before SetHtml, or a signal sent early would be missed and the wait
        // would run out.
        QSignalSpy done(frame->WebBrowser1, &QWebEngineView::loadFinished);
        frame->SetHtml(body);
        return done.wait(30000) && done.last().value(0).toBool();
    }

    QVariant Js(const QString& script) { return PageJs(frame->WebBrowser1->page(), script); }

    // Held by pointer so that a test can destroy the frame early and look at what is left.
    std::unique_ptr<TfaHtml> frame;
};

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(FaHtmlTest, WritesACompletePageInGbkAndShowsIt)
{
    ASSERT_TRUE(Load(QStringLiteral("<body><p id=\"t\">竞彩足球 周三001 Vornex</p></body>")));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('t').innerText")).toString(),
              QStringLiteral("竞彩足球 周三001 Vornex"));
    // The page declares GB2312, but browsers treat that label as GBK and report the latter.
    EXPECT_EQ(Js(QStringLiteral("document.characterSet")).toString().toUpper(), QStringLiteral("GBK"));

    // Each SetHtml adds one file at the end of the list, so index 0 is the first page and index 1
    // the one after it.
    ASSERT_EQ(frame->TempFile().size(), 1);
    const QFileInfo info(frame->TempFile()[0]);
    EXPECT_EQ(info.absolutePath(), QDir(Folders::Temp()).absolutePath());
    EXPECT_TRUE(info.fileName().startsWith(QLatin1Char('~')));
    EXPECT_EQ(info.suffix(), QStringLiteral("html"));
    // Looks for the encoded bytes in the file, as the page could also read correctly from another
    // encoding.
    EXPECT_TRUE(ReadFile(info.filePath()).contains(ToAnsi(QStringLiteral("竞彩足球"))));

    // An empty body still makes a whole page.
    ASSERT_TRUE(Load(QString()));
    ASSERT_EQ(frame->TempFile().size(), 2);
    EXPECT_EQ(ReadFile(frame->TempFile()[1]),
              QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 4.0 Transitional//EN\" >\r\n"
                         "\r\n"
                         "<html>\r\n"
                         "<head>\r\n"
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2312\" />\r\n"
                         "<title></title>\r\n"
                         "</head>\r\n"
                         "\r\n"
                         "\r\n"
                         "\r\n"
                         "\r\n"
                         "</html>"));
}

TEST_F(FaHtmlTest, HostStyleSitsBeneathThePageStyles)
{
    ASSERT_TRUE(Load(QStringLiteral("<body><h1>标题</h1></body>")));
    // A browser's own default margin is 8px, so 4px can only come from the host's style.
    EXPECT_EQ(Js(QStringLiteral("getComputedStyle(document.body).marginTop")).toString(), QStringLiteral("4px"));
    EXPECT_EQ(Js(QStringLiteral("getComputedStyle(document.querySelector('h1')).textAlign")).toString(),
              QStringLiteral("center"));
    // The page background follows the widget's palette, so the expected value is computed and not
    // written out.
    const QColor bg = frame->palette().color(frame->backgroundRole());
    EXPECT_EQ(Js(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(%1, %2, %3)").arg(bg.red()).arg(bg.green()).arg(bg.blue()));

    // A rule in the page itself wins over the host's: the margin becomes 10px instead of 4px.
    ASSERT_TRUE(Load(QStringLiteral("<style>body {margin: 10px}</style><body>x</body>")));
    EXPECT_EQ(Js(QStringLiteral("getComputedStyle(document.body).marginTop")).toString(), QStringLiteral("10px"));
}

// SetHtml is called three times without waiting for a load, because the files are written within
// the call itself.
TEST_F(FaHtmlTest, EveryPageFileIsDeletedWithTheFrame)
{
    for (int i = 0; i < 3; ++i)
        frame->SetHtml(QStringLiteral("<body>%1</body>").arg(i));
    // A copy of the names, needed after the frame and its own list are gone.
    const QStringList files = frame->TempFile();
    ASSERT_EQ(files.size(), 3);
    // A set drops duplicates, so a size of 3 proves that no two pages share a file.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 3);
    for (const QString& f : files)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    frame.reset();
    for (const QString& f : files)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

TEST_F(FaHtmlTest, PagesCannotReadOtherLocalFiles)
{
    const QString secret = Folders::Temp() + QStringLiteral("/fahtml-secret.txt");
    {
        // The inner block closes the file, so its contents are on disk before the page tries to
        // read them.
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("secret");
    }
    ASSERT_TRUE(Load(QStringLiteral("<body>x</body>")));
    // The request is synchronous, so the script's value is the outcome itself. A refused request
    // throws and gives 'blocked'; one that got through would give 'read:' and the file's text.
    const QString script = QStringLiteral(
        "(function(){ try { var x = new XMLHttpRequest(); x.open('GET', %1, false); x.send();"
        " return 'read:' + x.responseText; } catch (e) { return 'blocked'; } })()")
                               .arg(QLatin1Char('\'') + QUrl::fromLocalFile(secret).toString() + QLatin1Char('\''));
    EXPECT_EQ(Js(script).toString(), QStringLiteral("blocked"));
    QFile::remove(secret);
}

TEST_F(FaHtmlTest, PagesShowPicturesFromTheWeb)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The odd width of 7 is what identifies the picture later on.
        QImage(7, 5, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    httplib::Server server;
    server.set_keep_alive_max_count(1);   // so that stop() does not wait for an idle connection
    // Runs on the server's thread and reads png by reference, so png must stay unchanged until the
    // thread is joined.
    server.Get("/ad.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png.toStdString(), "image/png");
    });
    // Binding comes before the thread starts, because the page's address needs the port number.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    ASSERT_TRUE(Load(QStringLiteral("<body><img id=\"ad\" src=\"http://127.0.0.1:%1/ad.png\"></body>").arg(port)));
    // naturalWidth is 0 until the picture has arrived and been decoded, so it is asked for
    // repeatedly.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Js(QStringLiteral("document.getElementById('ad').naturalWidth")).toInt() == 7; },
                                10000));
    // stop() makes listen_after_bind() return; without it join() would wait for ever.
    server.stop();
    serving.join();
}

TEST_F(FaHtmlTest, ScrollBarsFollowTheHostSetting)
{
    const QString tall = QStringLiteral("<body><div style=\"height: 3000px\">长</div></body>");
    // innerWidth includes the vertical scroll bar and clientWidth does not, so the difference is
    // the bar's width, and 0 when there is none. The 3000px page is far taller than the frame's
    // 313.
    const QString gutter = QStringLiteral("window.innerWidth - document.documentElement.clientWidth");
    ASSERT_TRUE(Load(tall));
    EXPECT_GT(Js(gutter).toInt(), 0);
    frame->fWBContainer->SetShowScrollBars(false);
    // The page is loaded again after the change, so the test claims nothing about a page already
    // on show.
    ASSERT_TRUE(Load(tall));
    EXPECT_EQ(Js(gutter).toInt(), 0);
}

TEST_F(FaHtmlTest, RightClickShowsOnlyTheAssignedMenu)
{
    ASSERT_TRUE(Load(QStringLiteral("<body><p>右键</p></body>")));
    // The web view passes its input to a child widget; a click sent to the view itself would not
    // reach the page.
    QWidget* surface = frame->WebBrowser1->focusProxy();
    ASSERT_NE(surface, nullptr);
    QSignalSpy requests(frame->WebBrowser1, &QWidget::customContextMenuRequested);

    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(40, 40));
    ASSERT_TRUE(requests.wait(10000));
    // Gives an unwanted menu time to open before its absence is checked.
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QMenu menu;
    menu.addAction(QStringLiteral("刷新"));
    frame->fWBContainer->SetPopupMenu(&menu);
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(40, 40));
    ASSERT_TRUE(requests.wait(10000));
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

// A frame whose browser is made after its first paint takes the page and host settings given
// before that, and shows them once the view is there.
TEST(FaHtml, BrowserMadeAfterTheFirstPaintTakesWhatWasSetBefore)
{
    // The second argument puts off making the browser, so WebBrowser1 stays null until the frame
    // has been painted.
    TfaHtml frame(nullptr, true);
    frame.resize(488, 313);
    EXPECT_EQ(frame.WebBrowser1, nullptr);
    frame.fWBContainer->SetShowScrollBars(false);
    frame.SetHtml(QStringLiteral("<body><div id=\"t\" style=\"height: 3000px\">晚</div></body>"));
    ASSERT_EQ(frame.TempFile().size(), 1);
    // SetHtml has written its file but must not bring the browser into being.
    EXPECT_EQ(frame.WebBrowser1, nullptr);

    frame.show();
    ASSERT_EVENTUALLY(frame.WebBrowser1 != nullptr, 10000);
    QSignalSpy done(frame.WebBrowser1, &QWebEngineView::loadFinished);
    EXPECT_EQ(frame.WebBrowser1->url(), QUrl::fromLocalFile(frame.TempFile()[0]));
    // wait() returns only for a new signal, so it is skipped when the spy has already caught one.
    if (done.isEmpty()) {
        ASSERT_TRUE(done.wait(30000));
    }
    EXPECT_EQ(PageJs(frame.WebBrowser1->page(), QStringLiteral("document.getElementById('t').innerText")).toString(),
              QStringLiteral("晚"));
    EXPECT_EQ(PageJs(frame.WebBrowser1->page(),
                     QStringLiteral("window.innerWidth - document.documentElement.clientWidth"))
                  .toInt(),
              0);
    // The policy is in place even though no menu was assigned.
    EXPECT_EQ(frame.WebBrowser1->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(FaHtml, ColorToHtml)
{
    EXPECT_EQ(ColorToHtml(Qt::red), QStringLiteral("#FF0000"));
    // Two upper-case hex digits per channel, with a leading zero: 1 gives 01, and 171 is 10 x 16 +
    // 11, so AB.
    EXPECT_EQ(ColorToHtml(QColor(1, 2, 171)), QStringLiteral("#0102AB"));
}
