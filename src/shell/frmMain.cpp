// The main window: building the window, its start-up, the lottery-kind switches with the
// picture bar, and the session state (sign-in, sign-out, registration, balances, new mail).
#include "shell/frmMain.h"

#include "api/Mail.h"
#include "api/Session.h"
#include "session/uBalances.h"
#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "session/dmMain.h"
#include "session/uUserState.h"
#include "account/frmLogin.h"
#include "shell/frmMainPictures.h"
#include "ui/kit/frmMessageBox.h"
#include "account/frmNewUser.h"
#include "base/state/uLotVar.h"
#include "base/net/uReq.h"
#include "jingcai/fraJcDg.h"
#include "jingcai/fraJcSpf.h"
#include "ui/kit/fraHtml.h"
#include "ui/pages/fraLottery.h"
#include "single/fraDcBf.h"
#include "single/fraDcSf.h"
#include "single/fraDcSpf.h"
#include "r9/fraR9.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>

// The play page on show. It is null before the first switch and between FreeCurLottery and the
// next Create, so hooks and guards test it before use.
TfaLottery* CurLottery = nullptr;
// Set at the start of the constructor. The destructor clears it only if it still points at the
// window being destroyed.
TfrmMain* frmMain = nullptr;

namespace {
// These four sizes fix the layout in resizeEvent. At 1024 x 728 the play page gets 1024 - 44 = 980
// by 728 - 92 - 30 - 24 = 582 pixels.
constexpr int kTopHeight = 92;
constexpr int kMainLeftWidth = 44;
constexpr int kStripHeight = 30;
constexpr int kStatusHeight = 24;

// The 25 pictures of the lottery bar: "img" + the item on show [+ the item under the mouse].
const char* const kBarPictures[] = {"img1",  "img12", "img13", "img14", "img15", "img2",  "img21",
                                    "img23", "img24", "img25", "img3",  "img31", "img32", "img34",
                                    "img35", "img4",  "img41", "img42", "img43", "img45", "img5",
                                    "img51", "img52", "img53", "img54"};

QLabel* StatusPanel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setProperty("skin", QStringLiteral("statuspanel"));
    return l;
}

// The icon size follows the picture, so a null pixmap gives a button without any icon. The VIP and
// mail buttons are made that way, because labels lying over them carry their pictures.
QPushButton* PictureButton(QWidget* parent, const QString& name, const QString& hint, const QPixmap& pix)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(QIcon(pix));
    b->setIconSize(pix.size());
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}

// =============================================================================================
// construction

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // The global pointer and both hosts are registered first, since FormCreate already waits for a
    // request and creates the first play page, and code running inside those calls may look for
    // them.
    frmMain = this;
    SetLotteryHost(this);
    SetGuogHost(&FGuogInfoList);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vornex软件"));
    setMinimumSize(MinWidth, MinHeight);
    // The controls must exist before FormCreate, which installs a filter on imgbar, sets the style
    // of fhtmlmarquee and hides status-bar buttons without testing any pointer.
    BuildControls();
    BuildActions();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Tools closed (killed after the wait), tool list emptied, mail poller stopped.
    FormDestroy();
    // The handler is dropped only while this window is still the registered one; a window created
    // later would have put its own handler there.
    if (UnSignInHandler.alive() && frmMain == this)
        UnSignInHandler = {};
    // These hooks hold lambdas that captured this window. Left in place, a sign-in after its
    // destruction would call into freed memory.
    LoginWindowHooks = {};
    PreferentialChangedHook = nullptr;
    // Both timers are created in FormCreate, not with the other controls, so the destructor relies
    // on FormCreate having run.
    MarqueeTime->stop();
    tmr1->stop();
    // The page on show is destroyed with the window; it stores its settings first.
    FreeCurLottery();
    // The hosts are withdrawn after the page is gone, so the page can still reach them while it
    // stores its settings and is destroyed.
    if (LotteryHost() == this)
        SetLotteryHost(nullptr);
    if (GuogHost() == &FGuogInfoList)
        SetGuogHost(nullptr);
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::BuildControls()
{
    setProperty("skin", QStringLiteral("mainwindow"));
    setAutoFillBackground(true);
    BuildTopBar();
    BuildPictureBar();

    // The sub-frame strip with its three tab controls and its caption.
    spSkinPanel2 = new QFrame(this);
    spSkinPanel2->setObjectName(QStringLiteral("spSkinPanel2"));
    spSkinPanel2->setProperty("skin", QStringLiteral("level2panel2"));
    spSkinPanel2Caption = new QLabel(spSkinPanel2);
    spSkinPanel2Caption->setObjectName(QStringLiteral("spSkinPanel2Caption"));
    spSkinPanel2Caption->setGeometry(10, 0, 200, kStripHeight);
    spSkinPanel2Caption->setText(QStringLiteral("过滤设置"));
    // Builds one tab control of the strip. All three are placed at the same spot (8, 3), so the
    // switching methods have to show one and hide the others.
    const auto makeTabs = [this](const QString& name, const QString& skin, const QStringList& tabs) {
        auto* bar = new QTabBar(spSkinPanel2);
        bar->setObjectName(name);
        bar->setProperty("skin", skin);
        bar->setDrawBase(false);
        bar->setExpanding(false);
        bar->setFocusPolicy(Qt::NoFocus);
        for (const QString& t : tabs)
            bar->addTab(t);
        bar->move(8, 3);
        bar->adjustSize();
        return bar;
    };
    pgBatch = makeTabs(QStringLiteral("pgBatch"), QStringLiteral("tabbatch"),
                       {QStringLiteral("     常规过滤     "), QStringLiteral("     批量过滤     ")});
    pgJcFtModel = makeTabs(QStringLiteral("pgJcFtModel"), QStringLiteral("tabrighttopjc"),
                           {QStringLiteral("系统推荐注数"), QStringLiteral("  自定义注数 ")});
    pgJcFtModel->hide();
    pgNomernal = makeTabs(QStringLiteral("pgNomernal"), QStringLiteral("tabbatch"), {QStringLiteral("     常规过滤     ")});
    // The handlers are connected after makeTabs has added the tabs, because QTabBar announces a
    // current tab as soon as its first one is added. Connected earlier, that signal would start
    // changelott during construction. Later changes made by code are held off by m_tabByCode.
    connect(pgBatch, &QTabBar::currentChanged, this, [this] {
        if (!m_tabByCode)
            pgBatchChange();
    });
    connect(pgJcFtModel, &QTabBar::currentChanged, this, [this] {
        if (!m_tabByCode)
            pgJcFtModelChange();
    });

    sknpnlmain = new QWidget(this);
    sknpnlmain->setObjectName(QStringLiteral("sknpnlmain"));

    BuildStatusBar();
    // The window is still hidden, so Qt delays the resize event until it is shown. Whatever needs
    // a place before that must be positioned explicitly, as FormCreate does with the status-bar
    // controls.
    resize(MinWidth, MinHeight);
}

