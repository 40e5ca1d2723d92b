#include "account/frmAccount.h"
#include "ui/kit/uUserBound.h"

#include "account/frmAccDetail.h"
#include "account/frmAccHelp.h"
#include "account/frmChangePassword.h"
#include "account/frmbank.h"
#include "account/frmFlTransfer.h"
#include "account/frmHemailog.h"
#include "account/frmInputPwdDialog.h"
#include "account/frmMoveBase.h"
#include "account/frmPayoutRequest.h"
#include "api/Partner.h"
#include "api/Tasks.h"
#include "base/state/Money.h"
#include "base/state/uBankTable.h"
#include "base/state/uInputCheck.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/VipPicture.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMsgBoxHtml.h"
#include "ui/kit/uPageNav.h"
#include "ui/purchase/frabank.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmRecharge.h"
#include "ui/purchase/uLoadBindName.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// The level table's entry of a level; nullptr when there is none.
const Json* LevelEntry(const Json& levels, int level)
{
    if (!levels.is_array())
        return nullptr;
    for (const Json& entry : levels)
        if (JsonRead::WholeMember(entry, "id") == level)
            return &entry;
    return nullptr;
}

double LevelValue(const Json& levels, int level, const char* key)
{
    const Json* entry = LevelEntry(levels, level);
    return entry ? JsonRead::Number(*entry, key) : 0;
}

QString RateText(const Json& levels, int level, const char* key)
{
    return QString::number(LevelValue(levels, level, key), 'g', 15);
}

QString BenefitLine(const QString& head, const QString& benefit, const QString& rate)
{
    return QStringLiteral("<FONT color=\"#666666\" >%1%2</FONT><FONT color=\"#CE0000\" ><B>%3</B></FONT>"
                          "<FONT color=\"#666666\">%</FONT>")
        .arg(head, benefit, rate);
}

// The award-task picture, drawn for this program.
QPixmap AwardTaskPicture()
{
    QPixmap pix(132, 44);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, 130, 42), 8, 8);
    QLinearGradient g(0, 0, 0, 44);
    g.setColorAt(0, QColor(0xff, 0xa6, 0x3a));
    g.setColorAt(1, QColor(0xe8, 0x62, 0x1c));
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0xc4, 0x4a, 0x10), 1));
    p.drawPath(path);
    // A small gift box.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf1, 0xc9));
    p.drawRect(QRectF(12, 14, 22, 18));
    p.setBrush(QColor(0xd4, 0x3c, 0x3c));
    p.drawRect(QRectF(21, 14, 4, 18));
    p.drawRect(QRectF(12, 20, 22, 4));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(40, 0, 88, 44), Qt::AlignCenter, QStringLiteral("有奖任务"));
    p.end();
    return pix;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = 0, const char* name = nullptr)
{
    QLabel* l = MakeLabel(parent, text, QRect(), name);
    l->move(x, y);
    if (w > 0)
        l->resize(w, 20);
    else
        l->adjustSize();
    return l;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, const QRect& geo)
{
    auto* cb = new QComboBox(parent);
    cb->setObjectName(QLatin1String(name));
    cb->addItems(items);
    cb->setGeometry(geo);
    cb->setFocusPolicy(Qt::StrongFocus);
    return cb;
}

const char* const kGridHeaders[] = {"交易时间", "类别", "收入", "支出", "余额", "备注"};
const int kGridWidths[] = {126, 70, 91, 93, 101, 186};
}

// =============================================================================================
// rules

int TfmAccount::VipTrackValue(int level, double experience, const Json& levels)
{
    const auto fraction = [](double numerator, double divisor) { return divisor > 0 ? numerator / divisor : 0.0; };
    double value;
    if (level <= 0)
        value = fraction(experience, LevelValue(levels, 1, "jyzvalue")) * 100 / 7;
    else if (level < 7)
        value = (fraction(experience - LevelValue(levels, level, "jyzvalue"), LevelValue(levels, level + 1, "jyzvalue"))
                 + level)
            * 100 / 7;
    else
        value = 100;
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::trunc(value), 0.0, 100.0));
}

QStringList TfmAccount::VipBenefitLines(int button, int level, const Json& levels)
{
    const QString now = QStringLiteral("目前福利：");
    const QString next = QStringLiteral("下级福利：");
    if (button == 3)
        return {level >= 3 ? QStringLiteral("<FONT color=\"#666666\" >目前福利：中奖短信提醒</FONT>")
                           : QStringLiteral("<FONT color=\"#666666\" >VIP3级福利：中奖短信提醒</FONT>")};
    const bool coins = button == 1;
    const QString benefit = coins ? QStringLiteral("Fenlo币购买附赠") : QStringLiteral("服务费收取优惠");
    const char* key = coins ? "flrate" : "fwfrate";
    if (!coins && level <= 3)
        return {BenefitLine(QStringLiteral("VIP4级福利："), benefit, QStringLiteral("10"))};
    if (level <= 0)
        return {BenefitLine(next, benefit, RateText(levels, 1, key))};
    if (level >= 7)
        return {BenefitLine(now, benefit, RateText(levels, 7, key))};
    return {BenefitLine(now, benefit, RateText(levels, level, key)), BenefitLine(next, benefit, RateText(levels, level + 1, key))};
}

int TfmAccount::ExperienceCharCount(const QString& text)
{
    const QString t = text.trimmed();
    return int(std::count_if(t.begin(), t.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u != 9 && u != 10 && u != 13 && u != 23;
    }));
}

QString TfmAccount::MaskTail(const QString& text, const QString& mask, int keep)
{
    if (text.size() < keep)
        return text;
    return text.left(keep) + mask.repeated(int(text.size()) - keep);
}

QString TfmAccount::MaskCard(const QString& number)
{
    QString out = number;
    const int len = int(number.size());
    for (int pos = std::max(1, len - 5); pos <= len - 1; ++pos)
        out[pos - 1] = QLatin1Char('*');
    return out;
}

// =============================================================================================
// the window

TfmAccount::TfmAccount(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmAccount"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("账户信息"));
    captionBar()->setCloseVisible(true);
    setClientSize(715, 545);
    btnok->hide();
    btncancel->hide();
    QWidget* client = clientArea();
    BuildHead(client);
    connect(&TBalances::Get(), &TBalances::changed, this, &TfmAccount::ShowBalances);
    BuildPages(client);

    clot = CurLotType;
    AccDetailForm = new TfmAccDetail(this);
    MakeHoverWindow(AccDetailForm);
    VipMoveForm = new TfmMoveBase(this);
    ShowVip(0, 0);
}

TfmAccount::~TfmAccount()
{
    TTimeShow::Stop(FTimeShow);
    // Stopped, its hand-backs are dropped: a plain wait cannot hang.
    if (FTimeShow && FTimeShow->thread)
        FTimeShow->thread->wait();
}

void TfmAccount::done(int r)
{
    TTimeShow::Stop(FTimeShow);
    TfrmBase::done(r);
}

