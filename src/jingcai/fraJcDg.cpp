/*
 * Builds a page that lists the jingcai matches on sale as single bets, grouped by sale day, and
 * turns ticked outcomes into a purchase. RefreshIssue starts a load, ShowLoadedIssue takes its
 * result, and BuildMatchGrid makes the groups and rows. A tick leads to SelectionChange, which
 * reads the whole grid again, rewrites the selection lists and FSCode and hands both to the bet
 * panel; clicks in the panel come back as ticks through BetPanelMatchChange. SubmitDgBuy sends
 * what those lists hold. While bupdatecode is false SelectionChange does nothing, so code that
 * changes several boxes lowers it first and rebuilds the lists once afterwards.
 */
#include "jingcai/fraJcDg.h"

#include "api/Purchase.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "jingcai/fraJcDgBet.h"
#include "ui/codes/frmEventsPick.h"
#include "ui/codes/frmHelpShow.h"
#include "jingcai/frmJcSpTime.h"
#include "jingcai/frmMachineMatchdz.h"
#include "ui/codes/frmrepeatdialog.h"
#include "jingcai/uJcBuyCheck.h"
#include "ui/purchase/uBuyChecks.h"
#include "lottery/uEventDoc.h"
#include "lottery/uLotVocab.h"
#include "lottery/uRandomPick.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMsgBoxHtml.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/pages/uTimeColumn.h"
#include "ui/rows/uJcDgRows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// The left column has a fixed width and the bet panel takes what is left: at the initial page
// width of 980 that is 980 - 556 = 424.
constexpr int kLeftWidth = 556;
constexpr int kTopBar = 33;
constexpr int kToolHeight = 34;
constexpr int kHeadHeight = 26;

// The arrow marks the header titles that react to a click; eventFilter handles those clicks.
QString Arrowed(const QString& text)
{
    return text + QStringLiteral("▼");
}

// A column title of the header.
QLabel* HeadLabel(QWidget* parent, const QString& text, int left, int width, const char* name = nullptr)
{
    QLabel* l = MakeLabel(parent, text, QRect(left, 2, width, kHeadHeight - 4), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A button of the toolbar.
SkinButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint, int left, int width)
{
    return MakeButton(parent, name, text, QRect(left, 5, width, 24), QStringLiteral("button"), hint);
}

// The day of an issue text ("yyMMdd"); the text itself when it is no such day.
QString IssueDayText(const QString& issue)
{
    // The issue carries only two digits of the year, so the century is put in front: "240315" is
    // read as 20240315 and gives "2024-03-15". That is the format of GroupDate, with which
    // BuildMatchGrid compares the result.
    const QDate d = QDate::fromString(QStringLiteral("20") + issue, QStringLiteral("yyyyMMdd"));
    return issue.size() == 6 && d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : issue;
}
}

// Climbs the parent chain, starting with the part itself, so a box or label anywhere inside a row
// leads to its row. Null comes back for a null part and for one outside all rows; callers must
// test for it.
TJcDgDetailRowGrd* JcDgRowOf(QObject* part)
{
    for (QObject* o = part; o; o = o->parent())
        if (auto* row = qobject_cast<TJcDgDetailRowGrd*>(o))
            return row;
    return nullptr;
}

