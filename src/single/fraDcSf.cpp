#include "single/fraDcSf.h"

#include "ui/pages/frmMainPageView.h"

#include <QLabel>
#include <QMutex>

namespace {
QMutex g_unitLock;   // guards the page's match list while a loader fills it
}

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
    RefreshPageIssue<TDcSfList>(this, FList, &g_unitLock, fview, QStringLiteral("胜负过关"),
                                [](TDcSfList& l) {
                                    l.AllowBall = true;
                                    l.UseCache = false;
                                    l.AllowExpire = true;
                                },
                                sknpnlL);
}