void TfrmMain::BuildTopBar()
{
    pnltop = new QWidget(this);
    pnltop->setObjectName(QStringLiteral("pnltop"));
    pnltop->setAttribute(Qt::WA_StyledBackground);
    // The top bar carries the window's own colours: white texts on the caption blue.
    pnltop->setStyleSheet(QStringLiteral(
        "#pnltop { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a78d0, stop:1 #1d4f9c); }"
        "#pnltop QPushButton[skin=\"toplinkbutton\"] { color: #ffffff; border: none; background: transparent; }"
        "#pnltop QPushButton[skin=\"toplinkbutton\"]:hover { text-decoration: underline; }"
        "#lblloginfo { color: #ffffff; font-weight: bold; }"
        "#spsknlbl1 { color: #ffd24a; }"
        "#spsknlbl1[skin=\"labelexit1\"] { color: #ffffff; text-decoration: underline; }"));

    btnlogo = PictureButton(pnltop, QStringLiteral("btnlogo"), QStringLiteral("官方网站"), MainPictures::LogoPicture());
    btnlogo->setGeometry(10, 14, 210, 60);

    // The buttons stand 64 pixels apart, 60 wide: the first starts at 236, the last at 236 + 7 *
    // 64 = 684 and ends at 744, where the marquee below also ends (236 + 508).
    for (int i = 0; i < 8; ++i) {
        btnmenu[i] = new QPushButton(pnltop);
        btnmenu[i]->setObjectName(QStringLiteral("btnmenu%1").arg(i));
        btnmenu[i]->setFlat(true);
        btnmenu[i]->setCursor(Qt::PointingHandCursor);
        btnmenu[i]->setFocusPolicy(Qt::NoFocus);
        btnmenu[i]->setGeometry(236 + i * 64, 4, 60, 58);
        btnmenu[i]->setIconSize(QSize(60, 58));
        btnmenu[i]->installEventFilter(this);   // the "new" badge is painted over the button
        btnmenu[i]->hide();
    }

    fhtmlmarquee = new TfaHtml(pnltop, ShowBeforeBrowser);
    fhtmlmarquee->setObjectName(QStringLiteral("fhtmlmarquee"));
    fhtmlmarquee->setGeometry(236, 64, 508, 26);
    fhtmlmarquee->SetLinksToBrowser(true);   // each news item opens its page in a new window

    // Window controls at the top right.
    const auto winButton = [this](const QString& name, const QString& kind, const QString& hint) {
        auto* b = new QToolButton(pnltop);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setIcon(QIcon(MainPictures::WindowButtonPicture(kind)));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(26, 22);
        return b;
    };
    btnwindowmenu = winButton(QStringLiteral("btnwindowmenu"), QStringLiteral("menu"), QStringLiteral("主菜单"));
    btnminimize = winButton(QStringLiteral("btnminimize"), QStringLiteral("min"), QStringLiteral("最小化"));
    btnclose = winButton(QStringLiteral("btnclose"), QStringLiteral("close"), QStringLiteral("关闭"));
    connect(btnminimize, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(btnclose, &QToolButton::clicked, this, &QWidget::close);
    sknpmn1 = new QMenu(this);
    sknpmn1->setObjectName(QStringLiteral("sknpmn1"));
    // The menu opens with its top left corner at the button's lower left corner, converted to
    // screen coordinates as popup expects.
    connect(btnwindowmenu, &QToolButton::clicked, this,
            [this] { sknpmn1->popup(btnwindowmenu->mapToGlobal(QPoint(0, btnwindowmenu->height()))); });

    // Sign-in corner: the two buttons while signed out, the user name and "退出" while signed in.
    spSkinButton2 = new QPushButton(QStringLiteral("登录"), pnltop);
    spSkinButton2->setObjectName(QStringLiteral("spSkinButton2"));
    spSkinButton2->setProperty("skin", QStringLiteral("loginbutton"));
    spSkinButton2->setToolTip(QStringLiteral("用户登录"));
    spSkinButton1 = new QPushButton(QStringLiteral("注册"), pnltop);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    spSkinButton1->setProperty("skin", QStringLiteral("regbutton"));
    spSkinButton1->setToolTip(QStringLiteral("用户注册"));
    for (QPushButton* b : {spSkinButton1, spSkinButton2}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(56, 24);
    }
    lblloginfo = new SkinLinkLabel(QString(), pnltop);
    lblloginfo->setObjectName(QStringLiteral("lblloginfo"));
    lblloginfo->setProperty("skin", QStringLiteral("whitelabel"));
    lblloginfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblloginfo->resize(110, 24);
    spsknlbl1 = new SkinLinkLabel(QStringLiteral("退出"), pnltop);
    spsknlbl1->setObjectName(QStringLiteral("spsknlbl1"));
    spsknlbl1->setProperty("skin", QStringLiteral("labelexit"));
    spsknlbl1->setProperty("tag", 0);
    spsknlbl1->resize(30, 24);
    spsknlbl1->installEventFilter(this);

    spsknspdbtnvip = PictureButton(pnltop, QStringLiteral("spsknspdbtnvip"), QStringLiteral("VIP等级"), QPixmap());
    spsknspdbtnvip->resize(26, 26);
    spsknspdbtn2 = PictureButton(pnltop, QStringLiteral("spsknspdbtn2"), QStringLiteral("站内信"), QPixmap());
    spsknspdbtn2->resize(26, 26);
    // The picture is a separate label created after its button, so it lies on top and receives the
    // clicks. With 24 pixels on a button of 26, an offset of 1 centres it. eventFilter handles its
    // mouse release.
    imgvip = new QLabel(pnltop);
    imgvip->setObjectName(QStringLiteral("imgvip"));
    imgvip->resize(24, 24);
    imgvip->setCursor(Qt::PointingHandCursor);
    imgvip->installEventFilter(this);
    imgmail = new QLabel(pnltop);
    imgmail->setObjectName(QStringLiteral("imgmail"));
    imgmail->setPixmap(MainPictures::MailPicture(true));
    imgmail->resize(24, 24);
    imgemailno = new QLabel(pnltop);
    imgemailno->setObjectName(QStringLiteral("imgemailno"));
    imgemailno->setPixmap(MainPictures::MailPicture(false));
    imgemailno->resize(24, 24);
    // Both mail pictures share one place; RefreshInterMail decides which of them is visible.
    for (QLabel* l : {imgmail, imgemailno}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        l->hide();
    }

    btnsuggest = new QPushButton(QStringLiteral("我要提意见"), pnltop);
    btnsuggest->setObjectName(QStringLiteral("btnsuggest"));
    btnsuggest->setToolTip(QStringLiteral("我要提意见"));
    btncustomservice = new QPushButton(QStringLiteral("在线客服"), pnltop);
    btncustomservice->setObjectName(QStringLiteral("btncustomservice"));
    btncustomservice->setToolTip(QStringLiteral("在线客服"));
    for (QPushButton* b : {btnsuggest, btncustomservice}) {
        b->setProperty("skin", QStringLiteral("toplinkbutton"));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(76, 22);
    }
}

void TfrmMain::BuildPictureBar()
{
    spSkinPanel1 = new QWidget(this);
    spSkinPanel1->setObjectName(QStringLiteral("spSkinPanel1"));
    spSkinPanel1->setAttribute(Qt::WA_StyledBackground);
    spsknpnlleft0 = new QLabel(QStringLiteral("彩种"), spSkinPanel1);
    spsknpnlleft0->setObjectName(QStringLiteral("spsknpnlleft0"));
    static_cast<QLabel*>(spsknpnlleft0)->setAlignment(Qt::AlignCenter);
    spsknpnlleft0->setGeometry(0, 0, kMainLeftWidth, kStripHeight);

    imgbar = new QLabel(spSkinPanel1);
    imgbar->setObjectName(QStringLiteral("imgbar"));
    // BarTopLeft counts from the window's top: 92 + 30 + 2 = 124. The panel itself starts at 92,
    // so the bar sits at 32 inside it.
    imgbar->setGeometry(QRect(BarTopLeft() - QPoint(0, kTopHeight), QSize(40, 557)));
    // Without tracking, Qt reports moves only while a button is held, and the item under the
    // pointer would not light up.
    imgbar->setMouseTracking(true);
    imgbar->setCursor(Qt::PointingHandCursor);   // the hand while over the bar
    for (const char* name : kBarPictures) {
        const QString n = QString::fromLatin1(name);
        // The fourth character is the item on show and the fifth, if there is one, the item under
        // the mouse: "img24" gives 2 and 4, "img3" gives 3 and 0. All pictures are drawn once
        // here, so controlimges only looks them up by name.
        const int shown = n.at(3).digitValue();
        const int hover = n.size() > 4 ? n.at(4).digitValue() : 0;
        barPictures[n] = MainPictures::LotteryBar(shown, hover);
    }
}

void TfrmMain::BuildStatusBar()
{
    spSkinStatusBar1 = new QWidget(this);
    spSkinStatusBar1->setObjectName(QStringLiteral("spSkinStatusBar1"));
    spSkinStatusBar1->setAttribute(Qt::WA_StyledBackground);
    pnlloginfo1 = StatusPanel(spSkinStatusBar1, QStringLiteral("pnlloginfo1"), QString(), Qt::AlignRight);
    pnlloginfo = StatusPanel(spSkinStatusBar1, QStringLiteral("pnlloginfo"), QStringLiteral("未登录"), Qt::AlignRight);
    pnlversion = StatusPanel(spSkinStatusBar1, QStringLiteral("pnlversion"), QStringLiteral("Vornex软件  "), Qt::AlignRight);
    pnlstatus = StatusPanel(spSkinStatusBar1, QStringLiteral("pnlstatus"), QString(), Qt::AlignLeft);
    // The panels join without gaps: 0 to 250, 250 to 440, 440 to 610, and the last from 610 on.
    // resizeEvent stretches only the last one to the window's edge.
    pnlloginfo1->setGeometry(0, 0, 250, kStatusHeight);
    pnlloginfo->setGeometry(250, 0, 190, kStatusHeight);
    pnlversion->setGeometry(440, 0, 170, kStatusHeight);
    pnlstatus->setGeometry(610, 0, 400, kStatusHeight);

    const auto statusButton = [this](const QString& name, const QString& skin, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, spSkinStatusBar1);
        b->setObjectName(name);
        b->setProperty("skin", skin);
        b->setToolTip(hint);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        // A button without text shows just an icon and is square; the two with text are 36 wide.
        b->resize(text.isEmpty() ? 20 : 36, 20);
        b->hide();
        return b;
    };
    spsknbtnrefresh = statusButton(QStringLiteral("spsknbtnrefresh"), QStringLiteral("buttonrefresh"), QString(),
                                   QStringLiteral("刷新账户余额"));
    spsknbtnrefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    spsknbtntm1 = statusButton(QStringLiteral("spsknbtntm1"), QStringLiteral("buttontm"), QStringLiteral("购买"),
                               QStringLiteral("购买Fenlo币"));
    spsknbtntm2 = statusButton(QStringLiteral("spsknbtntm2"), QStringLiteral("buttontm"), QStringLiteral("充值"),
                               QStringLiteral("充值现金"));
}

