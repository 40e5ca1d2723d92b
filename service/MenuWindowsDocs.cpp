// The small windows of the main menu: password change ("11"), user feedback ("8"), the award
// tasks ("gettask"), the expert interviews ("customerinterview") and the stand-in of the outside
// chat service's page.
#include "Accounts.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/WireJson.h"
#include "base/wire/dcJson.h"

namespace vsvc {
namespace {
// Counted in QString's UTF-16 units, so a character outside the basic plane, such as an emoji,
// takes two of them.
constexpr int kMaxSuggestChars = 20000;
constexpr int kMaxInterviewPageSize = 50;

// "11": Password (current) and NPassword (new, kept to the rule of registration).
MethodResult changePassword(MethodCall& call)
{
    // Both passwords are taken as sent, untrimmed, so a leading or trailing blank counts as part
    // of the password.
    const QString current = JsonMemberText(call.params, "Password");
    const QString next = JsonMemberText(call.params, "NPassword");
    if (next.isEmpty())
        return MethodResult::failure(QStringLiteral("请输入新密码!"));
    // An empty answer means the rule is kept; otherwise the text is the reason shown to the user.
    // The new password is judged before the current one is checked, so a bad new password is
    // reported even when the current one is wrong too.
    if (const QString why = passwordRuleError(next); !why.isEmpty())
        return MethodResult::failure(why);
    const Json account = accountById(call.db, call.user.id);
    if (account.is_null())
        return MethodResult::failureCode(1102);
    // Must come before the UPDATE: being signed in is not enough, the caller has to know the
    // current password as well. The stored value is a hash, so it goes through verifyPassword
    // rather than a plain comparison.
    if (!verifyPassword(current, QString::fromStdString(account["pwhash"].get<std::string>())))
        return MethodResult::failure(QStringLiteral("原始密码错误，请重新输入！"));
    call.db.exec("UPDATE accounts SET pwhash = ? WHERE id = ?", {hashPassword(next).toStdString(), call.user.id});
    return MethodResult::success(Json::object());
}

// "8": suggest (the text as the user wrote it).
MethodResult suggest(MethodCall& call)
{
    const QString text = JsonMemberText(call.params, "suggest");
    // Only truly empty text is refused; text of blanks alone is stored.
    if (text.isEmpty())
        return MethodResult::failure(QStringLiteral("请输入反馈建议！"));
    // Overlong text is cut to the limit and still answered as a success, so the user isn't told
    // that the end is missing. The account comes from the signed-in user, not from the parameters.
    call.db.exec("INSERT INTO suggestions(account_id, text, at) VALUES(?, ?, ?)",
                 {call.user.id, text.left(kMaxSuggestChars).toStdString(), TDcEnvelope::FormatTime(call.now).toStdString()});
    return MethodResult::success(Json::object());
}

// "gettask": the two binding tasks (1 mobile, 2 e-mail) from the account's stored bindings; a
// task is done (tu_id the account id) when its binding is stored. Once both are done the reward
// has been paid: "dl" is left out and "taskstatus" is 1.
MethodResult getTask(MethodCall& call)
{
    const Json account = accountById(call.db, call.user.id);
    if (account.is_null())
        return MethodResult::failureCode(1102);
    // A binding counts only as non-empty text, so a NULL column and an empty string both mean not
    // bound. The row is const, where operator[] can't add a missing key, so each column named here
    // must be in what accountById returns.
    const auto bound = [&](const char* col) {
        const Json& v = account[col];
        return v.is_string() && !v.get<std::string>().empty();
    };
    const bool mobile = bound("mobile");
    const bool email = bound("email");
    if (mobile && email)
        return MethodResult::success(Json{{"taskstatus", 1}});
    Json dl = Json::array();
    // Both tasks are listed even when one is done. With only the mobile stored, account 42 gets
    // tu_id 42 for task 1 and 0 for task 2.
    dl.push_back(Json{{"utd_id", 1}, {"tu_id", mobile ? call.user.id : 0}});
    dl.push_back(Json{{"utd_id", 2}, {"tu_id", email ? call.user.id : 0}});
    return MethodResult::success(Json{{"dl", dl}, {"taskstatus", 0}});
}

// Reads a parameter sent either as a JSON integer or as text holding one. A missing key or text
// that doesn't parse gives the fallback; range checks are left to the caller.
int64_t intParam(const Json& params, const char* key, int64_t fallback)
{
    if (!params.is_object() || !params.contains(key))
        return fallback;
    const Json& v = params[key];
    if (v.is_number_integer())
        return v.get<int64_t>();
    bool ok = false;
    const int64_t n = JsonMemberText(params, key).toLongLong(&ok);
    return ok ? n : fallback;
}

// "customerinterview": ps (entries a page), p (page, 1 or more); newest first.
MethodResult interviews(MethodCall& call)
{
    // The lower bound matters twice: ps is the divisor of the page count below, and SQLite takes a
    // negative LIMIT as no limit at all. So 0 becomes 1 and 500 becomes 50.
    const int64_t ps = std::clamp<int64_t>(intParam(call.params, "ps", 3), 1, kMaxInterviewPageSize);
    const int64_t page = std::max<int64_t>(1, intParam(call.params, "p", 1));
    const int64_t total = call.db.queryOne("SELECT COUNT(*) AS n FROM interviews")["n"].get<int64_t>();
    // Division rounded up: 7 entries at 3 a page give (7 + 2) / 3 = 3 pages. An empty table still
    // reports one page.
    const int64_t pages = std::max<int64_t>(1, (total + ps - 1) / ps);
    // Page 3 at 3 a page skips 6 rows. A page past the end gives no rows, while the count and page
    // total stay right. The id settles equal sort values, so entries keep their place between
    // pages.
    Json rows = call.db.query("SELECT issue, username, totalbonus, title, value FROM interviews "
                              "ORDER BY sort DESC, id DESC LIMIT ? OFFSET ?",
                              {ps, (page - 1) * ps});
    if (!rows.is_array())
        rows = Json::array();
    return MethodResult::success(Json{{"c", total}, {"p", pages}, {"l", rows}});
}

// The stand-in of the outside chat page: shows what the client passed and offers the element
// "结束对话" that ends the conversation.
GetReply chatPage(const GetRequest& req)
{
    // The values come from the request's address and are put into HTML, hence the escaping here. A
    // parameter that wasn't sent shows as empty text.
    const auto param = [&](const char* key) {
        auto it = req.query.find(key);
        return it == req.query.end() ? QString() : QString::fromStdString(it->second).toHtmlEscaped();
    };
    // The four values go in through one arg call, which replaces all markers in a single pass;
    // with chained calls, a value containing "%2" would itself be filled in.
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>在线客服</title>"
                       "<style>body{font-family:sans-serif;font-size:13px;margin:0}"
                       "#head{background:#2b6cb8;color:#fff;padding:8px 12px}"
                       "#log{padding:12px;height:300px}"
                       "#endchat{display:inline-block;margin:0 12px;padding:4px 14px;border:1px solid #2b6cb8;"
                       "color:#2b6cb8;cursor:pointer}</style></head><body>"
                       "<div id=\"head\">Vornex 在线客服</div>"
                       "<div id=\"log\"><p>客服小薇：您好，请问有什么可以帮您？</p>"
                       "<p id=\"params\">companyID=<span id=\"companyID\">%1</span> jid=<span id=\"jid\">%2</span> "
                       "enterurl=<span id=\"enterurl\">%3</span> tm=<span id=\"tm\">%4</span></p></div>"
                       "<span id=\"endchat\">结束对话</span>"
                       "</body></html>")
            .arg(param("companyID"), param("jid"), param("enterurl"), param("tm"));
    return GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
}

struct DemoInterview {
    const char* issue;
    const char* username;
    double totalbonus;
    const char* title;
    const char* value;
};

// Kept newest first, in the order the list shows them: the first entry gets the highest sort.
const DemoInterview kDemoInterviews[] = {
    {"第25001期", "北单高手", 128650.5, "北单胜平负如何用智能过滤把注数控制在百注以内",
     "问：您平时怎样选择场次？\r\n答：先看赔率分布，再看两队近期状态，冷门场次只保留两选。\r\n"
     "问：过滤条件用得多吗？\r\n答：主要用胜平负个数和连号两项，条件不宜过多。"},
    {"第25002期", "竞彩老李", 35210.0, "竞彩混合过关的稳胆选择与倍数安排",
     "问：混合过关您一般几串几？\r\n答：以三串一和四串一为主，稳胆两场，其余双选。"},
    {"第25003期", "任九达人", 9800.0, "任选九场：冷门分析与胆码设置心得",
     "问：任九怎样设胆？\r\n答：胆码不超过三场，优先选择主场强队。"},
    {"第25004期", "SmartPicker",
     2560.75, "HowToReadTheOddsMovementBeforeKickOffAndKeepYourTicketCountSmallEveryWeek",
     "Q: What do you watch first?\r\nA: The odds movement in the last two hours before kick-off."},
    {"第25005期", "北单高手", 45600.0, "比分玩法的选择：半全场与比分的结合",
     "问：比分玩法怎样控制成本？\r\n答：每场只选两到三个比分，结合半全场结果交叉验证。"},
    {"第25006期", "足彩小王", 1200.0, "新手入门：从单关开始的理性投注",
     "问：新手应该从哪里开始？\r\n答：先从单关小额开始，熟悉赔率和过滤工具后再做过关。"},
    {"第25007期", "ValueHunter", 680.0, "Small stakes, many matches: a weekly plan for value hunters",
     "Q: How many matches do you follow?\r\nA: Around twenty a week, betting on four or five."},
};
}

