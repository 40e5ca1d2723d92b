/*
 * Lists winning plans by lottery kind, issue, user and filters, and opens or saves a plan from the
 * cells of its row. A changed choice runs through pg1Change, which returns to page 1 and takes
 * over the user name, then cb1Change and load1. A reply that is still current reaches OnDone1,
 * which rebuilds FRows and draws it with FillRow, so grid row k and FRows[k] are the same plan.
 * The click handlers copy that plan and pass it to the branch for its lottery, which picks the
 * action by column.
 */
#include "records/frmWinningQuery.h"
#include "records/uHeaderPins.h"

#include "records/frmGGDistribution.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoR9.h"
#include "records/frmr9combset.h"
#include "records/uPlanCodeSave.h"
#include "records/uGridHint.h"
#include "records/uRecordWindows.h"
#include "records/uRowActionGuard.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "lottery/uPlanRecord.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmwaiting.h"
#include "ui/kit/uWaitJobs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QThread>
#include <algorithm>
#include <limits>
#include <type_traits>

namespace {
const QColor kWinRed(0xFF, 0x00, 0x00);
const QColor kWinSilver(0xC0, 0xC0, 0xC0);
const QColor kWinBlue(0x00, 0x00, 0xFF);

// Headers and widths are both indexed by column number, as are the lists in SetColumns, so the 27
// entries of each must stay in step with the column enum. The columns with a blank header and
// width 0 are in none of those lists and stay hidden.
const char* const kWinHeaders[] = {"用户名", "过关方式", "过滤种类", "过滤类型", "首场开赛时间", "原方案金额", "过滤比例",
                                "过滤后金额", "总投入金额", "命中个数", "命中场数", "倍数", "过滤后中奖", "做单时间",
                                "", "", "", "", "", "全对", "全对比例", "错一", "错一比例", "投注分布", "", "", ""};
const int kWinWidths[] = {86, 74, 70, 70, 140, 74, 60, 74, 80, 60, 60, 40, 80, 120, 0, 0, 0, 0, 0, 44, 70, 44, 70, 60, 0, 0, 0};
const QString kPassNote = QStringLiteral("双击方案金额<BR>可保存案号码");

QString Money0(double v)
{
    return FormatMoney(v, 0);
}

// "tm" as a whole number, 1 when it is none.
int64_t Multiple(const QString& tm)
{
    // The whole text must be a number: "3" gives 3, while an empty text or one with trailing
    // letters gives 1. A "0" is a valid number and stays 0.
    bool ok = false;
    const qlonglong v = tm.trimmed().toLongLong(&ok);
    return ok ? v : 1;
}

// A choose-9 count against the bets of the plan: count / (ca / 2) in per cent, ca below 2 as 1.
QString R9Rate(int64_t count, double ca)
{
    // Half of ca is the number of bets: a count of 3 with ca 200 is 3 of 100, "3.00%". The lower
    // limit keeps the divisor from reaching zero.
    const double c = ca < 2 ? 1 : ca;
    return QString::asprintf("%.2f%%", double(count) / (c / 2) * 100);
}

// The total invested a row shows (jingcai; the proxy-bet list the amount after filtering x the
// multiple while the service gives none).
double ShownInvested(const TWinningRow& plan)
{
    // Jingcai plans show cb, except a proxy bet whose cb is not positive; that one and the other
    // lotteries are worked out, so multiple 3 and ca 20 show 60.
    if (plan.lot == TRecordLot::Jc && (!plan.dg || plan.rec.cb > 0))
        return plan.rec.cb;
    return double(plan.multiple) * plan.rec.ca;
}

const QString kNotYetToSee = QStringLiteral("此方案需要等本期销售截止后才可以下载查看!");
const QString kNotYetToSave = QStringLiteral("此方案需要等本期销售截止后才可以下载保存!");

// The program's waiting window over a plan window's load: shown from construction until Hide()
// or the end of the action, whichever comes first. There is none without a main window.
class TWaitingShown {
public:
    TWaitingShown()
    {
        if (fmwaiting) {
            // repaint draws the window at once; the load that follows may not get back to the
            // event loop in time for an ordinary update.
            fmwaiting->show();
            fmwaiting->repaint();
        }
    }
    ~TWaitingShown() { Hide(); }
    // A copy would hide the window when it is destroyed, while the first object still wants it
    // shown.
    TWaitingShown(const TWaitingShown&) = delete;
    TWaitingShown& operator=(const TWaitingShown&) = delete;
    void Hide()
    {
        if (fmwaiting)
            fmwaiting->hide();
    }
};
}

