/*
 * Pins the exact text of the JSON writer and of two envelope families, then reads such text back
 * through the parser and the envelope classes. Long-key envelopes use members such as "params",
 * "result" and "error"; short-key ones use "p", "r" and "e". A params view writes into the
 * document of the request it was built on, so requests are checked after edits through both. Two
 * tests change process-wide state, the C locale and the TZ variable, and must undo it before they
 * end.
 */
#include "base/wire/DcFun.h"
#include "base/wire/dcJson.h"

#include <QTimeZone>
#include <clocale>
#include <ctime>
#include <gtest/gtest.h>

TEST(WireJson, EscapesEverythingOutsideAsciiInLowerCaseHex)
{
    Json params = {{"name", "中文/x"}};
    EXPECT_EQ(WriteJson(params), R"({"name":"\u4e2d\u6587\/x"})");

    // The smiley is U+1F600, above 16 bits, so it takes a surrogate pair: d83d then de00. The
    // control bytes 01 and 1f are escaped, while 7f goes out raw.
    const Json strings = Json::array({"\b\t\n\f\r\"\\", std::string("\x01\x1f\x7f", 3), "é😀", "a b"});
    EXPECT_EQ(WriteJson(strings), R"(["\b\t\n\f\r\"\\","\u0001\u001f)" "\x7f" R"(","\u00e9\ud83d\ude00","a b"])");

    // Invalid UTF-8 becomes the replacement character rather than raw bytes.
    EXPECT_EQ(WriteJson(Json(std::string("a\xff" "b"))), R"("a\ufffdb")");

    // Without escaping only non-ASCII stays raw.
    EXPECT_EQ(WriteJson(params, -1, false), "{\"name\":\"中文\\/x\"}");
}

