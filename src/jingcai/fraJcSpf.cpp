#include "jingcai/fraJcSpf.h"

#include "jingcai/fraJcBetting.h"
#include "ui/codes/frmEventsPick.h"
#include "ui/codes/frmHelpShow.h"
#include "jingcai/frmJcHelp.h"
#include "ui/codes/frmRegain.h"
#include "jingcai/frmSpfPick.h"
#include "ui/codes/frmrepeatdialog.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uEventDoc.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "jingcai/frmJcSpTime.h"
#include "ui/codes/uPriorityEdit.h"
#include "lottery/uSaveCode.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uJcMatchRows.h"
#include "base/wire/JsonRead.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

TJcList* JcMatchList = nullptr;
QMutex* JcUnitLock = nullptr;

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geo, const char* name = nullptr,
                  const QString& skin = QStringLiteral("label"))
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    SetSkin(l, skin);
    l->setGeometry(geo);
    return l;
}

SkinButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geo,
                       const QString& skin = QStringLiteral("buttondis"))
{
    auto* b = new SkinButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    SetSkin(b, skin);
    b->setFocusPolicy(Qt::NoFocus);
    if (geo.isValid())
        b->setGeometry(geo);
    return b;
}

// A small "?" button that opens the jingcai help centre on a tab.
SkinButton* helpButton(QWidget* parent, const char* name, int tab, const QPoint& at)
{
    SkinButton* b = makeButton(parent, name, QStringLiteral("?"), QRect(at, QSize(20, 20)));
    b->setFixedSize(20, 20);
    b->setToolTip(QStringLiteral("帮助"));
    QObject::connect(b, &QPushButton::clicked, b, [tab] { ShowJcHelp(tab); });
    return b;
}

QFrame* makePanel(QWidget* parent, const char* name, const char* skin)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    SetSkin(p, QString::fromLatin1(skin));
    p->setAttribute(Qt::WA_StyledBackground, true);
    return p;
}

QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& text, const QRect& geo)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setFocusPolicy(Qt::NoFocus);
    r->setGeometry(geo);
    return r;
}

// The kick-off of an item's "dt_mk" (plan-making deadline); invalid when missing or unreadable.
TDateTime MakeDeadline(const TDcItem& item)
{
    return ParseDateTime(JsonRead::Text(item.Js(), "dt_mk"), TDateTime());
}

// The key of a priority bound in Config for the play mode.
const char* priorityKey(TJcFiltType mode, bool max)
{
    if (mode == jtHH)
        return max ? "jc_yxz_hhmax" : "jc_yxz_hhmin";
    return max ? "jc_yxz_spfmax" : "jc_yxz_spfmin";
}

} // namespace

// =============================================================================================
// TfaJcSpfFilter