TfaJcDg::TfaJcDg(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faJcDg"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("竞彩单关"));

    pgJcSpfDg = MakeTabBar(sknpnlLtop, "pgJcSpfDg", {QStringLiteral("  过关投注 "), QStringLiteral("  单关投注 ")}, {150, 4});
    pgJcSpfDg->setCurrentIndex(1);
    // tabBarClicked reports clicks by the user only, so the setCurrentIndex above, or a later one,
    // does not request another page.
    connect(pgJcSpfDg, &QTabBar::tabBarClicked, this, &TfaJcDg::pgJcSpfDgChange);

    // ---- toolbar ----
    sknpnltool = MakePanel(sknpnlL, "sknpnltool", QStringLiteral("level2panel"));
    cbbissue = new QComboBox(sknpnltool);
    cbbissue->setObjectName(QStringLiteral("cbbissue"));
    cbbissue->setGeometry(6, 6, 78, 22);
    spsknbtnevent = ToolButton(sknpnltool, "spsknbtnevent", QStringLiteral("赛事选择"), QStringLiteral("赛事选择【F6】"), 88, 62);
    spsknbtnclear = ToolButton(sknpnltool, "spsknbtnclear", QStringLiteral("清空场次"), QStringLiteral("清空场次【F3】"), 152, 62);
    spsknbtnmachine = ToolButton(sknpnltool, "spsknbtnmachine", QStringLiteral("机选场次"), QStringLiteral("机选场次【F5】"), 216, 62);
    spsknbtnrefresh = ToolButton(sknpnltool, "spsknbtnrefresh", QStringLiteral("刷新"), QStringLiteral("刷新【F4】"), 280, 44);
    ckEnd = new SkinCheckBox(QStringLiteral("已截止"), sknpnltool);
    ckEnd->setObjectName(QStringLiteral("ckEnd"));
    ckEnd->setGeometry(330, 6, 62, 22);
    cksp = new SkinCheckBox(QStringLiteral("竞彩赔率"), sknpnltool);
    cksp->setObjectName(QStringLiteral("cksp"));
    cksp->setChecked(true);
    cksp->setGeometry(394, 6, 76, 22);
    spskinhelp = ToolButton(sknpnltool, "spskinhelp", QStringLiteral("过滤引导"), QString(), 474, 70);
    connect(ckEnd, &QCheckBox::clicked, this, &TfaJcDg::ckEndClick);
    connect(cksp, &QCheckBox::clicked, this, &TfaJcDg::ckspClick);
    connect(spskinhelp, &QPushButton::clicked, this, &TfaJcDg::spskinhelpClick);
    connect(cbbissue, &QComboBox::currentIndexChanged, this, &TfaJcDg::cbbissueChange);

    // Makes one action per command and attaches it to the page, without which its shortcut would
    // not work. The toolbar buttons below trigger the same actions, so key and button run the same
    // method.
    const auto action = [this](const char* name, const QString& text, Qt::Key key, void (TfaJcDg::*run)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    actmatchevent = action("actmatchevent", QStringLiteral("赛事选择"), Qt::Key_F6, &TfaJcDg::actmatcheventExecute);
    actclearselect = action("actclearselect", QStringLiteral("清空选择"), Qt::Key_F3, &TfaJcDg::actclearselectExecute);
    actMachineSel = action("actMachineSel", QStringLiteral("机选场次"), Qt::Key_F5, &TfaJcDg::actMachineSelExecute);
    actrefresh = action("actrefresh", QStringLiteral("刷新"), Qt::Key_F4, &TfaJcDg::actrefreshExecute);
    connect(spsknbtnevent, &QPushButton::clicked, actmatchevent, &QAction::trigger);
    connect(spsknbtnclear, &QPushButton::clicked, actclearselect, &QAction::trigger);
    connect(spsknbtnmachine, &QPushButton::clicked, actMachineSel, &QAction::trigger);
    connect(spsknbtnrefresh, &QPushButton::clicked, actrefresh, &QAction::trigger);

    // ---- column header ----
    sknpnlhead = MakePanel(sknpnlL, "sknpnlhead", QStringLiteral("matchpanel"));
    HeadLabel(sknpnlhead, QStringLiteral("场次"), 1, 30);
    spsknstdlbl2 = HeadLabel(sknpnlhead, Arrowed(TimeTypeCaption(stBuyTime)), 31, 65, "spsknstdlbl2");
    spsknstdlbl2->setCursor(Qt::PointingHandCursor);
    spsknstdlbl2->installEventFilter(this);
    HeadLabel(sknpnlhead, QStringLiteral("比赛"), 96, 48);
    HeadLabel(sknpnlhead, QStringLiteral("主队"), 160, 44);
    HeadLabel(sknpnlhead, QStringLiteral("让"), 205, 14);
    HeadLabel(sknpnlhead, QStringLiteral("客队"), 216, 44);
    HeadLabel(sknpnlhead, QStringLiteral("析"), 275, 27);
    HeadLabel(sknpnlhead, QStringLiteral("主胜"), 302, 52);
    HeadLabel(sknpnlhead, QStringLiteral("平局"), 354, 52);
    HeadLabel(sknpnlhead, QStringLiteral("主负"), 406, 52);
    HeadLabel(sknpnlhead, QStringLiteral("包"), 458, 27);
    splblsp = HeadLabel(sknpnlhead, Arrowed(QStringLiteral("SP")), 483, 32, "splblsp");
    splblsp->setCursor(Qt::PointingHandCursor);
    splblsp->installEventFilter(this);
    HeadLabel(sknpnlhead, QStringLiteral("彩果"), 515, 38);

    // ---- grid ----
    spSkinScrollBox1 = new QScrollArea(sknpnlL);
    spSkinScrollBox1->setObjectName(QStringLiteral("spSkinScrollBox1"));
    spSkinScrollBox1->setFrameShape(QFrame::NoFrame);
    spSkinScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not size its content: pnlgrid gets its height from the code that adds,
    // folds or frees rows.
    spSkinScrollBox1->setWidgetResizable(false);
    pnlgrid = new QWidget;
    pnlgrid->setObjectName(QStringLiteral("pnlgrid"));
    pnlgrid->resize(TMatchStapGrd::PanelWidth, 0);
    // This strip sits below the last row. Its top marks the end of the rows, and the content
    // height is that top plus the strip's height.
    sknpnlblank = new QFrame(pnlgrid);
    sknpnlblank->setObjectName(QStringLiteral("sknpnlblank"));
    sknpnlblank->setGeometry(0, 0, TMatchStapGrd::PanelWidth, 30);
    spSkinScrollBox1->setWidget(pnlgrid);

    // ---- bet panel ----
    faJcDgBet1 = TfaBet::Create<TfaJcDgBet>(this);
    faJcDgBet1->OnMatchChange = TMatchChangeEvent(this, &TfaJcDg::BetPanelMatchChange);
    connect(faJcDgBet1->btn1, &QPushButton::clicked, this, &TfaJcDg::SubmitDgBuy);
    faJcDgBet1->btn1->setVisible(SaleStop != 1);

    JcdgEventsInputDialog = new TfrmEventPick(this);
    JcdgEventsInputDialog->setWindowTitle(QStringLiteral("赛事选择"));
    // An event document has to exist before the first load, since the picker and the grid both
    // work on it; ShowLoadedIssue replaces it with one made from the loaded matches.
    jseventpick = NewEventDoc(false);

    FList.ServerURl = MatchDataUrl + QStringLiteral("jc/dg");
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // done by hand, after every control that Arrange moves has been created.
    Arrange();
}

TfaJcDg::~TfaJcDg()
{
    // Runs before the base destructor deletes the child widgets, so the groups are freed while
    // pnlgrid, their parent, still exists.
    MatchGrdList.FreeAll();
}

// Stacks the bars from the top: the grid starts at 33 + 34 + 26 = 93, so a page 600 high leaves it
// 507. The lower bound of 0 keeps sizes from going negative when the page is smaller than the bars
// or the left column.
void TfaJcDg::Arrange()
{
    const int h = height();
    sknpnlL->setGeometry(0, 0, kLeftWidth, h);
    sknpnlLtop->setGeometry(0, 0, kLeftWidth, kTopBar);
    sknpnltool->setGeometry(0, kTopBar, kLeftWidth, kToolHeight);
    sknpnlhead->setGeometry(0, kTopBar + kToolHeight, kLeftWidth, kHeadHeight);
    const int gridTop = kTopBar + kToolHeight + kHeadHeight;
    spSkinScrollBox1->setGeometry(0, gridTop, kLeftWidth, std::max(0, h - gridTop));
    faJcDgBet1->setGeometry(kLeftWidth, 0, std::max(0, width() - kLeftWidth), h);
}

void TfaJcDg::resizeEvent(QResizeEvent* e)
{
    TfaLottery::resizeEvent(e);
    Arrange();
}

// A QLabel has no click signal, so the two clickable titles are watched for the release of the
// left button. The event is still passed on to the base class.
bool TfaJcDg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == splblsp)
            splblspClick();
        else if (watched == spsknstdlbl2)
            spsknstdlbl2Click();
    }
    return TfaLottery::eventFilter(watched, e);
}

