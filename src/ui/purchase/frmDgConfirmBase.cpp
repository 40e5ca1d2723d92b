/*
 * Holds what the proxy-purchase confirmations share: the summary frame, the upload choice, the
 * multiple, the agreement with its toggle, and the two buttons. A derived window calls the Add
 * methods from its constructor to pick the parts it wants, and the other methods test for the
 * multiple box, the risk line and the toggle before using them. Setters store a value and call the
 * virtual Refresh, where the derived window rewrites its summary. Showing the window refreshes it
 * and then has the toggle fetch the agreement; accepting it ends in mrOk.
 */
#include "ui/purchase/frmDgConfirmBase.h"

#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/fraDgProtocolBat.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/purchase/uDgConfirmKit.h"
#include "session/uBalances.h"
#include "base/state/uAppVar.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <vector>

namespace {
constexpr int kConfirmBaseWidth = 445;
constexpr int Left = 19;

// The agreement frames the window has, in the toggle's order.
std::vector<TfaDgAgreement*> FramesOf(TfaDgprotocol* proxy, TfaDgprotocolBat* batch)
{
    // A frame that was not made is left out, so the toggle is given no null entries.
    std::vector<TfaDgAgreement*> frames;
    if (proxy)
        frames.push_back(proxy);
    if (batch)
        frames.push_back(batch);
    return frames;
}
}

TfmDgConfirmBase::TfmDgConfirmBase(QWidget* AOwner, const char* name, const char* style, int clientHeight,
                                   const QRect& summary)
    : TfrmBase(AOwner)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("代购确认"));
    setStyleSheet(DgConfirmStyle() + QLatin1String(style));
    setClientSize(kConfirmBaseWidth, clientHeight);
    // The vouchers a purchase would use are part of the summary: redrawn when the balances move.
    connect(&TBalances::Get(), &TBalances::changed, this, [this] {
        // A change while the window is hidden is not lost, because showEvent refreshes the summary
        // anyway.
        if (isVisible())
            Refresh();
    });

    faHtml1 = new TfaHtml(clientArea(), true);
    faHtml1->setObjectName(QStringLiteral("faHtml1"));
    faHtml1->setGeometry(summary);
    faHtml1->fWBContainer->SetShowScrollBars(false);
    faHtml1->fWBContainer->SetCSS(QStringLiteral("html, body {background-color: #eaf3fc; margin: 0; overflow: hidden}"));

    btnok->setText(QStringLiteral("确认代购"));
    // The button carries no result of its own; btnokClick ends the dialog, and only once the
    // agreement is accepted.
    btnok->setModalResult(mrNone);
    btncancel->setText(QStringLiteral("取消代购"));
    connect(btnok, &QAbstractButton::clicked, this, &TfmDgConfirmBase::btnokClick);
}

void TfmDgConfirmBase::MakeAgreement(const char* boxName, int top, int frames)
{
    QWidget* client = clientArea();
    agreementBox = DgOption(client, boxName, QStringLiteral("我同意Vornex软件的代购协议"), Left, top, false);
    agreementBox->setChecked(true);
    spsknlbl1 = new SkinLinkLabel(QStringLiteral("查看"), client);
    spsknlbl1->setObjectName(QStringLiteral("spsknlbl1"));
    spsknlbl1->move(agreementBox->geometry().right() + 8, top + 2);
    spsknlbl1->adjustSize();

    // The argument is a set of flags: afProxy | afBatch makes both frames, and each starts hidden.
    if (frames & afProxy) {
        fdgprtcl = new TfaDgprotocol(client);
        fdgprtcl->hide();
    }
    if (frames & afBatch) {
        fdgprtclbt1 = new TfaDgprotocolBat(client);
        fdgprtclbt1->hide();
    }

    lblrisk = new QLabel(QStringLiteral("购买彩票有风险，在线投注需谨慎！"), client);
    lblrisk->setObjectName(QStringLiteral("lblrisk"));
    lblrisk->setAlignment(Qt::AlignCenter);
}

void TfmDgConfirmBase::AddAgreement(const char* boxName, int top, int frames, int closedHeight, int openHeight)
{
    MakeAgreement(boxName, top, frames);
    FToggle = new TDgAgreementToggle(this, spsknlbl1, FramesOf(fdgprtcl, fdgprtclbt1), closedHeight, openHeight);
    // PlaceBottom measures from the current client height, so the bottom row has to be placed
    // again whenever the toggle changes that height.
    FToggle->relayout = [this] { PlaceBottom(); };
}

void TfmDgConfirmBase::AddAgreement(const char* boxName, int top, int frames, int step)
{
    MakeAgreement(boxName, top, frames);
    // Differs from the other overload only in giving the toggle one step instead of a closed and
    // an open height.
    FToggle = new TDgAgreementToggle(this, spsknlbl1, FramesOf(fdgprtcl, fdgprtclbt1), step);
    FToggle->relayout = [this] { PlaceBottom(); };
}

