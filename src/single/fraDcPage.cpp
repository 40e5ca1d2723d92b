/*
 * Carries the shared behaviour of the single-match pages, with a TDcPageProfile deciding which
 * controls, commands and filters a page has. A concrete page owns the match list and starts its
 * load; the result enters through UpdateGUI or LoadFailed, curitms is pointed at the list, and
 * LoadMatchRows turns it into day panels with rows. Ticks in the rows lead to UpdateSelection,
 * unless bupdatecode is off during bulk changes. Filter changes rebuild the grid from the same
 * list without a new load. The pieces built in the constructor depend on each other, so their
 * order matters.
 */
#include "single/fraDcPage.h"

#include "single/fraDcBetBatch.h"

#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uEventDoc.h"
#include "ui/codes/frmDcHelp.h"
#include "ui/codes/frmEventsPick.h"
#include "ui/codes/frmHelpShow.h"
#include "ui/codes/uPriorityEdit.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uTspSkinTrackEditVirtual.h"
#include "ui/pages/uPageCommands.h"
#include "ui/pages/uMatchGridArea.h"
#include "ui/pages/uTimeColumn.h"
#include "ui/pages/uPageCodeArea.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uDcMatchRows.h"
#include "ui/rows/uScoreRows.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

// Both the grouping of rows and the day captions use this one value, so a panel's caption agrees
// with the matches placed in it.
const QTime TfaDcPage::DayStart = QTime(10, 0);
const QString TfaDcPage::DanHeader = QStringLiteral(
    "<P align=\"center\"><FONT color=\"#9F1531\" >胆</FONT><FONT size=\"6\" face=\"Tahoma\" color=\"#9F1531\" >▼</FONT></P>");
const QString TfaDcPage::ResHeader = QStringLiteral("<P align=\"center\"><FONT color=\"#9F1531\" >彩果</FONT></P>");

namespace {
constexpr int kDcLeftWidth = 556;
constexpr int kDcTopBar = 33;
constexpr int kDcToolHeight = 30;
constexpr int kOptionHeight = 28;
constexpr int kDcTitleHeight = 26;
} // namespace

// =============================================================================================
// Sale days

QDate TfaDcPage::SaleDay(const TDateTime& kickoff)
{
    return EventSaleDay(kickoff, DayStart);
}

QString TfaDcPage::SaleDayCaption(const QDate& day)
{
    return ::SaleDayCaption(day, DayStart);
}

// =============================================================================================
// Construction

TfaDcPage::TfaDcPage(QWidget* AOwner, const TDcPageProfile& profile) : TfaPlayPage(AOwner), FProfile(profile)
{
    // 1. Width and the grid's starting kinds (the fields' initialisers).
    resize(980, height());
    // 2. The code list, ten codes a page.
    CurCode.SetPageNum(10);
    // 3. The list and its lock are the page's (see RefreshIssue of each page). 4. The grid list is
    // the process's one: no panel of an earlier page stays in it.
    MatchGrdList.FreeAll();
    selectspflist.clear();

    // These five fill the left side. The filter frame must follow before BuildCodeRows, which puts
    // its rows inside that frame, and BuildCommands must come after both, since it binds the
    // frame's buttons and fills the menu made with the code rows.
    BuildTopBar();
    BuildToolbar();
    BuildOptions();
    BuildTitles();
    BuildGrid();

    // The highest pass type tells the score pages from the others: up to 3 gets the score filter
    // frame, above that the general one.
    if (FProfile.passMax <= 3)
        fdcspfltr1 = TfaBet::Create<TfaDcBfFilter>(this);
    else
        fdcspfltr1 = TfaBet::Create<TfaDcSpfFilter>(this);
    // 5. The code title and the ten code rows.
    BuildCodeRows();
    // 7. The league and date picker.
    DcEventsInputDialog = new TfrmEventPick(this);
    // 8. The filter frame, and the batch frame hidden until batch betting.
    GlFrame = fdcspfltr1;
    fdcspfltr1->OnMatchChange = TMatchChangeEvent(this, &TfaDcPage::DoMatchChange);
    // On pages without batch betting fDcBetbatch stays unset, so each later use of it tests the
    // pointer first.
    if (FProfile.batch) {
        fDcBetbatch = TfaBet::Create<TfaDcBetBatch>(this);
        fDcBetbatch->hide();
        BatchFrame = fDcBetbatch;
        fDcBetbatch->OnMatchChange = TMatchChangeEvent(this, &TfaDcPage::DoMatchChange);
    }
    // 9. First load not done yet; the counts at the last pass-type update 0.
    FirstLoadDone = false;
    FOldCurrentSel = FOldCurrentDanSel = 0;
    // 10. Sales stopped: no proxy-buy button.
    if (SaleStop == 1) {
        fdcspfltr1->spSkinButton9->hide();
        if (fDcBetbatch)
            fDcBetbatch->spsknbtn1->hide();
    }

    BuildCommands();
    WireSelection();
    WireCodeList();
    WirePlans();
    WireBuying();
    WireFollowUp();
    // The first layout waits until the filter and batch frames exist, because LayoutLeft places
    // them too.
    LayoutLeft();
    DropCodes();
}

TfaDcPage::~TfaDcPage()
{
    // The settings were written by BeforeDestruction while every control existed.
    MatchGrdList.FreeAll();
    // Members of the concrete page, such as TfaDcBf's FList, are destroyed before this base
    // destructor runs, so the pointer no longer leads to a live list.
    curitms = nullptr;
}