// The places of the controls, from the window's size.
void TfrmMain::resizeEvent(QResizeEvent* e)
{
    // The window never gets smaller than 1024 x 728 in either direction.
    if (width() < MinWidth || height() < MinHeight) {
        // The resize brings a new resize event with allowed sizes, and that one does the layout,
        // so this call stops here. A side that is large enough is kept: 1100 x 600 becomes 1100 x
        // 728.
        resize(std::max(width(), MinWidth), std::max(height(), MinHeight));
        return;
    }
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    pnltop->setGeometry(0, 0, w, kTopHeight);
    btnwindowmenu->move(w - 84, 2);
    btnminimize->move(w - 58, 2);
    btnclose->move(w - 30, 2);
    // The sign-in buttons share their place with the user name and the exit label. At a width of
    // 1024 the buttons cover 766 to 884 and the labels 752 to 896, which works because
    // refreshBalance shows only one of the two groups.
    spSkinButton2->move(w - 258, 34);
    spSkinButton1->move(w - 196, 34);
    lblloginfo->move(w - 272, 34);
    spsknlbl1->move(w - 158, 34);
    spsknspdbtnvip->move(w - 124, 33);
    spsknspdbtn2->move(w - 92, 33);
    imgvip->move(spsknspdbtnvip->x() + 1, spsknspdbtnvip->y() + 1);
    imgmail->move(spsknspdbtn2->x() + 1, spsknspdbtn2->y() + 1);
    imgemailno->move(imgmail->pos());
    btnsuggest->move(w - 258, 64);
    btncustomservice->move(w - 176, 64);

    spSkinPanel1->setGeometry(0, kTopHeight, kMainLeftWidth, h - kTopHeight - kStatusHeight);
    spSkinPanel2->setGeometry(kMainLeftWidth, kTopHeight, w - kMainLeftWidth, kStripHeight);
    // The caption moves to the right end of the strip, away from the tabs on the left. At a width
    // of 1024 it runs from 770 to 970 of the strip's 980 pixels.
    spSkinPanel2Caption->setGeometry(w - kMainLeftWidth - 210, 0, 200, kStripHeight);
    sknpnlmain->setGeometry(kMainLeftWidth, kTopHeight + kStripHeight, w - kMainLeftWidth,
                            h - kTopHeight - kStripHeight - kStatusHeight);
    spSkinStatusBar1->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
    // The status text takes what the fixed panels leave, 1024 - 610 = 414 pixels at the smallest
    // width.
    pnlstatus->resize(w - pnlstatus->x(), kStatusHeight);
    PlaceStatusBarControls();
    PlaceAdvert();
}

void TfrmMain::PlaceAdvert()
{
    // A resize can arrive before there is an advert, so the pointer is tested.
    if (faAdvance1)
        faAdvance1->move(width() - 264, 28);
}

void TfrmMain::PlaceStatusBarControls()
{
    // The buttons lie over the status panels rather than beside them: purchase at 440 to 476,
    // refresh at 480 to 500, recharge at 250 to 286. Being 20 high in a bar of 24, they get a
    // margin of 2.
    spsknbtnrefresh->move(pnlversion->x() + 40, 2);
    spsknbtntm1->move(pnlversion->x(), 2);
    spsknbtntm2->move(pnlloginfo->x(), 2);
}

