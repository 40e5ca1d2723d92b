/*
 * Offers six text formats for score codes, numbered 0 to 5, in the shared save-code dialog. The
 * dialog lives on the stack for one run, and smode and spagenum are handed on by reference.
 */
#include "ui/codes/frmDcBfSaveCode.h"

TfmDcBfSaveCode::TfmDcBfSaveCode(QWidget* owner) : TDcSaveCodeDialog(owner)
{
    setObjectName(QStringLiteral("fmDcBfSaveCode"));
    setWindowTitle(QStringLiteral(" 号码保存"));
    AddFormat(0, QStringLiteral("a)爱彩格式（不含场次）：11,31,3A,#,#"));
    AddFormat(1, QStringLiteral("b)乐彩格式（不含场次）：11,31,3A,#,#"));
    AddFormat(2, QStringLiteral("c)QQ彩票格式（不含场次）：11,31,3A,#,#"));
    AddFormat(3, QStringLiteral("d)澳客网格式（含场次）：1:[2:2]/2:[1:1]/3:[胜其他]"));
    AddFormat(4, QStringLiteral("e)Pelmora格式（含场次）：1:[2:2]/2:[1:1]/3:[胜其他]"));
    AddFormat(5, QStringLiteral("f)500彩票网格式（含场次）：1:[11]/2:[31]/3:[0A]"));
    LayoutDc();
}

int ShowDcBfSaveCodeDialog(int count, int& smode, int& spagenum)
{
    TfmDcBfSaveCode dialog;
    return RunDcSaveCodeDialog(dialog, count, smode, spagenum);
}
