#pragma once
// The top-up a purchase's balance check offers after its refusal, answered with Cancel: which
// window it was and what it was preset with, against what a purchase of cash yuan and a coin fee
// should preset (the cash window the yuan, the coin window the fee in whole yuan, the combined
// window both).
#include "ui/kit/UiServices.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmMixRecharge.h"
#include "ui/purchase/frmRecharge.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <utility>

struct TopUpSeen {
    QString window;                      // the class name of the top-up shown
    std::pair<int, int> preset{-1, -1};  // its amounts (yuan, coins; the coin window: yuan, 0)

    // The preset the window shown should have for cash yuan and fee coins.
    std::pair<int, int> wanted(int cash, int64_t fee) const
    {
        if (window == QLatin1String("TfmCashvalue"))
            return {cash, 0};
        if (window == QLatin1String("TfmRecharge"))
            return {int((fee + 99) / 100), 0};
        return {cash, int(fee)};
    }
};

inline void AnswerTopUp(ScopedScriptedUi& ui, TopUpSeen& seen)
{
    ui->answerDialog([&seen](QDialog* d) {
        seen.window = QString::fromLatin1(d->metaObject()->className());
        if (auto* cash = qobject_cast<TfmCashvalue*>(d))
            seen.preset = {cash->Value(), 0};
        else if (auto* coins = qobject_cast<TfmRecharge*>(d))
            seen.preset = {coins->Value(), 0};
        else if (auto* mix = qobject_cast<TfmMixRecharge*>(d))
            seen.preset = {mix->FNeedRmb, mix->FNeedFl};
        return int(mrCancel);
    });
}
