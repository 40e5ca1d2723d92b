// The filter service: the full-version follow-up filter the client opens in its browser window.
//
// The client posts a form to "/servlet/helperFilterServlet" (single-match codes) or
// "/jcfilterhelper.do?method=validateMiddle" (jingcai codes). The form is checked by its
// "valiCode" (upper-case MD5 of issue "_" time "_" and the shared text) and answered with the
// filter page: the matches and codes posted, a few conditions on the numbers of wins, draws and
// losses, the help links and "返回简易版". Its confirm button posts to
// "/servlet/confirmBettingServlet", which keeps the codes that pass and answers with the
// confirmation page: the form "uform" and the hidden field "revContextJon" whose value names
// "glResult" (the kept codes, comma-joined and packed as the client packs "singleCodes", on one
// line) and "glKey" (the key of this filter run).
#include "LocalService.h"
#include "ServiceRoutes.h"

#include "base/wire/DcFun.h"

#include <QCryptographicHash>
#include <QStringList>
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

namespace {

using vsvc::GetReply;
using vsvc::GetRequest;

QString Field(const GetRequest& req, const char* name)
{
    auto it = req.query.find(name);
    return it == req.query.end() ? QString() : QString::fromStdString(it->second);
}

QString Esc(const QString& text)
{
    return text.toHtmlEscaped();
}

GetReply Html(const QString& title, const QString& body)
{
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "<style>body{font:12px sans-serif;margin:8px}table{border-collapse:collapse}"
                                        "td,th{border:1px solid #bbb;padding:2px 6px}a{margin-right:12px}</style>"
                                        "</head><body>\n%2\n</body></html>\n")
                             .arg(Esc(title), body);
    return GetReply::bytes(page.toStdString(), "text/html; charset=utf-8");
}

// Calls f with every code of a comma (or line) separated list, empty entries left out.
template <typename F>
void ForEachCode(std::string_view text, F&& f)
{
    size_t start = 0;
    for (size_t k = 0; k <= text.size(); ++k) {
        if (k == text.size() || text[k] == ',' || text[k] == '\r' || text[k] == '\n') {
            if (k > start)
                f(text.substr(start, k - start));
            start = k + 1;
        }
    }
}

size_t CountCodes(std::string_view text)
{
    size_t n = 0;
    ForEachCode(text, [&](std::string_view) { ++n; });
    return n;
}

// Wins, draws and losses of a code ("3"/"7", "1"/"5", "0"/"4"); a ":multiple" suffix is no pick.
std::array<int, 3> Outcomes(std::string_view code)
{
    std::array<int, 3> n{0, 0, 0};
    for (char c : code.substr(0, code.find(':'))) {
        switch (c) {
        case '3': case '7': ++n[0]; break;
        case '1': case '5': ++n[1]; break;
        case '0': case '4': ++n[2]; break;
        default: break;
        }
    }
    return n;
}

// The text of a field, or empty.
std::string_view RawField(const GetRequest& req, const char* name)
{
    auto it = req.query.find(name);
    return it == req.query.end() ? std::string_view() : std::string_view(it->second);
}

GetReply ErrorPage(const QString& text)
{
    return Html(QStringLiteral("过滤助手"), QStringLiteral("<h3 id=\"error\">%1</h3><p><a href=\"javascript:void(0)\">返回简易版</a></p>")
                                              .arg(Esc(text)));
}

const QString kTooManyCodes = QStringLiteral("原复式最大注数不能超过100万注，请重新选择场次！");

const char* const kLabels[3] = {"胜场数", "平场数", "负场数"};
const char* const kKeys[3] = {"S", "P", "F"};

QString Select(const QString& name, int count, int selected)
{
    QString s = QStringLiteral("<select name=\"%1\" id=\"%1\">").arg(name);
    for (int k = 0; k <= count; ++k)
        s += QStringLiteral("<option value=\"%1\"%2>%1</option>").arg(k).arg(k == selected ? QStringLiteral(" selected") : QString());
    return s + QStringLiteral("</select>");
}

