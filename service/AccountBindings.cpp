// The account's mobile number and e-mail address, bound through a code or a link:
//
//   "21" (long keys)  "mobile", "smsParam" (the 4-digit code the client made), "smsTypeId" (7
//                     binding, 6 changing): keeps the code for that number with its time and
//                     puts the text message into the outbox (no SMS is sent)
//   "bindmobile"      "itype" 1, "mvalue" the number, "bind", "smsParam" the code typed: the
//                     code kept for that number, not older than 5 minutes, stores the number as
//                     the account's "mobile" (the code is then used up)
//   "bindemail"       "id" 0, "email", "bind", "username" (the signed-in user): keeps the address
//                     pending and puts a mail with the verification link into the outbox
//   GET /passport/verifyemail?token=..   the link: stores the pending address as "email"
//
// Table "sms_codes": account_id, mobile, code, sent (seconds since 1970); one per account and
// number. Table "email_pending": account_id, email, token. Table "outbox": id, account_id, kind
// ("sms" or "mail"), address, body, at — what a real service would send, read by the tests.
#include "Accounts.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/state/uInputCheck.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"

#include <QRandomGenerator>

namespace vsvc {
namespace {
// How long a code sent by "21" can bind its number.
constexpr int64_t kSmsCodeSeconds = 300;

bool isSmsCode(const QString& code)
{
    if (code.size() != 4)
        return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void toOutbox(ServiceDb& db, int64_t accountId, const char* kind, const QString& address, const QString& body,
              const QDateTime& now)
{
    db.exec("INSERT INTO outbox(account_id, kind, address, body, at) VALUES(?, ?, ?, ?, ?)",
            {accountId, kind, address.toStdString(), body.toStdString(), now.toSecsSinceEpoch()});
}

MethodResult sendSmsCode(MethodCall& call)
{
    const QString mobile = JsonMemberText(call.params, "mobile").trimmed();
    const QString code = JsonMemberText(call.params, "smsParam");
    const int64_t type = JsonRead::Whole(call.params, "smsTypeId", 0);
    if (!IsValidMobile(mobile))
        return MethodResult::failure(QStringLiteral("请输入有效手机号码！"));
    if (!isSmsCode(code) || (type != 6 && type != 7))
        return MethodResult::failureCode(1104);
    call.db.transaction([&] {
        call.db.exec("INSERT OR REPLACE INTO sms_codes(account_id, mobile, code, sent) VALUES(?, ?, ?, ?)",
                     {call.user.id, mobile.toStdString(), code.toStdString(), call.now.toSecsSinceEpoch()});
        const QString text = type == 7 ? QStringLiteral("您正在绑定手机号码，验证码：%1，5分钟内有效。")
                                       : QStringLiteral("您正在修改手机号码，验证码：%1，5分钟内有效。");
        toOutbox(call.db, call.user.id, "sms", mobile, text.arg(code), call.now);
    });
    return MethodResult::success();
}

MethodResult bindMobile(MethodCall& call)
{
    const QString mobile = JsonMemberText(call.params, "mvalue").trimmed();
    const QString code = JsonMemberText(call.params, "smsParam");
    if (JsonRead::Whole(call.params, "itype", 0) != 1 || !IsValidMobile(mobile))
        return MethodResult::failure(QStringLiteral("请输入有效手机号码！"));
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        const Json row = call.db.queryOne("SELECT code, sent FROM sms_codes WHERE account_id = ? AND mobile = ?",
                                          {call.user.id, mobile.toStdString()});
        if (row.is_null() || JsonRead::Text(row, "code") != code || code.isEmpty()) {
            result = MethodResult::failure(QStringLiteral("验证码不正确，请重新输入！"));
            return;
        }
        if (call.now.toSecsSinceEpoch() - JsonRead::Whole(row, "sent") > kSmsCodeSeconds) {
            result = MethodResult::failure(QStringLiteral("验证码已失效(超过5分钟)，请重新获取！"));
            return;
        }
        call.db.exec("UPDATE accounts SET mobile = ? WHERE id = ?", {mobile.toStdString(), call.user.id});
        call.db.exec("DELETE FROM sms_codes WHERE account_id = ?", {call.user.id});
    });
    return result;
}

MethodResult bindEmail(MethodCall& call)
{
    const QString email = JsonMemberText(call.params, "email").trimmed();
    if (JsonMemberText(call.params, "username").compare(call.user.name, Qt::CaseInsensitive) != 0)
        return MethodResult::failure(QStringLiteral("只能为当前登录的用户绑定！"));
    if (!IsValidEmail(email) || email.size() > 100)
        return MethodResult::failure(QStringLiteral("您输入的邮箱格式不正确，请重新输入！"));
    const QString token = QStringLiteral("%1%2")
                              .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
                              .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    call.db.transaction([&] {
        call.db.exec("INSERT OR REPLACE INTO email_pending(account_id, email, token) VALUES(?, ?, ?)",
                     {call.user.id, email.toStdString(), token.toStdString()});
        const QString link = call.baseUrl + QStringLiteral("/passport/verifyemail?token=") + token;
        toOutbox(call.db, call.user.id, "mail", email,
                 QStringLiteral("请点击以下链接验证您的邮箱：%1").arg(link), call.now);
    });
    return MethodResult::success();
}

GetReply verifyEmail(const GetRequest& req)
{
    const auto it = req.query.find("token");
    const std::string token = it == req.query.end() ? std::string() : it->second;
    bool done = false;
    req.db.transaction([&] {
        const Json row = req.db.queryOne("SELECT account_id, email FROM email_pending WHERE token = ?", {token});
        if (token.empty() || row.is_null())
            return;
        req.db.exec("UPDATE accounts SET email = ? WHERE id = ?", {row["email"], row["account_id"]});
        req.db.exec("DELETE FROM email_pending WHERE account_id = ?", {row["account_id"]});
        done = true;
    });
    const QString text = done ? QStringLiteral("您的邮箱已验证成功！") : QStringLiteral("验证链接无效或已使用。");
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>邮箱验证</title></head>"
                                        "<body><p id=\"result\">%1</p></body></html>")
                             .arg(text);
    GetReply reply = GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
    if (!done)
        reply.status = 404;
    return reply;
}
}

VORNEX_SERVICE_MODULE(registerAccountBindings)
{
    registerSchema("CREATE TABLE IF NOT EXISTS sms_codes(account_id INTEGER NOT NULL, mobile TEXT NOT NULL,"
                   "code TEXT NOT NULL, sent INTEGER NOT NULL, PRIMARY KEY(account_id, mobile))");
    registerSchema("CREATE TABLE IF NOT EXISTS email_pending(account_id INTEGER PRIMARY KEY, email TEXT NOT NULL,"
                   "token TEXT NOT NULL UNIQUE)");
    registerSchema("CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL,"
                   "kind TEXT NOT NULL, address TEXT NOT NULL, body TEXT NOT NULL, at INTEGER NOT NULL)");
    registerLongKeyMethod(QStringLiteral("21"), sendSmsCode);
    registerShortKeyMethod(QStringLiteral("bindmobile"), bindMobile);
    registerShortKeyMethod(QStringLiteral("bindemail"), bindEmail);
    registerGetRoute("/passport/verifyemail", verifyEmail);
}
}
