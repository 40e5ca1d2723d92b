#include "ui/kit/frmBase.h"

#include <QApplication>
#include <QScreen>

namespace {
QPointer<QObject> g_messageHook;
}

TfrmBase::~TfrmBase() { setWaitCursor(false); }

void TfrmBase::setWaitCursor(bool on)
{
    if (on == FWaitCursor)
        return;
    FWaitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

TfrmBase::TfrmBase(QWidget* owner) : SkinDialog(owner)
{
    setObjectName(QStringLiteral("frmBase"));
    setWindowTitle(QStringLiteral("系统提示"));
    setModal(true);
    // No caption buttons: the dialog ends through its own buttons or the close command (the
    // close box comes with the show when neither button is shown).
    captionBar()->setMinimizeVisible(false);
    captionBar()->setCloseVisible(false);
    setClientSize(405, 168);

    btnok = new SkinButton(QStringLiteral("确定"), clientArea());
    btnok->setObjectName(QStringLiteral("btnok"));
    SetSkin(btnok, QStringLiteral("buttonok"));
    btnok->setModalResult(mrOk);
    btnok->setGeometry(80, 109, 75, 25);

    btncancel = new SkinButton(QStringLiteral("取消"), clientArea());
    btncancel->setObjectName(QStringLiteral("btncancel"));
    SetSkin(btncancel, QStringLiteral("buttoncancel"));
    btncancel->setModalResult(mrCancel);
    btncancel->setGeometry(176, 109, 75, 25);

    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TfrmBase::reject() { done(mrCancel); }

void TfrmBase::showEvent(QShowEvent* e)
{
    // Centred on the screen (the owner's screen when there is one).
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    // Without either button of the base the dialog ends through its caption bar.
    if (!btnok->isVisibleTo(this) && !btncancel->isVisibleTo(this))
        captionBar()->setCloseVisible(true);
    SkinDialog::showEvent(e);
}

void TfrmBase::FormClose() { ClearMessageHook(); }

void TfrmBase::SetMessageHook(QObject* filter)
{
    ClearMessageHook();
    g_messageHook = filter;
    if (filter && qApp)
        qApp->installEventFilter(filter);
}

QObject* TfrmBase::MessageHook() { return g_messageHook.data(); }

void TfrmBase::ClearMessageHook()
{
    if (g_messageHook && qApp)
        qApp->removeEventFilter(g_messageHook);
    g_messageHook = nullptr;
}
