// The account changes the account centre sends, each carrying the password the user has just
// typed ("Password", checked here): "15" the profile, the identity (without password, stored
// once) and the bank card; "14" a withdrawal (the cash taken through moveBalances and a pending
// withdrawal kept, in one transaction); "16" a coin transfer to another user (both sides
// through moveBalances, in one transaction).
//
// Table "withdrawals": id, account_id, at, amount (yuan, the fee included), status ("pending").
#include "Accounts.h"
#include "Ledger.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/state/uBankTable.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"

#include <QRegularExpression>
#include <cmath>

namespace vsvc {
namespace {
constexpr double kLeastWithdrawal = 2;

QString textOf(const Json& account, const char* key)
{
    return JsonRead::Text(account, key);
}

bool passwordMatches(const Json& account, const Json& params)
{
    return verifyPassword(JsonMemberText(params, "Password"), textOf(account, "pwhash"));
}

MethodResult wrongPassword()
{
    return MethodResult::failure(QStringLiteral("您输入的密码不正确，请重新输入！"));
}

// The caller's account into account when the request's "Password" is its password; otherwise
// false with the refusal in result.
bool passwordChecked(MethodCall& call, Json& account, MethodResult& result)
{
    account = accountById(call.db, call.user.id);
    if (account.is_null()) {
        result = MethodResult::failureCode(1102);
        return false;
    }
    if (!passwordMatches(account, call.params)) {
        result = wrongPassword();
        return false;
    }
    return true;
}

// A bank code of the service's bank table other than the wallet.
bool isCardBank(const QString& code)
{
    if (code.isEmpty() || code == WalletBankCode)
        return false;
    for (const Json& bank : BuiltinBankTable())
        if (JsonRead::Text(bank, "Code") == code)
            return true;
    return false;
}

bool isIdentityNumber(const QString& icard)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{15}|\\d{17}[0-9Xx])$"));
    return re.match(icard).hasMatch();
}

MethodResult saveIdentity(MethodCall& call, const Json& account)
{
    const QString rname = JsonMemberText(call.params, "rname").trimmed();
    const QString icard = JsonMemberText(call.params, "icard").trimmed();
    if (!textOf(account, "rname").isEmpty() || !textOf(account, "icard").isEmpty())
        return MethodResult::failure(QStringLiteral("真实身份信息已经填写，不能修改！"));
    if (rname.isEmpty() || rname.size() > 30)
        return MethodResult::failure(QStringLiteral("真实姓名不允许为空！"));
    if (!isIdentityNumber(icard))
        return MethodResult::failure(QStringLiteral("请输入您的有效身份证号码（15或18位）！"));
    call.db.exec("UPDATE accounts SET rname = ?, icard = ? WHERE id = ?",
                 {rname.toStdString(), icard.toStdString(), call.user.id});
    return MethodResult::success();
}

// "15": by its members, a bank card ("baccount"), a profile ("QQ", with the identity when it
// is still to be entered) or the identity alone.
MethodResult saveProfile(MethodCall& call)
{
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        const Json account = accountById(call.db, call.user.id);
        if (account.is_null()) {
            result = MethodResult::failureCode(1102);
            return;
        }
        const bool card = JsonRead::Member(call.params, "baccount") != nullptr;
        const bool profile = JsonRead::Member(call.params, "QQ") != nullptr;
        if (!card && !profile) {
            result = saveIdentity(call, account);
            return;
        }
        if (!passwordMatches(account, call.params)) {
            result = wrongPassword();
            return;
        }
        if (card) {
            const QString bank = JsonMemberText(call.params, "bname");
            const QString number = JsonMemberText(call.params, "baccount");
            const QString branch = JsonMemberText(call.params, "baddress").trimmed();
            static const QRegularExpression cardRe(QStringLiteral("^[1-9][0-9]{15,18}$"));
            if (!isCardBank(bank)) {
                result = MethodResult::failure(QStringLiteral("请选择绑定银行！"));
                return;
            }
            if (!cardRe.match(number).hasMatch()) {
                result = MethodResult::failure(QStringLiteral("请输入16-19位有效卡号！"));
                return;
            }
            if (branch.size() > 100) {
                result = MethodResult::failure(QStringLiteral("开户银行的名称过长！"));
                return;
            }
            call.db.exec("UPDATE accounts SET bname = ?, baddress = ?, baccount = ? WHERE id = ?",
                         {bank.toStdString(), branch.toStdString(), number.toStdString(), call.user.id});
            return;
        }
        const std::optional<double> qq = JsonRead::NumberMember(call.params, "QQ");
        if (!qq || *qq < 0 || *qq > 1e15 || std::floor(*qq) != *qq || (*qq > 0 && *qq < 10000)) {
            result = MethodResult::failure(QStringLiteral("您输入的QQ格式不正确，请重新输入！"));
            return;
        }
        if (JsonRead::Member(call.params, "rname") || JsonRead::Member(call.params, "icard")) {
            result = saveIdentity(call, account);
            if (!result.ok)
                return;
        }
        call.db.exec("UPDATE accounts SET qq = ? WHERE id = ?",
                     {*qq > 0 ? QString::number(qint64(*qq)).toStdString() : std::string(), call.user.id});
    });
    return result;
}

