/*
 * Filters the text typed into priority edits and converts between such texts and numbers.
 * PriorityRange and DecimalOr both rest on ParseDecimal, which leaves its output alone when it
 * fails.
 */
#include "ui/codes/uPriorityEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

TPriorityValidator::TPriorityValidator(QObject* parent) : QValidator(parent) {}

bool TPriorityValidator::Accepts(const QString& text)
{
    // Ends in \z and not $, which would also match before a trailing line break. Empty text and
    // "." pass.
    static const QRegularExpression rule(QStringLiteral("\\A[0-9]*(\\.[0-9]{0,2})?\\z"));
    return rule.match(text).hasMatch();
}

QValidator::State TPriorityValidator::validate(QString& input, int&) const
{
    // Never Intermediate: a QLineEdit refuses a key whose result is Invalid.
    return Accepts(input) ? Acceptable : Invalid;
}

void UsePriorityFilter(QLineEdit* edit)
{
    if (edit)
        edit->setValidator(new TPriorityValidator(edit));
}

bool ParseDecimal(const QString& text, double& value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double DecimalOr(const QString& text, double fallback)
{
    double v = fallback;
    return ParseDecimal(text, v) ? v : fallback;
}

QString GeneralNumberText(double value)
{
    // Fifteen significant digits, no trailing zeros.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

bool PriorityRange(const QString& lowest, const QString& highest, double& min, double& max)
{
    if (!ParseDecimal(lowest, min))
        min = -1;
    if (!ParseDecimal(highest, max))
        max = -1;
    // A bound below 0 counts as none: "5" and "" give 5 and -1, which passes.
    return !(min >= 0 && max >= 0 && min > max);
}
