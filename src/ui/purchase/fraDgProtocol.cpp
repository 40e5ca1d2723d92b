/*
 * Builds an agreement as HTML and shows it in the frame. The base constructor turns a heading and
 * a list of items into the built-in text, the first showhtml call decides what goes into xhtml,
 * and ShowText puts the style in front of it on every showing. The proxy frame replaces that first
 * call with a request to the service and falls back to the built-in text when the answer is blank.
 */
#include "ui/purchase/fraDgProtocol.h"

#include "api/Purchase.h"
#include "base/net/uReq.h"

#include <QLayout>
#include <QPointer>

TfaDgAgreement::TfaDgAgreement(QWidget* owner, const QString& heading, const QStringList& items)
    : TfaHtml(owner, true)
{
    resize(406, 177);
    layout()->setContentsMargins(1, 1, 1, 1);   // room for the border the window draws
    fstyle = QStringLiteral("<style type=\"text/css\">\r\n"
                            "ol li {font-family: \"宋体\"; font-size: 14px; line-height: 23px; margin-top: 15px; "
                            "margin-bottom: 15px; text-indent: 28px; font-weight: normal}\r\n"
                            "</style>\r\n");
    fhtml = QStringLiteral("<h2 align=\"center\">%1</h2>\r\n<ol>\r\n").arg(heading);
    for (const QString& item : items)
        fhtml += QStringLiteral("<li>%1<br></li>\r\n").arg(item);
    fhtml += QStringLiteral("</ol>\r\n");
}

void TfaDgAgreement::ShowText()
{
    SetHtml(fstyle + xhtml);
}

void TfaDgAgreement::showhtml()
{
    if (!fload) {
        fload = true;
        xhtml = fhtml;
    }
    ShowText();
}

TfaDgprotocol::TfaDgprotocol(QWidget* owner)
    : TfaDgAgreement(owner, QStringLiteral("委托代购协议"),
                     {QStringLiteral("“立即上传”：传统的代购方式，选择之后立刻代购您过滤出来的结果。"),
                      QStringLiteral("“后上传(Vornex代上传)”：用户只需选择场次，在开赛截止前一小时左右Vornex自动为用户做单并且上传进行代购。"),
                      QStringLiteral("委托代购(后上传)截止时间为比赛代购截止前一小时。"),
                      QStringLiteral("委托代购(后上传)做单时间一般为第一场比赛代购截止前一个小时左右。"),
                      QStringLiteral("如果选择的场次出现比赛延期，请在该方案首场比赛代购截止前2小时自行到“投注记录”里面修改场次(更换场次的投注赛果不变，如原方案第11场赛果选择31，修改成第20场，赛果只能是31不变)，否则Vornex软件将不接受该场的投注，系统将无法做单从而做撤单返Fenlo币、返购彩款处理。"),
                      QStringLiteral("委托代购(后上传)方案服务是Vornex软件提供的无责任免费服务，如出现系统问题或其他原因导致方案没有上传成功的，Vornex软件将对方案做撤单返Fenlo币、返购彩款处理，除此之外，不承担其他任何责任。"),
                      QStringLiteral("过滤服务费，用户通过Vornex代购北单，有两种收费方式，a：前端收费模式，过滤时直接收取Fenlo币，过滤后1注号码收取5Fenlo币；b：后端收费模式，过滤时不收Fenlo币，若该方案中奖并且盈利，收取盈利金额的5%，Vornex派奖时直接扣除。方案不盈利则不收过滤服务费。")})
{
    setObjectName(QStringLiteral("fdgprtcl"));
}

void TfaDgprotocol::showhtml()
{
    if (fload) {
        ShowText();
        return;
    }
    // Set before the wait: the message loop runs inside it, so a second call meanwhile takes the
    // early exit above and sends no second request.
    fload = true;
    // The answer is bound to the frame: a frame destroyed during the wait gets nothing.
    QPointer<TfaDgprotocol> self(this);
    TApiGetJob* job = Purchase::ProxyProtocol(this, [this](const TProxyProtocolResult& r) {
        // A failed reply leaves xhtml empty, which the blank test after the wait turns into the
        // built-in text.
        xhtml = r.ok ? r.html : QString();
    });
    RunRequestAndWait(job);
    if (!self)
        return;
    // A failed or empty answer, or none at all: the built-in text.
    if (xhtml.trimmed().isEmpty())
        xhtml = fhtml;
    ShowText();
}
