/*
 * Builds and queries a JSON filter document that counts matches per league and per sale day, with
 * a "check" flag on each entry. BuildEventDoc starts from NewEventDoc, drops the items its rule
 * excludes, and counts every remaining match once under its league ("letname5" for major leagues,
 * "letname" for others) and once under "grpdate". EventDocHides looks a match up in those arrays
 * and hides it when an entry is unchecked. Building and testing need the same rule, because its
 * day start decides the date key.
 */
#include "lottery/uEventDoc.h"
#include "base/wire/JsonRead.h"

namespace {

const QString kEventDayFormat = QStringLiteral("yyyy-MM-dd");

// The first entry of an array whose member key equals value; nullptr when none.
const Json* FindEntry(const Json& doc, const char* array, const char* key, const QString& value)
{
    if (!doc.is_object())
        return nullptr;
    const auto arr = doc.find(array);
    if (arr == doc.end() || !arr->is_array())
        return nullptr;
    const std::string wanted = value.toStdString();
    for (const Json& e : *arr) {
        if (!e.is_object())
            continue;
        const auto v = e.find(key);
        if (v != e.end() && v->is_string() && v->get_ref<const std::string&>() == wanted)
            return &e;
    }
    return nullptr;
}

// Only an explicit false counts: a missing entry, a missing flag or a non-boolean flag reads as
// checked, so unknown leagues and days stay visible.
bool Unchecked(const Json* entry)
{
    if (!entry)
        return false;
    const auto c = entry->find("check");
    return c != entry->end() && c->is_boolean() && !c->get<bool>();
}

// The result points into the array, so use it before the next push_back, which may move the
// entries.
Json* FindMutable(Json& entries, const char* key, const std::string& value)
{
    for (Json& e : entries) {
        if (!e.is_object())
            continue;
        const auto v = e.find(key);
        if (v != e.end() && v->is_string() && v->get_ref<const std::string&>() == value)
            return &e;
    }
    return nullptr;
}

// A missing or non-numeric count is taken as 0 and becomes 1; the "check" flag is left as it was.
void Increment(Json& entry)
{
    const auto c = entry.find("count");
    entry["count"] = (c != entry.end() && c->is_number() ? c->get<int64_t>() : 0) + 1;
}

} // namespace

TEventDocRule JcEventRule(bool replay)
{
    TEventDocRule rule;
    rule.Replay = replay;
    return rule;
}

TEventDocRule JcDgEventRule(bool replay)
{
    TEventDocRule rule;
    rule.Replay = replay;
    rule.Counts = JcDgOnSale;
    return rule;
}

TEventDocRule DcEventRule(bool replay)
{
    TEventDocRule rule;
    rule.DayStart = QTime(10, 0);
    rule.SingleMatchNames = true;
    rule.Replay = replay;
    return rule;
}

bool JcDgOnSale(const TDcItem& item)
{
    return JsonRead::Whole(item.Js(), "spf_dg") != 0 || JsonRead::Whole(item.Js(), "rqspf_dg") != 0;
}

const QStringList& MajorLeagues(bool singleMatchNames)
{
    static const QStringList jc = {QStringLiteral("意甲"), QStringLiteral("英超"), QStringLiteral("西甲"),
                                   QStringLiteral("德甲"), QStringLiteral("法甲"), QStringLiteral("欧冠"),
                                   QStringLiteral("世界杯"), QStringLiteral("欧洲杯"), QStringLiteral("欧罗巴")};
    static const QStringList dc = [] {
        // Slot 5 is replaced by position, so reordering jc would overwrite a different league
        // here.
        QStringList l = jc;
        l[5] = QStringLiteral("欧冠联赛");
        return l;
    }();
    return singleMatchNames ? dc : jc;
}