int TfmAccount::Execute(QWidget* owner)
{
    QPointer<TfmAccount> dlg = new TfmAccount(owner);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

void TfmAccount::BuildHead(QWidget* client)
{
    Caption(client, QStringLiteral("用户名："), 20, 8);
    lblusername = Caption(client, QString(), 80, 8, 200, "lblusername");
    lblusername->setTextFormat(Qt::PlainText);

    Caption(client, QStringLiteral("您的账户余额："), 20, 34);
    lblrmb = Caption(client, QStringLiteral("0.00"), 126, 34, 90, "lblrmb");
    lblrmb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblrmb->setStyleSheet(QStringLiteral("color: #ce0000; font-weight: bold;"));
    Caption(client, QStringLiteral("元"), 220, 34);
    btnaccdetail = MakeButton(client, "btnaccdetail", QStringLiteral("详细"), QRect(240, 32, 40, 22));
    btnaccdetail->installEventFilter(this);
    Caption(client, QStringLiteral("（账户余额为现金+彩金）"), 286, 34);

    Caption(client, QStringLiteral("您的Fenlo币余额："), 20, 64);
    lblfl = Caption(client, QStringLiteral("0"), 126, 64, 90, "lblfl");
    lblfl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblfl->setStyleSheet(QStringLiteral("color: #ce0000; font-weight: bold;"));
    Caption(client, QStringLiteral("Fenlo币"), 220, 64);
    Caption(client, QStringLiteral("（用于软件做单）"), 286, 64);

    btnrefreshrmb = MakeButton(client, "btnrefreshrmb", QStringLiteral("刷新余额"), QRect(450, 31, 82, 24));
    btnrecharge = MakeButton(client, "btnrecharge", QStringLiteral("账户充值"), QRect(537, 31, 82, 24));
    btnpayout = MakeButton(client, "btnpayout", QStringLiteral("提款申请"), QRect(624, 31, 82, 24));
    btnrefreshfl = MakeButton(client, "btnrefreshfl", QStringLiteral("刷新Fenlo币"), QRect(450, 61, 82, 24));
    btnbuyfl = MakeButton(client, "btnbuyfl", QStringLiteral("购买Fenlo币"), QRect(537, 61, 82, 24));
    btntransfer = MakeButton(client, "btntransfer", QStringLiteral("Fenlo币转账"), QRect(624, 61, 82, 24));
    btnrmbtofl = MakeButton(client, "btnrmbtofl", QStringLiteral("现金余额转Fenlo币"), QRect(450, 91, 120, 24));
    btnrmbtofl->hide();

    Caption(client, QStringLiteral(" 您的VIP等级："), 16, 100);
    tbvip = new QSlider(Qt::Horizontal, client);
    tbvip->setObjectName(QStringLiteral("tbvip"));
    tbvip->setRange(0, 100);
    tbvip->setEnabled(false);
    tbvip->setGeometry(112, 100, 170, 20);
    for (int i = 0; i < 8; ++i) {
        auto* pic = new QLabel(client);
        pic->setObjectName(QStringLiteral("imgvip%1").arg(i));
        pic->setPixmap(VipPicture(i));
        pic->setGeometry(288, 97, 24, 24);
        pic->setToolTip(QStringLiteral("VIP%1").arg(i));
        imgvip[size_t(i)] = pic;
    }
    lbljyz = Caption(client, QString(), 318, 100, 130, "lbljyz");
    btnhelp = MakeButton(client, "btnhelp", QStringLiteral("帮助"), QRect(450, 98, 44, 22));
    const char* const benefitNames[] = {"btnvip1", "btnvip2", "btnvip3"};
    const QString benefitTexts[] = {QStringLiteral("购币附赠"), QStringLiteral("服务费优惠"), QStringLiteral("短信提醒")};
    // Each benefit button as wide as its caption needs, the row ending at the right margin.
    int x = 500;
    for (int i = 0; i < 3; ++i) {
        SkinButton* b = MakeButton(client, benefitNames[i], benefitTexts[i], QRect(x, 97, 66, 24));
        b->resize(std::max(66, b->sizeHint().width()), 24);
        x += b->width() + 4;
        btnvip[size_t(i)] = b;
        btnvip[size_t(i)]->installEventFilter(this);
    }
    if (const int over = x - 4 - (715 - 8); over > 0) {
        for (QWidget* w : {static_cast<QWidget*>(btnhelp), static_cast<QWidget*>(btnvip[0]),
                           static_cast<QWidget*>(btnvip[1]), static_cast<QWidget*>(btnvip[2])})
            w->move(w->x() - over, w->y());
    }

    connect(btnrefreshrmb, &QPushButton::clicked, this, &TfmAccount::GetAccountInfo);
    connect(btnrefreshfl, &QPushButton::clicked, this, &TfmAccount::GetAccountInfo);
    connect(btnrecharge, &QPushButton::clicked, this, [this] {
        if (ShowBank(100, 1))
            GetAccountInfo();
    });
    connect(btnbuyfl, &QPushButton::clicked, this, [this] {
        if (ShowCoinRecharge(10000, false) >= 0)
            GetAccountInfo();
    });
    connect(btnpayout, &QPushButton::clicked, this, &TfmAccount::btnpayoutClick);
    connect(btntransfer, &QPushButton::clicked, this, &TfmAccount::btntransferClick);
    connect(btnhelp, &QPushButton::clicked, this, [] {
        QPointer<TfmAccHelp> help = new TfmAccHelp(nullptr);
        UiServices::instance().execDialog(help);
        delete help.data();
    });
}

void TfmAccount::BuildPages(QWidget* client)
{
    pg1 = MakeTabBar(client, "pg1",
                     {QStringLiteral("个人资料"), QStringLiteral("现金交易明细"), QStringLiteral("Fenlo币交易明细"),
                      QStringLiteral("银行卡绑定"), QStringLiteral("彩金券激活"), QStringLiteral("合买绑定"),
                      QStringLiteral("经验分享")},
                     QPoint(8, 132));
    pgc = new QStackedWidget(client);
    pgc->setObjectName(QStringLiteral("pgc"));
    pgc->setGeometry(5, 158, 705, 382);

    pgc->addWidget(BuildProfilePage());
    BuildRecordsPage(cash, CashKind);
    BuildRecordsPage(coins, CoinKind);
    pgc->addWidget(cash.page);
    pgc->addWidget(coins.page);

    pgc->addWidget(BuildBankPage());
    pgc->addWidget(BuildVoucherPage());
    pgc->addWidget(BuildPartnerPage());
    pgc->addWidget(BuildExperiencePage());

    connect(pg1, &QTabBar::currentChanged, this, &TfmAccount::pg1Change);
}

void TfmAccount::BuildRecordsPage(RecordsPage& p, int kind)
{
    const bool isCash = kind == CashKind;
    p.page = new QWidget;
    p.page->setObjectName(isCash ? QStringLiteral("tscash") : QStringLiteral("tscoins"));
    QWidget* w = p.page;
    QLabel* title = Caption(w, isCash ? QStringLiteral("现金交易明细查询：") : QStringLiteral("Fenlo币交易明细查询："), 10, 8);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Caption(w,
            isCash ? QStringLiteral("（查询您的详细交易记录，包括现金的支出以及收入等全部明细）")
                   : QStringLiteral("（查询您的详细交易记录，包括Fenlo币的支出以及收入等全部明细）"),
            title->geometry().right() + 6, 8);
    Caption(w, QStringLiteral("交易时间："), 10, 36);
    p.cbdt = Combo(w, "cbdt",
                   {QStringLiteral("近一周"), QStringLiteral("近两周"), QStringLiteral("近一个月"), QStringLiteral("近两个月"),
                    QStringLiteral("近三个月")},
                   QRect(76, 33, 100, 22));
    Caption(w, QStringLiteral("选择彩种："), 200, 36);
    p.cblot = Combo(w, "cblot",
                    {QStringLiteral("全部玩法"), QStringLiteral(" 北  单"), QStringLiteral(" 胜  负"), QStringLiteral(" 任  九"),
                     QStringLiteral(" 竞  彩")},
                    QRect(266, 33, 100, 22));
    // The counts on one line, the sums below them.
    p.lblec = Caption(w, QString(), 10, 58, 300, "lblec");
    p.lblrc = Caption(w, QString(), 350, 58, 300, "lblrc");
    p.lbles = Caption(w, QString(), 10, 76, 300, "lbles");
    p.lblrs = Caption(w, QString(), 350, 76, 300, "lblrs");

    p.grid = new QTableWidget(MinGridRows, 6, w);
    p.grid->setObjectName(QStringLiteral("grd"));
    p.grid->setGeometry(5, 98, 695, 226);
    QFont small = p.grid->font();
    small.setPixelSize(11);
    p.grid->setFont(small);
    p.grid->setWordWrap(false);
    p.grid->horizontalHeader()->hide();
    p.grid->verticalHeader()->hide();
    p.grid->verticalHeader()->setDefaultSectionSize(20);
    p.grid->verticalHeader()->setMinimumSectionSize(20);
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grid->setSelectionMode(QAbstractItemView::NoSelection);
    p.grid->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 6; ++c)
        p.grid->setColumnWidth(c, kGridWidths[c]);
    p.grid->horizontalHeader()->setStretchLastSection(true);

    p.nav = new TPageNav(w, QPoint(10, 330), QStringLiteral("总数:%1　每页：10 页次:%2/%3"), RecordsPageSize);
    p.nav->OnPageChange = [this, kind] { Load(kind); };
    connect(p.cbdt, &QComboBox::activated, this, [this, kind] { RestartRecords(kind); });
    connect(p.cblot, &QComboBox::activated, this, [this, kind] { RestartRecords(kind); });

    // The sums and the grid as they stand before the first answer.
    TRecordsResult empty;
    empty.ok = true;
    const int page = p.nav->CurPage;
    p.nav->CurPage = 1;
    ShowRecords(kind, empty);
    p.nav->CurPage = page;
}

