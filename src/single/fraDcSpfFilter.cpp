/*
 * Lays out the filter frame from a pass range and a prize-mode flag, and moves the prize choice
 * between its boxes and Config. The constructor makes the controls once, upper panel first;
 * PassBox then finds a pass choice by the Tag set there, and GetConfig and SetConfig are the two
 * directions of one stored value.
 */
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

TfaDcFilterFrame::TfaDcFilterFrame(QWidget* AOwner, int passMin, int passMax, bool prizeModes)
    : TfaPageFilter(AOwner)
{
    setObjectName(QStringLiteral("fdcspfltr1"));
    resize(424, 600);

    // ---- upper panel ----
    sknpnlup = MakePanel(this, "sknpnlup", QStringLiteral("righttoppanel2"));
    sknpnlup->setGeometry(0, 0, 424, 100);
    BuildRateBar(sknpnlup);
    BuildCountRow(sknpnlup, 36, true, [] { ShowDcHelp(0); });
    auto* grpchip = new QButtonGroup(this);
    // Five pass boxes a row leave the right-hand room to the prize boxes.
    const int perRow = prizeModes ? 5 : 6;
    const int step = prizeModes ? 57 : 58;
    // With passes 4 to 12 and five a row, 9 gives k = 5 and starts the second row at x 12, y 82.
    // The fifth box ends at 297, just left of the prize boxes at 300.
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
    if (prizeModes)
        BuildCodeTypes(sknpnlup, "spsknchckrdbx1", {300, 64, 84, 18}, "spsknchckrdbx2", {300, 82, 84, 18}, 1);

    // ---- lower panel ----
    BuildCodeArea(100);
    spcmbpage->addItem(QStringLiteral("1"));
    BuildPlanBar(QString(), false, [] { ShowDcHelp(1); });
}

QRadioButton* TfaDcFilterFrame::PassBox(int n) const
{
    for (QRadioButton* r : PassBoxes)
        if (r->property("Tag").toInt() == n)
            return r;
    return nullptr;
}

void TfaDcFilterFrame::GetConfig()
{
    // Without an rbwin the stored key is left as it is.
    if (rbwin)
        Config["rgcodetype"] = CodeType();
}

void TfaDcFilterFrame::SetConfig()
{
    // Missing or not 0: "奖金优先".
    SetCodeType(Config.value("rgcodetype", 1));
}
