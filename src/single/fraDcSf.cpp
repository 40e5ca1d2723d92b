#include "single/fraDcSf.h"

#include "ui/pages/frmMainPageView.h"

#include <QLabel>

TfaDcSf::TfaDcSf(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faDcSf"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("胜负过关"));
    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;
    FList.ServerURl = MatchDataUrl + QStringLiteral("dcsf");
}

void TfaDcSf::ClearCheck() { fview->ClearPicks(); }

void TfaDcSf::RefreshIssue()
{
    RefreshPageIssue<TDcSfList>(this, FList, PageUnitLock<TfaDcSf>(), fview, QStringLiteral("胜负过关"),
                                SetPageListDefaults<TDcSfList>, sknpnlL);
}