QWidget* TfmAccount::BuildProfilePage()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tsprofile"));
    const auto box = [w](const char* name, const QRect& geo) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(geo);
        return e;
    };
    Caption(w, QStringLiteral("用户名："), 40, 20);
    lblprofileuser = Caption(w, QString(), 140, 20, 200, "lblprofileuser");
    lblprofileuser->setTextFormat(Qt::PlainText);
    Caption(w, QStringLiteral("真实姓名："), 40, 52);
    realName = box("realName", QRect(140, 49, 180, 24));
    realName->setReadOnly(true);
    realName2 = box("realName2", QRect(140, 49, 180, 24));
    Caption(w, QStringLiteral("提款时的银行开户名需与真实姓名一致，填写后不予修改！"), 330, 52);
    Caption(w, QStringLiteral("身份证号码："), 40, 86);
    icard = box("icard", QRect(140, 83, 180, 24));
    icard->setReadOnly(true);
    icard2 = box("icard2", QRect(140, 83, 180, 24));
    icard2->setMaxLength(18);
    Caption(w, QStringLiteral("身份证是您领奖时的唯一凭证，为确保您的中奖利益，请"), 330, 80);
    Caption(w, QStringLiteral("填写您真实有效的身份证号码。填写后不予修改！"), 330, 98);
    Caption(w, QStringLiteral("手机号码："), 40, 124);
    lblmobile = Caption(w, QString(), 140, 124, 180, "lblmobile");
    lblmobile->setTextFormat(Qt::PlainText);
    spsknbtnmobile = MakeButton(w, "spsknbtnmobile", QStringLiteral("绑定"), QRect(330, 121, 56, 24));
    Caption(w, QStringLiteral("邮箱："), 40, 156);
    lblemail = Caption(w, QString(), 140, 156, 180, "lblemail");
    lblemail->setTextFormat(Qt::PlainText);
    edtemail = box("edtemail", QRect(140, 153, 180, 24));
    edtemail->setMaxLength(100);
    edtemail->hide();
    spsknbtnemail = MakeButton(w, "spsknbtnemail", QStringLiteral("绑定"), QRect(330, 153, 56, 24));

    pnlmobile = new QGroupBox(QStringLiteral("修改手机号码"), w);
    pnlmobile->setObjectName(QStringLiteral("pnlmobile"));
    pnlmobile->setGeometry(400, 116, 295, 116);
    Caption(pnlmobile, QStringLiteral("手机号码："), 10, 26);
    edtmobile = new QLineEdit(pnlmobile);
    edtmobile->setObjectName(QStringLiteral("edtmobile"));
    edtmobile->setMaxLength(11);
    edtmobile->setGeometry(76, 23, 100, 24);
    btngetcode = MakeButton(pnlmobile, "btngetcode", QStringLiteral("点击获取验证码"), QRect(182, 23, 104, 24));
    Caption(pnlmobile, QStringLiteral("验证码："), 10, 58);
    edtcode = new QLineEdit(pnlmobile);
    edtcode->setObjectName(QStringLiteral("edtcode"));
    edtcode->setMaxLength(4);
    edtcode->setGeometry(76, 55, 100, 24);
    btnconfirmmobile = MakeButton(pnlmobile, "btnconfirmmobile", QStringLiteral(" 确认 "), QRect(76, 86, 56, 24));
    btncancelmobile = MakeButton(pnlmobile, "btncancelmobile", QStringLiteral(" 取消 "), QRect(140, 86, 56, 24));
    pnlmobile->hide();
    connect(spsknbtnmobile, &QPushButton::clicked, this, &TfmAccount::spsknbtnmobileClick);
    connect(btngetcode, &QPushButton::clicked, this, &TfmAccount::btngetcodeClick);
    connect(btnconfirmmobile, &QPushButton::clicked, this, &TfmAccount::btnconfirmmobileClick);
    connect(btncancelmobile, &QPushButton::clicked, pnlmobile, &QWidget::hide);
    connect(spsknbtnemail, &QPushButton::clicked, this, &TfmAccount::spsknbtnemailClick);
    Caption(w, QStringLiteral("QQ："), 40, 190);
    edtqq = box("edtqq", QRect(140, 187, 180, 24));
    edtqq->setMaxLength(15);
    btnsaveprofile = MakeButton(w, "btnsaveprofile", QStringLiteral(" 保 存 "), QRect(140, 240, 80, 28));
    btnchangepwd = MakeButton(w, "btnchangepwd", QStringLiteral("修改密码"), QRect(240, 240, 80, 28));
    connect(btnsaveprofile, &QPushButton::clicked, this, &TfmAccount::btnsaveprofileClick);
    connect(btnchangepwd, &QPushButton::clicked, this, [this] { TfmChangePassword::Execute(this); });

    img1 = new SkinLinkLabel(QString(), w);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(AwardTaskPicture());
    img1->setGeometry(560, 12, 132, 44);
    img1->setToolTip(QStringLiteral("有奖任务"));
    img1->hide();
    connect(img1, &SkinLinkLabel::clicked, this, [this] { done(mrOk); });
    return w;
}

