/*
 * Offers six save formats as radio options and turns the accepted one into a single int, with -1
 * when the dialog was not accepted.
 */
#include "ui/codes/frmJcSaveCode.h"

#include "ui/kit/UiServices.h"

TfmJcsavecode::TfmJcsavecode(QWidget* owner) : TSaveFormatDialog(owner)
{
    setObjectName(QStringLiteral("fmJcsavecode"));
    AddFormat(0, QStringLiteral("a) 不含场次格式：###3##1"));
    AddFormat(1, QStringLiteral("b) Pelmora格式：SPF|110523002=0,110524001=3|2*1_2"));
    AddFormat(2, QStringLiteral("c) QQ彩票格式：SPF|110505001=3,110505002=1|2*1:2"));
    AddFormat(3, QStringLiteral("d) 爱彩网格式：SPF|110505001=3,110505002=1|2*1:2"));
    AddFormat(4, QStringLiteral("e) 澳客网格式：1001→3,1002→0,1003→3 (n个→)代表n串1，不支持单注倍数"));
    // The first argument is an id, not a position: this sixth option is 8, which the caller
    // receives as 208.
    AddFormat(8, QStringLiteral("f) 500彩票网格式：[NSPF]20140224008=3,20140224010=3|2*1_1"));
    LayoutForm();
}

int ShowJcSaveCodeDialog()
{
    TfmJcsavecode dialog;
    if (UiServices::instance().execDialog(&dialog) != mrOk)
        return -1;
    return 200 + dialog.scodetype;
}
