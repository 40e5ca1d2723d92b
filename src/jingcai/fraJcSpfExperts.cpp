// The jingcai page's expert recommendations: the expert window opened from "专家推荐" and its
// picks taken over into the page, for filtering or for direct betting.

#include "jingcai/fraJcSpf.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "jingcai/frmExpertsRecommend.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmBase.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>

void TfaJcSpf::actExpertsExecute()
{
    BRecomendar = false;
    QPointer<TfaJcSpf> self(this);
    if (GetAllowregain()) {
        // Out of replay: the main window re-applies the kind on show and the page goes back to
        // the current issue (the emptied issue box loads it), whatever the window answers.
        SetAllowregain(false);
        {
            const QSignalBlocker block(cbbissue);
            cbbissue->clear();
        }
        if (TLotteryHost* host = LotteryHost(); host && SelLotType == CurLotType)
            host->changelott();
        if (!self)
            return;
        SetWaitThread(true);
        RefreshIssue();
        if (!self)
            return;
        SetWaitThread(false);
    }
    if (!IsLogin(false)) {
        if (self)
            BRecomendar = true;
        return;
    }
    // Made for this use and freed after it; the page owns it while it is open, so it goes with
    // the page should the page go first.
    QPointer<TfmExpertsRecommend> dlg = new TfmExpertsRecommend(this);
    const int result = UiServices::instance().execDialog(dlg);
    if (!self)
        return;
    QString rtype, ids, outcomes;
    if (dlg) {
        rtype = dlg->Rtype;
        ids = dlg->R_MatchStr;
        outcomes = dlg->R_CodeStr;
        delete dlg.data();
    }
    if (result != mrOk || (rtype != QLatin1String("gl") && rtype != QLatin1String("tz"))) {
        BRecomendar = true;
        return;
    }
    ApplyExpertPicks(rtype, ids, outcomes);
}

bool TfaJcSpf::ApplyExpertPicks(const QString& rtype, const QString& matchIds, const QString& outcomes)
{
    QPointer<TfaJcSpf> self(this);
    TLotteryHost* host = LotteryHost();
    selectspflist.clear();
    if (rtype == QLatin1String("gl")) {
        LotDetType = dtNone;
    } else {
        LotDetType = dtDaiGo;
        JcDgMode = true;
        if (host)
            host->RedrawLotteryBar();
    }
    SetWaitThread(true);
    // The match list of the layout is reloaded; the load is waited for.
    SetDotType(LotDetType);
    if (!self)
        return false;
    if (JcDgMode) {
        JcFiltType = jtHH;
        ApplyFilterModelLayout();
        RefreshIssue();
        if (!self)
            return false;
        if (host)
            host->ShowJcBettingStrip();
    } else {
        JcFiltType = jtSpf;
        ApplyFilterModelLayout();
        JcPickLinked = false;
        {
            const QSignalBlocker block(pgJcRqSpf);
            pgJcRqSpf->setCurrentIndex(1);
        }
        // The layout put the filter model on the recommendation: the custom count instead.
        if (host)
            host->SetJcFilterModel(1);
    }
    ClearCheck();
    SetSelectCode(matchIds + QLatin1Char('|') + outcomes);
    SetWaitThread(false);
    return true;
}
