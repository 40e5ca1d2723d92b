// The web site's match-analysis service and pages for the jingcai matches of the demo data.
//
//   /mapi?msg=<packed request>   msg: the URL-decoded text is the Base64 of the zlib stream of
//                                <?xml ...?><Req sid="20003" ...><query lotyid="6" mid="ID"/></Req>
//                                answer {"code": "0000", "res": {"h", "a", "f", "o"}}: the recent
//                                form of both teams and of their meetings ("W", "D", "L") and three
//                                odds; code "1001" for a match it does not know, "1002" for a
//                                message it cannot read
//   /web/analysis/<id>           the analysis page the rows' "进入详细页" opens
#include "MatchDocs.h"
#include "ServiceRoutes.h"

#include "base/wire/DcFun.h"
#include "base/wire/WireJson.h"

#include <QXmlStreamReader>
#include <array>

namespace {

using Json = nlohmann::ordered_json;

// The match element of a jingcai match the proxy-buy documents serve (sale days from four days
// back to the last day on sale); null when there is none.
Json FindJcMatch(int64_t id, const QDate& today)
{
    std::vector<Json> docs{MatchDocs::JcResult(true, QString(), today)};
    for (int d = 1; d <= 4; ++d)
        docs.push_back(MatchDocs::JcResult(true, today.addDays(-d).toString(QStringLiteral("yyMMdd")), today));
    for (const Json& doc : docs) {
        const Json& list = doc["matchs"]["C"]["list"];
        for (const Json& e : list)
            if (e.value("i", int64_t(0)) == id)
                return e;
    }
    return nullptr;
}

// Reads the request; false for anything but one query of lottery 6 under sid 20003.
bool ReadRequest(const std::string& msg, QString& mid)
{
    const QString xml = ZipBase64Decode(QString::fromStdString(msg));
    if (xml.isEmpty())
        return false;
    QXmlStreamReader reader(xml);
    bool inReq = false, found = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("Req")) {
            inReq = reader.attributes().value(QLatin1String("sid")) == QLatin1String("20003");
        } else if (reader.name() == QLatin1String("query") && inReq && !found) {
            const auto attrs = reader.attributes();
            if (attrs.value(QLatin1String("lotyid")) != QLatin1String("6"))
                return false;
            mid = attrs.value(QLatin1String("mid")).toString();
            found = true;
        }
    }
    return !reader.hasError() && found;
}

// Deterministic demo form of a match (splitmix64 of its id).
struct Mixer {
    uint64_t state;
    uint64_t next()
    {
        uint64_t x = (state += 0x9E3779B97F4A7C15ULL);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
};

Json FormRow(Mixer& mix, int count)
{
    static const std::array<const char*, 3> kMarks{{"W", "D", "L"}};
    Json row = Json::array();
    for (int k = 0; k < count; ++k)
        row.push_back(kMarks[size_t(mix.next() % 3)]);
    return row;
}

std::string Odds(const Json& e, const char* key)
{
    return QString::number(e.value(key, 0.0), 'f', 2).toStdString();
}

Json Analysis(int64_t id, const Json& match)
{
    Mixer mix{uint64_t(id) * 2654435761ULL};
    Json res = Json::object();
    res["h"] = FormRow(mix, 5);
    res["a"] = FormRow(mix, 5);
    // Teams that met fewer than five times have a shorter list.
    res["f"] = FormRow(mix, 2 + int(mix.next() % 4));
    res["o"] = Json::array({Odds(match, "oh"), Odds(match, "od"), Odds(match, "oa")});
    return res;
}

vsvc::GetReply Answer(const std::string& code, const Json& res = nullptr)
{
    Json doc = Json::object();
    doc["code"] = code;
    if (!res.is_null())
        doc["res"] = res;
    return vsvc::GetReply::bytes(WriteJson(doc), "application/json; charset=utf-8");
}

std::string Escape(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}
}

VORNEX_SERVICE_MODULE(registerMatchAnalysisDocs)
{
    vsvc::registerGetRoute("/mapi", [](const vsvc::GetRequest& req) {
        const auto msg = req.query.find("msg");
        QString mid;
        if (msg == req.query.end() || !ReadRequest(msg->second, mid))
            return Answer("1002");
        bool ok = false;
        const qint64 id = mid.toLongLong(&ok);
        const Json match = ok ? FindJcMatch(id, req.now.date()) : Json();
        if (match.is_null())
            return Answer("1001");
        return Answer("0000", Analysis(id, match));
    });

    vsvc::registerGetRoute("/web/analysis/([0-9]{1,12})", [](const vsvc::GetRequest& req) {
        const qint64 id = QString::fromStdString(req.matches[1]).toLongLong();
        const Json match = FindJcMatch(id, req.now.date());
        if (match.is_null())
            return vsvc::GetReply::notFound();
        const Json res = Analysis(id, match);
        auto marks = [](const Json& row) {
            std::string s;
            for (const Json& m : row)
                s += m.get<std::string>() == "W" ? "胜 " : m.get<std::string>() == "D" ? "平 " : "负 ";
            return s;
        };
        const std::string home = Escape(match.value("home", std::string()));
        const std::string away = Escape(match.value("awary", std::string()));
        const std::string body =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>比赛分析</title></head><body>"
            "<h2>" + home + " VS " + away + "</h2>"
            "<p>主队近况：" + marks(res["h"]) + "</p><p>客队近况：" + marks(res["a"]) + "</p>"
            "<p>近期交锋：" + marks(res["f"]) + "</p>"
            "<p>平均欧赔：" + res["o"][0].get<std::string>() + " / " + res["o"][1].get<std::string>() + " / "
            + res["o"][2].get<std::string>() + "</p></body></html>";
        return vsvc::GetReply::bytes(body, "text/html; charset=utf-8");
    });
}
