/*
 * Builds a betting page and keeps its match rows, issue choice, odds and deadline in step with one
 * loaded match list. Choosing an issue or refreshing leads to a background load; its success
 * callback, UpdateGUI, rebuilds the rows from the list, and its failure callback empties the page.
 * The list is shared with the loader under the page unit's lock, and curitms points into it, so it
 * has to be set again or cleared when the list changes. Generated codes belong to the current
 * selection and are dropped when the picks are cleared or the issue changes. Outcomes are written
 * 3, 1 and 0 for home win, draw and home loss throughout.
 */
#include "r9/fraR9.h"

#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/codes/frmHelpShow.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/pages/uPageCodeArea.h"
#include "ui/pages/uPageCommands.h"
#include "ui/pages/uMatchGridArea.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uMatchPanel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMutexLocker>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

using MatchRowKit::SetRedCaption;

namespace {

// Row positions and the grid's height are both worked out from this value, so 14 rows give a grid
// of 406 pixels.
constexpr int kR9RowHeight = 29;

QString TimeText(const TDateTime& t)
{
    return QLocale::c().toString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Issue numbers compare as numbers ("9999" before "10000"); a text that is no number is never
// lower.
bool IssueBelow(const QString& issue, const QString& than)
{
    bool ok1 = false, ok2 = false;
    const qlonglong a = issue.trimmed().toLongLong(&ok1);
    const qlonglong b = than.trimmed().toLongLong(&ok2);
    // An empty current issue is no number, so no issue counts as past while none is known.
    return ok1 && ok2 && a < b;
}

// The box starts hidden and without text; UpdateGUI shows it once there is an issue to put on it.
SkinCheckBox* MakeIssueBox(QWidget* parent, const char* name)
{
    auto* box = new SkinCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setProperty("skin", QStringLiteral("checkbox"));
    box->setFocusPolicy(Qt::NoFocus);
    box->hide();
    return box;
}

} // namespace

// =============================================================================================
// Construction

TfaR9::TfaR9(QWidget* AOwner) : TfaPlayPage(AOwner)
{
    setObjectName(QStringLiteral("faR9"));
    resize(980, height());
    CurCode.SetPageNum(TfaR9Filter::CodeRows);
    FList.SetServerURl(MatchDataUrl + QStringLiteral("zc"));
    // The list of rows is the process's one: no panel of an earlier page stays in it.
    MatchGrdList.FreeAll();

    BuildIssuePanel();
    BuildTitles();

    // Has to come before the code rows, the commands and the layout: the code rows live on a panel
    // of this frame, the commands bind to its buttons, and LayoutLeft places it.
    fr9fltr1 = TfaBet::Create<TfaR9Filter>(this);
    GlFrame = fr9fltr1;
    BuildCodeRows();
    BuildCommands();
    LayoutLeft();

    // Reads the headings of the code title, so it can run no earlier than BuildCodeRows. With no
    // list loaded yet, they get the placeholder text.
    UpdateTitle();
    r9codemode.clear();
    // Makes the first click on the current issue's box pass the reminder flag, see spscrbClick.
    FBIssueVer = true;
    fr9fltr1->edtafter->setText(QStringLiteral("0"));
    if (SaleStop == 1)
        fr9fltr1->spSkinButton9->hide();
    ClearCodeList();
}

TfaR9::~TfaR9()
{
    // The settings were written by BeforeDestruction while every control existed.
    MatchGrdList.FreeAll();
    // Clears the pointer into the match list once the rows built from it are freed.
    curitms = nullptr;
}

// Stores the new action in the member passed by reference, so the connections and menus set up
// later in BuildCommands can use that member.
QAction* TfaR9::AddAction(QAction*& act, const char* name, const QString& caption, const QKeySequence& key)
{
    act = AddPageAction(this, name, caption, key);
    return act;
}

void TfaR9::BuildIssuePanel()
{
    spSkinPanel2 = MakePanel(sknpnlL, "spSkinPanel2", QStringLiteral("righttoppanel2"));
    auto* issues = new QHBoxLayout;
    issues->setContentsMargins(0, 0, 0, 0);
    issues->setSpacing(4);
    lblissue = MakeLabel(spSkinPanel2, QStringLiteral("期号："), QRect(), "lblissue");
    cbbissue = MakeIssueComboBox(spSkinPanel2, 90);
    spscrb1 = MakeIssueBox(spSkinPanel2, "spscrb1");
    spscrb2 = MakeIssueBox(spSkinPanel2, "spscrb2");
    spscrb3 = MakeIssueBox(spSkinPanel2, "spscrb3");
    lblodds = MakeLabel(spSkinPanel2, QStringLiteral("赔率："), QRect(), "lblodds");
    cbbodds = new QComboBox(spSkinPanel2);
    cbbodds->setObjectName(QStringLiteral("cbbodds"));
    cbbodds->setMinimumWidth(90);
    cbbodds->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{lblissue, cbbissue, spscrb1, spscrb2, spscrb3})
        issues->addWidget(w);
    issues->addStretch(1);
    issues->addWidget(lblodds);
    issues->addWidget(cbbodds);

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(4);
    const auto tool = [&](const char* name, const QString& text) { return AddToolButton(spSkinPanel2, tools, name, text); };
    btnclearselect = tool("btnclearselect", QStringLiteral("清空场次"));
    btnmachine = tool("btnmachine", QStringLiteral("机选场次"));
    btnautosel = tool("btnautosel", QStringLiteral("智能选场次"));
    btnrefresh = tool("btnrefresh", QStringLiteral("刷新"));
    btnregain = tool("btnregain", QStringLiteral("复盘"));
    btnguide = tool("btnguide", QStringLiteral("过滤引导"));
    btnadvanced = tool("btnadvanced", QStringLiteral("高级选项 ▾"));
    tools->addStretch(1);
    btnmachine->hide();