void TfmDgConfirmBase::AddUploadPanel(const QRect& geometry, int optionsTop, QWidget* noteParent, QPoint note)
{
    pnlupload = DgGroupPanel(clientArea(), "pnlupload", QStringLiteral("      方案上传模式"), geometry);
    spsknchckrdbx3 = DgOption(pnlupload, "spsknchckrdbx3", QStringLiteral("立即上传"), 24, optionsTop);
    spsknchckrdbx4 = DgOption(pnlupload, "spsknchckrdbx4", QStringLiteral("委托上传（约开赛前1小时）"), 130, optionsTop);
    spsknchckrdbx3->setChecked(true);
    // The note's position is relative to whichever parent it gets: noteParent when given, else the
    // panel.
    splbl1 = DgLabel(noteParent ? noteParent : pnlupload, "splbl1", QStringLiteral("使用委托上传，将忽略之前的后续过滤设置"), note.x(), note.y(),
                     QString());
    // Both options share one handler, which reads their state and not which of them was clicked.
    connect(spsknchckrdbx3, &QAbstractButton::clicked, this, &TfmDgConfirmBase::spsknchckrdbx4Click);
    connect(spsknchckrdbx4, &QAbstractButton::clicked, this, &TfmDgConfirmBase::spsknchckrdbx4Click);
}

void TfmDgConfirmBase::spsknchckrdbx4Click()
{
    // Only the immediate option is looked at, so the result relies on the two options excluding
    // each other.
    FTransMode = spsknchckrdbx3->isChecked() ? 0 : 1;
}

void TfmDgConfirmBase::SetTransMode(int value)
{
    FTransMode = value == 1 ? 1 : 0;
    (FTransMode == 0 ? spsknchckrdbx3 : spsknchckrdbx4)->setCheckedByCode(true);
}

void TfmDgConfirmBase::AddMultipleRow(int top)
{
    const TDgMultipleRow row = DgMultipleRow(clientArea(), top);
    lblmultiple = row.label;
    spsknspndtmultiple = row.edit;
    lblmultnote = row.note;
    connect(spsknspndtmultiple, &QSpinBox::valueChanged, this, &TfmDgConfirmBase::spsknspndtmultipleChange);
}

void TfmDgConfirmBase::spsknspndtmultipleChange()
{
    // This is the path for changes made in the box itself; values set by code come through
    // Setmultiple, which keeps this handler from running.
    Fmultiple = std::max(1, spsknspndtmultiple->value());
    Refresh();
}

void TfmDgConfirmBase::Setmultiple(int value)
{
    Fmultiple = value;
    if (spsknspndtmultiple) {
        // Without the block setValue would run spsknspndtmultipleChange, refreshing twice and
        // replacing Fmultiple with the value the box had limited to its range.
        const QSignalBlocker block(spsknspndtmultiple);
        spsknspndtmultiple->setValue(value);
    }
    Refresh();
}

void TfmDgConfirmBase::SetNumber(int64_t value)
{
    FNumber = value;
    Refresh();
}

QString TfmDgConfirmBase::CostSentence(int64_t cost)
{
    // The vouchers are read from CurUser at each call, which is why a balance change needs no more
    // than a Refresh.
    return QStringLiteral("代购需要<B>%1</B>元").arg(cost) + VoucherClause(cost, CurUser.CJB);
}

bool TfmDgConfirmBase::AgreementOpen() const
{
    return FToggle && FToggle->IsOpen();
}

void TfmDgConfirmBase::PlaceBottom()
{
    const int h = clientSize().height();
    if (lblrisk)
        lblrisk->setGeometry(0, h - RiskFromBottom, clientSize().width(), 18);
    // The two buttons span 122 to 323, which leaves 122 on either side of the 445 wide window.
    btnok->setGeometry(122, h - ButtonsFromBottom, 90, 28);
    btncancel->setGeometry(233, h - ButtonsFromBottom, 90, 28);
}

void TfmDgConfirmBase::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    FormShow();
}

void TfmDgConfirmBase::FormShow()
{
    Refresh();
    // Comes last because the fetch may keep the message loop running and the window may be closed
    // meanwhile; nothing here touches it afterwards, and the summary is already on show during the
    // wait.
    if (FToggle)
        FToggle->FetchAfterShow();
}

void TfmDgConfirmBase::spsknlbl1Click()
{
    if (FToggle)
        FToggle->Toggle();
}

void TfmDgConfirmBase::btnokClick()
{
    // When the agreement is not accepted the dialog simply stays open, and the user can check the
    // box or cancel.
    if (AgreementAccepted(this, agreementBox))
        done(mrOk);
}
