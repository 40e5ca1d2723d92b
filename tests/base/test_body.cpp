/*
 * Checks the two forms of message body by writing them with the request classes, or by hand, and
 * reading them with the response classes. The long-key form is a 136-byte header before a zlib
 * stream; the short-key form is a JSON object whose packed content travels with a signature. A
 * reader is given the bytes with setRawContent, then ProcessContents decides whether they are
 * accepted, and Contents is read after that. Bad bodies are mostly good ones with one thing
 * changed, so that a refusal points to that change. The short-key tests rely on a key placed in
 * the deployment settings before each of them.
 */
#include "base/wire/DcFun.h"
#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString kTestKey = QStringLiteral("Tk7#pQ2!vX9@mL4$wR8%zN3^bY6");

QByteArray requestBody(const QString& json, int32_t tag = 5)
{
    TdcRequestContentInfo req;
    req.setTag(tag);
    req.setContents(json);
    return req.RawContent();
}

// The text is handed out even when the body is refused, so a caller has to look at the return
// value first.
bool acceptsLong(const QByteArray& raw, QString* contents = nullptr)
{
    TdcResponseContentInfo rsp;
    rsp.setRawContent(raw);
    const bool ok = rsp.ProcessContents();
    if (contents)
        *contents = rsp.Contents();
    return ok;
}

class ShortKey : public ::testing::Test {
protected:
    void SetUp() override { Deploy::setValue(QStringLiteral("ShortKey"), kTestKey); }

    static QByteArray bodyOf(const Json& inner)
    {
        TdcJsonRequestContentInfo req;
        req.setContents(inner);
        return req.RawContent();
    }
    static bool accepts(const QByteArray& raw, Json* inner = nullptr)
    {
        TdcJsonResponseContentInfo rsp;
        rsp.setRawContent(raw);
        const bool ok = rsp.ProcessContents();
        if (inner)
            *inner = rsp.Contents();
        return ok;
    }
    // An outer body with a correct signature over the given "c".
    static QByteArray signedOuter(const QString& c)
    {
        // Signs whatever c holds. A broken c therefore gets past the signature check and has to be
        // refused by the unpacking or parsing behind it.
        Json outer = {{"v", 0}, {"h", TdcJsonEntityContentInfo::Sign("1", kTestKey, c).toStdString()},
                      {"c", c.toStdString()}};
        return ToAnsi(WriteJsonText(outer));
    }
};

} // namespace

TEST(LongKeyBody, LayoutOfTheEmptyObject)
{
    const QByteArray raw = requestBody(QStringLiteral("{}"));
    ASSERT_GT(raw.size(), 136);
    // Behind the header: one zlib stream of the content, which the check text covers.
    const QByteArray compressed = raw.mid(136);
    QByteArray inflated;
    ASSERT_TRUE(ZipInflate(compressed, inflated));
    EXPECT_EQ(inflated, QByteArray("{}"));
    // The header adds up to 136 bytes: one length byte (40), the 40 characters of the check text,
    // 91 zero bytes and the 4 bytes of the tag. The tag is little-endian, so the default 5 of
    // requestBody reads 05 00 00 00.
    EXPECT_EQ(uint8_t(raw[0]), 40);
    EXPECT_EQ(raw.mid(1, 40), TdcEntityContentInfo::CheckText(compressed).toLatin1());
    EXPECT_EQ(raw.mid(41, 91), QByteArray(91, '\0'));
    EXPECT_EQ(raw.mid(132, 4), QByteArray("\x05\x00\x00\x00", 4));
    // Even no bytes at all have a check text of 40 characters. A body without payload can thus
    // carry a correct one, which the test of damaged bodies makes use of.
    EXPECT_EQ(TdcEntityContentInfo::CheckText(QByteArray()), QStringLiteral("9F5D387783B06A2CC5279C518AB94E817390B846"));
}

