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
    TWebFilterForm form;
    form.path = WebFilterJcPath;
    form.submitCaption = QStringLiteral("GO竞猜投注");
    form.danScope = values.danScope;
    form.firstEndDate = values.firstEndDate;
    form.dataVal = values.dataVal;
    form.totalNum = values.totalNum;
    form.ggType = QString::number(passSize);
    form.issueId = issue;
    form.time = time;
    form.danMatchs = values.danMatchs;
    form.singleCodes = values.singleCodes;
    form.betId = QString::number(planId);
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
    const QString answer = web->glResult();
    delete web.data();
    if (result != mrOk)
        return false;
    QStringList tickets;
    if (!ReadJcWebFilterResult(answer, int(pass.matches.size()), tickets)) {
        ShowErrorBox(owner, ReturnedCodesRefused);
        return false;
    }
    FcodeJcdz = tickets;
    RestoreJcHandicap(tickets, pass.expression);
    codecambio = std::move(tickets);
    return true;
}

// ---- the confirmation ----------------------------------------------------------------------------

TfmFiltercompro::TfmFiltercompro(QWidget* AOwner, int multiple, int count) : TfrmBase(AOwner)
{
    setObjectName(QStringLiteral("fmFiltercompro"));
    setWindowTitle(QStringLiteral("代购确认"));
    setStyleSheet(DgConfirmStyle() + QLatin1String(kStyle));
    setClientSize(445, ClosedHeight);
    QWidget* client = clientArea();

    faHtml1 = new TfaHtml(client, true);
    faHtml1->setObjectName(QStringLiteral("faHtml1"));
    faHtml1->setGeometry(19, 12, 406, 41);
    faHtml1->fWBContainer->SetShowScrollBars(false);
    faHtml1->fWBContainer->SetCSS(QStringLiteral("html, body {background-color: #eaf3fc; margin: 0; overflow: hidden}"));

    pnlmultiple = DgGroupPanel(client, "pnlmultiple", QStringLiteral("      倍数设置"), QRect(19, 62, 406, 62));
    DgLabel(pnlmultiple, "lblmultiple", QStringLiteral("请输入设置的倍数："), 24, 35, QString());
    spsknspndtmultiple = new QSpinBox(pnlmultiple);
    spsknspndtmultiple->setObjectName(QStringLiteral("spsknspndtmultiple"));
    spsknspndtmultiple->setRange(1, MaxMultiple);
    spsknspndtmultiple->setValue(10);
    spsknspndtmultiple->setGeometry(140, 31, 80, 22);
    DgLabel(pnlmultiple, "lblmultnote", QStringLiteral("(最高99999倍)"), 228, 35, QString());

    spsknchckrdbx5 = DgOption(client, "spsknchckrdbx5", QStringLiteral("我同意Vornex软件的代购协议"), 19, 134, false);
    spsknchckrdbx5->setChecked(true);
    spsknlbl1 = new SkinLinkLabel(QStringLiteral("查看"), client);
    spsknlbl1->setObjectName(QStringLiteral("spsknlbl1"));
    spsknlbl1->move(spsknchckrdbx5->geometry().right() + 8, 136);
    spsknlbl1->adjustSize();

    fdgprtclbt1 = new TfaDgprotocolBat(client);
    fdgprtclbt1->setGeometry(19, FrameTop, 406, OpenHeight - FrameTop - 76);
    fdgprtclbt1->hide();

    lblrisk = new QLabel(QStringLiteral("购买彩票有风险，在线投注需谨慎！"), client);
    lblrisk->setObjectName(QStringLiteral("lblrisk"));
    lblrisk->setAlignment(Qt::AlignCenter);

    btnok->setText(QStringLiteral("确认代购"));
    btnok->setModalResult(mrNone);
    btncancel->setText(QStringLiteral("取消代购"));

    FToggle = new TDgAgreementToggle(this, spsknlbl1, {fdgprtclbt1}, ClosedHeight, OpenHeight);
    FToggle->relayout = [this] { PlaceBottom(); };

    connect(spsknspndtmultiple, &QSpinBox::valueChanged, this, &TfmFiltercompro::spsknspndtmultipleChange);
    connect(btnok, &QAbstractButton::clicked, this, &TfmFiltercompro::btnokClick);

    FMatchcount = std::max(0, count);
    FToggle->Close();
    Setmultiple(multiple);
}

void TfmFiltercompro::PlaceBottom()
{
    const int h = clientSize().height();
    lblrisk->setGeometry(0, h - 64, clientSize().width(), 18);
    btnok->setGeometry(122, h - 40, 90, 28);
    btncancel->setGeometry(233, h - 40, 90, 28);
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
    const int64_t cost = int64_t(FMatchcount) * 2 * std::max(1, FmatchMulti);
    const QString text = QStringLiteral("您的方案共<B>%1</B>注，<B>%2</B>倍投注，购需要<B>%3</B>元，请确认！")
                             .arg(QString::number(FMatchcount), QString::number(FmatchMulti),
                                  FormatMoney(double(cost), 0, false));
    faHtml1->SetHtml(DgSummaryPage(text, 33));
    const QSignalBlocker block(spsknspndtmultiple);
    spsknspndtmultiple->setValue(FmatchMulti);
}

void TfmFiltercompro::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    FormShow();
}

void TfmFiltercompro::FormShow()
{
    FToggle->Close();
    Refresh();
}

void TfmFiltercompro::spsknspndtmultipleChange()
{
    Setmultiple(std::max(1, spsknspndtmultiple->value()));
}

void TfmFiltercompro::spsknlbl1Click()
{
    FToggle->Toggle();
}

void TfmFiltercompro::btnokClick()
{
    if (AgreementAccepted(this, spsknchckrdbx5))
        done(mrOk);
}