// The borderless window is dragged by its body where no control covers it: the bare window and
// the top bar with its texts.
void TfrmMain::mousePressEvent(QMouseEvent* e)
{
    // childAt returns null over the bare window. Of the top bar's children only plain labels count
    // as body; link labels and buttons keep their clicks.
    QWidget* under = childAt(e->position().toPoint());
    const bool body = !under || under == pnltop || (under->parentWidget() == pnltop && qobject_cast<QLabel*>(under)
                                                    && !qobject_cast<SkinLinkLabel*>(under));
    if (e->button() != Qt::LeftButton || !body) {
        QWidget::mousePressEvent(e);
        return;
    }
    // The window system does the dragging where it can. When it declines, the window is moved by
    // hand in mouseMoveEvent.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // The offset of the pointer inside the window stays constant during the drag. With the pointer
    // at (500, 300) and the window at (400, 250) it is (100, 50), so a move to (520, 310) puts the
    // window at (420, 260).
    m_dragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TfrmMain::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging)
        move(e->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(e);
}

void TfrmMain::mouseReleaseEvent(QMouseEvent* e)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e)
{
    // Moves and leaves only update the lit item and are passed on to the label. The release is
    // consumed, whichever button it was.
    if (watched == imgbar) {
        switch (e->type()) {
        case QEvent::MouseMove:
            LotteryBarMouseMove(static_cast<QMouseEvent*>(e)->position().toPoint().y());
            break;
        case QEvent::Leave:
            actimgmouseleaveExecute();
            break;
        case QEvent::MouseButtonRelease:
            // Qt sends the release to the widget that was pressed even if the pointer has left it,
            // so a press that is dragged off the bar is not taken as a click. The item chosen is
            // the one the last move stored in xflag.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
                && imgbar->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
                actimgclickExecute();
            return true;
        default:
            break;
        }
        return false;
    }
    if (watched == spsknlbl1) {
        // "退出" lights up while the mouse is over it; its tag remembers which skin it wears.
        if (e->type() == QEvent::Enter) {
            SetSkin(spsknlbl1, QStringLiteral("labelexit1"));
            spsknlbl1->setProperty("tag", 1);
        } else if (e->type() == QEvent::Leave) {
            SetSkin(spsknlbl1, QStringLiteral("labelexit"));
            spsknlbl1->setProperty("tag", 0);
        }
        return false;
    }
    if ((watched == imgvip || watched == imgmail || watched == imgemailno) && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The VIP picture shows only while signed in: it opens the account centre at once.
        if (watched == imgvip)
            actmyaccountExecute();
        else
            runAction(QStringLiteral("actmailinside"));
        return true;
    }
    if (e->type() == QEvent::Paint) {
        // Only the button that currently carries the badge is treated specially; the other menu
        // buttons paint normally.
        for (QPushButton* b : btnmenu) {
            if (watched == b && b == m_badgeButton) {
                // The button draws itself first; the badge goes on top.
                b->removeEventFilter(this);
                // The filter is off during this call because the resent paint event would
                // otherwise come straight back here and recurse without end. It is installed again
                // right after, so the next paint is caught too.
                QCoreApplication::sendEvent(b, e);
                b->installEventFilter(this);
                DrawMenuNewBadge(b);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// =============================================================================================
// start-up

void TfrmMain::FormCreate()
{
    // These hooks capture the window and stay registered globally until the destructor empties
    // them. The connection below needs no such care, since Qt cuts it when the window is
    // destroyed.
    LoginWindowHooks.refreshBalance = [this] { refreshBalance(); };
    connect(&TBalances::Get(), &TBalances::changed, this, &TfrmMain::refreshBalance);
    LoginWindowHooks.RefreshMarquee = [this] { RefreshMarquee(); };
    LoginWindowHooks.actawardtaskExecute = [this] { runAction(QStringLiteral("actawardtask")); };
    // Goes through the global page pointer instead of capturing a page, because pages are replaced
    // during the window's life and there may be none at the moment.
    PreferentialChangedHook = [] {
        if (CurLottery)
            CurLottery->UpdatePreferential();
    };

    // 1. The sale-stop flag; the first time the message loop runs (the splash closes in it).
    loadsalestop();
    // 2. Size, centred on the screen.
    resize(MinWidth, MinHeight);
    // Without a screen Qt returns null and the window stays where it is. Otherwise the middle of
    // the usable area, without task bars, minus half the window's size gives the corner.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // 3. The picture bar's mouse handlers.
    imgbar->installEventFilter(this);
    // 4. The marquee's host: no scroll bars, the window's colours and font.
    {
        fhtmlmarquee->fWBContainer->SetShowScrollBars(false);
        const QFont f = font();
        int points = f.pointSize();
        // A font set in pixels reports a point size of -1, so it is converted through the screen's
        // resolution: 12 pixels at 96 dpi become 12 * 72 / 96 = 9 points. The maximum with 1 keeps
        // a resolution of 0 from dividing by zero.
        if (points <= 0)
            points = qRound(f.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
        // Several placeholders occur more than once. The single arg call with all five texts
        // replaces them in one pass, so a percent sign in a font's name cannot be taken for a
        // placeholder.
        const QString css = QStringLiteral("body {\r\n"
                                           "    background-color: %1;\r\n"
                                           "    color: %2;\r\n"
                                           "    font-family: \"%3\";\r\n"
                                           "    font-size: %4pt;\r\n"
                                           "    margin: 0px;\r\n"
                                           "}\r\n"
                                           "h1 {\r\n"
                                           "    font-size: %4pt;\r\n"
                                           "    font-weight: bold;\r\n"
                                           "    text-align: center;\r\n"
                                           "}\r\n"
                                           "input#button {\r\n"
                                           "    color: %2;\r\n"
                                           "    font-family: \"%3\";\r\n"
                                           "    font-size: %4pt;\r\n"
                                           "}\r\n"
                                           ".ruled {\r\n"
                                           "    border-bottom: %5 solid 2px;\r\n"
                                           "    padding-bottom: 6px;\r\n"
                                           "}\r\n")
                                .arg(ColorToHtml(palette().color(QPalette::Window)),
                                     ColorToHtml(palette().color(QPalette::WindowText)), f.family(),
                                     QString::number(points),
                                     ColorToHtml(palette().color(QPalette::Inactive, QPalette::Highlight)));
        fhtmlmarquee->fWBContainer->SetCSS(css);
    }
    // 5. The marquee timer, and one refresh now.
    MarqueeTime = new QTimer(this);
    MarqueeTime->setObjectName(QStringLiteral("MarqueeTime"));
    // 300000 milliseconds are five minutes. The timer first fires after a whole interval, which is
    // why RefreshMarquee is also called directly below.
    MarqueeTime->setInterval(300000);
    connect(MarqueeTime, &QTimer::timeout, this, &TfrmMain::RefreshMarquee);
    MarqueeTime->start();
    RefreshMarquee();
    // 6. The status-bar controls, hidden until somebody signs in.
    PlaceStatusBarControls();
    spsknbtnrefresh->hide();
    spsknbtntm1->hide();
    spsknbtntm2->hide();
    lblloginfo->hide();
    // Sets the sign-in corner and the status bar from CurUser.IsLogin, so it has the last word
    // over the hiding done just above.
    refreshBalance();
    RefreshInterMail();
    // 7. The not-signed-in hook of every request.
    UnSignInHandler = TOnUnSignIn(this, &TfrmMain::OnReqCheckSignIn);
    // 8. Mixed jingcai play.
    JcFiltType = jtHH;
    // 9. The page of the kind the data module restored; it starts loading its match list.
    changelott();
    // 10.
    controlimges();
    // 11. (The old pause of 100 ms here waited for nothing: every load above hands back on
    // its own.)
    // 13. The advert and the menu buttons.
    LoadCommercials();
    RefreshMenu();
    // 14. The badge blink.
    imgcount = 0;
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(300);
    connect(tmr1, &QTimer::timeout, this, &TfrmMain::tmr1Timer);
    tmr1->start();
    // 15. and 17. The mail and VIP pictures over their buttons.
    imgmail->move(spsknspdbtn2->pos());
    imgemailno->move(spsknspdbtn2->pos());
    imgvip->move(spsknspdbtnvip->pos());
}

void TfrmMain::loadsalestop()
{
    auto* job = new TKxBaseReq;
    job->URL = BaseUrl + QStringLiteral("/news/cfg/sale_stop");
    job->OnWorkEndEvent = TkxOnWordEnd(this, &TfrmMain::OnLoadsalestopDone);
    RunRequestAndWait(job);
}

void TfrmMain::OnLoadsalestopDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&)
{
    // A failed request leaves SaleStop at its earlier value, and so does an answer that is not a
    // whole number.
    if (!ADone)
        return;
    const std::optional<int64_t> v = JsonRead::AsWhole(Value);
    // The range is tested before the value is narrowed to 32 bits. An answer of 3000000000 is
    // ignored rather than wrapped into a negative number.
    if (v && *v >= INT32_MIN && *v <= INT32_MAX)
        SaleStop = int32_t(*v);
}

// =============================================================================================
// lottery kinds

void TfrmMain::SetTabIndexByCode(QTabBar* bar, int index)
{
    // setCurrentIndex emits its signal before it returns, so the flag covers the handler's whole
    // run. Without it, choosing the tab from changelott would call changelott again.
    m_tabByCode = true;
    bar->setCurrentIndex(index);
    m_tabByCode = false;
}

void TfrmMain::SetStripSkin(const QString& skin, const QString& caption)
{
    // An empty caption hides the label, so the same call serves strips with tabs and strips with a
    // title.
    SetSkin(spSkinPanel2, skin);
    spSkinPanel2Caption->setText(caption);
    spSkinPanel2Caption->setVisible(!caption.isEmpty());
}

void TfrmMain::FreeCurLottery()
{
    // The global is cleared before the page is destroyed, so anything that runs during its
    // destruction finds no page instead of one half taken down.
    TfaLottery* old = CurLottery;
    CurLottery = nullptr;
    // Replay belongs to the page that entered it: the next page loads its first list without it.
    allowregain = false;
    if (!old)
        return;
    try {
        TfaLottery::Free(old);
    } catch (const std::exception& ex) {
        // A page that fails while it is destroyed must not stop the switch.
        qWarning("play page: %s", ex.what());
    }
}

static void ClearIssueBox(TfaLottery* page)
{
    // The three page types each have their own cbbissue, hence the casts. Null and a page of none
    // of these types are left alone.
    if (!page)
        return;
    if (auto* p = dynamic_cast<TfaDcSpf*>(page))
        p->cbbissue->clear();
    else if (auto* p = dynamic_cast<TfaDcSf*>(page))
        p->cbbissue->clear();
    else if (auto* p = dynamic_cast<TfaJcSpf*>(page))
        p->cbbissue->clear();
}

void TfrmMain::ShowNewPage()
{
    // CurLottery must already point to the new page with its detail type set. The kind on show is
    // recorded before InitInterface, so the page's own start-up sees CurLotType agree with it.
    allowregain = false;
    CurLotType = SelLotType;
    CurLottery->show();
    CurLottery->InitInterface();
    pnlstatus->clear();
    controlimges();   // the bar shows the kind now on show, before the pointer moves again
}

void TfrmMain::changelott()
{
    // However the switch ends, the bar is redrawn for the kind it leaves on show.
    const auto redrawBar = qScopeGuard([this] { controlimges(); });
    // A. The kind on show: no page is created or freed.
    if (CurLottery && SelLotType == CurLotType) {
        // Guards run in reverse order of their creation: the page's codes are cleared first, then
        // the bar is redrawn. Both happen on each return from this branch.
        const auto clearCodes = qScopeGuard([] {
            if (CurLottery)
                CurLottery->ClearCode();
        });
        // Batch filtering of these two kinds ends a replay: the issue list is emptied and the
        // replay permission withdrawn before the page is switched.
        if (LotDetType == dtBatch && (CurLotType == LotKind::DcSpf || CurLotType == LotKind::DcSf) && allowregain) {
            ClearIssueBox(CurLottery);
            allowregain = false;
        }
        // Choosing what is already on show just clears the ticks. A different detail type
        // reconfigures the same page instead of creating a new one.
        if (CurLottery->DotType() == LotDetType) {
            CurLottery->ClearCheck();
        } else {
            if (CurLotType == LotKind::Jc) {
                auto* jc = dynamic_cast<TfaJcSpf*>(CurLottery);
                // For jingcai, dtNone means filtering, with the tabs for recommended or own
                // counts. The other detail types replace those tabs by a caption and show the
                // page's pgJcSpfDg.
                if (LotDetType == dtNone) {
                    pgJcFtModel->show();
                    if (jc)
                        jc->pgJcSpfDg->hide();
                    SetStripSkin(QStringLiteral("level2panel2"), QString());
                } else {
                    pgJcFtModel->hide();
                    if (jc)
                        jc->pgJcSpfDg->show();
                    SetStripSkin(QStringLiteral("level2panel"), QStringLiteral("过滤设置"));
                }
                ClearIssueBox(CurLottery);
                allowregain = false;
            }
            // GetConfig is called while the page still has its old detail type; SetDotType changes
            // that, so the two must not be swapped.
            CurLottery->GetConfig();
            CurLottery->SetDotType(LotDetType);
        }
        SetTabIndexByCode(pgBatch, LotDetType == dtBatch ? 1 : 0);
        return;
    }

    // B. Another kind. Only the kinds of the general switch have a page here; anything else is
    // refused before the page on show is touched.
    if (SelLotType != LotKind::DcSpf && SelLotType != LotKind::DcSf && SelLotType != LotKind::Jc
        && SelLotType != LotKind::R9) {
        qWarning("changelott: kind %d has no page of the general switch", int(SelLotType));
        // The selection goes back to the kind on show, so a refused request does not leave
        // SelLotType naming a page that does not exist. DcBf and JcDg have pages too, but they are
        // created by changeDclottype and changeJcTzlottype.
        SelLotType = CurLotType;
        return;
    }
    // Qt keeps override cursors on a stack, so this one must be taken off exactly once. The guard
    // does that however the switch ends, and clears the codes of whatever page is then on show.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] {
        QApplication::restoreOverrideCursor();
        if (CurLottery)
            CurLottery->ClearCode();
    });
    // The old page goes before the new one is created, so sknpnlmain never holds two and the old
    // page's settings are stored before its successor starts.
    FreeCurLottery();
    switch (SelLotType) {
    case LotKind::DcSpf:
    case LotKind::DcSf:
        pgBatch->show();
        pgJcFtModel->hide();
        pgNomernal->hide();
        SetStripSkin(QStringLiteral("level2panel2"), QString());
        if (SelLotType == LotKind::DcSpf)
            CurLottery = TfaLottery::Create<TfaDcSpf>(sknpnlmain);
        else
            CurLottery = TfaLottery::Create<TfaDcSf>(sknpnlmain);
        // The detail type is set before ShowNewPage, so InitInterface already works with it. The
        // same order holds for each kind below.
        CurLottery->SetDotType(LotDetType);
        SetTabIndexByCode(pgBatch, LotDetType == dtBatch ? 1 : 0);
        break;
    case LotKind::Jc: {
        pgBatch->hide();
        pgNomernal->hide();
        // The strip follows the same rule as in the branch for the kind on show: tabs for dtNone,
        // a caption for the other detail types.
        if (LotDetType != dtNone) {
            pgJcFtModel->hide();
            SetStripSkin(QStringLiteral("level2panel"), QStringLiteral("过滤设置"));
        } else {
            pgJcFtModel->show();
            SetStripSkin(QStringLiteral("level2panel2"), QString());
        }
        // The typed pointer is kept because pgJcSpfDg belongs to the jingcai page and cannot be
        // reached through CurLottery.
        auto* jc = TfaLottery::Create<TfaJcSpf>(sknpnlmain);
        CurLottery = jc;
        CurLottery->SetDotType(LotDetType);
        jc->pgJcSpfDg->setVisible(LotDetType != dtNone);
        break;
    }
    default:   // LotKind::R9
        pgBatch->hide();
        pgJcFtModel->hide();
        pgNomernal->hide();
        SetStripSkin(QStringLiteral("level2panel"), QStringLiteral("过滤设置"));
        CurLottery = TfaLottery::Create<TfaR9>(sknpnlmain);
        CurLottery->SetDotType(LotDetType);
        break;
    }
    ShowNewPage();
}

void TfrmMain::changeDclottype()
{
    // Switches between DcSpf and DcBf, the pair for which RequestKind calls it. Any kind but DcBf
    // gets the DcSpf page. The tabs of pgJcFtModel are not touched, as the single-match kinds have
    // them hidden already.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] {
        QApplication::restoreOverrideCursor();
        if (CurLottery)
            CurLottery->ClearCode();
    });
    FreeCurLottery();
    if (SelLotType == LotKind::DcBf) {
        pgBatch->hide();
        pgNomernal->show();
        CurLottery = TfaLottery::Create<TfaDcBf>(sknpnlmain);
    } else {
        pgBatch->show();
        pgNomernal->hide();
        CurLottery = TfaLottery::Create<TfaDcSpf>(sknpnlmain);
    }
    // The new page starts in regular filtering whatever LotDetType says, and the first tab is
    // selected to match.
    CurLottery->SetDotType(dtNone);
    SetTabIndexByCode(pgBatch, 0);
    ShowNewPage();
}

