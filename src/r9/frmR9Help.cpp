/*
 * Fills the last tab of the choose-9 help window with its own text and link, beside the panels
 * shared with other help windows.
 */
#include "r9/frmR9Help.h"

#include <QFrame>

TfmR9Help::TfmR9Help(QWidget* owner)
    : THelpDialogBase(owner, "fmR9Help", 78, 446, 8,
                      {QStringLiteral("  智能过滤  "), QStringLiteral("  购买按钮 "), QStringLiteral("  即时过关 "),
                       QStringLiteral("  组合参数 ")})
{
    FillCommonPanels();
    // The returned y is where the next block starts, so the paragraph follows the heading.
    const int y = AddLines(Panel(3), {QStringLiteral("组合参数：")}, 20, 30, 30);
    AddLines(Panel(3),
             {QStringLiteral("一般而言，单个参数的奖金段设置的金额越高，风险越高。组合参数允许设置"),
              QStringLiteral("多种参数，可同时博取不同奖金段。不同的奖金段可以设置不同的注数和倍数，"),
              QStringLiteral("分散风险、提高收益。")},
             40, y, 30);
    // The base class takes a pointer to its own kind of member, hence the cast; it holds because
    // this object is a TfmR9Help.
    AddLink(Panel(3), "splbl23", QStringLiteral("详细使用方法"),
            static_cast<void (THelpDialogBase::*)()>(&TfmR9Help::splbl23Click));
}

void TfmR9Help::splbl23Click()
{
    OpenSiteHelp(QStringLiteral("/help/index/13#tab13_1"));
}

void ShowR9Help(int tab)
{
    TfmR9Help(nullptr).ShowModalOn(tab);
}
