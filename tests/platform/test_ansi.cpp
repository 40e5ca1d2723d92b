/*
 * Checks the conversion between Unicode text and ANSI bytes in both directions.
 */
#include "platform/AnsiCodec.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, RoundTripsChineseAndMarksMissingCharacters)
{
    const QString text = QStringLiteral("竞彩胜平负_周一001");
    const QByteArray bytes = ToAnsi(text);
    EXPECT_EQ(bytes.size(), 5 * 2 + 1 + 2 * 2 + 3);  // "竞彩胜平负", "_", "周一", "001"
    EXPECT_EQ(FromAnsi(bytes), text);
    EXPECT_EQ(ToAnsi(QStringLiteral("中")), QByteArray("\xD6\xD0"));
    // The emoji is two UTF-16 units but gives one question mark.
    EXPECT_EQ(ToAnsi(QStringLiteral("a\u20AC\U0001F600b")), QByteArray("a\x80?b"));
}
