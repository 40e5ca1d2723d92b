#include "single/fraDcBf.h"

#include "ui/pages/frmMainPageView.h"

#include <QLabel>
#include <QMutex>
#include <QTabBar>
#include <QTimer>

namespace {
QMutex g_unitLock;   // guards the page's match list while a loader fills it
}

TfaDcBf::TfaDcBf(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faDcBf"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("北单比分"));

    pgDcType = new QTabBar(sknpnlLtop);
    pgDcType->setObjectName(QStringLiteral("pgDcType"));
    pgDcType->setDrawBase(false);
    pgDcType->addTab(QStringLiteral("胜平负"));
    pgDcType->addTab(QStringLiteral("比分"));
    pgDcType->setCurrentIndex(1);
    pgDcType->move(150, 4);
    pgDcType->adjustSize();
    connect(pgDcType, &QTabBar::tabBarClicked, this, [](int index) {
        TLotteryHost* host = LotteryHost();
        if (index != 0 || !host)
            return;
        // Run after the click: the switch frees this page and its tab bar.
        QTimer::singleShot(0, host->HostWindow(), [] {
            // The win/draw/lose page replaces this one.
            JcDgMode = false;
            LotDetType = dtNone;
            SelLotType = 1;
            if (TLotteryHost* current = LotteryHost())
                current->changeDclottype();
        });
    });

    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;
    FList.ServerURl = MatchDataUrl + QStringLiteral("cbf");
}

void TfaDcBf::ClearCheck() { fview->ClearPicks(); }

void TfaDcBf::RefreshIssue()
{
    RefreshPageIssue<TDcList>(this, FList, &g_unitLock, fview, QStringLiteral("北单比分"),
                              [](TDcList& l) {
                                  l.AllowBall = true;
                                  l.UseCache = false;
                                  l.AllowExpire = true;
                              },
                              sknpnlL);
}
