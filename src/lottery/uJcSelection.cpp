/*
 * Builds up a page's selection one match at a time and moves it between holders. Add appends to
 * each text and list in step, so the same index means the same match throughout, and Count is
 * taken from numbers. A move leaves the source empty and ready for reuse.
 */
#include "lottery/uJcSelection.h"

#include "lottery/uLotVocab.h"
#include "lottery/uSaveCode.h"

#include <utility>

TJcSelection::TJcSelection(TJcSelection&& other) noexcept
{
    *this = std::move(other);
}

TJcSelection& TJcSelection::operator=(TJcSelection&& other) noexcept
{
    if (this == &other)
        return *this;
    ids = std::move(other.ids);
    first = std::exchange(other.first, -1);
    last = std::exchange(other.last, -1);
    text = std::move(other.text);
    names = std::move(other.names);
    dateIds = std::move(other.dateIds);
    numbers = std::move(other.numbers);
    positions = std::move(other.positions);
    items.Clear();
    items.Swap(other.items);
    // Moved-from strings and lists are valid but their content is unspecified, so the source is
    // reset explicitly.
    other.Clear();
    return *this;
}

QString TJcSelection::RequestForm() const
{
    return SelectionToDanTuoText(text);
}

void TJcSelection::Add(const TDcItem& item, int position, const QString& picks, bool banker)
{
    QStringList chars;
    for (QChar c : picks)
        chars << QString(c);
    if (!text.isEmpty())
        text += QLatin1Char(',');
    // Count still excludes this match because numbers grows further down, so it is the 0-based
    // place. A first match with picks "31" and no banker gives "0=3/1/F".
    text += QStringLiteral("%1=%2/%3").arg(Count()).arg(chars.join(QLatin1Char('/')),
                                                         banker ? QStringLiteral("T") : QStringLiteral("F"));
    if (!ids.isEmpty())
        ids += QLatin1Char(',');
    ids += QString::number(item.id);
    names << item.Hosts + QStringLiteral(" VS ") + item.Away;
    dateIds << JcMatchDateCode(item.Index, item.MatchTime);
    numbers << QString::number(item.Index);
    positions << QString::number(position);
    // Positions arrive 1-based and are stored 0-based: a first match at position 5 sets first to
    // 4.
    if (first < 0)
        first = position - 1;
    last = position - 1;
    items.AddItem()->Load(&item);
}

void TJcSelection::Clear()
{
    ids.clear();
    first = last = -1;
    text.clear();
    names.clear();
    dateIds.clear();
    numbers.clear();
    positions.clear();
    items.Clear();
}