TfaJcSpfFilter::TfaJcSpfFilter(QWidget* AOwner) : TfaBet(AOwner)
{
    setObjectName(QStringLiteral("faJcSpfFilter1"));
    resize(424, 600);

    const QString grey = QStringLiteral("<FONT color=\"#666666\">%1</FONT>");

    // ---- recommendation panel ----
    pnlsysrecom = makePanel(this, "pnlsysrecom", "righttoppanel2");
    pnlsysrecom->setGeometry(0, 0, 424, 100);
    splblafter2 = makeLabel(pnlsysrecom, QString(), {12, 8, 280, 22}, "splblafter2");
    splblafter2->setTextFormat(Qt::RichText);
    splblafter2->setText(QStringLiteral("<FONT face=\"Tahoma\" color=\"#CE0000\" >0</FONT><FONT color=\"#666666\">注(系统推荐)</FONT>"));
    makeLabel(pnlsysrecom, QStringLiteral("处理前:"), {12, 30, 48, 22});
    edtbefore2 = makeLabel(pnlsysrecom, QStringLiteral("0"), {60, 30, 70, 22}, "edtbefore2", QStringLiteral("redlabel"));
    makeLabel(pnlsysrecom, QStringLiteral("处理后:"), {140, 30, 48, 22});
    edtafter2 = makeLabel(pnlsysrecom, QStringLiteral("0"), {188, 30, 70, 22}, "edtafter2", QStringLiteral("redlabel"));
    lblrecpass = makeLabel(pnlsysrecom, QStringLiteral("过关方式：2串1"), {12, 50, 160, 20}, "lblrecpass");
    spsknbtn1 = makeButton(pnlsysrecom, "spsknbtn1", QStringLiteral("系统推荐过滤"), {290, 26, 104, 28},
                           QStringLiteral("buttonok"));
    spsknbtn2 = helpButton(pnlsysrecom, "spsknbtn2", 0, {398, 30});
    auto* note1 = makeLabel(pnlsysrecom, grey.arg(QStringLiteral("注：软件自动设置过滤后注数，建议选择软件推荐的比赛，目前只")),
                            {12, 71, 404, 14});
    note1->setTextFormat(Qt::RichText);
    auto* note2 = makeLabel(pnlsysrecom, grey.arg(QStringLiteral("支持2串1、全包过滤。")), {12, 85, 404, 14});
    note2->setTextFormat(Qt::RichText);

    // ---- custom-count panel ----
    pnlnone = makePanel(this, "pnlnone", "righttoppanel2");
    pnlnone->setGeometry(0, 0, 424, 100);
    makeLabel(pnlnone, QStringLiteral("过滤比例："), {12, 8, 64, 22});
    trbfilterrate = new QSlider(Qt::Horizontal, pnlnone);
    trbfilterrate->setObjectName(QStringLiteral("trbfilterrate"));
    trbfilterrate->setRange(0, 100);
    trbfilterrate->setValue(50);
    trbfilterrate->setTickPosition(QSlider::TicksBelow);
    trbfilterrate->setTickInterval(10);
    trbfilterrate->setGeometry(76, 6, 260, 26);
    lblfilterrate = makeLabel(pnlnone, QStringLiteral("50％"), {342, 8, 50, 22}, "lblfilterrate");
    makeLabel(pnlnone, QStringLiteral("处理前:"), {12, 36, 48, 22});
    edtbefore = makeLabel(pnlnone, QStringLiteral("0"), {60, 36, 66, 22}, "edtbefore", QStringLiteral("redlabel"));
    makeLabel(pnlnone, QStringLiteral("处理后:"), {130, 36, 48, 22});
    edtafter = new QLineEdit(pnlnone);
    edtafter->setObjectName(QStringLiteral("edtafter"));
    edtafter->setGeometry(178, 36, 66, 22);
    makeLabel(pnlnone, QStringLiteral("注"), {248, 36, 16, 22});
    spsknbtnselect = makeButton(pnlnone, "spsknbtnselect", QStringLiteral("智能过滤"), {290, 33, 104, 28},
                                QStringLiteral("buttonok"));
    spsknbtnhelp0 = helpButton(pnlnone, "spsknbtnhelp0", 0, {398, 37});
    grpchip = new QButtonGroup(this);
    spscrb2 = makeRadio(pnlnone, "spscrb2", QStringLiteral("2串1"), {12, 68, 60, 22});
    spscrb3 = makeRadio(pnlnone, "spscrb3", QStringLiteral("3串1"), {76, 68, 60, 22});
    spscrb4 = makeRadio(pnlnone, "spscrb4", QStringLiteral("4串1"), {140, 68, 60, 22});
    int tag = 2;
    for (QRadioButton* r : {spscrb2, spscrb3, spscrb4}) {
        r->setProperty("Tag", tag);
        grpchip->addButton(r, tag++);
        r->setEnabled(false);
    }
    auto* grptype = new QButtonGroup(this);
    rbwin = makeRadio(pnlnone, "rbwin", QStringLiteral("中奖优先"), {230, 68, 84, 22});
    rbbonus = makeRadio(pnlnone, "rbbonus", QStringLiteral("奖金优先"), {318, 68, 84, 22});
    grptype->addButton(rbwin);
    grptype->addButton(rbbonus);
    rbwin->setChecked(true);
    pnlnone->hide();

    // ---- multiple choices ----
    sknpnl2 = makePanel(this, "sknpnl2", "panel");
    sknpnl2->setGeometry(0, 100, 424, 52);
    grpmulti = new QButtonGroup(this);
    ck1 = makeRadio(sknpnl2, "ck1", QStringLiteral("平均设置倍数"), {12, 4, 110, 22});
    ck2 = makeRadio(sknpnl2, "ck2", QStringLiteral("方案金额设置倍数"), {126, 4, 136, 22});
    ck3 = makeRadio(sknpnl2, "ck3", QStringLiteral("按收益设置倍数"), {266, 4, 124, 22});
    for (QRadioButton* r : {ck1, ck2, ck3})
        grpmulti->addButton(r);
    spsknbtnhelp3 = helpButton(sknpnl2, "spsknbtnhelp3", 3, {398, 5});
    makeLabel(sknpnl2, QStringLiteral("计划购买"), {12, 27, 56, 22});
    spnedt1 = new QSpinBox(sknpnl2);
    spnedt1->setObjectName(QStringLiteral("spnedt1"));
    spnedt1->setRange(1, 99999999);
    spnedt1->setValue(400);
    spnedt1->setGeometry(70, 27, 100, 22);
    makeLabel(sknpnl2, QStringLiteral("元"), {174, 27, 16, 22});

    // ---- result panel ----
    FResult = makePanel(this, "pnlresult", "panel");
    FResult->setGeometry(0, 152, 424, 380);
    spSkinPanel5 = makeLabel(FResult, QStringLiteral("过滤结果"), {0, 0, 424, 24}, "spSkinPanel5", QStringLiteral("level3panel"));
    spSkinPanel5->setAttribute(Qt::WA_StyledBackground, true);
    spSkinPanel5->setAlignment(Qt::AlignCenter);
    lblreccount = makeLabel(spSkinPanel5, QString(), {8, 1, 260, 22}, "lblreccount");
    lblreccount->setTextFormat(Qt::RichText);
    lblreccount->setText(QStringLiteral("<FONT color=\"#666666\" >预计</FONT><FONT face=\"Tahoma\" color=\"#CE0000\" >0</FONT>"
                                        "<FONT color=\"#666666\">注(系统推荐)</FONT>"));
    lblreccount->hide();
    spsknbtn3 = helpButton(spSkinPanel5, "spsknbtn3", 5, {380, 2});
    auto* tools = new QWidget(FResult);
    tools->setGeometry(0, 25, 424, 26);
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(4, 1, 4, 1);
    toolRow->setSpacing(4);
    btnDistribution = makeButton(tools, "btnDistribution", QStringLiteral("投注分布"), QRect());
    btnDeleteCode = makeButton(tools, "btnDeleteCode", QStringLiteral("删除选择号码"), QRect());
    spSkinButton5 = makeButton(tools, "spSkinButton5", QStringLiteral("后续过滤"), QRect());
    btnresult = makeButton(tools, "btnresult", QStringLiteral("结果处理 ▾"), QRect());
    for (SkinButton* b : {btnDistribution, btnDeleteCode, spSkinButton5, btnresult}) {
        b->setFixedHeight(22);
        toolRow->addWidget(b);
    }
    toolRow->addStretch(1);
    sknpnlcode = makePanel(FResult, "sknpnlcode", "panelcode");
    sknpnlcode->setGeometry(-2, 52, 428, 61 + CodeRows * CodeRowStep + 2);
    const int below = sknpnlcode->geometry().bottom() + 2;
    lblamount = makeLabel(FResult, QString(), {8, below, 200, 20}, "lblamount");
    lblamount->setTextFormat(Qt::RichText);
    htmlbl1 = makeLabel(FResult, QString(), {212, below, 204, 20}, "htmlbl1");
    htmlbl1->setTextFormat(Qt::RichText);
    htmlbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int pager = below + 22;
    btnfirst = makeButton(FResult, "btnfirst", QStringLiteral("首页"), {8, pager, 44, 22});
    btnprior = makeButton(FResult, "btnprior", QStringLiteral("<<"), {56, pager, 36, 22});
    btnnext = makeButton(FResult, "btnnext", QStringLiteral(">>"), {96, pager, 36, 22});
    btnlast = makeButton(FResult, "btnlast", QStringLiteral("末页"), {136, pager, 44, 22});
    makeLabel(FResult, QStringLiteral("第"), {196, pager, 16, 22});
    spcmbpage = new QComboBox(FResult);
    spcmbpage->setObjectName(QStringLiteral("spcmbpage"));
    spcmbpage->setGeometry(214, pager, 64, 22);
    makeLabel(FResult, QStringLiteral("页"), {282, pager, 16, 22});
    FResult->resize(424, pager + 24);

    // ---- plan buttons ----
    FPlan = makePanel(this, "pnlplan", "botompanel2");
    FPlan->setGeometry(0, FResult->geometry().bottom() + 1, 424, 36);
    spsknbtnTest = makeButton(FPlan, "spsknbtnTest", QStringLiteral("我要测试"), {12, 7, 84, 26});
    spSkinButton8 = makeButton(FPlan, "spSkinButton8", QStringLiteral("我要保存"), {104, 7, 84, 26});
    spSkinButton9 = makeButton(FPlan, "spSkinButton9", QStringLiteral("我要代购"), {196, 7, 84, 26},
                               QStringLiteral("buttonok"));
    spSkinButton10 = makeButton(FPlan, "spSkinButton10", QStringLiteral("发起合买"), {288, 7, 84, 26});
    spsknbtnhelp1 = helpButton(FPlan, "spsknbtnhelp1", 1, {398, 10});
}

void TfaJcSpfFilter::resizeEvent(QResizeEvent* e)
{
    TfaBet::resizeEvent(e);
    // The plan buttons keep to the bottom when the frame is taller than its controls.
    const int top = std::max(FResult->geometry().bottom() + 1, height() - FPlan->height());
    FPlan->move(0, top);
}

int TfaJcSpfFilter::CodeType() const
{
    return rbwin->isChecked() ? 0 : 1;
}

void TfaJcSpfFilter::GetConfig()
{
    Config["rgcodetype"] = CodeType();
}

