/*
 * Builds the controls of the filter frame from top to bottom at fixed positions: two alternative
 * head panels in the same place, the multiple choices, the code area and the plan bar. The widgets
 * are parented to the frame or its panels, so Qt frees them with it. The constructor sets only
 * starting states and wires the help buttons; reacting to the other controls is left to the owner
 * of the frame. The remaining methods format the recommended count, move the prize mode between
 * the controls and Config, and untick the multiple choices.
 */
#include "jingcai/fraJcSpfFilter.h"

#include "jingcai/frmJcHelp.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/uPageCodeArea.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSlider>
#include <QSpinBox>

TfaJcSpfFilter::TfaJcSpfFilter(QWidget* AOwner) : TfaPageFilter(AOwner)
{
    setObjectName(QStringLiteral("faJcSpfFilter1"));
    resize(424, 600);

    // Template for the grey note texts; the %1 takes the sentence.
    const QString grey = QStringLiteral("<FONT color=\"#666666\">%1</FONT>");

    // ---- recommendation panel ----
    pnlsysrecom = MakePanel(this, "pnlsysrecom", QStringLiteral("righttoppanel2"));
    pnlsysrecom->setGeometry(0, 0, 424, 100);
    splblafter2 = MakeLabel(pnlsysrecom, QString(), {12, 8, 280, 22}, "splblafter2");
    splblafter2->setTextFormat(Qt::RichText);
    splblafter2->setText(RecommendCountHtml(0));
    MakeLabel(pnlsysrecom, QStringLiteral("处理前:"), {12, 30, 48, 22});
    edtbefore2 = MakeLabel(pnlsysrecom, QStringLiteral("0"), {60, 30, 70, 22}, "edtbefore2", QStringLiteral("redlabel"));
    MakeLabel(pnlsysrecom, QStringLiteral("处理后:"), {140, 30, 48, 22});
    edtafter2 = MakeLabel(pnlsysrecom, QStringLiteral("0"), {188, 30, 70, 22}, "edtafter2", QStringLiteral("redlabel"));
    lblrecpass = MakeLabel(pnlsysrecom, QStringLiteral("过关方式：2串1"), {12, 50, 160, 20}, "lblrecpass");
    spsknbtn1 = MakeButton(pnlsysrecom, "spsknbtn1", QStringLiteral("系统推荐过滤"), {290, 26, 104, 28},
                           QStringLiteral("buttonok"));
    spsknbtn2 = MakeHelpButton(pnlsysrecom, "spsknbtn2", QPoint(398, 30), [] { ShowJcHelp(0); });
    auto* note1 = MakeLabel(pnlsysrecom, grey.arg(QStringLiteral("注：软件自动设置过滤后注数，建议选择软件推荐的比赛，目前只")),
                            {12, 71, 404, 14});
    note1->setTextFormat(Qt::RichText);
    auto* note2 = MakeLabel(pnlsysrecom, grey.arg(QStringLiteral("支持2串1、全包过滤。")), {12, 85, 404, 14});
    note2->setTextFormat(Qt::RichText);

    // ---- custom-count panel ----
    pnlnone = MakePanel(this, "pnlnone", QStringLiteral("righttoppanel2"));
    // Same rectangle as pnlsysrecom, so only one of the two may be visible at a time. This one is
    // hidden at the end of its block.
    pnlnone->setGeometry(0, 0, 424, 100);
    BuildRateBar(pnlnone);
    BuildCountRow(pnlnone, 36, false, [] { ShowJcHelp(0); });
    grpchip = new QButtonGroup(this);
    spscrb2 = MakeRadio(pnlnone, "spscrb2", QStringLiteral("2串1"), {12, 68, 60, 22});
    spscrb3 = MakeRadio(pnlnone, "spscrb3", QStringLiteral("3串1"), {76, 68, 60, 22});
    spscrb4 = MakeRadio(pnlnone, "spscrb4", QStringLiteral("4串1"), {140, 68, 60, 22});
    // Runs along with the loop so that the Tag property and the group id both equal the number of
    // matches in the pass: 2, 3 and 4. The post-increment must stay in the last use of each turn.
    int tag = 2;
    for (QRadioButton* r : {spscrb2, spscrb3, spscrb4}) {
        r->setProperty("Tag", tag);
        grpchip->addButton(r, tag++);
        // The pass choices start disabled, and nothing in this frame enables them.
        r->setEnabled(false);
    }
    BuildCodeTypes(pnlnone, "rbwin", {230, 68, 84, 22}, "rbbonus", {318, 68, 84, 22}, 0);
    pnlnone->hide();

    // ---- multiple choices ----
    sknpnl2 = MakePanel(this, "sknpnl2", QStringLiteral("panel"));
    // Sits directly under the 100 pixel head panel and is 52 high, which gives the 152 at which
    // the code area starts. Change these numbers together.
    sknpnl2->setGeometry(0, 100, 424, 52);
    grpmulti = new QButtonGroup(this);
    ck1 = MakeRadio(sknpnl2, "ck1", QStringLiteral("平均设置倍数"), {12, 4, 110, 22});
    ck2 = MakeRadio(sknpnl2, "ck2", QStringLiteral("方案金额设置倍数"), {126, 4, 136, 22});
    ck3 = MakeRadio(sknpnl2, "ck3", QStringLiteral("按收益设置倍数"), {266, 4, 124, 22});
    for (QRadioButton* r : {ck1, ck2, ck3})
        grpmulti->addButton(r);
    spsknbtnhelp3 = MakeHelpButton(sknpnl2, "spsknbtnhelp3", QPoint(398, 5), [] { ShowJcHelp(3); });
    MakeLabel(sknpnl2, QStringLiteral("计划购买"), {12, 27, 56, 22});
    spnedt1 = new QSpinBox(sknpnl2);
    spnedt1->setObjectName(QStringLiteral("spnedt1"));
    // The range must come before the value: a QSpinBox starts with a maximum of 99 and would cut
    // the starting amount of 400 down to that.
    spnedt1->setRange(1, 99999999);
    spnedt1->setValue(PlannedAmountStart);
    spnedt1->setGeometry(70, 27, 100, 22);
    MakeLabel(sknpnl2, QStringLiteral("元"), {174, 27, 16, 22});

    // ---- result panel ----
    BuildCodeArea(152);
    // spSkinPanel5, like panel and below used further on, is ready only once BuildCodeArea has
    // run, so these labels must be made after it.
    lblreccount = MakeLabel(spSkinPanel5, QString(), {8, 1, 260, 22}, "lblreccount");
    lblreccount->setTextFormat(Qt::RichText);
    lblreccount->setText(QStringLiteral("<FONT color=\"#666666\" >预计</FONT><FONT face=\"Tahoma\" color=\"#CE0000\" >0</FONT>"
                                        "<FONT color=\"#666666\">注(系统推荐)</FONT>"));
    lblreccount->hide();
    spsknbtn3 = MakeHelpButton(spSkinPanel5, "spsknbtn3", QPoint(380, 2), [] { ShowJcHelp(5); });
    lblamount = MakeLabel(panel, QString(), {8, below, 200, 20}, "lblamount");
    lblamount->setTextFormat(Qt::RichText);

    BuildPlanBar(QStringLiteral("我要"), true, [] { ShowJcHelp(1); });
}

QString TfaJcSpfFilter::RecommendCountHtml(int count)
{
    return QStringLiteral("<FONT face=\"Tahoma\" color=\"#CE0000\" >%1</FONT><FONT color=\"#666666\">注(系统推荐)</FONT>")
        .arg(count);
}

void TfaJcSpfFilter::GetConfig()
{
    // Reads the chosen prize mode into Config; SetConfig goes the other way.
    Config["rgcodetype"] = CodeType();
}

void TfaJcSpfFilter::SetConfig()
{
    // Without a stored value the mode falls back to 0.
    SetCodeType(Config.value("rgcodetype", 0));
}

void TfaJcSpfFilter::ClearMultiChoices()
{
    // An exclusive group does not let its checked button be unticked, so exclusivity is lifted for
    // the loop and restored afterwards.
    grpmulti->setExclusive(false);
    for (QRadioButton* r : {ck1, ck2, ck3})
        r->setChecked(false);
    grpmulti->setExclusive(true);
}