QWidget* TfmAccount::BuildBankPage()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tsbank"));
    const auto box = [](QWidget* parent, const char* name, const QRect& geo) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(geo);
        return e;
    };
    const QString nameNote = QStringLiteral("提款时的银行开户名需与真实姓名一致，填写后不予修改！");

    pnlnoid = new QWidget(w);
    pnlnoid->setObjectName(QStringLiteral("pnlnoid"));
    pnlnoid->setGeometry(0, 0, 705, 382);
    QLabel* head = Caption(pnlnoid, QStringLiteral("为保证您的账户安全，绑定银行卡前请先填写您的真实身份信息"), 40, 20);
    head->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Caption(pnlnoid, QStringLiteral("真实姓名："), 40, 62);
    edtidname = box(pnlnoid, "edtidname", QRect(140, 59, 180, 24));
    Caption(pnlnoid, nameNote, 330, 62);
    Caption(pnlnoid, QStringLiteral("身份证号码："), 40, 98);
    edtidcard = box(pnlnoid, "edtidcard", QRect(140, 95, 180, 24));
    edtidcard->setMaxLength(18);
    Caption(pnlnoid, QStringLiteral("身份证是您领奖时的唯一凭证，为确保您的中奖利益，请"), 330, 92);
    Caption(pnlnoid, QStringLiteral("填写您真实有效的身份证号码。填写后不予修改！"), 330, 110);
    btnsaveid = MakeButton(pnlnoid, "btnsaveid", QStringLiteral(" 保 存 "), QRect(140, 150, 80, 28));
    connect(btnsaveid, &QPushButton::clicked, this, &TfmAccount::btnsaveidClick);

    pnlid = new QWidget(w);
    pnlid->setObjectName(QStringLiteral("pnlid"));
    pnlid->setGeometry(0, 0, 705, 382);
    Caption(pnlid, QStringLiteral("真实姓名："), 40, 20);
    edtbankname = box(pnlid, "edtbankname", QRect(160, 17, 180, 24));
    edtbankname->setReadOnly(true);
    Caption(pnlid, QStringLiteral("请确认您的银行开户名与真实姓名一致！"), 350, 20);
    Caption(pnlid, QStringLiteral("身份证号码："), 40, 54);
    edtbankicard = box(pnlid, "edtbankicard", QRect(160, 51, 180, 24));
    edtbankicard->setReadOnly(true);
    Caption(pnlid, QStringLiteral("请选择绑定银行：（请尽量使用您长期使用的借记卡）"), 40, 90);
    Caption(pnlid, QStringLiteral("发卡银行："), 40, 122);
    edtbank = box(pnlid, "edtbank", QRect(160, 119, 180, 24));
    edtbank->setReadOnly(true);
    btnchoosebank = MakeButton(pnlid, "btnchoosebank", QStringLiteral("选择银行"), QRect(350, 119, 80, 24));
    Caption(pnlid, QStringLiteral("开户银行："), 40, 156);
    edtbranch = box(pnlid, "edtbranch", QRect(160, 153, 180, 24));
    edtbranch->setMaxLength(60);
    Caption(pnlid, QStringLiteral("查询支行，请拨打银行卡背后客服电话"), 350, 156);
    Caption(pnlid, QStringLiteral("卡号："), 40, 190);
    edtcard = box(pnlid, "edtcard", QRect(160, 187, 180, 24));
    edtcard->setMaxLength(19);
    Caption(pnlid, QStringLiteral("16-19位数字，请填写银行借记卡号"), 350, 190);
    Caption(pnlid, QStringLiteral("Vornex登录密码："), 40, 224);
    edtbankpwd = box(pnlid, "edtbankpwd", QRect(160, 221, 180, 24));
    edtbankpwd->setEchoMode(QLineEdit::Password);
    Caption(pnlid, QStringLiteral("请勿输入银行卡密码"), 350, 224);
    btnsavecard = MakeButton(pnlid, "btnsavecard", QStringLiteral(" 保 存 "), QRect(160, 266, 80, 28));
    connect(btnchoosebank, &QPushButton::clicked, this, &TfmAccount::btnchoosebankClick);
    connect(btnsavecard, &QPushButton::clicked, this, &TfmAccount::btnsavecardClick);
    pnlid->hide();
    return w;
}

QWidget* TfmAccount::BuildPartnerPage()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tspartner"));
    auto* sites = new QGroupBox(QStringLiteral("请选择绑定网站"), w);
    sites->setObjectName(QStringLiteral("rgsite"));
    sites->setGeometry(40, 20, 600, 56);
    // Three columns; one site offered.
    rbsite0 = MakeRadio(sites, "rbsite0", QStringLiteral("彩票Pelmora"), QRect(16, 24, 180, 20));
    rbsite0->setChecked(true);
    connect(rbsite0, &QRadioButton::clicked, this, [this] { ShowPartnerSite(0); });
    lblsiteuser = Caption(w, SiteUserCaption(0), 40, 102, 120, "lblsiteuser");
    edtsiteuser = new QLineEdit(w);
    edtsiteuser->setObjectName(QStringLiteral("edtsiteuser"));
    edtsiteuser->setMaxLength(50);
    edtsiteuser->setGeometry(160, 99, 180, 24);
    btnbind = MakeButton(w, "btnbind", QStringLiteral("绑定"), QRect(160, 140, 80, 28));
    btnhemailog = MakeButton(w, "btnhemailog", QStringLiteral("合买记录"), QRect(260, 140, 80, 28));
    connect(btnbind, &QPushButton::clicked, this, &TfmAccount::btnbindClick);
    connect(btnhemailog, &QPushButton::clicked, this, [this] { TfmHemailog::Execute(this); });
    return w;
}

QWidget* TfmAccount::BuildVoucherPage()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tsvoucher"));
    Caption(w, QStringLiteral("彩金券激活码："), 40, 42);
    edtcjcode = new QLineEdit(w);
    edtcjcode->setObjectName(QStringLiteral("edtcjcode"));
    edtcjcode->setMaxLength(13);
    edtcjcode->setGeometry(140, 39, 200, 24);
    Caption(w, QStringLiteral("13位有效字符（包括英文字母和数字）"), 350, 42);
    btnactivate = MakeButton(w, "btnactivate", QStringLiteral("确 定"), QRect(140, 76, 80, 26));
    int y = 130;
    for (const QString& note :
         {QStringLiteral("注：彩金券只能用于购彩和购买Fenlo币，不可提现。"), QStringLiteral("彩金券获得方式：通过Vornex活动获得。"),
          QStringLiteral("彩金券说明：彩金券可用于购买彩票、Fenlo币，但不可以提现，获得彩金券后需要激活才能使用。"),
          QStringLiteral("购买彩票、Fenlo币时，若账户上有彩金余额，先扣除所有彩金后再扣除现金。")}) {
        Caption(w, note, 40, y);
        y += 26;
    }
    connect(btnactivate, &QPushButton::clicked, this, &TfmAccount::btnactivateClick);
    return w;
}

