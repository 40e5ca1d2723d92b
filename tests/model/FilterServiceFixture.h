#pragma once
// Shared by the follow-up filter tests: a local service (serving the filter service's pages)
// for the whole suite, the client pointed at it, and a helper that runs a script in a page.
#include "LocalService.h"

#include "core/SkinKit.h"
#include "platform/DeploySettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <gtest/gtest.h>

// Runs a script in the page and waits for its value.
inline QVariant PageJs(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool finished = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        finished = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000)) << script.toStdString();
    return result;
}

class FilterServiceFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        vsvc::ServiceOptions opt;
        opt.dbPath = dir->filePath("service.db").toStdString();
        service = new vsvc::LocalService(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
        ApplySkin(*qApp);
    }
    static void TearDownTestSuite()
    {
        delete service;
        delete dir;
    }
    // Points the filter window at the local service.
    static void UseFilterService()
    {
        Deploy::setValue(QStringLiteral("FilterUrl"), service->baseUrl());
        Deploy::setValue(QStringLiteral("FilterText"), QString::fromLatin1(vsvc::kTestFilterText));
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline vsvc::LocalService* service = nullptr;
};
