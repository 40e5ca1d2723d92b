/*
 * Lays out a filter frame at fixed pixel positions and ties its buttons to a page's commands. A
 * frame calls the Build helpers it needs; controls of the helpers it skips stay null, which
 * CodeType, SetCodeType and BindPlanCommands allow for. BuildCodeArea has to run before
 * BuildPlanBar, because the bar is placed from the bottom edge of the inherited panel.
 * BindPlanCommands comes after both, because it binds only buttons that already exist.
 */
#include "ui/pages/fraPageFilter.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/uPageCommands.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QResizeEvent>
#include <algorithm>

TfaPageFilter::TfaPageFilter(QWidget* AOwner) : TfaBet(AOwner) {}

void TfaPageFilter::BuildRateBar(QWidget* panel)
{
    MakeLabel(panel, QStringLiteral("过滤比例："), {12, 8, 64, 22});
    trbfilterrate = new QSlider(Qt::Horizontal, panel);
    trbfilterrate->setObjectName(QStringLiteral("trbfilterrate"));
    trbfilterrate->setRange(0, 100);
    trbfilterrate->setValue(50);
    trbfilterrate->setTickPosition(QSlider::TicksBelow);
    trbfilterrate->setTickInterval(10);
    trbfilterrate->setGeometry(76, 6, 260, 26);
    // The text has to match the slider's starting value of 50, since nothing here connects the
    // two.
    lblfilterrate = MakeLabel(panel, QStringLiteral("50％"), {342, 8, 50, 22}, "lblfilterrate");
}

void TfaPageFilter::BuildCountRow(QWidget* panel, int top, bool digitsOnly, std::function<void()> help)
{
    MakeLabel(panel, QStringLiteral("处理前:"), {12, top, 48, 22});
    edtbefore = MakeLabel(panel, QStringLiteral("0"), {60, top, 66, 22}, "edtbefore", QStringLiteral("redlabel"));
    MakeLabel(panel, QStringLiteral("处理后:"), {130, top, 48, 22});
    edtafter = new QLineEdit(panel);
    edtafter->setObjectName(QStringLiteral("edtafter"));
    edtafter->setGeometry(178, top, 66, 22);
    if (digitsOnly)
        edtafter->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtafter));
    MakeLabel(panel, QStringLiteral("注"), {248, top, 16, 22});
    spsknbtnselect = MakeButton(panel, "spsknbtnselect", QStringLiteral("智能过滤"), {290, top - 3, 104, 28},
                                QStringLiteral("buttonok"));
    spsknbtnhelp0 = MakeHelpButton(panel, "spsknbtnhelp0", QPoint(398, top + 1), std::move(help));
}

int TfaPageFilter::CodeType() const
{
    return rbwin && rbwin->isChecked() ? 0 : 1;
}

void TfaPageFilter::SetCodeType(int64_t type)
{
    // BuildCodeTypes makes both radio buttons together, so testing rbwin covers rbbonus too.
    if (rbwin)
        (type == 0 ? rbwin : rbbonus)->setChecked(true);
}

int64_t TfaPageFilter::WantedCount(int64_t fallback) const
{
    bool isNumber = false;
    // A number too big for 64 bits fails to convert, just like an empty edit, and gives the
    // fallback; " 120 " gives 120, and a typed 0 is returned as 0.
    const int64_t wanted = edtafter->text().trimmed().toLongLong(&isNumber);
    return isNumber ? wanted : fallback;
}

void TfaPageFilter::BuildCodeTypes(QWidget* panel, const char* winName, const QRect& win, const char* bonusName,
                                   const QRect& bonus, int type)
{
    // The group makes these two exclusive with each other and keeps them apart from other radio
    // buttons on the same panel.
    auto* group = new QButtonGroup(this);
    rbwin = MakeRadio(panel, winName, QStringLiteral("中奖优先"), win);
    rbbonus = MakeRadio(panel, bonusName, QStringLiteral("奖金优先"), bonus);
    group->addButton(rbwin);
    group->addButton(rbbonus);
    SetCodeType(type);
}

void TfaPageFilter::BuildCodeArea(int top)
{
    // Assigns only the TCodeAreaControls part of this object, replacing all its members at once.
    static_cast<TCodeAreaControls&>(*this) = MakeCodeArea(this, top, CodeRows, CodeRowStep);
}

void TfaPageFilter::BuildPlanBar(const QString& captionPrefix, bool syndicate, std::function<void()> help)
{
    FPlan = MakePanel(this, "pnlplan", QStringLiteral("botompanel2"));
    // QRect::bottom() is the last row inside the panel, hence the 1: a panel at y 100 with height
    // 210 ends at 309 and the bar starts at 310.
    FPlan->setGeometry(0, panel->geometry().bottom() + 1, 424, 36);
    spsknbtnTest = MakeButton(FPlan, "spsknbtnTest", captionPrefix + QStringLiteral("测试"), {12, 7, 84, 26});
    spSkinButton8 = MakeButton(FPlan, "spSkinButton8", captionPrefix + QStringLiteral("保存"), {104, 7, 84, 26});
    spSkinButton9 = MakeButton(FPlan, "spSkinButton9", captionPrefix + QStringLiteral("代购"), {196, 7, 84, 26},
                               QStringLiteral("buttonok"));
    spSkinButton10 = MakeButton(FPlan, "spSkinButton10", QStringLiteral("发起合买"), {288, 7, 84, 26});
    spSkinButton10->setVisible(syndicate);
    spsknbtnhelp1 = MakeHelpButton(FPlan, "spsknbtnhelp1", QPoint(398, 10), std::move(help));
}

void TfaPageFilter::BindPlanCommands(const TPlanCommands& c)
{
    const std::pair<QPushButton*, QAction*> pairs[] = {
        {spsknbtnselect, c.select},          {spsknbtnTest, c.test},         {spSkinButton8, c.save},
        {spSkinButton9, c.shopping},         {spSkinButton10, c.syndicate},  {btnDistribution, c.distribution},
        {btnDeleteCode, c.deleteCode},       {spSkinButton5, c.followUp},
    };
    for (const auto& [button, act] : pairs)
        if (button && act)
            BindCommandButton(button, act);
}

// The lower of two positions wins. With the panel ending at 309 and a bar 36 high, a frame 400
// high puts the bar at 364, while one 320 high leaves it at 310 rather than over the code area at
// 284.
void TfaPageFilter::resizeEvent(QResizeEvent* e)
{
    TfaBet::resizeEvent(e);
    // A resize can arrive before the bar is built.
    if (!FPlan || !panel)
        return;
    // The plan bar keeps to the bottom when the frame is taller than its controls.
    FPlan->move(0, std::max(panel->geometry().bottom() + 1, height() - FPlan->height()));
}
