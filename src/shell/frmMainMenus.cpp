// The main window's commands: the action list, the window menu, the configurable menu buttons
// with the blinking "new" badge, the news marquee, the advert, the web pages opened signed in,
// and the balance buttons.
#include "shell/frmMain.h"

#include "base/wire/JsonRead.h"
#include "ui/kit/OpenInBrowser.h"
#include "shell/fraAdvance.h"
#include "shell/frmAbout.h"
#include "account/frmAccount.h"
#include "records/frmBetLog.h"
#include "records/frmTopWinners.h"
#include "records/frmWinningQuery.h"
#include "account/frmAwardsTask.h"
#include "account/frmChangePassword.h"
#include "account/frmCustomInterview.h"
#include "account/frmInterMail.h"
#include "shell/frmLive800.h"
#include "shell/frmMenuSet.h"
#include "shell/frmSetup.h"
#include "shell/frmsuggest.h"
#include "account/frmLogin.h"
#include "shell/frmMainPictures.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "base/net/uReq.h"
#include "base/net/uReqf.h"
#include "shell/uUpdater.h"
#include "base/net/uWebReq.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmRecharge.h"
#include "platform/DeploySettings.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
// One row per menu id: the row's position in kMenuIds is the id, so rows must not be reordered,
// and a new id goes at the end together with the bounds 13 in BuiltinMenuInf and SetMenuButton.
struct TMenuId {
    // Key into m_actions; empty for id 0, which is why the code that runs a menu action starts at
    // id 1.
    const char* action;
    const char* skin;
    // UTF-8 text, so it has to be read with fromUtf8; the two names above are plain ASCII.
    const char* hint;
};
// Menu ids 0 to 13: the action, the button's skin element and the built-in hint.
const TMenuId kMenuIds[] = {
    {"", "", "功能管理"},
    {"actmyaccount", "buttonwdzh", "我的账户"},
    {"actInvestRecord", "buttondzjl", "投注记录"},
    {"actWinningQuery", "buttonzjcx", "中奖查询"},
    {"actWinnerslist", "buttonzjph", "中奖排行"},
    {"actexpertise", "buttonzjjy", "专家访谈"},
    {"actSetup", "buttonxtsz", "系统设置"},
    {"acthelpcenter", "buttonbzzx", "帮助中心"},
    {"acthomepage", "buttongfwz", "官方网站"},
    {"actbbs", "buttongflt", "官方论坛"},
    {"actbfzb", "buttonbfzb", "比分直播"},
    {"actawardtask", "buttonyjrw", "有奖任务"},
    {"actFootballData", "buttonzqsj", "足球数据"},
    {"actSocceInfo", "buttonzqzl", "足球比分"},
};
// One less than the eight slots of btnmenu: the "更多功能" button takes the slot after the last
// configured one, at most btnmenu[7].
constexpr int kMaxMenuButtons = 7;

// The other sites of the built-in pages (deployment settings; the sites the deployment does not
// name are taken from the web site).
QString SiteOf(const char* key) { return Deploy::value(QString::fromLatin1(key), WebSite()); }