QWidget* TfmAccount::BuildExperiencePage()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tsexperience"));
    Caption(w, QStringLiteral("最后更新日期："), 10, 10);
    lblexpdate = Caption(w, QString(), 100, 10, 220, "lblexpdate");
    Caption(w, QStringLiteral("（只有中奖排行榜前10名用户才有资格发经验分享，包括总排行榜、月排行榜和周排行榜）"), 10, 34);
    const QString names[] = {QStringLiteral("北单"), QStringLiteral("任九"), QStringLiteral("竞彩")};
    const int lotteries[] = {1, 20, 10};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* rb = MakeRadio(w, i == 0 ? "rbexp1" : i == 1 ? "rbexp2" : "rbexp3", names[i],
                                     QRect(10 + 70 * i, 58, 64, 20));
        rbexp[size_t(i)] = rb;
        const int lt = lotteries[i];
        connect(rb, &QRadioButton::toggled, this, [this, lt](bool on) {
            if (on)
                LoadExperience(lt);
        });
    }
    Caption(w, QStringLiteral("在使用Vornex软件过程中，您如果有好的经验可以分享给大家哦！分享经验可以获得Fenlo币收入，70%归您！"), 10, 84);
    Caption(w, QStringLiteral("您的辉煌战绩/您的经验："), 10, 108);
    Caption(w, QStringLiteral("（一般都要对场次选择、过滤比例等做一些分析，必须大于200字）"), 160, 108);
    mmexp = new QPlainTextEdit(w);
    mmexp->setObjectName(QStringLiteral("mmexp"));
    mmexp->setGeometry(10, 130, 685, 180);
    Caption(w, QStringLiteral("备注：请认真填写您的战绩和经验，一旦发现有糊弄用户之嫌，公司有权随时取消您的发经验资格。"), 10, 316);
    btnexpsave = MakeButton(w, "btnexpsave", QStringLiteral(" 保 存 "), QRect(250, 344, 80, 26));
    btnexpcancel = MakeButton(w, "btnexpcancel", QStringLiteral(" 取 消 "), QRect(350, 344, 80, 26));
    connect(btnexpsave, &QPushButton::clicked, this, &TfmAccount::btnexpsaveClick);
    connect(btnexpcancel, &QPushButton::clicked, this, &TfmAccount::reject);
    return w;
}

void TfmAccount::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    if (FShown)
        return;
    FShown = true;
    GetAccountInfo();
    LoadAwardTask();
}

bool TfmAccount::eventFilter(QObject* watched, QEvent* e)
{
    const bool enter = e->type() == QEvent::Enter;
    if (!enter && e->type() != QEvent::Leave)
        return TfrmBase::eventFilter(watched, e);
    QWidget* hover = nullptr;
    if (watched == btnaccdetail) {
        hover = AccDetailForm;
    } else {
        for (int i = 0; i < 3; ++i)
            if (watched == btnvip[size_t(i)]) {
                hover = VipMoveForm;
                if (enter)
                    VipMoveForm->SetLines(VipBenefitLines(i + 1, VipLevel, VipLevelCfg));
            }
    }
    if (hover) {
        if (enter)
            ShowBesidePointer(hover, static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
        else
            hover->hide();
    }
    return TfrmBase::eventFilter(watched, e);
}

void TfmAccount::WaitWithButton(QWidget* button, TReqThread* job)
{
    button->setEnabled(false);
    Busy(true);
    QPointer<TfmAccount> self(this);
    RunRequestAndWait(job);
    if (!self)
        return;
    Busy(false);
    button->setEnabled(true);
}

void TfmAccount::Busy(bool on)
{
    FBusy = std::max(0, FBusy + (on ? 1 : -1));
    setWaitCursor(FBusy > 0);
}

void TfmAccount::CloseOnFailure(const QString& error)
{
    FClosed = true;
    ShowErrorBox(this, error);
    reject();
}

// ---- account information -------------------------------------------------------------------

void TfmAccount::GetAccountInfo()
{
    Busy(true);
    auto* job = TBalances::Get().Read(this, TBalances::TRead::All, [this](const TBalanceResult& r) {
        Busy(false);
        ShowAccountInfo(r);
    });
    job->Run();
}

void TfmAccount::ShowBalances()
{
    lblfl->setText(FormatMoney(CurUser.FL, 0));
    lblrmb->setText(FormatMoney(CurUser.RMB + CurUser.CJB, 2));
}

void TfmAccount::ShowAccountInfo(const TBalanceResult& info)
{
    if (!info.ok) {
        CloseOnFailure(info.error);
        return;
    }
    AccountInfo = info;
    ShowBalances();
    ShowVip(info.levelVip, info.jyz);
    lblusername->setText(CurUser.UserName);
    ShowProfile(info);
    CurUser.VipLevel = info.levelVip;
    if (TLotteryHost* host = LotteryHost())
        host->refreshBalance();
    QPointer<TfmAccount> self(this);
    Load(CashKind);
    if (!self || FClosed)
        return;
    if (rbexp[0]->isChecked())
        LoadExperience(1);
    else
        rbexp[0]->setChecked(true);
}

void TfmAccount::ShowVip(int level, double experience)
{
    VipLevel = level;
    const int shown = std::clamp(level, 0, 7);
    for (int i = 0; i < 8; ++i)
        imgvip[size_t(i)]->setVisible(i == shown);
    tbvip->setValue(VipTrackValue(level, experience, VipLevelCfg));
    lbljyz->setText(QStringLiteral("当前经验值：%1").arg(experience, 0, 'f', 0));
    SetSkin(btnvip[0], level > 0 ? QStringLiteral("buttonvip1") : QStringLiteral("buttonnovip1"));
    SetSkin(btnvip[1], level > 3 ? QStringLiteral("buttonvip2") : QStringLiteral("buttonnovip2"));
    SetSkin(btnvip[2], level > 2 ? QStringLiteral("buttonvip3") : QStringLiteral("buttonnovip3"));
}

void TfmAccount::LoadAwardTask()
{
    RunRequestAndWait(Tasks::GetTasks(this, [this](const TTaskResult& r) {
        if (r.ok)
            img1->setVisible(r.taskStatus != 0);
    }));
}

// ---- tabs ----------------------------------------------------------------------------------

void TfmAccount::pg1Change(int index)
{
    if (index < 0 || index >= PageCount)
        return;
    pgc->setCurrentIndex(index);
    switch (index) {
    case pgCash:
        RestartRecords(CashKind);
        break;
    case pgCoins:
        RestartRecords(CoinKind);
        break;
    case pgPartner:
        ShowPartnerSite(0);
        break;
    default:
        GetAccountInfo();
        break;
    }
}

// ---- records -------------------------------------------------------------------------------

void TfmAccount::RestartRecords(int kind)
{
    RecordsPage& p = Records(kind);
    p.nav->Reset();
    p.nav->CurPage = 1;
    Load(kind);
}

TRecordsQuery TfmAccount::RecordsQuery(int kind) const
{
    const RecordsPage& p = kind == CashKind ? cash : coins;
    TRecordsQuery q;
    q.type = Account::RecordsTypeOfIndex(p.cblot->currentIndex());
    q.page = std::max(1, p.nav->CurPage);
    q.period = std::clamp(p.cbdt->currentIndex(), 0, 4);
    q.pageSize = RecordsPageSize;
    q.account = kind == CashKind ? 1 : 0;
    return q;
}

void TfmAccount::Load(int kind)
{
    RecordsPage& p = Records(kind);
    p.nav->CurPage = std::max(1, p.nav->CurPage);
    // A load during the wait of another (a page chosen meanwhile) makes the older reply stale.
    p.requests.SelectionChanged();
    const TPageRequestTag tag = p.requests.Tag();
    Busy(true);
    QPointer<TfmAccount> self(this);
    RunRequestAndWait(Account::Records(this, RecordsQuery(kind), [this, kind, tag](const TRecordsResult& r) {
        RecordsReply(kind, tag, r);
    }));
    if (self)
        Busy(false);
}

void TfmAccount::RecordsReply(int kind, const TPageRequestTag& tag, const TRecordsResult& result)
{
    if (!Records(kind).requests.IsCurrent(tag))
        return;
    ShowRecords(kind, result);
}

void TfmAccount::ShowRecords(int kind, const TRecordsResult& r)
{
    if (!r.ok) {
        CloseOnFailure(r.error);
        return;
    }
    RecordsPage& p = Records(kind);
    const bool isCash = kind == CashKind;
    const auto amount = [isCash](double v) {
        return isCash ? FormatMoney(v, 2) + QStringLiteral("元") : FormatMoney(v, 0) + QStringLiteral("Fenlo币");
    };
    if (p.nav->CurPage == 1) {
        const QString unit = isCash ? QStringLiteral("现金") : QStringLiteral("Fenlo币");
        const QString sumWord = isCash ? QStringLiteral("金额") : QStringLiteral("数量");
        p.lblec->setText(QStringLiteral("支出%1笔数合计：%2笔").arg(unit).arg(r.expenseCount));
        p.lblrc->setText(QStringLiteral("收入%1笔数合计：%2笔").arg(unit).arg(r.incomeCount));
        p.lbles->setText(QStringLiteral("支出%1%2合计：%3").arg(unit, sumWord, amount(r.expenseSum)));
        p.lblrs->setText(QStringLiteral("收入%1%2合计：%3").arg(unit, sumWord, amount(r.incomeSum)));
    }
    p.nav->changestate(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)),
                       int(std::clamp<int64_t>(r.count, 0, INT_MAX)));

    QTableWidget* g = p.grid;
    g->clearContents();
    g->setRowCount(MinGridRows);
    g->setRowCount(std::max<int>(MinGridRows, int(r.rows.size()) + 1));
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(kGridHeaders[c]));
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(QColor(0xe8, 0xef, 0xf8));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        g->setItem(0, c, item);
    }
    int row = 1;
    for (const TRecordRow& e : r.rows) {
        const QString cells[] = {e.when, e.kind, amount(e.income), amount(e.expense), amount(e.balance), e.note};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment((c >= 2 && c <= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            g->setItem(row, c, item);
        }
        ++row;
    }
    // The kind column as wide as its longest text ("余额购买Fenlo币"); the remark takes the rest.
    int kindWidth = kGridWidths[1];
    for (int r = 0; r < g->rowCount(); ++r)
        if (const QTableWidgetItem* item = g->item(r, 1))
            kindWidth = std::max(kindWidth, QFontMetrics(item->data(Qt::FontRole).isValid() ? item->font() : g->font())
                                                      .horizontalAdvance(item->text())
                                                  + 12);
    g->setColumnWidth(1, kindWidth);
}

