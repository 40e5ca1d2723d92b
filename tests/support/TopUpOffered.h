#pragma once
// The top-up a balance check offered: the scripted answer notes the recharge dialog's class and
// its preset amounts (cash yuan and coins; -1 while none came) and cancels it.
#include "ui/kit/UiServices.h"
#include "ui/kit/frmBase.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmMixRecharge.h"
#include "ui/purchase/frmRecharge.h"

#include <QDialog>
#include <QString>
#include <utility>

struct Offered {
    QString topUp;   // the top-up dialog's class
    std::pair<int, int> preset{-1, -1};
};

// The next dialog is the top-up: noted in offered and cancelled.
inline void AnswerTopUp(ScriptedUiServices& ui, Offered& offered)
{
    ui.answerDialog([&offered](QDialog* d) {
        offered.topUp = QString::fromLatin1(d->metaObject()->className());
        if (auto* cash = qobject_cast<TfmCashvalue*>(d))
            offered.preset = {cash->Value(), 0};
        else if (auto* coins = qobject_cast<TfmRecharge*>(d))
            offered.preset = {coins->Value(), 0};
        else if (auto* mix = qobject_cast<TfmMixRecharge*>(d))
            offered.preset = {mix->FNeedRmb, mix->FNeedFl};
        return int(mrCancel);
    });
}
