/*
 * Lays out a small dialog with one whole-number edit, which the caller can limit, preset and place
 * before running it. Value is meant to be read after Run returns true. A position given beforehand
 * waits in FPlace until showEvent applies it. TfmJcBonusSet reuses all of this and changes only
 * the names, the captions and the unit label.
 */
#include "jingcai/frmJcMultiSet.h"

#include "ui/kit/LotteryHost.h"
#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QSpinBox>

TfmJcMultiSet::TfmJcMultiSet(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmJcMultiSet"));
    setWindowTitle(QStringLiteral(" 提示（所有倍数）"));
    setClientSize(300, 110);

    lblmulti = new QLabel(QStringLiteral("将所有倍数设置为："), clientArea());
    lblmulti->setObjectName(QStringLiteral("lblmulti"));
    lblmulti->setProperty("skin", QStringLiteral("label"));
    lblmulti->setGeometry(24, 24, 140, 22);

    spnedtmulti = new QSpinBox(clientArea());
    spnedtmulti->setObjectName(QStringLiteral("spnedtmulti"));
    spnedtmulti->setRange(1, MaxValue);
    spnedtmulti->setSingleStep(1);
    spnedtmulti->setValue(1);
    spnedtmulti->setGeometry(164, 24, 90, 22);

    lblunit = new QLabel(QStringLiteral("元"), clientArea());
    lblunit->setObjectName(QStringLiteral("lblunit"));
    lblunit->setProperty("skin", QStringLiteral("label"));
    lblunit->setGeometry(258, 24, 20, 22);
    lblunit->hide();

    btnok->setGeometry(60, 68, 75, 25);
    btncancel->setGeometry(160, 68, 75, 25);
}

int TfmJcMultiSet::Value() const { return spnedtmulti->value(); }

void TfmJcMultiSet::SetValue(int value) { spnedtmulti->setValue(value); }

void TfmJcMultiSet::LimitValue(int maxValue)
{
    // The maximum never goes below the minimum of 1, so LimitValue(0) leaves only 1. The spin box
    // lowers a value above the new limit: 80 becomes 50 after LimitValue(50).
    spnedtmulti->setMaximum(std::max(1, maxValue));
}

void TfmJcMultiSet::PlaceBesideCodeList(int leftExtra)
{
    TLotteryHost* host = LotteryHost();
    QWidget* main = host ? host->HostWindow() : nullptr;
    if (!main)
        return;
    const auto height = [main](const char* name) {
        const QWidget* w = main->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->height() : 0;
    };
    const auto width = [main](const char* name) {
        const QWidget* w = main->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->width() : 0;
    };
    QPoint panel;
    if (const QWidget* p = main->findChild<QWidget*>(QStringLiteral("sknpnlmain")))
        panel = p->mapTo(main, QPoint(0, 0));
    const QPoint origin = main->geometry().topLeft();
    // For example, a window at y 80 with the panel at 60 and heights of 30 and 200 gives 80 + 60 +
    // 30 + 200 + 120 = 490.
    const int top = origin.y() + panel.y() + height("pnlsysrecom") + height("spSkinPanel5") + 120;
    const int left = origin.x() + panel.x() + width("spSkinPanel1") + width("sknpnlL") + leftExtra;
    PlaceAt(QPoint(left, top));
}

bool TfmJcMultiSet::Run() { return UiServices::instance().execDialog(this) == mrOk; }

void TfmJcMultiSet::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // Moved after the base class has handled the event, so the stored position has the last word.
    if (FPlace)
        move(*FPlace);
}

TfmJcBonusSet::TfmJcBonusSet(QWidget* owner) : TfmJcMultiSet(owner)
{
    setObjectName(QStringLiteral("fmJcBonusSet"));
    setWindowTitle(QStringLiteral(" 提示（奖金设置倍数）"));
    lblmulti->setText(QStringLiteral("每注最低奖金设置为："));
    lblunit->show();
}