TfmWinningQuery::TfmWinningQuery(QWidget* owner) : TfrmBase(owner), FWaitJobs(new TWaitJobs(this))
{
    setObjectName(QStringLiteral("fmWinningQuery"));
    setWindowTitle(QStringLiteral("中奖查询"));
    setClientSize(982, 636);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    cbblt = MakeLotterySelector(client);
    MakeLabel(client, QStringLiteral("期号"), QRect(146, 10, 30, 22));
    cbbissue = new QComboBox(client);
    cbbissue->setObjectName(QStringLiteral("cbbissue"));
    cbbissue->setGeometry(178, 10, 110, 22);
    MakeLabel(client, QStringLiteral("用户名"), QRect(298, 10, 42, 22));
    adveduser = new QLineEdit(client);
    adveduser->setObjectName(QStringLiteral("adveduser"));
    adveduser->setGeometry(342, 10, 120, 22);
    pg1 = MakeTabBar(client, "pg1", {QStringLiteral("  实战方案  "), QStringLiteral("  测试方案  ")}, QPoint(474, 8));
    btn1 = MakeButton(client, "btn1", QStringLiteral("查询"), QRect(680, 9, 60, 24), QString());

    // One row even without plans; OnDone1 keeps the same minimum, so a grid row is not proof of a
    // plan and the handlers check the row first.
    gl1 = new QTableWidget(1, ColCount, client);
    gl1->setObjectName(QStringLiteral("gl1"));
    gl1->setGeometry(8, 40, 966, 484);
    QStringList headers;
    for (const char* h : kWinHeaders)
        headers << QString::fromUtf8(h);
    gl1->setHorizontalHeaderLabels(headers);
    gl1->verticalHeader()->hide();
    gl1->verticalHeader()->setDefaultSectionSize(24);
    gl1->horizontalHeader()->setFixedHeight(24);
    gl1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gl1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl1->setSelectionMode(QAbstractItemView::NoSelection);
    gl1->setFocusPolicy(Qt::NoFocus);
    gl1->setMouseTracking(true);
    // A scroll area receives its mouse events on the viewport, so the filter for the hints sits
    // there and not on the grid itself.
    gl1->viewport()->installEventFilter(this);

    // The filters over the headers of their columns.
    auto combo = [client](const char* name, const QStringList& items) {
        auto* c = new QComboBox(client);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        return c;
    };
    spcmb1 = combo("spcmb1", {QStringLiteral("过关方式"), QStringLiteral("全部")});
    // The two empty entries are places for the texts LayoutFilterCombos writes; setItemText needs
    // the entries to exist already.
    spcmb2 = combo("spcmb2", {QStringLiteral("过滤种类"), QStringLiteral("全部"), QString(), QString()});
    spcmb3 = combo("spcmb3", {QStringLiteral("过滤类型"), QStringLiteral("全部"), QStringLiteral("自定义"),
                              QStringLiteral("系统推荐")});
    // They follow their columns when the grid scrolls sideways.
    FFilterPins = new THeaderPins(gl1);
    FFilterPins->Cover(spcmb1, ColPass);
    FFilterPins->Cover(spcmb2, ColFilterKind);
    FFilterPins->Cover(spcmb3, ColFilterType);

    nav = new TPageNav(client, QPoint(8, 532), QStringLiteral("总数:%1　每页：20 页次:%2/%3"), 20);
    nav->ReplyPages = true;
    nav->KeepFirstPage = true;
    nav->OnPageChange = [this] { cb1Change(); };
    {
        // Before the first reply the drop-down holds page 1.
        const QSignalBlocker quiet(nav->cb1);
        nav->cb1->addItem(QStringLiteral("1"));
    }

    // The summary line: texts and values side by side, each as wide as its text.
    auto* summary = new QWidget(client);
    summary->setGeometry(8, 564, 740, 22);
    auto* line = new QHBoxLayout(summary);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    auto part = [summary, line](const QString& text, const char* name, bool value) {
        QLabel* l = MakeLabel(summary, text, QRect(), name);
        if (value)
            l->setStyleSheet(QStringLiteral("color:%1; font-weight:bold;").arg(kWinRed.name()));
        line->addWidget(l);
        return l;
    };
    part(QStringLiteral("本期总中奖金额："), nullptr, false);
    spSkinLabel1 = part(QStringLiteral("0"), "spSkinLabel1", true);
    part(QStringLiteral("元"), nullptr, false);
    spsknlbl2 = part(QStringLiteral("    每注金额："), "spsknlbl2", false);
    spSkinLabel3 = part(QString(), "spSkinLabel3", true);
    spSkinLabel4 = part(QStringLiteral("元"), "spSkinLabel4", false);
    line->addStretch(1);
    MakeLabel(client, QStringLiteral("更新时间："), QRect(760, 564, 64, 22));
    splblupdatetime = MakeLabel(client, QString(), QRect(824, 564, 150, 22), "splblupdatetime");
    // The draw result and the note below share one rectangle, so wherever one is shown the other
    // must be hidden.
    lblkj = MakeLabel(client, QString(), QRect(8, 594, 966, 22), "lblkj");
    EllipsLabel2 = MakeLabel(client, QStringLiteral("备注：蓝色过滤后金额为用户自己删除过号码方案"), QRect(8, 594, 966, 22),
                             "EllipsLabel2");
    EllipsLabel2->setStyleSheet(QStringLiteral("color:%1;").arg(kWinBlue.name()));
    lblkj->hide();
    // These labels take values from replies; as plain text, characters that look like markup are
    // shown as they are.
    for (QLabel* l : {spSkinLabel1, spSkinLabel3, splblupdatetime, lblkj})
        l->setTextFormat(Qt::PlainText);

    // Opening: the main window's kind, its filters, then page 1 without an issue.
    const LotTypeAndProxy kind = SelectMainWindowKind(cbblt);
    // Both values must be set before the next two calls, which choose the texts, filters and
    // columns from them.
    clot = kind.kind;
    Fdg = kind.proxy;
    LayoutFilterCombos();
    ResetFilters();

    // The combos report activated, which the user's choice alone sends, so refilling them in code
    // starts no query. The tab bar's currentChanged also fires on changes made in code, so those
    // need a signal blocker.
    connect(cbblt, &QComboBox::activated, this, [this](int) { cbbltChange(); });
    connect(cbbissue, &QComboBox::activated, this, [this](int) { cbbissueChange(); });
    connect(adveduser, &QLineEdit::returnPressed, this, [this] { pg1Change(); });
    connect(pg1, &QTabBar::currentChanged, this, [this](int) { pg1Change(); });
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(spcmb1, &QComboBox::activated, this, [this](int) { spcmb1Change(); });
    connect(spcmb2, &QComboBox::activated, this, [this](int) { spcmb2Change(); });
    connect(spcmb3, &QComboBox::activated, this, [this](int) { spcmb3Change(); });
    connect(gl1, &QTableWidget::cellClicked, this, &TfmWinningQuery::gl1ClickCell);
    connect(gl1, &QTableWidget::cellDoubleClicked, this, &TfmWinningQuery::gl1DblClickCell);
    // The windows that do not block go with this one.
    connect(this, &QDialog::finished, this, [this] {
        for (QWidget* w : OpenWindows())
            w->close();
    });

    pg1Change();
}

