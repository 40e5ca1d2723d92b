#pragma once
// Shared by the follow-up filter tests: a local service (serving the filter service's pages)
// for the whole suite, the client pointed at it, and a helper that runs a script in a page.
#include "PageJs.h"
#include "SuiteService.h"

#include "ui/kit/SkinKit.h"
#include "platform/DeploySettings.h"

#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <gtest/gtest.h>

class FilterServiceFixture : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        StartService();
        ApplySkin(*qApp);
    }
    // Points the filter window at the local service.
    static void UseFilterService()
    {
        Deploy::setValue(QStringLiteral("FilterUrl"), service->baseUrl());
        Deploy::setValue(QStringLiteral("FilterText"), QString::fromLatin1(vsvc::kTestFilterText));
    }
};