void TfaJcSpfFilter::SetConfig()
{
    if (Config.value("rgcodetype", 0) == 0)
        rbwin->setChecked(true);
    else
        rbbonus->setChecked(true);
}

void TfaJcSpfFilter::ClearMultiChoices()
{
    grpmulti->setExclusive(false);
    for (QRadioButton* r : {ck1, ck2, ck3})
        r->setChecked(false);
    grpmulti->setExclusive(true);
}

// =============================================================================================
// TfaJcSpf: construction

TfaJcSpf::TfaJcSpf(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faJcSpf"));
    // Base state.
    BRecomendar = true;
    resize(980, height());
    Currowcount = 0;
    bupdatecode = true;
    IsfltPosiC = false;
    TimeType = stBuyTime;
    ScoreType = sPriority;

    // Code lists, the unit's lock and match list, the panel list.
    CurCode.SetPageNum(10);
    SoJcCode.SetPageNum(10);
    // The lock lives as long as the process: a loader of a freed page may still hold it.
    static QMutex unitLock;
    JcUnitLock = &unitLock;
    FJcList = std::make_unique<TJcList>();
    FJcList->ServerURl = MatchDataUrl + QStringLiteral("jc/spf");
    JcMatchList = FJcList.get();
    selectspflist.clear();
    MatchGrdList.FreeAll();

    BuildTopBar();
    BuildToolbar();
    BuildGridTitles();

    faJcSpfFilter1 = TfaBet::Create<TfaJcSpfFilter>(this);
    faJcSpfFilter1->setGeometry(556, 0, 424, height());

    // Code title and rows.
    BuildCodeRows();

    // The league/date picker and the odds-range pick, made once per page.
    JcEventsInputDialog = new TfrmEventPick(this);
    JcSpfPickDialog = new TfmSpfPick(this);
    FSpfPickFlag = false;

    // Play-mode defaults of the layout.
    if (LotDetType != dtNone) {
        JcFiltType = jtSpf;
        JcPickLinked = false;
    } else {
        JcFiltType = jtHH;
        JcPickLinked = true;
    }

    // The betting panel.
    fJcBetting = TfaBet::Create<TfaJcBetting>(this);
    fJcBetting->setGeometry(556, 0, 424, height());
    fJcBetting->hide();
    fJcBetting->OnClearWebCodes = [this] {
        FcodeJcdz.clear();
        codecambio.clear();
    };
    GlFrame = faJcSpfFilter1;
    DgFrame = fJcBetting;
    BatchFrame = nullptr;

    // No codes, no optimisation yet.
    MultiCode = 0;
    curnewitms.Clear();
    FBMindex = 0;
    FBMValue = 1.0;

    // The betting tab only in the direct-betting layout (the priority edits are loaded by
    // SetConfig).
    pgJcSpfDg->setVisible(LotDetType != dtNone);

    tiempo = 0;
    // Sales stopped: no proxy-buy button.
    if (SaleStop == 1) {
        faJcSpfFilter1->spSkinButton9->hide();
        fJcBetting->HideBuying();
    }

    BuildCommands();
    ConnectCodeList();
    ConnectCodeIo();
    ConnectMultiples();
    LayoutLeft();
    ClearJcCodes();
}

TfaJcSpf::~TfaJcSpf()
{
    // The settings were written by BeforeDestruction while every control existed.
    MatchGrdList.FreeAll();
    // A loader still running works on a fresh list of its own, never on this one.
    if (JcMatchList == FJcList.get()) {
        JcMatchList = nullptr;
        JcUnitLock = nullptr;
    }
    curitms = nullptr;
    FJcList.reset();
}

QAction* TfaJcSpf::AddAction(QAction*& act, const char* name, const QString& caption, const QKeySequence& key)
{
    act = new QAction(caption, this);
    act->setObjectName(QString::fromLatin1(name));
    act->setShortcut(key);
    act->setShortcutContext(Qt::WindowShortcut);
    addAction(act);
    return act;
}

void TfaJcSpf::BuildTopBar()
{
    spsknlbl1->setText(QStringLiteral("设置投注复式"));
    spsknlbl1->adjustSize();

    pgJcRqSpf = new QTabBar(sknpnlLtop);
    pgJcRqSpf->setObjectName(QStringLiteral("pgJcRqSpf"));
    pgJcRqSpf->setDrawBase(false);
    pgJcRqSpf->setExpanding(false);
    pgJcRqSpf->setFocusPolicy(Qt::NoFocus);
    pgJcRqSpf->addTab(QStringLiteral("混合过滤"));
    pgJcRqSpf->addTab(QStringLiteral("胜平负过滤"));
    pgJcRqSpf->move(8, 4);
    pgJcRqSpf->adjustSize();
    connect(pgJcRqSpf, &QTabBar::currentChanged, this, &TfaJcSpf::pgJcRqSpfChange);

    pgJcSpfDg = new QTabBar(sknpnlLtop);
    pgJcSpfDg->setObjectName(QStringLiteral("pgJcSpfDg"));
    pgJcSpfDg->setDrawBase(false);
    pgJcSpfDg->setExpanding(false);
    pgJcSpfDg->setFocusPolicy(Qt::NoFocus);
    pgJcSpfDg->addTab(QStringLiteral("过关投注"));
    pgJcSpfDg->addTab(QStringLiteral("单关投注"));
    pgJcSpfDg->move(150, 4);
    pgJcSpfDg->adjustSize();
    pgJcSpfDg->hide();
    connect(pgJcSpfDg, &QTabBar::currentChanged, this, &TfaJcSpf::pgJcSpfDgChange);
}

