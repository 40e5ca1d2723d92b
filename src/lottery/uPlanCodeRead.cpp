/*
 * Splits pieces of a plan's selection text into labels, name-value pairs, per-match items and
 * lines. The functions are independent, keep no state and refuse nothing: odd input still gives a
 * result.
 */
#include "lottery/uPlanCodeRead.h"

namespace PlanCodeRead {

QString PassRowText(QString passTypes)
{
    return QStringLiteral("过关方式:") + passTypes.replace(QLatin1Char('*'), QStringLiteral("串"));
}

QHash<QString, QString> NameValues(const QString& marked)
{
    QHash<QString, QString> out;
    for (const QString& item : marked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, and only the name is trimmed. An item without "=" is kept
        // under its own text with a null value.
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? item : item.left(eq)).trimmed();
        if (!out.contains(name))
            out.insert(name, eq < 0 ? QString() : item.mid(eq + 1));
    }
    return out;
}

QStringList CompactItems(const QString& text)
{
    QStringList items;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('(')) {
            items << QString(text[i]);
            continue;
        }
        // "3(10)1" gives "3", "10", "1". A missing ")" makes the rest of the text one item, and
        // "()" gives an empty item, so later matches keep their positions.
        const qsizetype close = text.indexOf(QLatin1Char(')'), i + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        items << text.mid(i + 1, end - i - 1);
        // Stands on the ")" so that the loop's own step moves past it.
        i = end;
    }
    return items;
}

QStringList CodeLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString t = line.trimmed(); !t.isEmpty())
            lines << t;
    return lines;
}
}
