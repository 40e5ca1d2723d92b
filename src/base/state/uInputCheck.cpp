/*
 * Tests a text against a regular expression, either one passed by the caller or one of the fixed
 * patterns below. Both routes go through compile, which anchors the pattern, and then matches. The
 * fixed patterns sit in function-local statics, so they are compiled at the first call and kept,
 * while RegexIsMatch compiles its pattern anew at each call.
 */
#include "base/state/uInputCheck.h"

#include <QRegularExpression>

namespace {
QRegularExpression compile(const QString& pattern)
{
    // anchoredPattern wraps the pattern in \A(?:...)\z: "$" alone would also accept a text that
    // ends in a line break.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

bool matches(const QRegularExpression& re, const QString& text)
{
    // A pattern that does not compile answers false for any text.
    return re.isValid() && re.match(text).hasMatch();
}
}

bool RegexIsMatch(const QString& pattern, const QString& text)
{
    return matches(compile(pattern), text);
}

bool IsValidEmail(const QString& text)
{
    // Without the Unicode property option \w means ASCII letters, digits and the underscore.
    static const QRegularExpression re = compile(QStringLiteral(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)"));
    return matches(re, text);
}

bool IsValidMobile(const QString& text)
{
    static const QRegularExpression re = compile(QStringLiteral(R"(^(14|13|18|15)\d{9}$)"));
    return matches(re, text);
}

bool IsValidUserName(const QString& text)
{
    static const QRegularExpression re =
        compile(QStringLiteral(R"(^(?!_)(?!.*?_$)[a-zA-Z0-9.\x{4E00}-\x{9FA5}]+$)"));
    return matches(re, text);
}

bool IsValidQQ(const QString& text)
{
    static const QRegularExpression re = compile(QStringLiteral(R"(^[1-9][0-9]{4,}$)"));
    return matches(re, text);
}

bool IsValidBankCard(const QString& text)
{
    static const QRegularExpression re = compile(QStringLiteral(R"(^[1-9][0-9]{15,18}$)"));
    return matches(re, text);
}
