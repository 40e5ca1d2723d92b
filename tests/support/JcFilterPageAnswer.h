#pragma once
// Answers the follow-up filter window as a user would: waits for the filter page, checks the path
// the form was posted to ("/jcfilterhelper.do" from the jingcai page, "/servlet/helperFilterServlet"
// from the single-match pages) and the count it was sent, runs a script (conditions, a rewritten
// answer) and confirms: press clicks the page's "确认投注" (id "confirm"); without it a script
// clicks it.
#include "PageJs.h"

#include "ui/codes/frmwebfilter.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// The path of the jingcai form's address (WebFilterJcPath without its query).
inline const QString kJcFilterPath = QStringLiteral("/jcfilterhelper.do");

inline std::function<int(QDialog*)> ConfirmOnTheFilterPage(const QString& path, const QString& total,
                                                          const QString& script,
                                                          std::function<void(Tfmwebfilter*)> press = {})
{
    return [path, total, script, press](QDialog* d) {
        auto* web = static_cast<Tfmwebfilter*>(d);
        QWebEnginePage* p = web->embdwb01->page();
        QSignalSpy finished(web, &QDialog::finished);
        EXPECT_TRUE(WaitPageJs(p, QStringLiteral("!!document.getElementById('confirm')")));
        EXPECT_EQ(p->url().path(), path);
        EXPECT_EQ(PageJs(p, "document.getElementById('total').innerText").toString(), total);
        PageJs(p, script);
        // The click closes the window, which may take the page's answer to the click with it:
        // what counts is the window's end.
        if (press)
            press(web);
        else
            p->runJavaScript(QStringLiteral("document.getElementById('confirm').click()"));
        if (finished.isEmpty() && !finished.wait(120000))
            return 0;
        return web->result();
    };
}
