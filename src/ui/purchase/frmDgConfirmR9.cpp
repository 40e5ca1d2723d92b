#include "ui/purchase/frmDgConfirmR9.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/uDgConfirmKit.h"

#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// Tops without the multiple row; the row moves them all MultipleRowStep lower.
constexpr int MultipleTop = 105;
constexpr int UploadTop = 105;
constexpr int NoteTop = 167;
constexpr int AgreementTop = 188;
constexpr int LinkTop = 190;
constexpr int kR9ConfirmFrameTop = 223;
constexpr int FrameHeight = 136;

const char* const kR9ConfirmStyle = R"(
QLabel#splbl1 { color: #d42a2a; }
QLabel#lblmultnote { color: #666666; }
)";
}

TfmDgConfirmR9::TfmDgConfirmR9(QWidget* AOwner)
    : TfmDgConfirmBase(AOwner, "fmDgConfirmR9", kR9ConfirmStyle, ClosedHeight, QRect(19, 10, 406, 62))
{
    QWidget* client = clientArea();

    const TDgMultipleRow row = DgMultipleRow(client, MultipleTop);
    lblmultiple = row.label;
    spsknspndtmultiple = row.edit;
    lblmultnote = row.note;

    pnlupload = DgGroupPanel(client, "pnlupload", QStringLiteral("      方案上传模式"), QRect(19, UploadTop, 406, 56));
    spsknchckrdbx3 = DgOption(pnlupload, "spsknchckrdbx3", QStringLiteral("立即上传"), 24, 30);
    spsknchckrdbx4 = DgOption(pnlupload, "spsknchckrdbx4", QStringLiteral("委托上传（约开赛前1小时）"), 130, 30);
    spsknchckrdbx3->setChecked(true);
    splbl1 = DgLabel(client, "splbl1", QStringLiteral("使用委托上传，将忽略之前的后续过滤设置"), 21, NoteTop, QString());

    AddAgreement("spsknchckrdbx5", AgreementTop, afProxy, AgreementStep);
    spsknchckrdbx5 = agreementBox;

    connect(spsknchckrdbx3, &QAbstractButton::clicked, this, &TfmDgConfirmR9::spsknchckrdbx4Click);
    connect(spsknchckrdbx4, &QAbstractButton::clicked, this, &TfmDgConfirmR9::spsknchckrdbx4Click);
    connect(spsknspndtmultiple, &QSpinBox::valueChanged, this, &TfmDgConfirmR9::spsknspndtmultipleChange);

    // As the window starts: no multiple row, the agreement closed, 284 high, the cost text drawn
    // (by this class's Refresh and GetFl: a class derived from this one redraws on show).
    Setmultivisible(false);
    Toggle()->Close();
    Refresh();
}

void TfmDgConfirmR9::PlaceOptions()
{
    const int shift = Fmultivisible ? MultipleRowStep : 0;
    pnlupload->move(pnlupload->x(), UploadTop + shift);
    splbl1->move(splbl1->x(), NoteTop + shift);
    spsknchckrdbx5->move(spsknchckrdbx5->x(), AgreementTop + shift);
    spsknlbl1->move(spsknlbl1->x(), LinkTop + shift);
    fdgprtcl->setGeometry(19, kR9ConfirmFrameTop + shift, 406, FrameHeight);
    setClientSize(clientSize().width(), ClosedHeight + shift + (AgreementOpen() ? AgreementStep : 0));
    PlaceBottom();
}

void TfmDgConfirmR9::Setmultivisible(bool value)
{
    Fmultivisible = value;
    for (QWidget* w : {static_cast<QWidget*>(lblmultiple), static_cast<QWidget*>(spsknspndtmultiple),
                       static_cast<QWidget*>(lblmultnote)})
        w->setVisible(value);
    PlaceOptions();
}

void TfmDgConfirmR9::Setmultiple(int value)
{
    Fmultiple = value;
    {
        const QSignalBlocker block(spsknspndtmultiple);
        spsknspndtmultiple->setValue(value);
    }
    Refresh();
}

void TfmDgConfirmR9::SetNumber(int64_t value)
{
    FNumber = value;
    Refresh();
}

void TfmDgConfirmR9::SetTransMode(int value)
{
    FTransMode = value == 1 ? 1 : 0;
    (FTransMode == 0 ? spsknchckrdbx3 : spsknchckrdbx4)->setCheckedByCode(true);
}

int64_t TfmDgConfirmR9::GetFl()
{
    return DgCoinFee(FNumber, FFL0);
}

void TfmDgConfirmR9::Refresh()
{
    const int64_t money = 2 * FNumber * std::max(1, Fmultiple);
    const TVoucherSplit split = SplitVouchers(money, CurUser.CJB);
    QString text = QStringLiteral("您选择的是<B>%1</B>模式，处理后为<B>%2</B>注，选择的倍数为<B>%3</B>倍，"
                                  "购买需要<B>%4</B>Fenlo币，代购需要<B>%5</B>元")
                       .arg(FCodeMode.toHtmlEscaped(), QString::number(FNumber), QString::number(Fmultiple),
                            QString::number(GetFl()), QString::number(money));
    if (split.UsesVouchers())
        text += QStringLiteral("，扣除<B>%1</B>元彩金券后还需支付<B>%2</B>元")
                    .arg(QString::number(split.deducted), QString::number(split.rest));
    text += QStringLiteral("，请确认！");
    faHtml1->fWBContainer->SetShowScrollBars(false);
    faHtml1->SetHtml(DgSummaryPage(text, 54, QString()));
}

void TfmDgConfirmR9::spsknchckrdbx4Click()
{
    FTransMode = spsknchckrdbx3->isChecked() ? 0 : 1;
}

void TfmDgConfirmR9::spsknspndtmultipleChange()
{
    Fmultiple = std::max(1, spsknspndtmultiple->value());
    Refresh();
}