// The filter page for a posted form; the error page when the form is not ours.
GetReply FilterPage(const GetRequest& req)
{
    const QString issue = Field(req, "issueId");
    const QString time = Field(req, "time");
    const QString expected =
        QString::fromLatin1(QCryptographicHash::hash((issue + QLatin1Char('_') + time + QLatin1Char('_')
                                                      + QString::fromLatin1(vsvc::kTestFilterText))
                                                         .toUtf8(),
                                                     QCryptographicHash::Md5)
                                .toHex()
                                .toUpper());
    if (Field(req, "valiCode") != expected)
        return ErrorPage(QStringLiteral("数据校验失败，请重新进入过滤助手！"));

    const std::string codeText = DecodeCodeText(Field(req, "singleCodes")).toStdString();
    const size_t count = CountCodes(codeText);
    if (count == 0)
        return ErrorPage(QStringLiteral("没有可过滤的号码！"));
    if (count > vsvc::kMaxFilterCodes)
        return ErrorPage(kTooManyCodes);
    std::string joined;
    joined.reserve(codeText.size());
    ForEachCode(codeText, [&](std::string_view code) {
        if (!joined.empty())
            joined += ',';
        joined += code;
    });
    const QString codes = QString::fromStdString(joined);
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash((issue + time + codes).toUtf8(), QCryptographicHash::Md5).toHex().toUpper().left(16));

    QString body = QStringLiteral("<h3>过滤助手 第%1期</h3>\n").arg(Esc(issue));
    body += QStringLiteral("<p><a id=\"help\" href=\"/filterhelper/help\" target=\"_blank\">帮助信息</a>"
                           "<a id=\"rules\" href=\"/filterhelper/rules\" target=\"_blank\">过滤规则</a>"
                           "<a id=\"back\" href=\"javascript:void(0)\">返回简易版</a></p>\n");
    // The matches: number, home, handicap, away, then odds, SPs and the pick order.
    body += QStringLiteral("<table id=\"matches\"><tr><th>场次</th><th>主队</th><th>让球</th><th>客队</th><th>选号</th></tr>");
    int positions = 0;
    for (const QString& entry : Field(req, "dataVal").split(QStringLiteral("--"), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char(','));
        if (f.size() < 4)
            continue;
        ++positions;
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(Esc(f[0]), Esc(f[1]), Esc(f[2]), Esc(f[3]), Esc(f.size() > 10 ? f[10] : QString()));
    }
    body += QStringLiteral("</table>\n<p id=\"total\">共%1注</p>\n").arg(count);
    const std::string_view first = std::string_view(joined).substr(0, joined.find(','));
    const int n = std::max(positions, int(first.substr(0, first.find(':')).size()));
    body += QStringLiteral("<form id=\"filterform\" name=\"filterform\" method=\"post\" accept-charset=\"utf-8\" "
                           "action=\"/servlet/confirmBettingServlet\">\n");
    for (int k = 0; k < 3; ++k)
        body += QStringLiteral("<p>%1 %2 ≤ %3 ≤ %4</p>\n")
                    .arg(QStringLiteral("<input type=\"checkbox\" name=\"on%1\" id=\"on%1\" value=\"1\">").arg(QLatin1String(kKeys[k])),
                         Select(QStringLiteral("min") + QLatin1String(kKeys[k]), n, 0), QString::fromUtf8(kLabels[k]),
                         Select(QStringLiteral("max") + QLatin1String(kKeys[k]), n, n));
    body += QStringLiteral("<input type=\"hidden\" name=\"codes\" id=\"codes\" value=\"%1\">\n"
                           "<input type=\"hidden\" name=\"glKey\" id=\"glKey\" value=\"%2\">\n"
                           "<input type=\"hidden\" name=\"betId\" value=\"%3\">\n"
                           "<input type=\"hidden\" name=\"variant\" id=\"variant\" value=\"\">\n"
                           "<input type=\"submit\" id=\"confirm\" value=\"确认投注\">\n</form>\n")
                .arg(Esc(codes), key, Esc(Field(req, "betId")));
    return Html(QStringLiteral("过滤助手"), body);
}

