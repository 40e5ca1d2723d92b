#include "base/state/unt_StrFunc.h"

#include <gtest/gtest.h>

namespace {

TEST(StrFunc, UrlUtf8EncodeWritesEachUtf8ByteOfWhatIsNotKept)
{
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral(" "), "%20"},
        {QString(QChar(0x00E9)), "%C3%A9"},
        {QString(QChar(0x0800)), "%E0%A0%80"},
        {QStringLiteral("中"), "%E4%B8%AD"},
        {QStringLiteral("aZ09-._~"), "aZ09-._~"},
        {QStringLiteral("a/b&c"), "a%2Fb%26c"},
        {QString(), ""},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(TStrFunc::UrlUtf8Encode(text), QString::fromLatin1(encoded)) << text.toStdString();
}

TEST(StrFunc, GetCharCountCountsEveryPosition)
{
    EXPECT_EQ(TStrFunc::GetCharCount(u',', QStringLiteral("1,2,3")), 2);
    EXPECT_EQ(TStrFunc::GetCharCount(u',', QString()), 0);
}
}
