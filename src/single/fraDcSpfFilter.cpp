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
    BuildCodeArea(100, CodeRows, CodeRowStep);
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
