// The local service over real HTTP, spoken to with the client's own bodies and envelopes.
#include "Accounts.h"
#include "ConfigDocs.h"
#include "LocalService.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/WireJson.h"
#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"
#include "base/net/unt_http.h"
#include "base/wire/DcFun.h"
#include "lottery/uLotVocab.h"
#include "session/dmMain.h"
#include "platform/DeploySettings.h"
#include "platform/PackageSignature.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {
// The long-key side sends this full text both for a session that has ended and for one never
// issued. The short-key side sends code 1102 for an unknown session instead, so the two protocols
// need different expectations.
const QString kNotSignedIn = QStringLiteral("未登录用户，请先登录！");

// Methods the tests add through the public registration API.
VORNEX_SERVICE_MODULE(registerTestMethods)
{
    // Echoes the account name found for the session and the parameters as they arrived, so one
    // call shows both the session lookup and the transport of the text. It never fails by itself:
    // the 1102 a test gets for an unknown session comes from the service before this handler.
    vsvc::registerShortKeyMethod(QStringLiteral("test.echo"), [](vsvc::MethodCall& call) {
        Json r = Json::object();
        r["user"] = call.user.name.toStdString();
        r["echo"] = call.params;
        return vsvc::MethodResult::success(r);
    });
    // A nonzero "code" is returned as a failure code, while a missing or zero one gives a failure
    // with text. So {"code":1101} reaches the client as "1101", and an empty object as the balance
    // message.
    vsvc::registerShortKeyMethod(QStringLiteral("test.fail"), [](vsvc::MethodCall& call) {
        return call.params.value("code", 0) ? vsvc::MethodResult::failureCode(call.params["code"].get<int>())
                                            : vsvc::MethodResult::failure(QStringLiteral("余额不足！"));
    });
    // The name is the same as the short-key method's above, but the long-key methods are
    // registered apart, so both can exist. Here the code 1104 must reach the client as a message,
    // not as digits.
    vsvc::registerLongKeyMethod(QStringLiteral("test.fail"), [](vsvc::MethodCall&) {
        return vsvc::MethodResult::failureCode(1104);
    });
    // The path is a regular expression and matches[1] is its captured digits, so /test/item/42
    // answers with the number 42. std::stoi throws when the digits exceed an int, so tests should
    // keep the ids small.
    vsvc::registerGetRoute("/test/item/(\\d+)", [](const vsvc::GetRequest& req) {
        return vsvc::GetReply::result(Json{{"id", std::stoi(req.matches[1])}});
    });
}

// Gives each test its own service on a new database in a temporary folder. The helpers build
// requests and check replies with the client's own classes, so both sides of the wire format are
// exercised together.
class ServiceTest : public ::testing::Test {
protected:
    // opt.demo keeps its default here, and the tests count on the demo account (demo/demo123)
    // being there. A failed start is a fatal failure in SetUp, so googletest does not run the test
    // body against a dead service.
    void SetUp() override
    {
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
    }

    QString url(const QString& path) const { return service->baseUrl() + path; }

    // One long-key exchange as the client makes it; the reply body must pass the client's check.
    TDcResult longKey(const QString& method, const Json& params, const QString& session = QString())
    {
        // The method name doubles as the request id. Stamp adds the session, empty for calls made
        // before sign-in, and the current time, and it has to run before AsJson() is taken for the
        // body.
        TDcJson request;
        request.setMethod(method);
        request.setId(Json(method.toStdString()));
        request.params() = params;
        request.Stamp(session, QDateTime::currentDateTime());
        TdcRequestContentInfo body;
        body.setTag(5);
        body.setContents(request.AsJson());
        TZcHttp http;
        TdcResponseContentInfo reply;
        // Post throws EZcHttpError for a refused request, so this helper suits exchanges answered
        // with HTTP 200. A method's own error also arrives with 200, inside the envelope, and is
        // read from the returned result. Use postStatus when the refusal itself is under test.
        reply.setRawContent(http.Post(url(QStringLiteral("/f/")), body.RawContent()));
        EXPECT_TRUE(reply.ProcessContents());
        return TDcResult(reply.Contents());
    }

    // Builds the signed body without sending it, so that a test can alter it, sign it with another
    // key or post it to another agent's path.
    QByteArray shortKeyBody(const QString& method, const Json& params, const QString& session,
                            const QString& key = QString::fromLatin1(vsvc::kTestShortKey))
    {
        TDcJson2 request;
        request.setMethod(method);
        request.params() = params;
        request.Stamp(session, QDateTime::currentDateTime());
        TdcJsonRequestContentInfo body;
        body.setAgentID(QStringLiteral("1"));
        body.setKey(key);
        body.setContents(request.object());
        return body.RawContent();
    }

