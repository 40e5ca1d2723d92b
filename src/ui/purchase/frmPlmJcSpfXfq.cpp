/*
 * Places a syndicate without codes, using the upload-now window with an expected number of bets in
 * place of the code lines. The constructor rearranges the inherited form, and SetFiltNum feeds
 * Bets(), from which the inherited figures are computed. The inherited btnokClick still drives the
 * purchase: it calls PlaceForm for the project and then saveplan, which is overridden here to save
 * the entrusted plan and afterwards link it to the project. xDid and xSaveID record the steps
 * already done, so another press resumes at the step that failed.
 */
#include "ui/purchase/frmPlmJcSpfXfq.h"

#include "api/Partner.h"
#include "api/Plans.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uDcCode.h"
#include "lottery/uJcCode.h"
#include "lottery/uPartnerProtocol.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/frmwaiting.h"
#include "ui/purchase/uDgConfirmKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <cmath>

namespace {
// The label of the form that reads from (the first one at or below y): now reads to; what
// follows it on its line moves by the change of its width.
QLabel* Retext(QWidget* parent, const QString& from, const QString& to, int y = 0)
{
    // Finds the label by its exact text among the direct children, so the texts passed in must
    // match those the base constructor creates; otherwise nothing changes and null is returned. A
    // label that grows from 60 to 75 pixels pushes its right-hand neighbours by 15. The 12-pixel
    // tolerance is there because controls of different heights have different tops on one line.
    for (QLabel* l : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->text() == from && l->y() >= y) {
            const int before = l->width();
            l->setText(to);
            l->adjustSize();
            const int shift = l->width() - before;
            for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w != l && w->x() > l->x() && std::abs(w->y() - l->y()) < 12)
                    w->move(w->x() + shift, w->y());
            return l;
        }
    return nullptr;
}
} // namespace

TfmPlmJcSpfXfq::TfmPlmJcSpfXfq(QWidget* AOwner) : TfmPlmJcTogBuy(AOwner)
{
    setObjectName(QStringLiteral("fmPlmJcSpfXfq"));
    setWindowTitle(QStringLiteral("Vornex代上传"));
    QWidget* c = clientArea();

    // "方案预计注数": the fixed expected bets and their amount in place of the plan amount.
    const int y = lblplanmoney->y();
    Retext(c, QStringLiteral("方案金额："), QStringLiteral("方案预计注数："));
    // Several labels read "元", so the unit of the plan amount is picked by its place: right of the
    // amount and on the same row.
    QLabel* unit = nullptr;
    for (QLabel* l : c->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->text() == QStringLiteral("元") && l->x() > lblplanmoney->x() && std::abs(l->y() - y) < 12)
            unit = l;
    rbfixed = DgOption(c, "rbfixed", QStringLiteral("固定投注："), 0, 0, false);
    rbfixed->setChecked(true);
    edtfiltnum = new QLineEdit(c);
    edtfiltnum->setObjectName(QStringLiteral("edtfiltnum"));
    edtfiltnum->setReadOnly(true);
    edtfiltnum->resize(70, 22);
    QLabel* suffix = MakeLabel(c, QStringLiteral("注 预计金额 ￥"), QRect(), "lblfiltunit");
    suffix->adjustSize();
    // Read after the caption was retexted, since that may have moved the amount. The row is then
    // laid out again from this point, with the new controls before the amount.
    int x = lblplanmoney->x();
    for (QWidget* w : {static_cast<QWidget*>(rbfixed), static_cast<QWidget*>(edtfiltnum), static_cast<QWidget*>(suffix),
                       static_cast<QWidget*>(lblplanmoney), static_cast<QWidget*>(unit)}) {
        // The unit stays null if the search above found no label.
        if (!w)
            continue;
        w->move(x, y + std::max(0, (20 - w->height()) / 2));
        x += w->width() + 4;
    }

    // The amounts' captions carry the currency mark; what follows each moves with it.
    Retext(c, QStringLiteral("份 每份："), QStringLiteral("份 每份：￥"));
    Retext(c, QStringLiteral("），认购金额："), QStringLiteral("），认购金额：￥"));
    Retext(c, QStringLiteral("%），保底金额："), QStringLiteral("%），保底金额：￥"));

    if (auto* note = c->findChild<QLabel*>(QStringLiteral("lblbaodinote1")))
        note->setText(QStringLiteral("【注】冻结资金将在网站合买截止销售时，根据该方案的销售情况，返还到您的预付款中。"));
    if (auto* note = c->findChild<QLabel*>(QStringLiteral("lblbaodinote2")))
        note->setText(QStringLiteral("【注】保底就是截止后，系统将会以保底金额进行认购以最大限度保证方案满员。"));

    // No codes to show and nothing to confirm.
    btnshowcode->hide();
    lblconfirm->hide();
    chkprotocol->hide();
    if (QLabel* caption = Retext(c, QStringLiteral("确认及购买："), QString()))
        caption->hide();

    // The subscription's rule runs on every change.
    connect(edtsub, &QLineEdit::textChanged, this, [this] {
        // SubscriptionLeft writes the edit again, which would call this handler from within itself
        // without the blocker. An emptied edit turns into 1 at once.
        const QSignalBlocker block(edtsub);
        SubscriptionLeft();
    });
}