// ---- vouchers ------------------------------------------------------------------------------

void TfmAccount::btnactivateClick()
{
    btnactivate->setEnabled(false);
    auto* job = Account::ActivateVoucher(this, edtcjcode->text(), [this](const TVoucherResult& r) {
        btnactivate->setEnabled(true);
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        TBalances::Get().Take(0, 0, -r.cj);
        ShowHtmlInfoBox(this, QStringLiteral("<FONT color=\"#666666\" >彩金券激活成功，恭喜您获得</FONT><FONT color=\"#CE0000\" ><B>%1</B>"
                                             "</FONT><FONT color=\"#666666\" >元彩金券！</FONT>")
                                  .arg(int64_t(std::floor(r.cj))));
    });
    job->Run();
}

// ---- experience sharing --------------------------------------------------------------------

void TfmAccount::LoadExperience(int lt)
{
    clot = lt;
    FExperience.SelectionChanged();
    const TPageRequestTag tag = FExperience.Tag();
    Busy(true);
    QPointer<TfmAccount> self(this);
    RunRequestAndWait(Account::Experience(this, lt, [this, tag](const TExperienceResult& r) {
        if (!FExperience.IsCurrent(tag))
            return;
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        if (r.dt.isEmpty()) {
            lblexpdate->setText(QStringLiteral("暂无任何经验分享"));
        } else {
            const QDateTime at = ParseDateTime(r.dt, QDateTime());
            lblexpdate->setText(at.isValid() ? DateTimeToText(at) : r.dt);
        }
        mmexp->setPlainText(r.value);
    }));
    if (self)
        Busy(false);
}

void TfmAccount::btnexpsaveClick()
{
    const QString text = mmexp->toPlainText();
    if (ExperienceCharCount(text) < ExperienceMinChars) {
        ShowErrorBox(this, QStringLiteral("您的输入不得少于200字！"));
        mmexp->setFocus();
        return;
    }
    WaitWithButton(btnexpsave, Account::SaveExperience(this, clot, text, [this](const TExperienceResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        lblexpdate->setText(DateTimeToText(GetServerTime()));
        ShowSuccessBox(this, QStringLiteral("保存成功"));
    }));
}

// ---- withdrawal and coin transfer ----------------------------------------------------------

bool TfmAccount::CheckCurPassWord(QString& password)
{
    return TfmInputPwdDialog::Ask(this, QStringLiteral("请输入当前密码:"), password);
}

void TfmAccount::btnpayoutClick()
{
    const TBalanceResult& info = AccountInfo;
    if (info.baddress.isEmpty() || info.baccount.isEmpty()) {
        ShowErrorBox(this, info.baddress.isEmpty() ? QStringLiteral("请您填写开户行地址！") : QStringLiteral("请您填写银行账户号码！"));
        pg1->setCurrentIndex(pgBank);
        return;
    }
    if (info.rname.isEmpty() || info.icard.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请您先完善真实姓名和证件号码信息后再申请提款!\r\n注：真实姓名必须与您提款银行卡开户人姓名一致！"));
        return;
    }
    SMoInfo = true;
    QString password;
    if (!CheckCurPassWord(password))
        return;
    QPointer<TfmPayoutRequest> dlg = new TfmPayoutRequest(nullptr);
    dlg->Fill(MaskTail(info.rname, QStringLiteral("*"), 1), MaskTail(info.icard, QStringLiteral("*"), 4), info.baddress,
              MaskCard(info.baccount), CurUser.RMB, password);
    password.fill(QChar(0));
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    if (result == mrOk)
        GetAccountInfo();
}

