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
#include <gtest/gtest.h>

inline std::function<int(QDialog*)> ConfirmOnTheFilterPage(const QString& total, const QString& script)
{
    return [total, script](QDialog* d) {
        auto* web = static_cast<Tfmwebfilter*>(d);
        QWebEnginePage* p = web->embdwb01->page();
        QSignalSpy finished(web, &QDialog::finished);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return PageJs(p, "!!document.getElementById('confirm')").toBool(); }, 30000));
        EXPECT_EQ(p->url().path(), QStringLiteral("/jcfilterhelper.do"));
        EXPECT_EQ(PageJs(p, "document.getElementById('total').innerText").toString(), total);
        PageJs(p, script);
        PageJs(p, "document.getElementById('confirm').click()");
        if (!finished.wait(30000))
            return 0;
        return web->result();
    };
}