void TfmPlmJcSpfXfq::SetFiltNum(int64_t bets)
{
    // A negative number counts as 0. MultipleChanged then refreshes the amounts, shares,
    // subscription and guarantee from the new Bets().
    FFiltNum = std::max<int64_t>(0, bets);
    edtfiltnum->setText(QString::number(FFiltNum));
    MultipleChanged();
}

void TfmPlmJcSpfXfq::ShowPlanMoney(int64_t)
{
    // The passed amount includes the multiple and is left unused: this row shows the bets at a
    // multiple of 1. With 150 bets and a multiple of 3 it reads 300 yuan, while lbltotal shows
    // 900. The coins are refreshed here because MultipleChanged calls this on each change.
    SetValue(lblplanmoney, FormatMoney(double(Bets() * 2), 2, false));
    SetValue(lblcoins, QString::number(CoinCost()));
}

// Fills the match grid and the description's match names, but builds no code lines, so FCodeList
// stays empty.
void TfmPlmJcSpfXfq::Prepare()
{
    if (xcLot == LotKind::DcSpf)
        initmatchinf1();
    else
        initmatchinf();
}

void TfmPlmJcSpfXfq::initGUI()
{
    // The base version runs first because it writes the summary, subscription and total that are
    // replaced below.
    TfmPlmJcTogBuy::initGUI();
    lblsummary->setText(QStringLiteral("倍数：%1倍， 过关方式：%2串1。").arg(1).arg(xFilttype));
    edtsub->setText(QStringLiteral("1"));
    // Called directly because the text may not have changed: with 3 bets the base has already
    // written 3 / 2 = 1, so textChanged stays silent and the money would not be brought up to
    // date.
    SubscriptionLeft();
    // Whole yuan until the multiple changes.
    SetValue(lbltotal, QString::number(Bets() * 2));
}

std::optional<TPlaceProjectForm> TfmPlmJcSpfXfq::PlaceForm(QString& refusal) const
{
    const TPlaceInputs in = Inputs();
    const int64_t f = Bets();
    const QString mids = xSelMatch.join(u',');
    TPlaceProjectForm form = BaseForm(3);
    // BaseForm put the smart-filter plan here; this project starts with none, and linkplan joins
    // the two later.
    form.letid = 0;
    TPartnerLotSet lot;
    lot.ReqMID = mids;
    lot.ReqMultiple = 1;
    lot.ReqCodeType = xCodetype;
    lot.ReqBuyCount = f;
    lot.ReqLotLen = xFilttype;
    bool ok = false;
    if (xcLot == LotKind::DcSpf) {
        TPLMKxVXinterface k;
        FillPartnerInputs(k, in);
        k.actiontype = QStringLiteral("5");
        // The code fields hold a fixed text without any picks, as the codes do not exist yet.
        k.fileorcode = k.fileorcodebak = QStringLiteral("SPF||||");
        k.zhushu = k.minzhushu = f;
        k.singlePrice = WholeYuanUp(in.price);
        // The amount is the share price times the shares. 150 bets at a multiple of 3 make 450
        // shares of 2 yuan, so 900.
        k.allPay = k.singlePrice * in.s;
        k.DoMainEvent(form.reqStr, ok);
        form.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(k), true);
        lot.ReqCode = xFcurCode;
        form.lotSet = PartnerProtocol::SetText(PartnerProtocol::LotSet(lot), true);
    } else {
        TPLMJzVXinterface j;
        FillPartnerInputs(j, in);
        j.actiontype = QStringLiteral("4");
        j.minzhushu = j.maxzhushu = f;
        // The plan amount: the shares at their price (f x m x 2).
        j.projectmoney = WholeYuanUp(double(in.s) * in.price);
        j.DoMainEvent(form.reqStr, ok);
        form.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(j), true);
        lot.ReqMidPlm = xFCurMatcheDTID.join(u',');
        form.lotSet = PartnerProtocol::SetText(PartnerProtocol::LotSet(lot), true);
    }
    // When ok is false, form.reqStr holds the message, which CheckedPlaceForm moves into refusal.
    return CheckedPlaceForm(std::move(form), ok, refusal);
}