VORNEX_SERVICE_MODULE(registerMenuWindowsDocs)
{
    // An existing table is left as it is, so a column added here doesn't reach a database that
    // already has the table.
    registerSchema("CREATE TABLE IF NOT EXISTS suggestions(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL, text TEXT NOT NULL, at TEXT NOT NULL)");
    registerSchema("CREATE TABLE IF NOT EXISTS interviews(id INTEGER PRIMARY KEY AUTOINCREMENT, sort INTEGER NOT NULL,"
                   "issue TEXT NOT NULL, username TEXT NOT NULL, totalbonus REAL NOT NULL, title TEXT NOT NULL,"
                   "value TEXT NOT NULL)");

    registerDemoData("expert interviews", [](ServiceDb& db, const QDate&) {
        // Fills only an empty table, so a later start adds no duplicates, and edits to the demo
        // entries don't reach a database already filled.
        if (db.queryOne("SELECT COUNT(*) AS n FROM interviews")["n"].get<int64_t>() > 0)
            return;
        // Inserted oldest first; the list shows the newest (highest sort) first.
        int sort = 0;
        // Walking backwards gives the last of the seven entries sort 1 and the first sort 7.
        for (auto it = std::rbegin(kDemoInterviews); it != std::rend(kDemoInterviews); ++it)
            db.exec("INSERT INTO interviews(sort, issue, username, totalbonus, title, value) VALUES(?, ?, ?, ?, ?, ?)",
                    {++sort, it->issue, it->username, it->totalbonus, it->title, it->value});
    });

    registerLongKeyMethod(QStringLiteral("11"), changePassword);
    registerLongKeyMethod(QStringLiteral("8"), suggest);
    registerShortKeyMethod(QStringLiteral("gettask"), getTask);
    registerShortKeyMethod(QStringLiteral("customerinterview"), interviews);
    // The path is a regular expression, so the dot is escaped to match only a real dot.
    registerGetRoute("/live800/chatClient/chatbox\\.jsp", chatPage);
}
}
