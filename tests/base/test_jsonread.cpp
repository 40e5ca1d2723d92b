/*
 * Checks how the JsonRead readers turn loosely typed members into text, numbers, whole numbers and
 * booleans. A table names a member of one shared document and the answer of each reader, and a
 * loop runs each row with and without fallbacks. The other tests cover values that are no object
 * and stepping through nested members.
 */
#include "base/wire/JsonRead.h"

#include <gtest/gtest.h>
#include <optional>

// Every reading rule of JsonRead over one document: each row names a member and what each
// reader makes of it.
namespace {

const char* const kDoc = R"({
  "int": 42, "neg": -7, "float": 2.5, "wholeFloat": 3.0, "bigFloat": 1e30,
  "maxInt": 9223372036854775807, "tooBig": 18446744073709551615,
  "text": "abc", "blanks": "  a b  ", "numText": "2.5", "numTextBlanks": "  7 ",
  "bigText": "9007199254740993", "wholeText": "3.0", "fracText": "3.5", "commaText": "2,5",
  "infText": "inf", "emptyText": "", "yes": "TRUE ", "no": " 0", "t": true, "f": false,
  "nul": null, "arr": [1, "x"], "obj": {"a": {"b": "deep"}}
})";

// An empty optional means the reader refuses the value, so the caller's fallback applies.
struct Row {
    const char* key;
    const char* text;                  // Text(..)
    std::optional<double> number;      // NumberMember(..)
    std::optional<int64_t> whole;      // WholeMember(..)
    std::optional<bool> boolean;       // Boolean with no answer -> nullopt
};

// Whole numbers must not pass through double: 9007199254740993 is 2^53 + 1, which a double rounds
// to ...992. The value 1e30 has no fraction but exceeds int64, so it is refused, while 3.0 reads
// as 3. As booleans, non-zero JSON numbers are true, yet the text "2.5" gives no answer; "TRUE "
// and " 0" do, blanks and case aside.
const Row kRows[] = {
    {"missing", "", std::nullopt, std::nullopt, std::nullopt},
    {"nul", "", std::nullopt, std::nullopt, std::nullopt},
    {"int", "42", 42, 42, true},
    {"neg", "-7", -7, -7, true},
    {"float", "2.5", 2.5, std::nullopt, true},
    {"wholeFloat", "3", 3, 3, true},
    {"bigFloat", "1e+30", 1e30, std::nullopt, true},
    {"maxInt", "9223372036854775807", 9223372036854775807.0, INT64_MAX, true},
    {"tooBig", "18446744073709551615", 18446744073709551615.0, std::nullopt, true},
    {"text", "abc", std::nullopt, std::nullopt, std::nullopt},
    {"blanks", "  a b  ", std::nullopt, std::nullopt, std::nullopt},
    {"numText", "2.5", 2.5, std::nullopt, std::nullopt},
    {"numTextBlanks", "  7 ", 7, 7, std::nullopt},
    {"bigText", "9007199254740993", 9007199254740993.0, int64_t(9007199254740993LL), std::nullopt},
    {"wholeText", "3.0", 3, 3, std::nullopt},
    {"fracText", "3.5", 3.5, std::nullopt, std::nullopt},
    {"commaText", "2,5", std::nullopt, std::nullopt, std::nullopt},
    {"infText", "inf", std::nullopt, std::nullopt, std::nullopt},
    {"emptyText", "", std::nullopt, std::nullopt, std::nullopt},
    {"yes", "TRUE ", std::nullopt, std::nullopt, true},
    {"no", " 0", 0, 0, false},
    {"t", "true", std::nullopt, std::nullopt, true},
    {"f", "false", std::nullopt, std::nullopt, false},
    {"arr", "[1,\"x\"]", std::nullopt, std::nullopt, std::nullopt},
    {"obj", "{\"a\":{\"b\":\"deep\"}}", std::nullopt, std::nullopt, std::nullopt},
};

// A failed parse is reported here, but the test goes on with whatever the document then holds.
Json Doc()
{
    Json doc;
    EXPECT_TRUE(ParseJson(kDoc, doc));
    return doc;
}

} // namespace

TEST(JsonRead, MemberRulesTable)
{
    const Json doc = Doc();
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(JsonRead::Text(doc, r.key), QString::fromUtf8(r.text));
        EXPECT_EQ(JsonRead::NumberMember(doc, r.key), r.number);
        EXPECT_EQ(JsonRead::WholeMember(doc, r.key), r.whole);
        // The fallbacks stand in exactly where the value does not read.
        EXPECT_EQ(JsonRead::Number(doc, r.key, -99), r.number.value_or(-99));
        EXPECT_EQ(JsonRead::Whole(doc, r.key, -99), r.whole.value_or(-99));
        // Both fallbacks are tried because a single one could not tell a value read as false from
        // one not read at all.
        EXPECT_EQ(JsonRead::Boolean(doc, r.key, false), r.boolean.value_or(false));
        EXPECT_EQ(JsonRead::Boolean(doc, r.key, true), r.boolean.value_or(true));
    }
    // Missing and null members give the caller's text fallback; present ones never do.
    EXPECT_EQ(JsonRead::Text(doc, "nul", QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(JsonRead::Text(doc, "emptyText", QStringLiteral("-")), QString());
}

TEST(JsonRead, NoObjectMeansMissing)
{
    // The second text is a string equal to the key, which must not count as having the member.
    for (const char* text : {"[1,2]", "\"int\"", "7", "null"}) {
        SCOPED_TRACE(text);
        Json v;
        ASSERT_TRUE(ParseJson(text, v));
        EXPECT_EQ(JsonRead::Member(v, "int"), nullptr);
        EXPECT_TRUE(JsonRead::At(v, "int").is_null());
        EXPECT_EQ(JsonRead::Text(v, "int"), QString());
        EXPECT_EQ(JsonRead::Whole(v, "int", 5), 5);
        EXPECT_EQ(JsonRead::Path(v, {QStringLiteral("a")}), nullptr);
    }
}

TEST(JsonRead, PathsAndKinds)
{
    const Json doc = Doc();
    const Json* deep = JsonRead::Path(doc, {QStringLiteral("obj"), QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(JsonRead::AsText(*deep), QStringLiteral("deep"));
    // An empty path gives the document itself, by address. Results point into doc, so it has to
    // outlive them.
    EXPECT_EQ(JsonRead::Path(doc, {}), &doc);
    // A step into something that is no object, or a missing or null step, ends the path.
    EXPECT_EQ(JsonRead::Path(doc, {QStringLiteral("obj"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
              nullptr);
    // Array positions are not steps: "0" does not select the first element.
    EXPECT_EQ(JsonRead::Path(doc, {QStringLiteral("arr"), QStringLiteral("0")}), nullptr);
    EXPECT_EQ(JsonRead::Path(doc, {QStringLiteral("nul")}), nullptr);

    // Array() and Object() give a null pointer when the member is of another kind, so callers must
    // test before use.
    EXPECT_NE(JsonRead::Array(doc, "arr"), nullptr);
    EXPECT_EQ(JsonRead::Array(doc, "obj"), nullptr);
    EXPECT_NE(JsonRead::Object(doc, "obj"), nullptr);
    EXPECT_EQ(JsonRead::Object(doc, "text"), nullptr);
}