// Accepts absolute http and https addresses that have a host. "news/1" has no scheme and
// "javascript:x" has neither the right scheme nor a host, so both are refused and shown as plain
// text in the marquee.
bool IsWebLink(const QString& url)
{
    // Strict parsing makes a malformed address invalid; the default tolerant mode would repair it
    // and let it pass.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}

// =============================================================================================
// menu information

Json BuiltinMenuInf()
{
    Json list = Json::array();
    // The loop indexes kMenuIds directly, so the upper bound must stay the index of its last row.
    for (int id = 0; id <= 13; ++id)
        list.push_back(Json{{"new", id >= 11}, {"id", id}, {"hint", kMenuIds[id].hint}});
    return list;
}

// Linear search in which the first of several entries with the same id wins. The result is a copy,
// so changing it does not change the list.
Json FindMenuInfoById(const Json& list, int64_t id)
{
    // MenuInf may hold something other than an array; the empty object lets callers read fields
    // with JsonRead in the same way as for an unknown id.
    if (!list.is_array())
        return Json::object();
    for (const Json& entry : list)
        if (JsonRead::Whole(entry, "id", -1) == id)
            return entry;
    return Json::object();
}

// Compares whole numbers, not text, so id 1 is not found in "11,12". In "11,x,13" the item x fails
// to convert and the search goes on to 13.
bool IdInCommaList(const QString& list, int64_t id)
{
    if (list.isEmpty())
        return false;
    for (const QString& item : list.split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong n = item.trimmed().toLongLong(&ok);
        // An item that is not a number is skipped: the list may have been edited by hand.
        if (ok && n == id)
            return true;
    }
    return false;
}

// With the built-in list and "hpnewmenu" holding "11,12", ids 11 and 12 count as seen and 13 gives
// true; with "11,12,13" the result is false. The call can change the global MenuInf, so anything
// that needs the earlier content must read it first.
bool HasUnseenNewMenu()
{
    if (!MenuInf.is_array() || MenuInf.empty())
        MenuInf = BuiltinMenuInf();
    const QString seen = JsonRead::Text(UserSettings, "hpnewmenu");
    for (const Json& entry : MenuInf) {
        if (!entry.is_object())
            continue;
        const int64_t id = JsonRead::Whole(entry, "id");
        const bool isNew = JsonRead::Boolean(entry, "new");
        if (id != 0 && isNew && !IdInCommaList(seen, id))
            return true;
    }
    return false;
}

// =============================================================================================
// actions

void TfrmMain::BuildActions()
{
    // Fills one entry of m_actions under its name. It writes signedIn as false, so the loop that
    // marks the signed-in actions has to come after the last call of add.
    const auto add = [this](const char* name, const char* caption, std::function<void()> run, bool enabled = true) {
        m_actions[QString::fromLatin1(name)] = TAction{QString::fromUtf8(caption), std::move(run), enabled, false};
    };
    add("actlogin", "用户登录", [this] { actloginExecute(); });
    add("actregister", "用户注册", [this] { actregisterExecute(); });
    add("actlogout", "登出", [this] { actlogoutExecute(); });
    add("actrefreshaccount", "刷新账户", [this] { actrefreshaccountExecute(); });
    add("actmyaccount", "我的账户", [this] { actmyaccountExecute(); });
    // The dialog lives on the stack of this call, so GetConfig has to run here, after execDialog
    // returns and before log is destroyed. It runs whatever the dialog's result was.
    add("actInvestRecord", "投注记录", [] {
        TfmBetLog log;
        UiServices::instance().execDialog(&log);
        log.GetConfig();
    });
    add("actWinningQuery", "中奖查询", [this] {
        TfmWinningQuery query(this);
        UiServices::instance().execDialog(&query);
    });
    add("actWinnerslist", "中奖排行榜", [this] {
        TfmTopWinners ranking(this);
        UiServices::instance().execDialog(&ranking);
    });
    add("actexpertise", "专家经验", [this] { TfmCustomInterview::Execute(this); });
    add("actSetup", "系统设置", [this] { actSetupExecute(); });
    add("acthelpcenter", "帮助中心", [this] { acthelpcenterExecute(); });
    add("acthomepage", "官方网站", [this] { acthomepageExecute(); });
    add("actbbs", "官方论坛", [this] { actbbsExecute(); });
    add("actbfzb", "比分直播", [this] { actbfzbExecute(); });
    // Calls actmyaccountExecute directly because runAction has just asked the sign-in question for
    // this action. The account centre can lead back here, and each such step runs nested inside
    // the one before it.
    add("actawardtask", "有奖任务", [this] {
        if (TfmAwardsTask::Execute(this) == mrOk)
            actmyaccountExecute();
    });
    add("actFootballData", "足球数据", [this] { actFootballDataExecute(); });
    add("actSocceInfo", "足球资料", [this] { actSocceInfoExecute(); });
    add("actmenuset", "更多功能", [this] {
        TMenuSetHost host;
        host.RefreshMenu = [this] { RefreshMenu(); };
        // Going through runAction keeps the enabled check and the sign-in question in force for
        // actions picked in the menu setup. Id 0 is left out because its action name is empty.
        host.RunMenuAction = [this](int id) {
            if (id > 0 && id < int(std::size(kMenuIds)))
                runAction(QString::fromLatin1(kMenuIds[id].action));
        };
        // Captures nothing, so it does not depend on the window. An id outside 1 to 13 gives a
        // null picture instead of reading past the table.
        host.MenuIcon = [](int id, const QColor& captionColour) {
            if (id <= 0 || id >= int(std::size(kMenuIds)))
                return QPixmap();
            return MainPictures::MenuButtonPicture(QString::fromLatin1(kMenuIds[id].skin), QString::fromUtf8(kMenuIds[id].hint),
                                                   captionColour);
        };
        TfmMenuSet::Execute(this, std::move(host));
    });
    add("actSuggestions", "我要提建议", [this] { Tfmsuggest::Execute(this, [this] { runAction(QStringLiteral("actbbs")); }); });
    add("actcustomservice", "在线客服", [this] { TfmLive800::ShowChat(this); });
    add("actmailinside", "站内信", [this] { Tfmmailinside::Execute(this); });
    add("actchangepwd", "修改密码", [this] { TfmChangePassword::Execute(this); });
    add("actabout", "关于", [this] { TfmAbout::Execute(this); });
    add("actupdate", "在线升级", [this] { actupdateExecute(); });
    add("actrules", "玩法规则", [this] { actrulesExecute(); });
    add("actintroduction", "视频教程", [this] { actintroductionExecute(); });

    // The lambda keeps the bare pointer, so action must outlive the connection; string literals
    // do. The name is looked up at each click, which means later changes to the entry take effect.
    const auto bind = [this](QPushButton* b, const char* action) {
        connect(b, &QPushButton::clicked, this, [this, action] { runAction(QString::fromLatin1(action)); });
    };
    bind(spSkinButton2, "actlogin");
    bind(spSkinButton1, "actregister");
    bind(spsknbtnrefresh, "actrefreshaccount");
    bind(btnlogo, "acthomepage");
    bind(btnsuggest, "actSuggestions");
    bind(btncustomservice, "actcustomservice");
    bind(spsknspdbtn2, "actmailinside");
    connect(spsknlbl1, &SkinLinkLabel::clicked, this, [this] { runAction(QStringLiteral("actlogout")); });
    connect(lblloginfo, &SkinLinkLabel::clicked, this, [this] { runAction(QStringLiteral("actmyaccount")); });
    bind(spsknspdbtnvip, "actmyaccount");
    connect(spsknbtntm1, &QPushButton::clicked, this, &TfrmMain::spsknbtntm1Click);
    connect(spsknbtntm2, &QPushButton::clicked, this, &TfrmMain::spsknbtntm2Click);
    // Connected once for all eight slots. The action is read from the button's property at click
    // time because RefreshMenu gives the slots new actions whenever the menu set changes; a slot
    // with no action yet ignores the click.
    for (int i = 0; i < 8; ++i)
        connect(btnmenu[i], &QPushButton::clicked, this, [this, i] {
            const QString action = btnmenu[i]->property("action").toString();
            if (!action.isEmpty())
                runAction(action);
        });

    // Names here must match those given to add: operator[] would silently create an empty entry
    // for a misspelt one, and the intended action would then run without the sign-in question.
    for (const char* name : {"actlogout", "actmyaccount", "actInvestRecord", "actexpertise", "actawardtask", "actmenuset",
                             "actSuggestions", "actchangepwd"})
        m_actions[QString::fromLatin1(name)].signedIn = true;

    // The window menu.
    const auto item = [this](const char* action, const QString& text) {
        QAction* a = sknpmn1->addAction(text);
        a->setObjectName(QStringLiteral("mni_%1").arg(QString::fromLatin1(action)));
        // The enabled state is copied once, while the menu is built; changing the entry later does
        // not grey the menu item, though runAction still refuses to run it.
        a->setEnabled(m_actions[QString::fromLatin1(action)].enabled);
        connect(a, &QAction::triggered, this, [this, action] { runAction(QString::fromLatin1(action)); });
    };
    item("actabout", QStringLiteral("关于"));
    item("actupdate", QStringLiteral("在线升级"));
    sknpmn1->addSeparator();
    item("actrules", QStringLiteral("过滤引导"));
    item("actintroduction", QStringLiteral("视频教程"));
    QAction* restore = sknpmn1->addAction(QStringLiteral("系统还原"));
    restore->setObjectName(QStringLiteral("mniN5"));
    connect(restore, &QAction::triggered, this, [this] { mniN5Click(); });

    spsknbtnrefresh->setEnabled(true);
    btnsuggest->setEnabled(m_actions[QStringLiteral("actSuggestions")].enabled);
    btncustomservice->setEnabled(m_actions[QStringLiteral("actcustomservice")].enabled);
    spsknspdbtn2->setEnabled(m_actions[QStringLiteral("actmailinside")].enabled);
}

// The checks run in a fixed order: an unknown, disabled or empty action returns false before the
// sign-in question, so nobody is asked to log in for something that cannot run.
bool TfrmMain::runAction(const QString& name)
{
    const auto it = m_actions.find(name);
    if (it == m_actions.end() || !it->second.enabled || !it->second.run)
        return false;
    // A copy, so the callable stays alive until it returns even if its map entry is replaced while
    // the log-in dialog or the action itself is open.
    const std::function<void()> run = it->second.run;
    if (it->second.signedIn && !IsLogin(false, true))
        return false;
    run();
    return true;
}

void TfrmMain::actmyaccountExecute()
{
    // Uses runAction rather than a direct call so that the sign-in question is asked again, as the
    // user may have changed while the account centre was open.
    if (TfmAccount::Execute(this) == mrOk)
        runAction(QStringLiteral("actawardtask"));
}

void TfrmMain::actSetupExecute()
{
    // The dialog edits this copy; after a cancel the function returns before anything is written
    // back.
    TSetupOptions o{BanIntervalRemind(), BanTestRemind(), allowregain, false};
    if (TfmSetup::Execute(this, o) != mrOk)
        return;
    setBanIntervalRemind(o.BanIntervalRemind);
    setBanTestRemind(o.BanTestRemind);
    allowregain = o.allowregain;
    // CurLottery is null before the first kind switch. The new values are stored before
    // ReloadPara, so the page reloads with them in place.
    if (o.Changed && CurLottery)
        CurLottery->ReloadPara();
}

void TfrmMain::OpenWebAction(const QString& configured, const QString& builtin)
{
    // An address from the configuration wins over the built-in one; callers without a configured
    // address pass an empty string.
    loginBrowseUrl(configured.isEmpty() ? builtin : configured);
}

void TfrmMain::acthelpcenterExecute() { OpenWebAction(HelpCtUrl, WebSite() + QStringLiteral("/html/help/guolvflow.jsp")); }
void TfrmMain::acthomepageExecute() { OpenWebAction(HomeUrl, WebSite() + QStringLiteral("/")); }
void TfrmMain::actbbsExecute() { OpenWebAction(BbsUrl, SiteOf("ForumUrl") + QStringLiteral("/forum.php")); }
void TfrmMain::actbfzbExecute()
{
    OpenWebAction(BfzbUrl, SiteOf("LiveScoreUrl") + QStringLiteral("/index.php?controller=cplive&lotyid=5"));
}
void TfrmMain::actFootballDataExecute() { OpenWebAction(QString(), SiteOf("FootballDataUrl") + QStringLiteral("/")); }
void TfrmMain::actSocceInfoExecute() { OpenWebAction(QString(), SiteOf("FootballInfoUrl") + QStringLiteral("/")); }
void TfrmMain::actrulesExecute() { OpenWebAction(RulesUrl, WebSite() + QStringLiteral("/help/index/19")); }
void TfrmMain::actintroductionExecute() { OpenWebAction(HelpUrl, WebSite() + QStringLiteral("/help.html")); }

void TfrmMain::actupdateExecute()
{
    // The update check can answer after the window is gone. The callbacks hold this guarded
    // pointer, which turns null when the window is destroyed, and test it before use.
    QPointer<TfrmMain> self(this);
    TUpdater::Create(
        [self](const QString& version, const QString& package, const QString& info) {
            if (self)
                self->OnNewSoftVersion(version, package, info);
        },
        [self] {
            if (self)
                ShowSuccessBox(self, QStringLiteral("您已使用最新版本!"));
        },
        true, this);
}

// =============================================================================================
// menu buttons

void TfrmMain::SetMenuButton(int index, int id)
{
    QPushButton* b = btnmenu[index];
    const Json entry = FindMenuInfoById(MenuInf, id);
    // The tooltip comes from MenuInf and may differ from the built-in hint, which the button
    // picture below is drawn with. An id that MenuInf lacks gives an empty object to read from.
    b->setToolTip(JsonRead::Text(entry, "hint"));
    if (id >= 1 && id <= 13) {
        const TMenuId& m = kMenuIds[id];
        SetSkin(b, QString::fromLatin1(m.skin));
        b->setProperty("action", QString::fromLatin1(m.action));
        b->setIcon(QIcon(MainPictures::MenuButtonPicture(QString::fromLatin1(m.skin), QString::fromUtf8(m.hint))));
    }
    b->setVisible(true);
    b->update();
}

// Lays out the configured buttons, then the "更多功能" button, and hides the rest. For "1,2,3" k is 3:
// slots 0 to 2 get the ids, slot 3 the extra button, and 4 to 7 are hidden. The default list has
// seven ids, so all eight slots are used.
void TfrmMain::RefreshMenu()
{
    QString text = JsonRead::Text(UserSettings, "menuset");
    if (text.isEmpty())
        text = QStringLiteral("1,2,3,4,5,10,7");
    const QStringList ids = text.split(QLatin1Char(','));
    // Ids after the seventh are ignored; without the limit the extra button would land outside
    // btnmenu.
    const int k = std::min<int>(int(ids.size()), kMaxMenuButtons);
    // Cleared until the new slot is known, because the badge moves with the number of configured
    // buttons.
    m_badgeButton = nullptr;
    // The hints are looked up before the built-in information may be installed below.
    for (int i = 0; i < k; ++i) {
        bool ok = false;
        const int id = ids[i].trimmed().toInt(&ok);
        SetMenuButton(i, ok ? id : -1);
    }
    QPushButton* more = btnmenu[k];
    more->setToolTip(QStringLiteral("更多功能"));
    SetSkin(more, QStringLiteral("buttongdgn"));
    more->setProperty("action", QStringLiteral("actmenuset"));
    more->setIcon(QIcon(MainPictures::MenuButtonPicture(QStringLiteral("buttongdgn"), QStringLiteral("更多功能"))));
    more->setVisible(true);
    // Set before the repaint is requested: the timer and DrawMenuNewBadge both do nothing while
    // Bnew is false.
    Bnew = HasUnseenNewMenu();
    m_badgeButton = more;
    more->update();
    // Starts just past the extra button; with seven or more ids the loop does not run.
    for (int i = int(ids.size()) + 1; i <= 7; ++i)
        btnmenu[i]->setVisible(false);
}

void TfrmMain::tmr1Timer()
{
    // Counts at every tick, even with no badge on screen, since its parity decides which of the
    // two badge pictures is drawn next.
    ++imgcount;
    // Only a badge on screen is redrawn.
    if (Bnew && m_badgeButton && m_badgeButton->isVisible() && !isMinimized())
        m_badgeButton->update();
}

// Paints straight onto the button, which Qt permits only while that button is handling its paint
// event, so call it from there.
void TfrmMain::DrawMenuNewBadge(QPushButton* button)
{
    if (!Bnew)
        return;
    QPainter p(button);
    const bool odd = imgcount % 2 != 0;
    const QPixmap badge = LoadPngResource(odd ? QStringLiteral("pngnewb") : QStringLiteral("pngnewr"));
    // The two pictures alternate one pixel apart: imgcount 3 is odd and draws "pngnewb" at (40,
    // 0), imgcount 4 draws "pngnewr" at (41, 1).
    p.drawPixmap(odd ? QPoint(40, 0) : QPoint(41, 1), badge);
}

void TfrmMain::spsknbtntm1Click()
{
    if (ShowCoinRecharge(10000, false) >= 0)
        actrefreshaccountExecute();
}

void TfrmMain::spsknbtntm2Click()
{
    if (ShowBank(100, 1))
        actrefreshaccountExecute();
}

// =============================================================================================
// marquee, advert and signed-in web pages

QString TfrmMain::GetLoginKey()
{
    // Signed out, no request is sent and the empty key tells the caller there is none.
    if (!CurUser.IsLogin)
        return QString();
    TWebReqJob job;
    // run is called directly, so the request is carried out on the calling thread and the key can
    // be read on the next line; the caller waits for it.
    job.run();
    return job.skey();
}

void TfrmMain::loginBrowseUrl(const QString& url)
{
    TWebReqJob job;
    job.run();
    const QString key = job.skey();
    // Without a key the page still opens, just not signed in.
    OpenInBrowser(key.isEmpty() ? url : GetIELoginUrl(key, url));
}

void TfrmMain::RefreshMarquee()
{
    auto* job = new TKxBaseReq;
    job->URL = BaseUrl + QStringLiteral("/news/top2");
    // The address and handler are set before Run, as the job may start at once. Each call makes a
    // new job, and newsJob follows the latest one.
    job->OnWorkEndEvent = TkxOnWordEnd(this, &TfrmMain::OnGetnewsDone);
    newsJob = job;
    job->Run();
}

void TfrmMain::OnGetnewsDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&)
{
    // A failed request leaves the marquee as it was.
    if (!ADone)
        return;
    // Fetched once and used for every link of this answer, which saves a request per news item.
    const QString key = GetLoginKey();
    QString items;
    const auto addItem = [&items](const QString& link, const QString& display) {
        // The texts come from the service: escaped, and only web addresses become links.
        const QString text = display.toHtmlEscaped();
        // Both values go into one arg call on purpose. With chained calls, a "%2F" inside the link
        // would be taken for the placeholder %2 and overwritten with the text.
        if (IsWebLink(link))
            items += QStringLiteral("<li><a class=\"texta\" href=\"%1\" target=\"_blank\">%2</a><br></li>\r\n")
                         .arg(link.toHtmlEscaped(), text);
        else
            items += QStringLiteral("<li><a class=\"texta\">%1</a><br></li>\r\n").arg(text);
    };
    int count = 0;
    if (Value.is_array()) {
        for (const Json& e : Value) {
            if (!e.is_object())
                continue;
            const QString url = JsonRead::Text(e, "url");
            const QString display = JsonRead::Text(e, "display");
            // The service's own address is tested before it is wrapped, because addItem sees only
            // the result and could no longer tell that the original was not a web link.
            addItem(CurUser.IsLogin && IsWebLink(url) ? GetIELoginUrl(key, url) : url, display);
            ++count;
        }
    }
    // Reached when the answer is not an array, is empty or holds no objects; the marquee then
    // shows one welcome line linked to the web site.
    if (count == 0)
        addItem(WebSite() + QStringLiteral("/"), QStringLiteral(" Vornex软件欢迎您！"));
    // Joined by plain concatenation, so percent signs in the style, script or links are left
    // untouched.
    m_marqueeHtml = MarqueeStyle + MarqueeBodyHead + items + MarqueeListTail + MarqueeScript;
    fhtmlmarquee->SetHtml(m_marqueeHtml);
}

