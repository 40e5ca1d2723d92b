// The local service's demo pay pages and its signed-in entry, fetched as a browser would; the
// recharge dialogs' own tests follow the whole way from the client.
#include "SuiteService.h"

#include "Accounts.h"
#include "ServiceDb.h"

#include "base/net/uReqf.h"
#include "base/net/unt_http.h"
#include "base/wire/WireJson.h"

#include <QRegularExpression>

namespace {
class PayPagesTest : public SuiteService {
protected:
    void SetUp() override { UseService(); }

    QString url(const QString& path) const { return service->baseUrl() + path; }
    // The status and body of a GET (whatever the status).
    static std::pair<int, QString> get(const QString& address)
    {
        TZcHttp http;
        try {
            const QByteArray body = http.Get(address);
            return {http.ResponseCode, QString::fromUtf8(body)};
        } catch (const EZcHttpError& e) {
            return {e.StatusCode, QString::fromUtf8(e.Body)};
        }
    }
    // A fresh unused one-time key of the demo account.
    std::string newKey()
    {
        static int n = 0;
        const std::string key = "TESTKEY" + std::to_string(++n);
        service->db().exec("INSERT INTO web_keys(key, account_id, at, used) VALUES(?, ?, ?, 0)",
                           {key, demoId(), service->now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()});
        return key;
    }
    int64_t demoId() { return vsvc::findAccount(service->db(), QStringLiteral("demo"))["id"].get<int64_t>(); }
    QString entry(const std::string& key, const QString& target)
    {
        return url(QStringLiteral("/api/login?key=%1&url=%2").arg(QString::fromStdString(key), EncodeBase64Text(target)));
    }
};
}

TEST_F(PayPagesTest, DefaultBankTableHasAllBanks)
{
    Json banks;
    const Json row = service->db().queryOne("SELECT value FROM service_cfg WHERE name = 'bankinf'");
    ASSERT_TRUE(ParseJson(row["value"].get<std::string>(), banks));
    ASSERT_EQ(banks.size(), 21u);
    EXPECT_EQ(banks[20]["Code"], "ZFB");
    EXPECT_EQ(banks[20]["Index"], "20");
}

TEST_F(PayPagesTest, BankPayPageRefusesWhatItCannotPay)
{
    const struct {
        const char* query;
        const char* text;
    } cases[] = {
        {"B=XX&N=demo&M=10&A=1", "未知的银行。"},
        {"B=ZFB&N=demo&M=10&A=1", "未知的银行。"},   // the wallet is paid on the web site
        {"B=CMB&N=nobody&M=10&A=1", "用户不存在。"},
        {"B=CMB&N=demo&M=0&A=1", "充值金额不正确。"},
        {"B=CMB&N=demo&M=1.5&A=1", "充值金额不正确。"},
        {"B=CMB&N=demo&M=10&A=2", "充值金额不正确。"},
        {"B=CMB&N=demo&M=10&A=1&F=11", "充值金额不正确。"},
        {"B=CMB&N=demo&M=10&A=0&F=5", "充值金额不正确。"},
        {"B=CMB&N=demo&M=1000000000&A=1", "充值金额不正确。"},
    };
    for (const auto& c : cases) {
        const auto [status, body] = get(url(QStringLiteral("/pay/?") + QString::fromLatin1(c.query)));
        EXPECT_EQ(status, 400) << c.query;
        EXPECT_TRUE(body.contains(QString::fromUtf8(c.text))) << c.query;
    }
    const auto [status, body] = get(url(QStringLiteral("/pay/?B=CMB&N=demo&M=10&A=1&F=10")));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains(QStringLiteral("现金账户0元，Fenlo币账户10元")));
}

