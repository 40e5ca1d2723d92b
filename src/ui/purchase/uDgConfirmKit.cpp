/*
 * Supplies the purchase confirmations with named, skinned controls and with the link that unfolds
 * an agreement in the window. The control makers keep no state; the style sheet selects on skin
 * names they set. TDgAgreementToggle does keep state: the link's tag says open or closed, and
 * Toggle and Close change the tag, link text, frames and window height together before calling
 * relayout. Fetching an agreement's text can run the message loop, so link, frames and the toggle
 * itself are held through guarded pointers and tested again after the wait.
 */
#include "ui/purchase/uDgConfirmKit.h"

#include "base/state/uAppVar.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/fraDgProtocol.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

int64_t DgCoinFee(int64_t bets, bool noFee)
{
    return noFee ? 0 : ProxyCoinFee(bets, PreferentialRates[1]);
}

QString DgSummaryPage(const QString& text, int paragraphHeight, const QString& lead)
{
    // Lead and text go in through one arg call, which fills both places in a single pass. With
    // chained calls a "%3" inside lead would be taken for a placeholder and replaced by the text.
    return QStringLiteral("<style type=\"text/css\">\r\n"
                          "body {width: 400px; margin: 0px auto; padding: 0}\r\n"
                          ".STYLE1 {height: %1px; font-family: \"宋体\"; font-size: 12px; font-style: normal; "
                          "line-height: 20px; padding: 2px 5px; text-indent: 24px; border: 1px solid #e2e2e2; "
                          "display: block; color: #666666; margin: 0}\r\n"
                          ".STYLE1 b {color: #ff0000}\r\n"
                          "</style>\r\n"
                          "<body><p class=\"STYLE1\">%2%3</p></body>")
        .arg(paragraphHeight)
        .arg(lead, text);
}

QFrame* DgGroupPanel(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    QFrame* panel = MakePanel(parent, name, QStringLiteral("dggroup"));
    panel->setGeometry(geometry);
    const QByteArray captionName = QByteArray(name) + "title";
    // Inset by one pixel so the panel's border stays visible: a panel 200 wide gets a caption 198
    // wide.
    MakeLabel(panel, title, QRect(1, 1, geometry.width() - 2, 22), captionName.constData(), QStringLiteral("grouptitle"));
    return panel;
}

SkinCheckBox* DgOption(QWidget* parent, const char* name, const QString& text, int x, int y, bool exclusive)
{
    auto* box = new SkinCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    SetSkin(box, exclusive ? QStringLiteral("radio") : QStringLiteral("checkbox"));
    // Auto-exclusion works among buttons with the same parent, so the options of one choice must
    // share a parent and separate choices need separate ones.
    box->setAutoExclusive(exclusive);
    box->move(x, y);
    box->adjustSize();
    return box;
}

QLabel* DgLabel(QWidget* parent, const char* name, const QString& text, int x, int y, const QString& skin)
{
    QLabel* label = MakeLabel(parent, text, QRect(), name, skin);
    label->move(x, y);
    label->adjustSize();
    return label;
}

TDgMultipleRow DgMultipleRow(QWidget* parent, int top)
{
    TDgMultipleRow row;
    row.label = DgLabel(parent, "lblmultiple", QStringLiteral("请输入倍数："), 21, top + 4, QStringLiteral("label"));
    row.edit = new QSpinBox(parent);
    row.edit->setObjectName(QStringLiteral("spsknspndtmultiple"));
    row.edit->setRange(0, 99);
    row.edit->setValue(1);
    row.edit->setGeometry(97, top, 52, 22);
    // editingFinished comes with Enter or loss of focus, not with each keystroke, so code that
    // reads the value while the user types can still see 0.
    QObject::connect(row.edit, &QSpinBox::editingFinished, row.edit, [edit = row.edit] {
        if (edit->value() < 1)
            edit->setValue(1);
    });
    row.note = DgLabel(parent, "lblmultnote", QStringLiteral("(最高99倍，多倍投注不额外收取Fenlo币)"), 157, top + 4, QString());
    return row;
}

