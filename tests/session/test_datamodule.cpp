// The data module: settings files, the lottery kind restored at start and stored at exit, the
// service configuration read at start and refreshed by its thread, the sign-out at exit.
#include "Accounts.h"
#include "ConfigDocs.h"
#include "LocalService.h"
#include "ServiceDb.h"

#include "base/wire/WireJson.h"
#include "session/dmMain.h"
#include "session/uUserState.h"
#include "base/state/uEndSellVar.h"
#include "platform/DeploySettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
Json Cfg(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    Json cfg = Json::array();
    for (const auto& [name, value] : entries)
        cfg.push_back(Json{{"name", name}, {"value", value}});
    return Json{{"cfg", cfg}};
}

TEST(ServiceConfig, DefaultsAndMembers)
{
    struct Case {
        Json result;
        bool periodic;
        int jcDg, jcWtMk, r9Dg, r9Mk, dcMaxCount;
        double qwlr;
    } cases[] = {
        // nothing configured: built-in jingcai document, the table's defaults
        {Cfg({}), false, 45, 60, 60, 10, 15000, 0.87},
        {Cfg({}), true, 45, 60, 40, 10, 15000, 0.87},
        // entries present, members missing
        {Cfg({{"jc", R"({"deadline":{"w15":["09:00:00","22:00:00"]}})"},
              {"r9", R"({"deadline":{"mkdl":5}})"},
              {"dg_setting", R"({"other":1})"},
              {"jc_calcparams", R"({"tjqwlr":0.9})"}}),
         false, 25, 60, 60, 5, 0, 0},
        // members present
        {Cfg({{"jc", R"({"deadline":{"dl":30,"wtmkdl":50}})"},
              {"r9", R"({"deadline":{"dl":55}})"},
              {"dg_setting", R"({"dcmaxcount":20000})"},
              {"jc_calcparams", R"({"qwlr":0.8})"}}),
         true, 30, 50, 55, 10, 20000, 0.8},
        // a value that is not JSON counts as absent
        {Cfg({{"jc", "not json"}, {"dg_setting", "{"}, {"jc_calcparams", "[1"}}), false, 45, 60, 60, 10, 15000, 0.87},
        // no "cfg" array at all
        {Json::object(), false, 45, 60, 60, 10, 15000, 0.87},
    };
    for (const Case& c : cases) {
        const TCfgValues v = ReadServiceCfg(c.result, c.periodic);
        SCOPED_TRACE(c.result.dump());
        EXPECT_EQ(v.JcDgDeadline, c.jcDg);
        EXPECT_EQ(v.JcWtMkDeadline, c.jcWtMk);
        EXPECT_EQ(v.R9DgDeadline, c.r9Dg);
        EXPECT_EQ(v.R9MkDeadline, c.r9Mk);
        EXPECT_EQ(v.DcMaxCount, c.dcMaxCount);
        EXPECT_DOUBLE_EQ(v.JcCalcParams[2], c.qwlr);
    }

    // The sale times of the built-in document, and of an entry missing some of them.
    TCfgValues v = ReadServiceCfg(Cfg({}), false);
    EXPECT_EQ(v.JcSaleStart[0], QTime(9, 0));
    EXPECT_EQ(v.JcSaleEnd[0], QTime(22, 15));
    EXPECT_EQ(v.JcSaleStart[1], QTime(9, 0));
    EXPECT_EQ(v.JcSaleEnd[1], QTime(0, 15));
    v = ReadServiceCfg(Cfg({{"jc", R"({"deadline":{"w15":["08:30:00"]}})"}}), false);
    EXPECT_EQ(v.JcSaleStart[0], QTime(8, 30));
    EXPECT_EQ(v.JcSaleEnd[0], QTime(0, 0));
    EXPECT_EQ(v.JcSaleEnd[1], QTime(0, 0));
}

