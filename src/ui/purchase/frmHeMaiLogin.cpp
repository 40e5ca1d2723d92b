/*
 * Runs the start dialog of a syndicate purchase: it takes the upload mode and the accepted notes,
 * checks the page's data and then opens one of two purchase windows. The constructor builds the
 * controls before the caller fills the public fields, so rules that depend on xcLot wait for
 * showEvent or the button press. btnokClick goes through the refusals in order and, when none
 * applies, hands over to OpenPurchaseWindow, which copies the fields and runs the window modally.
 * Loading the site user waits in a message loop and the purchase window is modal, so a QPointer
 * tells afterwards whether the dialog still exists.
 */
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/kit/uUserBound.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uDcCode.h"
#include "lottery/uJcCode.h"
#include "ui/kit/fraHtml.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/frmPlmJcSpfXfq.h"
#include "ui/purchase/frmPlmJcTogBuy.h"
#include "ui/purchase/uDgConfirmKit.h"
#include "ui/purchase/uLoadBindName.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace {
// The groups are 390 wide and start at x 15, so 420 leaves 15 pixels on either side.
constexpr int kHeMaiLoginWidth = 420;
}

TfmHeMaiLogin::TfmHeMaiLogin(QWidget* AOwner) : TfrmBase(AOwner)
{
    setObjectName(QStringLiteral("fmHeMaiLogin"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("发起合买"));
    setStyleSheet(DgConfirmStyle());
    QWidget* client = clientArea();

    grpsite = DgGroupPanel(client, "grpsite", QStringLiteral("      选择网站"), QRect(15, 12, 390, 56));
    rbsite = DgOption(grpsite, "rbsite", QStringLiteral("彩票Pelmora"), 24, 30);
    rbsite->setChecked(true);
    grpmode = DgGroupPanel(client, "grpmode", QStringLiteral("      方案上传模式"), QRect(15, 78, 390, 56));
    rbupnow = DgOption(grpmode, "rbupnow", QStringLiteral("立即上传"), 24, 30);
    rbuplater = DgOption(grpmode, "rbuplater", QStringLiteral("Vornex代上传"), 150, 30);
    rbupnow->setChecked(true);

    chkagree = DgOption(client, "chkagree", QStringLiteral("我已阅读相关注意事项及协议条款，并严格遵守。"), 15, 148, false);
    chkagree->setChecked(true);
    lblview = new SkinLinkLabel(QStringLiteral("查看"), client);
    lblview->setObjectName(QStringLiteral("lblview"));
    lblview->move(chkagree->geometry().right() + 8, 150);
    lblview->adjustSize();
    // The tag holds the state of the notes, 0 closed and 1 open; lblviewClick decides by it and
    // not by the link's text.
    lblview->setProperty("tag", 0);

    faHtml1 = new TfaHtml(client, true);
    faHtml1->setObjectName(QStringLiteral("faHtml1"));
    faHtml1->setGeometry(15, 176, 390, 225);
    faHtml1->SetHtml(AgreementHtml());
    // The notes start at y 176 and would cover the button while the window is low, where
    // PlaceButtons puts it at 262 - 40 = 222.
    faHtml1->hide();

    btnok->setText(QStringLiteral("发起合买"));
    // With mrNone a press does not end the dialog by itself; btnokClick decides whether it closes.
    btnok->setModalResult(mrNone);
    btncancel->hide();
    // "发起合买" goes on to the purchase: the close box leaves the dialog.
    captionBar()->setCloseVisible(true);

    connect(lblview, &SkinLinkLabel::clicked, this, &TfmHeMaiLogin::lblviewClick);
    connect(btnok, &QAbstractButton::clicked, this, &TfmHeMaiLogin::btnokClick);
    setClientSize(kHeMaiLoginWidth, ClosedHeight);
    PlaceButtons();
}

QString TfmHeMaiLogin::AgreementHtml()
{
    return QStringLiteral(
        "<style type=\"text/css\">\r\n"
        ".STYLE1 {color: #FF0000}\r\n"
        "p, li, span {font-family: \"宋体\"; font-size: 14px; line-height: 23px; margin: 15px 0; text-indent: 28px; "
        "font-style: normal; font-weight: normal; letter-spacing: normal}\r\n"
        "</style>\r\n"
        "<p>发起合买：<br><span class=\"STYLE1\">发起合买</span>是您用Vornex软件过滤出来的号码在<span class=\"STYLE1\">彩票Pelmora</span>"
        "网站发起合买方案，发合买方案必须遵守相应合买网站的相关规定，请仔细阅读相应合买网站的相关协议。</p>\r\n"
        "<p>Vornex代上传：<br><span class=\"STYLE1\">Vornex代上传</span>是您在彩票Pelmora网站发起合买方案（"
        "<span class=\"STYLE1\">先发起后上传</span>），并由Vornex软件根据您选择的场次、过滤类型和注数在最早一场比赛开赛前"
        "<span class=\"STYLE1\">1个小时</span>左右为您自动做单并上传方案。请务必遵循如下规则：&nbsp;</p>\r\n"
        "<ol><li>如果选择的场次出现比赛延期，合买网站将不接受该场的投注，请在该方案首场比赛开赛前2小时自行到“投注记录”"
        "里面修改场次，否则系统将无法做单从而做撤单返Fenlo币处理。&nbsp;</li>\r\n"
        "<li>后上传方案服务是Vornex软件提供的<span class=\"STYLE1\">无责任免费服务</span>，如出现系统问题或其他原因导致方案没有"
        "上传成功的，Vornex软件将对方案做撤单返Fenlo币处理，除此之外，不承担其他任何责任。&nbsp;</li></ol>\r\n"
        "<p>发合买方案必须遵守相应合买网站的相关规定，请仔细阅读相应合买网站的相关协议。</p>\r\n");
}

void TfmHeMaiLogin::PlaceButtons()
{
    const int h = clientSize().height();
    // Works from the current client size, so it has to follow every setClientSize. Closed, the
    // button sits at x (420 - 100) / 2 = 160 and y 222; open, at y 493 - 40 = 453.
    btnok->setGeometry((clientSize().width() - 100) / 2, h - 40, 100, 28);
}

void TfmHeMaiLogin::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // The caller sets xcLot after construction, so the constructor could not apply this rule yet.
    if (xcLot == LotKind::R9) {
        rbuplater->hide();
        rbupnow->setChecked(true);
    }
}

