/*
 * Fills the shared confirmation skeleton with the fee choice, the multiple, the upload mode and
 * the agreement, and words the cost. The constructor places the rows at fixed positions with the
 * window at its open height, then has the toggle close it. Later changes of number or multiple
 * arrive through the base class and end in Refresh, which rebuilds the whole summary from the
 * fields.
 */
#include "ui/purchase/frmDgConfirm.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/fraDgProtocolBat.h"
#include "ui/purchase/uDgConfirmKit.h"

#include <QFrame>
#include <QLabel>
#include <QSpinBox>

namespace {

constexpr int kConfirmFrameTop = 302;

const char* const kConfirmStyle = R"(
QLabel#splbl1 { color: #d42a2a; }
QLabel#lblmultnote { color: #666666; }
)";
}

TfmDgConfirm::TfmDgConfirm(QWidget* AOwner, bool batch)
    : TfmDgConfirmBase(AOwner, "fmDgConfirm", kConfirmStyle, OpenHeight, QRect(19, 12, 406, 54)), FBatch(batch)
{
    QWidget* client = clientArea();

    pnlfilter = DgGroupPanel(client, "pnlfilter", QStringLiteral("      过滤服务"), QRect(19, 76, 406, 74));
    spsknchckrdbx1 = DgOption(pnlfilter, "spsknchckrdbx1", QStringLiteral("1000Fenlo币"), 24, 28);
    spsknchckrdbx2 = DgOption(pnlfilter, "spsknchckrdbx2",
                               QStringLiteral("盈利金额5% (盈利金额 = 税后奖金 — 本金,不盈利不收费)"), 24, 50);
    spsknchckrdbx1->setChecked(true);

    AddMultipleRow(160);

    AddUploadPanel(QRect(19, 192, 406, 74), 28, nullptr, QPoint(24, 52));

    // Creates the box, both agreement frames and the toggle, so the lines that use them have to
    // stay below this call.
    AddAgreement("spsknchckrdbx5", 278, afProxy | afBatch, ClosedHeight, OpenHeight);
    spsknchckrdbx5 = agreementBox;
    fdgprtcl->setGeometry(19, kConfirmFrameTop, 406, 177);
    fdgprtclbt1->setGeometry(19, kConfirmFrameTop, 406, 177);
    Toggle()->chooseFrame = [this]() -> TfaDgAgreement* {
        if (FBatch)
            return fdgprtclbt1;
        return fdgprtcl;
    };

    connect(spsknchckrdbx1, &QAbstractButton::clicked, this, &TfmDgConfirm::advfcrdgrpfiltserfeeClick);
    connect(spsknchckrdbx2, &QAbstractButton::clicked, this, &TfmDgConfirm::advfcrdgrpfiltserfeeClick);

    // The window starts with the agreement closed, 368 high.
    Toggle()->Close();
}

void TfmDgConfirm::SetSerFreeMode(int value)
{
    // Any value but 0 becomes 1, whereas SetTransMode turns any value but 1 into 0.
    FSerFreeMode = value == 0 ? 0 : 1;
    (value == 0 ? spsknchckrdbx1 : spsknchckrdbx2)->setCheckedByCode(true);
}

int64_t TfmDgConfirm::GetFl()
{
    return DgCoinFee(FNumber, FL0);
}

void TfmDgConfirm::Refresh()
{
    faHtml1->fWBContainer->SetShowScrollBars(false);
    // Each bet costs 2 yuan per multiple: 10 bets at multiple 3 cost 60. The lower bound is needed
    // here because Setmultiple stores its value unchecked.
    const int64_t cost = FNumber * 2 * std::max(1, Fmultiple);
    const QString n = QString::number(FNumber);
    // The mode name is escaped because it goes into HTML. Both markers are filled by one arg call,
    // so a percent marker inside the name is not replaced in turn.
    const QString head = FBatch ? QStringLiteral("您发起的方案共<B>%1</B>组，总共<B>%2</B>注，").arg(QString::number(groupcount), n)
                                : QStringLiteral("您选择的是<B>%1</B>模式，处理后为<B>%2</B>注，").arg(FCodeMode.toHtmlEscaped(), n);
    const QString text = head + QStringLiteral("选择的倍数为<B>%1</B>倍，").arg(Fmultiple) + CostSentence(cost)
                         + QStringLiteral("，请确认！");
    faHtml1->SetHtml(DgSummaryPage(text));
    // A batch keeps the caption it has, since the batch page may have set its own.
    if (!FBatch) {
        spsknchckrdbx1->setText(QStringLiteral("%1Fenlo币").arg(GetFl()));
        spsknchckrdbx1->adjustSize();
    }
}

void TfmDgConfirm::advfcrdgrpfiltserfeeClick()
{
    FSerFreeMode = spsknchckrdbx1->isChecked() ? 0 : 1;
}
