#include "single/fraDcBf.h"

#include "base/state/uLotVar.h"
#include "ui/kit/SkinFactory.h"
#include "ui/pages/frmMainPageView.h"

#include <QLabel>
#include <QTabBar>

TfaDcBf::TfaDcBf(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faDcBf"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("北单比分"));

    pgDcType = MakeTabBar(sknpnlLtop, "pgDcType", {QStringLiteral("胜平负"), QStringLiteral("比分")}, {150, 4});
    pgDcType->setCurrentIndex(1);
    connect(pgDcType, &QTabBar::tabBarClicked, this, [](int index) {
        // The win/draw/lose page replaces this one.
        if (TLotteryHost* host = LotteryHost(); host && index == 0)
            host->RequestKind(LotKind::DcSpf, dtNone, false);
    });

    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;
    FList.ServerURl = MatchDataUrl + QStringLiteral("cbf");
}

void TfaDcBf::ClearCheck() { fview->ClearPicks(); }

void TfaDcBf::RefreshIssue()
{
    RefreshPageIssue<TDcList>(this, FList, PageUnitLock<TfaDcBf>(), fview, QStringLiteral("北单比分"),
                              SetPageListDefaults<TDcList>, sknpnlL);
}