// "14": "ba" the yuan (the fee included), "Password".
MethodResult withdraw(MethodCall& call)
{
    const std::optional<double> ba = JsonRead::NumberMember(call.params, "ba");
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        Json account;
        if (!passwordChecked(call, account, result))
            return;
        const double yuan = ba ? roundYuan(*ba) : 0;
        if (!ba || !(yuan >= kLeastWithdrawal) || yuan > kMaxYuan) {
            result = MethodResult::failure(QStringLiteral("提现金额不能小于2元，请重新输入！"));
            return;
        }
        if (textOf(account, "rname").isEmpty() || textOf(account, "icard").isEmpty()) {
            result = MethodResult::failure(QStringLiteral("请您先完善真实姓名和证件号码信息后再申请提款!"));
            return;
        }
        if (textOf(account, "baccount").isEmpty()) {
            result = MethodResult::failure(QStringLiteral("请您填写银行账户号码！"));
            return;
        }
        if (yuan > roundYuan(JsonRead::Number(account, "rmb"))) {
            result = MethodResult::failure(QStringLiteral("您的可提取现金不足！"));
            return;
        }
        moveBalances(call.db, {call.user.id, 0, -yuan, 0, 0, QStringLiteral("提款申请")}, call.now);
        call.db.exec("INSERT INTO withdrawals(account_id, at, amount, status) VALUES(?, ?, ?, 'pending')",
                     {call.user.id, call.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), yuan});
    });
    return result;
}

// "16": "Username" the receiver, "fl" the coins (a whole number), "Password".
MethodResult transferCoins(MethodCall& call)
{
    const QString receiver = JsonMemberText(call.params, "Username").trimmed();
    const std::optional<int64_t> fl = JsonRead::WholeMember(call.params, "fl");
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        Json account;
        if (!passwordChecked(call, account, result))
            return;
        const Json other = receiver.isEmpty() ? Json() : findAccount(call.db, receiver);
        if (other.is_null()) {
            result = MethodResult::failure(QStringLiteral("接收Fenlo币的账户不存在！"));
            return;
        }
        const int64_t otherId = JsonRead::Whole(other, "id");
        if (otherId == call.user.id) {
            result = MethodResult::failure(QStringLiteral("请不要使用当前用户名！"));
            return;
        }
        if (!fl || *fl < 1 || *fl > int64_t(kMaxYuan)) {
            result = MethodResult::failure(QStringLiteral("请输入转入Fenlo币数量！"));
            return;
        }
        if (double(*fl) > JsonRead::Number(account, "fl")) {
            result = MethodResult::failure(QStringLiteral("您的Fenlo币余额不足！"));
            return;
        }
        const QString from = textOf(account, "name");
        const QString to = textOf(other, "name");
        moveBalances(call.db, {call.user.id, 0, 0, 0, -double(*fl), QStringLiteral("Fenlo币转出至%1").arg(to)}, call.now);
        moveBalances(call.db, {otherId, 0, 0, 0, double(*fl), QStringLiteral("Fenlo币转入自%1").arg(from)}, call.now);
    });
    return result;
}
}

VORNEX_SERVICE_MODULE(registerAccountChanges)
{
    registerSchema("CREATE TABLE IF NOT EXISTS withdrawals(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), at TEXT NOT NULL, amount REAL NOT NULL,"
                   "status TEXT NOT NULL DEFAULT 'pending')");
    registerLongKeyMethod(QStringLiteral("15"), saveProfile);
    registerLongKeyMethod(QStringLiteral("14"), withdraw);
    registerLongKeyMethod(QStringLiteral("16"), transferCoins);
}
}
