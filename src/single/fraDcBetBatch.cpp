/*
 * Splits the chosen matches into groups, shows the groups five to a page and submits them as one
 * batch purchase. The page hands its selection in through ChangeMatch or ChangeMatchDcSf; the
 * grouping button passes it with the settings to a group list and keeps the result in
 * curgroupcode. ShowGroupPage draws from curgroupcode, and BatchForm turns it into the request. A
 * curlot of 2 selects the win/lose match lists in place of the others. Groups belong to the
 * settings they were made with, so the settings' change handlers drop them through ClearCode.
 */
#include "single/fraDcBetBatch.h"

#include "api/Purchase.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "single/frmSkipInStep.h"
#include "ui/codes/frmDcHelp.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMessageBoxIn.h"
#include "ui/kit/uTspSkinTrackEditVirtual.h"
#include "ui/pages/fraLottery.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/purchase/uDgConfirmKit.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uDcMatchRows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>
#include <climits>
#include <memory>

// Display text for "no skips set". The skips that grouping and the request use are held in the
// edit's tooltip, not in its text.
const QString TfaDcBetBatch::NoSkipText = QStringLiteral("点击设置按钮");

namespace {
// A group has 4 to 12 matches. ChipMode adds kFirstPass to the list index, so the pass list must
// start with this value and have no gaps.
constexpr int kFirstPass = 4;
constexpr int kLastPass = 12;
constexpr int kDefaultMinutes = 60;
constexpr int kDeadlineWarnSecs = 5 * 60;
}

// =============================================================================================
// Construction

TfaDcBetBatch::TfaDcBetBatch(QWidget* AOwner) : TfaBetBatch(AOwner)
{
    setObjectName(QStringLiteral("fDcBetbatch"));
    // The page size must equal the number of row widgets, because ShowGroupPage finds a group's
    // row with g % Rows.
    curgroupcode.SetPageNum(Rows);
    // Runs before the rows exist: it ends in a ClearCode, which then finds lstrows empty.
    BuildSettings();
    for (int i = 0; i < Rows; ++i) {
        auto* row = new TDcGroupBetRowGrd(pnlrows);
        row->setObjectName(QStringLiteral("xdcgrps%1").arg(i));
        row->move(0, i * RowStep);
        row->resize(FrameWidth, row->height());
        row->imdel->hide();
        connect(row, &TDcGroupBetRowGrd::onDelclick, this, &TfaDcBetBatch::DeleteGroup);
        lstrows << row;
    }

    connect(spsknbtn2, &QPushButton::clicked, this, &TfaDcBetBatch::spsknbtn2Click);
    connect(spsknbtn1, &QPushButton::clicked, this, &TfaDcBetBatch::spsknbtn1Click);
    connect(spSkinButton3, &QPushButton::clicked, this, &TfaDcBetBatch::spSkinButton3Click);
    connect(spcmbpage, &QComboBox::currentIndexChanged, this, &TfaDcBetBatch::spcmbpageChange);
    connect(spSkinButton13, &QPushButton::clicked, this, [this] { ShowGroupPage(1); });
    connect(spSkinButton14, &QPushButton::clicked, this, [this] { ShowGroupPage(curgroupcode.CurCodePage() - 1); });
    connect(spSkinButton15, &QPushButton::clicked, this, [this] { ShowGroupPage(curgroupcode.CurCodePage() + 1); });
    connect(spSkinButton16, &QPushButton::clicked, this, [this] { ShowGroupPage(curgroupcode.PageCount()); });
    // Now that the rows exist, this empties them and sets their oid to -1.
    ClearCode();
}

TfaDcBetBatch::~TfaDcBetBatch() = default;

