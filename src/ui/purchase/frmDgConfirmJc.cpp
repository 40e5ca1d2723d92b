/*
 * Builds the jingcai purchase confirmation and keeps its height, option groups and cost text in
 * step with the chosen upload mode. The checked box of the upload group decides the mode: its
 * click handler shows the matching option group, moves the agreement and the note, resizes the
 * client, stores FTransMode and calls Refresh. Refresh turns FNumber, FCount and the edits into
 * dgmoney and bdmoney and writes the summary page. Choice then reads the boxes, the edits and
 * bdmoney, so it relies on Refresh having run after the last change.
 */
#include "ui/purchase/frmDgConfirmJc.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/uDgConfirmKit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

// Upper bound of the plan amount edit, and also the cap in SetNumber that keeps twice the number
// of codes within an int.
constexpr int PlanAmountMax = 99999999;

// Where the agreement box, "查看" and lblshow stand, and the client height without and with the
// agreement, per upload mode.
struct TModeLayout {
    int agreementTop, linkTop, noteTop, closedHeight, openHeight;
};
// The index is the upload mode, so the order must match the values SetTransMode takes and
// FTransMode holds. openHeight is read when the mode changes while the agreement is open; the link
// itself grows the window by AgreementStep.
constexpr TModeLayout kModes[] = {
    {212, 214, 191, 301, 403},   // 立即上传
    {354, 356, 333, 447, 559},   // 委托上传
    {354, 356, 333, 447, 559},   // 连续补单
};

// Rows of the upload group; without "连续补单" the first row moves to the middle.
constexpr int UploadRow1 = 28, UploadRow2 = 50, UploadMiddle = 39;

// The agreement frame and the notes under it keep their distance from the bottom.
constexpr int FrameFromBottom = 174;

// The selectors match object names, so renaming a label in the constructor without changing it
// here drops its colour.
const char* const kJcConfirmStyle = R"(
QLabel#eliplbl1, QLabel#EllipsLabel1, QLabel#lblmark { color: #d42a2a; }
QLabel#EllipsLabel3, QLabel#lblamounthint { color: #666666; }
QLabel#lblshow { color: #1f4f8f; }
)";

QSpinBox* NewNumberEdit(QWidget* parent, const char* name, int min, int max, int value, const QRect& geometry)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // The range has to come before the value: a new QSpinBox stops at 99, so a start value of 400
    // would be cut to 99.
    edit->setRange(min, max);
    edit->setValue(value);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setGeometry(geometry);
    return edit;
}
}

