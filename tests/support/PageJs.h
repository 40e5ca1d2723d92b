#pragma once
// Runs a script in a web page and waits for its value (an invalid value when none came in time).
// The answer lands in shared state: a page that answers late, or only when it is destroyed,
// never writes into a caller that has given up waiting.
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <memory>

inline QVariant PageJs(QWebEnginePage* page, const QString& script, int timeoutMs = 60000)
{
    struct Answer {
        QVariant value;
        bool finished = false;
    };
    auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant& v) {
        answer->value = v;
        answer->finished = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer->finished; }, timeoutMs)) << script.toStdString();
    return answer->finished ? answer->value : QVariant();
}
