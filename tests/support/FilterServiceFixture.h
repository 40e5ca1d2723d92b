#pragma once
// Shared by the follow-up filter tests: a local service (serving the filter service's pages)
// for the whole suite (SuiteService::UseFilterService points the client at it), the skin, and
// a helper that runs a script in a page.
#include "PageJs.h"
#include "SuiteService.h"

#include "ui/kit/SkinKit.h"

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
};
