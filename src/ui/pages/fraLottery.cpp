/*
 * Drives what the play pages have in common: binding a page to its settings, switching the betting
 * frame beside the match list, and handing match items, issue and replay state to the frames.
 * Control usually enters through SetDotType or IssueChosen and ends in the virtual RefreshIssue,
 * which derived pages implement. A reload or a reminder dialog can run a nested event loop in
 * which the page is deleted, so several methods hold a QPointer to the page and test it before
 * going on. The virtual hooks reach a derived page only while it is whole, hence the separate
 * steps after construction and before destruction. The file also keeps the one busy cursor and the
 * text pieces of the news marquee.
 */
#include "ui/pages/fraLottery.h"

#include "ui/codes/frmRegain.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/UiServices.h"

#include "ui/kit/SkinKit.h"
#include "session/VxAss.h"
#include "session/uUserState.h"
#include "base/net/uWebReq.h"
#include "base/state/unt_ShareFunc.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>

// =============================================================================================
// The main window, the screen cursor, the caption

namespace {
// The replay flag while no main window is registered.
bool g_allowregain = false;
// True while this unit has one override cursor pushed on Qt's cursor stack; the flag keeps that
// number at 0 or 1.
bool g_cursorBusy = false;
}

void SetScreenCursorBusy(bool busy)
{
    // Without an application object there is no cursor stack, so the flag stays as it is too.
    if (!qApp)
        return;
    if (busy) {
        // Qt stacks override cursors, so a second push would need a second restore. With the flag,
        // the calls true, true, false push once and restore once, and the hourglass is gone.
        if (!g_cursorBusy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        g_cursorBusy = true;
    } else {
        if (g_cursorBusy)
            QApplication::restoreOverrideCursor();
        g_cursorBusy = false;
    }
}

bool ScreenCursorBusy()
{
    return g_cursorBusy;
}

QString AgentCaption(const QString& title, const QString& agentCode, const QString& agentName,
                     const QString& version)
{
    // Title "T", agent name "A" and version "1.2" give "T【A】 - 1.2"; when the code or the name is
    // empty the result is "T - 1.2".
    if (!agentCode.isEmpty() && !agentName.isEmpty())
        return title + QStringLiteral("【") + agentName + QStringLiteral("】 - ") + version;
    return title + QStringLiteral(" - ") + version;
}

// =============================================================================================
// The news marquee page pieces

QString MarqueeStyle;
QString MarqueeBodyHead;
QString MarqueeListTail;
QString MarqueeScript;

void InitMarqueePieces()
{
    static bool done = false;
    if (done)
        return;
    // Set before the pieces are built and never reset, so a site setting changed later in the
    // process does not reach them.
    done = true;
    const QString host = DeployedSite(QStringLiteral("StaticUrl"), WebSite());
    // The text goes through arg(), which replaces %1 by the site address. The "100%;" widths
    // survive because no digit follows their percent sign; a new literal percent sign followed by
    // a digit would be taken for a placeholder.
    MarqueeStyle = QStringLiteral(
                       "<style type=\"text/css\">\n"
                       "body{width:600px;background:url(%1/uploads/xhtext.jpg) repeat-x;margin:0;padding:0;}\n"
                       ".con{height:30px;overflow:hidden;line-height:30px;font-family:\"宋体\";}\n"
                       ".list{width:100%;list-style:none;height:auto;overflow:hidden;margin:0;padding:0;}\n"
                       ".list li{width:100%;height:30px;line-height:30px;float:left;padding-left:30px;}\n"
                       ".texta{color:#666;font-size:13px;text-decoration:none;}\n"
                       ".texta span{font-weight:bold;color:#ff0000;}\n"
                       "a.texta:hover{color:#0c7dc5;font-size:13px;text-decoration:underline;}\n"
                       "</style>\n")
                       .arg(host);
    MarqueeBodyHead = QStringLiteral("<body>\n<div class=\"con\" id=\"list_con\">\n<ul class=\"list\" id=\"news_list\">\n");
    MarqueeListTail = QStringLiteral("</ul>\n</div>\n");
    // The script doubles the list so that the jump back to the top is not seen: half is the height
    // of one copy. Five items of 30 px become ten, total 300, half 150. Every 3000 ms a step moves
    // the list by 30 px, as 10 ticks of 3 px at 50 ms; at 150 the next tick resets scrollTop to 0
    // without using any budget. The budget of 30 must equal the li height in MarqueeStyle, or the
    // rows stop between two lines.
    MarqueeScript = QStringLiteral(
        "<script language=\"JavaScript\">\n"
        "function scrollTitle(changeSpeed, scrollSpeed) {\n"
        "  var con = document.getElementById(\"list_con\");\n"
        "  var list = document.getElementById(\"news_list\");\n"
        "  list.innerHTML += list.innerHTML;\n"
        "  var items = list.getElementsByTagName(\"li\");\n"
        "  var total = 0;\n"
        "  for (var i = 0; i < items.length; i++) total += items[i].offsetHeight;\n"
        "  var half = parseInt(total / 2);\n"
        "  var changeTimer = null;\n"
        "  function scrollStep() {\n"
        "    var budget = 30;\n"
        "    var stepTimer = setInterval(function () {\n"
        "      if (con.scrollTop < half) { con.scrollTop += 3; budget -= 3; }\n"
        "      else { con.scrollTop = 0; }\n"
        "      if (budget <= 0) clearInterval(stepTimer);\n"
        "    }, scrollSpeed);\n"
        "  }\n"
        "  changeTimer = setInterval(scrollStep, changeSpeed);\n"
        "  con.onmouseover = function () { clearInterval(changeTimer); };\n"
        "  con.onmouseout = function () {\n"
        "    clearInterval(changeTimer);\n"
        "    changeTimer = setInterval(scrollStep, changeSpeed);\n"
        "  };\n"
        "}\n"
        "scrollTitle(3000, 50);\n"
        "</script>\n"
        "</body>\n");
}

// =============================================================================================
// TfaLottery

TfaLottery::TfaLottery(QWidget* AOwner)
    : Tfabase(AOwner)
{
    InitMarqueePieces();
    resize(878, 513);

    sknpnlL = new QFrame(this);
    sknpnlL->setObjectName(QStringLiteral("sknpnlL"));
    SetSkin(sknpnlL, QStringLiteral("panel"));
    sknpnlL->setAttribute(Qt::WA_StyledBackground, true);
    sknpnlL->setGeometry(0, 0, 556, height());

    sknpnlLtop = new QFrame(sknpnlL);
    sknpnlLtop->setObjectName(QStringLiteral("sknpnlLtop"));
    SetSkin(sknpnlLtop, QStringLiteral("level1panel"));
    sknpnlLtop->setAttribute(Qt::WA_StyledBackground, true);
    sknpnlLtop->setGeometry(0, 0, 556, 33);

    spsknlbl1 = new QLabel(QStringLiteral("设置投注复式"), sknpnlLtop);
    spsknlbl1->setObjectName(QStringLiteral("spsknlbl1"));
    SetSkin(spsknlbl1, QStringLiteral("lefttoplabel"));
    QFont bold = spsknlbl1->font();
    bold.setBold(true);
    spsknlbl1->setFont(bold);
    spsknlbl1->move(28, 6);
    spsknlbl1->adjustSize();

    skbtnservertime = new SkinButton(QString(), sknpnlLtop);
    skbtnservertime->setObjectName(QStringLiteral("skbtnservertime"));
    SetSkin(skbtnservertime, QStringLiteral("buttontime"));
    skbtnservertime->setToolTip(QStringLiteral("当前时间"));
    skbtnservertime->setGeometry(426, 5, 21, 21);

    sklblservertime = new QLabel(sknpnlLtop);
    sklblservertime->setObjectName(QStringLiteral("sklblservertime"));
    SetSkin(sklblservertime, QStringLiteral("label"));
    sklblservertime->setFont(bold);
    sklblservertime->setGeometry(448, 5, 108, 21);

    ServerTimer = new QTimer(this);
    ServerTimer->setObjectName(QStringLiteral("ServerTimer"));
    ServerTimer->setInterval(1000);
    connect(ServerTimer, &QTimer::timeout, this, &TfaLottery::ServerTimerTimer);

    FillParentClient(this);
    LoadAgentInfo();
    GlFrame = nullptr;
    curFrame = nullptr;
    DgFrame = nullptr;
    BatchFrame = nullptr;
    // The settings are bound in AfterConstruction: the class name is known only once the whole
    // page has been constructed.
    FWaitThread = false;
    ServerTimer->start();
    // The timer first fires after a second; this call fills the label at once.
    ServerTimerTimer();
    // The signed-in user has gone (signed out, or another user signed in): the picks and the
    // codes made of them go with him (ClearCheck, which also drops the replies still on their
    // way), and every betting frame on the page forgets its codes.
    connect(&TUserState::instance(), &TUserState::userLeft, this, [this] {
        if (FDestroying)
            return;
        ClearCheck();
        for (TfaBet* frame : findChildren<TfaBet*>(QString(), Qt::FindDirectChildrenOnly))
            frame->ClearCode();
    });
}

TfaLottery::~TfaLottery()
{
    // The derived part is already destroyed here, so a virtual GetConfig would reach the empty
    // base version. Saving is no longer possible, and the destructor can only warn.
    if (FAfterDone && !FDestroying)
        qWarning("%s deleted without BeforeDestruction(); its last control values are not stored",
                 metaObject()->className());
}

void TfaLottery::Free(TfaLottery* page)
{
    if (!page)
        return;
    page->BeforeDestruction();
    delete page;
}

void TfaLottery::AfterConstruction()
{
    if (FAfterDone)
        return;
    FAfterDone = true;
    // Binding comes first because an override of setConfig_Local reads through Config_local.
    InitConfig();
    setConfig_Local();
}

void TfaLottery::BeforeDestruction()
{
    if (FDestroying)
        return;
    // Set before destroyingPage is emitted: the signal makes WaitThreadEnd's loop quit, and the
    // test that follows there must already find the flag. It also makes a second call, for
    // instance from Free, return at once.
    FDestroying = true;
    // A page made without Create may still be unbound, and what GetConfig then wrote would not
    // reach the settings documents.
    EnsureConfigBound();
    emit destroyingPage();
    ServerTimer->stop();
    GetConfig();
    GetConfig_Local();
    // Both members are live parts of the current documents; make sure they are there.
    Config.get();
    Config_local.get();
    // Every betting frame of the page saves its own settings before it goes.
    for (TfaBet* frame : findChildren<TfaBet*>())
        frame->SaveConfig();
}

QString TfaLottery::ClassName() const
{
    // The name is the storage key, so renaming a page class makes it start with empty settings
    // while the old member stays behind under the old name.
    return QString::fromLatin1(metaObject()->className());
}

// ---- properties ---------------------------------------------------------------------------

void TfaLottery::SetAllMatchItems(std::shared_ptr<TDcItems> value)
{
    // The page shares ownership of the list, while the batch frame receives the items by reference
    // and makes its own copies. A frame assigned to BatchFrame later gets nothing from an earlier
    // call.
    FAllMatchItems = std::move(value);
    if (BatchFrame) {
        if (FAllMatchItems)
            BatchFrame->SetAllMatchItems(*FAllMatchItems);
        else
            BatchFrame->SetAllMatchItems(TDcItems());
    }
}

void TfaLottery::SetAllDcSfMatchItems(std::shared_ptr<TDcSfItems> value)
{
    FAllDcSfMatchItems = std::move(value);
    if (BatchFrame) {
        if (FAllDcSfMatchItems)
            BatchFrame->SetAllDcSfMatchItems(*FAllDcSfMatchItems);
        else
            BatchFrame->SetAllDcSfMatchItems(TDcSfItems());
    }
}

void TfaLottery::Setissuecur(const QString& value)
{
    Fissuecur = value;
    if (BatchFrame)
        BatchFrame->issuecur = value;
}

bool TfaLottery::GetAllowregain() const
{
    // With a host its flag alone counts. A value stored in g_allowregain before the host
    // registered is not carried over to it.
    if (TLotteryHost* host = LotteryHost())
        return host->GetAllowregain();
    return g_allowregain;
}

void TfaLottery::SetAllowregain(bool value)
{
    if (TLotteryHost* host = LotteryHost())
        host->SetAllowregain(value);
    else
        g_allowregain = value;
    if (DgFrame)
        DgFrame->SetAllowRegain(value);
    if (BatchFrame)
        BatchFrame->SetAllowRegain(value);
}

namespace {
bool remindSwitch(const char* key)
{
    if (!UserSettings.is_object())
        return false;
    const auto it = UserSettings.find(key);
    // Only a JSON boolean counts: a member holding 1 or "true" reads as false, like a missing one.
    return it != UserSettings.end() && it->is_boolean() && it->get<bool>();
}

void setRemindSwitch(const char* key, bool value)
{
    // A document that is not an object cannot hold named members, so it is replaced by an empty
    // object and its former content is dropped.
    if (!UserSettings.is_object())
        UserSettings = Json::object();
    UserSettings[key] = value;
}
}

bool TfaLottery::GetBanIntervalRemind() const
{
    return remindSwitch("ir");
}

void TfaLottery::SetBanIntervalRemind(bool value)
{
    setRemindSwitch("ir", value);
}

bool TfaLottery::GetBanTestRemind() const
{
    return remindSwitch("tr");
}

void TfaLottery::SetBanTestRemind(bool value)
{
    setRemindSwitch("tr", value);
}

// ---- virtual operations -------------------------------------------------------------------

QString TfaLottery::GetSelectCode()
{
    return QString();
}

void TfaLottery::SetSelectCode(const QString&) {}

void TfaLottery::ShowSubFrame(TfaBet* frame)
{
    // The other frames are hidden before this one is shown, so two never appear together. A
    // pointer whose frame is null or deleted is skipped. The frame passed in must not be null;
    // SetDotType tests it before each call.
    for (TfaBet* other : {GlFrame.data(), DgFrame.data(), BatchFrame.data()})
        if (other && other != frame)
            other->hide();
    frame->show();
    curFrame = frame;
    frame->ClearCode();
}

void TfaLottery::SetDotType(TBetLotDetType value)
{
    EnsureConfigBound();
    // Stored before the hooks below run, so that overrides of SetConfig and RefreshIssue already
    // see the new type through DotType().
    FDotType = value;
    // Types other than dtDaiGo and dtBatch use the filter frame. If the frame for the chosen type
    // does not exist, the frame shown before stays, with no fallback to another one.
    if (value == dtDaiGo) {
        if (DgFrame)
            ShowSubFrame(DgFrame);
    } else if (value == dtBatch) {
        if (BatchFrame)
            ShowSubFrame(BatchFrame);
    } else if (GlFrame) {
        ShowSubFrame(GlFrame);
    }
    SetConfig();
    // The page of the chosen kind already shows the replayed issue's list: keep it.
    if (GetAllowregain() && CurLotType == SelLotType)
        return;
    RefreshIssue();
}

std::shared_ptr<TDcItems> TfaLottery::GetEnableMatchItems()
{
    return nullptr;
}

std::shared_ptr<TDcSfItems> TfaLottery::GetEnableDcSfMatchItems()
{
    return nullptr;
}

// The base hooks do nothing, so the shared code can call them on each page and a derived page
// overrides those it needs.
void TfaLottery::ClearCode() {}
void TfaLottery::ClearCheck() {}
void TfaLottery::InitInterface() {}
void TfaLottery::GetConfig() {}
void TfaLottery::GetConfig_Local() {}
void TfaLottery::setConfig_Local() {}
void TfaLottery::RefreshIssue() {}

void TfaLottery::ReloadPara()
{
    // RefreshIssue may wait in a nested event loop in which the page is deleted; ClearCode must
    // not be called on it then.
    QPointer<TfaLottery> self(this);
    RefreshIssue();
    if (self)
        ClearCode();
}

void TfaLottery::SetConfig() {}
void TfaLottery::UpdatePreferential() {}

// ---- other operations ---------------------------------------------------------------------

void TfaLottery::EnsureConfigBound()
{
    if (!Config.Bound() || !Config_local.Bound())
        InitConfig();
}

void TfaLottery::InitConfig()
{
    Config.Bind(ClassName());
    Config_local.Bind(ClassName());
}

void TfaLottery::ReloadConfig()
{
    for (TfaBet* frame : findChildren<TfaBet*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Rebinding precedes loading, so the controls take the values of the document that is
        // current now. Their present values are not saved first and are overwritten.
        frame->InitConfig();
        frame->SetConfig();
    }
    InitConfig();
    SetConfig();
}

bool TfaLottery::IsLogin(bool ShowLogin)
{
    if (TLotteryHost* host = LotteryHost())
        return host->IsLogin(ShowLogin, true);
    // Without a host no log-in window can be offered, so ShowLogin has no effect here.
    return CurUser.IsLogin;
}

void TfaLottery::refreshBalance()
{
    if (TLotteryHost* host = LotteryHost())
        host->refreshBalance();
}

void TfaLottery::GetAllEnableMatchItems()
{
    // The base getter returns null, so a page that does not override it gives its batch frame an
    // empty list. The codes are cleared afterwards because they refer to the former items.
    SetAllMatchItems(GetEnableMatchItems());
    if (BatchFrame)
        BatchFrame->ClearCode();
}

void TfaLottery::GetAllDcSfEnableMatchItems()
{
    SetAllDcSfMatchItems(GetEnableDcSfMatchItems());
    if (BatchFrame)
        BatchFrame->ClearCode();
}

void TfaLottery::WaitThreadEnd(QThread* AThread)
{
    if (!FWaitThread || !AThread || !qApp)
        return;
    // The nested loop can delete both the page and the thread object, so each is looked at only
    // through its guarded pointer.
    QPointer<TfaLottery> self(this);
    QPointer<QThread> thread(AThread);
    QEventLoop loop;
    // Queued, because quit() on a loop that is not yet running has no effect. If the thread ends
    // between the isFinished test and exec(), the posted quit is still delivered once the loop
    // runs.
    connect(AThread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(AThread, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(this, &TfaLottery::destroyingPage, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    // A wake-up does not say why it came, so the conditions are tested again after each exec();
    // the loop goes on if none of them holds.
    for (;;) {
        if (!thread || thread->isFinished())
            break;
        if (!self || self->FDestroying || AppTerminating())
            break;
        if (loop.exec() < 0)
            break;   // no nested loop can run (the application is quitting)
    }
    // Nothing of the page is touched here: it may be gone.
}

void TfaLottery::IssueJobDone(QObject*)
{
    SetScreenCursorBusy(false);
}

void TfaLottery::ServerTimerTimer()
{
    sklblservertime->setText(GetServerTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void TfaLottery::LoadAgentInfo()
{
    QWidget* target = nullptr;
    if (TLotteryHost* host = LotteryHost())
        target = host->HostWindow();
    // The fallback is the top-level window above the page. A page without a parent is its own
    // window and would otherwise set its own title.
    if (!target && parentWidget())
        target = window();
    if (!target || target == this)
        return;
    const QString code = ReadUserDat();
    // The client identity file carries the agent code only; no agent name is reported.
    const QString name;
    const QString version = DropZeroParts(TShareFunc::GetFileVersion(QString(), true));
    // As the name is empty, AgentCaption takes its short form, title and version, whatever code
    // was read.
    target->setWindowTitle(AgentCaption(QGuiApplication::applicationDisplayName(), code, name, version));
}

QString TfaLottery::IssueToLoad(const QComboBox* cbbissue)
{
    // Index 0 is the current issue and -1 means nothing is chosen; both give an empty text. In a
    // box of three issues, index 2 gives the text of the third.
    if (!cbbissue || cbbissue->count() == 0 || cbbissue->currentIndex() <= 0)
        return QString();
    return cbbissue->currentText();
}

void TfaLottery::RefillIssueBox(QComboBox* cbbissue, const QStringList& issues)
{
    // A box that still has items is left alone, so a reload does not undo the user's choice; to
    // get a new list the box must be emptied first.
    if (cbbissue->count() > 0 || issues.isEmpty())
        return;
    // Adding the first item to an empty box selects it and would signal a change, which could
    // start another load from inside this one.
    const QSignalBlocker block(cbbissue);
    cbbissue->addItems(issues);
    cbbissue->setCurrentIndex(0);
}

void TfaLottery::AskReplayIssue(QComboBox* cbbissue, const QString& message)
{
    TfmRegain dlg(this);
    QStringList issues;
    // The issues are copied in box order, so the index the dialog returns can be used for the box
    // directly.
    for (int i = 0; i < cbbissue->count(); ++i)
        issues << cbbissue->itemText(i);
    dlg.SetIssues(issues, cbbissue->currentIndex());
    if (!message.isEmpty())
        dlg.SetMessage(message);
    if (UiServices::instance().execDialog(&dlg) != mrOk)
        return;
    const int index = dlg.ItemIndex();
    // The range test also rejects -1. Choosing the issue already shown leaves the index unchanged,
    // so Qt emits no change signal.
    if (index >= 0 && index < cbbissue->count())
        cbbissue->setCurrentIndex(index);   // acts as a change of issue
}

bool TfaLottery::IssueChosen(int index, bool remind)
{
    QPointer<TfaLottery> self(this);
    // The picks belong to the old list, so they go before the replay flag and the list change.
    ClearCheck();
    const bool history = index > 0;
    // Set ahead of RefreshIssue, so that the load runs with the replay state of the chosen issue;
    // index 0 or -1 switches replay off.
    SetAllowregain(history);
    if (remind && !IssueChangeNotRemind) {
        TIssueChangeDialog dlg(this);
        if (history)
            dlg.SetContent(QStringLiteral("您选择了历史期号，系统自动进入复盘功能，如不需要，可在“系统设置”里取消。"));
        const int answer = dlg.Execute();
        // The page may have been deleted while the dialog ran, so its members must not be touched
        // and no load is started.
        if (!self)
            return false;
        if (answer == mrOk)
            IssueChangeNotRemind = dlg.VerifyResult();
    }
    RefreshIssue();
    // RefreshIssue can outlive the page as well; after false the caller must not use the page any
    // more.
    return !self.isNull();
}

void TfaLottery::SetStatusText(const QString& text)
{
    if (TLotteryHost* host = LotteryHost())
        host->SetStatusText(text);
}

void TfaLottery::CheckMatchInterval(const QList<TDateTime>& kickoffs)
{
    if (kickoffs.size() < 2 || GetBanIntervalRemind())
        return;
    // The list's first and last entries are compared, not the earliest and latest: 19:00, 22:00,
    // 19:30 gives 30 minutes and no reminder. The absolute value allows a last match that starts
    // before the first. Division drops the seconds, so 3659 s counts as 60 minutes and stays
    // silent, while 3660 s gives 61 and shows the dialog.
    const qint64 minutes = qAbs(kickoffs.first().secsTo(kickoffs.last())) / 60;
    if (minutes <= 60)
        return;
    QPointer<TfaLottery> self(this);
    TBanIntervalDialog dlg(this);
    const int answer = dlg.Execute();
    // Any answer but OK leaves the stored switch as it was; the page is tested first because it
    // may have gone while the dialog was open.
    if (self && answer == mrOk)
        SetBanIntervalRemind(dlg.VerifyResult());
}