int TfmWinningQuery::CurPage1() const
{
    return nav->CurPage;
}

QThread* TfmWinningQuery::LoadJob() const
{
    return FJob;
}

// Renames entries 2 and 3 of the filter-kind combo in place. Their positions keep the same meaning
// for spcmb2Change, which sends a number and never looks at the text.
void TfmWinningQuery::LayoutFilterCombos()
{
    const bool jc = clot == LotKind::Jc && !Fdg;
    spcmb2->setItemText(2, jc ? QStringLiteral("混合过滤") : clot == LotKind::DcSpf ? QStringLiteral("胜平负")
                                                                                 : QStringLiteral("中奖优先"));
    spcmb2->setItemText(3, jc ? QStringLiteral("胜平负过滤") : clot == LotKind::DcSpf ? QStringLiteral("比分")
                                                                                    : QStringLiteral("奖金优先"));
    // The plans bought at once have no test plans: only the first tab.
    const bool dgList = clot == LotKind::Jc && Fdg;
    if (dgList) {
        // The first tab is chosen before the second is hidden, since hiding the current tab would
        // make the bar switch by itself. Unblocked, the switch would run pg1Change and query with
        // the filters of the previous kind.
        const QSignalBlocker quiet(pg1);
        pg1->setCurrentIndex(0);
    }
    pg1->setTabVisible(1, !dgList);
    pg1->resize(dgList ? 81 : 193, pg1->height());
}

void TfmWinningQuery::ResetFilters()
{
    // 0 means no restriction in all three. The numbers, not the combos, go into the query, so they
    // are cleared together with the combo positions below.
    chosemode = maketype = syscusttype = 0;
    const bool r9 = clot == LotKind::R9;
    const bool dgList = clot == LotKind::Jc && Fdg;
    spcmb1->setVisible(!r9 && !dgList);
    spcmb2->setVisible(!r9 && !dgList && clot != LotKind::DcSf);
    spcmb3->setVisible(clot == LotKind::Jc && !Fdg);
    if (!r9) {
        QStringList items{QStringLiteral("过关方式"), QStringLiteral("全部")};
        // The pass types start at entry 2, so the first number decides how an entry maps to a pass
        // type: for jingcai entry 2 is "2串1", for the others it is "4串1". spcmb1Change relies on
        // this offset.
        const int from = clot == LotKind::Jc ? 2 : 4, to = clot == LotKind::Jc ? 4 : 12;
        for (int n = from; n <= to; ++n)
            items << QStringLiteral("%1串1").arg(n);
        spcmb1->clear();
        spcmb1->addItems(items);
    }
    for (QComboBox* c : {spcmb1, spcmb2, spcmb3}) {
        const QSignalBlocker quiet(c);
        c->setCurrentIndex(0);
    }
    SetColumns();
}

