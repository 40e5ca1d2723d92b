/*
 * Builds a small window with two read-only amount lines and copies the balances from CurUser into
 * them on each show, so it needs no update while hidden.
 */
#include "account/frmAccDetail.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Adds one row at height y and returns its edit field; client owns all three widgets. The labels
// sit 3 pixels lower to line up with the text in the 22-pixel field.
QLineEdit* AddLine(QWidget* client, const QString& caption, const char* name, int y)
{
    auto* label = new QLabel(caption, client);
    SetSkin(label, QStringLiteral("label"));
    label->move(14, y + 3);
    label->adjustSize();
    auto* edit = new QLineEdit(client);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setGeometry(104, y, 100, 22);
    auto* unit = new QLabel(QStringLiteral("元"), client);
    SetSkin(unit, QStringLiteral("label"));
    unit->move(208, y + 3);
    unit->adjustSize();
    return edit;
}
}

TfmAccDetail::TfmAccDetail(QWidget* owner) : SkinWindow(owner)
{
    setObjectName(QStringLiteral("fmAccDetail"));
    setWindowTitle(QStringLiteral("  详细"));
    captionBar()->setMinimizeVisible(false);
    setClientSize(236, 73);
    edtrmb = AddLine(clientArea(), QStringLiteral("您的现金余额："), "edtrmb", 10);
    edtcj = AddLine(clientArea(), QStringLiteral("您的彩金余额："), "edtcj", 40);
}

void TfmAccDetail::showEvent(QShowEvent* e)
{
    // Filled before the base class handles the event, so the window does not appear with old
    // amounts.
    FormShow();
    SkinWindow::showEvent(e);
}

void TfmAccDetail::FormShow()
{
    edtrmb->setText(FormatMoney(CurUser.RMB));
    edtcj->setText(FormatMoney(CurUser.CJB));
}
