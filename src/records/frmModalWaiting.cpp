/*
 * Runs a caller's piece of work inside a modal dialog. Showing the window starts a one-shot timer,
 * whose slot calls OnDoWork directly and then accepts the dialog, which ends ShowModal. FWorking
 * is true just while the work runs; it holds off both closing and a second start.
 */
#include "records/frmModalWaiting.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {
const QString WaitText = QStringLiteral("正在加载请稍侯");
}

TFormModalWaiting::TFormModalWaiting(QWidget* owner) : SkinDialog(owner)
{
    setObjectName(QStringLiteral("FormModalWaiting"));
    setWindowTitle(QStringLiteral("请等待..."));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setProperty("skin", QStringLiteral("skinwait"));
    captionBar()->setMinimizeVisible(false);
    captionBar()->setCloseVisible(false);
    setClientSize(299, 77);

    lbl1 = new QLabel(WaitText, clientArea());
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(21);
    font.setBold(true);
    lbl1->setFont(font);
    QPalette palette = lbl1->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    lbl1->setPalette(palette);
    lbl1->setAlignment(Qt::AlignCenter);
    lbl1->setGeometry(0, 0, 299, 77);

    TmrAfterShow = new QTimer(this);
    TmrAfterShow->setObjectName(QStringLiteral("TmrAfterShow"));
    TmrAfterShow->setInterval(30);
    TmrAfterShow->setSingleShot(true);
    connect(TmrAfterShow, &QTimer::timeout, this, &TFormModalWaiting::TmrAfterShowTimer);
    TmrWorkStep = new QTimer(this);
    TmrWorkStep->setObjectName(QStringLiteral("TmrWorkStep"));
    TmrWorkStep->setInterval(300);
    connect(TmrWorkStep, &QTimer::timeout, this, &TFormModalWaiting::TmrWorkStepTimer);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TFormModalWaiting::ShowModal()
{
    return exec();
}

void TFormModalWaiting::reject()
{
    // Escape and the window's close request both arrive here in a QDialog; accept, called after
    // the work, does not, so the window can still end itself.
    if (!FWorking)
        SkinDialog::reject();
}

void TFormModalWaiting::showEvent(QShowEvent* e)
{
    SkinDialog::showEvent(e);
    // A show that arrives during the work must not start the timer again, or the work would run a
    // second time inside the first.
    if (!FWorking)
        TmrAfterShow->start();
}

void TFormModalWaiting::TmrAfterShowTimer()
{
    TmrWorkStep->start();
    FWorking = true;
    if (OnDoWork)
        OnDoWork(Param, Return);
    FWorking = false;
    TmrWorkStep->stop();
    accept();
}

void TFormModalWaiting::TmrWorkStepTimer()
{
    // A dot is added while the label is WaitText followed by fewer than three dots and nothing
    // else. Any other text goes back to the bare WaitText, so the dots run 0, 1, 2, 3, 0.
    const QString text = lbl1->text();
    if (text.size() < WaitText.size() + 3 && text.startsWith(WaitText)
        && text.mid(WaitText.size()) == QString(text.size() - WaitText.size(), QLatin1Char('.')))
        lbl1->setText(text + QLatin1Char('.'));
    else
        lbl1->setText(WaitText);
}