void TfmWinningQuery::SetColumns()
{
    const bool r9 = clot == LotKind::R9;
    const bool jc = clot == LotKind::Jc;
    // The column numbers each list shows. The order in the list has no effect; the columns keep
    // their places in the grid.
    std::vector<int> shown;
    if (jc && !Fdg)
        shown = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13};
    else if (jc)
        shown = {0, 1, 4, 5, 8, 9, 10, 11, 12, 13};
    else if (clot == LotKind::DcSpf)
        shown = {0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13};
    else if (clot == LotKind::DcSf)
        shown = {0, 1, 4, 5, 6, 7, 9, 10, 12, 13};
    else
        shown = {0, 1, 2, 5, 6, 7, 10, 12, 13, 19, 20, 21, 22, 23};
    // Adds up the shown columns except the time column. The proxy-bet list comes to 694, so with a
    // room of 940 the time column gets 246; when the room is too small it keeps its 120 and the
    // grid scrolls.
    int used = 0;
    for (int c = 0; c < ColCount; ++c) {
        const bool on = std::find(shown.begin(), shown.end(), c) != shown.end();
        gl1->setColumnHidden(c, !on);
        gl1->setColumnWidth(c, kWinWidths[c]);
        if (on && c != ColMade)
            used += kWinWidths[c];
    }
    // The time column takes what the others leave, except on the choose-9 list.
    const int room = gl1->width() - 2 * gl1->frameWidth() - gl1->verticalScrollBar()->sizeHint().width();
    gl1->setColumnWidth(ColMade, r9 ? kWinWidths[ColMade] : std::max(kWinWidths[ColMade], room - used));
    auto header = [this](int c, const QString& t) { gl1->horizontalHeaderItem(c)->setText(t); };
    header(ColPass, r9 ? QStringLiteral("奖金段") : QStringLiteral("过关方式"));
    header(ColCb, Fdg ? QStringLiteral("方案总金额") : QStringLiteral("总投入金额"));
    header(ColPrize, Fdg ? QStringLiteral("中奖金额") : QStringLiteral("过滤后中奖"));
    // Comes last because the place of the filter combos depends on the widths and the hidden
    // columns set above.
    FFilterPins->Place();
}

void TfmWinningQuery::pg1Change()
{
    nav->Reset();
    {
        // Blocked so that going back to the first entry does not report a page change and start a
        // second query beside the one below.
        const QSignalBlocker quiet(nav->cb1);
        if (nav->cb1->count() > 0)
            nav->cb1->setCurrentIndex(0);
    }
    // The name is taken over here and not when the query is built: turning pages goes on with the
    // name last searched for, even if the box has been edited since.
    fusername = adveduser->text().trimmed();
    cb1Change();
}

void TfmWinningQuery::cb1Change()
{
    // An empty combo has index -1 and so also gives page 1.
    nav->CurPage = std::max(1, nav->cb1->currentIndex() + 1);
    load1();
}

void TfmWinningQuery::cbbltChange()
{
    const LotTypeAndProxy k = LotIndexToType(cbblt->currentIndex());
    clot = k.kind;
    Fdg = k.proxy;
    LayoutFilterCombos();
    // The issues belong to the former kind. With the combo empty, the query goes out without an
    // issue and OnDone1 picks the first one of the new list.
    cbbissue->clear();
    ResetFilters();
    pg1Change();
}

void TfmWinningQuery::cbbissueChange()
{
    pg1Change();
}

void TfmWinningQuery::spcmb1Change()
{
    const int i = spcmb1->currentIndex();
    // The result is the first number of the pass type: jingcai entry 3 is "3串1" and gives 3, while
    // entry 3 of another kind is "5串1" and gives 5. The title entry and "全部" both give 0.
    chosemode = i <= 1 ? 0 : (clot == LotKind::Jc ? i : i + 2);
    pg1Change();
}

void TfmWinningQuery::spcmb2Change()
{
    const int i = spcmb2->currentIndex();
    // Entries 0 and 1 are the title and "全部" and give 0; entry 2 gives 1 and entry 3 gives 2,
    // whatever text they carry for the kind.
    maketype = i <= 1 ? 0 : i - 1;
    pg1Change();
}

void TfmWinningQuery::spcmb3Change()
{
    const int i = spcmb3->currentIndex();
    // Numbered as in spcmb2Change: "自定义" gives 1 and "系统推荐" gives 2.
    syscusttype = i <= 1 ? 0 : i - 1;
    pg1Change();
}

void TfmWinningQuery::btn1Click()
{
    pg1Change();
}

TWinningQuery TfmWinningQuery::Query() const
{
    TWinningQuery q;
    q.kind = clot;
    q.dg = Fdg;
    q.test = pg1->currentIndex() == 1;
    q.issue = cbbissue->currentText();
    q.page = std::max(1, nav->CurPage);
    q.user = fusername;
    q.chosemode = chosemode;
    q.maketype = maketype;
    q.syscusttype = syscusttype;
    return q;
}

void TfmWinningQuery::load1()
{
    if (nav->CurPage < 1)
        nav->CurPage = 1;
    // Set again on each query, so widths and headers fit the kind before its rows arrive.
    SetColumns();
    // The tag is taken after the generation has moved on; in the other order the reply to this
    // very query would be thrown away as outdated.
    FRequests.SelectionChanged();
    const TPageRequestTag tag = FRequests.Tag();
    auto* job = Winning::Query(this, Query(), [this, tag](const TWinningResult& r) {
        if (FRequests.IsCurrent(tag))
            OnDone1(r);
    });
    FLastAddress = job->Url();
    // Kept because OnDone1 clears the issue combo and then has to find the issue that was asked
    // for.
    FAskedIssue = cbbissue->currentText();
    FJob = job;
    // Issue and tab stay locked until OnDone1. The kind, the filters and the button remain usable,
    // so a newer query can replace this one; the reply to the newer one then does the unlocking,
    // as the older reply is dropped.
    cbbissue->setEnabled(false);
    pg1->setEnabled(false);
    FWaitJobs->Run(job);
}

