#pragma once
// A local service with its demo data for all the tests of a suite, its database in a temporary
// folder of its own. A fixture derives from this; one that needs more at the suite's start
// calls StartService() from its own SetUpTestSuite.
#include "LocalService.h"

#include "base/net/unt_http.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "platform/DeploySettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Points the client's filter service (the follow-up filter window's pages) at the local service.
inline void UseFilterServiceOf(const vsvc::LocalService& s)
{
    Deploy::setValue(QStringLiteral("FilterUrl"), s.baseUrl());
    Deploy::setValue(QStringLiteral("FilterText"), QString::fromLatin1(vsvc::kTestFilterText));
}

class SuiteService : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartService(); }
    static void TearDownTestSuite() { StopService(); }

    // opt: the service's options but its database, which goes into the suite's folder.
    static void StartService(vsvc::ServiceOptions opt = {})
    {
        dir = new QTemporaryDir;
        opt.dbPath = dir->filePath(QStringLiteral("service.db")).toStdString();
        service = new vsvc::LocalService(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
    }
    static void StopService()
    {
        delete service;
        service = nullptr;
        delete dir;
        dir = nullptr;
    }

    // The filter service at the suite's service.
    static void UseFilterService() { UseFilterServiceOf(*service); }

    // Fresh process state with the client pointed at the service and on its clock.
    static void UseService()
    {
        ResetAppVars();
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        SetServerTime(service->now());
    }

    // The id ("i") of an on-sale jingcai match of the service at BaseUrl, sold in the plain play
    // (plain) or only in the handicap play (every third match); empty when there is none.
    static QString OnSaleJcId(bool plain)
    {
        const Json doc = Json::parse(InetGetText(BaseUrl + "/dz/jc/spf").toStdString(), nullptr, false);
        const Json& list = JsonRead::At(JsonRead::At(JsonRead::At(JsonRead::At(doc, "result"), "matchs"), "C"), "list");
        for (const Json& e : list)
            if ((JsonRead::Text(e, "let") == QLatin1String("0")) == plain)
                return QString::number(JsonRead::Whole(e, "i"));
        return QString();
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline vsvc::LocalService* service = nullptr;
};
