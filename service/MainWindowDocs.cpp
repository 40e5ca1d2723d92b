// What the main window reads besides the account: the news marquee ("/news/top2"), the advert
// ("/news/adv" and its picture) and the user's inter-mail ("intermsginf": list, delete, mark
// read, count of unread).
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/DcFun.h"
#include "base/wire/WireJson.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>
#include <zlib.h>

namespace vsvc {
namespace {
constexpr int kMailPageSize = 5;

// Reads "type", "p" and "id" as integers; false when present but not an integer.
bool intParam(const Json& params, const char* key, int64_t& out)
{
    if (!params.contains(key))
        return false;
    const Json& v = params[key];
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    if (v.is_string()) {
        bool ok = false;
        out = QString::fromStdString(v.get<std::string>()).toLongLong(&ok);
        return ok;
    }
    return false;
}

int64_t unreadCount(ServiceDb& db, int64_t accountId)
{
    return db.queryOne("SELECT COUNT(*) AS n FROM mail WHERE account_id = ? AND status = 1", {accountId})["n"]
        .get<int64_t>();
}

MethodResult interMail(MethodCall& call)
{
    int64_t type = -1;
    if (!intParam(call.params, "type", type))
        return MethodResult::failureCode(1104);
    ServiceDb& db = call.db;
    const int64_t me = call.user.id;
    switch (type) {
    case 0: {   // one page of the list, newest first
        int64_t page = 1;
        intParam(call.params, "p", page);
        page = std::max<int64_t>(page, 1);
        const int64_t total = db.queryOne("SELECT COUNT(*) AS n FROM mail WHERE account_id = ?", {me})["n"].get<int64_t>();
        const int64_t pages = std::max<int64_t>(1, (total + kMailPageSize - 1) / kMailPageSize);
        const Json rows = db.query("SELECT id, answerdate, answeruser, answertitle, status, servicer FROM mail "
                                   "WHERE account_id = ? ORDER BY answerdate DESC, id DESC LIMIT ? OFFSET ?",
                                   {me, kMailPageSize, (page - 1) * kMailPageSize});
        return MethodResult::success(Json{{"c", total}, {"p", pages}, {"l", rows.is_null() ? Json::array() : rows}});
    }
    case 1:     // delete one of the user's own messages
    case 2: {   // mark one of them read
        int64_t id = 0;
        if (!intParam(call.params, "id", id) || id <= 0)
            return MethodResult::failureCode(1104);
        const int changed = type == 1 ? db.exec("DELETE FROM mail WHERE id = ? AND account_id = ?", {id, me})
                                      : db.exec("UPDATE mail SET status = 2 WHERE id = ? AND account_id = ?", {id, me});
        if (changed == 0)
            return MethodResult::failure(QStringLiteral("该站内信不存在！"));
        return MethodResult::success(Json{{"newcount", unreadCount(db, me)}});
    }
    case 3:
        return MethodResult::success(Json{{"newcount", unreadCount(db, me)}});
    default:
        return MethodResult::failureCode(1104);
    }
}

GetReply news(const GetRequest& req)
{
    Json items = Json::array();
    const Json rows = req.db.query("SELECT path, display FROM news ORDER BY sort, id");
    for (const Json& row : rows) {
        const std::string path = row["path"].get<std::string>();
        // Paths are on the service's own site; anything else is sent as it is stored.
        const std::string url = path.rfind("/", 0) == 0 ? req.baseUrl.toStdString() + path : path;
        items.push_back(Json{{"url", url}, {"display", row["display"]}});
    }
    return GetReply::result(items);
}

GetReply advert(const GetRequest& req)
{
    const Json row = req.db.queryOne("SELECT picpath, linkurl FROM adverts ORDER BY id DESC LIMIT 1");
    if (row.is_null())
        return GetReply::result(Json{{"picpath", ""}, {"linkurl", ""}});
    auto full = [&](const std::string& p) {
        return p.rfind("/", 0) == 0 ? req.baseUrl.toStdString() + p : p;
    };
    return GetReply::result(Json{{"picpath", full(row["picpath"].get<std::string>())},
                                 {"linkurl", full(row["linkurl"].get<std::string>())}});
}

// A PNG of 8-bit RGBA pixels (rows top to bottom), written with zlib alone: the service draws its
// few pictures without a GUI library.
std::string PngBytes(int width, int height, const std::vector<uint32_t>& rgba)
{
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(char((v >> shift) & 0xff));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, uint32_t(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string header;
    be32(header, uint32_t(width));
    be32(header, uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);   // 8 bits, RGBA, deflate, no filter, no interlace
    QByteArray raw;
    raw.reserve(height * (1 + width * 4));
    for (int y = 0; y < height; ++y) {
        raw.append('\0');   // filter "none"
        for (int x = 0; x < width; ++x) {
            const uint32_t px = rgba[size_t(y) * width + x];
            for (int shift = 24; shift >= 0; shift -= 8)
                raw.append(char((px >> shift) & 0xff));
        }
    }
    const QByteArray packed = ZipDeflate(raw);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed.toStdString());
    chunk(png, "IEND", std::string());
    return png;
}

// The advert picture: 260 x 80, drawn without text (the service has no fonts to rely on): a red
// to orange gradient, six pale dots and a white one.
GetReply advertPicture(const GetRequest&)
{
    constexpr int W = 260, H = 80;
    std::vector<uint32_t> px(size_t(W) * H);
    const auto blend = [](uint32_t under, int r, int g, int b, double a) {
        const auto mix = [a](int u, int o) { return int(u + (o - u) * a + 0.5); };
        return (uint32_t(mix(int(under >> 24), r)) << 24) | (uint32_t(mix(int((under >> 16) & 0xff), g)) << 16)
               | (uint32_t(mix(int((under >> 8) & 0xff), b)) << 8) | 0xffu;
    };
    // A disc with a one-pixel soft edge.
    const auto disc = [&](double cx, double cy, double radius, int r, int g, int b, double alpha) {
        for (int y = std::max(0, int(cy - radius - 1)); y < std::min(H, int(cy + radius + 2)); ++y)
            for (int x = std::max(0, int(cx - radius - 1)); x < std::min(W, int(cx + radius + 2)); ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
                if (cover > 0)
                    px[size_t(y) * W + x] = blend(px[size_t(y) * W + x], r, g, b, alpha * cover);
            }
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double t = (x * 260.0 + y * 80.0) / (260.0 * 260.0 + 80.0 * 80.0);   // along the diagonal
            px[size_t(y) * W + x] = blend(0xd92b2bffu, 0xf5, 0x9a, 0x23, t);
        }
    for (int i = 0; i < 6; ++i)
        disc(30 + i * 42, 40 + (i % 2 ? 12 : -12), 14, 255, 255, 255, 70 / 255.0);
    disc(220, 40, 24, 255, 255, 255, 1.0);
    return GetReply::bytes(PngBytes(W, H, px), "image/png");
}

// A path of the web site itself: one leading "/" and printable ASCII without blanks or "\"
// ("//" and "/\" would lead a browser to another host).
bool isOwnPath(const QString& target)
{
    if (!target.startsWith(QLatin1Char('/')) || target.startsWith(QLatin1String("//")))
        return false;
    for (const QChar c : target)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || c == QLatin1Char('\\'))
            return false;
    return QUrl(target, QUrl::StrictMode).isValid();
}

// The web site's signed-in entry: a one-time key ("5001") and the Base64 of the target, an http
// or https address or a path of this site; anything else is not followed. A known, unused key
// is spent and the browser goes on to the target; a path of this site is given the spent key
// as "login", by which its pages know the user (webLoginAccount).
GetReply webLogin(const GetRequest& req)
{
    const auto value = [&](const char* name) {
        const auto it = req.query.find(name);
        return it == req.query.end() ? std::string() : it->second;
    };
    std::string key = value("key");
    std::string encoded = value("url");
    // The address is sent unescaped: a "+" of the Base64 text may arrive as a blank.
    std::replace(encoded.begin(), encoded.end(), ' ', '+');
    const QString target = QString::fromLatin1(QByteArray::fromBase64(QByteArray::fromStdString(encoded)));
    const bool own = isOwnPath(target);
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!own
        && (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))))
        return GetReply::notFound();
    const int spent = req.db.exec("UPDATE web_keys SET used = 1 WHERE key = ? AND used = 0", {key});
    QString next = own ? req.baseUrl + target : target;
    const QString escaped = next.toHtmlEscaped();
    if (own && spent > 0)
        next += (target.contains(QLatin1Char('?')) ? QStringLiteral("&login=") : QStringLiteral("?login="))
            + QString::fromStdString(key);
    const QString html = spent > 0
        ? QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                         "<meta http-equiv=\"refresh\" content=\"0;url=%1\"></head>"
                         "<body><a href=\"%1\">%1</a></body></html>").arg(next.toHtmlEscaped())
        : QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                         "<body><p>登录已失效，请重新登录。</p><a href=\"%1\">%1</a></body></html>").arg(escaped);
    return GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
}