void TfmWinningQuery::OnDone1(const TWinningResult& r)
{
    // Unlocked before the result is looked at, so a failed query can be repeated; after the early
    // return below nothing else would do it.
    cbbissue->setEnabled(true);
    pg1->setEnabled(true);
    cbbissue->setFocus();
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    // Painting stops until the grid is complete. No return may come between here and the line at
    // the end that switches it on again, or the grid would stay frozen.
    gl1->setUpdatesEnabled(false);
    gl1->clearContents();
    // Both counts are limited before being narrowed to int, so an oversized or negative number
    // cannot wrap round.
    nav->changestate(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)),
                     int(std::clamp<int64_t>(r.count, 0, std::numeric_limits<int>::max())));
    const bool r9 = clot == LotKind::R9;
    // For choose-9 the draw result and the amount per bet are taken from page 1; on later pages
    // neither branch runs and the labels keep what page 1 gave.
    if (r9 && nav->CurPage == 1) {
        EllipsLabel2->setVisible(r.kj.isEmpty());
        lblkj->setVisible(!r.kj.isEmpty());
        if (!r.kj.isEmpty())
            lblkj->setText(QStringLiteral("彩果：") + r.kj + QStringLiteral("\t\t"));
        spsknlbl2->setText(QStringLiteral("    每注金额："));
        spSkinLabel3->setText(Money0(r.rp));
        spSkinLabel4->setText(QStringLiteral("元"));
    } else if (!r9) {
        EllipsLabel2->show();
        lblkj->hide();
    }
    spSkinLabel1->setText(Money0(r.b));
    // The label pair set to the amount per bet for choose-9 shows the prize coefficient with two
    // decimals here and is emptied for the remaining kinds.
    if (clot == LotKind::DcSpf) {
        spsknlbl2->setText(QStringLiteral("本期中奖系数："));
        spSkinLabel3->setText(FormatMoney(r.r, 2));
        spSkinLabel4->clear();
    } else if (!r9) {
        spsknlbl2->clear();
        spSkinLabel3->clear();
        spSkinLabel4->clear();
    }
    // Also kept from page 1. It must come before the rows are built, because rs decides below
    // whether choose-9 prizes are shown, on later pages too.
    if (nav->CurPage == 1) {
        rs = r.rs;
        splblupdatetime->setText(r.updatetime);
    }
    if (r.hasIssues) {
        // The newest issue after a query without one; otherwise the issue the rows belong to
        // stays chosen, so the combo never names another issue than the list shows.
        const QSignalBlocker quiet(cbbissue);
        cbbissue->clear();
        cbbissue->addItems(r.issues);
        // findText gives -1 for an issue that is not in the list, which becomes entry 0.
        if (cbbissue->count() > 0)
            cbbissue->setCurrentIndex(std::max(0, int(cbbissue->findText(FAskedIssue))));
    }
    FRows.clear();
    // Read after the combo has been refilled: each row keeps this issue for the windows and the
    // code saving started from it later.
    const QString issue = cbbissue->currentText();
    for (const TWinningRecord& rec : r.records) {
        TWinningRow row;
        row.rec = rec;
        row.lot = RecordLotOf(clot);
        row.dg = Fdg;
        row.issue = issue;
        // A choose-9 plan whose cm is a JSON array carries combination parameters there instead of
        // a pass text. The cell shows dashes, and a double click on the filter kind opens the
        // parameters.
        if (row.lot == TRecordLot::R9 && JsonRead::IsJsonArrayText(rec.cm)) {
            row.kind = TFilterKind::Combination;
            row.passText = QStringLiteral("---");
            row.kindText = QStringLiteral("组合参数");
        } else {
            row.passText = rec.cm;
            // For these plans the pass text is built from ggt; if that yields nothing, cm stays.
            if (row.lot == TRecordLot::Jc && rec.dg == 5) {
                const QString g = PlanRecordText::GgtPassText(rec.ggt);
                if (!g.isEmpty())
                    row.passText = g;
            }
            row.kindText = rec.mkt;
            if (row.lot == TRecordLot::Jc && !Fdg && !rec.fkt.isEmpty())
                row.kindText = rec.fkt;
            else if (row.lot == TRecordLot::DcSpf)
                row.kindText = rec.dctype == 3 ? QStringLiteral("比分") : QStringLiteral("胜平负");
            // The kind is read from the final text, so this must follow the replacement by fkt
            // above.
            if (row.lot == TRecordLot::Jc)
                row.kind = JcFilterKindOf(row.kindText);
            else if (row.lot == TRecordLot::DcSpf && rec.dctype == 3)
                row.kind = TFilterKind::Score;
        }
        row.multiple = Multiple(rec.tm);
        // Dashes stand for a prize not known yet: either the row says so with p 1, or it is a
        // choose-9 row while rs is 0.
        if (rec.p == 1 || (row.lot == TRecordLot::R9 && rs == 0)) {
            row.prizeText = QStringLiteral("---");
        } else {
            // A proxy-bet row prefers tb when it is positive; the others, and proxy rows without
            // it, show ra.
            row.prize = Fdg && rec.tb > 0 ? rec.tb : rec.ra;
            row.prizeText = Money0(row.prize);
        }
        FRows.push_back(std::move(row));
    }
    // FRecords counts the plans, while the grid keeps at least one row; with no plans row 0 exists
    // but CellUnderlined and CellHint treat it as empty.
    FRecords = int(FRows.size());
    gl1->setRowCount(std::max(1, FRecords));
    for (int k = 0; k < FRecords; ++k)
        FillRow(k, FRows[size_t(k)]);
    gl1->setUpdatesEnabled(true);
}

