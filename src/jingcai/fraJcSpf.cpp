/*
 * Builds the jingcai play page and drives its layouts, settings and issue loading. The constructor
 * makes the controls and commands once; SetDotType, the play-mode tabs and ApplyFilterModelLayout
 * then show, hide and relabel them by DotType and JcFiltType. RefreshIssue starts a load that ends
 * in UpdateGUI, which points curitms into the new list and rebuilds the grid, or in LoadFailed,
 * which empties both. The list is shared under JcUnitLock, and curitms must be reset whenever that
 * list is emptied or freed. Calls that may wait can outlive the page, so a QPointer test follows
 * them.
 */
#include "jingcai/fraJcSpf.h"

#include "jingcai/fraJcBetting.h"
#include "ui/codes/frmEventsPick.h"
#include "ui/codes/frmHelpShow.h"
#include "jingcai/frmJcHelp.h"
#include "jingcai/frmSpfPick.h"
#include "ui/codes/frmrepeatdialog.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uEventDoc.h"
#include "ui/kit/SkinFactory.h"
#include "ui/pages/uPageCommands.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/pages/uPageCodeArea.h"
#include "ui/codes/uPriorityEdit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uJcMatchRows.h"
#include "base/wire/JsonRead.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

// Both are plain aliases set by the page's constructor: the list is owned by FJcList, so nothing
// may be deleted through this pointer.
TJcList* JcMatchList = nullptr;
QMutex* JcUnitLock = nullptr;

namespace {

// The kick-off of an item's "dt_mk" (plan-making deadline); invalid when missing or unreadable.
TDateTime MakeDeadline(const TDcItem& item)
{
    // The default TDateTime() is the fallback, so callers must test isValid() before comparing;
    // UpdateGUI does.
    return ParseDateTime(JsonRead::Text(item.Js(), "dt_mk"), TDateTime());
}

// The key of a priority bound in Config for the play mode.
const char* priorityKey(TJcFiltType mode, bool max)
{
    // Each play mode keeps its own pair of bounds, so switching modes does not overwrite the
    // other's range.
    if (mode == jtHH)
        return max ? "jc_yxz_hhmax" : "jc_yxz_hhmin";
    return max ? "jc_yxz_spfmax" : "jc_yxz_spfmin";
}

} // namespace

// =============================================================================================
// TfaJcSpf: construction

TfaJcSpf::TfaJcSpf(QWidget* AOwner) : TfaPlayPage(AOwner)
{
    setObjectName(QStringLiteral("faJcSpf"));
    // 980 is the left part's 556 plus the 424 of the right-hand frame, the same numbers LayoutLeft
    // uses.
    resize(980, height());

    // Code lists, the unit's lock and match list, the panel list.
    CurCode.SetPageNum(10);
    SoJcCode.SetPageNum(10);
    JcUnitLock = PageUnitLock<TfaJcSpf>();
    FJcList = std::make_unique<TJcList>();
    FJcList->ServerURl = MatchDataUrl + QStringLiteral("jc/spf");
    // Only the address is shared; the destructor has to withdraw it before FJcList goes.
    JcMatchList = FJcList.get();
    // The grid list is the process's one: no panel of an earlier page stays in it.
    MatchGrdList.FreeAll();

    BuildTopBar();
    BuildToolbar();
    BuildGridTitles();

    // Must exist before BuildCodeRows, which puts the code rows on this frame's panel, and before
    // BuildCommands, which wires its buttons.
    faJcSpfFilter1 = TfaBet::Create<TfaJcSpfFilter>(this);
    faJcSpfFilter1->setGeometry(556, 0, 424, height());

    // Code title and rows.
    BuildCodeRows();

    // The league/date picker and the odds-range pick, made once per page.
    JcEventsInputDialog = new TfrmEventPick(this);
    JcSpfPickDialog = new TfmSpfPick(this);

    // Play-mode defaults of the layout.
    if (LotDetType != dtNone) {
        // Starting values only: SetDotType sets JcFiltType again and ApplyFilterModelLayout
        // decides the linking anew.
        JcFiltType = jtSpf;
        JcPickLinked = false;
    } else {
        JcFiltType = jtHH;
        JcPickLinked = true;
    }

    // The betting panel.
    fJcBetting = TfaBet::Create<TfaJcBetting>(this);
    // Takes the same rectangle as the filter frame, so the two must not be shown together; this
    // one starts hidden.
    fJcBetting->setGeometry(556, 0, 424, height());
    fJcBetting->hide();
    // Both lists are emptied together here, as in cbbissueChange, so neither is left holding
    // entries of the other's earlier content.
    fJcBetting->OnClearWebCodes = [this] {
        FcodeJcdz.clear();
        codecambio.clear();
    };
    GlFrame = faJcSpfFilter1;
    DgFrame = fJcBetting;

    // The betting tab only in the direct-betting layout (the priority edits are loaded by
    // SetConfig).
    pgJcSpfDg->setVisible(LotDetType != dtNone);

    // Sales stopped: no proxy-buy button.
    if (SaleStop == 1) {
        faJcSpfFilter1->spSkinButton9->hide();
        fJcBetting->HideBuying();
    }

    // Wiring comes after all controls, frames and the code rows' menu exist, because these methods
    // dereference them without a test.
    BuildCommands();
    ConnectCodeList();
    ConnectCodeIo();
    ConnectMultiples();
    LayoutLeft();
    ClearJcCodes();
}