void TfaJcSpf::BuildToolbar()
{
    spSkinPanel2 = makePanel(sknpnlL, "spSkinPanel2", "righttoppanel2");
    auto* row = new QHBoxLayout(spSkinPanel2);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);
    lblissue = makeLabel(spSkinPanel2, QStringLiteral("期号："), QRect());
    cbbissue = new QComboBox(spSkinPanel2);
    cbbissue->setObjectName(QStringLiteral("cbbissue"));
    cbbissue->setMinimumWidth(96);
    cbbissue->setFocusPolicy(Qt::NoFocus);
    row->addWidget(lblissue);
    row->addWidget(cbbissue);
    row->addSpacing(4);
    const auto tool = [&](const char* name, const QString& text) {
        SkinButton* b = makeButton(spSkinPanel2, name, text, QRect());
        b->setFixedHeight(24);
        row->addWidget(b);
        return b;
    };
    btnclearselect = tool("btnclearselect", QStringLiteral("清空场次"));
    btnmachine = tool("btnmachine", QStringLiteral("机选场次"));
    btnmatchevent = tool("btnmatchevent", QStringLiteral("赛事选择"));
    btnspfpick = tool("btnspfpick", QStringLiteral("赔率筛选"));
    btnexperts = tool("btnexperts", QStringLiteral("专家推荐"));
    btnrefresh = tool("btnrefresh", QStringLiteral("刷新"));
    btnregain = tool("btnregain", QStringLiteral("复盘"));
    btnguide = tool("btnguide", QStringLiteral("过滤引导"));
    row->addStretch(1);
    btnguide->hide();
    btnrefresh->hide();
    connect(cbbissue, &QComboBox::currentIndexChanged, this, [this] { cbbissueChange(); });
    connect(btnguide, &QPushButton::clicked, this, &TfaJcSpf::ShowGuide);

    pnlyxz = makePanel(sknpnlL, "pnlyxz", "panel");
    auto* yrow = new QHBoxLayout(pnlyxz);
    yrow->setContentsMargins(8, 2, 8, 2);
    yrow->setSpacing(4);
    lblyxz = makeLabel(pnlyxz, QStringLiteral("优先值："), QRect());
    spnedtyx1 = new QLineEdit(pnlyxz);
    spnedtyx1->setObjectName(QStringLiteral("spnedtyx1"));
    spnedtyx1->setFixedWidth(56);
    lblyxzto = makeLabel(pnlyxz, QStringLiteral("—"), QRect());
    spnedtyx2 = new QLineEdit(pnlyxz);
    spnedtyx2->setObjectName(QStringLiteral("spnedtyx2"));
    spnedtyx2->setFixedWidth(56);
    btnyxzok = makeButton(pnlyxz, "btnyxzok", QStringLiteral("确定"), QRect());
    btnyxzok->setFixedHeight(22);
    btnyxzhelp = helpButton(pnlyxz, "btnyxzhelp", 4, {0, 0});
    ckEnd = new SkinCheckBox(QStringLiteral("已截止"), pnlyxz);
    ckEnd->setObjectName(QStringLiteral("ckEnd"));
    ckEnd->setFocusPolicy(Qt::NoFocus);
    cksp = new SkinCheckBox(QStringLiteral("竞彩赔率"), pnlyxz);
    cksp->setObjectName(QStringLiteral("cksp"));
    cksp->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{lblyxz, spnedtyx1, lblyxzto, spnedtyx2, btnyxzok, btnyxzhelp})
        yrow->addWidget(w);
    yrow->addStretch(1);
    yrow->addWidget(ckEnd);
    yrow->addSpacing(8);
    yrow->addWidget(cksp);
}

