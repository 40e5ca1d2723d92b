// The account centre's exchanges beside the balances ("5", Accounts.cpp): the cash and coin
// records ("9", read from the ledger), the prize-voucher activation ("caijinactivate") and the
// experience sharing ("3002"), with their demo data (three months of records for the demo
// accounts, single-use voucher codes, the users allowed to share).
//
// Table "vouchers": code (13 characters, compared without regard to case), cj (yuan), used_by
// (the account that activated it, 0 while unused), used_at.
// Table "experience_writers": the accounts among the winners' top ten, who may share.
// Table "experiences": account_id, lt (1, 10 or 20), dt, value; one text per account and lottery.
#include "AccountCentre.h"
#include "Accounts.h"
#include "DemoData.h"
#include "Ledger.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/state/Money.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"

#include <algorithm>
#include <cmath>

namespace vsvc {
namespace {
constexpr int kMaxRecordsPageSize = 50;
constexpr int kMaxExperienceChars = 20000;
constexpr int kVoucherCodeLength = 13;

QString stampOf(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The first moment of the period "Dt" (0 one week, 1 two weeks, 2 one month, 3 two months,
// 4 three months) before now; nullopt for any other value.
std::optional<QDateTime> periodStart(int64_t dt, const QDateTime& now)
{
    switch (dt) {
    case 0:
        return now.addDays(-7);
    case 1:
        return now.addDays(-14);
    case 2:
        return now.addMonths(-1);
    case 3:
        return now.addMonths(-2);
    case 4:
        return now.addMonths(-3);
    default:
        return std::nullopt;
    }
}

bool knownRecordsLottery(int64_t type)
{
    return type == 0 || type == 1 || type == 2 || type == 10 || type == 20;
}

// "9": "Type" the lottery (0 all; a lottery counts the kind its lists hold beside it,
// LotListCompanion), "p" the page from 1, "Dt" the period, "pc" rows a page, "a" 1 cash or 0
// coins. Newest first. The cash records list the voucher rows too (the voucher part of a
// purchase, an activation), each with the voucher balance after: the balance shown is cash plus
// vouchers, and each change of it has its row. The counts and sums ("s") are of cash (or coins)
// alone.
MethodResult records(MethodCall& call)
{
    const auto type = JsonRead::WholeMember(call.params, "Type");
    const auto page = JsonRead::WholeMember(call.params, "p");
    const auto dt = JsonRead::WholeMember(call.params, "Dt");
    const auto pc = JsonRead::WholeMember(call.params, "pc");
    const auto a = JsonRead::WholeMember(call.params, "a");
    if (!type || !knownRecordsLottery(*type) || !page || *page < 1 || !dt || !pc || *pc < 1
        || *pc > kMaxRecordsPageSize || !a || (*a != 0 && *a != 1))
        return MethodResult::failureCode(1104);
    const std::optional<QDateTime> from = periodStart(*dt, call.now);
    if (!from)
        return MethodResult::failureCode(1104);
    const int kind = *a == 1 ? int(LedgerKind::Cash) : int(LedgerKind::Coins);
    const int listedToo = *a == 1 ? int(LedgerKind::Vouchers) : kind;
    const std::string where =
        " FROM ledger WHERE account_id = ? AND kind IN (?, ?) AND at >= ? AND (? = 0 OR lottery IN (?, ?))";
    const Json args = Json::array({call.user.id, kind, listedToo, stampOf(*from).toStdString(), *type, *type,
                                   LotListCompanion(int(*type))});
    Json sumArgs = Json::array({kind, kind, kind, kind});
    sumArgs.insert(sumArgs.end(), args.begin(), args.end());
    const Json sums = call.db.queryOne(
        "SELECT COUNT(*) AS c, COALESCE(SUM(kind = ? AND amount < 0), 0) AS ec,"
        " COALESCE(SUM(kind = ? AND amount > 0), 0) AS rc,"
        " COALESCE(SUM(CASE WHEN kind = ? AND amount < 0 THEN -amount ELSE 0 END), 0) AS es,"
        " COALESCE(SUM(CASE WHEN kind = ? AND amount > 0 THEN amount ELSE 0 END), 0) AS rs" + where,
        sumArgs);
    const int64_t count = JsonRead::Whole(sums, "c");
    const int64_t pages = (count + *pc - 1) / *pc;
    Json pageArgs = args;
    pageArgs.push_back(*pc);
    pageArgs.push_back((std::min<int64_t>(*page, std::max<int64_t>(pages, 1)) - 1) * *pc);
    Json list = Json::array();
    for (const Json& row : call.db.query("SELECT at, amount, balance, note, lottery" + where
                                             + " ORDER BY at DESC, id DESC LIMIT ? OFFSET ?",
                                         pageArgs)) {
        const double amount = JsonRead::Number(row, "amount");
        const int64_t lottery = JsonRead::Whole(row, "lottery");
        list.push_back(Json{{"d", row["at"]},
                            {"t", row["note"]},
                            {"r", amount > 0 ? amount : 0.0},
                            {"e", amount < 0 ? -amount : 0.0},
                            {"b", JsonRead::Number(row, "balance")},
                            {"m", lottery > 0 ? LotTypeName(uint8_t(lottery)).toStdString() : std::string()}});
    }
    Json s = Json::object();
    s["ec"] = JsonRead::Whole(sums, "ec");
    s["rc"] = JsonRead::Whole(sums, "rc");
    s["es"] = RoundMoney(JsonRead::Number(sums, "es"));
    s["rs"] = RoundMoney(JsonRead::Number(sums, "rs"));
    Json r = Json::object();
    r["l"] = list;
    r["p"] = pages;
    r["c"] = count;
    r["s"] = s;
    return MethodResult::success(r);
}

// "caijinactivate": "cjqcode" a 13-character code, usable once; its vouchers are credited with
// their ledger row. Reply "cj" the yuan credited.
MethodResult activateVoucher(MethodCall& call)
{
    const QString code = JsonMemberText(call.params, "cjqcode").trimmed();
    if (code.size() != kVoucherCodeLength)
        return MethodResult::failure(QStringLiteral("请输入13位彩金券激活码！"));
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        const Json v = call.db.queryOne("SELECT code, cj, used_by FROM vouchers WHERE code = ? COLLATE NOCASE",
                                        {code.toStdString()});
        if (v.is_null()) {
            result = MethodResult::failure(QStringLiteral("彩金券激活码无效，请检查后重新输入！"));
            return;
        }
        if (JsonRead::Whole(v, "used_by") != 0) {
            result = MethodResult::failure(QStringLiteral("该彩金券已被激活，不能重复使用！"));
            return;
        }
        const double cj = JsonRead::Number(v, "cj");
        call.db.exec("UPDATE vouchers SET used_by = ?, used_at = ? WHERE code = ?",
                     {call.user.id, stampOf(call.now).toStdString(), v["code"]});
        moveBalances(call.db, {call.user.id, 0, 0, cj, 0, QStringLiteral("彩金券激活")}, call.now);
        result = MethodResult::success(Json{{"cj", cj}});
    });
    return result;
}

bool knownExperienceLottery(int64_t lt)
{
    return lt == 1 || lt == 10 || lt == 20;
}

Json experienceOf(ServiceDb& db, int64_t accountId, int64_t lt)
{
    const Json row = db.queryOne("SELECT dt, value FROM experiences WHERE account_id = ? AND lt = ?", {accountId, lt});
    if (row.is_null())
        return Json{{"dt", ""}, {"value", ""}};
    return Json{{"dt", row["dt"]}, {"value", row["value"]}};
}

// "3002": "lt" the lottery; with "value" the user's text is stored (only for the winners' top
// ten). Reply "dt" and "value" as stored.
MethodResult experience(MethodCall& call)
{
    const auto lt = JsonRead::WholeMember(call.params, "lt");
    if (!lt || !knownExperienceLottery(*lt))
        return MethodResult::failureCode(1104);
    if (!JsonRead::Member(call.params, "value"))
        return MethodResult::success(experienceOf(call.db, call.user.id, *lt));
    const QString value = JsonMemberText(call.params, "value");
    if (call.db.queryOne("SELECT account_id FROM experience_writers WHERE account_id = ?", {call.user.id}).is_null())
        return MethodResult::failure(QStringLiteral("只有中奖排行榜前10名用户才有资格发经验分享！"));
    if (value.trimmed().isEmpty() || value.size() > kMaxExperienceChars)
        return MethodResult::failure(QStringLiteral("经验分享的内容不能为空，且不能超过20000字！"));
    call.db.exec("INSERT INTO experiences(account_id, lt, dt, value) VALUES(?, ?, ?, ?) "
                 "ON CONFLICT(account_id, lt) DO UPDATE SET dt = excluded.dt, value = excluded.value",
                 {call.user.id, *lt, stampOf(call.now).toStdString(), value.toStdString()});
    return MethodResult::success(experienceOf(call.db, call.user.id, *lt));
}

// Three months of records for an account that has none: top-ups, purchases, coin purchases and
// saves, with the balances running up to the account's balances now (the rows are history: the
// balances themselves are not changed).
void demoLedger(ServiceDb& db, const QDate& today, const QString& name, unsigned salt)
{
    const Json account = findAccount(db, name);
    if (account.is_null())
        return;
    const int64_t id = JsonRead::Whole(account, "id");
    if (!db.queryOne("SELECT id FROM ledger WHERE account_id = ? LIMIT 1", {id}).is_null())
        return;
    std::mt19937 rnd = demoRandom(today, salt);
    struct Row {
        QDateTime at;
        LedgerKind kind;
        int lottery;
        double amount;
        QString note;
    };
    std::vector<Row> rows;
    const int lotteries[] = {1, 2, 10, 20};
    // Every day a save; besides it a top-up every tenth day, else a proxy purchase with its fee or
    // a coin purchase by turns: each week fills more than a page of coin records.
    for (int day = 90; day >= 1; --day) {
        const QDate date = today.addDays(-day);
        const auto at = [&](int hour) { return QDateTime(date, QTime(hour, int(rnd() % 60), int(rnd() % 60))); };
        const int lottery = lotteries[rnd() % 4];
        if (day % 10 == 0) {
            rows.push_back({at(9), LedgerKind::Cash, 0, double(100 * (1 + rnd() % 5)), QStringLiteral("招商银行充值")});
        } else if (day % 2 == 0) {
            const QDateTime t = at(11);
            rows.push_back({t, LedgerKind::Cash, lottery, -double(2 * (1 + rnd() % 40)), QStringLiteral("代购方案")});
            rows.push_back({t, LedgerKind::Coins, lottery, -double(10 * (1 + rnd() % 20)), QStringLiteral("代购服务费")});
        } else {
            const QDateTime t = at(11);
            rows.push_back({t, LedgerKind::Cash, 0, -5, QStringLiteral("余额购买Fenlo币")});
            rows.push_back({t, LedgerKind::Coins, 0, 500, QStringLiteral("余额购买Fenlo币")});
        }
        rows.push_back({at(20), LedgerKind::Coins, lotteries[rnd() % 4], -double(10 * (1 + rnd() % 30)),
                        QStringLiteral("保存方案")});
    }
    // Balances after each row, counted back from the balances now.
    double cash = JsonRead::Number(account, "rmb");
    double coins = JsonRead::Number(account, "fl");
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        double& balance = it->kind == LedgerKind::Cash ? cash : coins;
        db.exec("INSERT INTO ledger(account_id, at, kind, lottery, amount, balance, note) VALUES(?,?,?,?,?,?,?)",
                Json::array({id, stampOf(it->at).toStdString(), int(it->kind), it->lottery, it->amount,
                             RoundMoney(balance), it->note.toStdString()}));
        balance -= it->amount;
    }
}
}

