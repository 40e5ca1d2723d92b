/*
 * Builds the addresses of the winning query and the ranking and reads the documents they bring.
 * Query and Ranking each pass an address and the matching reader to Api::GetDocument, which makes
 * the job. Both readers take the counters and the list through ReadPage and supply only the step
 * that turns one entry into a record.
 */
#include "api/Winning.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/state/unt_StrFunc.h"
#include "base/wire/JsonRead.h"

#include <algorithm>

namespace Winning {
namespace {
// "c", "p" and each object of "l" (a missing list is an empty page; an entry that is no object
// is skipped).
template <typename Each>
void ReadPage(const Json& result, int64_t& count, int64_t& pages, const Each& each)
{
    // Both counters are taken as sent and not checked against the list, so count can differ from
    // the number of records read.
    count = JsonRead::Whole(result, "c");
    pages = JsonRead::Whole(result, "p");
    if (const Json* list = JsonRead::Array(result, "l"); list && list->is_array())
        for (const Json& e : *list)
            if (e.is_object())
                each(e);
}
}

int64_t JcIssueSeconds(const QString& issue)
{
    // Counts whole calendar days, so no time zone or daylight saving shifts the result:
    // "1970-01-02" gives 86400, and the fallback date, 25569 days before 1970, gives -2209161600.
    const QDate day = ParseDate(issue, TDateTime(QDate(1899, 12, 30), QTime(0, 0))).date();
    return QDate(1970, 1, 1).daysTo(day) * 86400;
}

QString QueryAddress(const TWinningQuery& q)
{
    QString url = BaseUrl + QStringLiteral("/wl") + LotTypeToPath(q.kind, q.dg)
                  + (q.test ? QStringLiteral("/spf/t") : QStringLiteral("/spf/s"));
    if (q.issue.isEmpty())
        return url;
    // Jingcai issue "1970-01-02" with page 0 and no user or filters ends in
    // "/wl/jc/spf/s-86400-1".
    const QString issue = q.kind == LotKind::Jc ? QString::number(JcIssueSeconds(q.issue))
                                                : TStrFunc::UrlUtf8Encode(q.issue);
    // One pass: an issue may itself hold "%2" once encoded.
    url += QStringLiteral("-%1-%2").arg(issue, QString::number(std::max(1, q.page)));
    if (!q.user.isEmpty())
        url += QLatin1Char('/') + TStrFunc::UrlUtf8Encode(q.user);
    // One filter that is set sends all three, since their places give them their meaning:
    // chosemode 2 alone adds "/2/0/&.0". Without a user this follows the page directly.
    if (q.chosemode != 0 || q.maketype != 0 || q.syscusttype != 0)
        url += QStringLiteral("/%1/%2/&.%3").arg(q.chosemode).arg(q.maketype).arg(q.syscusttype);
    return url;
}

QString RankingAddress(uint8_t kind, bool dg, TRankPeriod period, int page)
{
    const QChar letter = period == TRankPeriod::Month ? u'm' : period == TRankPeriod::Week ? u'w' : u'a';
    QString url = BaseUrl + QStringLiteral("/wl") + LotTypeToPath(kind, dg) + QStringLiteral("/spf/s-") + letter;
    // Page 1 is the address without a number; page 2 of the week's single match ranking ends in
    // "/spf/s-w-2".
    if (page > 1)
        url += QStringLiteral("-%1").arg(page);
    return url;
}

// Issues and records are appended and never cleared here, so r should come in fresh; a second
// document read into it would add to the first.
void ReadQuery(const Json& result, TWinningResult& r)
{
    using namespace JsonRead;
    r.b = Number(result, "b");
    r.r = Number(result, "r");
    r.rp = Number(result, "rp");
    r.rs = Whole(result, "rs");
    r.kj = Text(result, "kj");
    r.updatetime = Text(result, "updatetime");
    if (const Json* issues = Array(result, "i"); issues && issues->is_array()) {
        // Set for an empty array too, which keeps "no issues" apart from "no list sent".
        r.hasIssues = true;
        for (const Json& e : *issues)
            r.issues << AsText(e);
    }
    ReadPage(result, r.count, r.pages, [&r](const Json& e) {
        TWinningRecord w;
        w.u = Text(e, "u");
        w.unall = Text(e, "unall");
        w.cm = Text(e, "cm");
        w.fkt = Text(e, "fkt");
        w.dctype = Whole(e, "dctype");
        w.mkt = Text(e, "mkt");
        w.sctd = Text(e, "sctd");
        w.mt = Text(e, "mt");
        w.pr = Text(e, "pr");
        w.d = Text(e, "d");
        w.h = Text(e, "h");
        w.m = Text(e, "m");
        // "p" is read twice: the text keeps what was sent, the number serves for comparing with
        // the progress codes.
        w.pText = Text(e, "p");
        w.p = Whole(e, "p");
        w.dl = Boolean(e, "dl");
        w.cb = Number(e, "cb");
        w.ca = Number(e, "ca");
        w.dg = Whole(e, "dg");
        w.co = Whole(e, "co");
        w.tm = Text(e, "tm");
        w.hc = Whole(e, "hc");
        w.ha = Text(e, "ha");
        w.ra = Number(e, "ra");
        w.tb = Number(e, "tb");
        w.hc1 = Whole(e, "hc1");
        w.sp = Text(e, "sp");
        w.ggt = Text(e, "ggt");
        r.records.push_back(std::move(w));
    });
}

void ReadRanking(const Json& result, TRankingResult& r)
{
    using namespace JsonRead;
    ReadPage(result, r.count, r.pages, [&r](const Json& e) {
        // The values follow the field order of TWinnerRank. s2, s3 and s5 are all doubles, so
        // reordering the fields would swap them without a compile error.
        r.records.push_back({Text(e, "u"), Whole(e, "s1"), Number(e, "s2"), Number(e, "s3"), Number(e, "s5")});
    });
}

TApiGetJob* Query(QObject* owner, const TWinningQuery& query, std::function<void(const TWinningResult&)> done,
                  int timeoutMs)
{
    // The address is built during this call, so query need not outlive it.
    return Api::GetDocument<TWinningResult>(owner, QueryAddress(query), timeoutMs, ReadQuery, std::move(done));
}

TApiGetJob* Ranking(QObject* owner, uint8_t kind, bool dg, TRankPeriod period, int page,
                    std::function<void(const TRankingResult&)> done, int timeoutMs)
{
    return Api::GetDocument<TRankingResult>(owner, RankingAddress(kind, dg, period, page), timeoutMs, ReadRanking,
                                            std::move(done));
}
}
