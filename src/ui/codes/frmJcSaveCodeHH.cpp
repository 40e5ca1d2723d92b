/*
 * Offers the save formats of mixed-play codes and returns the accepted one as 200 plus its id; the
 * last option depends on a flag set after construction, so it is settled when the dialog is shown.
 */
#include "ui/codes/frmJcSaveCodeHH.h"

#include "ui/kit/UiServices.h"

#include <QRadioButton>

TfmJcsavecodeHH::TfmJcsavecodeHH(QWidget* owner) : TSaveFormatDialog(owner)
{
    setObjectName(QStringLiteral("fmJcsavecodeHH"));
    AddFormat(1, QStringLiteral("a) Pelmora格式：SPF|110523002[-1]=0,110524001=3|2*1_2"));
    AddFormat(7, QStringLiteral("b) QQ彩票格式：HHGG|130802001[spf]=0,130802002[rqspf]=0|2*1:1"));
    AddFormat(3, QStringLiteral("c) 爱彩网格式：SPF|110505001[-1]=3,110505002=1|2*1:2"));
    AddFormat(5, QStringLiteral("d) 乐彩网格式：HHGG|110505001[-1]=3,110505002=1|2*1_2"));
    AddFormat(6, QStringLiteral("e) 让球格式：RQSPF|110505001=3,110505002=1|2*1:2"));
    // BIsRqSPF is still false during construction, so the option starts hidden and showEvent
    // decides again.
    FormatButton(6)->hide();
    LayoutForm();
}

// The group is 158 pixels high with the handicap-only option and 134 without; the window 242
// or 218.
void TfmJcsavecodeHH::showEvent(QShowEvent* e)
{
    QRadioButton* rq = FormatButton(6);
    rq->setVisible(BIsRqSPF);
    // A hidden option must not remain the choice, so the check moves to format 1.
    if (!BIsRqSPF && rq->isChecked())
        FormatButton(1)->setChecked(true);
    LayoutForm();
    TSaveFormatDialog::showEvent(e);
}

int ShowJcSaveCodeHHDialog(bool IsRqSPF)
{
    TfmJcsavecodeHH dialog;
    dialog.BIsRqSPF = IsRqSPF;
    if (UiServices::instance().execDialog(&dialog) != mrOk)
        return -1;
    return 200 + dialog.scodetype;
}