void TfmAccount::btntransferClick()
{
    if (TfmFlTransfer::Execute(this) == mrOk)
        GetAccountInfo();
}

// ---- profile, identity and bank card -------------------------------------------------------

void TfmAccount::ShowIdentity(const QString& name, const QString& identity)
{
    FStoredName = name;
    FStoredIcard = identity;
    const QString maskedName = MaskTail(name, QStringLiteral("*"), 1);
    const QString maskedIcard = MaskTail(identity, QStringLiteral("*"), 4);
    const bool hasName = !name.isEmpty();
    const bool hasIcard = !identity.isEmpty();
    realName->setText(maskedName);
    realName->setVisible(hasName);
    realName2->setVisible(!hasName);
    if (!hasName)
        realName2->clear();
    icard->setText(maskedIcard);
    icard->setVisible(hasIcard);
    icard2->setVisible(!hasIcard);
    if (!hasIcard)
        icard2->clear();
    pnlid->setVisible(hasName);
    pnlnoid->setVisible(!hasName);
    edtbankname->setText(maskedName);
    edtbankicard->setText(maskedIcard);
}

void TfmAccount::ShowProfile(const TBalanceResult& info)
{
    lblprofileuser->setText(CurUser.UserName);
    lblemail->setText(info.mail);
    lblmobile->setText(info.mobile);
    SetEmailBound(info.task2);
    SetMobileBound(info.task1);
    edtqq->setText(info.qq);
    BankCode = info.bname;
    edtbank->setText(BankNameOfCode(info.bname));
    edtbranch->setText(info.baddress);
    edtcard->setText(MaskCard(info.baccount));
    ShowIdentity(info.rname, info.icard);
}

namespace {
// The identity checks of the profile and the identity panel; empty when they pass.
QString IdentityRefusal(const QString* name, const QString* identity)
{
    if (name && name->trimmed().isEmpty())
        return QStringLiteral("真实姓名不允许为空！");
    if (identity && identity->trimmed().isEmpty())
        return QStringLiteral("身份证号码不允许为空！");
    if (identity && identity->trimmed().size() != 15 && identity->trimmed().size() != 18)
        return QStringLiteral("请输入您的有效身份证号码（15或18位）！");
    return QString();
}

const QString kIdentityOnce = QStringLiteral("真实姓名一旦填写无法修改，请您务必正确填写!");
}

void TfmAccount::btnsaveprofileClick()
{
    SMoInfo = false;
    ModifyProfiles();
}

bool TfmAccount::ModifyProfiles()
{
    const bool newName = !realName2->isHidden();
    const bool newIcard = !icard2->isHidden();
    const QString name = realName2->text().trimmed();
    const QString identity = icard2->text().trimmed();
    if (const QString why = IdentityRefusal(newName ? &name : nullptr, newIcard ? &identity : nullptr); !why.isEmpty()) {
        ShowErrorBox(this, why);
        (newName && name.isEmpty() ? realName2 : icard2)->setFocus();
        return false;
    }
    if ((newName || newIcard) && ShowYesNoBox(this, kIdentityOnce) != mrYes)
        return false;
    const QString qqText = edtqq->text().trimmed();
    if (!qqText.isEmpty() && !IsValidQQ(qqText)) {
        ShowErrorBox(this, QStringLiteral("您输入的QQ格式不正确，请重新输入！"));
        edtqq->setFocus();
        return false;
    }
    TProfileForm form;
    if (!CheckCurPassWord(form.password))
        return false;
    if (newName)
        form.rname = name;
    if (newIcard)
        form.icard = identity;
    // A QQ number passes 32 bits: read as 64 bits, sent as a double.
    bool isNumber = false;
    const qlonglong qq = qqText.toLongLong(&isNumber);
    form.qq = isNumber ? double(qq) : 0;
    btnsaveprofile->setEnabled(false);
    Busy(true);
    auto* job = Account::SaveProfile(this, form, [this](const TAccountChangeResult& r) {
        Busy(false);
        btnsaveprofile->setEnabled(true);
        if (!r.ok) {
            ShowErrorBox(this, QStringLiteral("资料修改失败！"), r.error);
            return;
        }
        if (SMoInfo)
            return;
        ShowSuccessBox(this, QStringLiteral("资料修改成功！"));
        GetAccountInfo();
    });
    form.password.fill(QChar(0));
    job->Run();
    return true;
}

void TfmAccount::btnsaveidClick()
{
    const QString name = edtidname->text().trimmed();
    const QString identity = edtidcard->text().trimmed();
    if (const QString why = IdentityRefusal(&name, &identity); !why.isEmpty()) {
        ShowErrorBox(this, why);
        (name.isEmpty() ? edtidname : edtidcard)->setFocus();
        return;
    }
    if (ShowYesNoBox(this, kIdentityOnce) != mrYes)
        return;
    WaitWithButton(btnsaveid, Account::SaveIdentity(this, name, identity, [this, name, identity](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, QStringLiteral("用户真实身份信息保存失败！"), r.error);
            return;
        }
        ShowIdentity(name, identity);
        AccountInfo.rname = name;
        AccountInfo.icard = identity;
        ShowSuccessBox(this, QStringLiteral("用户真实身份信息保存成功！"));
    }));
}

void TfmAccount::btnchoosebankClick()
{
    QPointer<Tfmbank> dlg = new Tfmbank(this);
    dlg->faBankShow->SetActiveCode(BankCode);
    const int result = UiServices::instance().execDialog(dlg);
    if (dlg && result == mrOk && !dlg->FBankCode.isEmpty()) {
        BankCode = dlg->FBankCode;
        edtbank->setText(BankNameOfCode(BankCode));
    }
    delete dlg.data();
}

void TfmAccount::btnsavecardClick()
{
    const QString number = edtcard->text().trimmed();
    if (number.size() < 16 || number.size() > 19 || !IsValidBankCard(number)) {
        ShowErrorBox(this, QStringLiteral("请输入16-19位有效卡号！"));
        edtcard->setFocus();
        return;
    }
    if (edtbankpwd->text().isEmpty()) {
        ShowErrorBox(this, QStringLiteral("您输入的密码不正确，请重新输入！"));
        edtbankpwd->setFocus();
        return;
    }
    TBankCardForm form{BankCodeOfName(edtbank->text()), edtbranch->text().trimmed(), number, edtbankpwd->text()};
    edtbankpwd->clear();
    // The answer keeps the card, never the password.
    TBankCardForm card = form;
    card.password.clear();
    WaitWithButton(btnsavecard, Account::SaveBankCard(this, form, [this, card](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, QStringLiteral("银行卡绑定失败！"), r.error);
            return;
        }
        BankCode = card.bankCode;
        AccountInfo.bname = card.bankCode;
        AccountInfo.baddress = card.branch;
        AccountInfo.baccount = card.cardNumber;
        edtcard->setText(MaskCard(card.cardNumber));
        ShowSuccessBox(this, QStringLiteral("您的银行卡绑定成功！"));
    }));
    form.password.fill(QChar(0));
}