void TfrmMain::changeJcTzlottype()
{
    // Exchanges the two jingcai betting pages, JcDg and the ordinary one in dtDaiGo. The tab
    // controls stay as they are; only the caption changes. RequestKind calls it when the page on
    // show is already one of the pair.
    const auto clearCodes = qScopeGuard([] {
        if (CurLottery)
            CurLottery->ClearCode();
    });
    FreeCurLottery();
    if (SelLotType == LotKind::JcDg) {
        CurLottery = TfaLottery::Create<TfaJcDg>(sknpnlmain);
        CurLottery->SetDotType(dtNone);
        spSkinPanel2Caption->setText(QStringLiteral("投注设置"));
    } else {
        CurLottery = TfaLottery::Create<TfaJcSpf>(sknpnlmain);
        CurLottery->SetDotType(dtDaiGo);
        spSkinPanel2Caption->setText(QStringLiteral("过滤设置"));
    }
    spSkinPanel2Caption->show();
    SetSkin(spSkinPanel2, spSkinPanel2->property("skin").toString());
    ShowNewPage();
}

void TfrmMain::RequestKind(uint8_t kind, TBetLotDetType detail, bool dgMode)
{
    // Run after the click that asked: the switch frees the calling page and its controls.
    QTimer::singleShot(0, this, [this, kind, detail, dgMode] {
        // True when both kinds belong to the pair x, y, in either order and also when they are
        // equal. From DcSpf to DcBf it holds; from DcSf to DcBf it does not, so that request goes
        // to changelott, which refuses it.
        const auto inPair = [](uint8_t a, uint8_t b, uint8_t x, uint8_t y) {
            return (a == x || a == y) && (b == x || b == y);
        };
        // The kind on show is read before the selection changes, because the choice of method
        // depends on where the switch starts.
        const uint8_t shown = CurLotType;
        SelLotType = kind;
        LotDetType = detail;
        JcDgMode = dgMode;
        // In this pair a request for the kind already on show builds a new page. In the pair below
        // equal kinds are excluded and fall to changelott, which keeps the page and only resets
        // it.
        if (dgMode && inPair(shown, kind, LotKind::Jc, LotKind::JcDg))
            changeJcTzlottype();
        else if (inPair(shown, kind, LotKind::DcSpf, LotKind::DcBf) && shown != kind)
            changeDclottype();
        else
            changelott();
    });
}

