/*
 * Fetches the SP history of a match and turns it into records. Get has Address check the id and
 * build the URL, then starts from a GET job whose reply goes through Read, which looks up the list
 * by the same match id.
 */
#include "api/OddsHistory.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

namespace {
const char* const SpKeys[3] = {"spf_sp3", "spf_sp1", "spf_sp0"};
}

namespace OddsHistory {

QString Address(const QString& matchId, bool handicap)
{
    if (matchId.isEmpty())
        return QString();
    // Compares against ASCII digits, so digits of other scripts are refused too. Id "123" with
    // handicap set gives BaseUrl + "/dz/jc/spf/rqsp/123".
    for (QChar c : matchId)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    return BaseUrl + (handicap ? QStringLiteral("/dz/jc/spf/rqsp/") : QStringLiteral("/dz/jc/spf/sp/")) + matchId;
}

void Read(const Json& result, const QString& matchId, TOddsHistory& history)
{
    // Cleared before the lookup, so a reused history holds no old records when the list is absent.
    history.records.clear();
    const Json* list = JsonRead::Member(result, matchId.toStdString().c_str());
    if (!list || !list->is_array())
        return;
    history.records.reserve(list->size());
    for (const Json& rec : *list) {
        TSpChange change;
        change.dt = JsonRead::Text(rec, "dt");
        for (int k = 0; k < 3; ++k) {
            // Text and number come from the same member: "2.10" stays "2.10" for showing while its
            // value compares as 2.1.
            change.text[k] = JsonRead::Text(rec, SpKeys[k]);
            change.value[k] = JsonRead::Number(rec, SpKeys[k]);
        }
        history.records.push_back(std::move(change));
    }
}

TApiGetJob* Get(QObject* owner, const QString& matchId, bool handicap, TDone done, int timeoutMs)
{
    // On a refused id no job exists and done is not called, so callers must check for null.
    const QString url = Address(matchId, handicap);
    if (url.isEmpty())
        return nullptr;
    return Api::GetDocument<TOddsHistory>(
        owner, url, timeoutMs,
        [matchId](const Json& result, TOddsHistory& history) { Read(result, matchId, history); },
        std::move(done));
}
}
