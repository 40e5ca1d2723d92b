/*
 * Implements the helpers the account pages build on: masking, the password prompt, small control
 * factories and the waits. WaitWithButton wraps WaitBusy, which brackets the request with the busy
 * signal; both report whether the page outlived the wait.
 */
#include "account/uAccountTab.h"

#include "account/frmInputPwdDialog.h"
#include "base/net/uReq.h"
#include "ui/kit/SkinFactory.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>

TAccountTab::TAccountTab(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
}

// An 18-character number with keep 4 gives its first 4 characters and 14 masks; a text of exactly
// keep characters gets none. A mask longer than one character makes the result longer than the
// text.
QString TAccountTab::MaskTail(const QString& text, const QString& mask, int keep)
{
    if (text.size() < keep)
        return text;
    return text.left(keep) + mask.repeated(int(text.size()) - keep);
}

QString TAccountTab::MaskCard(const QString& number)
{
    QString out = number;
    const int len = int(number.size());
    // For 16 characters positions 11 to 15 are starred and the last stays readable; for 3 it is
    // positions 1 and 2. With one character or none the loop does not run.
    for (int pos = std::max(1, len - 5); pos <= len - 1; ++pos)
        out[pos - 1] = QLatin1Char('*');
    return out;
}

bool TAccountTab::AskCurrentPassword(QWidget* parent, QString& password)
{
    return TfmInputPwdDialog::Ask(parent, QStringLiteral("请输入当前密码:"), password);
}

QLabel* TAccountTab::Caption(QWidget* parent, const QString& text, int x, int y, int w, const char* name)
{
    QLabel* l = MakeLabel(parent, text, QRect(), name);
    l->move(x, y);
    if (w > 0)
        l->resize(w, 20);
    else
        l->adjustSize();
    return l;
}

QComboBox* TAccountTab::Combo(QWidget* parent, const char* name, const QStringList& items, const QRect& geo)
{
    auto* cb = new QComboBox(parent);
    cb->setObjectName(QLatin1String(name));
    cb->addItems(items);
    cb->setGeometry(geo);
    cb->setFocusPolicy(Qt::StrongFocus);
    return cb;
}

bool TAccountTab::WaitBusy(TReqThread* job)
{
    emit busy(true);
    // The page can be destroyed while the wait runs. The guard then turns null, and no member may
    // be used or signal emitted any more, so busy(false) is not sent in that case.
    QPointer<TAccountTab> self(this);
    RunRequestAndWait(job);
    if (!self)
        return false;
    emit busy(false);
    return true;
}

bool TAccountTab::WaitWithButton(QWidget* button, TReqThread* job)
{
    button->setEnabled(false);
    // After false the button may be gone with the page, so it is left alone.
    if (!WaitBusy(job))
        return false;
    button->setEnabled(true);
    return true;
}