void TfaDcPage::BuildTopBar()
{
    spsknlbl1->setText(FProfile.title);
    spsknlbl1->adjustSize();
    if (!FProfile.scoreTab)
        return;
    // The tab takes the place of the page's caption.
    spsknlbl1->hide();
    pgDcSpfScore = MakeTabBar(sknpnlLtop, "pgDcSpfScore", {QStringLiteral("胜平负"), QStringLiteral("比分")}, {8, 4});
    pgDcSpfScore->setCurrentIndex(FProfile.kind == LotKind::DcBf ? 1 : 0);
    // The tab stays disabled until UpdateGUI has shown a list with matches, and BeginRefresh
    // disables it again for each load.
    pgDcSpfScore->setEnabled(false);
    connect(pgDcSpfScore, &QTabBar::tabBarClicked, this, [this](int index) {
        const uint8_t kind = index == 1 ? LotKind::DcBf : LotKind::DcSpf;
        // The host posts the switch, which frees this page.
        if (TLotteryHost* host = LotteryHost(); host && kind != FProfile.kind)
            host->RequestKind(kind, dtNone, false);
    });
}

void TfaDcPage::BuildToolbar()
{
    const TIssueToolbar bar = MakeIssueToolbar(sknpnlL);
    spSkinPanel2 = bar.panel;
    cbbissue = bar.issue;
    btnmatchevent = bar.Tool("btnmatchevent", QStringLiteral("赛事选择"));
    btnclearselect = bar.Tool("btnclearselect", QStringLiteral("清空场次"));
    btnmachine = bar.Tool("btnmachine", QStringLiteral("机选场次"));
    btnrefresh = bar.Tool("btnrefresh", QStringLiteral("刷新"));
    btnregain = bar.Tool("btnregain", QStringLiteral("复盘"));
    btnadvanced = bar.Tool("btnadvanced", QStringLiteral("高级选项 ▾"));
    spskinhelp = bar.Tool("spskinhelp", QStringLiteral("过滤引导"));
    bar.Finish();
    // The button only opens the menu of copy, paste and match entry, so it is shown when the page
    // has at least one of these.
    btnadvanced->setVisible(FProfile.clipboard || FProfile.entry);
    spskinhelp->setVisible(!FProfile.guideKey.isEmpty());
    connect(cbbissue, &QComboBox::currentIndexChanged, this, [this] { cbbissueChange(); });
    connect(spskinhelp, &QPushButton::clicked, this, &TfaDcPage::ShowGuide);
}

void TfaDcPage::BuildOptions()
{
    pnloption = MakePanel(sknpnlL, "pnloption", QStringLiteral("panel"));
    auto* row = new QHBoxLayout(pnloption);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);
    ckEnd = new SkinCheckBox(QStringLiteral("已截止"), pnloption);
    ckEnd->setObjectName(QStringLiteral("ckEnd"));
    ckEnd->setFocusPolicy(Qt::NoFocus);
    cksp = new SkinCheckBox(QStringLiteral("参考SP"), pnloption);
    cksp->setObjectName(QStringLiteral("cksp"));
    cksp->setFocusPolicy(Qt::NoFocus);
    lblrq = MakeLabel(pnloption, QStringLiteral("让球："), QRect());
    cmbrq = new QComboBox(pnloption);
    cmbrq->setObjectName(QStringLiteral("cmbrq"));
    cmbrq->setFocusPolicy(Qt::NoFocus);
    cmbrq->addItems({QStringLiteral("全部"), QStringLiteral("让球"), QStringLiteral("非让球")});
    lblyxz = MakeLabel(pnloption, QStringLiteral("优先："), QRect());
    spnedtyx1 = new QLineEdit(pnloption);
    spnedtyx1->setObjectName(QStringLiteral("spnedtyx1"));
    spnedtyx1->setFixedWidth(52);
    lblyxzto = MakeLabel(pnloption, QStringLiteral("——"), QRect());
    spnedtyx2 = new QLineEdit(pnloption);
    spnedtyx2->setObjectName(QStringLiteral("spnedtyx2"));
    spnedtyx2->setFixedWidth(52);
    sknbtnyxz = MakeButton(pnloption, "sknbtnyxz", QStringLiteral("确定"), QRect());
    sknbtnyxz->setFixedHeight(22);
    sknbtnyxzhelp = MakeHelpButton(pnloption, "sknbtnyxzhelp", QPoint(0, 0), [] { ShowDcHelp(5); });
    UsePriorityFilter(spnedtyx1);
    UsePriorityFilter(spnedtyx2);
    for (QWidget* w : std::initializer_list<QWidget*>{ckEnd, cksp, lblrq, cmbrq})
        row->addWidget(w);
    row->addSpacing(8);
    for (QWidget* w : std::initializer_list<QWidget*>{lblyxz, spnedtyx1, lblyxzto, spnedtyx2, sknbtnyxz, sknbtnyxzhelp})
        row->addWidget(w);
    row->addStretch(1);
    // The filter controls are created on every page and merely hidden where the profile has no
    // such filter. BuildGridOnShow and PriorityBounds test the profile as well, so a hidden
    // control's value never reaches the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{lblrq, cmbrq})
        w->setVisible(FProfile.handicapFilter);
    cksp->setVisible(FProfile.handicapFilter);
    for (QWidget* w : std::initializer_list<QWidget*>{lblyxz, spnedtyx1, lblyxzto, spnedtyx2, sknbtnyxz, sknbtnyxzhelp})
        w->setVisible(FProfile.priorityFilter);
    // clicked answers the user's action and not a plain setChecked, so setting a box in code does
    // not by itself start a rebuild.
    connect(ckEnd, &QCheckBox::clicked, this, &TfaDcPage::ckEndClick);
    connect(cksp, &QCheckBox::clicked, this, &TfaDcPage::ckspClick);
    connect(cmbrq, &QComboBox::currentIndexChanged, this, &TfaDcPage::cmbrqChange);
    connect(sknbtnyxz, &QPushButton::clicked, this, &TfaDcPage::sknbtnyxzClick);
}

