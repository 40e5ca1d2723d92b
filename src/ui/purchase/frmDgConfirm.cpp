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

    spsknspndtmultiple = DgMultipleRow(client, 160).edit;

    pnlupload = DgGroupPanel(client, "pnlupload", QStringLiteral("      方案上传模式"), QRect(19, 192, 406, 74));
    spsknchckrdbx3 = DgOption(pnlupload, "spsknchckrdbx3", QStringLiteral("立即上传"), 24, 28);
    spsknchckrdbx4 = DgOption(pnlupload, "spsknchckrdbx4", QStringLiteral("委托上传（约开赛前1小时）"), 130, 28);
    spsknchckrdbx3->setChecked(true);
    splbl1 = DgLabel(pnlupload, "splbl1", QStringLiteral("使用委托上传，将忽略之前的后续过滤设置"), 24, 52, QString());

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
    connect(spsknchckrdbx3, &QAbstractButton::clicked, this, &TfmDgConfirm::spsknchckrdbx4Click);
    connect(spsknchckrdbx4, &QAbstractButton::clicked, this, &TfmDgConfirm::spsknchckrdbx4Click);
    connect(spsknspndtmultiple, &QSpinBox::valueChanged, this, &TfmDgConfirm::spsknspndtmultipleChange);

    // The window starts with the agreement closed, 368 high.
    Toggle()->Close();
}

void TfmDgConfirm::Setmultiple(int value)
{
    Fmultiple = value;
    Refresh();
}

void TfmDgConfirm::SetNumber(int64_t value)
{
    FNumber = value;
    Refresh();
}

void TfmDgConfirm::SetSerFreeMode(int value)
{
    FSerFreeMode = value == 0 ? 0 : 1;
    (value == 0 ? spsknchckrdbx1 : spsknchckrdbx2)->setCheckedByCode(true);
}

void TfmDgConfirm::SetTransMode(int value)
{
    FTransMode = value == 0 ? 0 : 1;
    (value == 0 ? spsknchckrdbx3 : spsknchckrdbx4)->setCheckedByCode(true);
}

int64_t TfmDgConfirm::GetFl()
{
    return DgCoinFee(FNumber, FL0);
}

void TfmDgConfirm::Refresh()
{
    faHtml1->fWBContainer->SetShowScrollBars(false);
    const int64_t cost = FNumber * 2 * std::max(1, Fmultiple);
    const TVoucherSplit split = SplitVouchers(cost, CurUser.CJB);
    const bool batch = FBatch;
    const QString n = QString::number(FNumber), m = QString::number(Fmultiple), c = QString::number(cost);
    const QString d = QString::number(split.deducted), r = QString::number(split.rest);
    const QString head = batch ? QStringLiteral("您发起的方案共<B>%1</B>组，总共<B>%2</B>注，").arg(QString::number(groupcount), n)
                               : QStringLiteral("您选择的是<B>%1</B>模式，处理后为<B>%2</B>注，").arg(FCodeMode.toHtmlEscaped(), n);
    const QString tail = split.UsesVouchers()
                             ? QStringLiteral("选择的倍数为<B>%1</B>倍，代购需要<B>%2</B>元，扣除<B>%3</B>元彩金券后还需支付<B>%4</B>元，请确认！")
                                   .arg(m, c, d, r)
                             : QStringLiteral("选择的倍数为<B>%1</B>倍，代购需要<B>%2</B>元，请确认！").arg(m, c);
    const QString text = head + tail;
    faHtml1->SetHtml(DgSummaryPage(text));
    if (!batch) {
        spsknchckrdbx1->setText(QStringLiteral("%1Fenlo币").arg(GetFl()));
        spsknchckrdbx1->adjustSize();
    }
}

void TfmDgConfirm::advfcrdgrpfiltserfeeClick()
{
    FSerFreeMode = spsknchckrdbx1->isChecked() ? 0 : 1;
}

void TfmDgConfirm::spsknchckrdbx4Click()
{
    FTransMode = spsknchckrdbx3->isChecked() ? 0 : 1;
}

void TfmDgConfirm::spsknspndtmultipleChange()
{
    Setmultiple(std::max(1, spsknspndtmultiple->value()));
}