void TfaJcSpf::BuildGridTitles()
{
    pnltitle = makePanel(sknpnlL, "pnltitle", "level3panel");
    const auto title = [this](const char* name, const QString& text, int left, int width) {
        QLabel* l = makeLabel(pnltitle, text, {left, 0, width, 26}, name, QStringLiteral("level3panel"));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // A title that toggles what the grid shows.
    const auto toggle = [this](const char* name, const QString& text, int left, int width) {
        auto* l = new SkinLinkLabel(text, pnltitle);
        l->setObjectName(QString::fromLatin1(name));
        SetSkin(l, QStringLiteral("level3panel"));
        l->setGeometry(left, 0, width, 26);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    lblttnum = title("lblttnum", QStringLiteral("编号"), 0, 31);
    spsknstdlbl2 = toggle("spsknstdlbl2", QStringLiteral("代购截止"), 31, 57);
    spSkinLabel3 = title("spSkinLabel3", QStringLiteral("▾"), 88, 8);
    lblttmatch = title("lblttmatch", QStringLiteral("赛事"), 96, 48);
    lblttteams = title("lblttteams", QStringLiteral("主队  VS  客队"), 144, 140);
    lblttrq = title("lblttrq", QStringLiteral("让"), 284, 18);
    lbltt3 = title("lbltt3", QStringLiteral("主胜"), 302, 52);
    lbltt1 = title("lbltt1", QStringLiteral("平局"), 354, 52);
    lbltt0 = title("lbltt0", QStringLiteral("主负"), 406, 52);
    lblttall = title("lblttall", QStringLiteral("包"), 458, 27);
    spsknstdlbl10 = toggle("spsknstdlbl10", QStringLiteral("优先"), 485, 24);
    spSkinLabel7 = title("spSkinLabel7", QStringLiteral("▾"), 509, 8);
    splblsp = toggle("splblsp", QStringLiteral("SP"), 485, 24);
    splbl4 = title("splbl4", QStringLiteral("▾"), 509, 8);
    lblttres = title("lblttres", QStringLiteral("彩果"), 517, 30);
    splblsp->hide();
    splbl4->hide();
    connect(spsknstdlbl2, &SkinLinkLabel::clicked, this, &TfaJcSpf::TimeTitleClick);
    connect(spsknstdlbl10, &SkinLinkLabel::clicked, this, &TfaJcSpf::ScoreTitleClick);
    connect(splblsp, &SkinLinkLabel::clicked, this, &TfaJcSpf::SpTitleClick);

    scbgrid = new QScrollArea(sknpnlL);
    scbgrid->setObjectName(QStringLiteral("scbgrid"));
    scbgrid->setFrameShape(QFrame::NoFrame);
    scbgrid->setWidgetResizable(false);
    scbgrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scbgrid->verticalScrollBar()->setSingleStep(ScrollPosition);
    pnlgrid = new QWidget;
    pnlgrid->setObjectName(QStringLiteral("pnlgrid"));
    pnlgrid->resize(TMatchStapGrd::PanelWidth, 0);
    scbgrid->setWidget(pnlgrid);
    scbgrid->viewport()->installEventFilter(this);
    scbgrid->verticalScrollBar()->installEventFilter(this);
    pnlfiller = new QWidget(pnlgrid);
    pnlfiller->setObjectName(QStringLiteral("pnlfiller"));
    pnlfiller->setGeometry(0, 0, TMatchStapGrd::PanelWidth, 30);
}

void TfaJcSpf::BuildCodeRows()
{
    QWidget* panel = faJcSpfFilter1->sknpnlcode;
    GrdCodeTitle = new TJcCodeTitleGrd(panel);
    GrdCodeTitle->setObjectName(QStringLiteral("GrdCodeTitle"));
    GrdCodeTitle->move(0, 0);
    pmncode = new QMenu(this);
    pmncode->setObjectName(QStringLiteral("pmncode"));
    for (int i = 0; i < TfaJcSpfFilter::CodeRows; ++i) {
        auto* row = new TJcCodeRowGrd(panel);
        row->setObjectName(QStringLiteral("xcoderow%1").arg(i));
        row->move(0, GrdCodeTitle->y() + GrdCodeTitle->height() + i * TfaJcSpfFilter::CodeRowStep);
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this,
                [this, row](const QPoint& at) { pmncode->popup(row->mapToGlobal(at)); });
        lstCodeRow.append(row);
    }
}

void TfaJcSpf::BuildCommands()
{
    AddAction(actselect, "actselect", QStringLiteral("智能过滤"), {});
    AddAction(actselectHH, "actselectHH", QStringLiteral("竞彩混合过滤"), {});
    AddAction(actTest, "actTest", QStringLiteral("我要测试"), {});
    AddAction(actbuy, "actbuy", QStringLiteral("我要保存"), {});
    AddAction(actShopping, "actShopping", QStringLiteral("我要代购"), {});
    AddAction(acthemai, "acthemai", QStringLiteral("发起合买"), {});
    AddAction(actMachineSel, "actMachineSel", QStringLiteral("机选场次"), Qt::Key_F5);
    AddAction(actDistribution, "actDistribution", QStringLiteral("投注分布"), Qt::Key_F9);
    AddAction(actfilter, "actfilter", QStringLiteral("后续过滤"), Qt::Key_F8);
    AddAction(actpickcode, "actpickcode", QStringLiteral("号码提取"), QKeySequence(Qt::CTRL | Qt::Key_F));
    AddAction(actGetDescription, "actGetDescription", QStringLiteral("获取描述"), QKeySequence(Qt::CTRL | Qt::Key_G));
    AddAction(actSaveCode, "actSaveCode", QStringLiteral("号码保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddAction(actDuiJiang, "actDuiJiang", QStringLiteral("复盘兑奖"), QKeySequence(Qt::CTRL | Qt::Key_R));
    AddAction(actDeleteCode, "actDeleteCode", QStringLiteral("删除选中号码"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AddAction(actClearCode, "actClearCode", QStringLiteral("清空号码"), QKeySequence(Qt::CTRL | Qt::Key_D));
    AddAction(actcopy, "actcopy", QStringLiteral("复制号码"), QKeySequence(Qt::CTRL | Qt::Key_C));
    AddAction(actpaste, "actpaste", QStringLiteral("粘贴号码"), QKeySequence(Qt::CTRL | Qt::Key_V));
    AddAction(actEntryMatch, "actEntryMatch", QStringLiteral("录入场次"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddAction(actExperts, "actExperts", QStringLiteral("专家推荐"), Qt::Key_F10);
    AddAction(actTessaro, "actTessaro", QStringLiteral("投注机出票"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddAction(actBettingTips, "actBettingTips", QStringLiteral("过滤小技巧"), Qt::Key_F12);
    AddAction(actmatchevent, "actmatchevent", QStringLiteral("赛事选择"), Qt::Key_F6);
    AddAction(actspfpick, "actspfpick", QStringLiteral("赔率筛选"), Qt::Key_F11);
    AddAction(actclearselect, "actclearselect", QStringLiteral("清空场次"), Qt::Key_F3);
    AddAction(actrefresh, "actrefresh", QStringLiteral("刷新"), Qt::Key_F4);
    AddAction(actregain, "actregain", QStringLiteral("复盘"), Qt::Key_F2);
    AddAction(actriskrate, "actriskrate", QStringLiteral("计算盈利率跟风险"), Qt::Key_F7);
    AddAction(acthhriskrate, "acthhriskrate", QStringLiteral("混合过滤收益"), QKeySequence(Qt::CTRL | Qt::Key_B));
    AddAction(actdaoru, "actdaoru", QStringLiteral("号码导入"), QKeySequence(Qt::CTRL | Qt::Key_I));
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
    const auto bind = [](QPushButton* button, QAction* act) {
        button->setEnabled(act->isEnabled());
        QString tip = act->text();
        if (!act->shortcut().isEmpty())
            tip += QStringLiteral("【%1】").arg(act->shortcut().toString(QKeySequence::NativeText));
        button->setToolTip(tip);
        QObject::connect(button, &QPushButton::clicked, act, &QAction::trigger);
        QObject::connect(act, &QAction::enabledChanged, button, &QWidget::setEnabled);
    };
    bind(btnclearselect, actclearselect);
    bind(btnmachine, actMachineSel);
    bind(btnmatchevent, actmatchevent);
    bind(btnspfpick, actspfpick);
    bind(btnexperts, actExperts);
    bind(btnrefresh, actrefresh);
    bind(btnregain, actregain);
    TfaJcSpfFilter* f = faJcSpfFilter1;
    bind(f->spsknbtnselect, actselect);
    bind(f->btnDistribution, actDistribution);
    bind(f->btnDeleteCode, actDeleteCode);
    bind(f->spSkinButton5, actfilter);
    bind(f->spsknbtnTest, actTest);
    bind(f->spSkinButton8, actbuy);
    bind(f->spSkinButton9, actShopping);
    bind(f->spSkinButton10, acthemai);

    // "结果处理"
    pmnresult = new QMenu(this);
    pmnresult->setObjectName(QStringLiteral("pmnresult"));
    pmnresult->addActions({actGetDescription, actpickcode, actdaoru, actDuiJiang, actTessaro});
    connect(f->btnresult, &QPushButton::clicked, this,
            [this, f] { pmnresult->popup(f->btnresult->mapToGlobal(QPoint(0, f->btnresult->height()))); });
    // The code rows' pop-up: its last entry is captioned "我要合买".
    pmncode->addActions({actDeleteCode, actClearCode, actTessaro, actGetDescription, actDistribution, actfilter, actTest,
                         actbuy, actShopping});
    QAction* joint = pmncode->addAction(QStringLiteral("我要合买"));
    joint->setObjectName(QStringLiteral("mnhemai"));
    joint->setEnabled(acthemai->isEnabled());
    connect(joint, &QAction::triggered, acthemai, &QAction::trigger);
    connect(acthemai, &QAction::enabledChanged, joint, &QAction::setEnabled);
    actDuiJiang->setVisible(false);
    WireSelection();
    WirePlans();
    WireRecommendation();
    connect(actExperts, &QAction::triggered, this, &TfaJcSpf::actExpertsExecute);
    WireBuying();
}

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

bool TfaJcSpf::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Wheel
        && (watched == scbgrid->viewport() || watched == scbgrid->verticalScrollBar())) {
        // One notch moves the grid by a fixed number of positions, up or down.
        auto* we = static_cast<QWheelEvent*>(e);
        const int delta = we->angleDelta().y();
        if (delta != 0) {
            QScrollBar* bar = scbgrid->verticalScrollBar();
            const int notches = delta > 0 ? 1 : -1;
            bar->setValue(bar->value() - notches * WheelPositions * bar->singleStep());
        }
        e->accept();
        return true;
    }
    return TfaLottery::eventFilter(watched, e);
}

// =============================================================================================
// Settings

void TfaJcSpf::GetConfig()
{
    Config["JcDgTransModal"] = DgTransModal;
    Config["MultiCode100"] = fJcBetting->spsknspndtmultiple->value();
    GetCfgJcYXZ();
}

void TfaJcSpf::SetConfig()
{
    DgTransModal = Config.value("JcDgTransModal", 0);
    MultiCode = Config.value("MultiCode100", 0);
    if (MultiCode == 0)
        MultiCode = 10;
    fJcBetting->spsknspndtmultiple->setValue(MultiCode);
    SetCfgJcYXZ();
}

void TfaJcSpf::GetConfig_Local()
{
    Config_local["HelpShowJC"] = Fhelpshowtype;
    Config_local["HelpShowDG"] = Fhelpshowtype_dg;
}

void TfaJcSpf::setConfig_Local()
{
    Fhelpshowtype = Config_local.value("HelpShowJC", 0);
    Fhelpshowtype_dg = Config_local.value("HelpShowDG", 0);
}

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
    if (DotType() != dtNone)
        return;
    const bool mixed = JcFiltType == jtHH;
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
    JcFiltType = jtHH;
    SetSkin(sknpnlLtop, QStringLiteral("level1panel"));
    SetSkin(sklblservertime, QStringLiteral("label"));
    ApplyFilterModelLayout();
}

void TfaJcSpf::ShowOutcomeTitles()
{
    const bool dg = DotType() == dtDaiGo;
    const bool mixed = JcFiltType == jtHH;
    TfaJcSpfFilter* f = faJcSpfFilter1;
    if (!dg && mixed) {
        // One wide column for the two-way boxes.
        for (QLabel* l : {lblttrq, lbltt3, lbltt0, lblttres})
            l->hide();
        lbltt1->setText(QStringLiteral("投注区"));
        lbltt1->setGeometry(302, 0, 156, 26);
        lbltt1->show();
        lblttall->show();
        f->spsknbtn3->show();
    } else {
        lbltt1->setText(QStringLiteral("平局"));
        lbltt1->setGeometry(354, 0, 52, 26);
        for (QLabel* l : {lbltt3, lbltt1, lbltt0, lblttres, lblttall})
            l->show();
        lblttrq->setVisible(dg && mixed);
    }
}

void TfaJcSpf::SetCodeCellsReadOnly(bool readOnly)
{
    for (TJcCodeRowGrd* row : lstCodeRow)
        for (TJcCodeCell* cell : row->lstcodelabel)
            cell->setReadOnly(readOnly);
}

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
    const bool filtering = DotType() == dtNone;
    if (JcFiltType == jtHH) {
        // Mixed play.
        JcPickLinked = true;
        {
            const QSignalBlocker block(pgJcRqSpf);
            pgJcRqSpf->setCurrentIndex(0);
        }
        f->spscrb3->hide();
        f->spscrb4->hide();
        f->btnDistribution->hide();
        f->spSkinButton5->hide();
        f->spSkinPanel5->setText(QString());
        f->lblreccount->show();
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

void TfaJcSpf::pgJcRqSpfChange(int index)
{
    SetScreenCursorBusy(true);
    pnltitle->hide();
    GetCfgJcYXZ();
    JcFiltType = index == 0 ? jtHH : jtSpf;
    ShowOutcomeTitles();
    SetCfgJcYXZ();
    ApplyFilterModelLayout();
    BuildMatchGrid(ckEnd->isChecked(), JcFiltType, -1, -1, !cksp->isChecked());
    ClearCode();
    pnltitle->show();
    SetScreenCursorBusy(false);
}

void TfaJcSpf::pgJcSpfDgChange(int index)
{
    TLotteryHost* host = LotteryHost();
    if (!host)
        return;
    // Run after the click: the switch frees this page and its tab bar.
    const uint8_t kind = index == 1 ? LotKind::JcDg : LotKind::Jc;
    QTimer::singleShot(0, host->HostWindow(), [kind] {
        JcDgMode = true;
        LotDetType = dtDaiGo;
        SelLotType = kind;
        if (TLotteryHost* current = LotteryHost())
            current->changeJcTzlottype();
    });
}

// =============================================================================================
// Issue box, replay, refresh

void TfaJcSpf::cbbissueChange()
{
    if (cbbissue->currentIndex() < 0)
        return;   // the box was emptied: no issue was chosen
    ClearCheck();
    const bool history = cbbissue->currentIndex() > 0;
    SetAllowregain(history);
    if (!IssueChangeNotRemind && DotType() != dtDaiGo) {
        TIssueChangeDialog dlg(this);
        if (history)
            dlg.SetContent(QStringLiteral("您选择了历史期号，系统自动进入复盘功能，如不需要，可在“系统设置”里取消。"));
        if (dlg.Execute() == mrOk)
            IssueChangeNotRemind = dlg.VerifyResult();
    }
    QPointer<TfaJcSpf> self(this);
    RefreshIssue();
    if (!self)
        return;
    ClearJcCodes();
    FcodeJcdz.clear();
    codecambio.clear();
    if (curFrame) {
        const TJcItems none;
        curFrame->ChangeMatch(&none, QString());
    }
}

void TfaJcSpf::actregainExecute()
{
    TfmRegain dlg(this);
    QStringList issues;
    for (int i = 0; i < cbbissue->count(); ++i)
        issues << cbbissue->itemText(i);
    dlg.SetIssues(issues, cbbissue->currentIndex());
    if (UiServices::instance().execDialog(&dlg) != mrOk)
        return;
    const int index = dlg.ItemIndex();
    if (index >= 0 && index < cbbissue->count())
        cbbissue->setCurrentIndex(index);   // acts as a change of issue
}

void TfaJcSpf::actrefreshExecute()
{
    selectspflist.clear();
    QPointer<TfaJcSpf> self(this);
    RefreshIssue();
    if (!self)
        return;
    ClearSelectionLists();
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
    StartIssueLoad<TJcList>(
        *FJcList, JcUnitLock, issue,
        [](TJcList& l) {
            l.AllowBall = true;
            l.UseCache = false;
            l.AllowExpire = true;
        },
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

void TfaJcSpf::UpdateGUI(const QString& issue)
{
    QMutexLocker lock(JcUnitLock);
    if (!issue.isEmpty() && issue != cbbissue->currentText())
        return;   // the user chose another issue meanwhile
    if (issue.isEmpty()) {
        const QSignalBlocker block(cbbissue);
        cbbissue->clear();
    }
    try {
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
                ckEnd->setCheckedByCode(!(last.isValid() && last > GetServerTime()));
            }
            BuildMatchGrid(ckEnd->isChecked(), JcFiltType, -1, -1, !cksp->isChecked());
        }
    } catch (const std::exception& ex) {
        // The page stays usable with what was built.
        qWarning("jingcai page: %s", ex.what());
    }
    if (cbbissue->count() == 0 && !FJcList->Issues().isEmpty()) {
        const QSignalBlocker block(cbbissue);
        cbbissue->addItems(FJcList->Issues());
        cbbissue->setCurrentIndex(0);
    }
}

void TfaJcSpf::LoadFailed(const QString& issue)
{
    {
        // The list and the grid are empty after a failure; the issue box is refilled only by a
        // load that returns issues.
        QMutexLocker lock(JcUnitLock);
        TJcList empty;
        FJcList->Swap(empty);
    }
    curitms = nullptr;
    FreeMatchGrid();
    if (issue.isEmpty()) {
        const QSignalBlocker block(cbbissue);
        cbbissue->clear();
    }
}

void TfaJcSpf::IssueJobDone(QObject* Sender)
{
    TfaLottery::IssueJobDone(Sender);
    // The first-run guide, once per layout; shown once the load has handed back (its toolbar
    // enabled again), while the page still exists.
    bool show = false;
    if (DotType() == dtDaiGo) {
        show = Fhelpshowtype_dg == 0;
        if (show)
            Fhelpshowtype_dg = 1;
    } else {
        show = Fhelpshowtype == 0 || Fhelpshowtype == 1;
        if (show)
            Fhelpshowtype = 2;
    }
    if (show)
        QTimer::singleShot(0, this, &TfaJcSpf::ShowGuide);
}

void TfaJcSpf::ShowGuide()
{
    ShowHelpGuide(LotteryHost() ? LotteryHost()->HostWindow() : window(), DotType() == dtDaiGo ? 3 : 2);
}

// =============================================================================================
// The grid

// =============================================================================================
// The grid

bool JcMatchShown(const TJcItem& it, const TJcGridRule& rule)
{
    const Json& js = it.Js();
    // Deadline.
    if (!rule.ShowEnded) {
        TDateTime deadline;
        if (rule.Time == stEndTime) {
            deadline = it.MatchTime;
        } else {
            deadline = ParseDateTime(JsonRead::Text(js, rule.Time == stMakeTime ? "dt_mk" : "dt_dg"), TDateTime());
        }
        if (!deadline.isValid() || deadline < rule.Now)
            return false;
    }
    // Play mode.
    const double let = it.lotlose;
    const bool noLet = std::abs(let) < 0.001;
    if (it.Spf_flag != 2) {
        if (rule.Mode == jtRqSpf && noLet)
            return false;
        if (rule.Mode == jtSpf && !noLet)
            return false;
    }
    if (rule.Mode == jtHH && !rule.DirectBetting
        && !(it.Spf_flag == 2 && (std::abs(let - 1) < 0.001 || std::abs(let + 1) < 0.001)))
        return false;
    // Priority.
    if (rule.PriorityMin >= 0 || rule.PriorityMax >= 0) {
        const Json* v = JsonRead::Member(js, rule.Mode == jtHH ? "bfhhtj" : "bftj");
        const std::optional<double> priority = v ? JsonRead::AsNumber(*v) : std::nullopt;
        if (!priority)
            return false;
        if (rule.PriorityMin >= 0 && *priority < rule.PriorityMin - 0.01)
            return false;
        if (rule.PriorityMax >= 0 && *priority > rule.PriorityMax + 0.01)
            return false;
    }
    // Sale day and league.
    if (rule.EventPick && EventDocHides(*rule.EventPick, it, JcEventRule(true)))
        return false;
    // Odds range.
    if (rule.OddsRange && !OddsRangePass(it, *rule.OddsRange))
        return false;
    return true;
}

QDate JcIssueDay(const QString& issue)
{
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(issue, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    if (issue.size() == 6) {
        const QDate d = QDate::fromString(QStringLiteral("20") + issue, QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QList<TJcMatchStapGrd*> TfaJcSpf::GridPanels() const
{
    QList<TJcMatchStapGrd*> out;
    for (int k = 0; k < MatchGrdList.Count(); ++k)
        if (auto* panel = qobject_cast<TJcMatchStapGrd*>(MatchGrdList.Objects(k)))
            out << panel;
    return out;
}

void TfaJcSpf::FreeMatchGrid()
{
    MatchGrdList.FreeAll();
    GroupNameCounter = 0;
    Currowcount = 0;
    PlaceFiller(0);
}

void TfaJcSpf::PlaceFiller(int bottom)
{
    pnlfiller->move(0, bottom);
    pnlgrid->resize(TMatchStapGrd::PanelWidth, bottom + pnlfiller->height());
}

void TfaJcSpf::BuildMatchGrid(bool showEnded, TJcFiltType mode, double maxPriority, double minPriority, bool showSp)
{
    if (!curitms)
        return;
    // The selection handler waits for the whole build.
    const bool updates = bupdatecode;
    bupdatecode = false;
    FreeMatchGrid();
    scbgrid->verticalScrollBar()->setValue(0);

    const bool dg = DotType() == dtDaiGo;
    const bool replay = GetAllowregain();
    TJcGridRule rule;
    rule.ShowEnded = showEnded;
    rule.Time = TimeType;
    rule.Now = GetServerTime();
    rule.Mode = mode;
    rule.DirectBetting = dg;
    rule.PriorityMin = minPriority;
    rule.PriorityMax = maxPriority;
    rule.EventPick = &jseventpick;
    TSpfRange range{};
    if (FSpfPickFlag && JcSpfPickDialog) {
        range = JcSpfPickDialog->Range();
        rule.OddsRange = &range;
    }

    int top = 0;
    QDate lastDay;
    TJcMatchStapGrd* panel = nullptr;
    for (int k = 0; k < curitms->Count(); ++k) {
        try {
            auto item = std::dynamic_pointer_cast<TJcItem>(curitms->ItemPtr(k));
            if (!item || !JcMatchShown(*item, rule))
                continue;
            const QDate day = EventSaleDay(item->MatchTime, QTime(12, 0));
            if (!panel || day != lastDay) {
                // Under the previous panel as its rows made it.
                if (panel)
                    top = std::max(top, panel->geometry().bottom() + 1);
                panel = new TJcMatchStapGrd(pnlgrid);
                panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
                panel->move(0, top);
                panel->isdg = dg;
                panel->jftypt = mode;
                panel->allowregain = replay;
                panel->Setshowtimetype(TimeType);
                panel->Setshowsp(showSp);
                panel->isEnd = showEnded;
                panel->AddGroup(SaleDayCaption(day));
                panel->GroupDate = day.toString(QStringLiteral("yyyy-MM-dd"));
                connect(panel, &TMatchStapGrd::OnCheckClick, this, [this](QObject* s) { UpdateSelection(s); });
                connect(panel, &TMatchStapGrd::OnFocusClick, this, [this] { scbgrid->setFocus(); });
                connect(panel, &TMatchStapGrd::OnHideClick, this, [this](QObject*, int bottom) { PlaceFiller(bottom); });
                const auto history = [this](QObject* sender, bool handicap) {
                    auto* row = qobject_cast<TJcDetailRowGrd*>(sender);
                    for (QObject* o = sender; o && !row; o = o->parent())
                        row = qobject_cast<TJcDetailRowGrd*>(o);
                    if (!row || !row->FDataItm)
                        return;
                    TfmJcSpTime dlg(this);
                    dlg.SetRqSp(handicap);
                    dlg.SetMatchid(QString::number(row->FDataItm->id));
                    UiServices::instance().execDialog(&dlg);
                };
                connect(panel, &TJcMatchStapGrd::OnspClick, this, [history](QObject* s) { history(s, false); });
                connect(panel, &TJcMatchStapGrd::OnRqspClick, this, [history](QObject* s) { history(s, true); });
                MatchGrdList.AddObject(panel->objectName(), panel);
                panel->show();
                top += TMatchStapGrd::LineHeight;
                lastDay = day;
            }
            panel->AddDetailRow(item, k + 1);
            ++Currowcount;
            top += mode == jtHH && dg ? 57 : TMatchStapGrd::LineHeight;
        } catch (const std::exception& ex) {
            qWarning("jingcai grid: match %d left out: %s", k + 1, ex.what());
        }
    }
    if (panel)
        top = std::max(top, panel->geometry().bottom() + 1);
    PlaceFiller(top);

    // In replay only the issue's own sale day stays open.
    if (replay) {
        const QDate issueDay = JcIssueDay(cbbissue->currentText());
        for (TJcMatchStapGrd* p : GridPanels())
            if (p->GroupDate != issueDay.toString(QStringLiteral("yyyy-MM-dd")) && !p->folded())
                p->btnhideClick(p->matchgrp);
    }

    // Scores once results may exist.
    if (replay || showEnded) {
        if (!dg || SpScoreType == ssScore)
            ScoreType = sScore;
        else
            SpScoreType = ssScore;
    } else if (dg) {
        SpScoreType = ssSP;
    } else {
        ScoreType = sPriority;
    }
    ApplyScoreTitles();
    bupdatecode = updates;
}

void TfaJcSpf::ApplyScoreTitles()
{
    spsknstdlbl10->setText(ScoreType == sScore ? QStringLiteral("比分") : QStringLiteral("优先"));
    splblsp->setText(SpScoreType == ssScore ? QStringLiteral("比分") : QStringLiteral("SP"));
    for (TJcMatchStapGrd* p : GridPanels()) {
        if (p->ShowScoreType() != ScoreType)
            p->SetShowScoreType(ScoreType);
        if (p->ShowSpScoreType() != SpScoreType)
            p->SetShowSpScoreType(SpScoreType);
    }
}

void TfaJcSpf::TimeTitleClick()
{
    static const struct {
        TShowTimeType type;
        const char16_t* text;
    } kinds[] = {{stEndTime, u"比赛时间"}, {stMakeTime, u"做单截止"}, {stBuyTime, u"代购截止"}};
    int at = 0;
    while (at < 3 && kinds[at].type != TimeType)
        ++at;
    const auto& next = kinds[(at + 1) % 3];
    TimeType = next.type;
    spsknstdlbl2->setText(QString::fromUtf16(next.text));
    for (TJcMatchStapGrd* p : GridPanels())
        p->Setshowtimetype(TimeType);
}

void TfaJcSpf::ScoreTitleClick()
{
    ScoreType = ScoreType == sScore ? sPriority : sScore;
    ApplyScoreTitles();
}

void TfaJcSpf::SpTitleClick()
{
    SpScoreType = SpScoreType == ssSP ? ssScore : ssSP;
    ApplyScoreTitles();
}

void TfaJcSpf::ckspClick()
{
    for (TJcMatchStapGrd* p : GridPanels())
        p->Setshowsp(!cksp->isChecked());
}

void TfaJcSpf::RebuildKeepingPicks()
{
    SetScreenCursorBusy(true);
    BuildMatchGrid(ckEnd->isChecked(), JcFiltType, -1, -1, !cksp->isChecked());
    ClearCode();
    if (!selectspflist.isEmpty())
        SetHaveIDCode(selectspflist);
    SetScreenCursorBusy(false);
}

void TfaJcSpf::ckEndClick()
{
    RebuildKeepingPicks();
}

void TfaJcSpf::actmatcheventExecute()
{
    if (!JcEventsInputDialog || !JcEventsInputDialog->Execute(jseventpick))
        return;
    RebuildKeepingPicks();
}

void TfaJcSpf::actspfpickExecute()
{
    if (!JcSpfPickDialog || UiServices::instance().execDialog(JcSpfPickDialog) != mrOk)
        return;
    FSpfPickFlag = true;
    RebuildKeepingPicks();
    FSpfPickFlag = false;
}

void TfaJcSpf::sknbtnyxzClick()
{
    double min = -1, max = -1;
    if (!ParseDecimal(spnedtyx1->text(), min))
        min = -1;
    if (!ParseDecimal(spnedtyx2->text(), max))
        max = -1;
    if (min >= 0 && max >= 0 && min > max) {
        ShowErrorBox(this, QStringLiteral("优先值选择最大值小于最小值，无法筛选比赛！"));
        return;
    }
    SetScreenCursorBusy(true);
    BuildMatchGrid(ckEnd->isChecked(), JcFiltType, max, min, !cksp->isChecked());
    ClearCode();
    selectspflist.clear();
    SetScreenCursorBusy(false);
}

void TfaJcSpf::DoMatchChange(int matchId, int kind, bool value)
{
    FcodeJcdz.clear();
    codecambio.clear();
    for (TJcMatchStapGrd* p : GridPanels())
        for (TDetailRowGrd* r : p->lstRow) {
            auto* row = static_cast<TJcDetailRowGrd*>(r);
            if (!row->FDataItm || row->FDataItm->id != matchId)
                continue;
            switch (kind) {
            case 3: case 1: case 0: case 7: case 5: case 4:
                if (SkinCheckBox* box = row->BoxOfCode(kind))
                    box->setCheckedByCode(value);
                break;
            case 2:
                for (SkinCheckBox* all : {row->rball, row->rbrqall}) {
                    if (!all)
                        continue;
                    if (!all->isChecked())
                        all->setCheckedByCode(true);
                    all->setCheckedByCode(false);
                }
                break;
            case 8:
                row->Setdan(value);
                break;
            default:
                break;
            }
            return;
        }
}

QString TfaJcSpf::GetHaveIDCode() const
{
    QStringList items;
    for (TJcMatchStapGrd* p : GridPanels())
        for (TDetailRowGrd* r : p->lstRow) {
            auto* row = static_cast<TJcDetailRowGrd*>(r);
            const QString picks = row->sort310value().trimmed();
            if (!picks.isEmpty() && row->FDataItm)
                items << QStringLiteral("%1=%2").arg(row->FDataItm->Index).arg(picks);
        }
    return items.join(QLatin1Char(','));
}

// =============================================================================================
// Selection and codes

void TfaJcSpf::ClearSelectionLists()
{
    FcodeJcdz.clear();
    codecambio.clear();
    SelMatchID.clear();
    SelMatchOId.clear();
    FCurMatcheDTID.clear();
    FCurMatcheName.clear();
    CurrentSel = 0;
    MatchsID.clear();
    FcurCode.clear();
    curnewitms.Clear();
}

void TfaJcSpf::UpdateChipModes(int count)
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    const int n = std::min(count, 4);
    f->grpchip->setExclusive(false);
    for (QRadioButton* r : {f->spscrb2, f->spscrb3, f->spscrb4}) {
        const int tag = r->property("Tag").toInt();
        const bool on = count >= 2 && tag <= n;
        if (!on)
            r->setChecked(false);
        r->setEnabled(on);
    }
    f->grpchip->setExclusive(true);
    if (count < 2) {
        f->edtbefore->setText(QStringLiteral("0"));
        f->edtbefore2->setText(QStringLiteral("0"));
        const QSignalBlocker block(f->edtafter);
        f->edtafter->clear();
    } else if (!f->spscrb2->isChecked()) {
        f->spscrb2->setChecked(true);
    }
}

void TfaJcSpf::ClearJcCodes()
{
    // A reply still under way no longer belongs to what is on show.
    Requests.SelectionChanged();
    FCurIsBuyCode = false;
    CurCode.Clear();
    ShowCodePage(1);
}

void TfaJcSpf::ClearCode()
{
    ClearSelectionLists();
    UpdateChipModes(0);
    ClearJcCodes();
}

void TfaJcSpf::ClearCheck()
{
    for (TJcDetailRowGrd* row : GridRows())
        if (!row->sort310value().isEmpty())
            UntickRow(row);
    ClearSelectionLists();
    UpdateChipModes(0);
    UpdateSelectionStatus();
    ClearJcCodes();
    selectspflist.clear();
}