// The widgets get their starting values before the signals are connected, so no handler runs while
// others are still missing. The last two calls then bring the pass list and the two filter editors
// into their starting state.
void TfaDcBetBatch::BuildSettings()
{
    QWidget* s = pnlsettings;
    ckselall = new SkinCheckBox(QStringLiteral("选择所有场次（勾选后会选择当期的所有场次进行分组）"), s);
    ckselall->setObjectName(QStringLiteral("ckselall"));
    ckselall->setFocusPolicy(Qt::NoFocus);
    ckselall->setGeometry(12, 6, 400, 20);

    MakeLabel(s, QStringLiteral("过关方式："), {12, 30, 64, 22});
    spcmbchipmode = new QComboBox(s);
    spcmbchipmode->setObjectName(QStringLiteral("spcmbchipmode"));
    spcmbchipmode->setFocusPolicy(Qt::NoFocus);
    spcmbchipmode->setGeometry(76, 30, 80, 22);
    splbl1 = MakeLabel(s, QStringLiteral("过关类型："), {190, 30, 64, 22}, "splbl1");
    spskncmbx1 = new QComboBox(s);
    spskncmbx1->setObjectName(QStringLiteral("spskncmbx1"));
    spskncmbx1->setFocusPolicy(Qt::NoFocus);
    spskncmbx1->setGeometry(254, 30, 90, 22);
    spskncmbx1->addItems({QStringLiteral("中奖优先"), QStringLiteral("奖金优先")});
    // The index, not the text, is stored as "brbcodetype" and sent as makeType, so the order of
    // the two entries must stay.
    spskncmbx1->setCurrentIndex(1);

    auto* filter = new QButtonGroup(this);
    ckfiltrate = MakeRadio(s, "ckfiltrate", QStringLiteral("过滤比例："), {12, 56, 84, 22});
    tredtv1 = new TspSkinTrackEditVirtual(s);
    tredtv1->setObjectName(QStringLiteral("tredtv1"));
    tredtv1->setGeometry(96, 56, 57, 23);
    tredtv1->SetTrackBarWidth(25);
    tredtv1->SetMinValue(1);
    tredtv1->SetMaxValue(100);
    tredtv1->SetValue(10);
    MakeLabel(s, QStringLiteral("%"), {156, 56, 14, 22});
    ckfiltcount = MakeRadio(s, "ckfiltcount", QStringLiteral("结果注数："), {190, 56, 84, 22});
    spedtcount = new QLineEdit(QStringLiteral("1"), s);
    spedtcount->setObjectName(QStringLiteral("spedtcount"));
    spedtcount->setAlignment(Qt::AlignCenter);
    spedtcount->setGeometry(274, 56, 60, 22);
    // An empty text passes this validator as well; CountValue turns it into 1.
    spedtcount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), spedtcount));
    spedtcount->installEventFilter(this);
    MakeLabel(s, QStringLiteral("注"), {338, 56, 16, 22});
    filter->addButton(ckfiltrate);
    filter->addButton(ckfiltcount);
    ckfiltrate->setChecked(true);
    spedtcount->setEnabled(false);

    MakeLabel(s, QStringLiteral("组内跳场："), {12, 84, 64, 22});
    spedtinstep = new QLineEdit(NoSkipText, s);
    spedtinstep->setObjectName(QStringLiteral("spedtinstep"));
    // Not for typing: the skip dialog fills this field, and a change of the pass type resets it.
    spedtinstep->setReadOnly(true);
    spedtinstep->setEnabled(false);
    spedtinstep->setGeometry(76, 84, 96, 22);
    spSkinButton1 = MakeButton(s, "spSkinButton1", QStringLiteral("设置"), {176, 84, 44, 22});
    MakeLabel(s, QStringLiteral("组间跳场："), {230, 84, 64, 22});
    spndtskipstep = new QSpinBox(s);
    spndtskipstep->setObjectName(QStringLiteral("spndtskipstep"));
    SetSkin(spndtskipstep, QStringLiteral("spinedit"));
    spndtskipstep->setRange(0, 65535);
    spndtskipstep->setGeometry(294, 84, 60, 22);
    MakeLabel(s, QStringLiteral("场"), {358, 84, 16, 22});

    cktime = new SkinCheckBox(QStringLiteral("场次间隔时间小于"), s);
    cktime->setObjectName(QStringLiteral("cktime"));
    cktime->setFocusPolicy(Qt::NoFocus);
    cktime->setGeometry(12, 112, 124, 22);
    cktime->setChecked(true);
    spedttime = new QLineEdit(QString::number(kDefaultMinutes), s);
    spedttime->setObjectName(QStringLiteral("spedttime"));
    spedttime->setAlignment(Qt::AlignCenter);
    spedttime->setGeometry(136, 112, 40, 22);
    spedttime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), spedttime));
    MakeLabel(s, QStringLiteral("分钟"), {180, 112, 30, 22});
    splblwhybatch = new SkinLinkLabel(QStringLiteral("<u>为何使用批量过滤？</u>"), s);
    splblwhybatch->setObjectName(QStringLiteral("splblwhybatch"));
    splblwhybatch->setTextFormat(Qt::RichText);
    splblwhybatch->setGeometry(290, 112, 124, 22);

    // clicked is emitted for the user's action but not by setChecked, so SetConfig and
    // ApplySelection can set the boxes without running these handlers. The combo boxes and the
    // spin box also signal changes made by code, which is why those places use a QSignalBlocker.
    connect(ckselall, &QCheckBox::clicked, this, &TfaDcBetBatch::ckselallClick);
    connect(spcmbchipmode, &QComboBox::currentIndexChanged, this, &TfaDcBetBatch::spcmbchipmodeChange);
    connect(spskncmbx1, &QComboBox::currentIndexChanged, this, &TfaDcBetBatch::spskncmbx1Change);
    connect(ckfiltrate, &QRadioButton::clicked, this, &TfaDcBetBatch::ckfiltrateClick);
    connect(ckfiltcount, &QRadioButton::clicked, this, &TfaDcBetBatch::ckfiltrateClick);
    connect(spSkinButton1, &QPushButton::clicked, this, &TfaDcBetBatch::spSkinButton1Click);
    connect(spndtskipstep, &QSpinBox::valueChanged, this, &TfaDcBetBatch::spndtskipstepChange);
    connect(cktime, &QCheckBox::clicked, this, &TfaDcBetBatch::cktimeClick);
    connect(splblwhybatch, &SkinLinkLabel::clicked, this, &TfaDcBetBatch::splblwhybatchClick);
    FillChipModes(0);
    ckfiltrateClick();
}

