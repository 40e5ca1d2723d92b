/*
 * Builds a four-tab help window, writing the lines of the last tab here and leaving the other
 * panels to the shared base class, and shows it modally on a requested tab.
 */
#include "ui/codes/frmJcDgHelp.h"


#include <QFrame>
#include <QTabBar>
#include <memory>

TfmJcDgHelp::TfmJcDgHelp(QWidget* owner)
    : THelpDialogBase(owner, "fmJcDgHelp", 78, 446, 8,
                      {QStringLiteral("  智能过滤  "), QStringLiteral("  购买按钮  "), QStringLiteral("  即时过关  "),
                       QStringLiteral(" 模糊定胆  ")})
{
    FillCommonPanels();
    AddLines(Panel(3),
             // Wrapped so that no line starts with punctuation or splits a word.
             {QStringLiteral("“模糊定胆”提供一种不确定性，即不确定胆场能命中几场，或者全对，"),
              QStringLiteral("或者只对部分几场。这样就相当于一种容错，胆场只对部分几场的情况下"),
              QStringLiteral("照样也能是方案中奖。"), QStringLiteral("举例说明："),
              QStringLiteral("选择6场比赛组合4串1过关，选择3场做胆，设置命中范围“至少对2场”"),
              QStringLiteral("注：使用后续过滤将忽略模糊定胆设置。")},
             20, 30, 30);
}

void ShowJcDgHelp(int tab)
{
    // The unnamed dialog lives until the end of this statement, so it is destroyed only after
    // ShowModalOn has returned.
    TfmJcDgHelp(nullptr).ShowModalOn(tab);
}
