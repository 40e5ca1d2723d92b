#include "ui/purchase/uDgConfirmKit.h"

#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/fraDgProtocol.h"

#include <QCheckBox>

TVoucherSplit SplitVouchers(int64_t cost, double voucherBalance)
{
    TVoucherSplit s;
    s.cost = cost;
    const int64_t voucher = voucherBalance > 0 ? int64_t(voucherBalance) : 0;
    s.rest = cost - voucher;
    if (s.rest < 1) {
        s.rest = 0;
        s.deducted = cost;
    } else {
        s.deducted = voucher;
    }
    return s;
}

QString DgSummaryPage(const QString& text)
{
    return QStringLiteral("<style type=\"text/css\">\r\n"
                          "body {width: 400px; margin: 0 auto; padding: 0}\r\n"
                          ".STYLE1 {height: 48px; font-family: \"宋体\"; font-size: 12px; font-style: normal; "
                          "line-height: 20px; padding: 2px 5px; text-indent: 24px; border: 1px solid #e2e2e2; "
                          "display: block; color: #666666; margin: 0}\r\n"
                          ".STYLE1 b {color: #ff0000}\r\n"
                          "</style>\r\n"
                          "<body><p class=\"STYLE1\">  %1</p></body>")
        .arg(text);
}

bool AgreementAccepted(QWidget* owner, const QCheckBox* box)
{
    if (box->isChecked())
        return true;
    ShowErrorBox(owner, QStringLiteral("请您勾选同意Vornex软件委托代购协议！"));
    return false;
}

TDgAgreementToggle::TDgAgreementToggle(QWidget* window, SkinLinkLabel* link, std::vector<TfaDgAgreement*> frames,
                                       int closedHeight, int openHeight)
    : QObject(window)
    , m_window(window)
    , m_frame(dynamic_cast<SkinFrame*>(window))
    , m_link(link)
    , m_closedHeight(closedHeight)
    , m_openHeight(openHeight)
{
    for (TfaDgAgreement* f : frames)
        m_frames.emplace_back(f);
    link->setProperty("tag", 0);
    connect(link, &SkinLinkLabel::clicked, this, &TDgAgreementToggle::Toggle);
}

bool TDgAgreementToggle::IsOpen() const
{
    return m_link && m_link->property("tag").toInt() == 1;
}

void TDgAgreementToggle::Close()
{
    if (!m_link)
        return;
    m_link->setProperty("tag", 0);
    m_link->setText(QStringLiteral("查看"));
    m_link->adjustSize();
    for (const auto& f : m_frames)
        if (f)
            f->hide();
    if (m_frame)
        m_frame->setClientSize(m_frame->clientSize().width(), m_closedHeight);
    if (relayout)
        relayout();
}

void TDgAgreementToggle::Toggle()
{
    if (!m_link)
        return;
    if (IsOpen()) {
        Close();
        return;
    }
    TfaDgAgreement* open = chooseFrame ? chooseFrame() : (m_frames.empty() ? nullptr : m_frames.front().data());
    QPointer<TfaDgAgreement> guard(open);
    QPointer<TDgAgreementToggle> self(this);
    if (open)
        open->showhtml();   // may wait for the service with the message loop running
    if (!self || !m_link)
        return;
    m_link->setProperty("tag", 1);
    m_link->setText(QStringLiteral("隐藏"));
    m_link->adjustSize();
    for (const auto& f : m_frames)
        if (f && f != guard)
            f->hide();
    if (guard)
        guard->show();
    if (m_frame)
        m_frame->setClientSize(m_frame->clientSize().width(), m_openHeight);
    if (relayout)
        relayout();
}
