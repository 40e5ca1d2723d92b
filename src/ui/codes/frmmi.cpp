/*
 * Builds the window for typing a remark after a plan has been saved. Each showing asks the memo
 * for its placeholder and gives it the focus, and the window's own button btnsave closes with mrOk
 * in place of the hidden standard ones.
 */
#include "ui/codes/frmmi.h"

#include <QLabel>

QString Tfrmmi::PlaceholderText() { return RemarkPlaceholderText(); }

Tfrmmi::Tfrmmi(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmmi"));
    setClientSize(363, 260);
    // The window is left with "确定" or by closing it.
    btnok->hide();
    btncancel->hide();
    QWidget* client = clientArea();

    img1 = new QLabel(client);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(16, 12, 36, 36);
    img1->setPixmap(DrawBoxIcon(BoxIcon::Success, img1->size()));

    Label1 = new QLabel(QStringLiteral("方案保存成功，可在投注记录里面查看中奖情况！"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetSkin(Label1, QStringLiteral("label"));
    Label1->setWordWrap(true);
    Label1->setGeometry(58, 12, 290, 36);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    memo_mesaje = new TRemarkMemo(client);
    memo_mesaje->setObjectName(QStringLiteral("memo_mesaje"));
    memo_mesaje->SetMaxLength(255);
    memo_mesaje->setToolTip(QStringLiteral("最多输入255个字"));
    memo_mesaje->setGeometry(16, 58, 331, 152);

    btnsave = new SkinButton(QStringLiteral("确定"), client);
    btnsave->setObjectName(QStringLiteral("btnsave"));
    SetSkin(btnsave, QStringLiteral("buttonok"));
    btnsave->setModalResult(mrOk);
    btnsave->setGeometry(144, 222, 75, 25);
    // Neither default nor auto-default, so Enter pressed elsewhere in the dialog does not trigger
    // it.
    btnsave->setDefault(false);
    btnsave->setAutoDefault(false);
}

void Tfrmmi::showEvent(QShowEvent* e)
{
    // Done before the base class handles the event, so each showing starts with the placeholder
    // requested.
    memo_mesaje->ShowPlaceholder(PlaceholderText());
    memo_mesaje->setFocus();
    TfrmBase::showEvent(e);
}
