/*
 * Keeps a code list and its multiples in two parallel lists and converts them to and from text.
 * SetText replaces the whole content, and both of its input forms go through the same entry
 * parser. Multiple is public, so whoever changes it directly must keep it as long as FCode, since
 * Text and Delete index both by the same position.
 */
#include "lottery/uJcSaveCode.h"

#include "lottery/uSaveCode.h"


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
    // The first multiple costs 10 and the others 1 each, so a multiple of 5 costs 5 + 9 = 14.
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
    Clear();
    const auto add = [this](QStringView entry) {
        if (entry.isEmpty())
            return;
        const qsizetype colon = entry.indexOf(u':');
        int32_t multiple = 1;
        if (colon >= 0) {
            QStringView second = entry.mid(colon + 1);
            second = second.left(second.indexOf(u':'));   // the whole rest when there is no third part
            bool ok = false;
            const int v = second.toInt(&ok);
            multiple = !ok ? 1 : v >= 1000000 ? 999999 : v;
        }
        // Without a colon the position is -1, and left(-1) yields the whole entry.
        FCode << entry.left(colon).toString();
        Multiple.push_back(multiple);
    };
    if (text.contains(u',')) {
        for (const QString& entry : SplitCodeList(text))
            add(entry);
        return;
    }
    // Lines end in CR LF, CR or LF.
    const QStringView all(text);
    qsizetype start = 0;
    // Running one step past the last character adds a final line that has no line end.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != u'\r' && all[i] != u'\n')
            continue;
        add(all.mid(start, i - start));
        if (i + 1 < all.size() && all[i] == u'\r' && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}