// ---- mobile number and e-mail --------------------------------------------------------------

void TfmAccount::SetMobileBound(bool bound)
{
    MobileTag = bound ? 0 : 1;
    spsknbtnmobile->setText(bound ? QStringLiteral("修改") : QStringLiteral("绑定"));
}

void TfmAccount::SetEmailBound(bool bound)
{
    EmailTag = bound ? 0 : 1;
    spsknbtnemail->setText(bound ? QStringLiteral("修改") : QStringLiteral("绑定"));
    // The box goes without handing its focus on to the next box (the QQ number).
    if (edtemail->hasFocus()) {
        if (spsknbtnemail->focusPolicy() != Qt::NoFocus)
            spsknbtnemail->setFocus();
        else
            edtemail->clearFocus();
    }
    edtemail->hide();
    lblemail->show();
}

void TfmAccount::spsknbtnmobileClick()
{
    if (!pnlmobile->isHidden())
        return;
    edtmobile->setText(lblmobile->text());
    edtcode->clear();
    btngetcode->setText(QStringLiteral("点击获取验证码"));
    btngetcode->setEnabled(true);
    Fverphone.clear();
    Fvercode.clear();
    pnlmobile->show();
}

void TfmAccount::btngetcodeClick()
{
    const QString number = edtmobile->text().trimmed();
    if (!IsValidMobile(number)) {
        ShowErrorBox(this, QStringLiteral(" 请输入有效手机号码！"));
        edtmobile->setFocus();
        return;
    }
    Fvercode = RandomDigits(4);
    Fverphone = number;
    btngetcode->setEnabled(false);
    auto* job = Account::SendSmsCode(this, TSmsCodeForm{number, Fvercode, MobileTag == 1}, [this](const TAccountChangeResult& r) {
        if (!r.ok) {
            btngetcode->setEnabled(true);
            ShowErrorBox(this, r.error);
            return;
        }
        ShowSuccessBox(this, QStringLiteral("验证码已发送到您的手机，请查收！"));
        Fverdatetime = GetServerTime();
        btngetcode->setText(QStringLiteral("(%1秒)重新获取").arg(TimeShowSeconds));
        btngetcode->setEnabled(false);
        TTimeShow::Stop(FTimeShow);
        FTimeShow = TTimeShow::Start(this, TimeShowSeconds, TimeShowTickMs);
        TTimeShow::WaitFor(FTimeShow);
    });
    job->Run();
}

void TfmAccount::btnconfirmmobileClick()
{
    const QString code = edtcode->text().trimmed();
    const QString number = edtmobile->text().trimmed();
    QString refusal;
    if (code.isEmpty())
        refusal = QStringLiteral("验证码不能为空，请输入4位有效数字！");
    else if (code != Fvercode)
        refusal = QStringLiteral("您的验证码输入不正确，请重新输入！");
    else if (!Fverdatetime.isValid() || Fverdatetime.secsTo(GetServerTime()) > VerCodeSeconds)
        refusal = QStringLiteral("您的验证码已失效(超过5分钟)，请重新获取新的验证码！");
    else if (number != Fverphone)
        refusal = QStringLiteral("您输入的验证码与手机号码不匹配，请重新输入！");
    if (!refusal.isEmpty()) {
        ShowErrorBox(this, refusal);
        (code.isEmpty() || code != Fvercode ? edtcode : edtmobile)->setFocus();
        return;
    }
    const bool binding = MobileTag == 1;
    WaitWithButton(btnconfirmmobile, Account::BindMobile(this, TMobileBindForm{number, code, binding}, [this, number, binding](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, binding ? QStringLiteral("您的手机号码绑定失败！") : QStringLiteral("您的手机号码修改失败！"), r.error);
            return;
        }
        // The label and the panel change only once the service has taken the number.
        lblmobile->setText(number);
        AccountInfo.mobile = number;
        AccountInfo.task1 = true;
        pnlmobile->hide();
        if (binding) {
            SetMobileBound(true);
            ShowSuccessBox(this, QStringLiteral("您的手机号码绑定成功！"));
        } else {
            ShowSuccessBox(this, QStringLiteral("您的手机号码修改成功！"));
        }
    }));
}

void TfmAccount::spsknbtnemailClick()
{
    if (EmailTag == 0 || EmailTag == 1) {
        edtemail->setText(lblemail->text());
        lblemail->hide();
        edtemail->show();
        edtemail->setFocus();
        spsknbtnemail->setText(QStringLiteral("确定"));
        EmailTag = EmailTag == 0 ? 2 : 3;
        return;
    }
    const QString email = edtemail->text().trimmed();
    if (email.isEmpty() || !IsValidEmail(email)) {
        ShowErrorBox(this, email.isEmpty() ? QStringLiteral("邮箱地址不能为空，请输入邮箱地址！")
                                           : QStringLiteral("您输入的邮箱格式不正确，请重新输入！"));
        edtemail->setFocus();
        return;
    }
    const bool binding = EmailTag == 3;
    WaitWithButton(spsknbtnemail, Account::BindEmail(this, TEmailBindForm{email, binding, CurUser.UserName}, [this, email, binding](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, binding ? QStringLiteral("您的邮箱地址绑定失败！") : QStringLiteral("您的邮箱地址修改失败！"), r.error);
            return;
        }
        ShowSuccessBox(this, QStringLiteral("已经发送验证邮件去您的邮箱"), QStringLiteral("请去邮箱点击验证！"));
        lblemail->setText(email);
        SetEmailBound(true);
    }));
}

// ---- partner binding -----------------------------------------------------------------------

QString TfmAccount::SiteUserCaption(int site)
{
    switch (site) {
    case 1: return QStringLiteral("爱彩票用户名：");
    case 2: return QStringLiteral("菠菜娃娃用户名：");
    default: return QStringLiteral("Pelmora用户名：");
    }
}

void TfmAccount::ShowPartnerSite(int site)
{
    if (site < 0 || site >= int(BoundSiteUsers.size()))
        return;
    lblsiteuser->setText(SiteUserCaption(site));
    btnbind->setEnabled(false);
    Busy(true);
    QPointer<TfmAccount> self(this);
    LoadBoundSiteUser(site);
    if (!self)
        return;
    Busy(false);
    const QString name = BoundSiteUsers[size_t(site)];
    edtsiteuser->setText(name);
    edtsiteuser->setReadOnly(!name.isEmpty());
    btnbind->setEnabled(name.isEmpty());
}

void TfmAccount::btnbindClick()
{
    const QString name = edtsiteuser->text().trimmed();
    if (name.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("绑定用户名不能为空，请输入！"));
        edtsiteuser->setFocus();
        return;
    }
    btnbind->setEnabled(false);
    Busy(true);
    auto* job = Partner::Bind(this, CurUser.UserName, name, [this](const TBindResult& r) {
        Busy(false);
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            reject();
            return;
        }
        reject();
        // Only an http or https address opens.
        OpenInBrowser(r.dirUrl, parentWidget());
    });
    job->Run();
}
