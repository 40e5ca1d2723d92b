/*
 * Sets up the win/draw/lose page on the shared single-match skeleton: a profile with the three
 * outcomes 310 and passes 4 to 12, and the loading of its match list. RefreshIssue loads FList for
 * the issue BeginRefresh returns, then hands it to UpdateGUI, or to LoadFailed on an error.
 */
#include "single/fraDcSpf.h"

#include "base/state/uLotVar.h"

TDcPageProfile TfaDcSpf::DcSpfProfile()
{
    TDcPageProfile p;
    p.kind = LotKind::DcSpf;
    p.address = QStringLiteral("spf");
    p.addressPerLoad = true;
    p.passMin = 4;
    p.passMax = 12;
    p.expressionTag = QStringLiteral("SPF");
    p.bankers = true;
    p.wholePicks = QStringLiteral("310");
    p.afterLimit = 100000;
    p.beforeLimit = 4000000;
    p.ltid = 0;
    p.fixedCt = false;
    p.fileWord = QStringLiteral("北单");
    p.saveKind = TDcSaveKind::Spf;
    p.pickKey = QStringLiteral("dcpk");
    p.guidePage = 0;
    p.guideKey = QStringLiteral("HelpShowDC");
    p.guideDone = 2;
    p.title = QStringLiteral("北单胜平负");
    return p;
}

TfaDcSpf::TfaDcSpf(QWidget* AOwner) : TfaDcPage(AOwner, DcSpfProfile())
{
    setObjectName(QStringLiteral("faDcSpf"));
    FList.ServerURl = MatchDataUrl + Profile().address;
}

void TfaDcSpf::RefreshIssue()
{
    const QString issue = BeginRefresh();
    // The address is set again before every load.
    FList.ServerURl = MatchDataUrl + Profile().address;
    // Both callbacks can run after the page is destroyed; the pointer is null by then and they do
    // nothing.
    QPointer<TfaDcSpf> self(this);
    StartIssueLoad<TDcList>(
        FList, PageUnitLock<TfaDcSpf>(), issue, SetPageListDefaults<TDcList>,
        [self, issue] {
            if (self)
                self->UpdateGUI(issue, self->FList, PageUnitLock<TfaDcSpf>());
        },
        spSkinPanel2,
        [self, issue](const QString&) {
            if (self)
                self->LoadFailed(issue, self->FList, PageUnitLock<TfaDcSpf>());
        });
}
