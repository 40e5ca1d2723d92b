#include "jingcai/frmJcSpTime.h"

#include "base/wire/JsonRead.h"
#include "base/state/uAppVar.h"
#include "base/net/unt_http.h"
#include "ui/kit/fraHtml.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace {

const char* const SpKeys[3] = {"spf_sp3", "spf_sp1", "spf_sp0"};

QString TimeCell(const Json& rec)
{
    const QString dt = JsonRead::Text(rec, "dt");
    const QDateTime at = QDateTime::fromString(dt.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? at.toString(QStringLiteral("MM-dd HH:mm")) : dt.toHtmlEscaped();
}

} // namespace

TfmJcSpTime::TfmJcSpTime(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmJcSpTime"));
    setWindowTitle(QStringLiteral("查看SP变化"));
    captionBar()->setCloseVisible(true);
    setClientSize(420, 360);
    btnok->hide();
    btncancel->hide();

    fhtml1 = new TfaHtml(clientArea());
    fhtml1->setObjectName(QStringLiteral("fhtml1"));
    auto* lay = new QVBoxLayout(clientArea());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(fhtml1);

    Fstyle = QStringLiteral(
        "<style type=\"text/css\">\r\n"
        "body{color:#666;font-size:12px;margin:0;padding:0;}\r\n"
        "ul,li{list-style:none;}\r\n"
        ".tbsp th{line-height:26px;background:#f3f3f3;border-bottom:1px solid #dedede;text-align:center;"
        "padding:0 10px;}\r\n"
        ".tbsp td{line-height:26px;text-align:center;padding:0 10px;}\r\n"
        ".green{color:#00CC33;}\r\n"
        ".red{color:#FF0000;}\r\n"
        ".odd_sp font{width:50px;text-align:left;display:block;float:left;font-size:12px;}\r\n"
        ".oddsContent li{clear:both;}\r\n"
        ".oddsContent li span{float:left;margin:0 5px;}\r\n"
        "</style>\r\n");
    Fhead = QStringLiteral(
        "<table class=\"tbsp\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n"
        "<thead><tr><th width=\"40%\" class=\"p_ll10\">变化时间</th><th width=\"60%\">SP值全纪录</th></tr></thead>\r\n");
    Fbody = BuildBody(QString(), QString());
}

QString TfmJcSpTime::BuildBody(const QString& answer, const QString& id)
{
    if (answer.isEmpty())
        return QStringLiteral("<tbody><tr></tr></tbody></table>");
    QString body = QStringLiteral("<tbody>\r\n");
    const Json doc = Json::parse(answer.toStdString(), nullptr, false);
    const Json* records = nullptr;
    if (doc.is_object() && doc.contains("result") && doc["result"].is_object()) {
        const std::string key = id.toStdString();
        if (doc["result"].contains(key) && doc["result"][key].is_array())
            records = &doc["result"][key];
    }
    if (records) {
        const size_t n = records->size();
        for (size_t i = 0; i < n; ++i) {
            const Json& rec = (*records)[i];
            const bool hasOlder = i + 1 < n;
            QString row = hasOlder ? QStringLiteral("\t") : QStringLiteral("  ");
            row += QStringLiteral("<tr><td class=\"odd_time\">") + TimeCell(rec)
                   + QStringLiteral("</td><td style=\"padding-left:20px;\" class=\"odd_sp\">");
            for (const char* key : SpKeys) {
                const QString text = JsonRead::Text(rec, key).toHtmlEscaped();
                if (!hasOlder) {
                    row += QStringLiteral("<font>") + text + QStringLiteral("</font>");
                    continue;
                }
                const Json& older = (*records)[i + 1];
                const double now = JsonRead::Number(rec, key);
                const double before = JsonRead::Number(older, key);
                if (now > before)
                    row += QStringLiteral("<font class=\"red\">") + text + QStringLiteral("↑</font>");
                else if (now < before)
                    row += QStringLiteral("<font class=\"green\">") + text + QStringLiteral("↓</font>");
                else
                    row += QStringLiteral("<font class=\"\">") + text + QStringLiteral("→</font>");
            }
            row += QStringLiteral("</td></tr>\r\n");
            body += row;
        }
    }
    body += QStringLiteral("</tbody>  </table>\r\n");
    return body;
}

void TfmJcSpTime::SetMatchid(const QString& id)
{
    Fmatchid = id;
    const QString path = FRqSp ? QStringLiteral("/dz/jc/spf/rqsp/") : QStringLiteral("/dz/jc/spf/sp/");
    // Only digits go into the address: the id names a document, never a path of its own.
    QString clean;
    for (QChar c : id)
        if (c.isDigit())
            clean += c;
    const QString answer = clean.isEmpty() || clean != id.trimmed() ? QString() : InetGetText(BaseUrl + path + clean);
    Fbody = BuildBody(answer, clean);
    fhtml1->SetHtml(Page());
}

QString TfmJcSpTime::Page() const
{
    return Fstyle + QStringLiteral("<body>") + Fhead + Fbody + QStringLiteral("</body>");
}