bool TfaDcBetBatch::eventFilter(QObject* watched, QEvent* e)
{
    // A click into the count edit counts as choosing the count option.
    if (watched == spedtcount && e->type() == QEvent::MouseButtonPress)
        ckfiltrateClick();
    return TfaBetBatch::eventFilter(watched, e);
}

// =============================================================================================
// Settings

void TfaDcBetBatch::GetConfig()
{
    // A combo box without a selection reports -1, which is stored as 0.
    Config["brbcodetype"] = std::max(0, spskncmbx1->currentIndex());
    const bool count = ckfiltcount->isChecked();
    Config["filttype"] = count ? 1 : 0;
    // "filtvalue" has two meanings told apart by "filttype": with 0 it is a percentage from 1 to
    // 100, with 1 a number of bets.
    Config["filtvalue"] = count ? CountValue() : int64_t(tredtv1->Value());
    Config["groupstep"] = spndtskipstep->value();
    Config["grouptime"] = cktime->isChecked();
    Config["grouptimevalue"] = IntervalValue();
}

// Puts Config back into the widgets, with a first-use value for each missing key. The blockers
// keep spskncmbx1Change and spndtskipstepChange from running, so restoring settings does not drop
// groups by way of these handlers.
void TfaDcBetBatch::SetConfig()
{
    {
        // Missing, or -1: "奖金优先"; another negative value: the first entry.
        const int stored = Config.value("brbcodetype", -1);
        // With two entries, a stored 0 or 1 is kept, 5 is out of range and gives 1, and -3 gives
        // 0.
        const int index = stored == -1 || stored >= spskncmbx1->count() ? 1 : stored < 0 ? 0 : stored;
        const QSignalBlocker quiet(spskncmbx1);
        spskncmbx1->setCurrentIndex(index);
    }
    const bool count = Config.value("filttype", 0) != 0;
    (count ? ckfiltcount : ckfiltrate)->setChecked(true);
    // Setting the radio button from code does not run ckfiltrateClick, so the two editors are
    // switched here.
    spedtcount->setEnabled(count);
    tredtv1->setEnabled(!count);
    if (count)
        spedtcount->setText(QString::number(std::max<int64_t>(1, Config.value<int64_t>("filtvalue", 1))));
    tredtv1->SetValue(10);
    {
        const QSignalBlocker quiet(spndtskipstep);
        spndtskipstep->setValue(Config.value("groupstep", 0));
    }
    cktime->setChecked(Config.value("grouptime", true));   // first use: ticked with 60
    const int64_t minutes = Config.value<int64_t>("grouptimevalue", 0);
    // A missing, zero or negative number of minutes comes back as 60.
    spedttime->setText(minutes > 0 ? QString::number(minutes) : QString::number(kDefaultMinutes));
}

void TfaDcBetBatch::SetAllowRegain(bool value)
{
    TfaBetBatch::SetAllowRegain(value);
}

// =============================================================================================
// The page's selection