TEST(LongKeyBody, RoundTripCarriesTextAndTag)
{
    const QString json = QStringLiteral("{\"method\":\"1\",\"params\":{\"u\":\"\\u4e2d\"}}");
    const QByteArray raw = requestBody(json, -2);
    TdcResponseContentInfo rsp;
    rsp.setRawContent(raw);
    ASSERT_TRUE(rsp.ProcessContents());
    EXPECT_EQ(rsp.Contents(), json);
    EXPECT_EQ(rsp.Tag(), -2);

    // Non-ASCII text is stored as GBK bytes.
    QString back;
    ASSERT_TRUE(acceptsLong(requestBody(QStringLiteral("{\"t\":\"登录失败\"}")), &back));
    EXPECT_EQ(back, QStringLiteral("{\"t\":\"登录失败\"}"));

    // Writing twice rebuilds the whole body over the whole text.
    TdcRequestContentInfo req;
    req.setTag(5);
    // A second setContents adds to the text rather than replacing it; neither half is valid JSON
    // alone. A new message therefore needs a new request object.
    req.setContents(QStringLiteral("{\"a\":"));
    req.setContents(QStringLiteral("1}"));
    acceptsLong(req.RawContent(), &back);
    EXPECT_EQ(back, QStringLiteral("{\"a\":1}"));
}

TEST(LongKeyBody, DamagedBodiesFailButSpareBytesDoNot)
{
    const QByteArray good = requestBody(QStringLiteral("{\"id\":7,\"method\":\"analyse.add\"}"));
    ASSERT_TRUE(acceptsLong(good));

    // XOR with a value other than 0 changes the byte whatever it held, so no position is tested
    // with an unchanged body.
    auto flip = [&](int at) { QByteArray b = good; b[at] = char(b[at] ^ 0x5A); return b; };
    for (int at = 136; at < good.size(); ++at)
        EXPECT_FALSE(acceptsLong(flip(at))) << "compressed byte " << at;
    // The check text covers the payload alone. Changes in the zero bytes (41 to 131) or in the tag
    // (132 to 135) go unnoticed: flipping byte 132 turns tag 5 into 95, and the body is still
    // accepted.
    for (int at : {41, 90, 128, 129, 131, 132, 135})
        EXPECT_TRUE(acceptsLong(flip(at))) << "header byte " << at;

    QByteArray lower = good;
    for (int i = 1; i <= 40; ++i)
        lower[i] = char(QChar::fromLatin1(lower[i]).toLower().toLatin1());
    // Makes sure the check text had letters to lower; otherwise the case below would test the good
    // body again. The comparison of check texts is case-sensitive.
    ASSERT_NE(lower, good);

    // Length byte and check text are right here, as in notZlib below, so both must fail at
    // inflating and not at the check.
    QByteArray emptyPayload(136, '\0');
    const QByteArray emptyCheck = TdcEntityContentInfo::CheckText(QByteArray()).toLatin1();
    emptyPayload[0] = 40;
    std::copy(emptyCheck.begin(), emptyCheck.end(), emptyPayload.begin() + 1);

    QByteArray notZlib = QByteArray(136, '\0') + "not a zlib stream";
    const QByteArray check = TdcEntityContentInfo::CheckText("not a zlib stream").toLatin1();
    notZlib[0] = 40;
    std::copy(check.begin(), check.end(), notZlib.begin() + 1);

    QByteArray oversizeLength = good;
    // 200 is more than the 131 bytes that lie between the length byte and the tag.
    oversizeLength[0] = char(200);

    const QByteArray bad[] = {QByteArray(), QByteArray(1, '\x28'), good.left(100), good.left(136),
                              good.left(good.size() - 1), lower, emptyPayload, notZlib, oversizeLength};
    for (const QByteArray& b : bad)
        EXPECT_FALSE(acceptsLong(b)) << b.size() << " bytes";
}

