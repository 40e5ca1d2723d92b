// The SP history of a jingcai match: "/dz/jc/spf/sp/<id>" (plain play) and "/dz/jc/spf/rqsp/<id>"
// (handicap play) answer {"result": {"<id>": [{"dt", "spf_sp3", "spf_sp1", "spf_sp0"}, ...]}},
// newest first. The newest record holds the match's current SPs; older ones step back in time
// by a few hours each, with rises, falls and unchanged values, derived from the id alone so a
// match always shows the same history. A match not sold in the play, or an unknown id, has an
// empty history.

#include "MatchDocs.h"
#include "ServiceRoutes.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

uint64_t Mix(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

double Number(const Json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>()).toDouble();
    return 0;
}

std::string SpText(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

Json History(const QString& id, bool handicap, const QDateTime& now)
{
    const Json doc = MatchDocs::JcMatchData(id, now.date());
    const Json* match = nullptr;
    if (doc.contains("matchs") && doc["matchs"].contains("C") && !doc["matchs"]["C"]["list"].empty())
        match = &doc["matchs"]["C"]["list"][0];
    Json records = Json::array();
    if (!match)
        return records;
    const char* keys[3] = {"spf_sp3", "spf_sp1", "spf_sp0"};
    const char* source[3] = {"spf_rqsp3", "spf_rqsp1", "spf_rqsp0"};
    double sp[3];
    for (int k = 0; k < 3; ++k)
        sp[k] = Number((*match)[handicap ? source[k] : keys[k]]);
    if (sp[0] <= 0 || sp[1] <= 0 || sp[2] <= 0)
        return records;   // not on sale in this play

    const uint64_t hash = Mix(id.toULongLong() * 2 + (handicap ? 1 : 0));
    const QDateTime kickoff = QDateTime::fromString(
        QString::fromStdString((*match).value("dt", std::string())), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QDateTime at = now.addSecs(-qint64(hash % 50) * 60);
    if (kickoff.isValid() && kickoff.addSecs(-40 * 60) < at)
        at = kickoff.addSecs(-40 * 60);
    const int count = 3 + int(hash % 5);
    for (int r = 0; r < count; ++r) {
        Json rec = Json::object();
        rec["dt"] = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        for (int k = 0; k < 3; ++k)
            rec[keys[k]] = SpText(sp[k]);
        records.push_back(std::move(rec));
        // The record before: each SP a little higher, lower or the same; the home and away
        // SPs move against each other, as the market does.
        const uint64_t step = Mix(hash + uint64_t(r) + 1);
        const int move = int(step % 3) - 1;          // -1, 0, 1
        const double size = 0.05 * double(1 + (step >> 8) % 3);
        sp[0] = std::max(1.01, sp[0] - move * size);
        sp[2] = std::max(1.01, sp[2] + move * size);
        if ((step >> 16) % 2)
            sp[1] = std::max(1.01, sp[1] + (((step >> 17) % 2) ? 0.05 : -0.05));
        at = at.addSecs(-qint64(4 + (step >> 24) % 8) * 3600 - qint64((step >> 32) % 60) * 60);
    }
    return records;
}

} // namespace

VORNEX_SERVICE_MODULE(registerSpHistoryDocs)
{
    vsvc::registerGetRoute("/dz/jc/spf/(sp|rqsp)/([0-9]+)", [](const vsvc::GetRequest& req) {
        const QString id = QString::fromStdString(req.matches[2]);
        Json result = Json::object();
        result[id.toStdString()] = History(id, req.matches[1] == "rqsp", req.now);
        return vsvc::GetReply::result(result);
    });
}