void TfrmMain::LoadCommercials()
{
    auto* job = new TKxBaseReq;
    job->URL = BaseUrl + QStringLiteral("/news/adv");
    job->OnWorkEndEvent = TkxOnWordEnd(this, &TfrmMain::OnGetCommercialsDone);
    // Stored before Run so that a waiter can find the job as soon as it starts.
    advertJob = job;
    job->Run();
}

void TfrmMain::OnGetCommercialsDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&)
{
    // The answer may arrive during shut-down, when no new child widget should be created.
    if (!ADone || AppTerminating() || !Value.is_object())
        return;
    const QString picpath = JsonRead::Text(Value, "picpath");
    // Without a picture no frame is made, and one already on show keeps its content.
    if (picpath.isEmpty())
        return;
    // The cast gives null while faAdvance1 is null, so the frame is created on the first advert
    // and reused afterwards. The window is its parent and deletes it.
    auto* advert = qobject_cast<TfaAdvance*>(faAdvance1);
    if (!advert) {
        advert = new TfaAdvance(this);
        advert->setObjectName(QStringLiteral("faAdvance1"));
        faAdvance1 = advert;
    }
    PlaceAdvert();
    // Lifts the frame above its sibling widgets, the page area among them, which would otherwise
    // be able to cover it.
    advert->raise();
    // The link goes in before the picture, so the new picture is not paired with the previous
    // advert's link.
    advert->setlinkpath(JsonRead::Text(Value, "linkurl"));
    advert->setpicpath(picpath);
}
