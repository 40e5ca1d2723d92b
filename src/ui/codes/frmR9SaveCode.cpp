/*
 * Offers the two line formats of this save dialog and turns the choice into stype, while scodetype
 * stays 0. An OK therefore returns 200, and any other ending returns -1 with both outs untouched.
 */
#include "ui/codes/frmR9SaveCode.h"

#include "ui/kit/UiServices.h"

Tfmr9savecode::Tfmr9savecode(QWidget* owner) : TSaveFormatDialog(owner)
{
    setObjectName(QStringLiteral("fmr9savecode"));
    AddFormat(0, QStringLiteral("a) 310*30*10*31**"));
    AddFormat(1, QStringLiteral("b) 310#30#10#31##"));
    LayoutForm();
}

void Tfmr9savecode::Confirm()
{
    scodetype = 0;
    stype = SelectedFormat() == 0 ? 0 : 1;
}

int ShowR9SaveCodeDialog(int& stype, int& scodetype)
{
    Tfmr9savecode dialog;
    if (UiServices::instance().execDialog(&dialog) != mrOk)
        return -1;
    stype = dialog.stype;
    scodetype = dialog.scodetype;
    return 200 + dialog.scodetype;
}