void TfaDcBetBatch::ChangeMatch(const TDcItems* Value, const QString& ACode)
{
    // A null Value means that nothing is chosen any more.
    if (Value)
        selitms.Load(*Value);
    else
        selitms.Clear();
    curcodes = ACode;
    // The second argument is the length curcodes has when every outcome is chosen. It fits three
    // characters per match and one separator between matches: 2 matches give 4 * 2 - 1 = 7.
    ApplySelection(selitms.Count(), 4 * selitms.Count() - 1, allitems.Count() == selitms.Count());
}

void TfaDcBetBatch::ChangeMatchDcSf(const TDcSfItems* Value, const QString& ACode)
{
    if (Value)
        selDcSfitms.Load(*Value);
    else
        selDcSfitms.Clear();
    curcodes = ACode;
    // Here the length fits two outcome characters per match and one separator between: 2 matches
    // give 3 * 2 - 1 = 5.
    ApplySelection(selDcSfitms.Count(), 3 * selDcSfitms.Count() - 1, allDcSfitems.Count() == selDcSfitms.Count());
}

// The common end of both selection changes. The test n > 0 is needed: with no matches on either
// side the counts are equal and the required length is -1, so an empty selection would tick the
// box.
void TfaDcBetBatch::ApplySelection(int n, int codeLength, bool allSelectable)
{
    // Every selectable match chosen with every outcome: the box shows it, without its handler.
    ckselall->setChecked(allSelectable && n > 0 && curcodes.size() >= codeLength);
    FillChipModes(n);
    // FillChipModes blocks the combo box's signal, so the groups of the former selection have to
    // be dropped here.
    ClearCode();
}

// Offers the pass types that n matches allow, and at least the first one. n = 0 gives just 4串1, n
// = 7 gives 4串1 to 7串1, and n = 20 stops at 12串1. The choice goes back to the first entry.
void TfaDcBetBatch::FillChipModes(int n)
{
    // clear(), addItem() and setCurrentIndex() can each change the index; unblocked, they would
    // run spcmbchipmodeChange and reset the skips.
    const QSignalBlocker quiet(spcmbchipmode);
    spcmbchipmode->clear();
    for (int k = kFirstPass; k <= std::max(kFirstPass, std::min(n, kLastPass)); ++k)
        spcmbchipmode->addItem(QStringLiteral("%1串1").arg(k));
    spcmbchipmode->setCurrentIndex(0);
}

// The number of matches in a group: index 0 is 4, index 3 is 7. No selection counts as index 0.
int TfaDcBetBatch::ChipMode() const
{
    return std::max(0, spcmbchipmode->currentIndex()) + kFirstPass;
}

// Gives at least 1: empty text, 0 and a number too large for 64 bits all end as 1.
int64_t TfaDcBetBatch::CountValue() const
{
    bool ok = false;
    const int64_t n = spedtcount->text().trimmed().toLongLong(&ok);
    return ok && n >= 1 ? n : 1;
}

// Falls back to 60 for text that is not a number, such as an empty field. A typed 0 stays 0, the
// value grouping also gets when the box is not ticked.
int64_t TfaDcBetBatch::IntervalValue() const
{
    bool ok = false;
    const int64_t n = spedttime->text().trimmed().toLongLong(&ok);
    return ok ? n : kDefaultMinutes;
}

// =============================================================================================
// Handlers that clear the groups

void TfaDcBetBatch::ckselallClick()
{
    // The answer to OnMatchChange sets this box with setChecked in ApplySelection. That emits no
    // clicked signal, so the round trip through the page ends there.
    ClearCode();
    // The page ticks or unticks every selectable row; its selection comes back through ChangeMatch.
    if (OnMatchChange)
        OnMatchChange(-1, -1, ckselall->isChecked());
}

// Serves both radio buttons: it reads which one is checked, not which one sent the signal, and
// enables the editor that belongs to it.
void TfaDcBetBatch::ckfiltrateClick()
{
    const bool count = ckfiltcount->isChecked();
    spedtcount->setEnabled(count);
    tredtv1->setEnabled(!count);
    ClearCode();
}

void TfaDcBetBatch::cktimeClick()
{
    ClearCode();
}

void TfaDcBetBatch::spndtskipstepChange()
{
    ClearCode();
}

void TfaDcBetBatch::spskncmbx1Change()
{
    ClearCode();
}

