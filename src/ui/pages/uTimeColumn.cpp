/*
 * Steps through, captions and reads the kinds of deadline; in all three functions a kind without a
 * case of its own is handled like stBuyTime.
 */
#include "ui/pages/uTimeColumn.h"

#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"

TShowTimeType NextTimeType(TShowTimeType type)
{
    switch (type) {
    case stEndTime:
        return stMakeTime;
    case stMakeTime:
        return stBuyTime;
    default:
        return stEndTime;
    }
}

QString TimeTypeCaption(TShowTimeType type)
{
    switch (type) {
    case stEndTime:
        return QStringLiteral("比赛时间");
    case stMakeTime:
        return QStringLiteral("做单截止");
    default:
        return QStringLiteral("代购截止");
    }
}

TDateTime TimeTypeDeadline(const TDcItem& item, TShowTimeType type)
{
    if (type == stEndTime)
        return item.MatchTime;
    // A missing or unreadable text gives ZeroTime, so callers compare against that value.
    return ParseDateTime(JsonRead::Text(item.Js(), type == stMakeTime ? "dt_mk" : "dt_dg"), TDcItem::ZeroTime());
}
