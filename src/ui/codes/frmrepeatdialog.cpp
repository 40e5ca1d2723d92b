/*
 * Shows a question with a tick box and lays its controls out by hand. A text set through either
 * setter, a showing and a resize of the client area all end in LayoutControls, which measures the
 * controls afresh. Execute runs the dialog and then keeps the state of the box, so VerifyResult
 * has a meaning only after it returns. The derived classes differ only in their texts and, for
 * one, in width.
 */
#include "ui/codes/frmrepeatdialog.h"

#include "ui/kit/UiServices.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr int TextLeft = 16;
constexpr int TextTop = 16;
constexpr int ButtonRightGap = 14;   // from the right edge of the client area to btncancel
constexpr int kRepeatButtonGap = 10;
constexpr int ButtonBottomGap = 12;
} // namespace

Tfmrepeatdialog::Tfmrepeatdialog(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmrepeatdialog"));
    setClientSize(449, 113);
    QWidget* client = clientArea();

    msg = new QLabel(client);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setTextFormat(Qt::PlainText);
    SetSkin(msg, QStringLiteral("label"));

    chkvertext = new SkinCheckBox(QStringLiteral("不再提醒"), client);
    chkvertext->setObjectName(QStringLiteral("chkvertext"));
    chkvertext->setCursor(Qt::PointingHandCursor);

    // Installed once msg and chkvertext exist, because a resize leads straight into
    // LayoutControls, which uses both.
    client->installEventFilter(this);
    SetContent(QStringLiteral("请输入您的信息"));
}

void Tfmrepeatdialog::SetContent(const QString& text)
{
    msg->setText(text);
    LayoutControls();
}

void Tfmrepeatdialog::SetVerificationText(const QString& text)
{
    chkvertext->setText(text);
    LayoutControls();
}

int Tfmrepeatdialog::Execute()
{
    const int result = UiServices::instance().execDialog(this);
    FVerifyResult = chkvertext->isChecked();
    return result;
}

void Tfmrepeatdialog::showEvent(QShowEvent* e)
{
    // Each showing starts unticked, whatever the user chose last time.
    chkvertext->setChecked(false);
    LayoutControls();
    TfrmBase::showEvent(e);
}

bool Tfmrepeatdialog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == clientArea() && e->type() == QEvent::Resize)
        LayoutControls();
    return TfrmBase::eventFilter(watched, e);
}

// The text sizes itself to one line; a text wider than the window wraps inside it. The box sits
// under the text, the buttons keep their distance to the bottom right corner.
void Tfmrepeatdialog::LayoutControls()
{
    const QSize client = clientSize();
    const int room = client.width() - 2 * TextLeft;
    // Lifts the fixed size left by an earlier wrapped text; otherwise adjustSize would stay bound
    // to it and a shorter text would keep the old size.
    msg->setMinimumSize(0, 0);
    msg->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    msg->setWordWrap(false);
    msg->adjustSize();
    if (msg->width() > room) {
        msg->setWordWrap(true);
        msg->setFixedSize(room, msg->heightForWidth(room));
    }
    msg->move(TextLeft, TextTop);

    chkvertext->adjustSize();
    const int buttonTop = client.height() - ButtonBottomGap - btncancel->height();
    // A text 20 high puts the box at 48; one 14 high would give 42 and is raised to 46.
    chkvertext->move(TextLeft - 2, std::max(msg->y() + msg->height() + 12, 46));

    btncancel->move(client.width() - ButtonRightGap - btncancel->width(), buttonTop);
    btnok->move(btncancel->x() - kRepeatButtonGap - btnok->width(), buttonTop);
}

TRepeatDialog::TRepeatDialog(QWidget* owner) : Tfmrepeatdialog(owner)
{
    SetContent(QStringLiteral("该方案您已经做过，确认要重新做单吗？"));
    SetVerificationText(QStringLiteral("以后我都重新做单，不再提示"));
}

TBanIntervalDialog::TBanIntervalDialog(QWidget* owner) : Tfmrepeatdialog(owner)
{
    // Widened before the text is set, so that SetContent measures against 540 - 32 = 508 pixels
    // instead of 417.
    setClientSize(540, clientSize().height());
    SetContent(QStringLiteral("赛事开赛时间越集中准确率越高，建议最后一场赛事与第一场赛事的时间间隔不要超过1个小时!"));
    SetVerificationText(QStringLiteral("不再提示"));
}

TIssueChangeDialog::TIssueChangeDialog(QWidget* owner) : Tfmrepeatdialog(owner)
{
    SetContent(QStringLiteral("您选择了当前期号，系统自动取消了复盘功能，如需要，可在“系统设置”里选中。"));
    SetVerificationText(QStringLiteral("不再提示"));
}