// The confirmation page: the codes that pass the chosen conditions. The field "variant" asks
// for the broken pages the client must cope with: "nouform" (no form "uform") and "nocomma" (no
// comma after the values).
GetReply ConfirmPage(const GetRequest& req)
{
    const std::string_view codes = RawField(req, "codes");
    if (CountCodes(codes) > vsvc::kMaxFilterCodes)
        return ErrorPage(kTooManyCodes);
    // The chosen conditions: the range of wins, draws and losses a kept code has.
    std::array<std::pair<int, int>, 3> range;
    for (size_t k = 0; k < 3; ++k) {
        range[k] = {0, INT_MAX};
        if (Field(req, (QStringLiteral("on") + QLatin1String(kKeys[k])).toLatin1().constData()) != QLatin1String("1"))
            continue;
        range[k].first = Field(req, (QStringLiteral("min") + QLatin1String(kKeys[k])).toLatin1().constData()).toInt();
        bool ok = false;
        const int hi = Field(req, (QStringLiteral("max") + QLatin1String(kKeys[k])).toLatin1().constData()).toInt(&ok);
        if (ok)
            range[k].second = hi;
    }
    std::string keptText;
    qsizetype keptCount = 0;
    ForEachCode(codes, [&](std::string_view code) {
        const std::array<int, 3> n = Outcomes(code);
        for (size_t k = 0; k < 3; ++k)
            if (n[k] < range[k].first || n[k] > range[k].second)
                return;
        if (keptCount++ > 0)
            keptText += ',';
        keptText += code;
    });
    QString result = EncodeCodeText(QString::fromStdString(keptText));
    result.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString variant = Field(req, "variant");
    const QString key = Field(req, "glKey");
    const QString context =
        variant == QLatin1String("nocomma")
            ? QStringLiteral("{\"glResult\":\"%1\" ,\"glKey\":\"%2\" }").arg(result, key)
            : QStringLiteral("{\"betId\":\"%1\",\"glResult\":\"%2\",\"glKey\":\"%3\",\"count\":\"%4\"}")
                  .arg(Field(req, "betId"), result, key)
                  .arg(keptCount);
    const QString field = QStringLiteral("<input type=\"hidden\" id=\"revContextJon\" name=\"revContextJon\" value=\"%1\">")
                              .arg(Esc(context));
    QString body = QStringLiteral("<h3>过滤完成</h3><p id=\"kept\">保留%1注</p>\n").arg(keptCount);
    if (variant == QLatin1String("nouform"))
        body += QStringLiteral("<div>%1</div>\n").arg(field);
    else
        body += QStringLiteral("<form id=\"uform\" name=\"uform\" method=\"post\">%1</form>\n").arg(field);
    return Html(QStringLiteral("确认投注"), body);
}

} // namespace

VORNEX_SERVICE_MODULE(registerFilterService)
{
    vsvc::registerFormRoute("/servlet/helperFilterServlet", FilterPage);
    vsvc::registerFormRoute("/jcfilterhelper\\.do", [](const GetRequest& req) {
        if (Field(req, "method") != QLatin1String("validateMiddle"))
            return GetReply::notFound();
        return FilterPage(req);
    });
    vsvc::registerFormRoute("/servlet/confirmBettingServlet", ConfirmPage);
    vsvc::registerGetRoute("/filterhelper/help", [](const GetRequest&) {
        return Html(QStringLiteral("帮助信息"),
                    QStringLiteral("<h3 id=\"helptitle\">过滤助手帮助</h3><p>勾选条件并设定范围，点击“确认投注”保留符合条件的号码。</p>"));
    });
    vsvc::registerGetRoute("/filterhelper/rules", [](const GetRequest&) {
        return Html(QStringLiteral("过滤规则"),
                    QStringLiteral("<h3 id=\"rulestitle\">过滤规则</h3><p>胜、平、负场数均按号码中的选项计数。</p>"));
    });
}