void TfaDcPage::BuildTitles()
{
    const TGridTitles titles(sknpnlL, kDcTitleHeight);
    pnltitle = titles.panel;
    titles.Title("lblttnum", QStringLiteral("场次"), 0, 31);
    spsknstdlbl2 = titles.Toggle("spsknstdlbl2", TimeTypeCaption(TimeType) + QStringLiteral("▼"), 31, 65);
    titles.Title("lblttmatch", QStringLiteral("比赛"), 96, 48);
    titles.Title("lbltthost", QStringLiteral("主队"), 144, 62);
    titles.Title("lblttrq", QStringLiteral("让"), 206, 18);
    titles.Title("lblttaway", QStringLiteral("客队"), 224, 62);
    titles.Title("lblttxi", QStringLiteral("析"), 284, 18);
    titles.Title("lbltt3", QStringLiteral("主胜"), 302, 52);
    spsknstdlbl7 = titles.Title("spsknstdlbl7", QStringLiteral("平局"), 354, 52);
    titles.Title("lbltt0", QStringLiteral("主负"), 406, 52);
    titles.Title("lblttall", QStringLiteral("包"), 458, 27);
    spsknstdlbl11 = titles.Toggle("spsknstdlbl11", DanHeader, 482, 26);
    spsknstdlbl11->setTextFormat(Qt::RichText);
    spsknstdlbl10 = titles.Toggle("spsknstdlbl10", QStringLiteral("优先▼"), 508, 44);
    spsknstdlbl11->setVisible(FProfile.bankers);
    connect(spsknstdlbl2, &SkinLinkLabel::clicked, this, &TfaDcPage::TimeTitleClick);
    connect(spsknstdlbl10, &SkinLinkLabel::clicked, this, &TfaDcPage::ScoreTitleClick);
    connect(spsknstdlbl11, &SkinLinkLabel::clicked, this, &TfaDcPage::ResTitleClick);
}

void TfaDcPage::BuildGrid()
{
    FGrid = new TMatchGridArea(sknpnlL, ScrollPosition, WheelPositions, "sknpnlblank");
    scbgrid = FGrid->scroll;
    pnlgrid = FGrid->grid;
    sknpnlblank = FGrid->filler;
}

void TfaDcPage::BuildCodeRows()
{
    QWidget* panel = fdcspfltr1->sknpnlcode;
    GrdCodeTitle = new TCodeTitleGrd(panel);
    GrdCodeTitle->setObjectName(QStringLiteral("GrdCodeTitle"));
    GrdCodeTitle->move(0, 0);
    // The menu is created empty because the code rows need its pointer now, while its commands are
    // made later in BuildCommands.
    sknpmn3 = new QMenu(this);
    sknpmn3->setObjectName(QStringLiteral("sknpmn3"));
    // Score codes take two characters a match.
    if (FProfile.saveKind == TDcSaveKind::Bf)
        for (TBfCodeRowGrd* row : MakeCodeRows<TBfCodeRowGrd>(panel, GrdCodeTitle, TfaDcFilterFrame::CodeRows,
                                                               TfaDcFilterFrame::CodeRowStep, sknpmn3))
            lstCodeRow << row;
    else
        lstCodeRow = MakeCodeRows<TCodeRowGrd>(panel, GrdCodeTitle, TfaDcFilterFrame::CodeRows,
                                               TfaDcFilterFrame::CodeRowStep, sknpmn3);
}

