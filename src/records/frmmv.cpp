/*
 * Lets the user edit a short remark and closes with mrOk or mrCancel. The opener fills memo_mesaje
 * before showing the window, because showEvent decides from the text it finds whether the
 * placeholder is needed.
 */
#include "records/frmmv.h"

Tfrmmv::Tfrmmv(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmmv"));
    setWindowTitle(QStringLiteral("备注"));
    setClientSize(363, 211);
    btnok->hide();
    btncancel->hide();
    QWidget* client = clientArea();

    memo_mesaje = new TRemarkMemo(client);
    memo_mesaje->setObjectName(QStringLiteral("memo_mesaje"));
    memo_mesaje->SetMaxLength(255);
    // The number in this hint has to follow SetMaxLength above.
    memo_mesaje->setToolTip(QStringLiteral("最多输入255个字"));
    memo_mesaje->setGeometry(16, 12, 331, 150);

    btnsave = new SkinButton(QStringLiteral("保存"), client);
    btnsave->setObjectName(QStringLiteral("btnsave"));
    SetSkin(btnsave, QStringLiteral("buttonok"));
    btnsave->setModalResult(mrOk);
    btnsave->setGeometry(96, 174, 75, 25);

    btencancel = new SkinButton(QStringLiteral("取消"), client);
    btencancel->setObjectName(QStringLiteral("btencancel"));
    SetSkin(btencancel, QStringLiteral("buttonok"));
    btencancel->setModalResult(mrCancel);
    btencancel->setGeometry(192, 174, 75, 25);
    // Neither button may become the dialog's default, so Enter does not press one.
    for (SkinButton* b : {btnsave, btencancel}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
}

void Tfrmmv::showEvent(QShowEvent* e)
{
    // This must come before the empty check: clearing the word leaves an empty memo, which then
    // gets the placeholder.
    if (memo_mesaje->toPlainText() == QStringLiteral("查看"))
        memo_mesaje->clear();
    if (memo_mesaje->toPlainText().isEmpty())
        memo_mesaje->ShowPlaceholder(RemarkPlaceholderText());
    memo_mesaje->setFocus();
    TfrmBase::showEvent(e);
}