QString DgConfirmStyle()
{
    return QStringLiteral(R"(
QFrame[skin="dggroup"] { border: 1px solid #c5d5e8; background: #ffffff; }
QLabel[skin="grouptitle"] { background: #e9f1fb; color: #1f4f8f; font-weight: bold; border: none;
                            border-bottom: 1px solid #c5d5e8; }
QCheckBox[skin="radio"] { color: #333333; spacing: 5px; background: transparent; }
QCheckBox[skin="radio"]::indicator { width: 12px; height: 12px; border: 1px solid #7f9db9; border-radius: 7px;
                                     background: #ffffff; }
QCheckBox[skin="radio"]::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #2f6cc4, stop:0.5 #2f6cc4,
                                stop:0.6 #ffffff, stop:1 #ffffff); }
QCheckBox[skin="radio"]::indicator:disabled { background: #eef0f3; border-color: #c9d0d8; }
TfaDgprotocol, TfaDgprotocolBat { border: 1px solid #c5d5e8; background: #ffffff; }
QLabel#lblrisk { color: #d42a2a; font-weight: bold; }
)");
}

bool AgreementAccepted(QWidget* owner, const QCheckBox* box)
{
    if (box->isChecked())
        return true;
    ShowErrorBox(owner, QStringLiteral("请您勾选同意Vornex软件委托代购协议！"));
    return false;
}

// The window becomes the QObject parent and so owns the toggle. If it isn't a SkinFrame, m_frame
// is null and opening or closing leaves the height alone. The link text, frames and height aren't
// touched here, so the caller lays the window out closed.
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

// The two zero heights are placeholders that a nonzero step keeps from being used; a step of 0
// would select them as the fixed heights.
TDgAgreementToggle::TDgAgreementToggle(QWidget* window, SkinLinkLabel* link, std::vector<TfaDgAgreement*> frames,
                                       int step)
    : TDgAgreementToggle(window, link, std::move(frames), 0, 0)
{
    m_step = step;
}

bool TDgAgreementToggle::IsOpen() const
{
    return m_link && m_link->property("tag").toInt() == 1;
}

void TDgAgreementToggle::Close()
{
    if (!m_link)
        return;
    // Read before the tag is reset, because in step mode only an open agreement may give height
    // back. With a step of 150, closing takes 550 to 400, and a second Close leaves 400 instead of
    // going down to 250.
    const bool wasOpen = IsOpen();
    m_link->setProperty("tag", 0);
    m_link->setText(QStringLiteral("查看"));
    m_link->adjustSize();
    for (const auto& f : m_frames)
        if (f)
            f->hide();
    if (m_frame) {
        const QSize now = m_frame->clientSize();
        const int height = m_step == 0 ? m_closedHeight : (wasOpen ? now.height() - m_step : now.height());
        m_frame->setClientSize(now.width(), height);
    }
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
    // Asked at each opening, so the frame can follow the window's current options. With no frame
    // at all the link and height still switch, but nothing is shown.
    TfaDgAgreement* open = chooseFrame ? chooseFrame() : (m_frames.empty() ? nullptr : m_frames.front().data());
    QPointer<TfaDgAgreement> guard(open);
    QPointer<TDgAgreementToggle> self(this);
    if (open)
        open->showhtml();   // may wait for the service with the message loop running
    // The toggle may have been destroyed during showhtml, so self is tested first; reading m_link
    // before it would touch a freed object. The tag, text and height change only after this point.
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
    if (m_frame) {
        const QSize now = m_frame->clientSize();
        // Step mode adds to the height as it is now, after the wait, so changes made by other
        // options are kept.
        m_frame->setClientSize(now.width(), m_step == 0 ? m_openHeight : now.height() + m_step);
    }
    if (relayout)
        relayout();
}

void TDgAgreementToggle::FetchAfterShow()
{
    // The zero timer fires once control is back in the event loop, and naming this as its context
    // drops the call if the toggle is gone by then. Each showhtml may free the window, so self is
    // tested before every access to m_frames, and a frame already destroyed is skipped.
    QTimer::singleShot(0, this, [self = QPointer<TDgAgreementToggle>(this)] {
        for (size_t i = 0; self && i < self->m_frames.size(); ++i)
            if (QPointer<TfaDgAgreement> frame = self->m_frames[i])
                frame->showhtml();
    });
}