    // The reply object needs the same agent id and key as the request before ProcessContents can
    // check it. The agent id is also the last part of the path, so /json/1 and setAgentID("1")
    // have to agree.
    TDcResult2 shortKey(const QString& method, const Json& params, const QString& session = QString())
    {
        TZcHttp http;
        TdcJsonResponseContentInfo reply;
        reply.setAgentID(QStringLiteral("1"));
        reply.setKey(QString::fromLatin1(vsvc::kTestShortKey));
        reply.setRawContent(http.Post(url(QStringLiteral("/json/1")), shortKeyBody(method, params, session)));
        EXPECT_TRUE(reply.ProcessContents());
        return TDcResult2(reply.Contents());
    }

    // Signs in over the long-key protocol and returns the session id, which the short-key calls
    // accept as well. A failed sign-in is recorded as a non-fatal failure and the caller goes on
    // with whatever session the reply held.
    QString signIn(const char* name = "demo", const char* password = "demo123")
    {
        const TDcResult r = longKey(QStringLiteral("1"), Json{{"Username", name}, {"Password", password},
                                                               {"Version", "2.6.0.0"}, {"logid", 0}});
        EXPECT_TRUE(r.IsOK()) << r.ErrorMessage().toStdString();
        return r.SessionID();
    }

    // Returns the HTTP status whether Post returns or throws, so accepted and refused bodies can
    // be compared in the same way. The body of the reply is dropped.
    int postStatus(const QString& path, const QByteArray& body)
    {
        TZcHttp http;
        try {
            http.Post(url(path), body);
            return http.ResponseCode;
        } catch (const EZcHttpError& e) {
            return e.StatusCode;
        }
    }

    // Members are destroyed in reverse order: the service goes first and lets go of its database,
    // then the folder is removed. Swapping the two would delete the files under a running service.
    QTemporaryDir dir;
    std::unique_ptr<vsvc::LocalService> service;
};
}

// Follows one session through sign-in, balance, sign-out and a refused call, then signs in again.
// The order matters: the settings are empty at the first sign-in and come back at the second only
// because the sign-out between them stored them.
TEST_F(ServiceTest, LongKeySessionLifecycle)
{
    // The blanks and the capital are deliberate: the name must still find the account "demo". The
    // later sign-in as plain "demo" gets the settings saved in this session, which shows that both
    // names reach one account.
    const TDcResult in = longKey(QStringLiteral("1"), Json{{"Username", " Demo "}, {"Password", "demo123"},
                                                           {"Version", "2.6.0.0"}, {"logid", 0}});
    ASSERT_TRUE(in.IsOK()) << in.ErrorMessage().toStdString();
    const QString session = in.SessionID();
    EXPECT_EQ(session.size(), 32);
    EXPECT_TRUE(in.stReqTimeValue().isValid());
    EXPECT_FALSE(in.ElapsedTicks().isEmpty());
    EXPECT_EQ(in.ResultObj()["ba"], 5000.0);
    EXPECT_EQ(in.ResultObj()["rmb"], 1280.5);
    EXPECT_EQ(in.ResultObj()["cj"], 20.0);
    EXPECT_EQ(in.ResultObj()["viplevel"], 2);
    EXPECT_TRUE(TDcEnvelope::ParseTime(JsonMemberText(in.ResultObj(), "sdj")).isValid());
    EXPECT_EQ(in.ResultObj()["set"], Json::object());

    // Method "5" gives the same balance and level as the sign-in under other member names: "ba"
    // becomes "b" and "viplevel" becomes "level_vip".
    const TDcResult bal = longKey(QStringLiteral("5"), Json::object(), session);
    ASSERT_TRUE(bal.IsOK());
    EXPECT_EQ(bal.ResultObj()["b"], 5000.0);
    EXPECT_EQ(bal.ResultObj()["level_vip"], 2);
    EXPECT_EQ(bal.SessionID(), session);

    // Sign-out stores the settings and ends the session.
    Json settings = Json::parse(R"({"clt":10,"cdg":true,"TfaJcSpf":{"w":"胜平负/"}})");
    const TDcResult out = longKey(QStringLiteral("6"), Json{{"set", settings}}, session);
    ASSERT_TRUE(out.IsOK());
    // The session member has to be present and empty, so its presence is checked on the raw object
    // and its emptiness through SessionID().
    EXPECT_TRUE(out.object().contains("s"));
    EXPECT_TRUE(out.SessionID().isEmpty());

    const TDcResult gone = longKey(QStringLiteral("5"), Json::object(), session);
    EXPECT_FALSE(gone.IsOK());
    EXPECT_EQ(gone.ErrorMessage(), kNotSignedIn);
    EXPECT_TRUE(gone.stReqTimeValue().isValid());

    const TDcResult again = longKey(QStringLiteral("1"), Json{{"Username", "demo"}, {"Password", "demo123"},
                                                              {"Version", "2.6.0.0"}, {"logid", 0}});
    EXPECT_EQ(again.ResultObj()["set"], settings);
    EXPECT_NE(again.SessionID(), session);
}

