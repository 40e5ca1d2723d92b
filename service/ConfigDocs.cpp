#include "ConfigDocs.h"

#include "ServiceDb.h"

#include "base/state/uBankTable.h"
#include "base/wire/WireJson.h"

#include <atomic>

namespace vsvc {
namespace {

Json menuTable()
{
    const char* hints[] = {"我的账户", "投注记录", "中奖查询", "中奖排行榜", "专家经验", "系统设置", "帮助中心",
                           "官方网站", "官方论坛", "比分直播", "有奖任务", "足球数据", "足球资料"};
    Json list = Json::array();
    list.push_back(Json{{"new", false}, {"id", 0}, {"hint", ""}});
    for (int id = 1; id <= 13; ++id)
        list.push_back(Json{{"new", id >= 11}, {"id", id}, {"hint", hints[id - 1]}});
    return list;
}

// The VIP levels as the account centre's help shows them: the experience a level needs, its coin
// bonus and, from level 4, its service-fee discount (per cent).
Json vipLevels(bool previous = false)
{
    const double jyz[] = {0, 500, 2000, 5000, 20000, 50000, 100000, 500000};
    const double fl[] = {0, 5, 10, 15, 20, 25, 30, 40};
    const double fwf[] = {0, 0, 0, 0, 10, 15, 20, 25};
    // The table the service served before it was made to agree with the help.
    const double oldJyz[] = {0, 100, 500, 2000, 5000, 15000, 50000, 150000};
    const double oldFl[] = {0, 1, 2, 3, 4, 5, 6, 8};
    const double oldFwf[] = {0, 0, 0, 0, 10, 15, 20, 30};
    Json list = Json::array();
    if (previous) {
        for (int id = 0; id <= 7; ++id)
            list.push_back(Json{{"id", id}, {"name", "VIP" + std::to_string(id)}, {"jyzvalue", oldJyz[id]},
                                {"flrate", oldFl[id]}, {"fwfrate", oldFwf[id]}});
        return list;
    }
    for (int id = 0; id <= 7; ++id)
        list.push_back(Json{{"id", id}, {"name", "VIP" + std::to_string(id)}, {"jyzvalue", jyz[id]},
                            {"flrate", fl[id]}, {"fwfrate", fwf[id]}});
    return list;
}

const char* const kProxyBuyProtocol =
    "<div class=\"protocol\"><h3>委托代购协议</h3>"
    "<p>一、用户委托本站代为购买彩票，代购方案以用户确认提交时的内容为准。</p>"
    "<p>二、方案提交后，代购费用及服务费从用户账户中扣除；方案截止时间以销售截止时间为准。</p>"
    "<p>三、因不可抗力造成方案未能出票的，本站将全额退还代购费用。</p>"
    "<p>四、中奖奖金在开奖后自动派发至用户账户。</p></div>";

// The jingcai entry with its daily sales window (the same every day of the week). A window whose
// start equals its end runs until the same time of the next day: sales open around the clock.
std::string jcEntry(const char* opens, const char* closes)
{
    const Json window = Json::array({opens, closes});
    return WriteJson(Json{{"deadline", {{"w15", window}, {"w67", window}, {"dl", 30}, {"mkdl", 30}, {"wtmkdl", 60}}}});
}

// Entries served as documents of their own, not listed in "/news/cfg".
bool isDocumentEntry(const std::string& name)
{
    return name == "wtdgprotocol";
}

std::atomic<int64_t> proxyProtocolAsked{0};

// The default entries, in the order the document lists them.
std::vector<std::pair<std::string, std::string>> defaults()
{
    return {
        {"sale_stop", "0"},
        {"menuinf", WriteJson(menuTable())},
        {"bankinf", WriteJson(BuiltinBankTable())},
        {"commercialstime", "10"},
        {"jc", jcEntry("09:00:00", "23:55:00")},
        {"dc", WriteJson(Json::parse(R"({"deadline":{"dl":20,"wtmkdl":60}})"))},
        {"r9", WriteJson(Json::parse(R"({"deadline":{"dl":60,"mkdl":10}})"))},
        {"kxurl", WriteJson(Json{{"help", "{base}/html/help/index.html"},
                                 {"dlurl", "{base}/downloads/"},
                                 {"home", "{base}/"},
                                 {"bbsurl", "{base}/forum.php"},
                                 {"helpct", "{base}/html/help/guolvflow.jsp"},
                                 {"bfzb", "{base}/bfzb/"},
                                 {"rules", "{base}/html/help/rules.html"}})},
        // The welfare window is written when the document is served: today and the next two days.
        {"vx_welfare_time", "{welfare}"},
        {"jc_calcparams", WriteJson(Json{{"tjqwlr", 0.94}, {"mzlr", 0.87}, {"qwlr", 0.87}, {"sbftj", 0.88},
                                         {"sbftj2", 0.89}, {"smzlr", 1.1}, {"smzlr2", 0.93}, {"sqwlr", 0.87}})},
        {"jc_youxianzhi", WriteJson(Json{{"hhmin", "1.30"}, {"hhmax", "3.50"}, {"spfmin", "1.40"}, {"spfmax", "3.20"}})},
        {"dc_youxianzhi", WriteJson(Json{{"spfmin", "1.50"}, {"spfmax", "4.00"}})},
        {"dg_setting", WriteJson(Json{{"dcmaxcount", 15000}})},
        {"viplevel", WriteJson(vipLevels())},
        {"preferential", WriteJson(Json{{"0", {{"v", 0}, {"t", ""}}},
                                        {"1", {{"v", 0.2}, {"t", "代购服务费限时8折"}}},
                                        {"2", {{"v", 0.1}, {"t", "合买服务费9折"}}}})},
        {"wtdgprotocol", kProxyBuyProtocol},
    };
}

const char* kUserRegProtocol =
    "<div class=\"protocol\"><h3>Vornex用户注册协议</h3>"
    "<p>一、用户在注册前应仔细阅读本协议。用户注册成功即表示同意本协议的全部内容。</p>"
    "<p>二、用户应提供真实、准确的个人资料，并及时更新。因资料不实造成的损失由用户自行承担。</p>"
    "<p>三、用户应妥善保管账户和密码，通过该账户进行的一切操作均视为用户本人的行为。</p>"
    "<p>四、用户须年满18周岁。本软件提供的号码计算与过滤服务仅供参考，购彩请量力而行。</p>"
    "<p>五、本协议的修改将在软件或网站上公布，修改后的协议自公布之日起生效。</p></div>";


Json welfare(const QDate& today)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    Json times = Json::array();
    times.push_back(Json{{"starttime", today.toString(day).toStdString() + " 00:00:00"},
                         {"endtime", today.addDays(2).toString(day).toStdString() + " 23:59:59"},
                         {"memo", "福利时段：单场代购免服务费"}});
    return Json{{"time", times}, {"user", today.addDays(-30).toString(day).toStdString() + " 00:00:00"}};
}

std::string expand(std::string value, const QString& baseUrl, const QDate& today)
{
    if (value == "{welfare}")
        return WriteJson(welfare(today));
    const std::string base = baseUrl.toStdString();
    for (size_t at = value.find("{base}"); at != std::string::npos; at = value.find("{base}", at + base.size()))
        value.replace(at, 6, base);
    return value;
}

std::string cfgValue(ServiceDb& db, const char* name)
{
    const Json row = db.queryOne("SELECT value FROM service_cfg WHERE name = ?", {name});
    return row.is_null() ? std::string() : row["value"].get<std::string>();
}
}

