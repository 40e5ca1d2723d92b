#pragma once
// Answers the jingcai follow-up filter window as a user would: waits for the filter page, checks
// the count it was sent, runs a script (conditions, a rewritten answer) and confirms.
#include "PageJs.h"

#include "ui/codes/frmwebfilter.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

inline std::function<int(QDialog*)> ConfirmOnTheFilterPage(const QString& total, const QString& script)
{
    return [total, script](QDialog* d) {
        auto* web = static_cast<Tfmwebfilter*>(d);
        QWebEnginePage* p = web->embdwb01->page();
        QSignalSpy finished(web, &QDialog::finished);
        // A script sent while a document is being replaced may never answer: the page is asked
        // once now and again after every load, until the filter page's button is there.
        auto ready = std::make_shared<bool>(false);
        const auto ask = [p, ready] {
            p->runJavaScript(QStringLiteral("!!document.getElementById('confirm')"), [ready](const QVariant& v) {
                if (v.toBool())
                    *ready = true;
            });
        };
        const QMetaObject::Connection reask = QObject::connect(p, &QWebEnginePage::loadFinished, p, [ask](bool ok) {
            if (ok)
                ask();
        });
        ask();
        EXPECT_TRUE(QTest::qWaitFor([&] { return *ready; }, 120000));
        QObject::disconnect(reask);
        EXPECT_EQ(p->url().path(), QStringLiteral("/jcfilterhelper.do"));
        EXPECT_EQ(PageJs(p, "document.getElementById('total').innerText").toString(), total);
        PageJs(p, script);
        // The click closes the window, which may take the page's answer to the click with it:
        // what counts is the window's end.
        p->runJavaScript(QStringLiteral("document.getElementById('confirm').click()"));
        if (finished.isEmpty() && !finished.wait(120000))
            return 0;
        return web->result();
    };
}