TEST_F(PayPagesTest, SignedInEntryForwardsOnlyToTheWebAndItsOwnPaths)
{
    // An address of another site and a path of this one: the key is spent, the browser goes on;
    // only this site's path is given the key.
    auto [status, body] = get(entry(newKey(), QStringLiteral("http://example.org/a?b=1")));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains(QStringLiteral("url=http://example.org/a?b=1\""))) << body.toStdString();
    const std::string key = newKey();
    std::tie(status, body) = get(entry(key, QStringLiteral("/passport/add/soft/100")));
    EXPECT_TRUE(body.contains(QStringLiteral("url=%1/passport/add/soft/100?login=%2\"")
                                  .arg(service->baseUrl(), QString::fromStdString(key))))
        << body.toStdString();

    // Never another host in disguise, nor anything but the web.
    for (const char* target : {"//example.org/x", "/\\example.org/x", "javascript:alert(1)", "passport/add",
                               "/a b", "file:///etc/passwd", ""}) {
        const std::string k = newKey();
        std::tie(status, body) = get(entry(k, QString::fromLatin1(target)));
        EXPECT_EQ(status, 404) << target;
        EXPECT_EQ(service->db().queryOne("SELECT used FROM web_keys WHERE key = ?", {k})["used"], 0) << target;
    }
}

TEST_F(PayPagesTest, WalletPageNeedsTheSpentKeyOfItsUser)
{
    const std::string key = newKey();
    const QString page = url(QStringLiteral("/passport/add/soft/20/ry/5?login=%1").arg(QString::fromStdString(key)));
    // Not yet through the entry: the key names nobody.
    EXPECT_EQ(get(page).first, 403);
    get(entry(key, QStringLiteral("/passport/add/soft/20/ry/5")));
    auto [status, body] = get(page);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains(QStringLiteral("demo")));
    EXPECT_TRUE(body.contains(QStringLiteral("现金账户15元，Fenlo币账户5元")));
    EXPECT_EQ(get(url(QStringLiteral("/passport/add/soft/20/ry/25?login=%1").arg(QString::fromStdString(key)))).first, 400);
    EXPECT_EQ(get(url(QStringLiteral("/passport/add/soft/20"))).first, 403);

    // An old key no longer names its user.
    service->db().exec("UPDATE web_keys SET at = ? WHERE key = ?",
                       {service->now().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), key});
    EXPECT_EQ(get(page).first, 403);
}

TEST_F(PayPagesTest, ConfirmingPaysAnOrderOnce)
{
    service->db().exec("UPDATE accounts SET rmb = 10, fl = 0 WHERE name = 'demo'");
    // The demo account's records so far (its demo history) are left out below.
    const int64_t lastRow = JsonRead::Whole(service->db().queryOne("SELECT COALESCE(MAX(id), 0) AS n FROM ledger"), "n");
    const QString page = get(url(QStringLiteral("/pay/?B=BOC&N=demo&M=7&A=0"))).second;
    EXPECT_TRUE(page.contains(QStringLiteral("中国银行(全国)")));
    const QString order = QRegularExpression(QStringLiteral("name=\"order\" value=\"([0-9A-F]+)\"")).match(page).captured(1);
    ASSERT_FALSE(order.isEmpty());
    TZcHttp http;
    QByteArray reply;
    ASSERT_TRUE(http.Post(url(QStringLiteral("/pay/confirm")), {QStringLiteral("order=") + order}, reply));
    EXPECT_TRUE(QString::fromUtf8(reply).contains(QStringLiteral("已充值7元")));
    ASSERT_TRUE(http.Post(url(QStringLiteral("/pay/confirm")), {QStringLiteral("order=") + order}, reply));
    EXPECT_TRUE(QString::fromUtf8(reply).contains(QStringLiteral("已经支付过")));
    EXPECT_FALSE(http.Post(url(QStringLiteral("/pay/confirm")), {QStringLiteral("order=NONE")}, reply));

    // 700 coins and the 10 % of VIP level 2; the cash is untouched; one ledger row.
    const Json a = vsvc::findAccount(service->db(), QStringLiteral("demo"));
    EXPECT_EQ(a["fl"].get<double>(), 770);
    EXPECT_EQ(a["rmb"].get<double>(), 10);
    const Json rows = service->db().query("SELECT kind, amount, balance, note FROM ledger WHERE account_id = ? AND id > ?",
                                          {demoId(), lastRow});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["kind"], 0);
    EXPECT_EQ(rows[0]["amount"].get<double>(), 770);
    EXPECT_EQ(rows[0]["note"], "中国银行(全国)充值");
}
