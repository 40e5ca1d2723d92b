#include "jingcai/fraJcDg.h"

#include "ui/pages/frmMainPageView.h"

#include <QLabel>
#include <QMutex>
#include <QTabBar>
#include <QTimer>

namespace {
QMutex g_unitLock;   // guards the page's match list while a loader fills it
}

TfaJcDg::TfaJcDg(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faJcDg"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("竞彩单关"));

    pgJcSpfDg = new QTabBar(sknpnlLtop);
    pgJcSpfDg->setObjectName(QStringLiteral("pgJcSpfDg"));
    pgJcSpfDg->setDrawBase(false);
    pgJcSpfDg->addTab(QStringLiteral("过关代购"));
    pgJcSpfDg->addTab(QStringLiteral("单关代购"));
    pgJcSpfDg->setCurrentIndex(1);
    pgJcSpfDg->move(150, 4);
    pgJcSpfDg->adjustSize();
    connect(pgJcSpfDg, &QTabBar::tabBarClicked, this, [](int index) {
        TLotteryHost* host = LotteryHost();
        if (index != 0 || !host)
            return;
        // Run after the click: the switch frees this page and its tab bar.
        QTimer::singleShot(0, host->HostWindow(), [] {
            // The jingcai page in proxy buying replaces this one.
            JcDgMode = true;
            LotDetType = dtDaiGo;
            SelLotType = 10;
            if (TLotteryHost* current = LotteryHost())
                current->changeJcTzlottype();
        });
    });

    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;
    FList.ServerURl = MatchDataUrl + QStringLiteral("jc/dg");
}

void TfaJcDg::ClearCheck() { fview->ClearPicks(); }

void TfaJcDg::RefreshIssue()
{
    RefreshPageIssue<TJcList>(this, FList, &g_unitLock, fview, QStringLiteral("竞彩单关"),
                              [](TJcList& l) {
                                  l.AllowBall = true;
                                  l.UseCache = false;
                                  l.AllowExpire = true;
                              },
                              sknpnlL);
}
