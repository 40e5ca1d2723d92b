#pragma once
// A local service with its demo accounts, a private registry file and protection key, scripted
// boxes, and fresh process state: what the log-in and registration tests share.
#include "BoxTexts.h"
#include "LocalService.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/net/uReq.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"
#include "platform/ProtectedStore.h"
#include "platform/RegistryStore.h"
#include "ui/kit/UiServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class SignInFixture : public ::testing::Test {
protected:
    // clock: the service's clock, which the client's server time is set to once the service runs;
    // empty: the service runs on the local time and the client's server time is left alone.
    explicit SignInFixture(std::function<QDateTime()> clock = {}) : serviceClock(std::move(clock)) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppTerminating(false);
        ResetAppVars();
        UnSignInHandler = {};
        oldRegistry = RegistryStore::currentUser().filePath();
        RegistryStore::currentUser().setFilePath(dir.filePath(QStringLiteral("registry.ini")));
        ProtectedStore::setKeyFilePath(dir.filePath(QStringLiteral("private/protect.key")));
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        opt.clock = serviceClock;
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        Deploy::setValue(QStringLiteral("WebUrl"), service->baseUrl());
        Deploy::setValue(QStringLiteral("ShortKey"), opt.shortKey);
        if (serviceClock)
            SetServerTime(serviceClock());
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        service.reset();
        RegistryStore::currentUser().setFilePath(oldRegistry);
        ProtectedStore::setKeyFilePath(QString());
        UnSignInHandler = {};
    }

    RegistryStore& reg() { return RegistryStore::currentUser(); }

    // The match documents' clock for the page tests: 10:00 today, so every match of today is
    // still to come whatever the time the tests run.
    static QDateTime MorningClock() { return QDateTime(QDate::currentDate(), QTime(10, 0)); }

    // Empty settings documents and the play state a main window starts from: the given kind,
    // no detail type, no proxy-buy mode.
    static void FreshPlayState(uint8_t kind)
    {
        UserSettings = Json::object();
        LocalSettings = Json::object();
        SelLotType = kind;
        LotDetType = dtNone;
        JcDgMode = false;
    }
    // The jingcai page's first-run guides marked as seen (a guide would cover the page).
    static void JcGuidesSeen() { LocalSettings["TfaJcSpf"] = {{"HelpShowJC", 2}, {"HelpShowDG", 1}}; }
    // The first-run guides of every play page that has one marked as seen; a page that gets a
    // guide adds its settings here.
    static void PlayGuidesSeen()
    {
        JcGuidesSeen();
        LocalSettings["TfaJcDg"] = {{"HelpShowJCDg", 1}};
        LocalSettings["TfaDcSpf"] = {{"HelpShowDC", 2}};
        LocalSettings["TfaDcSf"] = {{"HelpShowDCSF", 1}};
        LocalSettings["TfaR9"] = {{"HelpShowR9", 1}};
    }

    // The message texts of every box shown so far (lines joined by "\n", the button left out),
    // one entry per box.
    QStringList boxTexts() const { return BoxTexts(*ui); }

    const std::function<QDateTime()> serviceClock;
    QTemporaryDir dir;
    QString oldRegistry;
    std::unique_ptr<vsvc::LocalService> service;
    ScopedScriptedUi ui;
};
