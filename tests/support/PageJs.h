#pragma once
// PageJs runs a script in a web page and waits for its value (an invalid value when none came in
// time). The answer lands in shared state: a page that answers late, or only when it is
// destroyed, never writes into a caller that has given up waiting.
// WaitPageJs waits until a script answers true on a page that may be loading meanwhile.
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

// A script sent while a document is being replaced may never answer, so the page is asked again
// whenever the last question was answered false and after every load.
inline bool WaitPageJs(QWebEnginePage* page, const QString& script, int timeoutMs = 120000)
{
    struct State {
        bool done = false;
        bool asking = false;
    };
    auto state = std::make_shared<State>();
    const QMetaObject::Connection reask =
        QObject::connect(page, &QWebEnginePage::loadFinished, page, [state](bool) { state->asking = false; });
    const bool ok = QTest::qWaitFor(
        [&] {
            if (!state->done && !state->asking) {
                state->asking = true;
                page->runJavaScript(script, [state](const QVariant& v) {
                    state->asking = false;
                    state->done = state->done || v.toBool();
                });
            }
            return state->done;
        },
        timeoutMs);
    QObject::disconnect(reask);
    return ok;
}