TEST_F(ShortKey, RoundTripAndLayout)
{
    ASSERT_EQ(kTestKey.size(), 27);
    const Json inner = {{"i", 3}, {"m", "5001"}, {"p", {{"n", "张三/李四"}}}};
    const QByteArray raw = bodyOf(inner);

    Json outer;
    ASSERT_TRUE(ParseJsonObject(raw.toStdString(), outer));
    ASSERT_EQ(outer.size(), 3u);
    // The outer object keeps the order in which its keys were written, with v in front.
    EXPECT_EQ(outer.begin().key(), "v");
    EXPECT_EQ(outer["v"], 0);
    const QString c = QString::fromStdString(outer["c"].get<std::string>());
    EXPECT_EQ(ZipBase64Decode(c), WriteJsonText(inner));
    // The signature is the uppercase MD5 of the agent "1", the key and c, joined without
    // separators.
    EXPECT_EQ(QString::fromStdString(outer["h"].get<std::string>()), Utf8Md5Hex("1" + kTestKey + c));
    // The Chinese name is packed inside the Base64 of c, so the outer object is plain ASCII and
    // reads the same in any ANSI code page.
    for (char ch : raw)
        EXPECT_LT(uint8_t(ch), 128);

    Json back;
    ASSERT_TRUE(accepts(raw, &back));
    EXPECT_EQ(back, inner);
}

TEST_F(ShortKey, SignatureCoversTheLineBreaksOfC)
{
    // Long enough for "c" to span several lines.
    Json inner = {{"r", std::string(400, 'x') + "0123456789abcdefghij"}};
    // The 400 equal characters shrink to very little when packed; the differing numbers keep c
    // longer than one line of 76 characters.
    for (int i = 0; i < 50; ++i)
        inner["k" + std::to_string(i)] = i * 7919;
    const QString c = ZipBase64Encode(WriteJsonText(inner));
    ASSERT_TRUE(c.contains(QStringLiteral("\r\n")));
    ASSERT_TRUE(accepts(signedOuter(c)));

    // The same "h" with the line breaks gone fails.
    Json outer;
    ASSERT_TRUE(ParseJsonObject(signedOuter(c).toStdString(), outer));
    // The Base64 characters themselves stay the same, so the refusal comes from the signature,
    // which was made over the text with its breaks. Code that passes c on must not rewrap it.
    outer["c"] = QString(c).remove(QStringLiteral("\r\n")).toStdString();
    EXPECT_FALSE(accepts(ToAnsi(WriteJsonText(outer))));
}

TEST_F(ShortKey, BadBodiesFail)
{
    const QByteArray good = bodyOf({{"r", 1}});
    Json outer;
    ParseJsonObject(good.toStdString(), outer);

    Json lower = outer;
    lower["h"] = QString::fromStdString(outer["h"].get<std::string>()).toLower().toStdString();
    Json numericH = outer;
    // A value of the wrong type has to end in a plain refusal; an exception out of ProcessContents
    // would fail the test.
    numericH["h"] = 12;
    Json noC = outer;
    noC.erase("c");

    // Well formed and correctly signed, but with a key other than the one the reader takes from
    // the settings.
    TdcJsonRequestContentInfo otherKey;
    otherKey.setKey(QStringLiteral("another-key-of-27-characters"));
    otherKey.setContents({{"r", 1}});

    // The bodies up to otherKey fail on the outer object or its signature. Those from signedOuter
    // are signed correctly and fail on c: no usable Base64, no zlib stream, an array instead of an
    // object, JSON that breaks off, and nothing at all.
    const QByteArray bad[] = {
        QByteArray(),
        QByteArray("not json"),
        QByteArray("[1,2]"),
        good.left(good.size() - 3),
        ToAnsi(WriteJsonText(lower)),
        ToAnsi(WriteJsonText(numericH)),
        ToAnsi(WriteJsonText(noC)),
        otherKey.RawContent(),
        signedOuter(QStringLiteral("@@not base64@@")),
        signedOuter(QString::fromLatin1(Base64EncodeLines("no zlib here"))),
        signedOuter(ZipBase64Encode(QStringLiteral("[1]"))),
        signedOuter(ZipBase64Encode(QStringLiteral("{\"r\":"))),
        signedOuter(QString()),
    };
    for (const QByteArray& b : bad)
        EXPECT_FALSE(accepts(b)) << b.left(60).toStdString();
}