// The order matters: the grid's rows go first, then the shared pointers, then curitms, and only
// then the list they refer to.
TfaJcSpf::~TfaJcSpf()
{
    // The settings were written by BeforeDestruction while every control existed.
    MatchGrdList.FreeAll();
    // A loader still running works on a fresh list of its own, never on this one.
    if (JcMatchList == FJcList.get()) {
        // Cleared only while it is still this page's list: if another page has been built
        // meanwhile, the globals already belong to it and must stay.
        JcMatchList = nullptr;
        JcUnitLock = nullptr;
    }
    curitms = nullptr;
    FJcList.reset();
}

// The tab order is a contract with the handlers: in pgJcRqSpf index 0 is mixed play and 1
// win/draw/lose, in pgJcSpfDg index 1 asks for the single-match kind. The signals are connected
// after the tabs are added, so filling the bars does not run the handlers.
void TfaJcSpf::BuildTopBar()
{
    spsknlbl1->setText(QStringLiteral("设置投注复式"));
    spsknlbl1->adjustSize();

    pgJcRqSpf = MakeTabBar(sknpnlLtop, "pgJcRqSpf", {QStringLiteral("混合过滤"), QStringLiteral("胜平负过滤")}, {8, 4});
    connect(pgJcRqSpf, &QTabBar::currentChanged, this, &TfaJcSpf::pgJcRqSpfChange);

    pgJcSpfDg = MakeTabBar(sknpnlLtop, "pgJcSpfDg", {QStringLiteral("过关投注"), QStringLiteral("单关投注")}, {150, 4});
    pgJcSpfDg->hide();
    connect(pgJcSpfDg, &QTabBar::currentChanged, this, &TfaJcSpf::pgJcSpfDgChange);
}