// ---- settings ---------------------------------------------------------------------------------

void TfaJcDg::GetConfig_Local()
{
    // The direction is the reverse of what the name suggests: this writes the page's state into
    // the settings, and setConfig_Local reads it back.
    Config_local["HelpShowJCDg"] = Fhelpshowtype;
}

void TfaJcDg::setConfig_Local()
{
    // The default 0 means the guide has not been shown yet.
    Fhelpshowtype = Config_local.value<int>("HelpShowJCDg", 0);
}

// ---- loading ----------------------------------------------------------------------------------

void TfaJcDg::RefreshIssue()
{
    // The tabs stay locked while the load runs. Both the success and the failure callback must
    // unlock them, or the user could not leave through them any more.
    pgJcSpfDg->setEnabled(false);
    const QString issue = IssueToLoad(cbbissue);
    // The callbacks may run after the page has been deleted, so they hold a guarded pointer and
    // test it instead of relying on this.
    QPointer<TfaJcDg> self(this);
    StartIssueLoad<TJcList>(
        FList, PageUnitLock<TfaJcDg>(), issue, SetPageListDefaults<TJcList>,
        [self, issue] {
            if (self)
                self->ShowLoadedIssue(issue);
        },
        sknpnltool,
        [self](const QString&) {
            // A failed load leaves the grid as it was; the page can be used again.
            if (self)
                self->pgJcSpfDg->setEnabled(true);
        });
}