void TfaDcBetBatch::spcmbchipmodeChange()
{
    // The skips were set for the pass type before.
    spedtinstep->setText(NoSkipText);
    // This is the step that drops the skips, since the tooltip holds their value.
    spedtinstep->setToolTip(QString());
    ClearCode();
}

// Opens the skip dialog for the current pass type with the skips set so far. The groups are
// dropped when it closes, even if it was cancelled.
void TfaDcBetBatch::spSkinButton1Click()
{
    TfmSkipInStep dlg(this);
    dlg.Setchipmode(ChipMode());
    dlg.Setstrvalue(spedtinstep->toolTip());
    // The dialog runs its own event loop, in which the frame may be destroyed; self tells whether
    // the members may still be used.
    QPointer<TfaDcBetBatch> self(this);
    const int answer = UiServices::instance().execDialog(&dlg);
    if (!self)
        return;
    if (answer == mrOk) {
        const QString skips = dlg.strvalue();
        spedtinstep->setText(skips);
        spedtinstep->setToolTip(skips);
    }
    ClearCode();
}

void TfaDcBetBatch::splblwhybatchClick()
{
    RunMessageBox(new TfmWhyBatch(this));
}

void TfaDcBetBatch::spSkinButton3Click()
{
    ShowDcHelp(3);
}

// =============================================================================================
// Grouping and the groups on show

void TfaDcBetBatch::spsknbtn2Click()
{
    // The replay check applies when the parent is a TfaLottery; under any other parent it is
    // skipped.
    auto* page = qobject_cast<TfaLottery*>(parentWidget());
    if (page && page->GetAllowregain()) {
        ShowErrorBox(this, QStringLiteral("复盘模式下不允许批量做单！"));
        return;
    }
    const bool winLose = curlot == 2;
    const int chosen = winLose ? selDcSfitms.Count() : selitms.Count();
    // An empty selection is accepted when the box for all matches is ticked, because the list is
    // told so with SetSelectall.
    if (!ckselall->isChecked() && chosen == 0) {
        ShowErrorBox(this, QStringLiteral("请选择需要进行分组的场次！"));
        return;
    }
    // Held by the base type so that the settings below are passed once for both games. The list
    // gets pointers to the frame's own match lists and ends with this function; the groups live on
    // in curgroupcode.
    std::unique_ptr<uGroupList::TDcList> list;
    if (winLose) {
        auto sf = std::make_unique<uGroupList::TDcSfList>();
        sf->SetSelItems(&selDcSfitms);
        sf->SetAllItems(&allDcSfitems);
        list = std::move(sf);
    } else {
        list = std::make_unique<uGroupList::TDcList>();
        list->SetSelItems(&selitms);
        list->SetAllItems(&allitems);
    }
    list->SetSelectall(ckselall->isChecked());
    list->SetChipMode(ChipMode());
    if (ckfiltrate->isChecked()) {
        list->SetFiltMode(0);
        list->SetFiltValue(tredtv1->Value());
    } else {
        const int64_t count = CountValue();
        list->SetFiltMode(1);
        // The setter gets an int, so a larger count is cut to INT_MAX instead of wrapping round.
        list->SetFiltValue(int(std::min<int64_t>(count, INT_MAX)));
        // Shows the count that was read: an empty field becomes 1 and "007" becomes 7.
        spedtcount->setText(QString::number(count));
    }
    list->Setskipstep(spndtskipstep->value());
    list->SetInterval(cktime->isChecked() ? int(IntervalValue()) : 0);
    list->SetSkipInStep(spedtinstep->toolTip());
    list->Setselcodes(curcodes);
    list->ExtGroup();
    curgroupcode.Clear();
    // The cast holds because the same winLose flag made the list a TDcSfList above.
    if (winLose)
        curgroupcode.Setdcsflist(static_cast<const uGroupList::TDcSfList&>(*list));
    else
        curgroupcode.Setdclist(*list);
    curgroupcode.SetCurCodePage(1);
    ShowGroupPage(1);
    if (curgroupcode.Count() == 0)
        ShowInfoBox(this, QStringLiteral("按您设置的条件，没有符合条件的分组！请重新设置！"));
}

// Adds up the bets of all groups, not just those on the current page.
int64_t TfaDcBetBatch::GetTotalCountAfter() const
{
    int64_t total = 0;
    for (const TDcGroup& g : curgroupcode.Groups())
        total += g.Countafter;
    return total;
}