void TfrmMain::pgBatchChange()
{
    // Only the detail type changes here. As SelLotType still names the kind on show, changelott
    // keeps the page and switches it between regular and batch filtering.
    LotDetType = pgBatch->currentIndex() != 0 ? dtBatch : dtNone;
    changelott();
}

void TfrmMain::SetJcFilterModel(int index)
{
    // Set without m_tabByCode on purpose of effect: a new index runs pgJcFtModelChange just as a
    // click would. The index already selected emits no signal, so nothing happens then.
    pgJcFtModel->setCurrentIndex(index);
}

void TfrmMain::RedrawLotteryBar()
{
    // Zero means no item is under the mouse, so the bar shows just the current kind.
    xflag = 0;
    controlimges();
}

void TfrmMain::ShowJcBettingStrip()
{
    pgJcFtModel->hide();
    SetStripSkin(QStringLiteral("level2panel"), QStringLiteral("过滤设置"));
}

void TfrmMain::pgJcFtModelChange()
{
    // The tab can change while another kind of page, or none, is on show; then there is nothing to
    // adjust.
    auto* page = dynamic_cast<TfaJcSpf*>(CurLottery);
    if (!page)
        return;
    TfaJcSpfFilter* f = page->faJcSpfFilter1;
    if (pgJcFtModel->currentIndex() == 0) {
        f->pnlsysrecom->show();
        f->spscrb3->hide();
        f->spscrb4->hide();
        f->pnlnone->hide();
        f->ck3->show();
        // Only the horizontal place changes, 380 with ck3 visible and 262 without it; the height
        // is kept.
        f->spsknbtn3->move(380, f->spsknbtn3->y());
        JcPickLinked = true;
        CurLottery->ClearCheck();
    } else {
        f->pnlsysrecom->hide();
        // The two scroll boxes stay hidden in mixed play (jtHH), which is what FormCreate selects
        // at start-up.
        f->spscrb3->setVisible(JcFiltType != jtHH);
        f->spscrb4->setVisible(JcFiltType != jtHH);
        f->pnlnone->show();
        f->ck3->hide();
        f->spsknbtn3->move(262, f->spsknbtn3->y());
        JcPickLinked = false;
        page->ShowCustomCount();
    }
}