TEST_F(ShortKey, ServerAnswersWithTheKeyItHoldsForTheAgent)
{
    // The server side checks a request and signs its answer with the same classes.
    TdcJsonRequestContentInfo serverIn;
    // Agent and key are set before ProcessContents, which needs both to recompute the signature.
    // The "1" is the agent that the client's bodies are signed for.
    serverIn.setAgentID(QStringLiteral("1"));
    serverIn.setKey(kTestKey);
    serverIn.setRawContent(bodyOf({{"m", "5001"}}));
    ASSERT_TRUE(serverIn.ProcessContents());
    EXPECT_EQ(serverIn.Contents()["m"], "5001");

    TdcJsonResponseContentInfo serverOut;
    // The answer takes agent and key from the request just checked, so the client can verify it
    // with its own settings.
    serverOut.setAgentID(serverIn.AgentID());
    serverOut.setKey(serverIn.Key());
    serverOut.setContents({{"r", {{"key", "abc"}}}});
    Json back;
    ASSERT_TRUE(accepts(serverOut.RawContent(), &back));
    EXPECT_EQ(back["r"]["key"], "abc");
}

// Envelopes read a body's JSON straight from its bytes; they read what the text gives, for
// wire JSON, raw GBK text (also across the pieces it is converted in), an empty body (a valid
// empty request, an invalid reply) and text that is no object.
TEST(LongKeyBody, EnvelopesReadFromTheBytesAsFromTheText)
{
    QString longGbk = QStringLiteral("{\"t\":\"");
    // Each round adds 5 GBK bytes, two characters of two bytes around one of a single byte, about
    // 200,000 in all. The odd step shifts the character boundaries, so a cut between pieces can
    // fall inside a character.
    for (int i = 0; i < 40000; ++i)
        longGbk += QStringLiteral("中a文");
    longGbk += QStringLiteral("\"}");
    const QString texts[] = {
        WriteJsonText(Json{{"id", 1}, {"method", "中文"}, {"params", {{"code", "310#"}}}}),
        QStringLiteral("{\"error\":{\"t\":\"未登录用户\"}}"), longGbk, QString(), QStringLiteral("[1,2]"),
        QStringLiteral("{\"a\":1} x"),
    };
    for (const QString& text : texts) {
        TdcResponseContentInfo rsp;
        rsp.setRawContent(requestBody(text));
        // The body is accepted for each of these texts, even the empty one and those that are no
        // object: for long-key bodies, judging the JSON is left to TDcJson and TDcResult.
        ASSERT_TRUE(rsp.ProcessContents());
        const TDcJson fromBytes(rsp), fromText(rsp.Contents());
        EXPECT_EQ(fromBytes.IsValid(), fromText.IsValid()) << text.left(40).toStdString();
        EXPECT_EQ(fromBytes.object(), fromText.object()) << text.left(40).toStdString();
        const TDcResult replyBytes(rsp), replyText(rsp.Contents());
        EXPECT_EQ(replyBytes.IsValid(), replyText.IsValid()) << text.left(40).toStdString();
        EXPECT_EQ(replyBytes.object(), replyText.object()) << text.left(40).toStdString();
    }
}

// A body inflates at most to what an exchange can need (MaxBodyInflatedSize): a request of
// exactly that size is read, one byte more is refused (the service's test sends one padded
// with 200 MB of blanks).
TEST(LongKeyBody, InflatedSizeIsCapped)
{
    const QByteArray prefix = R"({"id":1,"method":"1","params":{})";
    const QByteArray suffix = "}";
    // The prefix has 32 bytes and the suffix 1, so the filling is the cap less 33 and the inflated
    // body meets the cap exactly.
    const int64_t fill = MaxBodyInflatedSize - prefix.size() - suffix.size();
    TdcResponseContentInfo atCap;
    atCap.setRawContent(TestSupport::PaddedLongKeyBody(prefix, fill, suffix));
    ASSERT_TRUE(atCap.ProcessContents());
    // Reading the method shows that the body at the cap arrives as usable JSON and is not merely
    // let through.
    EXPECT_EQ(TDcJson(atCap).method(), QStringLiteral("1"));
    TdcResponseContentInfo over;
    over.setRawContent(TestSupport::PaddedLongKeyBody(prefix, fill + 1, suffix));
    EXPECT_FALSE(over.ProcessContents());
}
