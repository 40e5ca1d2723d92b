// api/OddsHistory over real HTTP against the local service's SP histories of the jingcai
// matches on sale, and the reading of a history document.
#include "ApiRun.h"

#include "api/OddsHistory.h"
#include "base/net/unt_http.h"

#include <QDateTime>

namespace {

// Fetches the SP histories of matches on sale for the plain and the handicap play, and checks the
// order of the records and that the parsed values agree with their texts. Address and Get are also
// given ids that are not plain numbers, and Read is run by itself on a small document. A match
// without a history is not an error: ok stays true and the records are empty.
class OddsHistoryApi : public ApiTest {
protected:
    static std::optional<TOddsHistory> Fetch(const QString& id, bool handicap)
    {
        return Api::RunAndGet<TOddsHistory>([&](auto done) { return OddsHistory::Get(nullptr, id, handicap, done); });
    }
};

} // namespace

TEST_F(OddsHistoryApi, HistoriesOfBothPlays)
{
    const QString id = OnSaleJcId(true);
    ASSERT_FALSE(id.isEmpty());
    const auto plain = Fetch(id, false);
    ASSERT_TRUE(plain && plain->ok) << (plain ? plain->error.toStdString() : "no end");
    ASSERT_GE(plain->records.size(), 3u);
    // Starts out invalid, so the first record is only remembered and each later one is compared
    // with the record before it.
    QDateTime newer;
    for (const TSpChange& rec : plain->records) {
        const QDateTime at = QDateTime::fromString(rec.dt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(at.isValid()) << rec.dt.toStdString();
        if (newer.isValid()) {
            EXPECT_LT(at, newer);   // newest first
        }
        newer = at;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(rec.value[k], 1.0);
            EXPECT_DOUBLE_EQ(rec.value[k], rec.text[k].toDouble());
        }
    }
    const auto handicap = Fetch(id, true);
    ASSERT_TRUE(handicap && handicap->ok);
    ASSERT_FALSE(handicap->records.empty());
    EXPECT_NE(handicap->records[0].text, plain->records[0].text);

    // A match sold only in the handicap play has no plain history; an unknown match none at all.
    for (const QString& other : {OnSaleJcId(false), QStringLiteral("999")}) {
        const auto none = Fetch(other, false);
        ASSERT_TRUE(none && none->ok) << other.toStdString();
        EXPECT_TRUE(none->records.empty());
    }
}

TEST_F(OddsHistoryApi, OnlyANumberNamesADocument)
{
    EXPECT_EQ(OddsHistory::Address(QStringLiteral("77"), false), BaseUrl + "/dz/jc/spf/sp/77");
    EXPECT_EQ(OddsHistory::Address(QStringLiteral("77"), true), BaseUrl + "/dz/jc/spf/rqsp/77");
    // An empty id, a path step, a trailing letter, a leading space, a query and U+0663, an
    // Arabic-Indic digit that a Unicode-aware test such as QChar::isDigit would let through.
    for (const QString& id : {QString(), QStringLiteral("1/../x"), QStringLiteral("12a"), QStringLiteral(" 7"),
                              QStringLiteral("7?x=1"), QStringLiteral("\u0663")}) {
        EXPECT_TRUE(OddsHistory::Address(id, false).isEmpty()) << id.toStdString();
        // Get returns null for such an id instead of a job, so callers have to check the pointer
        // before they run it.
        EXPECT_EQ(OddsHistory::Get(nullptr, id, false, {}), nullptr);
    }
}

TEST(OddsHistoryRead, RecordsUnderTheMatchId)
{
    // Match 7 mixes a price given as a string, one given as a number and one that is not numeric,
    // then a record with no prices and a number for dt. Match 8 has an object where a list
    // belongs.
    const Json result = Json::parse(
        R"({"7":[{"dt":"2026-12-15 09:05:00","spf_sp3":"1.85","spf_sp1":3.2,"spf_sp0":"x"},{"dt":5}],)"
        R"("8":{"dt":"not a list"}})");
    TOddsHistory h;
    OddsHistory::Read(result, QStringLiteral("7"), h);
    ASSERT_EQ(h.records.size(), 2u);
    EXPECT_EQ(h.records[0].dt, QStringLiteral("2026-12-15 09:05:00"));
    EXPECT_EQ(h.records[0].text, (std::array<QString, 3>{"1.85", "3.2", "x"}));
    // The index follows the outcomes 3, 1, 0. The unreadable "x" stays as text, but its value
    // becomes 0.
    EXPECT_EQ(h.records[0].value, (std::array<double, 3>{1.85, 3.2, 0}));
    // The record without prices is kept, and its numeric dt is turned into text.
    EXPECT_EQ(h.records[1].dt, QStringLiteral("5"));
    for (const char* id : {"8", "9"}) {
        // h still holds what the previous call left, at first the two records of match 7, so the
        // empty list shows that Read drops old records even when it finds none for the id.
        OddsHistory::Read(result, QString::fromLatin1(id), h);
        EXPECT_TRUE(h.records.empty()) << id;
    }
}
