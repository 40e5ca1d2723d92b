#pragma once
// Input checks of the registration and account windows. Each pattern must match the whole
// text: a value hidden on a second line, or followed by a line break, does not pass.
// Letters match without regard to case.

#include <QString>

// True when pattern matches the whole of text.
bool RegexIsMatch(const QString& pattern, const QString& text);

// "name@host.domain" in the usual letter, digit and "-+." forms.
bool IsValidEmail(const QString& text);
// 11 digits beginning 13, 14, 15 or 18.
bool IsValidMobile(const QString& text);
// Latin letters, digits, "." and the CJK ideographs U+4E00 to U+9FA5 only.
bool IsValidUserName(const QString& text);
// Five or more digits, not beginning with 0.
bool IsValidQQ(const QString& text);
// 16 to 19 digits, not beginning with 0.
bool IsValidBankCard(const QString& text);
