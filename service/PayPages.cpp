// The pay pages the recharge dialogs open in the browser, as demo stand-ins:
//
//   /pay/?B=bank&N=user&M=yuan&A=kind[&F=coin yuan]   a bank's pay page (kind 0 coins, 1 cash;
//                                                     F: the part of the cash payment that
//                                                     becomes coins)
//   /passport/add/soft/<yuan>[/fl | /ry/<coin yuan>]  the online wallet's page of the web site,
//                                                     reached signed in through "/api/login"
//                                                     (its "login" names the user)
//
// Each page names the bank, the user, the amount and the account, and records an order; its
// button posts the order to "/pay/confirm", which credits the account once (cash, and coins at
// 100 a yuan plus the VIP bonus) and writes the ledger rows. No money moves anywhere: this is
// the demo of a payment that a real bank would take.
#include "Accounts.h"
#include "Ledger.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/state/uBankTable.h"
#include "base/wire/WireJson.h"
#include "base/wire/dcJson.h"

#include <QRandomGenerator>

namespace vsvc {
namespace {
// How long the key of a signed-in entry names its user on the web site's pages.
constexpr int kWebLoginMinutes = 30;

QString field(const GetRequest& req, const char* name)
{
    const auto it = req.query.find(name);
    return it == req.query.end() ? QString() : QString::fromStdString(it->second);
}

GetReply page(const QString& title, const QString& body, int status = 200)
{
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style>body{font:14px sans-serif;margin:24px;color:#333}h2{color:#c5311e}"
                       "table{border-collapse:collapse;margin:12px 0}td{padding:6px 14px;border-bottom:1px solid #ddd}"
                       "td:first-child{color:#777}button{font-size:14px;padding:6px 24px}"
                       ".note{color:#999;font-size:12px}</style></head><body>\n<h2>%1</h2>\n%2\n</body></html>\n")
            .arg(title.toHtmlEscaped(), body);
    GetReply r = GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
    r.status = status;
    return r;
}

GetReply refused(const QString& text)
{
    return page(QStringLiteral("无法支付"), QStringLiteral("<p id=\"error\">%1</p>").arg(text.toHtmlEscaped()), 400);
}

// A whole number of yuan from 1 (0 when allowed) up to kMaxYuan; -1 when the text is none.
int64_t wholeYuan(const QString& text, bool zeroAllowed = false)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || text.isEmpty() || !text.front().isDigit() || v < (zeroAllowed ? 0 : 1) || v > int64_t(kMaxYuan))
        return -1;
    return v;
}

// The bank's name in the configured table ("bankinf"), else in the built-in one.
QString bankName(ServiceDb& db, const QString& code)
{
    Json banks;
    const Json row = db.queryOne("SELECT value FROM service_cfg WHERE name = 'bankinf'");
    if (row.is_null() || !ParseJson(row["value"].get<std::string>(), banks) || !banks.is_array())
        banks = BuiltinBankTable();
    for (const Json& b : banks)
        if (b.is_object() && QString::fromStdString(b.value("Code", std::string())) == code)
            return QString::fromStdString(b.value("Name", std::string()));
    return QString();
}

struct Order {
    int64_t accountId = 0;
    QString user;
    QString payer;      // the bank's or the wallet's name
    int64_t yuan = 0;
    int64_t coinYuan = 0;
    int kind = 1;       // 0 coins, 1 cash
};

// Records the order and shows it with its button.
GetReply orderPage(ServiceDb& db, const Order& o, const QDateTime& now)
{
    QByteArray id(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(id.data()), 4);
    const std::string orderId = id.toHex().toUpper().toStdString();
    db.exec("INSERT INTO pay_orders(id, account_id, payer, yuan, coin_yuan, kind, at) VALUES(?, ?, ?, ?, ?, ?, ?)",
            {orderId, o.accountId, o.payer.toStdString(), o.yuan, o.coinYuan, o.kind,
             TDcEnvelope::FormatTime(now).toStdString()});
    QString account;
    if (o.kind == 0)
        account = QStringLiteral("Fenlo币账户（%1元=%2Fenlo币）").arg(o.yuan).arg(o.yuan * 100);
    else if (o.coinYuan > 0)
        account = QStringLiteral("现金账户%1元，Fenlo币账户%2元").arg(o.yuan - o.coinYuan).arg(o.coinYuan);
    else
        account = QStringLiteral("现金账户");
    const QString body =
        QStringLiteral("<table><tr><td>付款方式</td><td id=\"payer\">%1</td></tr>"
                       "<tr><td>用户名</td><td id=\"user\">%2</td></tr>"
                       "<tr><td>充值金额</td><td id=\"amount\">%3元</td></tr>"
                       "<tr><td>充值到</td><td id=\"account\">%4</td></tr></table>"
                       "<form method=\"post\" action=\"/pay/confirm\"><input type=\"hidden\" name=\"order\" value=\"%5\">"
                       "<button type=\"submit\">确认支付</button></form>"
                       "<p class=\"note\">演示页面：确认后金额直接记入账户，不发生真实付款。</p>")
            .arg(o.payer.toHtmlEscaped(), o.user.toHtmlEscaped())
            .arg(o.yuan)
            .arg(account.toHtmlEscaped(), QString::fromStdString(orderId));
    return page(QStringLiteral("在线支付"), body);
}

