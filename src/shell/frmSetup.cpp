/*
 * Shows four check boxes over a private copy of the caller's options. FormCreate fills the boxes,
 * btnokClick writes them back into the copy, and Execute hands the copy to the caller only after
 * OK. The issue-change switch bypasses the copy and goes straight to the global
 * IssueChangeNotRemind.
 */
#include "shell/frmSetup.h"

#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

TfmSetup::TfmSetup(QWidget* owner, const TSetupOptions& options) : TfrmBase(owner), FOptions(options)
{
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(QStringLiteral("系统设置"));
    captionBar()->setCloseVisible(true);
    setClientSize(234, 247);
    QWidget* client = clientArea();

    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("spsknpnl1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(10, 10, 214, 176);
    auto* caption = new QLabel(QStringLiteral("      提醒设置"), panel);
    caption->setObjectName(QStringLiteral("lblRemind"));
    SetSkin(caption, QStringLiteral("label"));
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    caption->setGeometry(1, 1, 212, 24);

    const auto box = [panel](const char* name, const QString& text, int y) {
        auto* b = new SkinCheckBox(text, panel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(30, y, 170, 24);
        return b;
    };
    btnzdjj = box("btnzdjj", QStringLiteral("禁止做单间隔提示"), 36);
    btncc = box("btncc", QStringLiteral("禁止场次间隔提示"), 70);
    Tmschkbx_IssueChange = box("Tmschkbx_IssueChange", QStringLiteral("允许切换期号提示"), 104);
    ck1 = box("ck1", QStringLiteral("允许复盘"), 138);

    // The button carries no result of its own; btnokClick takes the boxes over first and then
    // closes through done(mrOk).
    btnok->setModalResult(mrNone);
    btnok->setGeometry(30, 204, 75, 25);
    btncancel->setGeometry(128, 204, 75, 25);
    connect(btnok, &QPushButton::clicked, this, &TfmSetup::btnokClick);

    FormCreate();
}

void TfmSetup::FormCreate()
{
    // The box allows the reminder while the flag suppresses it, so the value is inverted here and
    // again in btnokClick.
    Tmschkbx_IssueChange->setChecked(!IssueChangeNotRemind);
    btncc->setChecked(FOptions.BanIntervalRemind);
    btnzdjj->setChecked(FOptions.BanTestRemind);
    ck1->setChecked(FOptions.allowregain);
    FChanged = false;
}

void TfmSetup::btnokClick()
{
    // Compared before the next line overwrites the old value; the other way round the result would
    // always be false.
    FChanged = ck1->isChecked() != FOptions.allowregain;
    FOptions.allowregain = ck1->isChecked();
    FOptions.BanIntervalRemind = btncc->isChecked();
    FOptions.BanTestRemind = btnzdjj->isChecked();
    FOptions.Changed = FChanged;
    IssueChangeNotRemind = !Tmschkbx_IssueChange->isChecked();
    done(mrOk);
}

int TfmSetup::Execute(QWidget* owner, TSetupOptions& options)
{
    QPointer<TfmSetup> dlg = new TfmSetup(owner, options);
    const int result = UiServices::instance().execDialog(dlg);
    // The dialog may have been destroyed with its owner during the modal loop, which leaves dlg
    // null and options untouched.
    if (dlg && result == mrOk)
        options = dlg->Options();
    delete dlg.data();
    return result;
}