TEST(ServiceConfig, StartAndRefreshApplyDifferentEntries)
{
    ResetAppVars();
    const Json full = [] {
        Json r = Cfg({{"sale_stop", "1"}, {"commercialstime", "25"}, {"menuinf", "[1,2]"},
                      {"dc_youxianzhi", R"({"spfmin":"1.5","spfmax":4})"},
                      {"kxurl", R"({"help":"http://h/","rules":"http://r/"})"},
                      {"vx_welfare_time", R"({"time":[{"starttime":"2026-01-01 00:00:00","endtime":"2026-01-02 00:00:00","memo":"m"}],"user":"2025-12-01 00:00:00"})"}});
        r["viplevel"] = Json::array({1});
        r["preferential"] = Json{{"1", {{"v", 0.2}, {"t", "八折"}}}};
        return r;
    }();
    const TCfgValues start = ReadServiceCfg(full, false);
    ApplyServiceCfg(start);
    EXPECT_TRUE(start.HasPreferential);
    EXPECT_EQ(SaleStop, 1);
    EXPECT_EQ(CommercialsTime, 25);
    EXPECT_EQ(VipLevelCfg, Json::array({1}));
    EXPECT_EQ(MenuInf, Json::array({1, 2}));
    EXPECT_EQ(BankInf, Json());
    EXPECT_EQ(DcPriorityLimits[1], QStringLiteral("4"));
    EXPECT_EQ(HelpUrl, QStringLiteral("http://h/"));
    EXPECT_TRUE(HomeUrl.isEmpty());
    ASSERT_EQ(WelfareTimes.size(), 1u);
    EXPECT_EQ(WelfareTimes[0].memo, QStringLiteral("m"));
    EXPECT_EQ(WelfareUserDate, QDateTime(QDate(2025, 12, 1), QTime(0, 0)));
    // only index 1 was sent: the others keep their values
    EXPECT_DOUBLE_EQ(PreferentialRates[0], 1.0);
    EXPECT_DOUBLE_EQ(PreferentialRates[1], 0.8);
    EXPECT_EQ(PreferentialTexts[1], QStringLiteral("八折"));
    EXPECT_EQ(ServiceCfg, full);

    // The refresh leaves "viplevel", "commercialstime" and "dc_youxianzhi" alone; an absent
    // welfare entry and an absent preferential object leave theirs as they were.
    ApplyServiceCfg(ReadServiceCfg(Cfg({{"commercialstime", "99"}, {"sale_stop", "0"}}), true));
    EXPECT_EQ(SaleStop, 0);
    EXPECT_EQ(CommercialsTime, 25);
    EXPECT_EQ(VipLevelCfg, Json::array({1}));
    EXPECT_EQ(DcPriorityLimits[1], QStringLiteral("4"));
    EXPECT_EQ(WelfareTimes.size(), 1u);
    EXPECT_DOUBLE_EQ(PreferentialRates[1], 0.8);
    EXPECT_TRUE(HelpUrl.isEmpty());

    // A welfare entry without "time" and "user" empties both.
    ApplyServiceCfg(ReadServiceCfg(Cfg({{"vx_welfare_time", "{}"}}), true));
    EXPECT_TRUE(WelfareTimes.empty());
    EXPECT_FALSE(WelfareUserDate.isValid());
    ResetAppVars();
}

TEST(ServiceConfig, CfgValueByNameTakesTheFirstExactMatch)
{
    const Json cfg = Cfg({{"jc", "a"}, {"JC", "b"}, {"jc", "c"}})["cfg"];
    EXPECT_EQ(CfgValueByName(cfg, "jc"), QStringLiteral("a"));
    EXPECT_EQ(CfgValueByName(cfg, "j"), QString());
    EXPECT_EQ(CfgValueByName(Json(), "jc"), QString());
}

TEST(WelfareWindows, BothEndsCountAsInside)
{
    const Json list = Json::parse(R"([{"starttime":"2026-02-01 10:00:00","endtime":"2026-02-01 12:00:00","memo":"a"},
                                      {"starttime":"bad","endtime":"2026-02-01 12:00:00"},
                                      {"starttime":"2026-02-01 10:00:00","endtime":""}])");
    const REndSellTimes times = LoadEndSellTimes(list);
    ASSERT_EQ(times.size(), 3u);
    const QDate day(2026, 2, 1);
    EXPECT_TRUE(InEndSellTime(times[0], QDateTime(day, QTime(12, 0))));
    EXPECT_TRUE(InEndSellTime(times[0], QDateTime(day, QTime(10, 0))));
    EXPECT_FALSE(InEndSellTime(times[0], QDateTime(day, QTime(12, 0, 1))));
    EXPECT_FALSE(InEndSellTime(times[0], QDateTime(day, QTime(9, 59, 59))));
    EXPECT_TRUE(InEndSellTime(times[1], QDateTime(day, QTime(1, 0))));   // unreadable start: from the beginning
    EXPECT_FALSE(InEndSellTime(times[2], QDateTime(day, QTime(11, 0))));  // unreadable end: never
    EXPECT_TRUE(LoadEndSellTimes(Json()).empty());
}