// Empties the row widgets and leaves the groups alone. An oid of -1 marks a row without a group,
// which DeleteGroup ignores.
void TfaDcBetBatch::ClearRows()
{
    for (TDcGroupBetRowGrd* row : lstrows) {
        for (QLabel* l : {row->lblxuhao, row->lblgrpcodes1, row->lblgrpcodes, row->lblgrpcodes2, row->lblgrpbonus,
                          row->lblgrpcount})
            l->clear();
        row->imdel->hide();
        row->oid = -1;
    }
}

void TfaDcBetBatch::ShowAmount(int64_t yuan)
{
    spSkinLabel5->setText(QStringLiteral("<font color=\"#666666\">总金额：</font><b><font color=\"#CE0000\">%1</font></b>"
                                         "<font color=\"#666666\"> 元</font>")
                              .arg(FormatMoney(double(yuan))));
}

// Redraws the rows, the pager and the amount from curgroupcode. After SetCurCodePage the page is
// read back from curgroupcode, so the pager shows the page that was really set and not the
// argument.
void TfaDcBetBatch::ShowGroupPage(int Page)
{
    if (curgroupcode.Count() == 0) {
        ClearRows();
        AGroupPageCount = 0;
        ShowCodePager(spcmbpage, htmlbl1, 0, 0, 1, QStringLiteral("组/"));
        ShowAmount(0);
        return;
    }
    curgroupcode.SetCurCodePage(Page);
    AGroupPageCount = curgroupcode.PageCount();
    ShowCodePager(spcmbpage, htmlbl1, curgroupcode.Count(), curgroupcode.PageCount(), curgroupcode.CurCodePage(),
                  QStringLiteral("组/"));
    // The last page may hold fewer than five groups; without this the unused rows would keep the
    // former page's texts and delete marks.
    ClearRows();
    for (int g = curgroupcode.CurStart(); g <= curgroupcode.CurEnd(); ++g) {
        const TDcGroup& group = curgroupcode.Group(g);
        // g counts through all pages from 0. With five to a page, g = 7 is on page 2, goes to row
        // 2 and is shown as number 8.
        TDcGroupBetRowGrd* row = lstrows[g % Rows];
        row->lblxuhao->setText(QString::number(g + 1));
        QStringList numbers;
        for (int32_t no : group.Code)
            numbers << QString::number(no);
        row->Setgrpcodes(numbers.join(QLatin1Char(',')));
        row->lblgrpbonus->setText(FormatMoney(group.MinBonus, 0) + QStringLiteral("--") + FormatMoney(group.MaxBonus, 0)
                                  + QStringLiteral("元"));
        row->lblgrpcount->setText(QStringLiteral("%1注").arg(group.Countafter));
        row->imdel->show();
        row->oid = g % Rows;
    }
    // A bet costs 2 yuan, and the sum covers all pages: groups of 10, 20 and 5 bets give 35 bets
    // and 70 yuan.
    ShowAmount(2 * GetTotalCountAfter());
}

// oid is the row's position on the current page, 0 to 4, not the group's number. The redraw
// renumbers the rows and updates the amount; with no group left it shows the empty state.
void TfaDcBetBatch::DeleteGroup(QObject*, int oid)
{
    if (oid < 0)
        return;
    curgroupcode.Delete(oid);
    ShowGroupPage(curgroupcode.CurCodePage());
}

void TfaDcBetBatch::spcmbpageChange()
{
    // The index is -1 while the page box has no entry, and then there is no page to show.
    if (spcmbpage->currentIndex() >= 0)
        ShowGroupPage(spcmbpage->currentIndex() + 1);
}

// Drops the groups and brings the rows, the pager and the amount to their empty state. The
// settings and the selected matches are kept.
void TfaDcBetBatch::ClearCode()
{
    TfaBetBatch::ClearCode();
    ClearRows();
    curgroupcode.Clear();
    curgroupcode.SetCount(0);
    AGroupPageCount = 0;
    ShowCodePager(spcmbpage, htmlbl1, 0, 0, 1, QStringLiteral("组/"));
    ShowAmount(0);
}

// =============================================================================================
// The batch purchase