TEST(WireJson, NumbersOrderAndLayout)
{
    // When the locale is not installed, setlocale changes nothing and the test still passes. With
    // it, a writer that used the locale's decimal point would give 0,1.
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // a comma locale, when the machine has it
    // Members go in out of alphabetical order and must come out in the order of insertion, which a
    // key-sorting map would lose.
    Json doc = Json::object();
    doc["z"] = 1;
    doc["a"] = -5;
    doc["m"] = 0.1;
    doc["big"] = uint64_t(18446744073709551615ull);
    doc["f"] = 2.5e-7;
    doc["w"] = 3.0;
    doc["b"] = true;
    doc["n"] = nullptr;
    doc["o"] = Json::object();
    doc["l"] = Json::array({1, Json::array()});
    doc["inf"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(WriteJson(doc),
              R"({"z":1,"a":-5,"m":0.1,"big":18446744073709551615,"f":2.5e-07,"w":3,"b":true,)"
              R"("n":null,"o":{},"l":[1,[]],"inf":null})");
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(WriteJson(Json({{"a", Json::array({1, 2})}}), 2), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");

    // What is written parses back to the same document.
    Json back;
    // Infinity was written as null, so with it the document could not come back equal.
    doc.erase("inf");
    ASSERT_TRUE(ParseJson(WriteJson(doc), back));
    EXPECT_EQ(back, doc);
}

TEST(WireJson, ParserRejectsNonJsonAndDeepNesting)
{
    Json out;
    EXPECT_TRUE(ParseJsonObject(R"({"a":"[[[{"})", out));
    EXPECT_FALSE(ParseJsonObject("[1]", out));
    EXPECT_TRUE(out.is_null());
    EXPECT_FALSE(ParseJson("{\"a\":", out));
    EXPECT_FALSE(ParseJson("", out));
    // The input is unclosed and fails anyway; the point is that the parser returns instead of
    // exhausting the stack. The next case needs 200 levels to be accepted.
    EXPECT_FALSE(ParseJson(std::string(100000, '['), out));
    EXPECT_TRUE(ParseJson(std::string(200, '[') + std::string(200, ']'), out));
}

TEST(Envelope, LongKeyRequestAsWritten)
{
    TDcJson req;
    req.setId(12);
    req.setMethod(QStringLiteral("analyse.add"));
    TDcParams p(req);
    p.params()["user"] = "张三";
    p.setIssue(QStringLiteral("2024/001"));
    // The view stays valid while the envelope grows around it.
    req.Stamp(QStringLiteral("S1"), QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::LocalTime));
    p.params()["n"] = 1.5;
    // "n" was added after stamping yet stands inside "params", ahead of "s". "st" is computed
    // because its local time depends on the machine's zone.
    EXPECT_EQ(req.AsJson(),
              QStringLiteral(R"({"id":12,"method":"analyse.add","params":{"user":"\u5f20\u4e09",)"
                             R"("issue":"2024\/001","n":1.5},"s":"S1","t":1700000000000,"st":")")
                  + TDcJson::FormatTime(QDateTime::fromMSecsSinceEpoch(1700000000000)) + "\"}");
    EXPECT_EQ(p.Issue(), QStringLiteral("2024/001"));

    // A request read back, as a server reads it.
    TDcJson got(req.AsJson());
    ASSERT_TRUE(got.IsValid());
    EXPECT_EQ(got.Id(), 12);
    EXPECT_EQ(got.method(), QStringLiteral("analyse.add"));
    EXPECT_EQ(got.SessionID(), QStringLiteral("S1"));
    EXPECT_EQ(got.ReqTime().toMSecsSinceEpoch(), 1700000000000);
    // The instant is a whole second, so the match does not depend on milliseconds in the text.
    EXPECT_EQ(got.stReqTimeValue(), QDateTime::fromMSecsSinceEpoch(1700000000000));
    EXPECT_EQ(TDcParams(got).params()["user"], "张三");
}

TEST(Envelope, ParamsAreCreatedOnDemandAndCodeIsPacked)
{
    TDcJson2 req;
    EXPECT_FALSE(req.object().contains("p"));
    TDcParams2 p(req);
    const QString codes = QStringLiteral("3,1,0\r\n1,1,3\r\n");
    p.setCode(codes);
    p.setLimit(QStringLiteral("5"));
    // The document holds the packed form; Code() unpacks it again.
    EXPECT_EQ(QString::fromStdString(req.object()["p"]["code"].get<std::string>()), EncodeCodeText(codes));
    EXPECT_EQ(p.Code(), codes);
    EXPECT_EQ(req.object()["p"]["l"], "5");

    // A "params" that is not an object is replaced when asked for.
    TDcJson odd(QStringLiteral(R"({"params":"x"})"));
    EXPECT_TRUE(odd.params().is_object());
    EXPECT_EQ(TDcParams(odd).Issue(), QString());
}

TEST(Envelope, ReqTimeOfEightOClockInUtcPlus8IsZero)
{
    const QByteArray oldTz = qgetenv("TZ");
    // POSIX reverses the sign: -8 means eight hours ahead of UTC, so 08:00 local is 00:00 UTC. The
    // C library needs tzset() to take up the change.
    qputenv("TZ", "CST-8");
    tzset();
    EXPECT_EQ(TDcJson::ReqTimeOf(QDateTime(QDate(1970, 1, 1), QTime(8, 0), Qt::LocalTime)), 0);
    TDcJson req;
    req.setReqTime(QDateTime(QDate(1970, 1, 1), QTime(8, 0, 1), Qt::LocalTime));
    EXPECT_EQ(req.object()["t"], 1000);
    EXPECT_EQ(req.ReqTime(), QDateTime(QDate(1970, 1, 1), QTime(8, 0, 1), Qt::LocalTime));
    // A null array means TZ was not set at all, which differs from set but empty.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    // The same without touching the process: a zone eight hours ahead.
    EXPECT_EQ(TDcJson::ReqTimeOf(QDateTime(QDate(1970, 1, 1), QTime(8, 0), QTimeZone(8 * 3600))), 0);
}

TEST(Envelope, LongKeyReplies)
{
    // In long-key replies "e" is the elapsed time, as text here and as a number below; in
    // short-key replies it is the error.
    TDcResult fail(QStringLiteral(R"({"error":{"t":"登录失败","d":"x"},"e":"12","s":"S2","st":"2024-05-06 07:08:09"})"));
    EXPECT_FALSE(fail.IsOK());
    EXPECT_EQ(fail.ErrorMessage(), QStringLiteral("登录失败"));
    EXPECT_EQ(fail.ElapsedTicks(), QStringLiteral("12"));
    EXPECT_EQ(fail.SessionID(), QStringLiteral("S2"));
    EXPECT_EQ(fail.stReqTimeValue(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    // With both members present the error wins, and ResultObj() gives the error's object.
    TDcResult both(QStringLiteral(R"({"result":{"a":1},"error":{"t":"x"}})"));
    EXPECT_FALSE(both.IsOK());
    EXPECT_EQ(both.ResultObj()["t"], "x");

    TDcResult ok(QStringLiteral(R"({"result":{"a":1},"e":0.015})"));
    EXPECT_TRUE(ok.IsOK());
    EXPECT_EQ(ok.ResultObj()["a"], 1);
    EXPECT_EQ(ok.ElapsedTicks(), QStringLiteral("0.015"));

    // The message is read from "t" inside an error object, so a bare string fails without one.
    TDcResult plainError(QStringLiteral(R"({"error":"down"})"));
    EXPECT_FALSE(plainError.IsOK());
    EXPECT_EQ(plainError.ErrorMessage(), QString());

    // A reply that is not a JSON object is never a success.
    for (const char* text : {"", "[]", "{\"result\":", "garbage"}) {
        TDcResult r{QString::fromUtf8(text)};
        EXPECT_FALSE(r.IsOK()) << text;
        EXPECT_TRUE(r.ResultObj().is_null()) << text;
    }

    // The server's builders give what the client reads.
    TDcResult s = TDcResult::Success({{"n", 2}});
    s.setSessionID(QStringLiteral("S3"));
    s.setElapsedTicks(5);
    EXPECT_EQ(s.AsJson(), QStringLiteral(R"({"result":{"n":2},"s":"S3","e":5})"));
    TDcResult f(TDcResult::Failure(QStringLiteral("余额不足")).AsJson());
    EXPECT_FALSE(f.IsOK());
    EXPECT_EQ(f.ErrorMessage(), QStringLiteral("余额不足"));
}

TEST(Envelope, ShortKeyRepliesAndErrorCodes)
{
    struct Case { const char* text; bool ok; const char* message; };
    // Having "e" means failure here, even with 0. A number or string becomes the message as it is,
    // an object its JSON text.
    const Case cases[] = {
        {R"({"e":1102,"s":"x"})", false, "1102"},
        {R"({"e":"会话过期"})", false, "会话过期"},
        {R"({"e":0})", false, "0"},
        {R"({"e":{"t":"x/y"}})", false, R"({"t":"x\/y"})"},
        {R"({"r":{"key":"k"},"c":"3"})", true, ""},
    };
    for (const Case& c : cases) {
        TDcResult2 r{QString::fromUtf8(c.text)};
        EXPECT_EQ(r.IsOK(), c.ok) << c.text;
        EXPECT_EQ(r.ErrorMessage(), QString::fromUtf8(c.message)) << c.text;
    }
    TDcResult2 ok(QStringLiteral(R"({"r":{"key":"k"},"c":"3"})"));
    EXPECT_EQ(ok.ResultObj()["key"], "k");
    EXPECT_EQ(ok.ElapsedTicks(), QStringLiteral("3"));

    // Codes 1 and 9999 share the network text of 1001 and 1002, the fallback for codes without
    // their own.
    const std::pair<int, const char*> codes[] = {
        {1001, "网络连接错误，暂时无法获取数据！"}, {1002, "网络连接错误，暂时无法获取数据！"},
        {1101, "查询失败"}, {1102, "未登录用户"}, {1103, "登录失败"}, {1104, "输入有误"},
        {1, "网络连接错误，暂时无法获取数据！"}, {9999, "网络连接错误，暂时无法获取数据！"},
    };
    for (const auto& [code, text] : codes)
        EXPECT_EQ(GetJsonErrorString(code), QString::fromUtf8(text)) << code;

    // The reply carries only the number, not its wording.
    EXPECT_EQ(TDcResult2::Failure(1102).AsJson(), QStringLiteral(R"({"e":1102})"));
    EXPECT_EQ(TDcResult2::Success({{"key", "k"}}).AsJson(), QStringLiteral(R"({"r":{"key":"k"}})"));
}