void TfaJcDg::ShowLoadedIssue(const QString& issue)
{
    pgJcSpfDg->setEnabled(true);
    // The tabs are unlocked before this exit, so a result that is dropped does not leave them
    // disabled. An empty issue, a load for no particular one, is accepted whatever the box shows.
    if (!issue.isEmpty() && cbbissue->currentText() != issue)
        return;   // another issue was chosen meanwhile
    if (issue.isEmpty()) {
        // Clearing the box would signal an index change and run cbbissueChange in the middle of
        // taking over the result.
        const QSignalBlocker block(cbbissue);
        cbbissue->clear();
    }
    const TJcItems& items = curitms();
    // Filled before the grid, which reads the issue on show.
    if (items.Count() > 0)
        RefillIssueBox(cbbissue, FList.Issues());
    // The former document goes, and with it any choice of events made in it; the filter starts
    // anew with each loaded list.
    jseventpick = BuildEventDoc(items.All(), JcDgEventRule(GetAllowregain()));
    // Ends up as the last single-bet match in list order, which need not be the one with the
    // latest deadline.
    const TDcItem* last = nullptr;
    for (const auto& it : items)
        if (JcDgOnSale(*it))
            last = it.get();
    if (last) {
        // If even the last match is past its deadline, ended matches are switched on, as the grid
        // could otherwise come out empty. With a deadline of 22:00 and a server time of 23:00 the
        // box gets checked; at 21:00 it is unchecked.
        const TDateTime deadline = ParseDateTime(JsonRead::Text(last->Js(), "dt_mk"), TDcItem::ZeroTime());
        {
            const SkinCheckBox::ClickGuard guard(ckEnd);
            ckEnd->setCheckedByCode(deadline < GetServerTime());
        }
        BuildMatchGrid(ckEnd->isChecked());
    } else {
        // Nothing on sale as a single bet (or no match at all): the rows of the old list go.
        FreeGrid();
        // BuildMatchGrid did not run on this path, so the bet panel has to be told here that
        // nothing is chosen.
        SelectionChange(nullptr);
    }
    // The end step: the guide once, after the load has ended.
    if (Fhelpshowtype == 0)
        QTimer::singleShot(0, this, &TfaJcDg::ShowGuide);
}

void TfaJcDg::ShowGuide()
{
    // Tested again because two loads can each queue this call before the first one runs. The flag
    // is set before the guide opens, so a second call arriving meanwhile finds it set.
    if (Fhelpshowtype != 0)
        return;
    Fhelpshowtype = 1;
    Config_local["HelpShowJCDg"] = Fhelpshowtype;
    spskinhelpClick();
}

// ---- the grid ---------------------------------------------------------------------------------

void TfaJcDg::FreeGrid()
{
    // The picks vanish with the rows, but the selection lists still describe them. Callers
    // therefore have to end with SelectionChange, as both do.
    MatchGrdList.FreeAll();
    GroupNameCounter = 0;
    spSkinScrollBox1->verticalScrollBar()->setValue(0);
    Currowcount = 0;
    sknpnlblank->move(0, 0);
    pnlgrid->resize(TMatchStapGrd::PanelWidth, sknpnlblank->height());
}

QList<TJcDgMatchStapGrd*> TfaJcDg::Groups() const
{
    return MatchGrdList.Panels<TJcDgMatchStapGrd>();
}

// The day is a "yyyy-MM-dd" text. Null when the grid has no group for it, which happens when its
// matches were all filtered out; MachinePickRows accepts that null.
TJcDgMatchStapGrd* TfaJcDg::GroupOfDay(const QString& day) const
{
    for (TJcDgMatchStapGrd* g : Groups())
        if (g->GroupDate == day)
            return g;
    return nullptr;
}