// ---- the picture bar ----------------------------------------------------------------------------

QPoint TfrmMain::BarTopLeft()
{
    return QPoint(2, kTopHeight + kStripHeight + 2);   // in spSkinPanel1, under its caption
}

int TfrmMain::BarItemAt(int y, uint8_t curLotType, bool jcDgMode)
{
    // The item on show is drawn larger than the others, so the borders depend on the kind. Each
    // table lists the other four items, and the item on show takes the rest, including the
    // one-pixel gaps. At y = 300 the result is 4 for R9, 3 for plain jingcai, 4 in its dg mode and
    // 3 for DcSf.
    struct Range {
        int item, lo, hi;
    };
    const auto pick = [y](std::initializer_list<Range> ranges, int otherwise) {
        for (const Range& r : ranges)
            if (y >= r.lo && y <= r.hi)
                return r.item;
        return otherwise;
    };
    if (curLotType == LotKind::R9)
        return pick({{1, 1, 106}, {2, 108, 195}, {3, 197, 287}, {5, 447, 556}}, 4);
    // Must come before the plain jingcai test, because dg mode also has the kind Jc and would
    // otherwise get the wrong borders.
    if ((curLotType == LotKind::Jc && jcDgMode) || curLotType == LotKind::JcDg)
        return pick({{1, 1, 106}, {2, 108, 195}, {3, 197, 286}, {4, 288, 379}}, 5);
    if (curLotType == LotKind::Jc)
        return pick({{1, 1, 106}, {2, 108, 195}, {4, 356, 451}, {5, 453, 556}}, 3);
    if (curLotType == LotKind::DcSf)
        return pick({{1, 0, 106}, {3, 268, 362}, {4, 364, 451}, {5, 453, 556}}, 2);
    return pick({{2, 175, 266}, {3, 268, 362}, {4, 364, 451}, {5, 453, 556}}, 1);
}

void TfrmMain::LotteryBarMouseMove(int y)
{
    const int item = BarItemAt(y, CurLotType, JcDgMode);
    // Moves arrive in quick succession; the picture is looked up again only when the pointer
    // reaches another item.
    if (item != xflag) {
        xflag = item;
        controlimges();
    }
}

void TfrmMain::actimgmouseleaveExecute()
{
    if (m_inBarLeave)
        return;
    // Marks the method as running and puts the old value back on return, so a leave event raised
    // during the redraw ends at the test above.
    const QScopedValueRollback guard(m_inBarLeave, true);
    xflag = 0;
    controlimges();
}

void TfrmMain::actimgclickExecute()
{
    // Defaults for each item except the fifth, which sets them again. Items 3 and 5 both select
    // the kind Jc, so moving between them keeps the page in changelott and changes only its detail
    // type, dtNone or dtDaiGo.
    JcDgMode = false;
    LotDetType = dtNone;
    switch (xflag) {
    case 1: SelLotType = LotKind::DcSpf; break;
    case 2: SelLotType = LotKind::DcSf; break;
    case 3: SelLotType = LotKind::Jc; break;
    case 4: SelLotType = LotKind::R9; break;
    case 5:
        SelLotType = LotKind::Jc;
        JcDgMode = true;
        LotDetType = dtDaiGo;
        break;
    // With xflag at 0 the selected kind stays, but the detail type has been reset to dtNone.
    default: break;
    }
    xflag = 0;
    controlimges();
    changelott();   // redraws the bar again for the kind it switched to
}

void TfrmMain::controlimges()
{
    // Item 1 is the default and stands for DcSpf and for kinds without an item of their own, such
    // as DcBf.
    int shown = 1;
    if (CurLotType == LotKind::DcSf)
        shown = 2;
    else if (CurLotType == LotKind::Jc && !JcDgMode)
        shown = 3;
    else if ((CurLotType == LotKind::Jc && JcDgMode) || CurLotType == LotKind::JcDg)
        shown = 5;
    else if (CurLotType == LotKind::R9)
        shown = 4;
    QString name = QStringLiteral("img%1").arg(shown);
    // The hovered item is added only when it differs from the one on show, since no picture exists
    // for equal ones. With DcSf on show and the mouse on item 4 the name is "img24"; on item 2 it
    // stays "img2".
    if (xflag >= 1 && xflag <= 5 && xflag != shown)
        name += QString::number(xflag);
    const auto it = barPictures.find(name);
    // An unchanged picture is not set again, and a name without a picture leaves the present one
    // in place.
    if (name == m_barPicture || it == barPictures.end())
        return;
    m_barPicture = name;
    imgbar->setPixmap(it->second);
}

// =============================================================================================
// session

bool TfrmMain::IsLogin(bool ShowLogin, bool MutiThread)
{
    // ShowLogin forces the sign-in even for a user who is signed in; without it a live session is
    // enough and nothing else happens.
    if (!ShowLogin && CurUser.IsLogin)
        return true;
    // Signing in can run an event loop in which the main window is destroyed. After each such wait
    // self is tested before a member is used.
    QPointer<TfrmMain> self(this);
    // The user and the owner of the settings are noted before the sign-in replaces them; the
    // comparisons below need the old values.
    const QString userBefore = TUserState::instance().Owner();
    const TSettingsOwner settingsBefore = UserSettingsOwner;
    Tfmlogin::DoLogin(QString(), QString(), MutiThread);
    if (!self)
        return CurUser.IsLogin;
    if (!CurUser.IsLogin) {
        // Nobody is signed in now (a session the service forgot, its prompt cancelled): the
        // status bar and the mail pictures say so.
        RefreshInterMail();
        refreshBalance();
        return false;
    }
    // Tools opened for the previous user are ended before the page and the menu are brought up to
    // date for the new one.
    EndToolsOfUserGone(userBefore);
    // The threaded sign-in may have replaced the settings; the blocking one replaces only
    // another user's.
    const bool otherSettings = settingsBefore.OtherThan(CurUser.UserName);
    if ((MutiThread || otherSettings) && CurLottery)
        CurLottery->ReloadConfig();
    RefreshMenu();
    querynewInterMail();
    // The mail query waits for its answer as well, so the window is tested a second time.
    if (!self)
        return CurUser.IsLogin;
    RefreshInterMail();
    refreshBalance();
    return true;
}