const TDcItem* TfaDcBetBatch::FirstMatch(const TDcGroup& group) const
{
    const TDcItems& chosen = curlot == 2 ? static_cast<const TDcItems&>(selDcSfitms) : selitms;
    const TDcItems& all = curlot == 2 ? static_cast<const TDcItems&>(allDcSfitems) : allitems;
    // group.oid holds positions in the chosen list and group.Code holds match numbers. A missing
    // or out-of-range position leads to the search by number below.
    if (!group.oid.empty() && group.oid.front() >= 0 && group.oid.front() < chosen.Count())
        return chosen.Items(group.oid.front());
    // The group's first member, wherever it is.
    if (group.Code.empty())
        return nullptr;
    // The chosen matches are searched before the full list. The result points to an entry of the
    // frame's lists, or is null when the number is in neither.
    for (const TDcItems* items : {&chosen, &all})
        for (int k = 0; k < items->Count(); ++k)
            if (items->Items(k)->Index == group.Code.front())
                return items->Items(k);
    return nullptr;
}

// Builds the request from curgroupcode and the settings on show. multiple, serFreeMode and
// transMode are the answers from the confirmation dialog.
TBatchFilterForm TfaDcBetBatch::BatchForm(int64_t multiple, int serFreeMode, int transMode) const
{
    TBatchFilterForm f;
    // The groups' own length comes first; the pass type on show is used when that length is 0.
    const int n = curgroupcode.Len() > 0 ? curgroupcode.Len() : ChipMode();
    f.intleap = spedtinstep->toolTip().trimmed();
    // No skips are sent as one zero for each match: n = 4 gives "0,0,0,0".
    if (f.intleap.isEmpty())
        f.intleap = QStringList(n, QStringLiteral("0")).join(QLatin1Char(','));
    f.leap = spndtskipstep->value();
    f.interval = cktime->isChecked() ? IntervalValue() : 0;
    f.multiple = multiple;
    f.mode = n;
    // The win/lose game sends 1 whatever the combo box shows.
    f.makeType = curlot == 2 ? 1 : std::max(0, spskncmbx1->currentIndex());
    f.charge = serFreeMode;
    f.upload = transMode;
    f.issue = issuecur;
    f.ltid = curlot;
    const QString tag = curlot == 2 ? QStringLiteral("SF|") : QStringLiteral("SPF|");
    for (const TDcGroup& g : curgroupcode.Groups()) {
        QStringList numbers;
        for (int32_t no : g.Code)
            numbers << QString::number(no);
        // The last field joins the game's tag, the group's codes and the pass type: for groups of
        // four it begins with "SPF|" or "SF|" and ends in "|4*1".
        f.groups.push_back({numbers.join(QLatin1Char(',')), g.Countafter,
                            tag + g.Selcode + QStringLiteral("|%1*1").arg(n)});
    }
    return f;
}