// Remakes all groups and rows from the current list, leaving out matches not sold singly, ended
// ones unless asked for, and those of deselected events. Matches of one sale day must be adjacent
// in the list: a new group starts whenever the day differs from that of the previous row, so a
// scattered day would get several groups and GroupOfDay would find only the first.
void TfaJcDg::BuildMatchGrid(bool showEnded)
{
    FreeGrid();
    const bool replay = GetAllowregain();
    const TEventDocRule rule = JcDgEventRule(replay);
    const TDateTime now = GetServerTime();
    const TJcItems& items = curitms();
    int top = 0;
    QDate lastDay;
    TJcDgMatchStapGrd* group = nullptr;
    for (int k = 0; k < items.Count(); ++k) {
        auto itm = std::static_pointer_cast<TJcItem>(items.ItemPtr(k));
        if (!JcDgOnSale(*itm))
            continue;
        // What counts as ended depends on the time type chosen in the header, since the deadline
        // is taken for that type.
        if (!showEnded && TimeTypeDeadline(*itm, TimeType) < now)
            continue;
        if (EventDocHides(jseventpick, *itm, rule))
            continue;
        const QDate day = EventSaleDay(itm->MatchTime, rule.DayStart);
        // The test for a null group covers the first row, when there is no previous day to compare
        // with.
        if (!group || day != lastDay) {
            lastDay = day;
            const int index = MatchGrdList.Count();
            group = new TJcDgMatchStapGrd(pnlgrid);
            group->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
            // Group headers and rows each take one LineHeight. Two days with three and two matches
            // need 2 + 5 = 7 lines, so the strip ends up at 7 x LineHeight.
            group->move(0, top);
            group->allowregain = replay;
            group->Setshowtimetype(TimeType);
            group->SetShowResType(ResType);
            group->isEnd = showEnded;
            group->GroupDate = day.toString(QStringLiteral("yyyy-MM-dd"));
            group->AddGroup(SaleDayCaption(day));
            group->SetGrpIndex(index);
            connect(group, &TMatchStapGrd::OnCheckClick, this, &TfaJcDg::SelectionChange);
            connect(group, &TJcDgMatchStapGrd::OnspClick, this, &TfaJcDg::ShowSpHistory);
            connect(group, &TMatchStapGrd::OnHideClick, this, [this](QObject*, int xTop) {
                sknpnlblank->move(0, xTop);
                pnlgrid->resize(TMatchStapGrd::PanelWidth, xTop + sknpnlblank->height());
            });
            // Here xht is a signed change in height. With -30 from group 1, the groups from index
            // 2 on and the strip move up by 30 and the content gets 30 shorter; group 1 and those
            // above it stay.
            connect(group, &TJcDgMatchStapGrd::OnRowInHideClick, this, [this](QObject*, int gid, int xht) {
                for (TJcDgMatchStapGrd* g : Groups())
                    if (g->GrpIndex() > gid)
                        g->move(g->x(), g->y() + xht);
                sknpnlblank->move(0, sknpnlblank->y() + xht);
                pnlgrid->resize(TMatchStapGrd::PanelWidth, pnlgrid->height() + xht);
            });
            MatchGrdList.AddObject(group->objectName(), group);
            // Qt keeps a child hidden when it is added to a parent already on screen, so it must
            // be shown explicitly.
            group->show();
            top += TMatchStapGrd::LineHeight;
        }
        // The number is the match's one-based position in the full list, with skipped matches
        // counted: if the first is left out, the second still gets 2. SelectionChange uses a row's
        // oid as such a position to find the match again.
        group->AddDetailRow(itm, k + 1);
        ++Currowcount;
        top += TMatchStapGrd::LineHeight;
    }
    sknpnlblank->move(0, top);
    pnlgrid->resize(TMatchStapGrd::PanelWidth, top + sknpnlblank->height());
    // Folding comes after the strip is placed, because the handlers connected above may move it
    // again. If the issue is not a date and matches no GroupDate, every group is folded.
    if (replay) {
        // Only the replayed issue's day stays open.
        const QString day = IssueDayText(cbbissue->currentText());
        for (TJcDgMatchStapGrd* g : Groups())
            if (g->GroupDate != day)
                g->btnhideClick(nullptr);
    }
    // A rebuild sets the column by the kind of list, scores for replay or ended matches and SP
    // otherwise, and so overrides what the user last chose by clicking the title.
    SpScoreType = replay || showEnded ? ssScore : ssSP;
    splblsp->setText(Arrowed(SpScoreType == ssScore ? QStringLiteral("比分") : QStringLiteral("SP")));
    for (TJcDgMatchStapGrd* g : Groups()) {
        g->SetShowSpScoreType(SpScoreType);
        // The box's state goes in negated, here as in ckspClick; the two must stay alike.
        g->Setshowsp(!cksp->isChecked());
    }
    pgJcSpfDg->setEnabled(true);
    Setissuecur(cbbissue->currentText());
    // The rows were made anew: nothing is chosen any more.
    SelectionChange(nullptr);
}

void TfaJcDg::ShowSpHistory(QObject* Sender)
{
    // The sender may be any widget within the row, so the row is looked up from it.
    TJcDgDetailRowGrd* row = JcDgRowOf(Sender);
    if (!row || !row->JcItem())
        return;
    TfmJcSpTime dlg(this);
    dlg.SetRqSp(row->Rq != 0);
    dlg.SetMatchid(QString::number(row->JcItem()->id));
    UiServices::instance().execDialog(&dlg);
}

// ---- the selection ----------------------------------------------------------------------------

void TfaJcDg::ClearSelectionLists()
{
    // The three lists run in parallel, one entry per chosen row, and CurrentSel is their common
    // length. FSCode is not emptied here.
    CurrentSel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    SelMatchVxID.clear();
}