    auto* rows = new QVBoxLayout(spSkinPanel2);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setSpacing(2);
    rows->addLayout(issues);
    rows->addLayout(tools);

    // This signal also comes when code changes or empties the box. Code that refills it therefore
    // blocks signals, and the handler ignores an index below zero.
    connect(cbbissue, &QComboBox::currentIndexChanged, this, [this] { cbbissueChange(); });
    connect(cbbodds, &QComboBox::currentIndexChanged, this, [this] { cbboddsChange(); });
    // Connected to clicked, which setChecked() does not emit, so ticking a box from TickIssueBox
    // does not count as a choice by the user.
    for (SkinCheckBox* box : {spscrb1, spscrb2, spscrb3})
        connect(box, &QCheckBox::clicked, this, [this, box] { spscrbClick(box); });
    connect(btnguide, &QPushButton::clicked, this, &TfaR9::ShowGuide);

    pnlinfo = MakePanel(sknpnlL, "pnlinfo", QStringLiteral("panel"));
    lbldeadline = new SkinLinkLabel(QStringLiteral("代购截止"), pnlinfo);
    lbldeadline->setObjectName(QStringLiteral("lbldeadline"));
    lbldeadline->setGeometry(8, 2, 56, 20);
    lbldown = new SkinLinkLabel(QStringLiteral("▼"), pnlinfo);
    lbldown->setObjectName(QStringLiteral("lbldown"));
    lbldown->setGeometry(64, 2, 14, 20);
    lbltime = new SkinLinkLabel(QString(), pnlinfo);
    lbltime->setObjectName(QStringLiteral("lbltime"));
    lbltime->setGeometry(80, 2, 130, 20);
    // The three labels act as one control: a click on the caption, the arrow or the time moves on
    // to the next kind of deadline.
    for (SkinLinkLabel* l : {lbldeadline, lbldown, lbltime})
        connect(l, &SkinLinkLabel::clicked, this, &TfaR9::DeadlineClick);
    lblupdatetime = MakeLabel(pnlinfo, QStringLiteral("数据最新更新时间："), {250, 2, 300, 20}, "lblupdatetime");
}

