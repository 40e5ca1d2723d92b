/*
 * Shows the match combinations of a plan as read-only text and puts them on the clipboard if the
 * user asks for it. ShowPlanDescription is the way in: it checks the selection, fills the dialog,
 * runs it and copies on mrOk. The dialog itself only builds its controls and keeps them fitted to
 * the client area through LayoutControls.
 */
#include "ui/codes/frmGetDescription.h"

#include "ui/kit/frmMessageBox.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfmGetDescription::TfmGetDescription(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmGetDescription"));
    setWindowTitle(QStringLiteral("方案描述"));
    setClientSize(405, 330);

    lbldesc = new QLabel(QStringLiteral("方案对阵描述信息"), clientArea());
    lbldesc->setObjectName(QStringLiteral("lbldesc"));
    SetSkin(lbldesc, QStringLiteral("label"));

    grpdesc = new QGroupBox(QStringLiteral("      本方案的4串1场次组合为："), clientArea());
    grpdesc->setObjectName(QStringLiteral("grpdesc"));
    mmodesc = new QPlainTextEdit(grpdesc);
    mmodesc->setObjectName(QStringLiteral("mmodesc"));
    mmodesc->setReadOnly(true);
    // Long lines are scrolled sideways instead of being broken.
    mmodesc->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmodesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmodesc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* lay = new QVBoxLayout(grpdesc);
    lay->setContentsMargins(8, 22, 8, 8);
    lay->addWidget(mmodesc);

    // Only the captions differ from the base dialog; ShowPlanDescription takes the result mrOk to
    // mean "复制".
    btnok->setText(QStringLiteral("复制"));
    btncancel->setText(QStringLiteral("关闭"));
    // Needed here because Qt holds back the resize event of a hidden window until it is shown.
    LayoutControls();
}

void TfmGetDescription::resizeEvent(QResizeEvent* e)
{
    TfrmBase::resizeEvent(e);
    LayoutControls();
}

void TfmGetDescription::LayoutControls()
{
    const QSize client = clientSize();
    lbldesc->adjustSize();
    lbldesc->move(12, 10);
    const int buttonTop = client.height() - 13 - btnok->height();
    // The group fills the space between label and buttons with a gap of 8 on both sides. With a
    // client 330 high and a button 25 high, buttonTop is 292 and the group ends at 284.
    grpdesc->setGeometry(10, lbldesc->geometry().bottom() + 8, client.width() - 20,
                         buttonTop - 8 - (lbldesc->geometry().bottom() + 8));
    // "关闭" is placed first, since the position of "复制" is reckoned from its left edge.
    btncancel->move(client.width() - 10 - btncancel->width(), buttonTop);
    btnok->move(btncancel->x() - 16 - btnok->width(), buttonTop);
}

void ShowPlanDescription(QWidget* owner, bool matchSelected, int passSize, const QString& description)
{
    if (!matchSelected) {
        ShowErrorBox(owner, QStringLiteral("请先选择比赛场次！"));
        return;
    }
    TfmGetDescription dialog(owner);
    dialog.setWindowTitle(QStringLiteral("方案描述"));
    dialog.lbldesc->setText(QStringLiteral("方案对阵描述信息"));
    dialog.grpdesc->setTitle(QStringLiteral("   本方案的") + QString::number(passSize) + QStringLiteral("串1场次组合为："));
    dialog.setClientSize(405, dialog.clientSize().height());
    dialog.mmodesc->setPlainText(description);
    if (UiServices::instance().execDialog(&dialog) != mrOk)
        return;
    QApplication::clipboard()->setText(dialog.mmodesc->toPlainText());
    ShowSuccessBox(owner, QStringLiteral("描述信息已复制到剪贴板！"));
}
