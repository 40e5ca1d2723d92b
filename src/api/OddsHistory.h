#pragma once
// api/OddsHistory: how the SP of one jingcai match changed, read from the service's documents
// "/dz/jc/spf/sp/<id>" (the plain play) and "/dz/jc/spf/rqsp/<id>" (the handicap play), both
// {"result": {"<id>": [{"dt", "spf_sp3", "spf_sp1", "spf_sp0"}, ...]}}, newest first.
//
// Main thread. Get makes an api/ApiGet job and returns it NOT started; its end hands a
// TOddsHistory to done on the main thread (bound to owner when given), also when the GET failed
// or timed out. Members are read through base/wire/JsonRead: SPs sent as numbers or as text.

#include "api/ApiGet.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// One record: when the SPs were set and the three SPs (home win, draw, away win).
struct TSpChange {
    QString dt;                      // as sent ("yyyy-MM-dd HH:mm:ss")
    std::array<QString, 3> text;     // the SPs as sent, for showing
    std::array<double, 3> value{};   // the SPs as numbers, for comparing (0 when unreadable)
};

struct TOddsHistory : TApiStatus {
    std::vector<TSpChange> records;     // newest first; empty for a match not sold in the play
};

namespace OddsHistory {
using TDone = std::function<void(const TOddsHistory&)>;

// The document's address under BaseUrl; empty unless matchId is a number (digits only), so the
// id never names a path of its own.
QString Address(const QString& matchId, bool handicap);
// Fills history.records from the envelope's "result": the list under matchId (no list: none).
void Read(const Json& result, const QString& matchId, TOddsHistory& history);
// The GET of the history of matchId; null when matchId is no number (see Address).
[[nodiscard]] TApiGetJob* Get(QObject* owner, const QString& matchId, bool handicap, TDone done,
                int timeoutMs = Api::DefaultGetTimeoutMs);
}