void TfmHeMaiLogin::lblviewClick()
{
    const bool open = lblview->property("tag").toInt() == 0;
    lblview->setProperty("tag", open ? 1 : 0);
    lblview->setText(open ? QStringLiteral("隐藏") : QStringLiteral("查看"));
    lblview->adjustSize();
    faHtml1->setVisible(open);
    setClientSize(clientSize().width(), open ? OpenHeight : ClosedHeight);
    PlaceButtons();
}

void TfmHeMaiLogin::btnokClick()
{
    // An empty refusal means that the checks hold. The first one that fails gives the message, and
    // the code list pointers are tested for null before Count is called on them.
    QString refusal;
    // Neither purchase window has a partner format for the win/lose parlay: refused before any
    // request.
    if (xcLot == LotKind::DcSf)
        refusal = QStringLiteral("胜负过关暂不支持发起合买！");
    else if (!chkagree->isChecked())
        refusal = QStringLiteral("请先阅读并接收协议！");
    else if (xSelMatchID.isEmpty())
        refusal = QStringLiteral("没有场次信息，请先勾选场次！");
    else if ((xcLot == LotKind::Jc && (!xCurCode || xCurCode->Count() == 0))
             || (xcLot == LotKind::DcSpf && (!xDCurCode || xDCurCode->Count() == 0)))
        refusal = QStringLiteral("没有投注号码，请先智能过滤！");
    else if (FilterPlanId == 0)
        refusal = QStringLiteral("Vornex编号为0，请重新进行智能过滤！");
    else if (BoundSiteUsers[0].isEmpty()) {
        // The load waits with the message loop running: the button stays off meanwhile, so a
        // second press cannot start a second load.
        const QPointer<TfmHeMaiLogin> self(this);
        btnok->setEnabled(false);
        LoadBoundSiteUser(0);
        // The dialog may have been destroyed while the load waited; from here on members may be
        // touched only if it still exists.
        if (!self)
            return;
        btnok->setEnabled(true);
        if (!isVisible())   // closed while the name was loading
            return;
        // A name that is still empty after the load means that none is bound or the load brought
        // none; both end in the same message.
        if (BoundSiteUsers[0].isEmpty())
            refusal = QStringLiteral("该用户未绑定网站用户名，请去我的账户页面绑定用户名！");
    }
    if (!refusal.isEmpty()) {
        ShowErrorBox(this, refusal);
        return;
    }
    // The dialog closes after the purchase window, whatever its outcome.
    if (!OpenPurchaseWindow())
        return;
    close();
}

bool TfmHeMaiLogin::OpenPurchaseWindow()
{
    const QPointer<TfmHeMaiLogin> self(this);
    // A choose-9 dialog has unchecked and hidden "Vornex代上传" on showing.
    const bool later = rbuplater->isChecked() && xcLot != LotKind::R9;
    // The dialog is the window's owner, so the window goes with it if the dialog is destroyed
    // first; the QPointer then turns null.
    const QPointer<TfmPlmJcTogBuy> w = later ? new TfmPlmJcSpfXfq(this) : new TfmPlmJcTogBuy(this);
    // The fields are copied before Prepare and initGUI, which read them. The code lists and
    // matches are passed as pointers, so the page must keep them alive until the window has ended.
    w->xFCurMatcheDTID = xFCurMatcheDTID;
    w->xSelMatchID = xSelMatchID;
    w->xFcurCode = xFcurCode;
    w->xcuritms = xcuritms;
    w->xDCurCode = xDCurCode;
    w->xCurCode = xCurCode;
    w->xRCurCode = xRCurCode;
    w->xcLot = xcLot;
    w->xissue = xissue;
    w->xFilttype = xFilttype;
    w->xCodetype = xCodeType;
    w->xReqBonus = xReqBonus;
    w->xBeforeDelCount = xBeforeDelCount;
    w->xAfterFiltNo = xAfterFiltNo;
    if (later) {
        // Prepare and initGUI are not virtual: through the base pointer the upload-now versions
        // would run. The cast holds because later chose the type created above.
        auto* x = static_cast<TfmPlmJcSpfXfq*>(w.data());
        const TDcCode* codes = xcLot == LotKind::DcSpf ? static_cast<const TDcCode*>(xDCurCode)
                                                       : static_cast<const TDcCode*>(xCurCode);
        // The expected bets must be set before initGUI, which takes its figures from Bets(). A
        // missing list counts as 0.
        x->SetFiltNum(codes ? codes->Count() : 0);
        x->Prepare();
        x->initGUI();
    } else {
        w->Prepare();
        w->initGUI();
    }
    UiServices::instance().execDialog(w);
    // The pointer is null if the window was already destroyed with the dialog, and deleting null
    // does nothing.
    delete w.data();
    return !self.isNull();
}
