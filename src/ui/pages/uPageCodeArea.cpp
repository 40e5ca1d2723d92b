/*
 * Lays out a page's code area, connects its pager, and removes codes by prize. MakeCodeArea
 * returns the controls in a TCodeAreaControls, which WireCodePager then takes to turn clicks and
 * page box changes into calls of show with a page number counted from 1. The pager holds no page
 * of its own: it reads the current page and page count from the code list at each click.
 * PickCodesByPrize changes that list but redraws nothing itself.
 */
#include "ui/pages/uPageCodeArea.h"

#include "lottery/uJcCode.h"
#include "ui/codes/frmPickCode.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/SkinKit.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <algorithm>
#include <utility>

TCodeAreaControls MakeCodeArea(QWidget* frame, int top, int rows, int step)
{
    TCodeAreaControls c;
    c.panel = MakePanel(frame, "pnlresult", QStringLiteral("panel"));
    // The height of 380 is provisional; the last resize fits the panel to the pager.
    c.panel->setGeometry(0, top, 424, 380);
    c.spSkinPanel5 = MakeLabel(c.panel, QStringLiteral("过滤结果"), {0, 0, 424, 24}, "spSkinPanel5", QStringLiteral("level3panel"));
    c.spSkinPanel5->setAttribute(Qt::WA_StyledBackground, true);
    c.spSkinPanel5->setAlignment(Qt::AlignCenter);
    auto* tools = new QWidget(c.panel);
    tools->setGeometry(0, 25, 424, 26);
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(4, 1, 4, 1);
    toolRow->setSpacing(4);
    // The empty rectangles are placeholders, as toolRow positions these buttons.
    c.btnDistribution = MakeButton(tools, "btnDistribution", QStringLiteral("投注分布"), QRect());
    c.btnDeleteCode = MakeButton(tools, "btnDeleteCode", QStringLiteral("删除选择号码"), QRect());
    c.spSkinButton5 = MakeButton(tools, "spSkinButton5", QStringLiteral("后续过滤"), QRect());
    c.btnresult = MakeButton(tools, "btnresult", QStringLiteral("结果处理 ▾"), QRect());
    for (SkinButton* b : {c.btnDistribution, c.btnDeleteCode, c.spSkinButton5, c.btnresult}) {
        b->setFixedHeight(22);
        toolRow->addWidget(b);
    }
    toolRow->addStretch(1);
    c.sknpnlcode = MakePanel(c.panel, "sknpnlcode", QStringLiteral("panelcode"));
    // Two pixels wider than the area on each side, so its left and right edges are clipped.
    c.sknpnlcode->setGeometry(-2, 52, 428, 61 + rows * step + 2);
    // bottom() is the last pixel row inside the panel, so + 2 leaves one row free. With 10 rows 20
    // apart the panel is 263 high, bottom() is 314, below is 316, the pager sits at 338 and the
    // area ends at 362.
    c.below = c.sknpnlcode->geometry().bottom() + 2;
    c.htmlbl1 = MakeLabel(c.panel, QString(), {212, c.below, 204, 20}, "htmlbl1");
    c.htmlbl1->setTextFormat(Qt::RichText);
    c.htmlbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int pager = c.below + 22;
    c.btnfirst = MakeButton(c.panel, "btnfirst", QStringLiteral("首页"), {8, pager, 44, 22});
    c.btnprior = MakeButton(c.panel, "btnprior", QStringLiteral("<<"), {56, pager, 36, 22});
    c.btnnext = MakeButton(c.panel, "btnnext", QStringLiteral(">>"), {96, pager, 36, 22});
    c.btnlast = MakeButton(c.panel, "btnlast", QStringLiteral("末页"), {136, pager, 44, 22});
    MakeLabel(c.panel, QStringLiteral("第"), {196, pager, 16, 22});
    c.spcmbpage = new QComboBox(c.panel);
    c.spcmbpage->setObjectName(QStringLiteral("spcmbpage"));
    c.spcmbpage->setGeometry(214, pager, 64, 22);
    MakeLabel(c.panel, QStringLiteral("页"), {282, pager, 16, 22});
    c.panel->resize(424, pager + 24);
    return c;
}

void WireCodePager(QObject* context, const TCodeAreaControls& pager, const TDcCode& codes, std::function<void(int)> show)
{
    // The lambdas keep this pointer, so codes must outlive context or the connections.
    const TDcCode* list = &codes;
    QObject::connect(pager.btnfirst, &QPushButton::clicked, context, [show] { show(1); });
    QObject::connect(pager.btnprior, &QPushButton::clicked, context,
                     [show, list] { show(std::max(1, list->CurCodePage() - 1)); });
    // On page 3 of 5 this shows 4; on page 5 it shows 5 again.
    QObject::connect(pager.btnnext, &QPushButton::clicked, context,
                     [show, list] { show(std::min(list->PageCount(), list->CurCodePage() + 1)); });
    QObject::connect(pager.btnlast, &QPushButton::clicked, context, [show, list] { show(list->PageCount()); });
    // The signal also fires when code changes the index, so refilling the box can call show. An
    // emptied box reports -1, which is skipped; index 0 is page 1.
    QObject::connect(pager.spcmbpage, &QComboBox::currentIndexChanged, context, [show](int index) {
        if (index >= 0)
            show(index + 1);
    });
}

bool PickCodesByPrize(QWidget* owner, const QString& key, TDcCode& codes, const std::function<void()>& firstRemoval)
{
    // The dialog can be deleted along with owner while it runs; dlg is then null, ranges stays
    // empty and the codes are left alone.
    QPointer<TfmPickCode> dlg = new TfmPickCode(owner);
    dlg->Setflag(key);
    const int answer = UiServices::instance().execDialog(dlg);
    // The ranges are copied out before the dialog is deleted.
    const QString ranges = dlg ? dlg->codepick : QString();
    delete dlg.data();
    if (answer != mrOk || ranges.trimmed().isEmpty())
        return false;
    const QStringList list = ranges.split(u',', Qt::SkipEmptyParts);
    codes.SetCurCodePage(1);
    bool first = true;
    codes.DeleteIf([&](int32_t i, const TCode&) {
        if (!OutsideRanges(list, codes.Bonus(i)))
            return false;
        // exchange yields true once only, so firstRemoval runs at the first code to go and not at
        // all if every code stays.
        if (std::exchange(first, false) && firstRemoval)
            firstRemoval();
        return true;
    });
    // True means the ranges were applied, even when no code fell outside them.
    return true;
}