void TfaJcDg::SelectionChange(QObject* Sender)
{
    if (!bupdatecode)
        return;
    ClearSelectionLists();
    QStringList entries;
    for (TJcDgMatchStapGrd* g : Groups()) {
        for (int k = 0; k < g->lstRow.size(); ++k) {
            TJcDgDetailRowGrd* row = g->Row(k);
            // A row counts as chosen as soon as one outcome is picked.
            if (row->sort310value().isEmpty() || !row->FDataItm)
                continue;
            ++CurrentSel;
            SelMatchID << row->FDataItm->Index;
            SelMatchOId << row->oid;
            SelMatchVxID << row->FDataItm->id;
            // Keys number the chosen rows from 0 and are not list positions: picks in the fourth
            // and ninth row get the keys 0 and 1.
            entries << QStringLiteral("%1=%2").arg(CurrentSel - 1).arg(row->sort310value());
        }
    }
    if (CurrentSel > MaxMatches) {
        // The row just ticked loses its picks and the lists are made again from the grid.
        TJcDgDetailRowGrd* row = JcDgRowOf(Sender);
        if (row && !row->sort310value().isEmpty()) {
            // Unticking must not enter this method again while the row is half cleared. The call
            // below passes no sender, so if the count were still too high it would take the
            // trimming branch and could not recurse further.
            bupdatecode = false;
            ClearRowPicks(row);
            bupdatecode = true;
            ShowErrorBox(this, QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！"));
            SelectionChange(nullptr);
            return;
        }
        // No row to untick: the lists keep the first twelve.
        while (CurrentSel > MaxMatches) {
            // All four lists shrink together to stay parallel. This is the path of a machine pick,
            // which has no sender: with 15 rows ticked, three rounds drop the keys 14, 13 and 12.
            --CurrentSel;
            SelMatchID.removeLast();
            SelMatchOId.removeLast();
            SelMatchVxID.removeLast();
            entries.removeLast();
        }
        ShowErrorBox(this, QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！"));
    }
    FSCode = entries.join(QLatin1Char(','));
    // Filled in the same order as FSCode, so key k there belongs to item k here. Positions are
    // one-based, hence the range test from 1 to Count and the index pos - 1.
    curnewitms.Clear();
    for (int pos : SelMatchOId)
        if (pos >= 1 && pos <= curitms().Count())
            curnewitms.Add(curitms().ItemPtr(pos - 1));
    faJcDgBet1->ChangeMatch(&curnewitms, FSCode);
}

// Callers lower bupdatecode around this, so that the separate box changes do not each rebuild the
// selection.
void TfaJcDg::ClearRowPicks(TJcDgDetailRowGrd* row)
{
    for (SkinCheckBox* box : {row->rbsp3, row->rbsp1, row->rbsp0})
        if (box->isChecked())
            box->setCheckedByCode(false);
    if (row->rball->isChecked())
        row->rball->setCheckedByCode(false);
}

// Here Index is the match id, not a position in the list. A match without a row in the grid is
// ignored.
void TfaJcDg::BetPanelMatchChange(int Index, int Item, bool Value)
{
    TJcDgDetailRowGrd* row = nullptr;
    for (TJcDgMatchStapGrd* g : Groups()) {
        for (int k = 0; k < g->lstRow.size() && !row; ++k)
            if (g->Row(k)->FDataItm && g->Row(k)->FDataItm->id == Index)
                row = g->Row(k);
        if (row)
            break;
    }
    if (!row)
        return;
    // The codes 4, 5 and 7 are 0, 1 and 3 plus 4, and each pair drives the same box. Code 2 clears
    // the whole row and takes no notice of Value.
    switch (Item) {
    case 0:
    case 4: row->rbsp0->setCheckedByCode(Value); break;
    case 1:
    case 5: row->rbsp1->setCheckedByCode(Value); break;
    case 3:
    case 7: row->rbsp3->setCheckedByCode(Value); break;
    case 2:
        // Several boxes change at once, so they are muted and the lists are rebuilt a single time
        // at the end.
        bupdatecode = false;
        ClearRowPicks(row);
        bupdatecode = true;
        SelectionChange(nullptr);
        break;
    default: break;
    }
}

void TfaJcDg::ClearCheck()
{
    // Clears the grid without running SelectionChange, so the lists, FSCode and the bet panel are
    // emptied by hand below.
    bupdatecode = false;
    for (TJcDgMatchStapGrd* g : Groups())
        for (int k = 0; k < g->lstRow.size(); ++k)
            if (!g->Row(k)->sort310value().isEmpty() && !g->Row(k)->rball->isHidden())
                ClearRowPicks(g->Row(k));
    bupdatecode = true;
    ClearSelectionLists();
    FSCode.clear();
    curnewitms.Clear();
    faJcDgBet1->ChangeMatch(nullptr, QString());
}

// ---- actions ----------------------------------------------------------------------------------

void TfaJcDg::actclearselectExecute()
{
    ClearCheck();
}

void TfaJcDg::actrefreshExecute()
{
    QPointer<TfaJcDg> self(this);
    RefreshIssue();
    if (!self)
        return;
    // Emptied at once, without waiting for the load to end: with CurrentSel at 0, SubmitDgBuy
    // sends nothing.
    ClearSelectionLists();
    faJcDgBet1->ChangeMatch(nullptr, QString());
}

// Rows that a machine pick may tick: the match has not begun by server time, its state is 0, and
// rball, the box TickRows will tick, is enabled and not hidden. A null group gives an empty list.
QList<TJcDgDetailRowGrd*> TfaJcDg::MachinePickRows(TJcDgMatchStapGrd* group) const
{
    QList<TJcDgDetailRowGrd*> out;
    if (!group || GetAllowregain())
        return out;   // nothing is ticked in replay
    const TDateTime now = GetServerTime();
    for (int k = 0; k < group->lstRow.size(); ++k) {
        TJcDgDetailRowGrd* row = group->Row(k);
        const TDcItem* itm = row->FDataItm.get();
        if (itm && itm->MatchTime >= now && itm->state == 0 && row->rball->isEnabled() && !row->rball->isHidden())
            out << row;
    }
    return out;
}

void TfaJcDg::TickRows(const QList<TJcDgDetailRowGrd*>& rows)
{
    bupdatecode = false;
    ClearCheck();
    // Lowered a second time because ClearCheck ends by raising it; otherwise every tick below
    // could rebuild the selection.
    bupdatecode = false;
    for (TJcDgDetailRowGrd* row : rows)
        if (row->sort310value().isEmpty())
            row->rball->setCheckedByCode(true);
    bupdatecode = true;
    SelectionChange(nullptr);
}

void TfaJcDg::actMachineSelExecute()
{
    if (curitms().Count() == 0)
        return;
    QPointer<TfaJcDg> self(this);
    // Goes round again when the chosen day has too few rows and the user wants to choose anew.
    // Days, time and replay state are read afresh each round, as time passes while the dialogs are
    // open.
    for (;;) {
        const bool replay = GetAllowregain();
        const TDateTime now = GetServerTime();
        QStringList days;
        for (const auto& it : curitms()) {
            if (!JcDgOnSale(*it) || (!replay && it->MatchTime < now))
                continue;
            const QString day = EventSaleDay(it->MatchTime, QTime(12, 0)).toString(QStringLiteral("yyyy-MM-dd"));
            // Comparing with the last day is enough to avoid duplicates as long as matches of one
            // day are adjacent.
            if (days.isEmpty() || days.last() != day)
                days << day;
        }
        if (days.isEmpty())
            return;
        const QString answer = ShowMachineMatchDz(LotKind::JcDg, days.join(QLatin1Char(',')), QString(), this);
        if (!self || answer.isEmpty())
            return;
        // The answer is "day,count", such as "2024-03-15,5". A missing or unreadable count becomes
        // 0 and ends the pick; a fraction is rounded up, 2.5 to 3.
        const QStringList fields = answer.split(QLatin1Char(','));
        const int wanted = int(std::ceil(fields.value(1).toDouble()));
        if (wanted <= 0)
            return;
        // Only rows the day's panel actually holds can be ticked (the grid may leave matches
        // out), so they are what is counted and drawn from.
        QList<TJcDgDetailRowGrd*> rows = MachinePickRows(GroupOfDay(fields.value(0)));
        const int j = int(rows.size());
        if (j < wanted) {
            const int r = ShowOkBackBox(this, QStringLiteral("符合您选择条件的比赛只有%1场!").arg(j));
            if (!self)
                return;
            // With 8 wanted and 5 found, agreeing ticks those 5.
            if (r == mrYes && j > 0) {
                TickRows(rows);
                return;
            }
            if (r != mrYes && r != mrNo)
                return;   // closed without an answer
            continue;     // "返回重选", or nothing to tick: choose again
        }
        TickRows(PickRandomRows(rows, wanted));
        return;
    }
}

void TfaJcDg::actmatcheventExecute()
{
    if (!JcdgEventsInputDialog->Execute(jseventpick))
        return;
    // Only an accepted choice gets here; the grid is remade so that the new event filter takes
    // effect.
    ckEndClick();
}

void TfaJcDg::cbbissueChange()
{
    if (IssueChosen(cbbissue->currentIndex(), LotDetType == dtNone))
        faJcDgBet1->ChangeMatch(nullptr, QString());
}

// Tab 1 is this page itself, so only tab 0 asks the host for another one.
void TfaJcDg::pgJcSpfDgChange(int index)
{
    // The jingcai page in proxy buying replaces this one.
    if (TLotteryHost* host = LotteryHost(); host && index == 0)
        host->RequestKind(LotKind::Jc, dtDaiGo, true);
}

void TfaJcDg::ckEndClick()
{
    SetScreenCursorBusy(true);
    // Ended matches have no rows while they are left out, so the change needs a full rebuild, and
    // the picks are lost with it.
    BuildMatchGrid(ckEnd->isChecked());
    ClearCode();
    SetScreenCursorBusy(false);
}

void TfaJcDg::ckspClick()
{
    // The existing rows are only redrawn in another way, so the picks stay, unlike with
    // ckEndClick.
    for (TJcDgMatchStapGrd* g : Groups())
        g->Setshowsp(!cksp->isChecked());
}

void TfaJcDg::splblspClick()
{
    SpScoreType = SpScoreType == ssSP ? ssScore : ssSP;
    splblsp->setText(Arrowed(SpScoreType == ssScore ? QStringLiteral("比分") : QStringLiteral("SP")));
    for (TJcDgMatchStapGrd* g : Groups())
        g->SetShowSpScoreType(SpScoreType);
}

void TfaJcDg::spsknstdlbl2Click()
{
    // Rows already listed stay; the new type decides which matches count as ended at the next
    // BuildMatchGrid.
    TimeType = NextTimeType(TimeType);
    spsknstdlbl2->setText(Arrowed(TimeTypeCaption(TimeType)));
    for (TJcDgMatchStapGrd* g : Groups())
        g->Setshowtimetype(TimeType);
}

void TfaJcDg::spskinhelpClick()
{
    TLotteryHost* host = LotteryHost();
    ShowHelpGuide(host ? host->HostWindow() : window(), 5);
}

// ---- buying -----------------------------------------------------------------------------------

void TfaJcDg::SubmitDgBuy()
{
    if (FBuySlot.Busy() || !faJcDgBet1->btn1->isEnabled())
        return;   // a purchase (or its checks) is under way
    // Held until the request has ended, or released where the purchase stops before it is sent.
    faJcDgBet1->btn1->setEnabled(false);
    // The checks below wait for replies and open boxes, during which the page can be closed. The
    // disabled button also serves as the lock against a second click in that time, so each early
    // exit has to go through release.
    QPointer<TfaJcDg> self(this);
    const auto release = [self] {
        if (self)
            self->faJcDgBet1->btn1->setEnabled(true);
    };
    // The login test may wait for the user, so self is tested right after it, before this is used
    // again.
    if (!IsLogin(false) || !self || !CheckJcSaleTime(this) || CurrentSel == 0)
        return release();
    // The selection can change or be emptied during the wait, so CurrentSel is tested once more.
    if (!RefreshBalancesWaited(this) || CurrentSel == 0)
        return release();
    const int64_t total = faJcDgBet1->FTotalCount;
    // One bet costs 2 yuan and the multiple is fixed at 1: 3 bets cost 6.
    const int64_t cost = total * 2;
    if (!CoverCost(this, cost, QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！")))
        return release();
    if (ShowHtmlYesNoBox(this, PurchaseConfirmLine(total, std::nullopt, cost), VoucherNote(cost, CurUser.CJB)) != mrYes
        || !self)
        return release();

    const QString code = QStringLiteral("SPF|") + FSCode + QStringLiteral("|1*1|0");
    TJcBuyNowForm form;
    QStringList ids;
    // The ids follow the order of the keys in FSCode, since SelectionChange fills both in the same
    // pass.
    for (int id : SelMatchVxID)
        ids << QString::number(id);
    form.mid = ids.join(QLatin1Char(','));
    form.number = GetCodeBetCount(code);
    form.issue = cbbissue->currentText();
    form.code = code;
    form.multiple = 1;
    form.tickets = faJcDgBet1->GetCodes();
    form.ticketCount = form.number;
    form.cover = true;
    TKxReqJob* job = Purchase::JcBuyNow(this, form, [this](const TPlanResult& r) { OnDaiGoDone(r); });
    // The slot takes over release and runs it when the request ends, which enables the button
    // again.
    FBuySlot.Run(job, release);
}

void TfaJcDg::OnDaiGoDone(const TPlanResult& r)
{
    SetScreenCursorBusy(false);
    // After a failure the selection is left alone, so the user can try again without picking anew.
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    TakePurchaseCharge(r);
    // The box waits for the user, and the page may be gone when it closes. Otherwise the picks are
    // cleared, so that another click on the buy button does not send the same bet again.
    QPointer<TfaJcDg> self(this);
    ShowSuccessBox(this, QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
    if (self)
        ClearCheck();
}
