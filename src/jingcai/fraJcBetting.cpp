#include "jingcai/fraJcBetting.h"

#include "ui/kit/SkinKit.h"

#include <QLabel>
#include <QSpinBox>

TfaJcBetting::TfaJcBetting(QWidget* AOwner) : TfaBetting(AOwner)
{
    setObjectName(QStringLiteral("fJcBetting"));
    spSkinPanel5->setText(QStringLiteral("过关方式"));
}

void TfaJcBetting::HideBuying()
{
    btn1->hide();
    lblfilter->hide();
}
