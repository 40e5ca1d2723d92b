/*
 * Offers win/lose codes two text formats in the shared save-code dialog, under the numbers 0 and 4
 * instead of consecutive ones.
 */
#include "ui/codes/frmDcsfSaveCode.h"

Tfmdcsfsavecode::Tfmdcsfsavecode(QWidget* owner) : TDcSaveCodeDialog(owner)
{
    setObjectName(QStringLiteral("fmdcsfsavecode"));
    AddFormat(0, QStringLiteral("a)不含场次格式（所有网站通用）：300#30#03#33#300"));
    AddFormat(4, QStringLiteral("b)爱彩网格式（含场次）：1=3,2=0,3=0,4=3|4*1:1"));
    LayoutDc();
}

int ShowDcSfSaveCodeDialog(int count, int& smode, int& spagenum)
{
    Tfmdcsfsavecode dialog;
    return RunDcSaveCodeDialog(dialog, count, smode, spagenum);
}