void TfaR9::BuildTitles()
{
    pnltitle = MakePanel(sknpnlL, "pnltitle", QStringLiteral("level2panel"));
    // Left edge and width are in pixels and have to follow the columns of the match rows. The home
    // win heading at 286 with width 50, for example, ends at 336, just before the draw column at
    // 338.
    struct Title {
        const char* name;
        const char* text;
        int left, width;
    };
    // Over the columns of the rows (TR9DetailRowGrd).
    const Title titles[] = {{"lblttnum", "场次", 1, 30},    {"lblttdate", "比赛时间", 31, 65}, {"lblttmatch", "比赛", 96, 48},
                            {"lbltthost", "主队", 150, 56}, {"lblttaway", "客队", 206, 60},   {"lblttxi", "析", 266, 20},
                            {"lbltt3", "主胜", 286, 50},    {"lbltt1", "平局", 338, 50},      {"lbltt0", "主负", 390, 50},
                            {"lblttall", "包", 440, 24},    {"lblttdan", "胆", 464, 24},      {"lblttscore", "比分", 488, 30},
                            {"lblttres", "彩果", 518, 36}};
    for (const Title& t : titles) {
        QLabel* l = MakeLabel(pnltitle, QString::fromUtf8(t.text), {t.left, 3, t.width, 20}, t.name);
        l->setAlignment(Qt::AlignCenter);
    }

    // The scroll area and the panel inside it are made by this object; the two members set below
    // are shortcuts to them.
    FGrid = new TMatchGridArea(sknpnlL, ScrollPosition, WheelPositions, nullptr);
    scbgrid = FGrid->scroll;
    // Needs a focus policy because a click in a match row hands the focus to this area.
    scbgrid->setFocusPolicy(Qt::StrongFocus);
    pnlgrid = FGrid->grid;

    pnldan = MakePanel(sknpnlL, "pnldan", QStringLiteral("panel"));
    // "<count>场必选场次中任选<choice>场": the banker count, the words and the choice side by side,
    // each as wide as it needs.
    eliplbl6 = MakeLabel(pnldan, QStringLiteral("0"), {}, "eliplbl6", QStringLiteral("redlabel"));
    eliplbl6->setAlignment(Qt::AlignCenter);
    eliplbl5 = MakeLabel(pnldan, QStringLiteral("场必选场次中任选"), {}, "eliplbl5");
    advcbb1 = new QComboBox(pnldan);
    advcbb1->setObjectName(QStringLiteral("advcbb1"));
    advcbb1->setFixedSize(42, 22);
    advcbb1->setFocusPolicy(Qt::NoFocus);
    eliplbl5tail = MakeLabel(pnldan, QStringLiteral("场"), {}, "eliplbl5tail");
    auto* danLine = new QHBoxLayout(pnldan);
    danLine->setContentsMargins(8, 3, 8, 3);
    danLine->setSpacing(2);
    // The controls made above have to exist before BankerLine is asked for them.
    for (QWidget* w : BankerLine())
        danLine->addWidget(w);
    danLine->addStretch(1);
    // The banker line starts hidden as a whole, while its panel keeps its place in the layout.
    for (QWidget* w : BankerLine())
        w->hide();
}

void TfaR9::BuildCodeRows()
{
    QWidget* panel = fr9fltr1->sknpnlcode;
    GrdCodeTitle = new TR9CodeTitleGrd(panel);
    GrdCodeTitle->setObjectName(QStringLiteral("GrdCodeTitle"));
    GrdCodeTitle->move(0, 0);
    // Created empty, because the code rows take the menu when they are made; BuildCommands fills
    // it once the actions exist.
    pmncode = new QMenu(this);
    pmncode->setObjectName(QStringLiteral("pmncode"));
    lstCodeRow = MakeCodeRows<TR9CodeRowGrd>(panel, GrdCodeTitle, TfaR9Filter::CodeRows, TfaR9Filter::CodeRowStep, pmncode);
}