// Writes the cells of one plan and then styles them in a second pass. It reads clot and Fdg as
// well as the plan, so it has to run while they still match the list.
void TfmWinningQuery::FillRow(int row, const TWinningRow& plan)
{
    const TWinningRecord& rec = plan.rec;
    const bool r9 = clot == LotKind::R9;
    const bool unknown = rec.p == 1;
    const bool comb = plan.kind == TFilterKind::Combination;
    const int64_t multiple = plan.multiple;
    auto set = [&](int c, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        gl1->setItem(row, c, item);
    };

    set(ColUser, rec.u);
    set(ColPass, plan.passText);
    set(ColFilterKind, plan.kindText);
    if (comb)
        set(ColComb, rec.cm);
    set(ColFilterType, rec.sctd);
    set(ColFirstMatch, rec.mt);
    set(ColCo, Money0(double(rec.co)));
    set(ColRatio, rec.pr + QStringLiteral("%"));
    set(ColCa, Money0(rec.ca));
    set(ColCb, Money0(ShownInvested(plan)));
    set(ColHits, unknown ? QStringLiteral("---") : QString::number(std::max<int64_t>(1, rec.hc)));
    set(ColHitMatches, unknown ? QStringLiteral("---") : rec.ha);
    set(ColMultiple, QString::number(multiple));
    set(ColPrize, plan.prizeText);
    set(ColMade, rec.d);
    set(ColHash, rec.h);
    set(ColMatches, rec.m);
    set(ColProgress, rec.pText);
    // Marks a plan whose codes were cut down. A proxy bet counts as such when cb is known and
    // differs from ca: ca 80 with cb 100 does, ca 80 with cb 0 does not.
    const bool deleted = rec.dl || (Fdg && rec.cb > 0 && rec.ca != rec.cb);
    set(ColDeleted, deleted ? QStringLiteral("true") : QStringLiteral("false"));
    set(ColDg, QString::number(rec.dg));
    if (r9) {
        set(ColAllRight, QString::number(rec.hc));
        set(ColAllRightRate, R9Rate(rec.hc, rec.ca));
        set(ColOneWrong, QString::number(rec.hc1));
        set(ColOneWrongRate, R9Rate(rec.hc1, rec.ca));
        set(ColSpread, QStringLiteral("查看"));
    }
    set(ColSp, rec.sp);
    set(ColFullName, rec.unall);

    // The look.
    for (int c = 0; c < ColCount; ++c) {
        // Cells not written above, such as the choose-9 columns of another kind, have no item.
        QTableWidgetItem* item = gl1->item(row, c);
        if (!item)
            continue;
        QFont f = gl1->font();
        f.setUnderline(CellUnderlined(row, c));
        // The rounded prize decides, so an amount that shows as 0 is not coloured.
        if (c == ColPrize && RoundMoney(plan.prize, 0) > 0)
            item->setForeground(rec.p == 3 ? kWinSilver : kWinRed);
        // For proxy bets the total is marked as well, not just the amount after filtering.
        if ((c == ColCa || (Fdg && c == ColCb)) && deleted) {
            item->setForeground(kWinBlue);
            f.setBold(true);
        }
        if (c == ColAllRight && rec.hc > 0)
            item->setForeground(kWinRed);
        if (c == ColOneWrong && rec.hc1 > 0)
            item->setForeground(kWinBlue);
        item->setFont(f);
    }
}

// Null for a row without a plan, including the blank row of an empty list. The pointer holds until
// the next reply rebuilds FRows, so callers that open a window copy the plan first.
const TWinningRow* TfmWinningQuery::RowAt(int row) const
{
    return row >= 0 && size_t(row) < FRows.size() ? &FRows[size_t(row)] : nullptr;
}

bool TfmWinningQuery::IsComb(int row) const
{
    const TWinningRow* plan = RowAt(row);
    return plan && plan->kind == TFilterKind::Combination;
}

// The underline marks cells that react to a click, so these conditions have to follow R9Click and
// the three double-click methods when those change. The user name also reacts to a double click
// but is not underlined.
bool TfmWinningQuery::CellUnderlined(int row, int column) const
{
    if (row < 0 || row >= FRecords)
        return false;
    if (clot == LotKind::R9)
        return column == ColCo || column == ColCa || column == ColHitMatches || column == ColPrize
               || column == ColAllRight || column == ColOneWrong || column == ColSpread
               || (column == ColFilterKind && IsComb(row));
    if (column == ColCo || column == ColCa)
        return true;
    const bool hitColumns = column == ColHits || column == ColHitMatches || column == ColPrize;
    // Proxy-bet jingcai rows open no code list, so their hit and prize cells stay plain.
    return hitColumns && (clot != LotKind::Jc || !Fdg);
}

