/*
 * Turns pasted text such as "3=31T, 5=0" into picks by match number, all or nothing: one bad item
 * discards the whole paste, while text without items gives an empty hash rather than none.
 */
#include "lottery/uPastedPicks.h"

#include <QRegularExpression>
#include <QStringList>

std::optional<QHash<int, TPastedPick>> ReadPastedPicks(const QString& text, const QString& outcomes)
{
    // The outcome characters are escaped because they land inside a character class, where "-" or
    // "]" would otherwise change the rule.
    const QRegularExpression itemRule(
        QStringLiteral("\\A\\s*(\\d+)\\s*=\\s*([%1]+)(T?)\\s*\\z").arg(QRegularExpression::escape(outcomes)));
    QHash<int, TPastedPick> picks;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = itemRule.match(item);
        bool ok = false;
        const int number = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
        // Catches both an item that breaks the rule and a number too large for int. A blank item
        // between commas (", ,") is not empty, so it fails here too.
        if (!ok)
            return std::nullopt;
        picks.insert(number, {m.captured(2), !m.captured(3).isEmpty()});
    }
    return picks;
}
