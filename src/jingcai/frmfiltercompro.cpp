/*
 * Runs one round trip through the web filter window and builds the purchase confirmation for
 * filtered tickets. RunJcWebFilter turns the chosen matches into a form page, waits for the window
 * and hands the answer to the caller's two ticket lists only once it has been accepted. In the
 * confirmation, the constructor and the spin edit both go through Setmultiple, which limits the
 * multiple and has Refresh rebuild the cost text and set the edit, so that FmatchMulti, the text
 * and the edit stay in step.
 */
#include "jingcai/frmfiltercompro.h"

#include "base/state/Money.h"
#include "lottery/CodeFilter.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/fraHtml.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/fraDgProtocolBat.h"
#include "ui/purchase/uDgConfirmKit.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <exception>

namespace {

constexpr int FrameTop = 158;

const char* const kStyle = R"(
QLabel#lblmultnote { color: #666666; }
)";

} // namespace

TWebFilterForm JcWebFilterForm(const TJcWebFilterValues& values, int passSize, const QString& issue,
                               const QDateTime& time, int64_t planId)
{
    TWebFilterForm form = WebFilterFormOf(values, passSize, issue, time, planId);
    form.path = WebFilterJcPath;
    form.submitCaption = QStringLiteral("GO竞猜投注");
    return form;
}

bool RunJcWebFilter(QWidget* owner, const TJcWebFilterPass& pass, QStringList& FcodeJcdz, QStringList& codecambio)
{
    const QString badFormat = QStringLiteral("请复制正确的号码格式！");
    TJcWebFilterValues values;
    if (!BuildJcWebFilterValues(pass.matches, pass.expression, FcodeJcdz, values)) {
        ShowErrorBox(owner, badFormat);
        return false;
    }
    QString file;
    try {
        file = WriteWebFilterForm(JcWebFilterForm(values, pass.passSize, pass.issue, pass.time, pass.planId));
    } catch (const std::exception&) {
        ShowErrorBox(owner, badFormat);
        return false;
    }
    // The owner may go away while the window waits; the window goes with it then.
    QPointer<Tfmwebfilter> web = new Tfmwebfilter(owner);
    web->SetXMLFilterName(file);
    const int result = UiServices::instance().execDialog(web);
    if (!web)
        return false;
    // The answer is read from the window, so this must come before the delete, even though it is
    // used only after mrOk.
    const QString answer = web->glResult();
    delete web.data();
    if (result != mrOk)
        return false;
    QStringList tickets;
    if (!ReadJcWebFilterResult(answer, int(pass.matches.size()), tickets)) {
        ShowErrorBox(owner, ReturnedCodesRefused);
        return false;
    }
    // FcodeJcdz takes the tickets as returned; the copy must come before RestoreJcHandicap, which
    // changes tickets for codecambio alone.
    FcodeJcdz = tickets;
    RestoreJcHandicap(tickets, pass.expression);
    codecambio = std::move(tickets);
    return true;
}

// ---- the confirmation ----------------------------------------------------------------------------

TfmFiltercompro::TfmFiltercompro(QWidget* AOwner, int multiple, int count)
    : TfmDgConfirmBase(AOwner, "fmFiltercompro", kStyle, ClosedHeight, QRect(19, 12, 406, 41))
{
    pnlmultiple = DgGroupPanel(clientArea(), "pnlmultiple", QStringLiteral("      倍数设置"), QRect(19, 62, 406, 62));
    DgLabel(pnlmultiple, "lblmultiple", QStringLiteral("请输入设置的倍数："), 24, 35, QString());
    spsknspndtmultiple = new QSpinBox(pnlmultiple);
    spsknspndtmultiple->setObjectName(QStringLiteral("spsknspndtmultiple"));
    spsknspndtmultiple->setRange(1, MaxMultiple);
    // The 10 does not last: the signal is not connected yet, and Setmultiple at the end of the
    // constructor sets the edit to the offered multiple.
    spsknspndtmultiple->setValue(10);
    spsknspndtmultiple->setGeometry(140, 31, 80, 22);
    DgLabel(pnlmultiple, "lblmultnote", QStringLiteral("(最高99999倍)"), 228, 35, QString());

    AddAgreement("spsknchckrdbx5", 134, afBatch, ClosedHeight, OpenHeight);
    spsknchckrdbx5 = agreementBox;
    // The height is 450 - 158 - 76 = 216, so the frame ends at y = 374 and leaves 76 pixels below
    // it at the open height.
    fdgprtclbt1->setGeometry(19, FrameTop, 406, OpenHeight - FrameTop - 76);

    connect(spsknspndtmultiple, &QSpinBox::valueChanged, this, &TfmFiltercompro::spsknspndtmultipleChange);

    FMatchcount = std::max(0, count);
    Toggle()->Close();
    Setmultiple(multiple);
}

void TfmFiltercompro::Setmultiple(int value)
{
    // A multiple outside the edit's range would be bought as shown: it is held to the range.
    FmatchMulti = std::clamp(value, 1, MaxMultiple);
    Refresh();
}

void TfmFiltercompro::Refresh()
{
    faHtml1->fWBContainer->SetShowScrollBars(false);
    // Widened before multiplying: 2000 tickets at a multiple of 999999 cost 3,999,996,000, which a
    // 32-bit int cannot hold.
    const int64_t cost = int64_t(FMatchcount) * 2 * std::max(1, FmatchMulti);
    const QString text = QStringLiteral("您的方案共<B>%1</B>注，<B>%2</B>倍投注，购需要<B>%3</B>元，请确认！")
                             .arg(QString::number(FMatchcount), QString::number(FmatchMulti),
                                  FormatMoney(double(cost), 0, false));
    faHtml1->SetHtml(DgSummaryPage(text, 33));
    // Without the blocker, setting a changed value would emit valueChanged and re-enter
    // Setmultiple and Refresh from inside this method.
    const QSignalBlocker block(spsknspndtmultiple);
    spsknspndtmultiple->setValue(FmatchMulti);
}

void TfmFiltercompro::FormShow()
{
    Toggle()->Close();
    Refresh();
}

void TfmFiltercompro::spsknspndtmultipleChange()
{
    Setmultiple(std::max(1, spsknspndtmultiple->value()));
}
