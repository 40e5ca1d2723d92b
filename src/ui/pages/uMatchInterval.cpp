/*
 * Shows the interval reminder when the picks call for it, and stores the user's choice on the
 * page.
 */
#include "ui/pages/uMatchInterval.h"

#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/frmBase.h"
#include "ui/pages/fraLottery.h"

#include <QPointer>

bool CheckMatchInterval(TfaLottery* page, int picked, const TDateTime& first, const TDateTime& last)
{
    if (picked <= 1 || page->GetBanIntervalRemind())
        return false;
    // Integer division drops seconds: 3659 s gives 60 and no reminder, 3660 s gives 61 and shows
    // it.
    if (qAbs(first.secsTo(last)) / 60 <= 60)
        return false;
    QPointer<TfaLottery> self(page);
    TBanIntervalDialog dlg(page);
    const int answer = dlg.Execute();
    // The page may be destroyed while the dialog runs, which empties self.
    if (self && answer == mrOk)
        self->SetBanIntervalRemind(dlg.VerifyResult());
    return true;
}
