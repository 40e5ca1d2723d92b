/*
 * Builds the choose-9 confirmation and redraws its cost text from the number of codes, the
 * multiple and the coin fee. Showing or hiding the multiple row goes through PlaceOptions, which
 * recomputes all tops and the height from constants plus one shift. That shift and the agreement's
 * open state are what decide the layout.
 */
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

// Tops without the multiple row, which stands right under the cost text and moves them all
// MultipleRowStep lower when it shows.
constexpr int MultipleTop = 78;
// Shares the multiple row's top, since the panel takes that place when the row is hidden; the tops
// below derive from it.
constexpr int UploadTop = MultipleTop;
constexpr int NoteTop = UploadTop + 62;
constexpr int AgreementTop = UploadTop + 83;
constexpr int LinkTop = UploadTop + 85;
constexpr int kR9ConfirmFrameTop = UploadTop + 118;
// The frame ends at 196 + 136 = 332 in a client 400 high, leaving 68 px for the risk line and the
// buttons.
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

    AddMultipleRow(MultipleTop);
    AddUploadPanel(QRect(19, UploadTop, 406, 56), 30, client, QPoint(21, NoteTop));

    AddAgreement("spsknchckrdbx5", AgreementTop, afProxy, AgreementStep);
    // Must be set before Setmultivisible, because PlaceOptions moves the box through this pointer.
    spsknchckrdbx5 = agreementBox;

    // As the window starts: no multiple row, the agreement closed, 257 high, the cost text drawn
    // (by this class's Refresh and GetFl: a class derived from this one redraws on show).
    Setmultivisible(false);
    Toggle()->Close();
    Refresh();
}

// Safe to repeat, as nothing is moved by a difference. With the row shown and the agreement open
// the height is 257 + 30 + 143 = 430.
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
    // Stored first because PlaceOptions reads it for the shift.
    Fmultivisible = value;
    for (QWidget* w : {static_cast<QWidget*>(lblmultiple), static_cast<QWidget*>(spsknspndtmultiple),
                       static_cast<QWidget*>(lblmultnote)})
        w->setVisible(value);
    PlaceOptions();
}

int64_t TfmDgConfirmR9::GetFl()
{
    // SetFL0 does not redraw, so a changed flag reaches the text at the next Refresh.
    return DgCoinFee(FNumber, FFL0);
}

void TfmDgConfirmR9::Refresh()
{
    // A multiple below 1 is charged as 1; 100 codes at multiple 5 cost 1000 yuan.
    const int64_t money = 2 * FNumber * std::max(1, Fmultiple);
    const QString text = QStringLiteral("您选择的是<B>%1</B>模式，处理后为<B>%2</B>注，选择的倍数为<B>%3</B>倍，"
                                  "购买需要<B>%4</B>Fenlo币，")
                       .arg(FCodeMode.toHtmlEscaped(), QString::number(FNumber), QString::number(Fmultiple),
                            QString::number(GetFl()))
                   + CostSentence(money) + QStringLiteral("，请确认！");
    faHtml1->fWBContainer->SetShowScrollBars(false);
    faHtml1->SetHtml(DgSummaryPage(text, 54, QString()));
}