// The demo voucher codes: "VXDEMO" and seven digits, 10 to 100 yuan each.
QString demoVoucherCode(int n)
{
    return QStringLiteral("VXDEMO%1").arg(n, 7, 10, QLatin1Char('0'));
}

VORNEX_SERVICE_MODULE(registerAccountCentre)
{
    registerSchema("CREATE TABLE IF NOT EXISTS vouchers(code TEXT PRIMARY KEY COLLATE NOCASE, cj REAL NOT NULL,"
                   "used_by INTEGER NOT NULL DEFAULT 0, used_at TEXT)");
    registerSchema("CREATE TABLE IF NOT EXISTS experience_writers(account_id INTEGER PRIMARY KEY REFERENCES accounts(id))");
    registerSchema("CREATE TABLE IF NOT EXISTS experiences(account_id INTEGER NOT NULL REFERENCES accounts(id),"
                   "lt INTEGER NOT NULL, dt TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(account_id, lt))");
    registerLongKeyMethod(QStringLiteral("9"), records);
    registerShortKeyMethod(QStringLiteral("caijinactivate"), activateVoucher);
    registerShortKeyMethod(QStringLiteral("3002"), experience);
    registerDemoData("account centre", [](ServiceDb& db, const QDate& today) {
        for (int n = 1; n <= 20; ++n)
            db.exec("INSERT OR IGNORE INTO vouchers(code, cj) VALUES(?, ?)",
                    {demoVoucherCode(n).toStdString(), double(10 * (1 + (n - 1) % 10))});
        // "demo" and "vip" are among the winners' top ten.
        db.exec("INSERT OR IGNORE INTO experience_writers(account_id) SELECT id FROM accounts WHERE name IN ('demo', 'vip')");
        demoLedger(db, today, QStringLiteral("demo"), 1);
        demoLedger(db, today, QStringLiteral("vip"), 2);
    });
}
}
