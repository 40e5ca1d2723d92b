/*
 * Sets up the choose-9 page around a plain match view: the constructor shares the view's issue box
 * and gives the list its address, which RefreshIssue then loads into that view.
 */
#include "single/fraR9.h"

#include "ui/pages/frmMainPageView.h"

#include <QLabel>

TfaR9::TfaR9(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faR9"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("任选九场"));
    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;
    FList.SetServerURl(MatchDataUrl + QStringLiteral("zc"));
}

void TfaR9::ClearCheck() { fview->ClearPicks(); }

void TfaR9::RefreshIssue()
{
    RefreshPageIssue<TUr9List>(this, FList, PageUnitLock<TfaR9>(), fview, QStringLiteral("任九"), {}, sknpnlL);
}