// "/pay/": the bank's pay page.
GetReply bankPayPage(const GetRequest& req)
{
    const QString code = field(req, "B");
    const QString payer = code == WalletBankCode ? QString() : bankName(req.db, code);
    if (payer.isEmpty())
        return refused(QStringLiteral("未知的银行。"));
    const Json account = findAccount(req.db, field(req, "N"));
    if (account.is_null())
        return refused(QStringLiteral("用户不存在。"));
    const int64_t yuan = wholeYuan(field(req, "M"));
    const QString kind = field(req, "A");
    const bool hasCoinPart = req.query.count("F") > 0;
    const int64_t coinYuan = hasCoinPart ? wholeYuan(field(req, "F"), true) : 0;
    if (yuan < 0 || (kind != QLatin1String("0") && kind != QLatin1String("1")) || coinYuan < 0 || coinYuan > yuan
        || (hasCoinPart && kind != QLatin1String("1")))
        return refused(QStringLiteral("充值金额不正确。"));
    Order o{account["id"].get<int64_t>(), QString::fromStdString(account["name"].get<std::string>()), payer, yuan,
            kind == QLatin1String("0") ? yuan : coinYuan, kind == QLatin1String("0") ? 0 : 1};
    return orderPage(req.db, o, req.now);
}

// "/passport/add/soft/...": the wallet's page of the web site, for the user of the spent key
// "login" of the signed-in entry.
GetReply walletPayPage(const GetRequest& req)
{
    const Json key = req.db.queryOne("SELECT account_id, at FROM web_keys WHERE key = ? AND used = 1",
                                     {field(req, "login").toStdString()});
    const QDateTime at = key.is_null() ? QDateTime()
                                       : QDateTime::fromString(QString::fromStdString(key["at"].get<std::string>()),
                                                               QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!at.isValid() || at.secsTo(req.now) > kWebLoginMinutes * 60)
        return page(QStringLiteral("请先登录"), QStringLiteral("<p id=\"error\">登录已失效，请从软件中重新打开本页面。</p>"), 403);
    const Json account = accountById(req.db, key["account_id"].get<int64_t>());
    if (account.is_null())
        return refused(QStringLiteral("用户不存在。"));
    const int64_t yuan = wholeYuan(QString::fromStdString(req.matches[1]));
    const std::string rest = req.matches[2];
    const int64_t coinYuan = rest == "/fl" ? yuan : rest.empty() ? 0 : wholeYuan(QString::fromStdString(req.matches[3]), true);
    if (yuan < 0 || coinYuan < 0 || coinYuan > yuan)
        return refused(QStringLiteral("充值金额不正确。"));
    Order o{account["id"].get<int64_t>(), QString::fromStdString(account["name"].get<std::string>()),
            bankName(req.db, WalletBankCode), yuan, coinYuan, rest == "/fl" ? 0 : 1};
    if (o.payer.isEmpty())
        o.payer = QStringLiteral("支付宝");
    return orderPage(req.db, o, req.now);
}

// "/pay/confirm": pays an order once.
GetReply confirmPayment(const GetRequest& req)
{
    ServiceDb& db = req.db;
    Json order;
    bool paid = false;
    db.transaction([&] {
        order = db.queryOne("SELECT * FROM pay_orders WHERE id = ?", {field(req, "order").toStdString()});
        if (order.is_null() || order["paid"].get<int64_t>() != 0)
            return;
        db.exec("UPDATE pay_orders SET paid = 1 WHERE id = ?", {order["id"].get<std::string>()});
        const int64_t accountId = order["account_id"].get<int64_t>();
        const double yuan = order["yuan"].get<double>();
        const double coinYuan = order["coin_yuan"].get<double>();
        const QString note = QStringLiteral("%1充值").arg(QString::fromStdString(order["payer"].get<std::string>()));
        moveBalances(db, {accountId, 0, yuan - coinYuan, 0, coinsForYuan(db, accountId, coinYuan), note}, req.now);
        paid = true;
    });
    if (order.is_null())
        return refused(QStringLiteral("订单不存在。"));
    if (!paid)
        return page(QStringLiteral("订单已支付"), QStringLiteral("<p id=\"done\">该订单已经支付过，无需重复支付。</p>"));
    return page(QStringLiteral("支付成功"),
                QStringLiteral("<p id=\"done\">已充值%1元，请回到软件中刷新余额。</p>").arg(order["yuan"].get<double>()));
}
}

VORNEX_SERVICE_MODULE(registerPayPages)
{
    registerSchema("CREATE TABLE IF NOT EXISTS pay_orders(id TEXT PRIMARY KEY, account_id INTEGER NOT NULL,"
                   "payer TEXT NOT NULL, yuan REAL NOT NULL, coin_yuan REAL NOT NULL, kind INTEGER NOT NULL,"
                   "at TEXT NOT NULL, paid INTEGER NOT NULL DEFAULT 0)");
    registerGetRoute("/pay/", bankPayPage);
    registerGetRoute("/passport/add/soft/([0-9]{1,9})(/fl|/ry/([0-9]{1,9}))?", walletPayPage);
    registerFormRoute("/pay/confirm", confirmPayment);
}
}