// The settings files carry the user's whole settings document: the owner's alone, whether the
// write creates the file or replaces one that others could read.
TEST(SettingsFiles, WrittenOwnerOnly)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("sub/kxi")));
    const auto mode = [&path] {
        struct stat st {};
        return stat(path.constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    const mode_t oldMask = umask(0);
    ASSERT_TRUE(WriteSettingsFile(QFile::decodeName(path), Json{{"clt", 1}}));
    EXPECT_EQ(mode(), 0600u);
    ASSERT_EQ(chmod(path.constData(), 0644), 0);
    ASSERT_TRUE(WriteSettingsFile(QFile::decodeName(path), Json{{"clt", 2}}));
    EXPECT_EQ(mode(), 0600u);
    umask(oldMask);
    EXPECT_EQ(ReadSettingsFile(QFile::decodeName(path)), Json({{"clt", 2}}));
}

// The settings cache keeps whose the settings are; the member never reaches UserSettings, and
// the exit writes back what was read (nobody's named as such; an unreadable owner as an older
// version's cache). A sign-in makes them the account's.
TEST(SettingsFiles, CacheKeepsWhoseTheSettingsAre)
{
    using K = TSettingsOwner::TKind;
    const struct {
        const char* cache;
        K kind;
        const char* name;
        const char* written;
    } cases[] = {
        {R"({})", K::Nobody, "", R"({"$owner":""})"},   // no file: nothing cached
        {R"({"clt":10})", K::Unnamed, "", R"({"clt":10})"},   // an older version's cache
        {R"({"clt":10,"$owner":"demo"})", K::Account, "demo", R"({"clt":10,"$owner":"demo"})"},
        {R"({"clt":10,"$owner":""})", K::Nobody, "", R"({"clt":10,"$owner":""})"},
        {R"({"clt":10,"$owner":5})", K::Unnamed, "", R"({"clt":10})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cache);
        TUserState::TakeCachedSettings(Json::parse(c.cache));
        EXPECT_EQ(UserSettingsOwner.kind, c.kind);
        EXPECT_EQ(UserSettingsOwner.name, QString::fromLatin1(c.name));
        EXPECT_FALSE(UserSettings.contains("$owner"));
        EXPECT_EQ(TUserState::CachedSettings(), Json::parse(c.written));
    }
    TUserState::instance().TakeSettings(QStringLiteral("test"), std::nullopt);
    EXPECT_EQ(TUserState::CachedSettings(), Json::parse(R"({"$owner":"test"})"));
    ResetAppVars();
}

// The data module against a real local service, with fresh settings files.
class DataModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        QFile::remove(UserSettingsFileName());
        QFile::remove(LocalSettingsFileName());
        RemoveAsideCopies();
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        opt.demo = false;
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
        Deploy::setValue(QStringLiteral("BaseUrl"), service->baseUrl());
    }
    void TearDown() override
    {
        delete dm;
        dm = nullptr;
        Tdm::ConfigPeriodTicks = 180;
        Tdm::ConfigTickMs = 1000;
        Tdm::LogoutWaitMs = 5000;
        RemoveAsideCopies();
        ResetAppVars();
    }

    static void RemoveAsideCopies()
    {
        const QFileInfo kxi(UserSettingsFileName());
        for (const QString& name : kxi.dir().entryList({kxi.fileName() + ".bad-*"}))
            QFile::remove(kxi.dir().filePath(name));
    }

    // Creates the data module and lets its start-up requests finish.
    void Create()
    {
        dm = new Tdm;
        WaitThreadWithMessages(dm->CfgReq);
        WaitThreadWithMessages(dm->LogIdReq);
    }
    void Destroy()
    {
        delete dm;
        dm = nullptr;
    }

    static void WriteKxi(const QByteArray& text)
    {
        QFile file(UserSettingsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static Json ReadBack(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        Json doc;
        ParseJsonObject(file.readAll().toStdString(), doc);
        return doc;
    }

    QTemporaryDir dir;
    std::unique_ptr<vsvc::LocalService> service;
};

TEST_F(DataModule, KindRestoredFromSettings)
{
    struct Case {
        const char* kxi;
        int sel;
        bool dg;
        TBetLotDetType det;
    } cases[] = {
        {R"({"clt":11,"cdg":false,"LotDetType":2})", 10, true, dtDaiGo},   // proxy-buy jingcai
        {R"({"clt":3})", 1, false, dtNone},
        {R"({"clt":0})", 1, false, dtNone},
        {R"({})", 1, false, dtNone},
        {R"({"clt":"x"})", 1, false, dtNone},
        {R"({"clt":10,"cdg":true,"LotDetType":2})", 10, true, dtBatch},
        {R"({"clt":10,"cdg":true})", 10, true, dtDaiGo},
        {R"({"clt":5,"LotDetType":1,"IssueChangeNotRemind":true})", 5, false, dtDaiGo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kxi);
        ResetAppVars();
        WriteKxi(c.kxi);
        Create();
        EXPECT_EQ(SelLotType, c.sel);
        EXPECT_EQ(CurLotType, 0);
        EXPECT_EQ(JcDgMode, c.dg);
        EXPECT_EQ(LotDetType, c.det);
        Destroy();
    }
    EXPECT_TRUE(IssueChangeNotRemind);
}

TEST_F(DataModule, ConfigurationAtStartAndFromTheRefreshThread)
{
    // No "r9" entry: 60 minutes at start, 40 after a refresh.
    service->db().exec("DELETE FROM service_cfg WHERE name = 'r9'");
    vsvc::setServiceCfg(service->db(), "dg_setting", R"({"dcmaxcount":777})");
    Tdm::ConfigPeriodTicks = 100;   // the first refresh about 2 s after start
    Tdm::ConfigTickMs = 20;
    int preferentialCalls = 0;
    PreferentialChangedHook = [&] { ++preferentialCalls; };
    Create();
    PreferentialChangedHook = nullptr;
    EXPECT_EQ(DcMaxCount, 777);
    EXPECT_EQ(R9DgDeadline, 60);
    EXPECT_EQ(JcDgDeadline, 30);   // the service's "jc"
    EXPECT_DOUBLE_EQ(PreferentialRates[1], 0.8);
    EXPECT_EQ(preferentialCalls, 1);
    EXPECT_TRUE(HelpUrl.startsWith(service->baseUrl()));
    EXPECT_EQ(BaseUrl, service->baseUrl());
    EXPECT_EQ(ReqUrl, service->baseUrl() + "/f/");

    vsvc::setServiceCfg(service->db(), "dg_setting", R"({"dcmaxcount":888})");
    EXPECT_TRUE(QTest::qWaitFor([] { return DcMaxCount == 888; }, 15000));
    EXPECT_EQ(R9DgDeadline, 40);
    Destroy();
}

TEST_F(DataModule, CorruptedSettingsFileIsKeptAside)
{
    WriteKxi("{\"clt\":5,\"TfaJcSpf\":{");   // cut short
    Create();
    EXPECT_EQ(UserSettings, Json::object());
    EXPECT_EQ(SelLotType, 1);
    const QFileInfo kxi(UserSettingsFileName());
    const QStringList aside = kxi.dir().entryList({kxi.fileName() + ".bad-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(kxi.dir().filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"clt\":5,\"TfaJcSpf\":{"));

    CurLotType = 10;
    Destroy();
    const Json written = ReadBack(UserSettingsFileName());
    EXPECT_EQ(written["clt"], 10);
    EXPECT_EQ(written["cdg"], false);
}

TEST_F(DataModule, ExitStoresTheKindAndSignsOutWithTheSettings)
{
    vsvc::NewAccount account;
    account.name = QStringLiteral("tester");
    account.password = QStringLiteral("secret1");
    const int64_t id = vsvc::createAccount(service->db(), account, service->now());
    WriteKxi(R"({"TfaJcSpf":{"w":1}})");
    Create();
    LocalSettings["UnDownVersion"] = Json::array({"1.2.3.4"});
    SetSessionID(vsvc::openSession(service->db(), id, service->now()));
    CurUser.IsLogin = true;
    CurLotType = 10;
    JcDgMode = true;
    LotDetType = dtBatch;
    AllowRepeatNotRemind = true;
    Destroy();

    // The service got the whole document with the kind on show, and the session ended.
    Json stored;
    ASSERT_TRUE(ParseJsonObject(vsvc::accountById(service->db(), id)["settings"].get<std::string>(), stored));
    EXPECT_EQ(stored, Json::parse(R"({"TfaJcSpf":{"w":1},"clt":10,"LotDetType":2,"cdg":true,)"
                                  R"("IssueChangeNotRemind":false,"allowrepeatNotRemind":true})"));
    EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM sessions")["n"], 0);
    EXPECT_EQ(ReadBack(UserSettingsFileName()), stored);
    EXPECT_EQ(ReadBack(LocalSettingsFileName()), Json::parse(R"({"UnDownVersion":["1.2.3.4"]})"));
}

TEST_F(DataModule, SignOutToAStalledServiceDoesNotHoldTheExit)
{
    QTcpServer silent;   // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Deploy::setValue(QStringLiteral("BaseUrl"), QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    Tdm::LogoutWaitMs = 300;
    dm = new Tdm;
    CurUser.IsLogin = true;
    CurLotType = 1;
    QElapsedTimer timer;
    timer.start();
    Destroy();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(ReadBack(UserSettingsFileName())["clt"], 1);   // the files are written all the same
}
}

TEST_F(DataModule, UnwritableSettingsFileIsReportedOnceAndKeptInMemory)
{
    Create();
    // A folder in the place of the user settings file: the exit cannot store it.
    QFile::remove(UserSettingsFileName());
    ASSERT_TRUE(QDir().mkpath(UserSettingsFileName()));
    QStringList reports;
    SettingsWriteFailedHook = [&reports](const QString& path, const QString&) { reports << path; };
    UserSettings["TfaJcSpf"] = Json::object({{"w", 1}});
    CurLotType = 10;
    Destroy();
    EXPECT_EQ(reports, QStringList{UserSettingsFileName()});
    EXPECT_EQ(UserSettings["TfaJcSpf"]["w"], 1);   // still there for the next try
    EXPECT_EQ(UserSettings["clt"], 10);
    EXPECT_TRUE(QFileInfo(LocalSettingsFileName()).isFile());   // the other file is written

    // The next try fails the same way without telling the user again; once the way is clear,
    // the settings kept in memory are stored.
    EXPECT_FALSE(WriteSettingsFiles());
    EXPECT_EQ(reports.size(), 1);
    ASSERT_TRUE(QDir(UserSettingsFileName()).removeRecursively());
    EXPECT_TRUE(WriteSettingsFiles());
    EXPECT_EQ(ReadBack(UserSettingsFileName())["TfaJcSpf"]["w"], 1);
    SettingsWriteFailedHook = nullptr;
}