void TfaR9::BuildCommands()
{
    // An empty key sequence leaves the command without a shortcut. The actions have to be created
    // before the bindings and menus below, which use the pointers.
    AddAction(actselect, "actselect", QStringLiteral("智能过滤"), {});
    AddAction(actTest, "actTest", QStringLiteral("我要测试"), {});
    AddAction(actbuy, "actbuy", QStringLiteral("我要保存"), {});
    AddAction(actShopping, "actShopping", QStringLiteral("我要代购"), {});
    AddAction(acthemai, "acthemai", QStringLiteral("发起合买"), {});
    AddAction(actfilter, "actfilter", QStringLiteral("后续过滤"), Qt::Key_F8);
    AddAction(actDistribution, "actDistribution", QStringLiteral("投注分布"), Qt::Key_F9);
    AddAction(actSaveCode, "actSaveCode", QStringLiteral("号码保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddAction(actDuiJiang, "actDuiJiang", QStringLiteral("复盘兑奖"), QKeySequence(Qt::CTRL | Qt::Key_R));
    AddAction(actDeleteCode, "actDeleteCode", QStringLiteral("删除选中号码"), Qt::Key_Delete);
    AddAction(actopencode, "actopencode", QStringLiteral("号码导入"), QKeySequence(Qt::CTRL | Qt::Key_L));
    AddAction(actsetout, "actsetout", QStringLiteral("调出设置"), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddAction(actsetsave, "actsetsave", QStringLiteral("保存设置"), QKeySequence(Qt::CTRL | Qt::Key_I));
    AddAction(actcopy, "actcopy", QStringLiteral("复制号码"), QKeySequence(Qt::CTRL | Qt::Key_C));
    AddAction(actpaste, "actpaste", QStringLiteral("粘贴号码"), QKeySequence(Qt::CTRL | Qt::Key_V));
    AddAction(actautoselmatch, "actautoselmatch", QStringLiteral("智能选场次"), Qt::Key_F11);
    AddAction(actclearselect, "actclearselect", QStringLiteral("清空场次"), Qt::Key_F3);
    AddAction(actrefresh, "actrefresh", QStringLiteral("刷新"), Qt::Key_F4);
    AddAction(actregain, "actregain", QStringLiteral("复盘"), Qt::Key_F2);
    // These do nothing on this page; they keep their keys from reaching anything else.
    AddAction(actMachineSel, "actMachineSel", QStringLiteral("机选场次"), Qt::Key_F5);
    AddAction(actpickcode, "actpickcode", QStringLiteral("号码提取"), QKeySequence(Qt::CTRL | Qt::Key_F));
    AddAction(actGetDescription, "actGetDescription", QStringLiteral("获取描述"), QKeySequence(Qt::CTRL | Qt::Key_G));
    AddAction(actClearCode, "actClearCode", QStringLiteral("清空号码"), QKeySequence(Qt::CTRL | Qt::Key_D));
    AddAction(actEntryMatch, "actEntryMatch", QStringLiteral("录入场次"), QKeySequence(Qt::CTRL | Qt::Key_Z));

    connect(actclearselect, &QAction::triggered, this, [this] { ClearCheck(); });
    connect(actrefresh, &QAction::triggered, this, &TfaR9::actrefreshExecute);
    connect(actregain, &QAction::triggered, this, &TfaR9::actregainExecute);

    // Buttons raise their command; a button is usable exactly when its command is.
    const auto bind = BindCommandButton;
    bind(btnclearselect, actclearselect);
    bind(btnmachine, actMachineSel);
    bind(btnautosel, actautoselmatch);
    bind(btnrefresh, actrefresh);
    bind(btnregain, actregain);
    TfaR9Filter* f = fr9fltr1;
    f->BindPlanCommands({actselect, actTest, actbuy, actShopping, acthemai, actDistribution, actDeleteCode, actfilter});
    bind(f->spsknbtnselect2, actselect);

    pmnadvanced = new QMenu(this);
    pmnadvanced->setObjectName(QStringLiteral("pmnadvanced"));
    pmnadvanced->addActions({actcopy, actpaste, actsetout, actsetsave});
    connect(btnadvanced, &QPushButton::clicked, this,
            [this] { pmnadvanced->popup(btnadvanced->mapToGlobal(QPoint(0, btnadvanced->height()))); });

    // The code rows' pop-up ("号码保存" and "我要合买" hidden).
    pmncode->addActions({actopencode, actDeleteCode, actDistribution, actfilter, actTest, actbuy, actShopping});
    // A separate entry that passes its trigger on. Hiding actSaveCode itself would also take it
    // out of the result menu further down, which shares that action.
    QAction* save = pmncode->addAction(QStringLiteral("号码保存"));
    save->setObjectName(QStringLiteral("mnsavecode"));
    save->setVisible(false);
    connect(save, &QAction::triggered, actSaveCode, &QAction::trigger);
    QAction* joint = pmncode->addAction(QStringLiteral("我要合买"));
    joint->setObjectName(QStringLiteral("mnhemai"));
    joint->setVisible(false);
    connect(joint, &QAction::triggered, acthemai, &QAction::trigger);

    // "结果处理" of the frame (its button hidden on this page).
    pmnresult = new QMenu(this);
    pmnresult->setObjectName(QStringLiteral("pmnresult"));
    pmnresult->addActions({actSaveCode, actDuiJiang});
    connect(f->btnresult, &QPushButton::clicked, this,
            [this, f] { pmnresult->popup(f->btnresult->mapToGlobal(QPoint(0, f->btnresult->height()))); });
    // A hidden action is disabled as well, shortcut included. RefreshIssue shows it again while
    // replay is allowed.
    actDuiJiang->setVisible(false);
    WireSelection();
    WireCodeList();
    WireSettings();
    WirePlans();
}

// Stacks the panels from fixed heights: 33 + 58 = 91, + 24 = 115, + 26 = 141, where the grid
// begins. Changing one height means moving everything below it.
void TfaR9::LayoutLeft()
{
    sknpnlL->setGeometry(0, 0, TMatchStapGrd::PanelWidth, height());
    spSkinPanel2->setGeometry(0, 33, 556, 58);
    pnlinfo->setGeometry(0, 91, 556, 24);
    pnltitle->setGeometry(0, 115, 556, 26);
    // The banker line keeps the bottom 28 pixels and the grid gets what is left. A height of 600
    // gives 572 and a grid of 431; a height of 150 gives 141 and a grid of 0 instead of a negative
    // one.
    const int danTop = std::max(141, height() - 28);
    scbgrid->setGeometry(0, 141, 556, danTop - 141);
    pnldan->setGeometry(0, danTop, 556, 28);
    fr9fltr1->setGeometry(556, 0, 424, height());
}

void TfaR9::resizeEvent(QResizeEvent* e)
{
    TfaLottery::resizeEvent(e);
    LayoutLeft();
}

// =============================================================================================
// Settings

void TfaR9::GetConfig()
{
    // The direction is from the page to the store: this method writes the member into the
    // settings, and SetConfig reads it back.
    Config["R9DgTransModal"] = DgTransModal;
}

void TfaR9::SetConfig()
{
    DgTransModal = Config.value("R9DgTransModal", 0);
}

void TfaR9::GetConfig_Local()
{
    // 0 means that the step guide has not been shown yet; IssueJobDone sets 1 when it schedules
    // the guide.
    Config_local["HelpShowR9"] = Fhelpshowtype;
}

void TfaR9::setConfig_Local()
{
    // A missing entry reads as 0, so the guide comes up after the first finished load.
    Fhelpshowtype = Config_local.value("HelpShowR9", 0);
}

// =============================================================================================
// Selection and codes

QList<TR9DetailRowGrd*> TfaR9::MatchRows() const
{
    return MatchGrdList.Panels<TR9DetailRowGrd>();
}

// Blanks the visible code rows and leaves the stored codes alone; ClearCodeList drops both.
void TfaR9::ClearCode()
{
    for (TR9CodeRowGrd* row : lstCodeRow)
        row->Clear();
}

void TfaR9::ClearCodeList()
{
    ClearCode();
    // Imported codes are gone with the list: requests go back to the expression.
    FcurIsLoad = false;
    // The codes and the page count go before the pager is drawn, so that it shows an empty list.
    Codes.Clear();
    APageCount = 0;
    ShowCodePager(fr9fltr1->spcmbpage, fr9fltr1->htmlbl1, CurCode);
    // Told last, when the codes, the page count and the import flag are already reset.
    Requests.SelectionChanged();
}

void TfaR9::ClearCheck()
{
    // The flag is off while the rows are cleared one by one. Its former value is put back, not
    // simply true, so a caller that had switched it off finds it still off.
    const bool handler = bupdatecode;
    bupdatecode = false;
    for (TR9DetailRowGrd* row : MatchRows()) {
        // Rows without a pick or a banker mark are skipped.
        if (!row->sort310value().isEmpty() || row->rbsp3->isChecked() || row->rbsp1->isChecked() ||
            row->rbsp0->isChecked() || row->rbdan->isChecked())
            ClearRowPicks(row);
    }
    bupdatecode = handler;
    // The counters and the id lists describe the picks just removed, so they are reset before
    // UpDateState runs.
    CurrentSel = 0;
    curdansel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    UpDateState();
    ClearCodeList();
    // With the frame's second page open, both page controls go back to their first page, since the
    // codes have just been cleared.
    if (fr9fltr1->pg1->currentIndex() == 1) {
        fr9fltr1->pg1->setCurrentIndex(0);
        fr9fltr1->pgcParam->setCurrentIndex(0);
    }
    fr9fltr1->spnedtmulti->setValue(1);
}

// A match marked as not selectable stays so in either mode. In replay a match needs a result;
// otherwise the server time must be before the list's end time, and at that very second selection
// is already closed. The minutes ShowDeadline takes off are not considered here.
bool TfaR9::Selectable(const TDcItem& item) const
{
    if (item.DisableSelection)
        return false;
    if (GetAllowregain())
        return !item.KjRes().isEmpty();
    return GetServerTime() < FList.Edate();
}

// =============================================================================================
// Issue refresh

void TfaR9::RefreshIssue()
{
    actDuiJiang->setVisible(GetAllowregain());
    QString issue, odds;
    const bool boxTicked = spscrb1->isChecked() || spscrb2->isChecked() || spscrb3->isChecked();
    // A ticked issue box wins over the combo box. The first box, or the combo box at entry 0,
    // leaves the issue text empty, which asks for the current issue; the other two boxes ask for
    // the issue they show.
    if (cbbissue->count() == 0 || cbbissue->currentIndex() <= 0 || boxTicked) {
        if (spscrb2->isChecked())
            issue = spscrb2->text();
        else if (spscrb3->isChecked())
            issue = spscrb3->text();
    } else {
        // The odds company goes along for an issue picked in the combo box, so UpdateGUI can tell
        // whether another one was chosen during the load.
        issue = cbbissue->currentText();
        odds = cbbodds->currentText();
    }
    // The load can finish after the page is gone; the guarded pointer is then null and both
    // callbacks do nothing.
    QPointer<TfaR9> self(this);
    StartIssueLoad<TUr9List>(
        FList, PageUnitLock<TfaR9>(), issue, {},
        [self, issue, odds] {
            if (self)
                self->UpdateGUI(issue, odds);
        },
        spSkinPanel2,
        [self](const QString&) {
            if (self)
                self->LoadFailed();
        });
}

// Leaves exactly the given box ticked. With nullptr no box matches, so all three are unticked.
void TfaR9::TickIssueBox(SkinCheckBox* box)
{
    for (SkinCheckBox* b : {spscrb1, spscrb2, spscrb3}) {
        SkinCheckBox::ClickGuard quiet(b);
        b->setChecked(b == box);
    }
}

// Frees the panels and resets the row count and the grid height with them. The selection counters
// and curitms are left to the caller.
void TfaR9::FreeMatchRows()
{
    MatchGrdList.FreeAll();
    Currowcount = 0;
    pnlgrid->resize(pnlgrid->width(), 0);
}

void TfaR9::UpdateGUI(const QString& issue, const QString& odds)
{
    // Held to the end, because the rows and boxes below are filled straight from the list that a
    // load may replace.
    QMutexLocker lock(PageUnitLock<TfaR9>());
    // 1. A load for an issue: a past one unticks the issue box, any other puts the issue box
    //    back on its first entry.
    if (!issue.isEmpty()) {
        // With current issue 24050, issue 24049 is past and unticks the boxes, while the pre-sale
        // issue 24051 takes the other branch and keeps its tick.
        if (IssueBelow(issue, FCurIssue)) {
            TickIssueBox(nullptr);
        } else if (cbbissue->count() > 0) {
            // Without the block, going back to entry 0 would run cbbissueChange and choose an
            // issue again.
            const QSignalBlocker block(cbbissue);
            cbbissue->setCurrentIndex(0);
        }
        // A past issue loads for the odds company on show: another company now, the load is
        // not shown.
        if (!odds.isEmpty() && cbbodds->currentText() != odds)
            return;
    } else {
        // 2. The current issue: the issue box is filled again, and the issue boxes show the
        //    current and the pre-sale issues.
        {
            const QSignalBlocker block(cbbissue);
            // An empty box is also the sign for the later step that refills it with the new
            // issues.
            cbbissue->clear();
        }
        if (FList.Issues().isEmpty()) {
            spscrb1->setText(QString());
            spscrb1->hide();
            FCurIssue.clear();
        } else {
            FCurIssue = FList.Issues().first();
            spscrb1->setText(FCurIssue);
            spscrb1->show();
            TickIssueBox(spscrb1);
        }
        const QStringList& presale = FList.PreSaleIssues();
        // The second box needs one pre-sale issue and the third needs two; further ones get no
        // box.
        spscrb2->setVisible(!presale.isEmpty());
        spscrb3->setVisible(presale.size() > 1);
        if (!presale.isEmpty())
            spscrb2->setText(presale.at(0));
        if (presale.size() > 1)
            spscrb3->setText(presale.at(1));
    }
    // 3, 4. The deadline and the update time.
    FDeadlineState = 0;
    ShowDeadline();
    lblupdatetime->setText(QStringLiteral("数据最新更新时间：") + TimeText(FList.Update()));
    Setissuecur(FList.Issue());

    // 5. The rows.
    curitms = &FList.AllItems;
    // The old rows go before new ones are made, and the selection is reset with them because it
    // referred to those rows.
    FreeMatchRows();
    CurrentSel = 0;
    curdansel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    if (curitms->IsEmpty())
        return;
    scbgrid->verticalScrollBar()->setValue(0);
    for (int i = 0; i < curitms->Count(); ++i) {
        // Empty places in the list are skipped, so positions follow Currowcount and not i. With
        // the second of three items missing, the rows stand at 0 and 29 and are numbered 1 and 2.
        const TDcItemPtr item = curitms->ItemPtr(i);
        if (!item)
            continue;
        auto* row = TDetailRowGrd::Create<TR9DetailRowGrd>(pnlgrid);
        // The counter is not reset between loads, so a new row does not reuse a name under which
        // an earlier row was listed.
        row->setObjectName(QStringLiteral("grdstp%1").arg(++RowNameCounter));
        row->setProperty("skin", Currowcount % 2 == 0 ? QStringLiteral("matchpanel2") : QStringLiteral("matchpanel1"));
        connect(row, &TDetailRowGrd::OnFocusClick, this, [this] { scbgrid->setFocus(); });
        connect(row, &TDetailRowGrd::OnCheckClick, this, &TfaR9::MatchCheckClick);
        // Has to be set before ShowRowOdds, which reads the match through the row.
        row->FDataItm = item;
        const TDcItem& it = *item;
        FillRowMatchTexts(row, it);
        row->lbldate->setText(QLocale::c().toString(it.MatchTime, QStringLiteral("MM-dd HH:mm")));
        ShowRowOdds(row);
        row->lblscore->setText(it.score);
        // Handled after ShowRowOdds, so for a void match the mark 4, which is none of the outcomes
        // 3, 1 and 0, replaces one set there.
        if (TMatchStapGrd::IsVoid(it)) {
            row->lblres->clear();
            row->matchRes(4);
        } else {
            row->lblres->setText(it.KjRes());
        }
        // Such a row still shows its odds and result, but its outcome, all and banker boxes take
        // no clicks.
        if (!Selectable(it))
            for (QWidget* b : std::initializer_list<QWidget*>{row->rbsp3, row->rbsp1, row->rbsp0, row->rball, row->rbdan})
                b->setEnabled(false);
        row->oid = Currowcount + 1;
        row->move(0, Currowcount * kR9RowHeight);
        // A child made after its parent is on screen stays hidden until it is shown.
        row->show();
        MatchGrdList.AddObject(row->objectName(), row);
        ++Currowcount;
    }
    pnlgrid->resize(pnlgrid->width(), Currowcount * kR9RowHeight);

    // 7. The issue box: the list's issues, the first standing for the current one.
    if (cbbissue->count() == 0 && !FList.Issues().isEmpty()) {
        RefillIssueBox(cbbissue, FList.Issues());
        const QSignalBlocker block(cbbissue);
        // Entry 0 gets words instead of its issue number. RefreshIssue does not read the text at
        // index 0, so the words are not taken for an issue.
        cbbissue->setItemText(0, QStringLiteral("历史期"));
        cbbissue->setCurrentIndex(0);
    }
    // 8. The odds companies, "平均赔率" chosen (the list loads with it).
    {
        // Without the block, the refill would run cbboddsChange, which takes the lock already held
        // here and would set the odds again.
        const QSignalBlocker block(cbbodds);
        cbbodds->clear();
        cbbodds->addItems(FList.Oddss());
        // If the name is not in the list the index becomes -1 and the box shows no company.
        cbbodds->setCurrentIndex(cbbodds->findText(QStringLiteral("平均赔率"), Qt::MatchExactly));
    }
    UpdateTitle();
}

void TfaR9::LoadFailed()
{
    {
        QMutexLocker lock(PageUnitLock<TfaR9>());
        // The swap leaves the shared list empty; the old content ends with this block, while the
        // lock is still held.
        TUr9List empty;
        FList.Swap(empty);
    }
    // With no list, UpdateTitle falls back to the placeholder headings.
    curitms = nullptr;
    FreeMatchRows();
    CurrentSel = 0;
    curdansel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    UpdateTitle();
}

// Writes the three odds in plain colour first, then marks the drawn outcome if there is one.
// Starting from plain lets it run again on the same row after the odds company changes.
void TfaR9::ShowRowOdds(TR9DetailRowGrd* row)
{
    const TDcItem& it = *row->FDataItm;
    for (int d : {3, 1, 0}) {
        row->BoxOf(d)->setText(SpText(it.SP[size_t(d)]));
        SetRedCaption(row->BoxOf(d), false);
    }
    const QString& res = it.KjRes();
    // Without a score, or with a result text that names no single outcome, all three odds stay as
    // they are.
    if (it.score.isEmpty() || res.isEmpty() || res == QLatin1String("2") || res == QLatin1String("*"))
        return;
    // A result that is neither 3 nor 1 counts as 0 at this point.
    const int drawn = res == QLatin1String("3") ? 3 : res == QLatin1String("1") ? 1 : 0;
    SetRedCaption(row->BoxOf(drawn), true);
    row->matchRes(drawn);
    // Replay keeps all three odds, since finished matches can be picked there. Otherwise the two
    // that did not come in are blanked: with odds 2.10, 3.20 and 3.40 and result 1, a red 3.20 is
    // left.
    if (GetAllowregain())
        return;
    for (int d : {3, 1, 0})
        if (d != drawn)
            row->BoxOf(d)->setText(QString());
}

void TfaR9::IssueJobDone(QObject* Sender)
{
    TfaLottery::IssueJobDone(Sender);
    // The step guide once, after the load has handed back (the issue panel enabled again).
    if (Fhelpshowtype != 0)
        return;
    // Set before the timer fires, so another load that ends in the meantime does not schedule a
    // second guide.
    Fhelpshowtype = 1;
    QTimer::singleShot(0, this, &TfaR9::ShowGuide);
}

void TfaR9::ShowGuide()
{
    // Falls back to the page's own window when there is no host.
    ShowHelpGuide(LotteryHost() ? LotteryHost()->HostWindow() : window(), 1);
}

void TfaR9::UpdateTitle()
{
    const int items = curitms ? curitms->Count() : 0;
    const QList<TCodeLabel*>& heads = GrdCodeTitle->lstcodelabel;
    // Headings beyond the number of matches, or all of them without a list, show the placeholder.
    // This also overwrites team names left from a longer list.
    for (int i = 0; i < heads.size(); ++i)
        heads[i]->Setcaption(i < items ? curitms->Items(i)->Hosts : QStringLiteral("主 队"));
}

// =============================================================================================
// Issue switching, odds, deadline

void TfaR9::AfterIssueChange()
{
    // The codes were made for the matches of the former issue.
    ClearCodeList();
}

void TfaR9::cbbissueChange()
{
    const int index = cbbissue->currentIndex();
    if (index < 0)
        return;   // the box was emptied: no issue was chosen
    if (index > 0) {
        // A past issue: the issue boxes let go, so the box's issue is the one loaded.
        TickIssueBox(nullptr);
        // After a past issue, the next click on the current issue's box passes the reminder flag
        // again.
        FBIssueVer = true;
    }
    // On false the codes on show are kept.
    if (!IssueChosen(index, true))
        return;
    AfterIssueChange();
}

void TfaR9::spscrbClick(SkinCheckBox* box)
{
    // The boxes act as one choice: the clicked one stays ticked.
    TickIssueBox(box);
    const bool current = box == spscrb1;
    // The reminder depends on the click before. After a pre-sale box the flag is false, so a click
    // on the current box passes no reminder but sets the flag, and a second click on it does pass
    // one. The flag must be read before the next line changes it.
    const bool remind = current && FBIssueVer;
    FBIssueVer = current;
    if (!IssueChosen(0, remind))
        return;
    AfterIssueChange();
}

void TfaR9::actregainExecute()
{
    AskReplayIssue(cbbissue);
}

void TfaR9::actrefreshExecute()
{
    // UpdateGUI resets the selection but does not touch the codes, so picks and codes are cleared
    // here before the load starts.
    ClearCheck();
    RefreshIssue();
}

void TfaR9::cbboddsChange()
{
    if (cbbodds->currentIndex() < 0)
        return;
    {
        QMutexLocker lock(PageUnitLock<TfaR9>());
        // Changes the odds inside the loaded list without a new load, under the lock a loader
        // would use.
        FList.SetOdds(cbbodds->currentText());
        curitms = &FList.AllItems;
    }
    // The existing rows are redrawn, not rebuilt, so the user's picks stay.
    for (TR9DetailRowGrd* row : MatchRows())
        if (row->FDataItm)
            ShowRowOdds(row);
}

void TfaR9::ShowDeadline()
{
    static const char* const captions[3] = {"代购截止", "官方截止", "做单截止"};
    // State 0 takes off R9DgDeadline minutes, state 2 R9MkDeadline, and state 1 shows the end time
    // unchanged. With an end at 20:00:00 and 30 minutes, state 0 shows 19:30:00.
    const int minutes = FDeadlineState == 0 ? R9DgDeadline : FDeadlineState == 2 ? R9MkDeadline : 0;
    lbldeadline->setText(QString::fromUtf8(captions[FDeadlineState]));
    lbltime->setText(TimeText(FList.Edate().addSecs(-60 * qint64(minutes))));
}

void TfaR9::DeadlineClick()
{
    // Runs 0, 1, 2 and back to 0. ShowDeadline uses the value as an index into three captions, so
    // it must stay in that range.
    FDeadlineState = (FDeadlineState + 1) % 3;
    ShowDeadline();
}