TfmDgConfirmJc::TfmDgConfirmJc(QWidget* AOwner)
    : TfmDgConfirmBase(AOwner, "fmDgConfirmJc", kJcConfirmStyle, kModes[0].closedHeight, QRect(19, 10, 406, 62))
{
    // Set before PlaceBottom first runs; both distances are 4 px less than the base defaults of 64
    // and 40, so the risk line and the buttons sit lower.
    RiskFromBottom = 60;
    ButtonsFromBottom = 36;
    QWidget* client = clientArea();

    advgrpdaigoumodal = DgGroupPanel(client, "advgrpdaigoumodal", QStringLiteral("      方案上传模式"),
                                     QRect(19, 80, 406, 76));
    spsknchckrdbx3 = DgOption(advgrpdaigoumodal, "spsknchckrdbx3", QStringLiteral("立即上传"), 24, UploadRow1);
    spsknchckrdbx4 = DgOption(advgrpdaigoumodal, "spsknchckrdbx4", QStringLiteral("委托上传（约开赛前1小时）"), 130,
                              UploadRow1);
    spsknchckrdbx5 = DgOption(advgrpdaigoumodal, "spsknchckrdbx5",
                              QStringLiteral("连续补单（根据数据的变化把后面符合条件的号码自动购买）"), 24, UploadRow2);
    spsknchckrdbx3->setChecked(true);

    // The multiple of an entrusted upload.
    eliplbl1 = DgLabel(client, "eliplbl1", QStringLiteral("选择后上传模式，将忽略您之前设置的倍数，请重新设置倍数"), 21,
                       164, QString());
    // Takes the same rectangle as AdvOfficeRadioGroup2 below. The mode handler shows at most one
    // of the two, so they never overlap on screen.
    AdvOfficeRadioGroup1 = DgGroupPanel(client, "AdvOfficeRadioGroup1", QStringLiteral("      倍数设置"),
                                        QRect(19, 186, 406, 120));
    spsknchckrdbx1 = DgOption(AdvOfficeRadioGroup1, "spsknchckrdbx1", QStringLiteral("固定设置倍数"), 24, 34);
    DgLabel(AdvOfficeRadioGroup1, "lblmultiple", QStringLiteral("请输入倍数："), 160, 36, QStringLiteral("label"));
    adved1 = NewNumberEdit(AdvOfficeRadioGroup1, "adved1", 1, 9999, 1, QRect(262, 32, 80, 22));
    spsknchckrdbx2 = DgOption(AdvOfficeRadioGroup1, "spsknchckrdbx2", QStringLiteral("方案金额设置倍数"), 24, 66);
    DgLabel(AdvOfficeRadioGroup1, "lblamount", QStringLiteral("请输入方案金额："), 160, 68, QStringLiteral("label"));
    adved3 = NewNumberEdit(AdvOfficeRadioGroup1, "adved3", 0, PlanAmountMax, 400, QRect(262, 64, 100, 22));
    // The fixed multiple is the checked choice at the start, so the amount edit stays disabled
    // until AdvOfficeRadioGroup1Click enables it.
    adved3->setEnabled(false);
    DgLabel(AdvOfficeRadioGroup1, "lblamounthint", QStringLiteral("(方案金额不能小于单倍金额)"), 160, 94, QString());
    spsknchckrdbx1->setChecked(true);

    // The top-up limit of continuous buying, in the same place.
    EllipsLabel1 = DgLabel(client, "EllipsLabel1", QStringLiteral("选择连续补单模式，您可以设置最高的补单金额"), 21, 164,
                           QString());
    AdvOfficeRadioGroup2 = DgGroupPanel(client, "AdvOfficeRadioGroup2", QStringLiteral("     补单金额设置"),
                                        QRect(19, 186, 406, 120));
    spsknchckrdbx6 = DgOption(AdvOfficeRadioGroup2, "spsknchckrdbx6", QStringLiteral("不限金额"), 24, 34);
    EllipsLabel3 = DgLabel(AdvOfficeRadioGroup2, "EllipsLabel3", QStringLiteral("（只要有遗漏就进行补单）"), 120, 36,
                           QString());
    spsknchckrdbx7 = DgOption(AdvOfficeRadioGroup2, "spsknchckrdbx7", QStringLiteral("金额设定"), 24, 66);
    AdvEdit1 = new QLineEdit(QStringLiteral("400"), AdvOfficeRadioGroup2);
    AdvEdit1->setObjectName(QStringLiteral("AdvEdit1"));
    // At most 15 digits can be typed, which fits a 64-bit integer, so the conversion in Refresh
    // cannot overflow on typed text; empty text is allowed and handled there.
    AdvEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), AdvEdit1));
    AdvEdit1->setGeometry(120, 64, 100, 22);
    AdvEdit1->setEnabled(false);
    spsknchckrdbx6->setChecked(true);

    const TModeLayout& start = kModes[0];
    lblshow = DgLabel(client, "lblshow", QStringLiteral("使用委托上传，将忽略之前设置的倍数和后续过滤设置"), 21,
                      start.noteTop, QString());
    AddAgreement("AdvOfficeCheckBox1", start.agreementTop, afProxy, AgreementStep);
    // A second pointer to the same box, not another widget: moving or checking one affects both.
    AdvOfficeCheckBox1 = agreementBox;

    lblmark = new QLabel(QStringLiteral("竞彩最终奖金以实际出票SP计算，与当前奖金可能存在少许出入！"), client);
    lblmark->setObjectName(QStringLiteral("lblmark"));
    lblmark->setAlignment(Qt::AlignCenter);
    lblmark->hide();

    for (SkinCheckBox* box : {spsknchckrdbx3, spsknchckrdbx4, spsknchckrdbx5})
        connect(box, &QAbstractButton::clicked, this, &TfmDgConfirmJc::advgrpdaigoumodalClick);
    for (SkinCheckBox* box : {spsknchckrdbx1, spsknchckrdbx2})
        connect(box, &QAbstractButton::clicked, this, &TfmDgConfirmJc::AdvOfficeRadioGroup1Click);
    for (SkinCheckBox* box : {spsknchckrdbx6, spsknchckrdbx7})
        connect(box, &QAbstractButton::clicked, this, &TfmDgConfirmJc::AdvOfficeRadioGroup2Click);
    // Connected after the edits have their start values, so filling them above does not run
    // Refresh while the window is still being built.
    connect(adved1, &QSpinBox::valueChanged, this, &TfmDgConfirmJc::Refresh);
    connect(adved3, &QSpinBox::valueChanged, this, &TfmDgConfirmJc::Refresh);
    connect(AdvEdit1, &QLineEdit::textChanged, this, &TfmDgConfirmJc::Refresh);

    // As the window starts: upload now, no option group, the agreement closed.
    for (QWidget* w : std::initializer_list<QWidget*>{AdvOfficeRadioGroup1, eliplbl1, AdvOfficeRadioGroup2,
                                                      EllipsLabel1})
        w->hide();
    // Comes last because PlaceBottom uses both the agreement frame and lblmark, which must exist
    // by then.
    PlaceBottom();
}