// A news page of the service's own site.
GetReply newsPage(const GetRequest& req)
{
    const Json row = req.db.queryOne("SELECT display FROM news WHERE path = ?", {req.path});
    if (row.is_null())
        return GetReply::notFound();
    const QString title = QString::fromStdString(row["display"].get<std::string>()).toHtmlEscaped();
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body><h1>%1</h1><p>本地服务的演示资讯。</p></body></html>")
                             .arg(title);
    return GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
}
}

VORNEX_SERVICE_MODULE(registerMainWindowDocs)
{
    registerSchema("CREATE TABLE IF NOT EXISTS mail(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL, answerdate TEXT NOT NULL, answeruser TEXT NOT NULL,"
                   "answertitle TEXT NOT NULL, status INTEGER NOT NULL DEFAULT 1, servicer TEXT NOT NULL DEFAULT '')");
    registerSchema("CREATE INDEX IF NOT EXISTS mail_account ON mail(account_id, answerdate)");
    registerSchema("CREATE TABLE IF NOT EXISTS news(id INTEGER PRIMARY KEY AUTOINCREMENT, sort INTEGER NOT NULL,"
                   "path TEXT NOT NULL, display TEXT NOT NULL)");
    registerSchema("CREATE TABLE IF NOT EXISTS adverts(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "picpath TEXT NOT NULL, linkurl TEXT NOT NULL)");

    registerBaseData("main-window news and advert", [](ServiceDb& db, const QDate&) {
        if (db.queryOne("SELECT COUNT(*) AS n FROM news")["n"].get<int64_t>() == 0) {
            const char* items[][2] = {
                {"/html/news/1.html", "竞彩足球：本周末焦点赛事前瞻"},
                {"/html/news/2.html", "北单胜平负：智能过滤新手指南"},
                {"/html/news/3.html", "任选九场：本期冷门分析"},
                {"/html/news/4.html", "Vornex软件新版本功能介绍"},
            };
            int sort = 0;
            for (const auto& item : items)
                db.exec("INSERT INTO news(sort, path, display) VALUES(?, ?, ?)", {++sort, item[0], item[1]});
        }
        if (db.queryOne("SELECT COUNT(*) AS n FROM adverts")["n"].get<int64_t>() == 0)
            db.exec("INSERT INTO adverts(picpath, linkurl) VALUES(?, ?)",
                    {"/uploads/adv/vornex.png", "/html/news/4.html"});
    });

    // Each demo account starts with a few messages, two of them unread.
    registerDemoData("inter-mail", [](ServiceDb& db, const QDate& today) {
        const Json accounts = db.query("SELECT id FROM accounts WHERE name IN ('demo', 'vip')");
        for (const Json& a : accounts) {
            const int64_t id = a["id"].get<int64_t>();
            if (db.queryOne("SELECT COUNT(*) AS n FROM mail WHERE account_id = ?", {id})["n"].get<int64_t>() > 0)
                continue;
            const char* msgs[][3] = {
                {"欢迎使用Vornex彩票软件", "客服小薇", "欢迎您注册成为Vornex会员，祝您购彩愉快！"},
                {"您的充值已到账", "财务中心", "您于近日提交的充值已经到账，请在账户中心查看。"},
                {"关于您提出的建议", "客服小薇", "感谢您的宝贵意见，我们会在后续版本中改进。"},
                {"竞彩过滤功能升级通知", "系统消息", "竞彩混合过关过滤已支持自定义注数。"},
                {"账户安全提醒", "系统消息", "请定期修改密码，不要把密码告诉他人。"},
                {"本周有奖任务已更新", "活动中心", "完成本周有奖任务可获得Fenlo币奖励。"},
                {"任九开奖提醒", "系统消息", "本期任选九场已开奖，请查看中奖情况。"},
            };
            int n = 0;
            for (const auto& m : msgs) {
                const QString at = QDateTime(today.addDays(-n), QTime(9 + n, 30)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                db.exec("INSERT INTO mail(account_id, answerdate, answeruser, answertitle, status, servicer) "
                        "VALUES(?, ?, ?, ?, ?, ?)",
                        {id, at.toStdString(), m[1], m[0], n < 2 ? 1 : 2, m[2]});
                ++n;
            }
        }
    });

    registerShortKeyMethod(QStringLiteral("intermsginf"), interMail);
    registerGetRoute("/news/top2", news);
    registerGetRoute("/news/adv", advert);
    registerGetRoute("/uploads/adv/vornex\\.png", advertPicture);
    registerGetRoute("/html/news/[0-9]{1,6}\\.html", newsPage);
    registerGetRoute("/api/login", webLogin);
}
}