void TfaJcSpf::BuildToolbar()
{
    const TIssueToolbar bar = MakeIssueToolbar(sknpnlL);
    spSkinPanel2 = bar.panel;
    lblissue = bar.label;
    cbbissue = bar.issue;
    btnclearselect = bar.Tool("btnclearselect", QStringLiteral("清空场次"));
    btnmachine = bar.Tool("btnmachine", QStringLiteral("机选场次"));
    btnmatchevent = bar.Tool("btnmatchevent", QStringLiteral("赛事选择"));
    btnspfpick = bar.Tool("btnspfpick", QStringLiteral("赔率筛选"));
    btnexperts = bar.Tool("btnexperts", QStringLiteral("专家推荐"));
    btnrefresh = bar.Tool("btnrefresh", QStringLiteral("刷新"));
    btnregain = bar.Tool("btnregain", QStringLiteral("复盘"));
    btnguide = bar.Tool("btnguide", QStringLiteral("过滤引导"));
    bar.Finish();
    // Hidden at the start; ApplyFilterModelLayout shows both again for mixed play.
    btnguide->hide();
    btnrefresh->hide();
    // The lambda drops the index the signal carries; cbbissueChange reads the box itself.
    connect(cbbissue, &QComboBox::currentIndexChanged, this, [this] { cbbissueChange(); });
    connect(btnguide, &QPushButton::clicked, this, &TfaJcSpf::ShowGuide);

    pnlyxz = MakePanel(sknpnlL, "pnlyxz", QStringLiteral("panel"));
    auto* yrow = new QHBoxLayout(pnlyxz);
    yrow->setContentsMargins(8, 2, 8, 2);
    yrow->setSpacing(4);
    lblyxz = MakeLabel(pnlyxz, QStringLiteral("优先值："), QRect());
    spnedtyx1 = new QLineEdit(pnlyxz);
    spnedtyx1->setObjectName(QStringLiteral("spnedtyx1"));
    spnedtyx1->setFixedWidth(56);
    lblyxzto = MakeLabel(pnlyxz, QStringLiteral("—"), QRect());
    spnedtyx2 = new QLineEdit(pnlyxz);
    spnedtyx2->setObjectName(QStringLiteral("spnedtyx2"));
    spnedtyx2->setFixedWidth(56);
    btnyxzok = MakeButton(pnlyxz, "btnyxzok", QStringLiteral("确定"), QRect());
    btnyxzok->setFixedHeight(22);
    btnyxzhelp = MakeHelpButton(pnlyxz, "btnyxzhelp", QPoint(0, 0), [] { ShowJcHelp(4); });
    ckEnd = new SkinCheckBox(QStringLiteral("已截止"), pnlyxz);
    ckEnd->setObjectName(QStringLiteral("ckEnd"));
    ckEnd->setFocusPolicy(Qt::NoFocus);
    cksp = new SkinCheckBox(QStringLiteral("竞彩赔率"), pnlyxz);
    cksp->setObjectName(QStringLiteral("cksp"));
    cksp->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{lblyxz, spnedtyx1, lblyxzto, spnedtyx2, btnyxzok, btnyxzhelp})
        yrow->addWidget(w);
    // The stretch keeps the two check boxes at the right edge. SetDotType hides the range controls
    // in direct betting but leaves these two boxes alone.
    yrow->addStretch(1);
    yrow->addWidget(ckEnd);
    yrow->addSpacing(8);
    yrow->addWidget(cksp);
}

void TfaJcSpf::BuildCodeRows()
{
    QWidget* panel = faJcSpfFilter1->sknpnlcode;
    GrdCodeTitle = new TJcCodeTitleGrd(panel);
    GrdCodeTitle->setObjectName(QStringLiteral("GrdCodeTitle"));
    GrdCodeTitle->move(0, 0);
    // Made before the rows because MakeCodeRows takes it as their pop-up; its entries are added
    // later, in BuildCommands, once the actions exist.
    pmncode = new QMenu(this);
    pmncode->setObjectName(QStringLiteral("pmncode"));
    lstCodeRow = MakeCodeRows<TJcCodeRowGrd>(panel, GrdCodeTitle, TfaJcSpfFilter::CodeRows, TfaJcSpfFilter::CodeRowStep, pmncode);
}