int64_t proxyProtocolRequests()
{
    return proxyProtocolAsked.load();
}

void setServiceCfg(ServiceDb& db, const std::string& name, const std::string& value)
{
    db.exec("INSERT INTO service_cfg(name, value, ord) VALUES(?, ?, (SELECT COALESCE(MAX(ord), 0) + 1 FROM service_cfg)) "
            "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
            {name, value});
}

Json serviceCfgDocument(ServiceDb& db, const QString& baseUrl, const QDate& today)
{
    Json cfg = Json::array();
    Json result = Json::object();
    for (const Json& row : db.query("SELECT name, value FROM service_cfg ORDER BY ord")) {
        const std::string name = row["name"].get<std::string>();
        if (isDocumentEntry(name))
            continue;
        const std::string value = expand(row["value"].get<std::string>(), baseUrl, today);
        if (name == "viplevel" || name == "preferential") {
            Json parsed;
            if (ParseJson(value, parsed))
                result[name] = parsed;
            continue;
        }
        cfg.push_back(Json{{"name", name}, {"value", value}});
    }
    Json doc = Json::object();
    doc["cfg"] = cfg;
    for (auto it = result.begin(); it != result.end(); ++it)
        doc[it.key()] = it.value();
    return doc;
}

VORNEX_SERVICE_MODULE(registerConfigDocs)
{
    registerSchema("CREATE TABLE IF NOT EXISTS service_cfg(name TEXT PRIMARY KEY, value TEXT NOT NULL, ord INTEGER NOT NULL)");
    // The default entries; rows already in the database are kept.
    registerBaseData("service_cfg", [](ServiceDb& db, const QDate&) {
        int ord = 0;
        for (const auto& [name, value] : defaults())
            db.exec("INSERT OR IGNORE INTO service_cfg(name, value, ord) VALUES(?, ?, ?)", {name, value, ++ord});
    });
    // A demo sells around the clock, so that a purchase can be tried at any hour. Only the real
    // hours of the defaults are replaced: a window set in the database stays as it is.
    registerDemoData("service_cfg sales hours", [](ServiceDb& db, const QDate&) {
        db.exec("UPDATE service_cfg SET value = ? WHERE name = 'jc' AND value = ?",
                {jcEntry("00:00:00", "00:00:00"), jcEntry("09:00:00", "23:55:00")});
    });
    // A database made with the earlier level table gets the one the help shows; a table set by
    // hand stays as it is.
    registerBaseData("service_cfg viplevel", [](ServiceDb& db, const QDate&) {
        db.exec("UPDATE service_cfg SET value = ? WHERE name = 'viplevel' AND value = ?",
                {WriteJson(vipLevels()), WriteJson(vipLevels(true))});
    });
    registerGetRoute("/news/cfg/?", [](const GetRequest& req) {
        return GetReply::result(serviceCfgDocument(req.db, req.baseUrl, req.now.date()));
    });
    registerGetRoute("/news/cfg/sale_stop", [](const GetRequest& req) {
        return GetReply::result(QString::fromStdString(cfgValue(req.db, "sale_stop")).toInt());
    });
    registerGetRoute("/news/cfg/userregprotocol", [](const GetRequest&) { return GetReply::result(kUserRegProtocol); });
    registerGetRoute("/news/cfg/wtdgprotocol", [](const GetRequest& req) {
        ++proxyProtocolAsked;
        return GetReply::result(cfgValue(req.db, "wtdgprotocol"));
    });
}
}