bool TfrmMain::OnReqCheckSignIn(QObject*, bool ADone, const QString& errdesc)
{
    // True lets the request end with the answer it has; false asks for it to be sent again.
    // Success and errors other than a missing sign-in therefore pass straight through.
    if (ADone)
        return true;
    if (!IsNotSignedInError(errdesc))
        return true;
    // The session is marked as ended first, so that a cancelled sign-in leaves the user signed
    // out.
    CurUser.IsLogin = false;
    const QString before = TUserState::instance().Owner();
    IsLogin(true, false);
    // A request made for one user is never sent again for another.
    const bool sameUser = before.isEmpty() || before.compare(TUserState::instance().Owner(), Qt::CaseInsensitive) == 0;
    // The request is repeated only after a successful sign-in by the same user, ignoring case:
    // "abc" followed by "ABC" counts as the same. If no user was known before, whoever signs in is
    // accepted.
    return !CurUser.IsLogin || !sameUser;
}

void TfrmMain::refreshBalance()
{
    // All visibility in the sign-in corner and on the status-bar buttons follows this one flag.
    // The method can be called at any time, as it reads CurUser and asks for nothing over the
    // network.
    const bool in = CurUser.IsLogin;
    spSkinButton1->setVisible(!in);
    spSkinButton2->setVisible(!in);
    spsknlbl1->setVisible(in);
    lblloginfo->setVisible(in);
    spsknbtnrefresh->setVisible(in);
    spsknbtntm1->setVisible(in);
    spsknbtntm2->setVisible(in);
    imgvip->setVisible(in);
    // The button under the VIP picture goes with it: a hidden picture leaves no button behind
    // that would still take clicks.
    spsknspdbtnvip->setVisible(in);
    if (!in) {
        pnlloginfo->setText(QStringLiteral("未登录"));
        pnlloginfo1->clear();
        return;
    }
    lblloginfo->setText(CurUser.UserName);
    // Coins are shown without decimals. The cash figure below is the sum of RMB and CJB with two
    // decimals.
    pnlloginfo->setText(QStringLiteral("%1Fenlo币 ").arg(FormatMoney(CurUser.FL, 0)));
    pnlloginfo1->setText(QStringLiteral("%1：%2元 ").arg(CurUser.UserName, FormatMoney(CurUser.RMB + CurUser.CJB, 2)));
    // Levels outside 0 to 7 show the nearest level's picture.
    imgvip->setPixmap(VipPicture(std::clamp(CurUser.VipLevel, 0, 7)));
    // The hint gives the level as received, even when the picture was limited: level 9 shows the
    // picture of level 7 and the text "VIP9".
    imgvip->setToolTip(QStringLiteral("VIP%1").arg(CurUser.VipLevel));
}

void TfrmMain::actrefreshaccountExecute()
{
    auto* job = TBalances::Get().Read(this, TBalances::TRead::CoinsAndCash,
                                      [this](const TBalanceResult& result) { OnRefreshDone(result); });
    RunRequestAndWait(job);
}

void TfrmMain::OnRefreshDone(const TBalanceResult& result)
{
    // The balances have taken the answer already; their change redraws the status bar.
    if (!result.ok)
        ShowErrorBox(this, result.error);
}

void TfrmMain::actloginExecute() { IsLogin(true, true); }

void TfrmMain::actlogoutExecute()
{
    // A signed-in user passes at once. Otherwise the sign-in is offered first, and cancelling it
    // ends the method with nothing changed.
    if (!IsLogin(false, true))
        return;
    // The tools and the page finish their part while the user is still signed in. GetConfig comes
    // before SignOut, which is handed UserSettings.
    EndUserTools();
    if (CurLottery)
        CurLottery->GetConfig();
    auto* job = Session::SignOut(this, UserSettings);
    RunRequestAndWait(job);
    // The session id is dropped after the sign-out request has run, not before. The local state is
    // then cleared whatever the service answered, and the displays are refreshed last because they
    // read it.
    SetSessionID(QString());
    CurUser.IsLogin = false;
    CurUser.HasNewMail = false;
    TUserState::instance().UserSignedOut();
    RefreshInterMail();
    refreshBalance();
    RefreshMarquee();
}

void TfrmMain::EndToolsOfUserGone(const QString& userBefore)
{
    // An empty name means nobody was signed in before, so there are no tools of an earlier user to
    // end. The same user signing in again keeps the tools open.
    if (!userBefore.isEmpty() && TUserState::instance().IsOtherUser(userBefore))
        EndUserTools();
}

void TfrmMain::actregisterExecute()
{
    QString name, pwd;
    // Noted before the dialog, since a successful registration may change the owner.
    const QString userBefore = TUserState::instance().Owner();
    if (!TfmNewUser::Execute(name, pwd))
        return;
    EndToolsOfUserGone(userBefore);
    // A new user starts with empty settings. They are replaced before ReloadConfig, or the page
    // would take over those of the previous user.
    UserSettings = Json::object();
    if (CurLottery)
        CurLottery->ReloadConfig();
    RefreshMenu();
    refreshBalance();
    querynewInterMail();
    RefreshInterMail();
}

void TfrmMain::querynewInterMail()
{
    // Only updates CurUser.HasNewMail. The callers run RefreshInterMail afterwards to change the
    // pictures.
    auto* job = Mail::NewCount(this, [this](const TMailResult& result) { OnqueryInterMailDone(result); });
    RunRequestAndWait(job);
}

void TfrmMain::OnqueryInterMailDone(const TMailResult& result)
{
    // After a failed query the flag keeps its last value, so the picture does not change because
    // of a network error.
    if (result.ok)
        CurUser.HasNewMail = result.HasNewMail();
}

void TfrmMain::SetStatusText(const QString& text)
{
    pnlstatus->setText(text);
}

void TfrmMain::RefreshInterMail()
{
    // While signed in exactly one of the two pictures is visible; while signed out neither is.
    imgmail->setVisible(CurUser.IsLogin && CurUser.HasNewMail);
    imgemailno->setVisible(CurUser.IsLogin && !CurUser.HasNewMail);
    // The mail button under the pictures shows and takes clicks only with them.
    spsknspdbtn2->setVisible(CurUser.IsLogin);
}

static bool SettingFlag(const char* key)
{
    return JsonRead::Boolean(UserSettings, key);
}

bool TfrmMain::BanIntervalRemind() const { return SettingFlag("ir"); }
// Changes the settings in memory. They reach the service with the rest of UserSettings, which
// actlogoutExecute passes to SignOut.
void TfrmMain::setBanIntervalRemind(bool value) { UserSettings["ir"] = value; }
bool TfrmMain::BanTestRemind() const { return SettingFlag("tr"); }
void TfrmMain::setBanTestRemind(bool value) { UserSettings["tr"] = value; }

void TfrmMain::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open. The close button calls close() and so passes
    // through the same question.
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