void TfmDgConfirmJc::PlaceBottom()
{
    const int h = clientSize().height();
    // The extra 25 px cancel the growth SetTestVisible adds. With a height of 301 the frame's top
    // is 301 - 174 = 127; with the note shown it is 326 - 174 - 25 = 127 again, and the note gets
    // the freed strip.
    fdgprtcl->setGeometry(19, h - FrameFromBottom - (FTestVisible ? TestNoteStep : 0), 406, AgreementStep);
    lblmark->setGeometry(0, h - RiskFromBottom - TestNoteStep, clientSize().width(), 18);
    TfmDgConfirmBase::PlaceBottom();
}

// Stores the number first, because changing the edit's minimum or value can already run Refresh
// through valueChanged. 150 codes give a minimum of 300 and a value of 400; 250 codes give 500 for
// both. An amount the user typed earlier is overwritten.
void TfmDgConfirmJc::SetNumber(int64_t value)
{
    FNumber = value;
    const int least = int(std::clamp<int64_t>(2 * value, 0, PlanAmountMax));
    adved3->setMinimum(least);
    adved3->setValue(std::max(400, least));
    // Needed even after setValue: when the edit keeps its old value no signal comes, yet the
    // number of codes in the text has changed.
    Refresh();
}

void TfmDgConfirmJc::SetCount(int64_t value)
{
    FCount = value;
    // A count of 10 puts 200 into the limit edit, replacing what was typed there.
    AdvEdit1->setText(QString::number(value * 20));
    Refresh();
}

// Values other than 1 and 2 select upload now. If the box is already checked, the handler is
// called directly, so the mode is still laid out and its multiple reset.
void TfmDgConfirmJc::SetTransMode(int value)
{
    SkinCheckBox* box = value == 1 ? spsknchckrdbx4 : value == 2 ? spsknchckrdbx5 : spsknchckrdbx3;
    if (box->isChecked())
        advgrpdaigoumodalClick();
    else
        box->setCheckedByCode(true);   // runs advgrpdaigoumodalClick
}

void TfmDgConfirmJc::SetTestVisible(bool value)
{
    // The height below changes by a difference, so a repeated call with the same value would
    // otherwise add or take another 25 px.
    if (value == FTestVisible)
        return;
    FTestVisible = value;
    lblmark->setVisible(value);
    setClientSize(clientSize().width(), clientSize().height() + (value ? TestNoteStep : -TestNoteStep));
    PlaceBottom();
}

void TfmDgConfirmJc::HideContinuousMode()
{
    // Leaves continuous mode before its box disappears; otherwise the hidden box would stay
    // checked and Choice would still report mode 2.
    if (spsknchckrdbx5->isChecked())
        spsknchckrdbx3->setCheckedByCode(true);
    spsknchckrdbx5->hide();
    spsknchckrdbx3->move(spsknchckrdbx3->x(), UploadMiddle);
    spsknchckrdbx4->move(spsknchckrdbx4->x(), UploadMiddle);
}

// Refresh prints this as the Fenlo币 price; it does not enter dgmoney, so an override changes the
// text but not the yuan amount.
int64_t TfmDgConfirmJc::GetFl()
{
    return 0;
}

