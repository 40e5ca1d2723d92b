/*
 * Turns the SP history of a match into an HTML table and shows it in an embedded page. SetMatchid
 * starts the request; the answer reaches ShowHistory, which rebuilds Fbody and loads Page() into
 * the frame. FRequest guards this path: each new request and each closing raises it, and an answer
 * is shown only while its own number is still the latest. SetRqSp has to come before SetMatchid,
 * which reads the flag when it makes the request.
 */
#include "jingcai/frmJcSpTime.h"

#include "ui/kit/fraHtml.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace {

// "2024-05-01 18:30:00" becomes "05-01 18:30". Text that doesn't parse is shown as it came, but
// escaped, since the result goes straight into the HTML.
QString TimeCell(const QString& dt)
{
    const QDateTime at = QDateTime::fromString(dt.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? at.toString(QStringLiteral("MM-dd HH:mm")) : dt.toHtmlEscaped();
}

} // namespace

TfmJcSpTime::TfmJcSpTime(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmJcSpTime"));
    setWindowTitle(QStringLiteral("查看SP变化"));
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
    Fbody = BuildBody(TOddsHistory());
}

QString TfmJcSpTime::BuildBody(const TOddsHistory& history)
{
    if (!history.ok)
        return QStringLiteral("<tbody><tr></tr></tbody></table>");
    QString body = QStringLiteral("<tbody>\r\n");
    const auto& records = history.records;
    const size_t n = records.size();
    for (size_t i = 0; i < n; ++i) {
        const TSpChange& rec = records[i];
        // With the newest record first, the one to compare with is at i + 1. The last row has
        // none, so its values carry no arrow.
        const bool hasOlder = i + 1 < n;
        QString row = hasOlder ? QStringLiteral("\t") : QStringLiteral("  ");
        row += QStringLiteral("<tr><td class=\"odd_time\">") + TimeCell(rec.dt)
               + QStringLiteral("</td><td style=\"padding-left:20px;\" class=\"odd_sp\">");
        for (int k = 0; k < 3; ++k) {
            const QString text = rec.text[k].toHtmlEscaped();
            if (!hasOlder) {
                row += QStringLiteral("<font>") + text + QStringLiteral("</font>");
                continue;
            }
            // The numbers are compared but the text is shown: 1.85 after 1.80 gets a red up arrow,
            // 1.75 after 1.80 a green down arrow, and an equal value a level one.
            const double now = rec.value[k];
            const double before = records[i + 1].value[k];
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
    body += QStringLiteral("</tbody>  </table>\r\n");
    return body;
}

void TfmJcSpTime::SetMatchid(const QString& id)
{
    Fmatchid = id;
    // The callback keeps its own number. If request 2 starts while 1 is under way, answer 1 finds
    // FRequest at 2 and is dropped.
    const quint64 request = ++FRequest;
    TApiGetJob* job = OddsHistory::Get(this, id.trimmed(), FRqSp, [this, request](const TOddsHistory& history) {
        if (request == FRequest)
            ShowHistory(history);
    });
    if (!job) {
        // No number, no document: the empty table at once.
        ShowHistory(TOddsHistory());
        return;
    }
    // Set before Run, because ShowHistory clears the flag; set afterwards, it could stay true if
    // the answer came during Run.
    FLoading = true;
    job->Run();
}

void TfmJcSpTime::ShowHistory(const TOddsHistory& history)
{
    FLoading = false;
    Fbody = BuildBody(history);
    fhtml1->SetHtml(Page());
}

void TfmJcSpTime::done(int r)
{
    // Makes the check in a pending callback fail. ShowHistory then won't run for it, so the
    // loading flag is cleared here.
    ++FRequest;
    FLoading = false;
    TfrmBase::done(r);
}

QString TfmJcSpTime::Page() const
{
    // Fhead opens the table and Fbody closes it, so both branches of BuildBody must end with the
    // closing table tag.
    return Fstyle + QStringLiteral("<body>") + Fhead + Fbody + QStringLiteral("</body>");
}
