#include "lottery/uJcSaveCode.h"

#include "lottery/uSaveCode.h"

#include <QRegularExpression>

void TJcSaveCode::Clear()
{
    FCode.clear();
    Multiple.clear();
}

void TJcSaveCode::Delete(int index)
{
    if (index < 0 || index >= FCode.size())
        return;
    FCode.removeAt(index);
    Multiple.erase(Multiple.begin() + index);
}

int64_t TJcSaveCode::GetAllMultiple() const
{
    int64_t sum = 0;
    for (int32_t m : Multiple)
        sum += m;
    return sum;
}

int64_t TJcSaveCode::GetCostFl() const
{
    int64_t sum = 0;
    for (int32_t m : Multiple)
        sum += int64_t(m) + 9;
    return sum;
}

QString TJcSaveCode::Text() const
{
    QString out;
    for (qsizetype i = 0; i < FCode.size(); ++i)
        out += FCode[i] + u':' + QString::number(Multiple[size_t(i)]) + QStringLiteral("\r\n");
    return out;
}

void TJcSaveCode::SetText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList entries = text.contains(u',') ? SplitCodeList(text) : text.split(lineBreak);
    Clear();
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        const QStringList parts = entry.split(u':');
        int32_t multiple = 1;
        if (parts.size() > 1) {
            bool ok = false;
            const int v = parts[1].toInt(&ok);
            multiple = !ok ? 1 : v >= 1000000 ? 999999 : v;
        }
        FCode << parts[0];
        Multiple.push_back(multiple);
    }
}
