// The jingcai page's multiple optimisation: the same multiple for every code, a least prize per
// code, the planned amount spread by prize or evenly, and the system recommendation for the
// planned amount, with the backup of the codes that recommendation replaces.

#include "jingcai/fraJcSpf.h"

#include "base/state/uAppVar.h"
#include "jingcai/frmJcMultiSet.h"
#include "lottery/uJcMultiples.h"
#include "lottery/uJcSysCalc.h"
#include "ui/rows/uCodeRows.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

namespace {
// Runs a function on every left press on the watched widget.
class PressWatcher : public QObject {
public:
    PressWatcher(QObject* parent, std::function<void()> onPress) : QObject(parent), FOnPress(std::move(onPress)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            FOnPress();
        // The press is only observed: the event goes on to the base filter, so the watched widget
        // still handles it.
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> FOnPress;
};

}

// Keeps one copy of the codes' text and prizes. A second call overwrites the first copy, and
// HasBackUp tells RestoreBackupCodes that there is something to put back.
void TfaJcSpf::BackupCodes()
{
    SoJcCode.Clear();
    SoJcCode.SetText(CurCode.GetText());
    SoJcCode.FoBonus = CurCode.FoBonus;
    HasBackUp = true;
}

void TfaJcSpf::RestoreBackupCodes()
{
    if (!HasBackUp)
        return;
    CurCode.Clear();
    CurCode.SetText(SoJcCode.GetText());
    CurCode.FoBonus = SoJcCode.FoBonus;
    // The copy is used once; a later change of multiples then works on the codes as they stand.
    HasBackUp = false;
}

// Modes 0 to 3 change the multiples of the codes in place, mode 4 replaces the codes themselves.
// The value is a multiple in mode 0, a least prize in mode 1 and an amount in yuan in modes 2 to
// 4.
void TfaJcSpf::OptimizeMultiples(int mode, int64_t value)
{
    // Mode and value are stored before any early return, because SendFilterRequest sends them as
    // the multiple option. The stored value is clamped to int; the calculation below uses the full
    // one.
    FMultivaluem = mode;
    FMultivalueo = int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
    // If a recommendation replaced the codes, the other modes start again from the codes it
    // replaced. This comes before the count is taken, as the two lists may differ in length.
    if (mode <= 3)
        RestoreBackupCodes();
    const auto n = size_t(CurCode.Count());
    if (n == 0)
        return;
    if (mode == 4) {
        // A code costs two yuan, so 5 codes need at least 10; with less the list stays as it is.
        // An amount of 100 is handed on as 50 units.
        if (value < 2 * int64_t(n))
            return;
        FillSysRecommend(JcFiltType == jtHH, value / 2);
        return;
    }
    // Resized before the span is made, since growing the vector may move its data. Added entries
    // start at 1.
    CurCode.FoAmultiple.resize(n, 1);
    const std::span<int32_t> multiples(CurCode.FoAmultiple.data(), n);
    // There may be fewer prizes than codes, so the span ends at the shorter of the two.
    const std::span<const double> prizes(CurCode.FoBonus.data(), std::min(CurCode.FoBonus.size(), n));
    switch (mode) {
    case 0:
        JcMultiples::SetAll(multiples, value);
        break;
    case 1:
        JcMultiples::ForMinimumPrize(multiples, prizes, value);
        break;
    case 2:
        if (!JcMultiples::SpreadByPrize(multiples, prizes, value))
            return;
        break;
    case 3:
        if (!JcMultiples::SpreadEvenly(multiples, value))
            return;
        break;
    default:
        return;
    }
    ShowCodePage(CurCode.CurCodePage());
}

void TfaJcSpf::FillSysRecommend(bool mixed, int64_t units)
{
    if (!IsLogin(false))
        return;
    // This waits for a reply, and an empty result can mean that the page is gone, so no member may
    // be touched after it.
    const std::optional<std::vector<TJcMatchData>> chosen = RiskMatchData();
    if (!chosen)
        return;
    // Mixed play weighs the handicap of one goal only.
    if (mixed)
        for (const TJcMatchData& m : *chosen)
            if (m.letball != -1 && m.letball != 1)
                return;
    const QStringList lines = TJcSysCalcCount::Lines(
        mixed ? TJcSysCalcCount::Variant::Mixed : TJcSysCalcCount::Variant::Spf, *chosen, units, TJcSysCalcParams::FromConfig(JcCalcParams));
    if (lines.isEmpty())
        return;
    FillCodes(lines.join(QStringLiteral("\r\n")));
    ShowCodePage(1);
    if (mixed)
        ShowAfterCount();
}

void TfaJcSpf::FillSysRecommendHH(int64_t units)
{
    FillSysRecommend(true, units);
}

void TfaJcSpf::FillSysRecommendSPF(int64_t units)
{
    FillSysRecommend(false, units);
}

// Runs for a click on a choice and for a changed planned amount; with no choice ticked it does
// nothing.
void TfaJcSpf::MultiChoiceClick()
{
    if (CurCode.Count() == 0)
        return;
    TfaJcSpfFilter* f = faJcSpfFilter1;
    const int64_t amount = JcMultiples::PlannedAmount(f->spnedt1->value());
    if (f->ck1->isChecked()) {
        OptimizeMultiples(3, amount);
    } else if (f->ck2->isChecked()) {
        OptimizeMultiples(2, amount);
    } else if (f->ck3->isChecked()) {
        // The copy has to be made first, as mode 4 overwrites the code list through FillCodes.
        BackupCodes();
        OptimizeMultiples(4, amount);
    }
}

void TfaJcSpf::MultiSetClick(bool prize)
{
    if (CurCode.Count() == 0)
        return;
    std::unique_ptr<TfmJcMultiSet> dlg;
    if (prize) {
        dlg = std::make_unique<TfmJcBonusSet>(this);
        dlg->SetValue(400);
    } else {
        dlg = std::make_unique<TfmJcMultiSet>(this);
    }
    dlg->PlaceBesideCodeList(prize ? BonusSetLeftExtra : MultiSetLeftExtra);
    if (!dlg->Run())
        return;
    OptimizeMultiples(prize ? 1 : 0, dlg->Value());
    // Multiples set by hand replace the ticked choice; left ticked, it would spread the amount
    // again at the next change of the planned amount.
    faJcSpfFilter1->ClearMultiChoices();
}

void TfaJcSpf::ConnectMultiples()
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    for (QRadioButton* box : {f->ck1, f->ck2, f->ck3})
        connect(box, &QRadioButton::clicked, this, &TfaJcSpf::MultiChoiceClick);
    // This signal also fires when code sets the value, so such places block it with
    // QSignalBlocker.
    connect(f->spnedt1, &QSpinBox::valueChanged, this, &TfaJcSpf::MultiChoiceClick);
    // A click into the planned amount with no choice ticked ticks "平均设置倍数".
    auto* watcher = new PressWatcher(f->spnedt1, [this, f] {
        if (f->grpmulti->checkedButton())
            return;
        // Ticking by code does not emit clicked, hence the direct call that follows.
        f->ck1->setChecked(true);
        MultiChoiceClick();
    });
    f->spnedt1->installEventFilter(watcher);
    // Presses on the text go to the spin box's inner line edit and not to the box, so both are
    // watched.
    if (QLineEdit* edit = f->spnedt1->findChild<QLineEdit*>())
        edit->installEventFilter(watcher);
    connect(GrdCodeTitle->btnmultset, &QPushButton::clicked, this, [this] { MultiSetClick(false); });
    connect(GrdCodeTitle->btnbonusset, &QPushButton::clicked, this, [this] { MultiSetClick(true); });
}
