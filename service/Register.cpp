// Registration "2" and the password-recovery page of the web site.
//
// Table "account_agents": account_id, agent (the reseller code the client sent at registration).

#include "Accounts.h"
#include "ServiceDb.h"

#include "base/wire/WireJson.h"
#include "base/state/uInputCheck.h"
#include "base/state/unt_ShareFunc.h"

namespace vsvc {
namespace {

// Registration "2": Username, Password, QQ, Phone, agent. The same rules as the client's form,
// since a request need not come from it.
MethodResult registerUser(MethodCall& call)
{
    // Name, QQ, phone and agent lose outer blanks before they are checked and stored; the password
    // is kept exactly as sent.
    const QString name = JsonMemberText(call.params, "Username").trimmed();
    const QString password = JsonMemberText(call.params, "Password");
    const QString qq = JsonMemberText(call.params, "QQ").trimmed();
    const QString phone = JsonMemberText(call.params, "Phone").trimmed();
    const QString agent = JsonMemberText(call.params, "agent").trimmed();

    if (name.isEmpty())
        return MethodResult::failure(QStringLiteral("对不起，您还没有填写用户名！"));
    // The limits of 2 and 12 apply to DisplayWidth, not to the number of characters in the string.
    const int width = DisplayWidth(name);
    if (width < 2 || width > 12 || !IsValidUserName(name))
        return MethodResult::failure(QStringLiteral("用户名输入格式不正确(不允许包含特殊字符)"));
    // An empty string means the password passed; any other text is the reason and goes to the user
    // as it is.
    if (const QString why = passwordRuleError(password); !why.isEmpty())
        return MethodResult::failure(why);
    // QQ may be left out; the phone below has no such exemption.
    if (!qq.isEmpty() && !IsValidQQ(qq))
        return MethodResult::failure(QStringLiteral("QQ号码输入的号码格式不正确。"));
    if (!IsValidMobile(phone))
        return MethodResult::failure(QStringLiteral("手机号码不能为空或输入的号码格式不正确。"));
    if (agent.size() > 32)
        return MethodResult::failure(QStringLiteral("推荐人代码不正确。"));

    // Lives outside the lambda so that the result survives the transaction; 0 stands for a name
    // already taken.
    int64_t id = 0;
    // The three writes belong together: a DbError from a later one also rolls back the new
    // account, so the name stays free for another try.
    call.db.transaction([&] {
        NewAccount account;
        account.name = name;
        account.password = password;
        id = createAccount(call.db, account, call.now);
        // Leaves only the lambda. The transaction then commits normally, and the check after it
        // reports the taken name.
        if (id == 0)
            return;
        call.db.exec("UPDATE accounts SET qq = ?, mobile = ? WHERE id = ?",
                     {qq.toStdString(), phone.toStdString(), id});
        // Comes after createAccount because account_id refers to accounts(id). An empty agent is
        // stored as an empty string.
        call.db.exec("INSERT OR REPLACE INTO account_agents(account_id, agent) VALUES(?, ?)",
                     {id, agent.toStdString()});
    });
    if (id == 0)
        return MethodResult::failure(QStringLiteral("用户名“%1”已被注册，请换一个用户名。").arg(name));
    return MethodResult::success(Json{{"username", name.toStdString()}});
}

// The web site's password-recovery page for a user name.
GetReply passwordPage(const GetRequest& req)
{
    QString name;
    if (const auto it = req.query.find("name"); it != req.query.end())
        name = QString::fromStdString(it->second);
    // The name comes straight from the query and is not looked up. Escaping keeps it text: "<b>"
    // is shown as typed instead of becoming markup.
    const QString body =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>找回密码</title></head>"
                       "<body><h3>找回密码</h3><p>用户名：%1</p>"
                       "<p>请联系客服，核对注册时填写的手机号码后重设密码。</p></body></html>")
            .arg(name.toHtmlEscaped());
    return GetReply::bytes(body.toStdString(), "text/html; charset=utf-8");
}
}

VORNEX_SERVICE_MODULE(registerRegistration)
{
    registerSchema("CREATE TABLE IF NOT EXISTS account_agents("
                   "account_id INTEGER PRIMARY KEY REFERENCES accounts(id), agent TEXT NOT NULL DEFAULT '')");
    // Anyone, since a person who is registering has no session yet.
    registerLongKeyMethod(QStringLiteral("2"), registerUser, Access::Anyone);
    registerGetRoute("/user/getpwd", passwordPage);
}
}
