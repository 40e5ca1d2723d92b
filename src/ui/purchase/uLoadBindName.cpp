/*
 * Fetches the user name bound on one partner site: a short-lived loader sends the request, waits
 * with a busy cursor until its callback has stored the answer, and the result is copied into
 * BoundSiteUsers.
 */
#include "ui/purchase/uLoadBindName.h"

#include "api/Partner.h"
#include "base/state/uAppVar.h"
#include "lottery/uPartnerProtocol.h"
#include "ui/pages/fraLottery.h"

bool TLoadBindName::loadbindname(int site)
{
    // OnLoadBindNameDone writes on success alone, so clearing first is what makes a failed request
    // end with an empty name.
    bindusername.clear();
    SetScreenCursorBusy(true);
    const bool answered = RunRequestAndWait(
        Partner::BoundUser(this, site, [this](const TBoundUserResult& r) { OnLoadBindNameDone(r); }));
    SetScreenCursorBusy(false);
    return answered;
}

void TLoadBindName::OnLoadBindNameDone(const TBoundUserResult& result)
{
    if (result.ok)
        bindusername = result.siteUser;
}

void LoadBoundSiteUser(int site)
{
    if (site < 0 || site >= PartnerProtocol::SiteCount)
        return;
    TLoadBindName loader;
    loader.loadbindname(site);
    BoundSiteUsers[size_t(site)] = loader.bindusername;
}