TEntrustedSaveForm TfmPlmJcSpfXfq::EntrustForm() const
{
    TEntrustedSaveForm e;
    TSyndicateSaveForm& f = e.save;
    f.kind = xcLot == LotKind::DcSpf ? LotKind::DcSpf : LotKind::Jc;
    f.issue = xissue;
    f.mid = xSelMatch.join(u',');
    f.selection = xFcurCode;
    if (f.kind == LotKind::Jc)
        f.codes = xCurCode ? xCurCode->GetText() : QString();
    else if (xDCurCode && xBeforeDelCount != 0)
        f.codes = xDCurCode->GetText();
    f.codeCount = Bets();
    f.ct = xCodetype;
    f.lten = xFilttype;
    f.number = xAfterFiltNo;
    // Names the smart-filter plan, the same number OnEntrustSaved keeps for the link.
    e.entrustId = FilterPlanId;
    return e;
}

void TfmPlmJcSpfXfq::ShowPartnerRefusal(const QString& reason)
{
    ShowInfoBox(this, reason);
}

void TfmPlmJcSpfXfq::saveplan()
{
    // Saved before: only the link is sent again.
    if (xSaveID != 0) {
        linkplan();
        return;
    }
    const QPointer<TfmPlmJcSpfXfq> self(this);
    // What a save that went through took comes off the balances also when the window has gone.
    TKxReqJob* job = Plans::SaveEntrustedPlan(nullptr, EntrustForm(), [self](const TPlanResult& r) {
        // The charge is booked before the window is looked at, and the job is bound to no window,
        // so closing it does not lose the booking.
        if (r.ok)
            TakePurchaseCharge(r);
        if (self)
            self->OnEntrustSaved(r);
    });
    RunSaveStep(job);
}

// On failure xSaveID stays 0 while the base keeps xDid, so the next press skips the project and
// repeats the save.
void TfmPlmJcSpfXfq::OnEntrustSaved(const TPlanResult& r)
{
    if (!r.ok) {
        HideWait();
        ShowErrorBox(this, r.error);
        return;
    }
    // Must be set before linkplan, which sends it; from then on CoinsToSend gives 0.
    xSaveID = FilterPlanId;
    linkplan();
}

void TfmPlmJcSpfXfq::linkplan()
{
    const QPointer<TfmPlmJcSpfXfq> self(this);
    // Bound to this window, unlike the save: the answer changes no balance, so it can be dropped
    // with the window.
    TJsonReqJob* job = Partner::LinkPlan(this, xSaveID, xJid, [self](const TApiStatus& r) {
        if (self)
            self->OnLinkDone(r);
    });
    RunSaveStep(job);
}

void TfmPlmJcSpfXfq::OnLinkDone(const TApiStatus& r)
{
    HideWait();
    // xSaveID is kept on failure, and the next press goes straight to linkplan.
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    ShowSyndicateDone(this, xcLot, xDid);
    // The plan is used up: with 0 here the start dialog asks for a new smart filter before another
    // purchase.
    FilterPlanId = 0;
    done(mrOk);
}
