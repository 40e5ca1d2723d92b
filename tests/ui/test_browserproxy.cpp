// The browser engine takes the user's proxy as the request helpers do: without a setting of the
// program's own the system's (here the environment's http_proxy), and this machine's own pages
// are still loaded directly.
#include "base/net/unt_http.h"
#include "platform/RegistryStore.h"

#include "CountingProxy.h"
#include "ProxyEnvironment.h"
#include "ScriptedSite.h"
#include "TestSupport.h"

#include <QNetworkProxyFactory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <gtest/gtest.h>

namespace {
// Each test puts a counting proxy in front of a scripted site, loads a page in the real browser
// engine and tells the route by the reply text and by the targets the proxy noted. The order of
// the setup matters: registry path and environment are set first, ApplyUserProxyToApplication
// turns them into the application's proxy, and only then is a page made and loaded. The registry
// store is shared, so its path is put back at the end.
QString PageText(QWebEnginePage& page)
{
    QString text;
    bool done = false;
    // toPlainText returns at once and hands over the text later, so a flag is needed to tell an
    // empty page from an answer still to come.
    page.toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    // The marker equals none of the scripted replies, so a page that never answers fails the
    // caller's comparison.
    return QTest::qWaitFor([&] { return done; }, 10000) ? text : QStringLiteral("<no text>");
}
}

TEST(BrowserProxy, PagesTakeTheSystemsProxyAndLocalPagesGoDirect)
{
    QTemporaryDir dir;
    RegistryStore& user = RegistryStore::currentUser();
    const QString savedRegistry = user.filePath();
    user.setFilePath(dir.filePath(QStringLiteral("registry.ini")));   // no setting of the program's own

    ScriptedSite site;
    // One reply is used per request, in this order, so the text shows which request got it.
    site.replies = {"{\"via\":\"proxy\"}", "{\"via\":\"direct\"}"};
    CountingProxy proxy(site.serverPort());
    ProxyEnvironment env(proxy.address());
    ApplyUserProxyToApplication();
    EXPECT_TRUE(QNetworkProxyFactory::usesSystemConfiguration());

    QWebEnginePage page;
    // An icon request would be one more request and could use up the reply meant for the second
    // page.
    page.settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The spy keeps counting over both loads, hence size 1 after the first and 2 after the second.
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl(QStringLiteral("http://vornex.test/page")));
    ASSERT_EVENTUALLY(loaded.size() == 1, 30000);
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_EQ(PageText(page), QStringLiteral("{\"via\":\"proxy\"}"));
    EXPECT_TRUE(proxy.targets().contains(QStringLiteral("http://vornex.test/page"))) << proxy.targets().join(' ').toStdString();

    // The proxy is still in force here; only the address, on this machine, makes the load go
    // direct.
    page.load(QUrl(site.url() + QStringLiteral("/local")));
    ASSERT_EVENTUALLY(loaded.size() == 2, 30000);
    EXPECT_EQ(PageText(page), QStringLiteral("{\"via\":\"direct\"}"));
    EXPECT_TRUE(site.paths.contains(QStringLiteral("/local")));
    for (const QString& target : proxy.targets())
        EXPECT_FALSE(target.endsWith(QStringLiteral("/local"))) << target.toStdString();
    user.setFilePath(savedRegistry);
}

// The program's own setting, where there is one, is the browser engine's proxy.
TEST(BrowserProxy, PagesTakeTheProgramsOwnSetting)
{
    QTemporaryDir dir;
    RegistryStore& user = RegistryStore::currentUser();
    const QString savedRegistry = user.filePath();
    user.setFilePath(dir.filePath(QStringLiteral("registry.ini")));

    ScriptedSite site;
    site.replies = {"{\"via\":\"setting\"}"};
    CountingProxy proxy(site.serverPort());
    // The environment names no proxy here, so the one used must come from the two registry values
    // below.
    ProxyEnvironment env({});
    const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    user.setValue(key, QStringLiteral("ProxyEnable"), 1);
    user.setValue(key, QStringLiteral("ProxyServer"), QStringLiteral("127.0.0.1:%1").arg(proxy.port()));
    ApplyUserProxyToApplication();
    EXPECT_FALSE(QNetworkProxyFactory::usesSystemConfiguration());

    QWebEngineProfile profile;   // a profile made now takes the proxy as it is now
    QWebEnginePage page(&profile);
    page.settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl(QStringLiteral("http://vornex.test/setting")));
    ASSERT_EVENTUALLY(loaded.size() == 1, 30000);
    EXPECT_EQ(PageText(page), QStringLiteral("{\"via\":\"setting\"}"));
    // Comparing the whole list also shows that the page caused exactly one request through the
    // proxy.
    EXPECT_EQ(proxy.targets(), QStringList{QStringLiteral("http://vornex.test/setting")});
    user.setFilePath(savedRegistry);
}