// Runs in three steps: all commands are created, those the profile lacks are dropped, then buttons
// and menus are attached. Every page therefore has every action object, and code can refer to one
// without asking whether the page offers it.
void TfaDcPage::BuildCommands()
{
    actselect = AddPageAction(this, "actselect", QStringLiteral("智能过滤"), {});
    actTest = AddPageAction(this, "actTest", QStringLiteral("我要测试"), {});
    actbuy = AddPageAction(this, "actbuy", QStringLiteral("我要保存"), {});
    actShopping = AddPageAction(this, "actShopping", QStringLiteral("我要代购"), {});
    acthemai = AddPageAction(this, "acthemai", QStringLiteral("发起合买"), {});
    actfilter = AddPageAction(this, "actfilter", QStringLiteral("后续过滤"), Qt::Key_F8);
    actfilter_old = AddPageAction(this, "actfilter_old", QStringLiteral("actfilter_old"), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    actDistribution = AddPageAction(this, "actDistribution", QStringLiteral("投注分布"), Qt::Key_F9);
    actpickcode = AddPageAction(this, "actpickcode", QStringLiteral("号码提取"), QKeySequence(Qt::CTRL | Qt::Key_F));
    actSaveCode = AddPageAction(this, "actSaveCode", QStringLiteral("号码保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actDuiJiang = AddPageAction(this, "actDuiJiang", QStringLiteral("复盘兑奖"), QKeySequence(Qt::CTRL | Qt::Key_R));
    actDeleteCode = AddPageAction(this, "actDeleteCode", QStringLiteral("删除选中号码"), Qt::Key_Delete);
    actClearCode = AddPageAction(this, "actClearCode", QStringLiteral("清空号码"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actMachineSel = AddPageAction(this, "actMachineSel", QStringLiteral("机选场次"), Qt::Key_F5);
    actGetDescription = AddPageAction(this, "actGetDescription", QStringLiteral("获取描述"), QKeySequence(Qt::CTRL | Qt::Key_G));
    actcopy = AddPageAction(this, "actcopy", QStringLiteral("复制号码"), QKeySequence(Qt::CTRL | Qt::Key_C));
    actpaste = AddPageAction(this, "actpaste", QStringLiteral("粘贴号码"), QKeySequence(Qt::CTRL | Qt::Key_V));
    actEntryMatch = AddPageAction(this, "actEntryMatch", QStringLiteral("录入场次"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    actrefresh = AddPageAction(this, "actrefresh", QStringLiteral("刷新"), Qt::Key_F4);
    actregain = AddPageAction(this, "actregain", QStringLiteral("复盘"), Qt::Key_F2);
    actclearselect = AddPageAction(this, "actclearselect", QStringLiteral("清空选择"), Qt::Key_F3);
    actmatchevent = AddPageAction(this, "actmatchevent", QStringLiteral("赛事选择"), Qt::Key_F6);

    // What a page does not have takes no key.
    const auto drop = [](QAction* act) {
        // Clearing the shortcut releases the key, and disabling the action keeps buttons bound to
        // it from raising it.
        act->setShortcut(QKeySequence());
        act->setVisible(false);
        act->setEnabled(false);
    };
    if (!FProfile.followUp) {
        drop(actfilter);
        drop(actfilter_old);
    }
    if (!FProfile.distribution)
        drop(actDistribution);
    if (!FProfile.clipboard) {
        drop(actcopy);
        drop(actpaste);
    }
    if (!FProfile.entry)
        drop(actEntryMatch);
    if (!FProfile.syndicate)
        drop(acthemai);
    acthemai->setVisible(false);   // the syndicate stays hidden on every single-match page
    // BeginRefresh shows this command again when the page is in replay.
    actDuiJiang->setVisible(false);

    connect(actclearselect, &QAction::triggered, this, [this] { ClearCheck(); });
    connect(actrefresh, &QAction::triggered, this, &TfaDcPage::actrefreshExecute);
    connect(actregain, &QAction::triggered, this, &TfaDcPage::actregainExecute);
    connect(actmatchevent, &QAction::triggered, this, &TfaDcPage::actmatcheventExecute);

    // Buttons raise their command; a button is usable exactly when its command is.
    const auto bind = BindCommandButton;
    bind(btnmatchevent, actmatchevent);
    bind(btnclearselect, actclearselect);
    bind(btnmachine, actMachineSel);
    bind(btnrefresh, actrefresh);
    bind(btnregain, actregain);
    TfaDcFilterFrame* f = fdcspfltr1;
    f->BindPlanCommands({actselect, actTest, actbuy, actShopping, acthemai, actDistribution, actDeleteCode, actfilter});
    f->btnDistribution->setVisible(FProfile.distribution);
    f->spSkinButton5->setVisible(FProfile.followUp);

    // "高级选项"
    sknpmn1 = new QMenu(this);
    sknpmn1->setObjectName(QStringLiteral("sknpmn1"));
    sknpmn1->addActions({actcopy, actpaste, actEntryMatch});
    connect(btnadvanced, &QPushButton::clicked, this,
            [this] { sknpmn1->popup(btnadvanced->mapToGlobal(QPoint(0, btnadvanced->height()))); });
    // "结果处理": "复盘兑奖" only in replay.
    sknpmn2 = new QMenu(this);
    sknpmn2->setObjectName(QStringLiteral("sknpmn2"));
    sknpmn2->addActions({actGetDescription, actpickcode, actDuiJiang});
    connect(f->btnresult, &QPushButton::clicked, this,
            [this, f] { sknpmn2->popup(f->btnresult->mapToGlobal(QPoint(0, f->btnresult->height()))); });
    // The code rows' pop-up; "号码保存" and "我要合买" hidden.
    sknpmn3->addActions({actDeleteCode, actClearCode, actpickcode, actGetDescription, actDistribution, actfilter, actTest,
                         actbuy, actShopping});
    // The menu entry is an action of its own that forwards to actSaveCode. Its visibility can then
    // differ from the command's: a page such as TfaDcBf finds it by the name "mnsavecode" and
    // shows it, while the shortcut works either way.
    QAction* save = sknpmn3->addAction(actSaveCode->text());
    save->setObjectName(QStringLiteral("mnsavecode"));
    save->setVisible(false);
    connect(save, &QAction::triggered, actSaveCode, &QAction::trigger);
    QAction* joint = sknpmn3->addAction(QStringLiteral("我要合买"));
    joint->setObjectName(QStringLiteral("mnhemai"));
    joint->setVisible(false);
    connect(joint, &QAction::triggered, acthemai, &QAction::trigger);
}

// The left column is stacked from fixed heights: 33 + 30 + 28 + 26 puts the grid at 117, so a page
// 700 high leaves it 583. The maximum with 0 covers a page lower than the bars. The batch frame
// gets exactly the filter frame's place, as one is shown instead of the other.
void TfaDcPage::LayoutLeft()
{
    sknpnlL->setGeometry(0, 0, kDcLeftWidth, height());
    int top = kDcTopBar;
    spSkinPanel2->setGeometry(0, top, kDcLeftWidth, kDcToolHeight);
    top += kDcToolHeight;
    pnloption->setGeometry(0, top, kDcLeftWidth, kOptionHeight);
    top += kOptionHeight;
    pnltitle->setGeometry(0, top, kDcLeftWidth, kDcTitleHeight);
    top += kDcTitleHeight;
    scbgrid->setGeometry(0, top, kDcLeftWidth, std::max(0, height() - top));
    fdcspfltr1->setGeometry(kDcLeftWidth, 0, width() - kDcLeftWidth, height());
    if (fDcBetbatch)
        fDcBetbatch->setGeometry(fdcspfltr1->geometry());
}

void TfaDcPage::resizeEvent(QResizeEvent* e)
{
    TfaLottery::resizeEvent(e);
    LayoutLeft();
}

// =============================================================================================
// Settings

void TfaDcPage::GetConfig()
{
    if (!FProfile.ownSettings)
        return;
    Config["DcDgServiceFreeModal"] = DgServiceFreeModal;
    Config["DcDgTransModal"] = DgTransModal;
    Config["FChangefilter"] = FChangefilter;
    if (FProfile.batch && DotType() == dtBatch && fDcBetbatch) {
        // The batch selection: the match numbers and their picks, to be ticked again. Only
        // batch mode writes it, so a visit to normal betting keeps it for the next batch visit.
        Config["DcBatchSelAll"] = fDcBetbatch->ckselall->isChecked();
        // The two texts are parallel lists: the n-th entry of selmatchvalue holds the picks of the
        // n-th number in selmatchid. LoadSaveData pairs them by position, so both must be written
        // together and in the same order.
        Config["selmatchid"] = SelMatchID.join(QLatin1Char(',')).toStdString();
        Config["selmatchvalue"] = GetPickList().toStdString();
    }
    if (FProfile.priorityFilter) {
        Config["dc_yxz_spfmin"] = spnedtyx1->text().toStdString();
        Config["dc_yxz_spfmax"] = spnedtyx2->text().toStdString();
    }
}

// Missing keys fall back to 0 or to the DcPriorityLimits texts. The batch selection is not
// restored here, because it needs rows to tick; UpdateGUI does that after a later load.
void TfaDcPage::SetConfig()
{
    if (!FProfile.ownSettings)
        return;
    DgServiceFreeModal = Config.value("DcDgServiceFreeModal", 0);
    DgTransModal = Config.value("DcDgTransModal", 0);
    FChangefilter = Config.value("FChangefilter", 0);
    if (FProfile.priorityFilter) {
        spnedtyx1->setText(QString::fromStdString(Config.value<std::string>("dc_yxz_spfmin", DcPriorityLimits[0].toStdString())));
        spnedtyx2->setText(QString::fromStdString(Config.value<std::string>("dc_yxz_spfmax", DcPriorityLimits[1].toStdString())));
    }
}

void TfaDcPage::GetConfig_Local()
{
    if (!FProfile.guideKey.isEmpty())
        Config_local[FProfile.guideKey] = Fhelpshowtype;
}

void TfaDcPage::setConfig_Local()
{
    if (!FProfile.guideKey.isEmpty())
        Fhelpshowtype = Config_local.value(FProfile.guideKey.toUtf8().constData(), 0);
}

// =============================================================================================
// Loading

QString TfaDcPage::BeginRefresh()
{
    if (pgDcSpfScore)
        pgDcSpfScore->setEnabled(false);
    actDuiJiang->setVisible(GetAllowregain());
    return IssueToLoad(cbbissue);
}

// Takes a finished load into the page while holding the unit lock. An empty issue means none was
// named in the request, so the answer is always accepted; otherwise it must match the box. If
// issue A was asked for and the box now shows B, the answer is dropped and the grid stays as it
// is.
void TfaDcPage::UpdateGUI(const QString& issue, TDcList& list, QMutex* unitLock)
{
    QMutexLocker lock(unitLock);
    if (!issue.isEmpty() && issue != cbbissue->currentText())
        return;   // the user chose another issue meanwhile
    if (issue.isEmpty()) {
        // Emptying the box changes its index, and the blocker keeps that from being handled as a
        // choice of issue.
        const QSignalBlocker block(cbbissue);
        cbbissue->clear();
    }
    // curitms points into the page's list and does not own it, so it has to be reset whenever that
    // list is emptied.
    curitms = &list.AllItems();
    if (curitms->IsEmpty()) {
        // The old rows referred to the matches this load discarded.
        FreeMatchGrid();
        ClearCode();
        return;   // the kind tab stays disabled until a load brings matches
    }
    // The event choice is rebuilt before the grid because LoadMatchRows asks it for each match
    // whether to hide it.
    jseventpick = BuildEventDoc(curitms->All(), PageEventRule());
    {
        // The box is set under a click guard because its click handler would build the grid as
        // well, ahead of the build below.
        SkinCheckBox::ClickGuard guard(ckEnd);
        ckEnd->setCheckedByCode(ListHasEnded());
    }
    // Set before the build, since new panels take their column kind from ResType when they are
    // created.
    ResType = ckEnd->isChecked() ? sRes : sDan;
    ApplyResTitle();
    double min, max;
    // An unusable range is ignored here and all priorities are shown; only the confirm button in
    // sknbtnyxzClick reports it to the user.
    if (!PriorityBounds(min, max))
        min = max = -1;
    BuildGridOnShow(min, max);
    // FirstLoadDone is set only after this test, so the first load never restores a batch
    // selection.
    if (FProfile.batch && DotType() == dtBatch && FirstLoadDone) {
        // From the second load on, the batch selection comes back.
        if (Config.value("DcBatchSelAll", false))
            DoMatchChange(-1, -1, true);
        else
            LoadSaveData();
    }
    FirstLoadDone = true;
    RefillIssueBox(cbbissue, list.Issues());
    Setissuecur(cbbissue->currentText());
    if (pgDcSpfScore)
        pgDcSpfScore->setEnabled(true);
}

TEventDocRule TfaDcPage::PageEventRule() const
{
    return DcEventRule(GetAllowregain());
}

// Needs a non-empty list, which UpdateGUI has checked, and judges by the last match alone. The
// list has ended when that match's "dt_mk" time is missing, unreadable or no later than the server
// time: with both at 18:00 the result is true.
bool TfaDcPage::ListHasEnded() const
{
    // Ended matches show once the last one can no longer be planned.
    const TDateTime last =
        ParseDateTime(JsonRead::Text(curitms->Items(curitms->Count() - 1)->Js(), "dt_mk"), TDateTime());
    return !(last.isValid() && last > GetServerTime());
}

void TfaDcPage::LoadFailed(const QString& issue, TDcList& list, QMutex* unitLock)
{
    {
        // The list and the grid are empty after a failure; the issue box is refilled only by a
        // load that returns issues.
        QMutexLocker lock(unitLock);
        // The swap leaves the page's list empty, and the old contents are destroyed at the end of
        // this block, before the lock is released.
        TDcList empty;
        list.Swap(empty);
    }
    // The old list is gone, and with a null pointer LoadMatchRows returns at once if a filter is
    // used before the next successful load.
    curitms = nullptr;
    FreeMatchGrid();
    if (issue.isEmpty()) {
        const QSignalBlocker block(cbbissue);
        cbbissue->clear();
    }
}

void TfaDcPage::IssueJobDone(QObject* Sender)
{
    TfaLottery::IssueJobDone(Sender);
    // The first-run guide, shown once the load has handed back (the toolbar enabled again).
    if (FProfile.guideKey.isEmpty() || Fhelpshowtype >= FProfile.guideDone)
        return;
    // Marked as done before the guide opens, so another load finishing meanwhile does not queue it
    // twice. The timer lets the current handler return first, and with the page as its context
    // nothing is called once the page is gone.
    Fhelpshowtype = FProfile.guideDone;
    QTimer::singleShot(0, this, &TfaDcPage::ShowGuide);
}

void TfaDcPage::ShowGuide()
{
    ShowHelpGuide(LotteryHost() ? LotteryHost()->HostWindow() : window(), FProfile.guidePage);
}

// =============================================================================================
// The grid

QList<TMatchStapGrd*> TfaDcPage::GridPanels() const
{
    return MatchGrdList.Panels<TMatchStapGrd>();
}

TMatchStapGrd* TfaDcPage::MakeGroupPanel(QWidget* parent)
{
    return new TMatchStapGrd(parent);
}

// Lets a page put its own kind of row into the panel. xid is the match's place in the full list,
// counted from 1.
void TfaDcPage::AddRow(TMatchStapGrd* panel, TDcItemPtr item, int xid)
{
    panel->AddDetailRow(std::move(item), xid);
}

void TfaDcPage::FreeMatchGrid()
{
    FGrid->Clear();
    Currowcount = 0;
}

// Rebuilds all panels from curitms. A match must pass every test in the loop to get a row; a
// negative priority bound and handicap choice 0 switch those tests off. With no matches loaded it
// returns before touching the grid, so whatever is there stays.
void TfaDcPage::LoadMatchRows(bool IsEnd, int HandicapFilter, double MaxPriority, double MinPriority, bool ShowSp)
{
    if (!curitms || curitms->IsEmpty())
        return;
    // The selection handler waits for the whole build.
    const bool updates = bupdatecode;
    // The previous value is put back at the end instead of true, so a caller that already holds
    // updates off keeps them off after this build.
    bupdatecode = false;
    FreeMatchGrid();
    scbgrid->verticalScrollBar()->setValue(0);

    const bool replay = GetAllowregain();
    const TDateTime now = GetServerTime();
    const TEventDocRule docRule = PageEventRule();
    int top = 0;
    QDate lastDay;
    TMatchStapGrd* panel = nullptr;
    for (int k = 0; k < curitms->Count(); ++k) {
        TDcItemPtr item = curitms->ItemPtr(k);
        if (!item || ItemGetsNoRow(*item))
            continue;
        // The deadline depends on the kind of time shown in the title, so the same match can be
        // kept under one time type and left out under another.
        if (!IsEnd && TimeTypeDeadline(*item, TimeType) < now)
            continue;
        // The numbers are the positions in cmbrq: 1 keeps matches whose lotlose is not 0, 2 keeps
        // those where it is 0.
        if ((HandicapFilter == 1 && item->lotlose == 0) || (HandicapFilter == 2 && item->lotlose != 0))
            continue;
        const double priority = JsonRead::Number(item->Js(), "yxz");
        // The 0.01 gives both ends a small tolerance. With a minimum of 0.90 a priority of 0.895
        // keeps its row and 0.88 does not.
        if (MinPriority >= 0 && priority < MinPriority - 0.01)
            continue;
        if (MaxPriority >= 0 && priority > MaxPriority + 0.01)
            continue;
        if (EventDocHides(jseventpick, *item, docRule))
            continue;
        const QDate day = SaleDay(item->MatchTime);
        // A panel begins whenever the day differs from that of the row before, so one panel per
        // day relies on the list keeping each day's matches together.
        if (!panel || day != lastDay) {
            // top is advanced by one line height per caption and row; the finished panel's real
            // bottom edge wins if it lies lower, so the next panel cannot overlap it.
            if (panel)
                top = std::max(top, panel->geometry().bottom() + 1);
            panel = MakeGroupPanel(pnlgrid);
            // The counter is not reset here, which gives each panel a new name; the name is also
            // its key in MatchGrdList.
            panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
            panel->move(0, top);
            panel->allowregain = replay;
            panel->Setshowtimetype(TimeType);
            // The panel is given the opposite of ShowSp, and ckspClick inverts the box in the same
            // way. Both have to keep the same sense, or a rebuild would flip the display.
            panel->Setshowsp(!ShowSp);
            panel->SetShowResType(ResType);
            panel->isEnd = IsEnd;
            panel->DanEnabled = FProfile.bankers && DotType() != dtBatch;
            panel->AddGroup(SaleDayCaption(day));
            panel->GroupDate = day.toString(QStringLiteral("yyyy-MM-dd"));
            connect(panel, &TMatchStapGrd::OnCheckClick, this, [this](QObject* s) { UpdateSelection(s); });
            connect(panel, &TMatchStapGrd::OnFocusClick, this, [this] { scbgrid->setFocus(); });
            connect(panel, &TMatchStapGrd::OnHideClick, this, [this](QObject*, int bottom) { FGrid->PlaceFiller(bottom); });
            MatchGrdList.AddObject(panel->objectName(), panel);
            panel->show();
            top += TMatchStapGrd::LineHeight;
            lastDay = day;
        }
        // The number counts skipped matches too: if the first two get no row, the third one still
        // carries 3. Numbers therefore stay the same under different filters.
        AddRow(panel, item, k + 1);
        ++Currowcount;
        top += TMatchStapGrd::LineHeight;
    }
    if (panel)
        top = std::max(top, panel->geometry().bottom() + 1);
    FGrid->PlaceFiller(top);

    // Scores once results may exist.
    ScoreType = replay || IsEnd ? sScore : sPriority;
    ApplyScoreTitle();
    bupdatecode = updates;
    if (FProfile.kind == LotKind::DcSf)
        GetAllDcSfEnableMatchItems();
    else
        GetAllEnableMatchItems();
    Setissuecur(cbbissue->currentText());
}

// Passes the present state of the option controls to the build. LoadMatchRows takes the maximum
// before the minimum, the reverse of the order here.
void TfaDcPage::BuildGridOnShow(double min, double max)
{
    LoadMatchRows(ckEnd->isChecked(), FProfile.handicapFilter ? cmbrq->currentIndex() : 0, max, min,
                  FProfile.handicapFilter && cksp->isChecked());
}

// Returns false only when PriorityRange rejects the two texts. Callers then either set both bounds
// to -1 themselves or stop, and do not use what was left in min and max.
bool TfaDcPage::PriorityBounds(double& min, double& max) const
{
    min = -1;
    max = -1;
    if (!FProfile.priorityFilter)
        return true;
    return PriorityRange(spnedtyx1->text(), spnedtyx2->text(), min, max);
}

QList<TDcRowView> TfaDcPage::RowViews() const
{
    QList<TDcRowView> out;
    for (TMatchStapGrd* p : GridPanels())
        for (TDetailRowGrd* r : p->lstRow) {
            // The cast assumes rows of type TDcDetailRowGrd, so a page with other rows must
            // override this method and SetRowPicks, as TfaDcBf does.
            auto* row = static_cast<TDcDetailRowGrd*>(r);
            TDcRowView v;
            v.row = row;
            v.item = row->FDataItm;
            v.oid = row->oid;
            v.picks = row->sort310value();
            v.banker = row->dan();
            v.selectBox = row->rball;
            v.enabled = row->rball && row->rball->isEnabled();
            v.shown = !p->folded() && row->isVisibleTo(p);
            out << v;
        }
    return out;
}

void TfaDcPage::SetRowPicks(const TDcRowView& view, const QString& picks, bool banker)
{
    auto* row = static_cast<TDcDetailRowGrd*>(view.row);
    if (!row)
        return;
    if (picks.isEmpty()) {
        // Unticking the whole-match box drops every pick (and the banker with them).
        if (!row->rball->isChecked())
            row->rball->setCheckedByCode(true);
        row->rball->setCheckedByCode(false);
        return;
    }
    row->Setsort310value(picks);
    // The picks are set before the banker, whose box is then enabled and changed only if it
    // differs. In batch betting the banker argument has no effect.
    if (FProfile.bankers && DotType() != dtBatch) {
        row->rbdan()->setEnabled(true);
        if (row->dan() != banker)
            row->rbdan()->setCheckedByCode(banker);
    }
}

// Collects only what the user can reach: rows in folded groups, hidden rows and rows whose box is
// disabled are left out.
std::shared_ptr<TDcItems> TfaDcPage::GetEnableMatchItems()
{
    auto items = std::make_shared<TDcItems>();
    for (const TDcRowView& v : RowViews())
        if (v.shown && v.enabled && v.item)
            items->Add(v.item);
    return items;
}

void TfaDcPage::ApplyResTitle()
{
    spsknstdlbl11->setText(ResType == sRes ? ResHeader : DanHeader);
    for (TMatchStapGrd* p : GridPanels())
        if (p->ShowResType() != ResType)
            p->SetShowResType(ResType);
}

void TfaDcPage::ApplyScoreTitle()
{
    spsknstdlbl10->setText((ScoreType == sScore ? QStringLiteral("比分") : QStringLiteral("优先")) + QStringLiteral("▼"));
    ShowScoreType(GridPanels(), ScoreType);
}

void TfaDcPage::ResTitleClick()
{
    // The title switches the column without regard to the ended box; the next click on that box or
    // the next load sets the kind again.
    ResType = ResType == sRes ? sDan : sRes;
    ApplyResTitle();
}

void TfaDcPage::ScoreTitleClick()
{
    ScoreType = OtherScoreType(ScoreType);
    ApplyScoreTitle();
}

void TfaDcPage::TimeTitleClick()
{
    // Changes only the times on display. Rows are not filtered again by the new time type until
    // the next build.
    TimeType = NextTimeType(TimeType);
    spsknstdlbl2->setText(TimeTypeCaption(TimeType) + QStringLiteral("▼"));
    ShowTimeType(GridPanels(), TimeType);
}

void TfaDcPage::ckspClick()
{
    ShowSp(GridPanels(), !cksp->isChecked());
}

// Rebuilds the grid for changed filters. The new rows start without ticks, so the picks held in
// selectspflist are applied afterwards; the codes are cleared because they were made from the
// earlier grid.
void TfaDcPage::RebuildKeepingPicks()
{
    SetScreenCursorBusy(true);
    double min, max;
    if (!PriorityBounds(min, max))
        min = max = -1;
    BuildGridOnShow(min, max);
    ClearCode();
    if (!selectspflist.isEmpty())
        SetHaveIDCode(selectspflist);
    SetScreenCursorBusy(false);
}

void TfaDcPage::ckEndClick()
{
    if (!ckEnd->isChecked())
        ResType = sDan;
    else if (ResType != sRes)
        ResType = sRes;
    ApplyResTitle();
    RebuildKeepingPicks();
}

void TfaDcPage::cmbrqChange()
{
    RebuildKeepingPicks();
}

// Unlike the other filters this one starts the selection afresh: the saved picks are dropped and
// not put back. A range whose maximum is below its minimum leaves grid, codes and picks unchanged.
void TfaDcPage::sknbtnyxzClick()
{
    double min, max;
    if (!PriorityBounds(min, max)) {
        ShowErrorBox(this, QStringLiteral("优先值选择最大值小于最小值，无法筛选比赛！"));
        return;
    }
    SetScreenCursorBusy(true);
    BuildGridOnShow(min, max);
    ClearCode();
    selectspflist.clear();
    SetScreenCursorBusy(false);
}

void TfaDcPage::actmatcheventExecute()
{
    if (!DcEventsInputDialog || !DcEventsInputDialog->Execute(jseventpick))
        return;
    // Reuses the box's handler for the rebuild; the box is not changed, and the result column
    // returns to the kind that goes with it.
    ckEndClick();
}

// =============================================================================================
// Issue change, replay, refresh

void TfaDcPage::cbbissueChange()
{
    if (cbbissue->currentIndex() < 0)
        return;   // the box was emptied: no issue was chosen
    // Codes are dropped only after the choice was accepted; otherwise the page stays as it was.
    if (!IssueChosen(cbbissue->currentIndex(), true))
        return;
    DropCodes();
    // Batch betting has no replay: back to normal betting, which keeps the replayed list.
    if (DotType() == dtBatch && GetAllowregain())
        if (TLotteryHost* host = LotteryHost())
            host->RequestKind(FProfile.kind, dtNone, false);
}

void TfaDcPage::actregainExecute()
{
    // The notice is passed only when batch betting is about to enter replay, since cbbissueChange
    // then leaves batch mode. In the other cases the text is empty.
    AskReplayIssue(cbbissue, DotType() == dtBatch && !GetAllowregain()
                                 ? QStringLiteral("批量做单没有复盘功能，点击确认将进入常规做单的复盘")
                                 : QString());
}

void TfaDcPage::actrefreshExecute()
{
    // Cleared before the load, so that no later rebuild brings back picks from before the refresh.
    selectspflist.clear();
    QPointer<TfaDcPage> self(this);
    RefreshIssue();
    // RefreshIssue may end with the page already freed, so no member is used before this test.
    if (!self)
        return;
    ClearCode();
}

// =============================================================================================
// Batch betting

void TfaDcPage::InitInterface()
{
    if (!fDcBetbatch)
        return;
    TfaDcBetBatch* b = fDcBetbatch;
    b->ckselall->setChecked(false);
    {
        const QSignalBlocker quiet(b->spskncmbx1);
        b->spskncmbx1->setCurrentIndex(1);   // "奖金优先"
    }
    // The options set without their handler: the groups stay as they are.
    b->ckfiltrate->setChecked(true);
    b->spedtcount->setText(QStringLiteral("1"));
    // The count edit and the ratio slider exclude each other; with the ratio option chosen, only
    // the slider is enabled.
    b->spedtcount->setEnabled(false);
    b->tredtv1->setEnabled(true);
    b->cktime->setChecked(true);
    b->spedttime->setText(QStringLiteral("60"));
    // The win/lose batch always keeps the highest prizes: no type to choose.
    const bool winLose = FProfile.kind == LotKind::DcSf;
    // curlot goes out with the batch request and must agree with the page's kind: 2 for win/lose,
    // 1 otherwise.
    b->curlot = winLose ? 2 : 1;
    b->splbl1->setVisible(!winLose);
    b->spskncmbx1->setVisible(!winLose);
}

// Ticks the rows of a saved batch selection again. For ids "3,5" and values "31,0" match 3 gets
// "31" and match 5 gets "0". Numbers without a shown, enabled row are passed over, as are
// unreadable ones, and if the lists differ in length the surplus is ignored.
void TfaDcPage::LoadSaveData()
{
    const QString ids = QString::fromStdString(Config.value<std::string>("selmatchid", std::string()));
    if (ids.isEmpty())
        return;
    const QStringList numbers = ids.split(QLatin1Char(','));
    const QStringList values = QString::fromStdString(Config.value<std::string>("selmatchvalue", std::string()))
                                   .split(QLatin1Char(','));
    const bool updates = bupdatecode;
    bupdatecode = false;
    const QList<TDcRowView> rows = RowViews();
    for (qsizetype k = 0; k < numbers.size() && k < values.size(); ++k) {
        bool ok = false;
        const int number = numbers[k].trimmed().toInt(&ok);
        if (!ok)
            continue;
        const QString value = values[k].trimmed();
        // A "T" ends the picks and marks a banker: "31T" gives the picks "31". The mark is cut off
        // in any case but used only where bankers are allowed, which excludes batch betting.
        const qsizetype t = value.indexOf(QLatin1Char('T'));
        const QString picks = t < 0 ? value : value.left(t);
        for (const TDcRowView& v : rows)
            if (v.item && v.item->Index == number && v.enabled && v.shown && !picks.isEmpty()) {
                SetRowPicks(v, picks, t >= 0 && FProfile.bankers && DotType() != dtBatch);
                break;
            }
    }
    // The old value returns before the one call of UpdateSelection, which then sees all restored
    // ticks together.
    bupdatecode = updates;
    UpdateSelection();
}
