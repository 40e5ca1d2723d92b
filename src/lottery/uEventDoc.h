#pragma once
// The league and sale-day document of a play page ("letname5", "letname", "grpdate"): built from
// the page's match items at each load, edited by the league and date picker, and consulted by
// the match grid for every match it places.
//
//   "letname5": the nine major leagues, always present in their fixed order (count 0 at first)
//   "letname":  every other league, in order of its first counted match
//   "grpdate":  one entry per sale day {"date": "yyyy-MM-dd", "name": "周一".."周日", ...}
// Every entry carries "name", "count" and "check" (true when built).

#include "base/state/uAppVar.h"
#include "lottery/uDcList.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <functional>
#include <vector>

// How a page builds its document.
struct TEventDocRule {
    // A kick-off before this time of day belongs to the previous sale day.
    QTime DayStart = QTime(12, 0);
    // The single-match pages name the sixth major league "欧冠联赛".
    bool SingleMatchNames = false;
    // In replay every match counts; otherwise a match that kicked off before the service clock
    // is left out.
    bool Replay = false;
    // Which items count at all; empty: every item.
    std::function<bool(const TDcItem&)> Counts;
};

// The jingcai page (sale day from 12:00).
TEventDocRule JcEventRule(bool replay);
// The jingcai single-match proxy-buy page: only matches whose "spf_dg" or "rqspf_dg" is set.
TEventDocRule JcDgEventRule(bool replay);
// The single-match pages (sale day from 10:00, "欧冠联赛").
TEventDocRule DcEventRule(bool replay);

// Whether the match is sold as a single bet ("spf_dg" or "rqspf_dg" not 0).
bool JcDgOnSale(const TDcItem& item);

// The nine major leagues in their document order.
const QStringList& MajorLeagues(bool singleMatchNames);
// "周一" .. "周日".
QString WeekdayName(const QDate& day);
// The sale day of a kick-off under a day-start time.
QDate EventSaleDay(const TDateTime& kickoff, const QTime& dayStart);
// The header of a sale day starting at dayStart: "星期一" .. "星期日", a blank, "yyyy-MM-dd" and
// " [hh:mm -- 次日 hh:mm]" (jingcai " [12:00 -- 次日 12:00]", single match 10:00).
QString SaleDayCaption(const QDate& day, const QTime& dayStart = QTime(12, 0));

// A fresh document: the nine major leagues with count 0 and check true, the other two arrays empty.
Json NewEventDoc(bool singleMatchNames);
// Adds 1 to the count of the entry with this "name", or appends {"name", "count": 1, "check": true}.
void AddNameCount(Json& entries, const QString& name);
// The same keyed on "date", appending {"date", "name": WeekdayName, "count": 1, "check": true}.
void AddDateCount(Json& entries, const QDate& day);

// The document of a page's items under its rule (the service clock read once).
Json BuildEventDoc(const std::vector<TDcItemPtr>& items, const TEventDocRule& rule);

// Whether the document hides a match: the "grpdate" entry of its sale day, then its entry in
// "letname5", then in "letname", has "check" false. A missing entry hides nothing.
bool EventDocHides(const Json& doc, const QString& saleDay, const QString& league);
bool EventDocHides(const Json& doc, const TDcItem& item, const TEventDocRule& rule);
