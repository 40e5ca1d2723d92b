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
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <climits>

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

// The codes of a comma (or line) separated list, empty entries left out.
QStringList SplitCodes(const QString& text)
{
    static const QRegularExpression sep(QStringLiteral("[,\\r\\n]+"));
    return text.split(sep, Qt::SkipEmptyParts);
}

// Wins, draws and losses of a code ("3"/"7", "1"/"5", "0"/"4"); a ":multiple" suffix is no pick.
std::array<int, 3> Outcomes(const QString& code)
{
    std::array<int, 3> n{0, 0, 0};
    const qsizetype colon = code.indexOf(QLatin1Char(':'));
    for (QChar c : colon < 0 ? QStringView(code) : QStringView(code).left(colon)) {
        switch (c.unicode()) {
        case u'3': case u'7': ++n[0]; break;
        case u'1': case u'5': ++n[1]; break;
        case u'0': case u'4': ++n[2]; break;
        default: break;
        }
    }
    return n;
}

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
        return Html(QStringLiteral("过滤助手"),
                    QStringLiteral("<h3 id=\"error\">数据校验失败，请重新进入过滤助手！</h3>"
                                   "<p><a href=\"javascript:void(0)\">返回简易版</a></p>"));

    const QStringList codes = SplitCodes(DecodeCodeText(Field(req, "singleCodes")));
    if (codes.isEmpty())
        return Html(QStringLiteral("过滤助手"),
                    QStringLiteral("<h3 id=\"error\">没有可过滤的号码！</h3><p><a href=\"javascript:void(0)\">返回简易版</a></p>"));
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash((issue + time + codes.join(QLatin1Char(','))).toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .toUpper()
            .left(16));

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
    body += QStringLiteral("</table>\n<p id=\"total\">共%1注</p>\n").arg(codes.size());
    const int n = std::max(positions, int(codes.first().section(QLatin1Char(':'), 0, 0).size()));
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
                .arg(Esc(codes.join(QLatin1Char(','))), key, Esc(Field(req, "betId")));
    return Html(QStringLiteral("过滤助手"), body);
}

// The confirmation page: the codes that pass the chosen conditions. The field "variant" asks
// for the broken pages the client must cope with: "nouform" (no form "uform") and "nocomma" (no
// comma after the values).
GetReply ConfirmPage(const GetRequest& req)
{
    QStringList kept;
    for (const QString& code : SplitCodes(Field(req, "codes"))) {
        const std::array<int, 3> n = Outcomes(code);
        bool pass = true;
        for (int k = 0; k < 3 && pass; ++k) {
            if (Field(req, (QStringLiteral("on") + QLatin1String(kKeys[k])).toLatin1().constData()) != QLatin1String("1"))
                continue;
            const int lo = Field(req, (QStringLiteral("min") + QLatin1String(kKeys[k])).toLatin1().constData()).toInt();
            bool ok = false;
            int hi = Field(req, (QStringLiteral("max") + QLatin1String(kKeys[k])).toLatin1().constData()).toInt(&ok);
            if (!ok)
                hi = INT_MAX;
            pass = n[size_t(k)] >= lo && n[size_t(k)] <= hi;
        }
        if (pass)
            kept << code;
    }
    QString result = EncodeCodeText(kept.join(QLatin1Char(',')));
    result.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString variant = Field(req, "variant");
    const QString key = Field(req, "glKey");
    const QString context =
        variant == QLatin1String("nocomma")
            ? QStringLiteral("{\"glResult\":\"%1\" ,\"glKey\":\"%2\" }").arg(result, key)
            : QStringLiteral("{\"betId\":\"%1\",\"glResult\":\"%2\",\"glKey\":\"%3\",\"count\":\"%4\"}")
                  .arg(Field(req, "betId"), result, key)
                  .arg(kept.size());
    const QString field = QStringLiteral("<input type=\"hidden\" id=\"revContextJon\" name=\"revContextJon\" value=\"%1\">")
                              .arg(Esc(context));
    QString body = QStringLiteral("<h3>过滤完成</h3><p id=\"kept\">保留%1注</p>\n").arg(kept.size());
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