// Runs the checks from cheap to costly and sends the batch at the end. Each early exit after the
// lock is taken goes through release, or the button would stay disabled. self is tested again
// after the dialogs, because the frame may be destroyed while their event loops run.
void TfaDcBetBatch::spsknbtn1Click()
{
    if (FSubmitting || FBuySlot.Busy())
        return;   // a batch (or its checks) is under way
    // The dialogs below let further clicks and events through, so the flag must be set before the
    // first of them opens.
    FSubmitting = true;
    spsknbtn1->setEnabled(false);
    QPointer<TfaDcBetBatch> self(this);
    // Held until the request has ended, or released where the submit stops before it is sent.
    const auto release = [self] {
        if (!self)
            return;
        self->FSubmitting = false;
        self->spsknbtn1->setEnabled(true);
    };
    // 1. Signed in.
    if (!IsLogin(false) || !self)
        return release();
    // 2, 3. Groups; one group only on the user's word.
    if (curgroupcode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注分组，请先智能分组！"));
        return release();
    }
    if (curgroupcode.Count() == 1) {
        TfrmMessageBoxin hint(this);
        const int answer = UiServices::instance().execDialog(&hint);
        if (!self || answer != mrOk)
            return release();
    }
    // 4. The first chosen match: started, its proxy deadline passed or within 5 minutes.
    const TDcItem* first = FirstMatch(curgroupcode.Group(0));
    // Without a match there is no start time or deadline to test, so the submit stops without a
    // message.
    if (!first)
        return release();
    // The service's time is compared, not the PC's clock, so a wrong local clock does not move the
    // deadline.
    const TDateTime now = GetServerTime();
    if (first->MatchTime < now) {
        ShowErrorBox(this, QStringLiteral("您选择的比赛已经开赛，不能测试或者代购！"));
        return release();
    }
    const TDateTime deadline = ParseDateTime(JsonRead::Text(first->Js(), "dt_dg"), TDateTime());
    // A missing or unreadable "dt_dg" gives an invalid time and is treated like a deadline that
    // has passed.
    if (!deadline.isValid() || deadline < now) {
        ShowErrorBox(this, QStringLiteral("您选择的比赛已过代购截止时间！"));
        return release();
    }
    // With the deadline at 15:00 the question comes from just after 14:55 on; with exactly five
    // minutes left it is not asked. The match is no longer used after this point, so the dialogs
    // that follow cannot leave it dangling.
    if (now.addSecs(kDeadlineWarnSecs) > deadline) {
        const int answer = ShowConfirmBox(this, QStringLiteral("您选择的比赛距离首场比赛代购截止时间还有5分钟，做单过程中可能会造成"),
                                          QStringLiteral("无法完全出票，如未能完成出票，系统将自动撤单。"));
        if (!self || answer != mrOk)
            return release();
    }
    // 5. The bets, and those the filtering really reduces, which the coin fee is charged for.
    int64_t total = 0;
    int64_t charged = 0;
    for (const TDcGroup& g : curgroupcode.Groups()) {
        // A group of 10 bets left from 16 and one of 16 left from 16 give total = 26 but charged =
        // 10.
        total += g.Countafter;
        if (g.Countafter < g.Bets)
            charged += g.Countafter;
    }
    // 7. The coin fee.
    const bool noFee = charged == 0;
    int64_t fee = DgCoinFee(charged, noFee);
    // 8, 9. The confirmation.
    int64_t multiple = 1;
    int serFreeMode = 0, transMode = 1;
    {
        // The block ends the dialog before the balance requests start, so its answers are copied
        // out first.
        TfmDgConfirm d(this, true);
        d.groupcount = curgroupcode.Count();
        d.FL0 = noFee;
        d.Setmultiple(1);
        d.SetNumber(total);
        d.splbl1->show();
        d.spsknchckrdbx1->setText(QStringLiteral("%1Fenlo币").arg(fee));
        d.spsknchckrdbx1->adjustSize();
        d.spsknchckrdbx2->setText(QStringLiteral("每组盈利金额5% (盈利金额 = 税后奖金 — 本金,不盈利不收费)"));
        d.spsknchckrdbx2->adjustSize();
        d.SetTransMode(1);
        const int answer = UiServices::instance().execDialog(&d);
        if (!self || answer != mrOk)
            return release();
        serFreeMode = d.SerFreeMode();
        transMode = d.TransMode();
        multiple = std::max(1, d.multiple());
        // The coin fee is due now just when its option is chosen; otherwise the cost below
        // consists of the bets alone.
        if (!d.spsknchckrdbx1->isChecked())
            fee = 0;   // the profit share owes no coins now
    }
    // 10 - 13. The balances from the service, then each shortage with its top-up.
    if (!RefreshBalancesWaited(this) || !self)
        return release();
    // The stake is bets * 2 yuan * multiple: 26 bets taken 3 times cost 156 yuan. The product is
    // computed in 64 bits because total and multiple are int64_t.
    if (!CoverCost(this, ProxyBuyNeed(total * 2 * multiple, fee), TPayOrder::CashThenCoins) || !self)
        return release();
    // 14. The batch, waited for with the message loop running.
    TJsonReqJob* job = Purchase::BatchFilter(this, BatchForm(multiple, serFreeMode, transMode),
                                             [self](const TBatchFilterResult& r) {
                                                 if (self)
                                                     self->OnBatchDone(r);
                                             });
    // Becomes null if the job object is deleted during Run, where a plain pointer would dangle.
    QPointer<QThread> running(job);
    // release goes along with the job, so from here on the lock is no longer given back by this
    // function itself.
    FBuySlot.Run(job, release);
    // The last step on purpose: the frame may be gone once the message loop has run, so nothing
    // after it may touch a member.
    WaitForRequestThread(running.data());
}

void TfaDcBetBatch::OnBatchDone(const TBatchFilterResult& r)
{
    // Comes before both outcomes so that the message box appears with the normal cursor.
    SetScreenCursorBusy(false);
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    // Books the amounts the service returned, not the fee and cost worked out before sending. A
    // failed batch returns above and books nothing.
    TakePurchaseCharge(r.fl, r.rmb, r.cj);
    ShowSuccessBox(this, QStringLiteral("您的批量代购请求已提交，请在投注记录中查询！"));
}