QString TfmWinningQuery::CellHint(int row, int column) const
{
    if (row < 0 || row >= FRecords)
        return {};
    if ((column == ColCo || column == ColCa) && !FRows[size_t(row)].rec.m.isEmpty())
        return kPassNote;
    if (clot == LotKind::R9 && (column == ColAllRight || column == ColOneWrong))
        return QStringLiteral("任九单击查看对一，错一");
    if (clot == LotKind::R9 && column == ColSpread)
        return QStringLiteral("双击查看投注分布");
    return {};
}

bool TfmWinningQuery::eventFilter(QObject* watched, QEvent* e)
{
    // A handled hint ends the event here; anything else goes on to the base class.
    if (watched == gl1->viewport() && ShowGridHint(gl1, e, [this](int row, int column) { return CellHint(row, column); }))
        return true;
    return TfrmBase::eventFilter(watched, e);
}

// ---- row actions ---------------------------------------------------------------------------------

QList<QWidget*> TfmWinningQuery::OpenWindows() const
{
    QList<QWidget*> out;
    // A QPointer turns null when its window is deleted, so windows already gone are left out.
    for (const QPointer<QWidget>& w : FOpenWindows)
        if (w)
            out << w.data();
    return out;
}

void TfmWinningQuery::KeepOpenWindow(QWidget* w)
{
    // Entries of deleted windows are dropped here, which keeps the list from growing with each
    // window opened.
    FOpenWindows.removeAll(nullptr);
    FOpenWindows << w;
    w->show();
}

// Actions that need the plan's hash pass through here first. Without a hash there is no code file
// to ask for, so the given text is shown and the caller stops.
bool TfmWinningQuery::PlanHasHash(const TWinningRow& plan, const QString& text)
{
    if (!plan.rec.h.isEmpty())
        return true;
    ShowErrorBox(this, text);
    return false;
}

void TfmWinningQuery::ShowPlanWindow(TPlanWindow made)
{
    // The load may run nested event loops in which the window can be destroyed, so it is held by a
    // guarded pointer and tested again before it is shown.
    QPointer<TfrmBase> w = made.window;
    {
        // The inner scope takes the waiting window away before the modal one opens, also when the
        // load ends early.
        TWaitingShown waiting;
        made.load();
    }
    if (!w)
        return;
    // Null for a window of another class; set just for the time the modal window is open.
    pinfo = qobject_cast<TfmProjInfo*>(w.data());
    UiServices::instance().execDialog(w);
    pinfo = nullptr;
    // If the window was deleted while it was shown, the pointer is null and the delete does
    // nothing.
    delete w.data();
}

namespace {
// What the winning query knows of a row's plan for its content and code-list windows.
TPlanWindowAsk WinningPlanAsk(const TWinningRow& plan)
{
    TPlanWindowAsk ask;
    ask.lot = plan.lot;
    ask.dg = plan.dg;
    ask.kind = plan.kind;
    ask.singlePass = plan.SinglePass();
    ask.issue = plan.lot == TRecordLot::Jc ? QString() : plan.issue;
    ask.mid = plan.rec.m;
    ask.hash = plan.rec.h;
    // Only the jingcai windows are given the SP list.
    ask.sp = plan.lot == TRecordLot::Jc ? plan.rec.sp : QString();
    ask.pass = plan.passText;
    ask.multiple = plan.multiple;
    ask.prize = plan.prizeText;
    ask.published = true;
    return ask;
}
} // namespace

void TfmWinningQuery::gl1ClickCell(int row, int column)
{
    // FCanClick is off while a double-click action is running, so a click arriving in its nested
    // event loops is ignored.
    if (!RowAt(row) || !FCanClick)
        return;
    // A copy, because a message box lets events through and a reply arriving meanwhile rebuilds
    // FRows.
    const TWinningRow plan = FRows[size_t(row)];
    const TRowActionGuard busy;
    // Opening the records window does not wait: the row is still the plan's.
    if (plan.lot == TRecordLot::R9 && R9Click(plan, column))
        gl1->setCurrentCell(row, ColUser);
}

// Opens the all-right or one-wrong records of a choose-9 plan. True tells the caller to move the
// current cell to the user column, which also happens when the count is 0 and no window opens.
bool TfmWinningQuery::R9Click(const TWinningRow& plan, int column)
{
    if (column != ColAllRight && column != ColOneWrong && column != ColSpread)
        return false;
    if (!PlanHasHash(plan, kNotYetToSee))
        return false;
    // A single click on the spread cell goes no further than the hash check; the window itself
    // opens in R9DblClick.
    if (column == ColSpread)
        return false;
    const int64_t count = column == ColAllRight ? plan.rec.hc : plan.rec.hc1;
    if (count > 0) {
        auto* w = new Tfmprojinfor9(this);
        w->issue = plan.issue;
        w->hash = plan.rec.h;
        w->clot = LotKindOf(plan.lot);
        // The same window serves both columns: flag 0 with hc for all right, flag 1 with hc1 for
        // one wrong.
        w->flag = column == ColAllRight ? 0 : 1;
        w->rowcount = int(std::min<int64_t>(count, std::numeric_limits<int>::max()));
        KeepOpenWindow(w);
    }
    return true;
}

