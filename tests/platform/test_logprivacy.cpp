#include "platform/LogPrivacy.h"

#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
QStringList captured;
void Capture(QtMsgType, const QMessageLogContext&, const QString& message) { captured << message; }
}

TEST(LogPrivacy, AddressesLoseTheirKeysAndSessions)
{
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"Unable to detect a web browser to launch 'http://127.0.0.1:18480/api/login?key=0a1b2c&url=L3BheS8='",
         "Unable to detect a web browser to launch 'http://127.0.0.1:18480/api/login'"},
        {"Launch failed (xdg-open https://user:pw@example.test/pay/?B=ICBC&N=demo#top)",
         "Launch failed (xdg-open https://example.test/pay/)"},
        {"two http://a.test/x?sid=1 and http://b.test/y/z?session=2", "two http://a.test/x and http://b.test/y/z"},
        {"sign-in of demo with password=demo123 and skey=99&x=1", "sign-in of demo with password=*** and skey=***&x=1"},
        {"SessionID=ABC, bypass=kept", "SessionID=***, bypass=kept"},
        {"no address here", "no address here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RedactAddresses(QString::fromUtf8(c.text)), QString::fromUtf8(c.logged)) << c.text;
    EXPECT_EQ(LoggableAddress(QUrl(QStringLiteral("http://u:p@h.test:81/a/b?key=1#f"))), QStringLiteral("http://h.test:81/a/b"));
}

// Qt's own messages (the browser launcher's among them) reach the handler in place redacted.
TEST(LogPrivacy, InstalledFilterRedactsEveryMessage)
{
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    InstallLogRedaction();
    InstallLogRedaction();
    qWarning("Unable to detect a web browser to launch '%s'", "http://127.0.0.1:1/api/login?key=SECRETKEY&url=x");
    qInfo() << "session" << QUrl(QStringLiteral("https://h.test/p?sid=SECRETSID"));
    qInstallMessageHandler(before);
    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[0], QStringLiteral("Unable to detect a web browser to launch 'http://127.0.0.1:1/api/login'"));
    EXPECT_FALSE(captured[1].contains(QStringLiteral("SECRETSID"))) << captured[1].toStdString();
    EXPECT_TRUE(captured[1].contains(QStringLiteral("https://h.test/p"))) << captured[1].toStdString();
}