void TfmDgConfirmJc::advgrpdaigoumodalClick()
{
    const int mode = spsknchckrdbx4->isChecked() ? 1 : spsknchckrdbx5->isChecked() ? 2 : 0;
    const TModeLayout& layout = kModes[mode];
    AdvOfficeRadioGroup1->setVisible(mode == 1);
    eliplbl1->setVisible(mode == 1);
    AdvOfficeRadioGroup2->setVisible(mode == 2);
    EllipsLabel1->setVisible(mode == 2);
    // May run Refresh while FTransMode still holds the previous mode; the Refresh at the end
    // replaces that result.
    if (mode != 0)
        adved1->setValue(1);
    AdvOfficeCheckBox1->move(AdvOfficeCheckBox1->x(), layout.agreementTop);
    spsknlbl1->move(spsknlbl1->x(), layout.linkTop);
    lblshow->move(lblshow->x(), layout.noteTop);
    // Absolute heights from the table, so switching modes back and forth does not accumulate.
    // Entrusted upload with the agreement closed and the SP note shown gives 447 + 25 = 472. The
    // size must be set before PlaceBottom, which measures from the client's bottom.
    const int height = (AgreementOpen() ? layout.openHeight : layout.closedHeight) + (FTestVisible ? TestNoteStep : 0);
    setClientSize(clientSize().width(), height);
    PlaceBottom();
    Fmultiple = 1;
    FTransMode = mode;
    Refresh();
}

void TfmDgConfirmJc::AdvOfficeRadioGroup1Click()
{
    // Only the edit of the checked choice accepts input; Refresh follows because the amount now
    // comes from the other edit.
    adved1->setEnabled(spsknchckrdbx1->isChecked());
    adved3->setEnabled(spsknchckrdbx2->isChecked());
    Refresh();
}

void TfmDgConfirmJc::AdvOfficeRadioGroup2Click()
{
    AdvEdit1->setEnabled(spsknchckrdbx7->isChecked());
    Refresh();
}

void TfmDgConfirmJc::Refresh()
{
    // Cleared first, so a limit from continuous mode does not survive a change to another mode or
    // to no limit.
    bdmoney = 0;
    if (FTransMode == 1) {
        if (spsknchckrdbx1->isChecked()) {
            Fmultiple = adved1->value();
            // Entrusted upload counts codes and ignores the plan's own code multiples: 50 codes at
            // multiple 3 cost 50 * 2 * 3 = 300 yuan.
            dgmoney = FNumber * 2 * std::max(1, Fmultiple);
        } else {
            dgmoney = adved3->value();
        }
    } else {
        // The other modes keep the plan's multiples, which FCount already includes: a count of 60
        // costs 120 yuan.
        dgmoney = FCount * 2;
        if (FTransMode == 2 && spsknchckrdbx7->isChecked()) {
            bool ok = false;
            const qlonglong limit = AdvEdit1->text().toLongLong(&ok);
            // Empty text fails to convert and gives 2, as do 0 and 1; 400 stays 400.
            bdmoney = std::max<int64_t>(2, ok ? limit : 2);
        }
    }

    const auto money = [](int64_t v) { return FormatMoney(double(v), 0, false); };
    // The mode text is escaped because it goes into HTML. One arg call fills the three places
    // together, so a percent sign in the mode text is not taken for a placeholder.
    QString text = QStringLiteral("您选择的是<B>%1</B>模式，处理后为<B>%2</B>注，购买需要<B>%3</B>Fenlo币，")
                       .arg(FCodeMode.toHtmlEscaped(), QString::number(FNumber), QString::number(GetFl()))
                   + CostSentence(dgmoney);
    if (FTransMode == 2)
        text += spsknchckrdbx7->isChecked() ? QStringLiteral("，补单金额最多为<B>%1</B>元").arg(money(bdmoney))
                                            : QStringLiteral("，补单金额<B>不限</B>");
    text += QStringLiteral("，请确认！");
    faHtml1->fWBContainer->SetShowScrollBars(false);
    faHtml1->SetHtml(DgSummaryPage(text, 54, QString()));
}

// Fills both the multiple and the plan amount whichever is chosen, so the caller must look at mode
// and byPlanAmount first. limitTopUp follows its box in every mode, while topUpLimit is 0 outside
// continuous buying.
TDgJcChoice TfmDgConfirmJc::Choice() const
{
    TDgJcChoice c;
    c.mode = spsknchckrdbx3->isChecked() ? 0 : spsknchckrdbx5->isChecked() ? 2 : 1;
    c.byPlanAmount = !spsknchckrdbx1->isChecked();
    c.multiple = adved1->value();
    c.planAmount = adved3->value();
    c.limitTopUp = !spsknchckrdbx6->isChecked();
    c.topUpLimit = bdmoney;
    return c;
}