// Creates the actions first, then ties buttons, frames and menus to them. Enabling, disabling or
// hiding should be done on the action, since several controls hang on the same one.
void TfaJcSpf::BuildCommands()
{
    actselect = AddPageAction(this, "actselect", QStringLiteral("智能过滤"), {});
    actselectHH = AddPageAction(this, "actselectHH", QStringLiteral("竞彩混合过滤"), {});
    actTest = AddPageAction(this, "actTest", QStringLiteral("我要测试"), {});
    actbuy = AddPageAction(this, "actbuy", QStringLiteral("我要保存"), {});
    actShopping = AddPageAction(this, "actShopping", QStringLiteral("我要代购"), {});
    acthemai = AddPageAction(this, "acthemai", QStringLiteral("发起合买"), {});
    actMachineSel = AddPageAction(this, "actMachineSel", QStringLiteral("机选场次"), Qt::Key_F5);
    actDistribution = AddPageAction(this, "actDistribution", QStringLiteral("投注分布"), Qt::Key_F9);
    actfilter = AddPageAction(this, "actfilter", QStringLiteral("后续过滤"), Qt::Key_F8);
    actpickcode = AddPageAction(this, "actpickcode", QStringLiteral("号码提取"), QKeySequence(Qt::CTRL | Qt::Key_F));
    actGetDescription = AddPageAction(this, "actGetDescription", QStringLiteral("获取描述"), QKeySequence(Qt::CTRL | Qt::Key_G));
    actSaveCode = AddPageAction(this, "actSaveCode", QStringLiteral("号码保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actDuiJiang = AddPageAction(this, "actDuiJiang", QStringLiteral("复盘兑奖"), QKeySequence(Qt::CTRL | Qt::Key_R));
    actDeleteCode = AddPageAction(this, "actDeleteCode", QStringLiteral("删除选中号码"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actClearCode = AddPageAction(this, "actClearCode", QStringLiteral("清空号码"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actcopy = AddPageAction(this, "actcopy", QStringLiteral("复制号码"), QKeySequence(Qt::CTRL | Qt::Key_C));
    actpaste = AddPageAction(this, "actpaste", QStringLiteral("粘贴号码"), QKeySequence(Qt::CTRL | Qt::Key_V));
    actEntryMatch = AddPageAction(this, "actEntryMatch", QStringLiteral("录入场次"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    actExperts = AddPageAction(this, "actExperts", QStringLiteral("专家推荐"), Qt::Key_F10);
    actTessaro = AddPageAction(this, "actTessaro", QStringLiteral("投注机出票"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actBettingTips = AddPageAction(this, "actBettingTips", QStringLiteral("过滤小技巧"), Qt::Key_F12);
    actmatchevent = AddPageAction(this, "actmatchevent", QStringLiteral("赛事选择"), Qt::Key_F6);
    actspfpick = AddPageAction(this, "actspfpick", QStringLiteral("赔率筛选"), Qt::Key_F11);
    actclearselect = AddPageAction(this, "actclearselect", QStringLiteral("清空场次"), Qt::Key_F3);
    actrefresh = AddPageAction(this, "actrefresh", QStringLiteral("刷新"), Qt::Key_F4);
    actregain = AddPageAction(this, "actregain", QStringLiteral("复盘"), Qt::Key_F2);
    actriskrate = AddPageAction(this, "actriskrate", QStringLiteral("计算盈利率跟风险"), Qt::Key_F7);
    acthhriskrate = AddPageAction(this, "acthhriskrate", QStringLiteral("混合过滤收益"), QKeySequence(Qt::CTRL | Qt::Key_B));
    actdaoru = AddPageAction(this, "actdaoru", QStringLiteral("号码导入"), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Kept because mixed play removes the shortcut from the action; ApplyFilterModelLayout gives
    // it back from here.
    FDistributionKey = actDistribution->shortcut();

    connect(actclearselect, &QAction::triggered, this, &TfaJcSpf::actclearselectExecute);
    connect(actrefresh, &QAction::triggered, this, &TfaJcSpf::actrefreshExecute);
    connect(actregain, &QAction::triggered, this, &TfaJcSpf::actregainExecute);
    connect(actmatchevent, &QAction::triggered, this, &TfaJcSpf::actmatcheventExecute);
    connect(actspfpick, &QAction::triggered, this, &TfaJcSpf::actspfpickExecute);
    connect(ckEnd, &QCheckBox::clicked, this, &TfaJcSpf::ckEndClick);
    connect(cksp, &QCheckBox::clicked, this, &TfaJcSpf::ckspClick);
    connect(btnyxzok, &QPushButton::clicked, this, &TfaJcSpf::sknbtnyxzClick);
    UsePriorityFilter(spnedtyx1);
    UsePriorityFilter(spnedtyx2);
    // Changes made in a frame reach the grid's rows.
    faJcSpfFilter1->OnMatchChange = TMatchChangeEvent(this, &TfaJcSpf::DoMatchChange);
    fJcBetting->OnMatchChange = TMatchChangeEvent(this, &TfaJcSpf::DoMatchChange);

    // Buttons raise their command; a button is usable exactly when its command is.
    const auto bind = BindCommandButton;
    bind(btnclearselect, actclearselect);
    bind(btnmachine, actMachineSel);
    bind(btnmatchevent, actmatchevent);
    bind(btnspfpick, actspfpick);
    bind(btnexperts, actExperts);
    bind(btnrefresh, actrefresh);
    bind(btnregain, actregain);
    TfaJcSpfFilter* f = faJcSpfFilter1;
    f->BindPlanCommands({actselect, actTest, actbuy, actShopping, acthemai, actDistribution, actDeleteCode, actfilter});

    // "结果处理"
    pmnresult = new QMenu(this);
    pmnresult->setObjectName(QStringLiteral("pmnresult"));
    pmnresult->addActions({actGetDescription, actpickcode, actdaoru, actDuiJiang, actTessaro});
    // Opens directly below the button: the point (0, button height) is turned into screen
    // coordinates when clicked, so it follows a moved window.
    connect(f->btnresult, &QPushButton::clicked, this,
            [this, f] { pmnresult->popup(f->btnresult->mapToGlobal(QPoint(0, f->btnresult->height()))); });
    // The code rows' pop-up: its last entry is captioned "我要合买".
    pmncode->addActions({actDeleteCode, actClearCode, actTessaro, actGetDescription, actDistribution, actfilter, actTest,
                         actbuy, actShopping});
    // A separate action is needed for the different caption. It forwards its trigger to acthemai
    // and copies its enabled state, once now and then on each change, so the two cannot disagree.
    QAction* joint = pmncode->addAction(QStringLiteral("我要合买"));
    joint->setObjectName(QStringLiteral("mnhemai"));
    joint->setEnabled(acthemai->isEnabled());
    connect(joint, &QAction::triggered, acthemai, &QAction::trigger);
    connect(acthemai, &QAction::enabledChanged, joint, &QAction::setEnabled);
    // Stays hidden until RefreshIssue sets it from GetAllowregain().
    actDuiJiang->setVisible(false);
    WireSelection();
    WirePlans();
    WireRecommendation();
    connect(actExperts, &QAction::triggered, this, &TfaJcSpf::actExpertsExecute);
    WireBuying();
}

// Stacks the left part from fixed heights: top bar 33, toolbar 30, priority range 28, titles 26,
// which puts the grid at 33 + 30 + 28 + 26 = 117. A page 600 high leaves the grid 483; below 117
// the max keeps its height at 0 instead of negative. A changed height has to be carried into every
// later offset.
void TfaJcSpf::LayoutLeft()
{
    sknpnlL->setGeometry(0, 0, 556, height());
    spSkinPanel2->setGeometry(0, 33, 556, 30);
    pnlyxz->setGeometry(0, 63, 556, 28);
    pnltitle->setGeometry(0, 91, 556, 26);
    scbgrid->setGeometry(0, 117, 556, std::max(0, height() - 117));
    faJcSpfFilter1->setGeometry(556, 0, 424, height());
    fJcBetting->setGeometry(556, 0, 424, height());
}

void TfaJcSpf::resizeEvent(QResizeEvent* e)
{
    TfaLottery::resizeEvent(e);
    LayoutLeft();
}

// =============================================================================================
// Settings

void TfaJcSpf::GetConfig()
{
    // The direction is from the page into Config; SetConfig goes the other way. The multiple is
    // read from the betting panel's spin box, not from MultiCode, so the user's last entry is what
    // is stored.
    Config["JcDgTransModal"] = DgTransModal;
    Config["MultiCode100"] = fJcBetting->spsknspndtmultiple->value();
    GetCfgJcYXZ();
}

void TfaJcSpf::SetConfig()
{
    DgTransModal = Config.value("JcDgTransModal", 0);
    MultiCode = Config.value("MultiCode100", 0);
    // A missing entry and a stored 0 look the same here, and both become 10.
    if (MultiCode == 0)
        MultiCode = 10;
    fJcBetting->spsknspndtmultiple->setValue(MultiCode);
    SetCfgJcYXZ();
}

void TfaJcSpf::GetConfig_Local()
{
    // These counters tell IssueJobDone whether the first-run guide has been shown; storing them
    // keeps it from coming up again in later sessions.
    Config_local["HelpShowJC"] = Fhelpshowtype;
    Config_local["HelpShowDG"] = Fhelpshowtype_dg;
}

void TfaJcSpf::setConfig_Local()
{
    Fhelpshowtype = Config_local.value("HelpShowJC", 0);
    Fhelpshowtype_dg = Config_local.value("HelpShowDG", 0);
}

// Stores the edits under the key of the current JcFiltType, so it has to run before the mode is
// changed. The text is stored as typed, without a number check.
void TfaJcSpf::GetCfgJcYXZ()
{
    // The range belongs to the filtering layout on show.
    if (DotType() != dtNone)
        return;
    Config[priorityKey(JcFiltType, false)] = spnedtyx1->text().toStdString();
    Config[priorityKey(JcFiltType, true)] = spnedtyx2->text().toStdString();
}

void TfaJcSpf::SetCfgJcYXZ()
{
    // In direct betting the range edits are hidden, so their texts are left as they are.
    if (DotType() != dtNone)
        return;
    const bool mixed = JcFiltType == jtHH;
    // The limits array holds lowest and highest for mixed play at 0 and 1, and for win/draw/lose
    // at 2 and 3; they fill in when Config has no entry for the mode.
    const QString min = JcPriorityLimits[mixed ? 0 : 2];
    const QString max = JcPriorityLimits[mixed ? 1 : 3];
    spnedtyx1->setText(QString::fromStdString(Config.value<std::string>(priorityKey(JcFiltType, false), min.toStdString())));
    spnedtyx2->setText(QString::fromStdString(Config.value<std::string>(priorityKey(JcFiltType, true), max.toStdString())));
}

// =============================================================================================
// Layouts

QString TfaJcSpf::GetSelectCode()
{
    return QString();
}

// The base call comes first and may wait for a load, during which the page can be destroyed; no
// member may be touched before the self test. The rest sets visibility by direct betting or not,
// then leaves the play-mode part to ApplyFilterModelLayout.
void TfaJcSpf::SetDotType(TBetLotDetType value)
{
    QPointer<TfaJcSpf> self(this);
    TfaLottery::SetDotType(value);
    if (!self)
        return;   // the load waited and the page went meanwhile
    btnguide->hide();
    btnrefresh->hide();
    const bool dg = value == dtDaiGo;
    // Direct betting: no replay, no experts, no priority range, no play-mode tabs.
    btnregain->setVisible(!dg);
    btnexperts->setVisible(!dg);
    spsknstdlbl10->setVisible(!dg);
    spSkinLabel7->setVisible(!dg);
    pgJcRqSpf->setVisible(!dg);
    for (QWidget* w : std::initializer_list<QWidget*>{lblyxz, spnedtyx1, lblyxzto, spnedtyx2, btnyxzok, btnyxzhelp})
        w->setVisible(!dg);
    splblsp->setVisible(dg);
    splbl4->setVisible(dg);
    spsknlbl1->setVisible(dg);
    pgJcSpfDg->setVisible(dg);
    // Mixed play is the start for either layout; ApplyFilterModelLayout turns it into
    // win/draw/lose when BRecomendar is false.
    JcFiltType = jtHH;
    SetSkin(sknpnlLtop, QStringLiteral("level1panel"));
    SetSkin(sklblservertime, QStringLiteral("label"));
    ApplyFilterModelLayout();
}

void TfaJcSpf::SetCodeCellsReadOnly(bool readOnly)
{
    for (TJcCodeRowGrd* row : lstCodeRow)
        for (TJcCodeCell* cell : row->lstcodelabel)
            cell->setReadOnly(readOnly);
}

// Brings controls, shortcut and linking in line with JcFiltType, and may change JcFiltType itself,
// so callers should read the mode afterwards. BRecomendar works as a one-time switch: when false
// it forces jtSpf here, and the win/draw/lose branch sets it back to true, so the next call keeps
// the mode it is given.
void TfaJcSpf::ApplyFilterModelLayout()
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    f->spsknbtn3->hide();
    if (!BRecomendar)
        JcFiltType = jtSpf;
    // The main window's filter-model tab to the recommendation; its change handler does the
    // frame's part, clears the picks and links the two lines of a row.
    if (TLotteryHost* host = LotteryHost())
        host->SetJcFilterModel(0);
    f->pnlsysrecom->show();
    f->pnlnone->hide();
    // Direct betting also passes through here; this flag separates it where win/draw/lose play
    // differs between the layouts.
    const bool filtering = DotType() == dtNone;
    if (JcFiltType == jtHH) {
        // Mixed play.
        JcPickLinked = true;
        {
            // Without the blocker, moving the tab would run pgJcRqSpfChange, which clears the
            // codes and calls this method again.
            const QSignalBlocker block(pgJcRqSpf);
            pgJcRqSpf->setCurrentIndex(0);
        }
        f->spscrb3->hide();
        f->spscrb4->hide();
        f->btnDistribution->hide();
        f->spSkinButton5->hide();
        f->spSkinPanel5->setText(QString());
        f->lblreccount->show();
        // The key is taken off and the action hidden, so distribution cannot be reached by F9 in
        // mixed play.
        actDistribution->setShortcut(QKeySequence());
        actDistribution->setVisible(false);
        SetCodeCellsReadOnly(true);
        btnspfpick->hide();
        btnexperts->hide();
        btnmachine->show();
        btnrefresh->show();
        btnguide->show();
        ShowOutcomeTitles();
    } else {
        // Win/draw/lose play.
        JcPickLinked = filtering;
        // In win/draw/lose play the two lines of a row are linked only in the filtering layout; in
        // direct betting they are picked independently.
        f->spscrb3->show();
        f->spscrb4->show();
        f->btnDistribution->show();
        f->spSkinButton5->show();
        f->spSkinPanel5->setText(QStringLiteral("过滤结果"));
        f->lblreccount->hide();
        actDistribution->setShortcut(FDistributionKey);
        actDistribution->setVisible(true);
        SetCodeCellsReadOnly(false);
        btnspfpick->show();
        btnguide->hide();
        btnexperts->setVisible(filtering);
        ShowOutcomeTitles();
        BRecomendar = true;
    }
}

// Switches the play mode in a fixed order: save the old range, change the mode, load the new
// range, adapt the layout, rebuild the grid, drop the codes. The title panel is hidden meanwhile,
// so its captions change out of sight.
void TfaJcSpf::pgJcRqSpfChange(int index)
{
    SetScreenCursorBusy(true);
    pnltitle->hide();
    // Must precede the mode change. Going from mixed to win/draw/lose, the edits are saved under
    // jc_yxz_hhmin and jc_yxz_hhmax; one line later they would overwrite the jc_yxz_spf pair.
    GetCfgJcYXZ();
    JcFiltType = index == 0 ? jtHH : jtSpf;
    ShowOutcomeTitles();
    SetCfgJcYXZ();
    ApplyFilterModelLayout();
    // Reads the play mode and the range on show, so both have to be final by now.
    BuildGridOnShow();
    ClearCode();
    pnltitle->show();
    SetScreenCursorBusy(false);
}

// The page does not change itself: it asks the host for the other kind, in direct betting either
// way. Without a host the click has no effect.
void TfaJcSpf::pgJcSpfDgChange(int index)
{
    if (TLotteryHost* host = LotteryHost())
        host->RequestKind(index == 1 ? LotKind::JcDg : LotKind::Jc, dtDaiGo, true);
}

// =============================================================================================
// Issue box, replay, refresh

void TfaJcSpf::cbbissueChange()
{
    if (cbbissue->currentIndex() < 0)
        return;   // the box was emptied: no issue was chosen
    // A false result ends the handling here, leaving codes and frame as they were.
    if (!IssueChosen(cbbissue->currentIndex(), DotType() != dtDaiGo))
        return;
    ClearJcCodes();
    FcodeJcdz.clear();
    codecambio.clear();
    // An empty item list with an empty text tells the frame on show that no match is chosen any
    // more.
    if (curFrame) {
        const TJcItems none;
        curFrame->ChangeMatch(&none, QString());
    }
}

void TfaJcSpf::actregainExecute()
{
    AskReplayIssue(cbbissue);
}

void TfaJcSpf::actrefreshExecute()
{
    // Forgets the remembered picks before the load, so the reloaded grid is not compared with
    // those of the old one.
    selectspflist.clear();
    QPointer<TfaJcSpf> self(this);
    RefreshIssue();
    // RefreshIssue may destroy the page while it waits; the clean-up below works on members and
    // would then touch freed memory.
    if (!self)
        return;
    ClearSelectionLists();
    // A count of 0 disables the pass choices, matching the selection lists just emptied.
    UpdateChipModes(0);
    ClearJcCodes();
}

void TfaJcSpf::actclearselectExecute()
{
    ClearCheck();
}

void TfaJcSpf::RefreshIssue()
{
    actDuiJiang->setVisible(GetAllowregain());
    const QString issue = IssueToLoad(cbbissue);
    QPointer<TfaJcSpf> self(this);
    // The callbacks hold the guarded pointer and their own copy of the issue, so a late reply
    // neither reaches a destroyed page nor loses track of which issue it was for.
    StartIssueLoad<TJcList>(
        *FJcList, JcUnitLock, issue, SetPageListDefaults<TJcList>,
        [self, issue] {
            if (self)
                self->UpdateGUI(issue);
        },
        spSkinPanel2,
        [self, issue](const QString&) {
            if (self)
                self->LoadFailed(issue);
        });
}

// An empty issue means none was named in the request: the stale check is then skipped and the
// issue box is refilled from scratch. The lock covers the reading of the list and the grid build;
// ClearCode runs after it is released.
void TfaJcSpf::UpdateGUI(const QString& issue)
{
    {
        QMutexLocker lock(JcUnitLock);
        // If issue A was requested and the box now shows B, the reply for A is dropped before
        // anything on the page changes.
        if (!issue.isEmpty() && issue != cbbissue->currentText())
            return;   // the user chose another issue meanwhile
        if (issue.isEmpty()) {
            // Blocked so that emptying the box does not count as the user choosing an issue.
            const QSignalBlocker block(cbbissue);
            cbbissue->clear();
        }
        // Points into FJcList and is not a copy, so it holds only until the list is swapped or
        // freed; LoadFailed and the destructor reset it for that reason.
        curitms = &FJcList->AllItems();
        if (curitms->IsEmpty()) {
            FreeMatchGrid();
        } else {
            FIssue = FJcList->Issue();
            Setissuecur(FIssue);
            jseventpick = BuildEventDoc(curitms->All(), JcEventRule(GetAllowregain()));
            {
                // Ended matches show once the last one can no longer be planned.
                const TDateTime last = MakeDeadline(*curitms->Items(curitms->Count() - 1));
                SkinCheckBox::ClickGuard guard(ckEnd);
                // With a last deadline of 22:00, the box is unticked at server time 21:00 and
                // ticked at 22:00 or later; an invalid deadline also ticks it. This must happen
                // before BuildGridOnShow, which reads the box. The guard is held while code sets
                // the tick.
                ckEnd->setCheckedByCode(!(last.isValid() && last > GetServerTime()));
            }
            BuildGridOnShow();
        }
        RefillIssueBox(cbbissue, FJcList->Issues());
    }
    // The new grid has no picks: neither has the page.
    ClearCode();
}

void TfaJcSpf::LoadFailed(const QString& issue)
{
    {
        // The list and the grid are empty after a failure; the issue box is refilled only by a
        // load that returns issues.
        QMutexLocker lock(JcUnitLock);
        // Swapping leaves the page's list empty, and the old items are destroyed with the local at
        // the end of this block; curitms is therefore reset right after it.
        TJcList empty;
        FJcList->Swap(empty);
    }
    curitms = nullptr;
    FreeMatchGrid();
    // After a failed load of a named issue the box keeps its entries, so the user can choose
    // another one; only a load without an issue empties it.
    if (issue.isEmpty()) {
        const QSignalBlocker block(cbbissue);
        cbbissue->clear();
    }
    ClearCode();
}

void TfaJcSpf::IssueJobDone(QObject* Sender)
{
    TfaLottery::IssueJobDone(Sender);
    // The first-run guide, once per layout; shown once the load has handed back (its toolbar
    // enabled again), while the page still exists.
    bool show = false;
    // Each layout has its own counter: direct betting goes from 0 to 1, filtering from 0 or 1 to
    // 2. The counter is raised before the guide opens, so a second load finishing in between does
    // not queue it twice.
    if (DotType() == dtDaiGo) {
        show = Fhelpshowtype_dg == 0;
        if (show)
            Fhelpshowtype_dg = 1;
    } else {
        show = Fhelpshowtype == 0 || Fhelpshowtype == 1;
        if (show)
            Fhelpshowtype = 2;
    }
    // With this as the context object, Qt drops the pending call if the page is destroyed first.
    if (show)
        QTimer::singleShot(0, this, &TfaJcSpf::ShowGuide);
}

void TfaJcSpf::ShowGuide()
{
    // Direct betting opens guide 3, the filtering layout guide 2; the page's own window stands in
    // as parent when there is no host.
    ShowHelpGuide(LotteryHost() ? LotteryHost()->HostWindow() : window(), DotType() == dtDaiGo ? 3 : 2);
}