QString WeekdayName(const QDate& day)
{
    static const QStringList names = {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                      QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                      QStringLiteral("周日")};
    // Qt numbers Monday 1 to Sunday 7 and gives 0 for an invalid date, which yields an empty name.
    const int d = day.dayOfWeek();
    return d >= 1 && d <= 7 ? names[d - 1] : QString();
}

QString SaleDayCaption(const QDate& day, const QTime& dayStart)
{
    // "周三" names the day as "星期三".
    const QString shortName = WeekdayName(day);
    const QString name = shortName.isEmpty() ? QString() : QStringLiteral("星期") + shortName.mid(1);
    return name + QLatin1Char(' ') + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" [%1 -- 次日 %1]").arg(dayStart.toString(QStringLiteral("hh:mm")));
}

QDate EventSaleDay(const TDateTime& kickoff, const QTime& dayStart)
{
    const QDate day = kickoff.date();
    // With a 10:00 start, a kick-off at 09:59 on the 5th belongs to the 4th, and one at exactly
    // 10:00 to the 5th.
    return kickoff.time() < dayStart ? day.addDays(-1) : day;
}

Json NewEventDoc(bool singleMatchNames)
{
    Json doc = Json::object();
    Json majors = Json::array();
    // Major leagues are entered up front with count 0, so they are listed in this order even when
    // no match is counted.
    for (const QString& name : MajorLeagues(singleMatchNames))
        majors.push_back(Json{{"name", name.toStdString()}, {"count", 0}, {"check", true}});
    doc["letname5"] = std::move(majors);
    doc["letname"] = Json::array();
    doc["grpdate"] = Json::array();
    return doc;
}

void AddNameCount(Json& entries, const QString& name)
{
    // A null value, as operator[] creates for an absent key, becomes an empty array here.
    if (!entries.is_array())
        entries = Json::array();
    const std::string key = name.toStdString();
    if (Json* e = FindMutable(entries, "name", key))
        Increment(*e);
    else
        entries.push_back(Json{{"name", key}, {"count", 1}, {"check", true}});
}

void AddDateCount(Json& entries, const QDate& day)
{
    if (!entries.is_array())
        entries = Json::array();
    const std::string key = day.toString(kEventDayFormat).toStdString();
    if (Json* e = FindMutable(entries, "date", key))
        Increment(*e);
    else
        entries.push_back(
            Json{{"date", key}, {"name", WeekdayName(day).toStdString()}, {"count", 1}, {"check", true}});
}

Json BuildEventDoc(const std::vector<TDcItemPtr>& items, const TEventDocRule& rule)
{
    Json doc = NewEventDoc(rule.SingleMatchNames);
    const TDateTime now = GetServerTime();
    const QStringList& majors = MajorLeagues(rule.SingleMatchNames);
    for (const TDcItemPtr& item : items) {
        // A rule without a Counts test accepts every non-null item.
        if (!item || (rule.Counts && !rule.Counts(*item)))
            continue;
        // A kick-off exactly at now still counts; replay keeps past matches too.
        if (!rule.Replay && item->MatchTime < now)
            continue;
        // The majors come from the same flag as the document's initial entries, so a major league
        // increments its existing entry.
        AddNameCount(doc[majors.contains(item->Match) ? "letname5" : "letname"], item->Match);
        AddDateCount(doc["grpdate"], EventSaleDay(item->MatchTime, rule.DayStart));
    }
    return doc;
}

bool EventDocHides(const Json& doc, const QString& saleDay, const QString& league)
{
    return Unchecked(FindEntry(doc, "grpdate", "date", saleDay))
        || Unchecked(FindEntry(doc, "letname5", "name", league))
        || Unchecked(FindEntry(doc, "letname", "name", league));
}

bool EventDocHides(const Json& doc, const TDcItem& item, const TEventDocRule& rule)
{
    // The day text must match the format AddDateCount writes, or the lookup finds nothing and the
    // day's flag is ignored.
    return EventDocHides(doc, EventSaleDay(item.MatchTime, rule.DayStart).toString(kEventDayFormat), item.Match);
}