void TfmWinningQuery::gl1DblClickCell(int row, int column)
{
    if (!RowAt(row) || !FCanClick)
        return;
    // The plan as it stands now: the action takes it as a value.
    const TWinningRow plan = FRows[size_t(row)];
    const TRowActionGuard busy(&FCanClick);
    // Handled before the split by lottery and needs no hash, since the parameters are in the row
    // itself. Text that does not parse ends the action without a message.
    if (column == ColFilterKind && plan.kind == TFilterKind::Combination) {
        Json params;
        const QByteArray text = plan.rec.cm.toUtf8();
        if (!ParseJson(std::string_view(text.constData(), size_t(text.size())), params))
            return;
        Tfmr9combset w(this);
        w.showjson = params;
        UiServices::instance().execDialog(&w);
        return;
    }
    // Fills the search box with the full name when there is one. The list does not change yet: the
    // name counts from the next pg1Change on.
    if (column == ColUser && !plan.rec.u.isEmpty())
        adveduser->setText(plan.rec.unall.isEmpty() ? plan.rec.u : plan.rec.unall);
    if (plan.lot == TRecordLot::Jc)
        JcDblClick(plan, column);
    else if (plan.lot == TRecordLot::R9)
        R9DblClick(plan, column);
    else
        DcDblClick(plan, column);
}

void TfmWinningQuery::JcDblClick(const TWinningRow& plan, int column)
{
    // At most one of the three is true. In a proxy-bet row both amount cells open the content;
    // otherwise the amount after filtering saves the codes and the hit and prize cells open the
    // code list.
    const bool content = column == ColCo || (plan.dg && column == ColCa);
    const bool save = !plan.dg && column == ColCa;
    const bool codeList = !plan.dg && (column == ColHits || column == ColHitMatches || column == ColPrize);
    // Cells without an action leave before the hash check, so they bring up no message.
    if (!content && !save && !codeList)
        return;
    if (!PlanHasHash(plan, kNotYetToSee))
        return;
    if (save)
        SaveRowCodes(plan);
    else if (content)
        ShowPlanWindow(MakePlanContentWindow(this, WinningPlanAsk(plan)));
    else
        ShowPlanWindow(MakePlanCodeListWindow(this, WinningPlanAsk(plan)));
}

void TfmWinningQuery::DcDblClick(const TWinningRow& plan, int column)
{
    // With dg 5 a double click on any column opens the plan's content; the other rows go by
    // column, and the last branch below is left for the hit and prize cells.
    const bool dgRow = plan.rec.dg == 5;
    const bool codeList = column == ColHits || column == ColHitMatches || column == ColPrize;
    if (!dgRow && column != ColCo && column != ColCa && !codeList)
        return;
    if (!PlanHasHash(plan, kNotYetToSave))
        return;
    if (dgRow || column == ColCo)
        ShowPlanWindow(MakePlanContentWindow(this, WinningPlanAsk(plan)));
    else if (column == ColCa)
        SaveRowCodes(plan);
    else
        ShowPlanWindow(MakePlanCodeListWindow(this, WinningPlanAsk(plan)));
}

void TfmWinningQuery::R9DblClick(const TWinningRow& plan, int column)
{
    if (column != ColCo && column != ColCa && column != ColHitMatches && column != ColPrize && column != ColSpread)
        return;
    if (!PlanHasHash(plan, kNotYetToSee))
        return;
    // Here dg 5 does not widen the set of columns: it opens the content from the five columns
    // allowed above, the spread cell included.
    if (plan.rec.dg == 5 || column == ColCo) {
        ShowPlanWindow(MakePlanContentWindow(this, WinningPlanAsk(plan)));
    } else if (column == ColCa) {
        SaveRowCodes(plan);
    } else if (column == ColHitMatches || column == ColPrize) {
        ShowPlanWindow(MakePlanCodeListWindow(this, WinningPlanAsk(plan)));
    } else if (column == ColSpread) {
        // Stays open beside the list instead of blocking it. Its mid is given the issue, not the
        // match ids of the plan.
        auto* w = new TfmGGDistribution(this);
        w->mid = plan.issue;
        w->hash = plan.rec.h;
        w->clot = LotKindOf(plan.lot);
        KeepOpenWindow(w);
    }
}

void TfmWinningQuery::SaveRowCodes(const TWinningRow& plan)
{
    TPlanCodeRow code;
    code.lot = plan.lot;
    code.filterKind = plan.kind;
    code.issue = plan.issue;
    code.userName = plan.rec.u;
    // The bets in the file names: of the total invested for jingcai, else of the amount after
    // filtering, as the row shows them.
    const double amount = std::floor(RoundMoney(plan.lot == TRecordLot::Jc ? ShownInvested(plan) : plan.rec.ca, 0));
    // Converting NaN, an infinity or a value beyond int64 would be undefined, so those give 0, as
    // do amounts that are not positive. Two units make one bet and an odd one is dropped: 200
    // gives 100, 101 gives 50.
    code.count = std::isfinite(amount) && amount > 0 && amount < 9.0e18 ? int64_t(amount) / 2 : 0;
    code.hash = plan.rec.h;
    code.ids = plan.rec.m;
    code.passType = plan.passText;
    // A multiple of 0 can come from the row's text and is raised to 1 for saving, though the row
    // shows 0.
    code.multiple = std::max<int64_t>(1, plan.multiple);
    SavePlanCodes(this, code, TPlanCodeChoices::WinningQuery());
}
