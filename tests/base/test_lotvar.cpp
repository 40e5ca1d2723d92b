/*
 * Checks the tables that turn a lot kind and its proxy flag into a path, a name and a selector
 * index, and then the shared application variables. The lookups are plain calls on their
 * arguments. The AppVar tests write global variables and do not restore them, so each sets the
 * values it needs first.
 */
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"

#include <gtest/gtest.h>

TEST(LotVar, PathsByKindAndProxyFlag)
{
    struct Case { uint8_t kind; bool proxy; const char* path; };
    const Case cases[] = {
        {1, false, ""}, {3, true, ""}, {2, false, "/dcsf"}, {10, false, "/jc"}, {10, true, "/jc/dg"},
        {11, false, ""}, {20, false, "/r9"}, {21, true, "/zc"}, {0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotTypeToPath(c.kind, c.proxy), QString::fromUtf8(c.path)) << int(c.kind) << c.proxy;
}

TEST(LotVar, NamesUseTheLowSevenBits)
{
    // Values from 128 up carry the top bit: 148 is 128 + 20 and is named like 20, and 129 is 128 +
    // 1 and is named like 1.
    struct Case { uint8_t kind; const char* name; };
    const Case cases[] = {
        {0, "竞彩"}, {1, "北单"}, {2, "胜负过关"}, {3, "北单比分"}, {10, "竞彩"}, {11, "竞彩"},
        {20, "任九"}, {148, "任九"}, {21, "胜负彩"}, {129, "北单"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotTypeName(c.kind), QString::fromUtf8(c.name)) << int(c.kind);
}

TEST(LotVar, SelectorIndexesAndBack)
{
    EXPECT_EQ(LotIndexToType(0), (LotTypeAndProxy{1, false}));
    // Indexes outside 0 to 4 fall back to the answer for index 0.
    EXPECT_EQ(LotIndexToType(7), (LotTypeAndProxy{1, false}));
    EXPECT_EQ(LotIndexToType(-1), (LotTypeAndProxy{1, false}));
    EXPECT_EQ(LotIndexToType(1), (LotTypeAndProxy{2, false}));
    EXPECT_EQ(LotIndexToType(2), (LotTypeAndProxy{10, false}));
    EXPECT_EQ(LotIndexToType(3), (LotTypeAndProxy{20, false}));
    EXPECT_EQ(LotIndexToType(4), (LotTypeAndProxy{10, true}));
    for (int i = 0; i <= 4; ++i) {
        const LotTypeAndProxy t = LotIndexToType(i);
        EXPECT_EQ(LotTypeToIndex(t.kind, t.proxy), i);
    }
    // No selector index yields kind 3; on the way back it shares the entries of kind 10, 2 without
    // the proxy flag and 4 with it.
    EXPECT_EQ(LotTypeToIndex(3, false), 2);
    EXPECT_EQ(LotTypeToIndex(3, true), 4);
    EXPECT_EQ(LotTypeToIndex(1, true), 0);
}

TEST(AppVar, ServiceUrlsDeriveFromBaseUrl)
{
    // BaseUrl comes first, because InitServiceUrls() builds the other addresses from it.
    BaseUrl = QStringLiteral("http://127.0.0.1:9");
    InitServiceUrls();
    EXPECT_EQ(MatchDataUrl, "http://127.0.0.1:9/dz/");
    EXPECT_EQ(VersionUrl, "http://127.0.0.1:9/news/version/1");
    EXPECT_EQ(ReqUrl, "http://127.0.0.1:9/f/");
    EXPECT_EQ(JsonUrl, "http://127.0.0.1:9/json/");
    EXPECT_EQ(CodeDownUrl, "http://127.0.0.1:9/dl/co2/");
}

TEST(AppVar, CurPlanIdAndFilterPlanIdAreOneValue)
{
    FilterPlanId = 0;
    CurPlanId = 4711;
    EXPECT_EQ(FilterPlanId, 4711);
    FilterPlanId = 5;
    EXPECT_EQ(CurPlanId, 5);
}
