#include "single/fraDcSpfFilter.h"

#include "ui/codes/frmDcHelp.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSlider>

TfaDcFilterFrame::TfaDcFilterFrame(QWidget* AOwner, int passMin, int passMax, bool prizeModes) : TfaBet(AOwner)
{
    setObjectName(QStringLiteral("fdcspfltr1"));
    resize(424, 600);

    // ---- upper panel ----
    sknpnlup = MakePanel(this, "sknpnlup", QStringLiteral("righttoppanel2"));
    sknpnlup->setGeometry(0, 0, 424, 100);
    MakeLabel(sknpnlup, QStringLiteral("过滤比例："), {12, 8, 64, 22});
    trbfilterrate = new QSlider(Qt::Horizontal, sknpnlup);
    trbfilterrate->setObjectName(QStringLiteral("trbfilterrate"));
    trbfilterrate->setRange(0, 100);
    trbfilterrate->setValue(50);
    trbfilterrate->setTickPosition(QSlider::TicksBelow);
    trbfilterrate->setTickInterval(10);
    trbfilterrate->setGeometry(76, 6, 260, 26);
    lblfilterrate = MakeLabel(sknpnlup, QStringLiteral("50％"), {342, 8, 50, 22}, "lblfilterrate");
    MakeLabel(sknpnlup, QStringLiteral("处理前:"), {12, 36, 48, 22});
    edtbefore = MakeLabel(sknpnlup, QStringLiteral("0"), {60, 36, 66, 22}, "edtbefore", QStringLiteral("redlabel"));
    MakeLabel(sknpnlup, QStringLiteral("处理后:"), {130, 36, 48, 22});
    edtafter = new QLineEdit(sknpnlup);
    edtafter->setObjectName(QStringLiteral("edtafter"));
    edtafter->setGeometry(178, 36, 66, 22);
    // Only digits can be typed.
    edtafter->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtafter));
    MakeLabel(sknpnlup, QStringLiteral("注"), {248, 36, 16, 22});
    spsknbtnselect = MakeButton(sknpnlup, "spsknbtnselect", QStringLiteral("智能过滤"), {290, 33, 104, 28},
                                QStringLiteral("buttonok"));
    spsknbtnhelp0 = MakeHelpButton(sknpnlup, "spsknbtnhelp0", QPoint(398, 37), [] { ShowDcHelp(0); });
    auto* grpchip = new QButtonGroup(this);
    // Five pass boxes a row leave the right-hand room to the prize boxes.
    const int perRow = prizeModes ? 5 : 6;
    const int step = prizeModes ? 57 : 58;
    for (int n = passMin; n <= passMax; ++n) {
        const int k = n - passMin;
        const QByteArray name = "spscrb" + QByteArray::number(n);
        QRadioButton* r = MakeRadio(sknpnlup, name.constData(), QStringLiteral("%1串1").arg(n),
                                    {12 + (k % perRow) * step, 64 + (k / perRow) * 18, step, 18});
        r->setProperty("Tag", n);
        r->setEnabled(false);
        grpchip->addButton(r, n);
        PassBoxes << r;
    }
    if (prizeModes) {
        auto* grptype = new QButtonGroup(this);
        spsknchckrdbx1 = MakeRadio(sknpnlup, "spsknchckrdbx1", QStringLiteral("中奖优先"), {300, 64, 84, 18});
        spsknchckrdbx2 = MakeRadio(sknpnlup, "spsknchckrdbx2", QStringLiteral("奖金优先"), {300, 82, 84, 18});
        grptype->addButton(spsknchckrdbx1);
        grptype->addButton(spsknchckrdbx2);
        spsknchckrdbx2->setChecked(true);
    }

    // ---- lower panel ----
    CodeArea = MakeCodeArea(this, 100, CodeRows, CodeRowStep);
    sknpnldown = CodeArea.panel;
    spSkinPanel5 = CodeArea.spSkinPanel5;
    btnDistribution = CodeArea.btnDistribution;
    btnDeleteCode = CodeArea.btnDeleteCode;
    spSkinButton5 = CodeArea.spSkinButton5;
    btnresult = CodeArea.btnresult;
    sknpnlcode = CodeArea.sknpnlcode;
    htmlbl1 = CodeArea.htmlbl1;
    btnfirst = CodeArea.btnfirst;
    btnprior = CodeArea.btnprior;
    btnnext = CodeArea.btnnext;
    btnlast = CodeArea.btnlast;
    spcmbpage = CodeArea.spcmbpage;
    spcmbpage->addItem(QStringLiteral("1"));

    // ---- plan buttons ----
    FPlan = MakePanel(this, "pnlplan", QStringLiteral("botompanel2"));
    FPlan->setGeometry(0, sknpnldown->geometry().bottom() + 1, 424, 36);
    spsknbtnTest = MakeButton(FPlan, "spsknbtnTest", QStringLiteral("测试"), {12, 7, 84, 26});
    spSkinButton8 = MakeButton(FPlan, "spSkinButton8", QStringLiteral("保存"), {104, 7, 84, 26});
    spSkinButton9 = MakeButton(FPlan, "spSkinButton9", QStringLiteral("代购"), {196, 7, 84, 26},
                               QStringLiteral("buttonok"));
    spSkinButton10 = MakeButton(FPlan, "spSkinButton10", QStringLiteral("发起合买"), {288, 7, 84, 26});
    spSkinButton10->hide();
    spsknbtnhelp1 = MakeHelpButton(FPlan, "spsknbtnhelp1", QPoint(398, 10), [] { ShowDcHelp(1); });
}

void TfaDcFilterFrame::resizeEvent(QResizeEvent* e)
{
    TfaBet::resizeEvent(e);
    const int top = std::max(sknpnldown->geometry().bottom() + 1, height() - FPlan->height());
    FPlan->move(0, top);
}

QRadioButton* TfaDcFilterFrame::PassBox(int n) const
{
    for (QRadioButton* r : PassBoxes)
        if (r->property("Tag").toInt() == n)
            return r;
    return nullptr;
}

int TfaDcFilterFrame::CodeType() const
{
    return spsknchckrdbx1 && spsknchckrdbx1->isChecked() ? 0 : 1;
}

void TfaDcFilterFrame::GetConfig()
{
    if (spsknchckrdbx1)
        Config["rgcodetype"] = CodeType();
}

void TfaDcFilterFrame::SetConfig()
{
    if (!spsknchckrdbx1)
        return;
    // Missing or not 0: "奖金优先".
    if (Config.contains("rgcodetype") && Config.value("rgcodetype", 1) == 0)
        spsknchckrdbx1->setChecked(true);
    else
        spsknchckrdbx2->setChecked(true);
}