TEST_F(ServiceTest, LongKeyErrorsAndRefusals)
{
    // Error replies carry their text, the time and an (empty) session.
    const TDcResult bad = longKey(QStringLiteral("1"), Json{{"Username", "demo"}, {"Password", "demo124"},
                                                            {"Version", "2.6.0.0"}, {"logid", 0}});
    EXPECT_FALSE(bad.IsOK());
    EXPECT_EQ(bad.ErrorMessage(), QStringLiteral("用户名或密码错误！"));
    EXPECT_TRUE(bad.object().contains("s"));
    EXPECT_TRUE(bad.stReqTimeValue().isValid());
    // A code on the long-key side arrives as its message.
    EXPECT_EQ(longKey(QStringLiteral("test.fail"), Json::object(), signIn()).ErrorMessage(), QStringLiteral("输入有误"));
    // The id has the 32 characters of a real one but was never issued, so a check of its length
    // alone would not refuse it.
    EXPECT_EQ(longKey(QStringLiteral("5"), Json::object(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF")).ErrorMessage(),
              kNotSignedIn);

    // A body whose compressed bytes were changed fails its check and is refused.
    TDcJson request;
    request.setMethod(QStringLiteral("analyse.add"));
    TdcRequestContentInfo body;
    body.setTag(5);
    body.setContents(request.AsJson());
    QByteArray tampered = body.RawContent();
    // Flipping one bit always changes the byte and keeps the length, so the refusal cannot come
    // from a body of the wrong size.
    tampered[tampered.size() - 3] = char(tampered[tampered.size() - 3] ^ 0x01);
    EXPECT_EQ(postStatus(QStringLiteral("/f/"), tampered), 400);
    EXPECT_EQ(postStatus(QStringLiteral("/f/"), QByteArray()), 400);
    // The same body unaltered is accepted, which shows that the first 400 came from the changed
    // bit and not from the request itself.
    EXPECT_EQ(postStatus(QStringLiteral("/f/"), body.RawContent()), 200);
}

// A valid request padded with 200 MB of blanks (about 200 KB on the wire) is refused once it
// inflates beyond what an exchange can need, without reading the rest: the service's peak
// memory grows by about the cap (up to twice that where the allocator copies on growth, as
// under AddressSanitizer), not by several times the padded text (over 800 MB).
TEST_F(ServiceTest, PaddedLongKeyBodyIsRefusedWithinBoundedMemory)
{
    // The blanks stand between the closed "params" object and the final brace, so the inflated
    // text is still valid JSON. Its size, 200 << 20 = 209715200 blanks, is then the reason left
    // for refusing it.
    const QByteArray body = TestSupport::PaddedLongKeyBody(R"({"id":1,"method":"1","params":{})",
                                                           int64_t(200) << 20, "}");
    // Makes sure the body itself is small, so that memory used for sending it cannot be mistaken
    // for the cost of inflating it.
    ASSERT_LT(body.size(), 300 * 1024);
    // The service runs in this process, so its memory counts here. The peak never falls, so the
    // difference below is how far this one request pushed it up; a baseline taken after the
    // request would hide the growth.
    const int64_t before = TestSupport::PeakRss();
    EXPECT_EQ(postStatus(QStringLiteral("/f/"), body), 400);
    EXPECT_LT(TestSupport::PeakRss() - before, 4 * MaxBodyInflatedSize);
}

// The session comes from a long-key sign-in and is used on the short-key side, so this also checks
// that both protocols share their sessions. The echoed name holds Chinese text and a slash, which
// must survive packing and JSON escaping unchanged.
TEST_F(ServiceTest, ShortKeyRoundTrip)
{
    const QString session = signIn();
    const TDcResult2 ok = shortKey(QStringLiteral("test.echo"), Json{{"name", "竞彩/足球"}}, session);
    ASSERT_TRUE(ok.IsOK()) << ok.ErrorMessage().toStdString();
    EXPECT_EQ(ok.ResultObj()["user"], "demo");
    EXPECT_EQ(ok.ResultObj()["echo"]["name"], "竞彩/足球");
    EXPECT_EQ(ok.SessionID(), session);
    EXPECT_TRUE(ok.stReqTimeValue().isValid());

    // Unknown session: code 1102, which the client turns into its not-signed-in text.
    const TDcResult2 anon = shortKey(QStringLiteral("test.echo"), Json::object(), QStringLiteral("nobody"));
    EXPECT_FALSE(anon.IsOK());
    EXPECT_EQ(anon.ErrorMessage(), QStringLiteral("1102"));
    EXPECT_EQ(TDcResult2::GetJsonErrorString(anon.ErrorMessage().toInt()), QStringLiteral("未登录用户"));
    EXPECT_TRUE(anon.object().contains("s"));

    const TDcResult2 text = shortKey(QStringLiteral("test.fail"), Json::object(), session);
    EXPECT_FALSE(text.IsOK());
    EXPECT_EQ(text.ErrorMessage(), QStringLiteral("余额不足！"));
    // On this side a code stays a string of digits and the client looks up its text, unlike the
    // long-key reply, which already carries the message.
    EXPECT_EQ(shortKey(QStringLiteral("test.fail"), Json{{"code", 1101}}, session).ErrorMessage(), QStringLiteral("1101"));

    // A body signed with another key, or whose packed text lost its line breaks, is refused;
    // so is an unknown agent.
    EXPECT_EQ(postStatus(QStringLiteral("/json/1"),
                         shortKeyBody(QStringLiteral("test.echo"), Json::object(), session, QStringLiteral("another-key-of-27-characters"))),
              400);
    // The 200-character pad makes the packed text long enough to be broken into lines. Inside the
    // JSON body those breaks are the four characters \r\n, hence the doubled backslashes. Without
    // the assertion below, a body with no breaks would pass through the replacement unaltered.
    QByteArray stripped = shortKeyBody(QStringLiteral("test.echo"), Json{{"pad", std::string(200, 'x')}}, session);
    ASSERT_TRUE(stripped.contains("\\r\\n"));
    stripped.replace("\\r\\n", "");
    EXPECT_EQ(postStatus(QStringLiteral("/json/1"), stripped), 400);
    // The body is valid for agent 1 and differs from an accepted one only in the path it is posted
    // to.
    EXPECT_EQ(postStatus(QStringLiteral("/json/2"), shortKeyBody(QStringLiteral("test.echo"), Json::object(), session)), 400);
}

// The report is sent without a session, since it comes before any sign-in. Sending the same
// parameters twice must give a second, larger log id rather than the first one again.
TEST_F(ServiceTest, StartupReportGivesLogIdAndTime)
{
    const Json params = {{"key", "0CC175B9C0F1B6A831C399E269772661"}, {"sys", "WINDOWS "}, {"bits", "24"},
                         {"vh", "1366x768"}, {"ver", "2.6.0.0"}, {"agent", "vx520"}};
    const TDcResult first = longKey(QStringLiteral("analyse.add"), params);
    const TDcResult second = longKey(QStringLiteral("analyse.add"), params);
    ASSERT_TRUE(first.IsOK());
    EXPECT_GT(first.ResultObj()["logid"].get<int64_t>(), 0);
    EXPECT_GT(second.ResultObj()["logid"].get<int64_t>(), first.ResultObj()["logid"].get<int64_t>());
    EXPECT_TRUE(TDcEnvelope::ParseTime(JsonMemberText(first.ResultObj(), "servertime")).isValid());
}

TEST_F(ServiceTest, ConfigurationDocuments)
{
    const TDcResult doc(InetGetText(url(QStringLiteral("/news/cfg"))));
    ASSERT_TRUE(doc.IsOK());
    const Json& result = doc.ResultObj();
    std::map<std::string, std::string> cfg;
    // Reading each value as a string throws if an entry holds a bare number or object, so filling
    // the map also checks that all values are sent as text. The names are then tested with
    // count(), because indexing would insert the missing ones.
    for (const Json& e : result["cfg"])
        cfg[e["name"].get<std::string>()] = e["value"].get<std::string>();
    for (const char* name : {"sale_stop", "menuinf", "bankinf", "commercialstime", "jc", "dc", "r9", "kxurl",
                             "vx_welfare_time", "jc_calcparams", "jc_youxianzhi", "dc_youxianzhi", "dg_setting"})
        EXPECT_TRUE(cfg.count(name)) << name;
    // Entries the client parses again are JSON text with the members it reads.
    Json jc, kx, welfare;
    ASSERT_TRUE(ParseJsonObject(cfg["jc"], jc));
    EXPECT_EQ(jc["deadline"]["w15"].size(), 2u);
    ASSERT_TRUE(ParseJsonObject(cfg["kxurl"], kx));
    EXPECT_EQ(kx["home"], service->baseUrl().toStdString() + "/");
    ASSERT_TRUE(ParseJsonObject(cfg["vx_welfare_time"], welfare));
    const QDateTime start = TDcEnvelope::ParseTime(JsonMemberText(welfare["time"][0], "starttime"));
    const QDateTime end = TDcEnvelope::ParseTime(JsonMemberText(welfare["time"][0], "endtime"));
    // The window is compared with the current clock, so the service has to give one that contains
    // today; a fixed pair of dates would fail here once it had passed.
    EXPECT_LE(start, QDateTime::currentDateTime());
    EXPECT_GE(end, QDateTime::currentDateTime());
    EXPECT_TRUE(result["viplevel"].is_array());
    EXPECT_EQ(result["preferential"]["1"]["v"], 0.2);

    // A changed entry is served as stored.
    vsvc::setServiceCfg(service->db(), "sale_stop", "1");
    // The entry is stored as the text "1" but this document gives the number 1: a JSON string
    // would not compare equal to it.
    EXPECT_EQ(TDcResult(InetGetText(url(QStringLiteral("/news/cfg/sale_stop")))).ResultObj(), 1);

    for (const char* doc : {"/news/cfg/userregprotocol", "/news/cfg/wtdgprotocol"}) {
        const TDcResult text(HttpGetText(url(QString::fromLatin1(doc)), 10));
        ASSERT_TRUE(text.IsOK()) << doc;
        EXPECT_TRUE(QString::fromStdString(text.ResultObj().get<std::string>()).contains(QStringLiteral("协议"))) << doc;
    }
    EXPECT_EQ(TDcResult(InetGetText(url(QStringLiteral("/test/item/42")))).ResultObj()["id"], 42);
    QString missing;
    EXPECT_FALSE(TryHttpGet(url(QStringLiteral("/news/none")), missing));
}

// Checks how a password is stored, then restarts the service on the same database. The restart
// must not add the starting accounts again, and a session opened before it must still work, so
// sessions have to live in the database.
TEST_F(ServiceTest, AccountsKeepHashedPasswordsAcrossRestarts)
{
    const Json row = vsvc::findAccount(service->db(), QStringLiteral("demo"));
    ASSERT_FALSE(row.is_null());
    const QString stored = QString::fromStdString(row["pwhash"].get<std::string>());
    EXPECT_FALSE(stored.contains(QStringLiteral("demo123")));
    EXPECT_TRUE(vsvc::verifyPassword(QStringLiteral("demo123"), stored));
    EXPECT_FALSE(vsvc::verifyPassword(QStringLiteral("demo12"), stored));
    // Hashing one password twice gives different texts, so stored hashes cannot be compared with
    // ==. A check has to go through verifyPassword, which takes the stored text as well.
    EXPECT_NE(vsvc::hashPassword(QStringLiteral("demo123")), vsvc::hashPassword(QStringLiteral("demo123")));

    const QString session = signIn();
    const int accounts = int(service->db().query("SELECT id FROM accounts").size());
    service->stop();
    ASSERT_TRUE(service->start());
    EXPECT_EQ(int(service->db().query("SELECT id FROM accounts").size()), accounts);
    EXPECT_TRUE(longKey(QStringLiteral("5"), Json::object(), session).IsOK());
}

// A database made when the jingcai proxy purchases had a table of their own: at the next start
// their rows belong to the one table of every lottery's proxy purchases, once.
TEST_F(ServiceTest, JingcaiProxyPurchasesMoveToTheTableOfEveryLottery)
{
    const std::string dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
    // The service is stopped and destroyed before the file is opened directly, and the block below
    // closes that connection again before the next start, so two owners never change the tables at
    // the same time.
    service->stop();
    service.reset();
    {
        vsvc::ServiceDb old(dbPath);
        // Rebuilds the old layout: the common table is gone and the old one has no lottery column.
        // The start therefore has to create proxy_buys and give each moved row ltid 10.
        old.script("DROP TABLE proxy_buys;"
                   "CREATE TABLE jc_proxy_buys(plan_id INTEGER PRIMARY KEY, amount INTEGER NOT NULL,"
                   "option_mode INTEGER NOT NULL, option_value INTEGER NOT NULL, cont_type INTEGER NOT NULL DEFAULT 0,"
                   "cont_money INTEGER NOT NULL DEFAULT 0);"
                   "INSERT INTO jc_proxy_buys VALUES(41, 120, 2, 120, 0, 0), (42, 8, 0, 1, 1, 50);");
    }
    // The first start moves the rows and the second finds them already moved. Rows copied twice or
    // lost at the second start would break the same comparison.
    for (int start = 0; start < 2; ++start) {
        vsvc::ServiceOptions opt;
        opt.dbPath = dbPath;
        vsvc::LocalService again(opt);
        ASSERT_TRUE(again.start()) << again.errorString().toStdString();
        EXPECT_TRUE(again.db().queryOne("SELECT name FROM sqlite_master WHERE name = 'jc_proxy_buys'").is_null());
        EXPECT_EQ(again.db().query("SELECT plan_id, ltid, amount, option_mode, option_value, cont_type, cont_money"
                                   " FROM proxy_buys ORDER BY plan_id"),
                  Json::parse(R"([{"plan_id":41,"ltid":10,"amount":120,"option_mode":2,"option_value":120,"cont_type":0,"cont_money":0},
                                  {"plan_id":42,"ltid":10,"amount":8,"option_mode":0,"option_value":1,"cont_type":1,"cont_money":50}])"));
        again.stop();
    }
}

// Registration ("2") and password change ("11") keep one rule for the password.
TEST_F(ServiceTest, PasswordRuleAtRegistrationAndChange)
{
    const QString rule = QStringLiteral("密码必须是6-15个字符(可以使用汉字、数字、字母)!");
    struct Case {
        QString password;
        bool accepted;
    };
    // Length is not a plain character count: five letters are too short, yet five Chinese
    // characters pass, and eight of those are too long while the eight characters of "ab cd ef"
    // pass. Blanks or a tab at either end are refused, not trimmed, but blanks inside are allowed.
    // The 2 MB password must get the ordinary rule message too.
    const Case cases[] = {
        {QStringLiteral("a"), false},
        {QStringLiteral(" x "), false},
        {QStringLiteral("abcde"), false},
        {QStringLiteral("abcdef"), true},
        {QStringLiteral("abcdefghijklmno"), true},
        {QStringLiteral("abcdefghijklmnop"), false},
        {QStringLiteral(" abcdef"), false},
        {QStringLiteral("abcdef\t"), false},
        {QStringLiteral("ab cd ef"), true},
        {QStringLiteral("密码密码密"), true},
        {QStringLiteral("密码密码密码密码"), false},
        {QString(2 * 1024 * 1024, QLatin1Char('x')), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Cutting the trace to 20 characters keeps the 2 MB password out of the failure output.
        SCOPED_TRACE(c.password.left(20).toStdString());
        ++n;
        const TDcResult reg = longKey(QStringLiteral("2"), Json{{"Username", QStringLiteral("reg%1").arg(n).toStdString()},
                                                               {"Password", c.password.toStdString()},
                                                               {"Phone", "13800138000"}});
        EXPECT_EQ(reg.IsOK(), c.accepted) << reg.ErrorMessage().toStdString();
        if (!c.accepted) {
            EXPECT_EQ(reg.ErrorMessage(), rule);
        }

        // The change is tried on an account of its own with a valid password, so its result does
        // not depend on whether the registration above was accepted. The counter n keeps the names
        // of all cases apart.
        const std::string name = QStringLiteral("chg%1").arg(n).toStdString();
        ASSERT_TRUE(longKey(QStringLiteral("2"), Json{{"Username", name}, {"Password", "start123"}, {"Phone", "13800138000"}})
                        .IsOK());
        const QString session = signIn(name.c_str(), "start123");
        const TDcResult change = longKey(QStringLiteral("11"),
                                         Json{{"Password", "start123"}, {"NPassword", c.password.toStdString()}}, session);
        EXPECT_EQ(change.IsOK(), c.accepted) << change.ErrorMessage().toStdString();
        if (!c.accepted) {
            EXPECT_EQ(change.ErrorMessage(), rule);
        }
        // The password the account has afterwards.
        const Json row = vsvc::findAccount(service->db(), QString::fromStdString(name));
        const QString stored = QString::fromStdString(row["pwhash"].get<std::string>());
        EXPECT_TRUE(vsvc::verifyPassword(c.accepted ? c.password : QStringLiteral("start123"), stored));
    }
}

TEST_F(ServiceTest, ClientConfigPointsAtTheService)
{
    const QString path = dir.filePath(QStringLiteral("vornex.conf"));
    // The port is only written to the file and need not be the one this service listens on, as
    // nothing here connects to it. The public key must be the running service's, because the
    // signature checks below depend on it.
    ASSERT_TRUE(vsvc::writeClientConfig(path, 18480, service->updateKeys().publicKey));
    Deploy::reset();
    Deploy::load(path);
    EXPECT_EQ(Deploy::value(QStringLiteral("BaseUrl")), QStringLiteral("http://127.0.0.1:18480"));
    EXPECT_EQ(Deploy::value(QStringLiteral("ShortKey")), QString::fromLatin1(vsvc::kTestShortKey));
    EXPECT_EQ(TdcJsonEntityContentInfo::DeployedKey(), QString::fromLatin1(vsvc::kTestShortKey));
    // The partner numbers, and the service standing in for the partner's trade site.
    EXPECT_EQ(Deploy::value(QStringLiteral("HezuoNo")), QString::fromLatin1(vsvc::kTestHezuoNo));
    EXPECT_EQ(Deploy::value(QStringLiteral("PnKey")), QString::fromLatin1(vsvc::kTestPnKey));
    EXPECT_EQ(Deploy::value(QStringLiteral("TradeUrl")), QStringLiteral("http://127.0.0.1:18480"));
    // The client accepts what this service signs, and only that.
    const QByteArray package("PK\x03\x04 package");
    // No key is passed to the check: it uses the one from the configuration loaded above, so these
    // lines must stay between the load and the reset. The second signature is made with another
    // 32-byte key and has to fail.
    EXPECT_TRUE(VerifyPackageSignature(package, SignPackage(package, service->updateKeys().privateKey)));
    EXPECT_FALSE(VerifyPackageSignature(package, SignPackage(package, QByteArray(32, '\x11'))));
    // The deployed settings are shared by the whole process, so they are put back to the state
    // without a file; otherwise later tests would see this test's address and keys.
    Deploy::reset();
    Deploy::load(QString());
}

// Each database has its own update-signing key, made on the first start, kept beside it for its
// owner only and used again on later starts.
TEST_F(ServiceTest, UpdateKeyIsMadeOncePerDatabase)
{
    const std::string dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
    // Copied before the service is stopped, so it can be compared with what a later service loads
    // from the same file.
    const vsvc::UpdateKeys keys = service->updateKeys();
    ASSERT_EQ(keys.privateKey.size(), 32);
    EXPECT_EQ(keys.publicKey, PackagePublicKey(keys.privateKey));
    const QString keyFile = vsvc::updateKeyPath(dbPath);
    EXPECT_EQ(QFileInfo(keyFile).absolutePath(), QFileInfo(QString::fromStdString(dbPath)).absolutePath());
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    service->stop();
    vsvc::ServiceOptions opt;
    opt.dbPath = dbPath;
    vsvc::LocalService again(opt);
    ASSERT_TRUE(again.start()) << again.errorString().toStdString();
    EXPECT_EQ(again.updateKeys().privateKey, keys.privateKey);
    again.stop();

    // Services started at once on a new database agree on one key; another database has another.
    const std::string other = dir.filePath(QStringLiteral("other.db")).toStdString();
    std::vector<vsvc::UpdateKeys> made(6);
    std::vector<std::thread> makers;
    // Each thread writes its own element of a vector that is not resized meanwhile, so the
    // references stay valid and no lock is needed. The results are read after all threads are
    // joined.
    for (auto& m : made)
        makers.emplace_back([&m, &other] { m = vsvc::loadUpdateKeys(other); });
    for (auto& t : makers)
        t.join();
    for (const auto& m : made)
        EXPECT_EQ(m.privateKey, made[0].privateKey);
    EXPECT_NE(made[0].privateKey, keys.privateKey);

    // A damaged key file stops the start with a clear error rather than being replaced.
    QFile damaged(vsvc::updateKeyPath(other));
    // Truncating an existing file keeps its permissions, so it stays private to its owner and the
    // start fails because of its content, not its mode.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a key\n");
    damaged.close();
    opt.dbPath = other;
    vsvc::LocalService broken(opt);
    EXPECT_FALSE(broken.start());
    EXPECT_TRUE(broken.errorString().contains(QStringLiteral("damaged"))) << broken.errorString().toStdString();
}

// A key file others may read or change is refused with a message that says how to mend it, as
// ssh refuses a private key; readable by its owner only, it is used.
TEST_F(ServiceTest, UpdateKeyOpenToOthersIsRefused)
{
    service->stop();
    const std::string dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
    const QByteArray keyFile = vsvc::updateKeyPath(dbPath).toLocal8Bit();
    struct Case {
        mode_t mode;
        bool used;
    };
    // Any permission bit for group or others is enough to refuse the file: 0602 & 077 = 02 fails
    // through the write bit alone, while 0400 & 077 = 0 passes, as the owner need not be able to
    // write. The trace prints the mode in decimal, so 0644 shows as 420.
    for (const Case c : {Case{0644, false}, Case{0640, false}, Case{0602, false}, Case{0600, true}, Case{0400, true}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(keyFile.constData(), c.mode), 0);
        vsvc::ServiceOptions opt;
        opt.dbPath = dbPath;
        vsvc::LocalService again(opt);
        EXPECT_EQ(again.start(), c.used);
        if (!c.used) {
            EXPECT_TRUE(again.errorString().contains(QStringLiteral("chmod 600 ") + QString::fromLocal8Bit(keyFile)))
                << again.errorString().toStdString();
        }
    }
}

// A service given no database keeps it, and its key, in the user's data folder: nothing is
// written into the folder it was started in.
TEST(ServiceDefaultDb, LivesInTheDataFolderNotTheCurrentOne)
{
    QTemporaryDir home;
    QTemporaryDir work;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWork = QDir::currentPath();
    // The home and current folders belong to the whole process. They are changed before
    // defaultDbPath() is called so that the path is worked out from the temporary home.
    qputenv("HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(QDir::setCurrent(work.path()));

    std::string dbPath;
    ASSERT_NO_THROW(dbPath = vsvc::defaultDbPath());
    vsvc::ServiceOptions opt;
    opt.dbPath = dbPath;
    vsvc::LocalService service(opt);
    const bool started = service.start();
    service.stop();
    // Read while HOME still names the temporary folder; after the restore below it would give the
    // real user's data folder and the comparison would fail.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);

    // Both are restored before the start is asserted, because a failed ASSERT leaves the function
    // at once and would leave later tests in the temporary folders. That is why the outcome was
    // kept in a variable.
    QDir::setCurrent(oldWork);
    qputenv("HOME", oldHome);
    ASSERT_TRUE(started) << service.errorString().toStdString();
    EXPECT_TRUE(QString::fromStdString(dbPath).startsWith(home.path() + QLatin1Char('/')));
    EXPECT_EQ(QString::fromStdString(dbPath), data + QStringLiteral("/vornex-service/service.db"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dbPath)));
    EXPECT_TRUE(QFileInfo::exists(vsvc::updateKeyPath(dbPath)));
    // Qt keeps permissions as one hex digit per class, so 0x0077 covers group and others, and the
    // folder must give them nothing.
    EXPECT_EQ(QFileInfo(data + QStringLiteral("/vornex-service")).permissions() & 0x0077, 0);
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// The sales window the configuration document gives: a demo sells around the clock, a service
// without demo data keeps the real hours, and a window set in the database stays in a demo.
TEST(ServiceSalesHours, DemoSellsAroundTheClock)
{
    QTemporaryDir dir;
    const std::string dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
    // Reads the window through the client's own parser, so the checks below judge the hours as the
    // client would apply them and not the stored text.
    const auto windows = [](vsvc::LocalService& service) {
        const TDcResult doc(InetGetText(service.baseUrl() + QStringLiteral("/news/cfg")));
        EXPECT_TRUE(doc.IsOK());
        const TCfgValues v = ReadServiceCfg(doc.ResultObj(), false);
        return TJcSaleWindows{v.JcSaleStart, v.JcSaleEnd};
    };
    // Each call starts a new service on the same database file and stops it after the check, so
    // what one run stores is what the next one meets. The three calls below depend on their order.
    const auto run = [&](bool demo, const std::function<void(vsvc::LocalService&)>& check) {
        vsvc::ServiceOptions opt;
        opt.dbPath = dbPath;
        opt.demo = demo;
        vsvc::LocalService service(opt);
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        check(service);
        service.stop();
    };
    // Fixed dates make the result independent of the day the test runs. One falls in the Monday to
    // Friday window and one in the weekend window, which the configuration keeps apart as "w15"
    // and "w67".
    const QDate monday(2026, 12, 14), saturday(2026, 12, 19);
    // The times sit close to the edges of the day, down to its last millisecond, where a window
    // ending at 23:59 or 23:59:59 could leave a gap.
    const QTime hours[] = {QTime(0, 0), QTime(3, 0), QTime(8, 59, 59), QTime(12, 0), QTime(23, 55, 30),
                           QTime(23, 59, 59, 999)};

    // No demo first, so the demo's start below meets the real hours already stored.
    run(false, [&](vsvc::LocalService& service) {
        const TJcSaleWindows w = windows(service);
        EXPECT_NE(JcSaleState(w, QDateTime(monday, QTime(3, 0))), TJcSaleState::Open);
        EXPECT_EQ(JcSaleState(w, QDateTime(monday, QTime(12, 0))), TJcSaleState::Open);
        EXPECT_NE(JcSaleState(w, QDateTime(saturday, QTime(23, 58))), TJcSaleState::Open);
    });
    run(true, [&](vsvc::LocalService& service) {
        const TJcSaleWindows w = windows(service);
        for (const QDate& day : {monday, saturday})
            for (const QTime& t : hours)
                EXPECT_EQ(JcSaleState(w, QDateTime(day, t)), TJcSaleState::Open) << day.dayOfWeek() << " "
                                                                                  << t.toString().toStdString();
        vsvc::setServiceCfg(service.db(), "jc", R"({"deadline":{"w15":["10:00:00","22:00:00"],"w67":["10:00:00","22:00:00"]}})");
        // Emptying this table makes the next start find no earlier demo run recorded, so the
        // window set above has to survive that case as well.
        service.db().exec("DELETE FROM demo_runs");
    });
    run(true, [&](vsvc::LocalService& service) {
        // 09:30 lies before the stored opening at 10:00 but inside a window around the clock, so a
        // demo start that replaced the stored hours would show here as Open.
        EXPECT_NE(JcSaleState(windows(service), QDateTime(monday, QTime(9, 30))), TJcSaleState::Open);
    });
}
