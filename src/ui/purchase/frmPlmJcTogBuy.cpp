/*
 * Lets the user set up a syndicate purchase and places it in two steps, the project at the partner
 * site and then the plan at the service. Prepare fills the match grid and the code lines, and
 * initGUI must follow because it uses the names gathered there. Changes run down one chain,
 * MultipleChanged to SharesChanged to SubscriptionLeft to BaodiLeft, each correcting its own input
 * before the next reads it. btnokClick checks the user and the coins, then calls submit and
 * saveplan; xDid remembers an accepted project so that a retry repeats only the save. The virtual
 * methods let a derived window change the form, the figures and the save.
 */
#include "ui/purchase/frmPlmJcTogBuy.h"
#include "ui/kit/uUserBound.h"

#include "api/Partner.h"
#include "api/Plans.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/dcJson.h"
#include "base/wire/JsonRead.h"
#include "lottery/uDcCode.h"
#include "lottery/uDcList.h"
#include "lottery/uJcCode.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPartnerProtocol.h"
#include "lottery/uR9Code.h"
#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/frmwaiting.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/purchase/uDgConfirmKit.h"
#include "ui/purchase/uLoadBindName.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr int kTogBuyWidth = 870;
constexpr int ClientHeight = 712;
// The edit accepts six digits, so up to 999999 can be typed; Multiple() cuts that to this limit.
constexpr int64_t MaxMultiple = 100000;
constexpr int CaptionWidth = 100;
// Captions end at 15 + 100 = 115, which leaves 5 pixels before the values.
constexpr int ValueLeft = 120;

QString Money2(double v)
{
    return FormatMoney(v, 2, false);
}

// Lays the widgets left to right from x on one 24-pixel line, each after the one before; a
// taller one hangs from the line's top.
void Flow(int x, int y, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) {
        // Labels are always fitted to their text. Other controls are measured only if they have no
        // width yet, so edits keep the size given to them.
        if (w->width() <= 0 || qobject_cast<QLabel*>(w))
            w->adjustSize();
        w->move(x, y + std::max(0, (24 - w->height()) / 2));
        x += w->width() + 4;
    }
}

QLabel* Text(QWidget* parent, const QString& text, const char* name = nullptr)
{
    QLabel* l = MakeLabel(parent, text, QRect(), name);
    l->adjustSize();
    return l;
}

// A value label, as wide as its text (TfmPlmJcTogBuy::SetValue).
QLabel* Value(QWidget* parent, const char* name)
{
    QLabel* l = MakeLabel(parent, QStringLiteral("0"), QRect(), name);
    l->adjustSize();
    return l;
}

// An edit of up to digits digits; with noLeadingZero a first digit of 0 cannot be typed.
QLineEdit* DigitsEdit(QWidget* parent, const char* name, int digits, int width, bool noLeadingZero = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // With six digits and no leading zero the pattern is ([1-9]\d{0,5})?, which accepts an empty
    // edit and 1 to 999999. Empty must stay valid, or the user could not clear the edit. The
    // validator limits typing, not setText.
    const QString pattern = noLeadingZero ? QStringLiteral("([1-9]\\d{0,%1})?").arg(digits - 1)
                                          : QStringLiteral("\\d{0,%1}").arg(digits);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    e->resize(width, 22);
    return e;
}

// A row's caption in the left column ("方案发起人：").
void Caption(QWidget* parent, const QString& text, int y)
{
    QLabel* l = MakeLabel(parent, text, QRect(15, y + 2, CaptionWidth, 20));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The picks of one selection item as the grid shows them.
QString PickText(const QString& picks)
{
    // Picks are looked up one by one, so the words come in a fixed order and other characters are
    // ignored: "13/T" gives "胜 平 ".
    QString out;
    if (picks.contains(u'3'))
        out += QStringLiteral("胜 ");
    if (picks.contains(u'1'))
        out += QStringLiteral("平 ");
    if (picks.contains(u'0'))
        out += QStringLiteral("负 ");
    return out;
}

// The fallback stands in for an empty or unreadable edit, and each caller chooses the one that
// suits its rule.
int64_t ReadWhole(const QLineEdit* e, int64_t fallback)
{
    bool ok = false;
    const int64_t v = e->text().trimmed().toLongLong(&ok);
    return ok ? v : fallback;
}

QString WeekdayLabel(int32_t index)
{
    static const char* const days[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    const QString number = QString::number(index);
    // The first digit is the weekday and up to three digits after it are the match number: 3012
    // gives "周三012". A first digit outside 1 to 7 leaves the weekday out.
    const int day = number.isEmpty() ? 0 : number[0].digitValue();
    return (day >= 1 && day <= 7 ? QString::fromUtf8(days[day - 1]) : QString()) + number.mid(1, 3);
}

// The read-only window of "显示号码".
void ShowCodeLines(QWidget* owner, const QStringList& lines)
{
    // The box lives on the stack, which works because execDialog returns only after it has been
    // closed.
    TfrmBase box(owner);
    box.setObjectName(QStringLiteral("fmPlmCodes"));
    box.setWindowTitle(QStringLiteral("投注号码"));
    auto* text = new QPlainTextEdit(box.clientArea());
    text->setObjectName(QStringLiteral("memcodes"));
    text->setReadOnly(true);
    text->setGeometry(10, 10, 480, 330);
    text->setPlainText(lines.join(u'\n'));
    box.btnok->setGeometry(200, 350, 100, 28);
    box.btncancel->hide();
    box.setClientSize(500, 390);
    UiServices::instance().execDialog(&box);
}

// The modal result given to the details button, by which ShowSyndicateDone recognises that button.
constexpr int DetailResult = 100;
} // namespace

// =============================================================================================

void TfmPlmJcTogBuy::SetValue(QLabel* value, const QString& text)
{
    const int before = value->width();
    value->setText(text);
    value->adjustSize();
    // Neighbours to the right on the same row move by the change in width: a label growing from 20
    // to 44 pixels pushes them by 24. Writing such a value with plain setText would leave it cut
    // off or overlapping.
    const int shift = value->width() - before;
    if (shift == 0 || !value->parentWidget())
        return;
    for (QWidget* w : value->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != value && w->x() > value->x() && std::abs(w->y() - value->y()) < 12)
            w->move(w->x() + shift, w->y());
}

TfmPlmJcTogBuy::TfmPlmJcTogBuy(QWidget* AOwner) : TfrmBase(AOwner)
{
    setObjectName(QStringLiteral("fmPlmJcTogBuy"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("发起合买"));
    setStyleSheet(DgConfirmStyle());
    QWidget* c = clientArea();

    grdmatch = new QTableWidget(0, 4, c);
    grdmatch->setObjectName(QStringLiteral("grdmatch"));
    grdmatch->setHorizontalHeaderLabels({QStringLiteral("场次"), QStringLiteral("对阵"), QStringLiteral("投注内容"),
                                         QStringLiteral("胆")});
    // The columns add up to 836 pixels and so fit the 840-pixel grid.
    const int widths[] = {81, 364, 287, 104};
    for (int i = 0; i < 4; ++i)
        grdmatch->setColumnWidth(i, widths[i]);
    grdmatch->verticalHeader()->hide();
    grdmatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdmatch->setSelectionMode(QAbstractItemView::NoSelection);
    grdmatch->setFocusPolicy(Qt::NoFocus);
    grdmatch->setGeometry(15, 8, 840, 140);
    MakeLabel(c, QStringLiteral("注:过关固定奖金仅供参考，实际奖金以出票时官方开出的奖金为准"), QRect(15, 152, 600, 20), "lblnote");
    lblsummary = MakeLabel(c, QString(), QRect(15, 174, 640, 20), "lblsummary");
    btnshowcode = MakeButton(c, "btnshowcode", QStringLiteral("显示号码"), QRect(765, 172, 90, 24), QStringLiteral("button"));

    // y runs down the form and each row adds its own height, so a change to one row shifts the
    // rows below it.
    int y = 204;
    Caption(c, QStringLiteral("方案发起人："), y);
    lbluser = MakeLabel(c, QString(), QRect(ValueLeft, y + 2, 300, 20), "lbluser");
    y += 30;
    Caption(c, QStringLiteral("方案金额："), y);
    lblplanmoney = Value(c, "lblplanmoney");
    Flow(ValueLeft, y, {lblplanmoney, Text(c, QStringLiteral("元"))});
    y += 30;
    Caption(c, QStringLiteral("方案倍数："), y);
    edtmultiple = DigitsEdit(c, "edtmultiple", 6, 70, true);
    lbltotal = Value(c, "lbltotal");
    lblcoins = Value(c, "lblcoins");
    Flow(ValueLeft, y, {Text(c, QStringLiteral("倍数：")), edtmultiple, Text(c, QStringLiteral("倍 （倍数必须为1到100000的整数）")),
                        Text(c, QStringLiteral("总金额 ￥")), lbltotal, Text(c, QStringLiteral("元 Fenlo币：")), lblcoins});
    y += 30;
    Caption(c, QStringLiteral("分成份数："), y);
    edtshares = DigitsEdit(c, "edtshares", 12, 90);
    // The shares cannot be typed; they follow from the bets and the multiple in MultipleChanged.
    edtshares->setReadOnly(true);
    lblshareprice = Value(c, "lblshareprice");
    Flow(ValueLeft, y, {edtshares, Text(c, QStringLiteral("份 每份：")), lblshareprice, Text(c, QStringLiteral("元"))});
    y += 30;
    Caption(c, QStringLiteral("是否公开："), y);
    grppublic = new QButtonGroup(this);
    const QString publicTexts[] = {QStringLiteral("上传即公开"), QStringLiteral("截止后公开"),
                                   QStringLiteral("仅对跟单者公开(上传即公开)"), QStringLiteral("仅对跟单者公开(截止后公开)")};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "rbpublic" + QByteArray::number(i);
        SkinCheckBox* rb = DgOption(c, name.constData(), publicTexts[i], ValueLeft + (i % 2) * 260, y + 2 + (i / 2) * 22, false);
        // The button ids 0 to 3 are the values Inputs reports as showChoice, so the order of the
        // texts matters. They stand two to a row: id 3 lands at x 120 + 260 and 22 pixels lower.
        grppublic->addButton(rb, i);
    }
    y += 52;
    Caption(c, QStringLiteral("发起认购："), y);
    edtsub = DigitsEdit(c, "edtsub", 12, 80);
    lblsubpercent = Value(c, "lblsubpercent");
    lblsubmoney = Value(c, "lblsubmoney");
    Flow(ValueLeft, y, {Text(c, QStringLiteral("您的方案您想认购")), edtsub, Text(c, QStringLiteral("份，约（")), lblsubpercent,
                        Text(c, QStringLiteral("），认购金额：")), lblsubmoney, Text(c, QStringLiteral("元"))});
    y += 30;
    Caption(c, QStringLiteral("是否保底："), y);
    chkbaodi = DgOption(c, "chkbaodi", QStringLiteral("是"), 0, 0, false);
    edtbaodi = DigitsEdit(c, "edtbaodi", 12, 80);
    // Locked until the box is ticked; BaodiClicked switches it.
    edtbaodi->setReadOnly(true);
    lblbaodipercent = Value(c, "lblbaodipercent");
    lblbaodimoney = Value(c, "lblbaodimoney");
    Flow(ValueLeft, y, {chkbaodi, Text(c, QStringLiteral("我要保底")), edtbaodi, Text(c, QStringLiteral("份，约（")), lblbaodipercent,
                        Text(c, QStringLiteral("%），保底金额：")), lblbaodimoney, Text(c, QStringLiteral("元"))});
    MakeLabel(c, QStringLiteral("注：冻结资金将在网站合买截止销售时，根据该方案的销售情况，返还到您的预付款中。"),
              QRect(ValueLeft, y + 26, 700, 18), "lblbaodinote1");
    MakeLabel(c, QStringLiteral("保底就是截止后，系统将会以保底金额进行认购，以最大限度保证方案满员。"),
              QRect(ValueLeft, y + 44, 700, 18), "lblbaodinote2");
    y += 70;
    Caption(c, QStringLiteral("提成比例："), y);
    grproyalty = new QButtonGroup(this);
    SkinCheckBox* rbnet = DgOption(c, "rbroyalty0", QStringLiteral("净利润的10%"), 0, 0, false);
    SkinCheckBox* rbprize = DgOption(c, "rbroyalty1", QStringLiteral("税后奖金的"), 0, 0, false);
    // Id 0 is the share of the net profit and id 1 the percentage of the prize; RoyaltyChanged and
    // Inputs depend on these numbers.
    grproyalty->addButton(rbnet, 0);
    grproyalty->addButton(rbprize, 1);
    cbbscale = new QComboBox(c);
    cbbscale->setObjectName(QStringLiteral("cbbscale"));
    cbbscale->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    cbbscale->resize(50, 22);
    Flow(ValueLeft, y, {rbnet, rbprize, cbbscale, Text(c, QStringLiteral("%"))});
    MakeLabel(c, QStringLiteral("注：(税后奖金 - 提成金额 > 本金，否则发起人不提成。)"), QRect(ValueLeft, y + 26, 600, 18), "lblroyaltynote");
    y += 50;
    Caption(c, QStringLiteral("方案宣传信息："), y);
    edttitle = new QLineEdit(c);
    edttitle->setObjectName(QStringLiteral("edttitle"));
    edttitle->resize(400, 22);
    Flow(ValueLeft, y, {Text(c, QStringLiteral("方案标题： ")), edttitle});
    memcontent = new QPlainTextEdit(c);
    memcontent->setObjectName(QStringLiteral("memcontent"));
    memcontent->resize(640, 70);
    Flow(ValueLeft, y + 30, {Text(c, QStringLiteral("方案描述： ")), memcontent});
    // The last row starts at 634 and its option at 658, just above the buttons at 712 - 38 = 674.
    // Added rows need a larger ClientHeight.
    y += 108;
    Caption(c, QStringLiteral("确认及购买："), y);
    lblconfirm = MakeLabel(c, QString(), QRect(ValueLeft, y + 2, 500, 20), "lblconfirm");
    chkprotocol = DgOption(c, "chkprotocol", QStringLiteral("我已阅读了《用户合买代购协议》并同意其中条款。"), ValueLeft, y + 24, false);
    chkprotocol->setChecked(true);

    btnok->setText(QStringLiteral("发起合买"));
    // A press must not end the window by itself; it closes with mrOk once the save has succeeded.
    btnok->setModalResult(mrNone);
    btncancel->setText(QStringLiteral("关闭"));
    btnok->setGeometry(kTogBuyWidth / 2 - 110, ClientHeight - 38, 100, 28);
    btncancel->setGeometry(kTogBuyWidth / 2 + 10, ClientHeight - 38, 100, 28);
    setClientSize(kTogBuyWidth, ClientHeight);

    connect(edtmultiple, &QLineEdit::textChanged, this, &TfmPlmJcTogBuy::MultipleChanged);
    // editingFinished comes when the user leaves the edit or presses Enter, not on setText, so the
    // methods below can rewrite their own edits without being called again.
    connect(edtmultiple, &QLineEdit::editingFinished, this, &TfmPlmJcTogBuy::MultipleLeft);
    connect(edtshares, &QLineEdit::textChanged, this, &TfmPlmJcTogBuy::SharesChanged);
    connect(edtsub, &QLineEdit::editingFinished, this, &TfmPlmJcTogBuy::SubscriptionLeft);
    connect(edtbaodi, &QLineEdit::editingFinished, this, &TfmPlmJcTogBuy::BaodiLeft);
    // clicked is not raised by setChecked, so code that changes the box must call BaodiClicked
    // itself, as initGUI does.
    connect(chkbaodi, &QAbstractButton::clicked, this, &TfmPlmJcTogBuy::BaodiClicked);
    connect(grproyalty, &QButtonGroup::idClicked, this, &TfmPlmJcTogBuy::RoyaltyChanged);
    connect(btnok, &QAbstractButton::clicked, this, &TfmPlmJcTogBuy::btnokClick);
    connect(btnshowcode, &QAbstractButton::clicked, this, &TfmPlmJcTogBuy::btnshowcodeClick);
}

TfmPlmJcTogBuy::~TfmPlmJcTogBuy() = default;

// ---- preparation -------------------------------------------------------------------------------

const TDcItem* TfmPlmJcTogBuy::SelectedItem(int k) const
{
    // The ids are 1-based positions: "3" gives Items(2). A bad index, an unreadable id or a
    // position past the end gives null, and callers have to handle that.
    if (!xcuritms || k < 0 || k >= xSelMatchID.size())
        return nullptr;
    bool ok = false;
    const int n = xSelMatchID[k].trimmed().toInt(&ok);
    return ok && n >= 1 && n <= xcuritms->Count() ? xcuritms->Items(n - 1) : nullptr;
}

namespace {
// One grid row and its description line.
void PutRow(QTableWidget* grid, QString& names, const QString& label, const TDcItem* item, const QString& picks,
            bool banker)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    // Without a match the row is still added with blank teams, so that grid rows keep step with
    // xSelMatchID.
    const QString home = item ? item->Hosts : QString();
    const QString away = item ? item->Away : QString();
    const QString cells[] = {label, home + QStringLiteral(" VS ") + away, picks,
                             banker ? QStringLiteral("胆") : QString()};
    for (int col = 0; col < 4; ++col) {
        auto* cell = new QTableWidgetItem(cells[col]);
        cell->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, col, cell);
    }
    // These lines pile up into the match list that initGUI puts into the plan description.
    names += QStringLiteral("第 ") + label + QStringLiteral(" 场") + u'\t' + home + QStringLiteral("   VS   ") + away
             + QStringLiteral("\r\n");
}
} // namespace

void TfmPlmJcTogBuy::initmatchinf()
{
    // The k-th item of the selection text belongs to the k-th chosen match. What follows "=" holds
    // the picks, and a T in it marks a banker: "31T" shows 胜 and 平 with 胆. Rows and names are
    // appended, so this should run once per window.
    const QStringList items = xFcurCode.split(u',');
    for (int k = 0; k < xSelMatchID.size(); ++k) {
        const TDcItem* item = SelectedItem(k);
        const QString part = k < items.size() ? items[k].section(u'=', 1) : QString();
        PutRow(grdmatch, xSelMatchName, item ? WeekdayLabel(item->Index) : QString(), item, PickText(part),
               part.contains(u'T'));
    }
}

void TfmPlmJcTogBuy::initmatchinf1()
{
    // "SPF|bankers$others|N*1": each item "position=picks" among the selected matches.
    std::map<int, std::pair<QString, bool>> byPosition;
    // After marking, a banker's item ends in "/T". An entry "0=3/T" belongs to the first chosen
    // match and shows 胜 with 胆; positions here count from 0, unlike the ids in xSelMatchID.
    const QString marked = MarkDanTuoItems(xFcurCode.section(u'|', 1, 1));
    for (const QString& entry : marked.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int position = entry.section(u'=', 0, 0).toInt(&ok);
        // Entries without a numeric position are dropped, and a chosen match that has no entry
        // gets empty picks.
        if (ok)
            byPosition[position] = {entry.section(u'=', 1), entry.endsWith(QLatin1String("/T"))};
    }
    for (int k = 0; k < xSelMatchID.size(); ++k) {
        const TDcItem* item = SelectedItem(k);
        const auto it = byPosition.find(k);
        const QString picks = it == byPosition.end() ? QString() : it->second.first;
        PutRow(grdmatch, xSelMatchName, item ? QString::number(item->Index) : QString(), item, PickText(picks),
               it != byPosition.end() && it->second.second);
    }
}

void TfmPlmJcTogBuy::initmatchinfr9()
{
    QString rest;
    const QStringList merged = MergeDanTuoCode(xFcurCode, rest).split(u',');
    for (int k = 0; k < xSelMatchID.size(); ++k) {
        const TDcItem* item = SelectedItem(k);
        const int n = xSelMatchID[k].trimmed().toInt();
        // Here the match's own 1-based position selects the item, not its place among the chosen
        // ones: id "5" reads merged[4]. An unreadable id becomes 0 and gives an empty entry.
        const QString entry = n >= 1 && n <= merged.size() ? merged[n - 1] : QString();
        // A 9 in the entry marks the banker; it is taken out before the picks are turned into
        // words.
        PutRow(grdmatch, xSelMatchName, item ? QString::number(item->Index) : QString(), item,
               PickText(QString(entry).remove(u'9')), entry.contains(u'9'));
    }
}

namespace {
// "SPF|key=pick,...|N*1" of one code over the keys of its positions; empty without a pick.
QString PartnerLine(const TCode& code, int len, const QStringList& keys, const QString& tail)
{
    const int n = std::min<int>(len, int(keys.size()));
    // Reserves the size once: 4 characters for "SPF|", the tail, and per position its key plus a
    // comma, "=" and one digit.
    qsizetype size = 4 + tail.size();
    for (int i = 0; i < n; ++i)
        size += keys[i].size() + 3;
    QString line;
    line.reserve(size);
    line += QLatin1String("SPF|");
    bool any = false;
    for (int i = 0; i < n; ++i) {
        // 99 stands for a position without a pick and is left out. Values 3, 99, 1 over keys A, B,
        // C with N = 2 give "SPF|A=3,C=1|2*1".
        if (code[size_t(i)] == 99)
            continue;
        if (any)
            line += u',';
        line += keys[i];
        line += u'=';
        line += QChar(u'0' + code[size_t(i)] % 10);
        any = true;
    }
    // Lets the callers skip a code in which no position has a pick.
    if (!any)
        return QString();
    line += tail;
    return line;
}
} // namespace

void TfmPlmJcTogBuy::initcodeinfo()
{
    FCodeList.clear();
    if (!xCurCode)
        return;
    const QString tail = QStringLiteral("|%1*1").arg(xFilttype);
    const std::span<const TCode> codes = xCurCode->AllCodes();
    int64_t lines = 0;
    // Counts the lines with their repeats; a negative multiple adds nothing.
    for (int32_t i = 0; i < int32_t(codes.size()); ++i)
        lines += std::max<int32_t>(0, xCurCode->MultipleAt(i));
    // The cap bounds only the memory reserved in advance, at 16777216 entries; the list can still
    // grow past it.
    FCodeList.reserve(qsizetype(std::min<int64_t>(lines, 1 << 24)));
    for (int32_t i = 0; i < int32_t(codes.size()); ++i) {
        const QString line = PartnerLine(codes[size_t(i)], xCurCode->Len, xFCurMatcheDTID, tail);
        if (line.isEmpty())
            continue;
        // A multiple is expressed by repetition: a code with a multiple of 3 is listed three
        // times.
        for (int32_t m = xCurCode->MultipleAt(i); m > 0; --m)
            FCodeList.append(line);
    }
}

void TfmPlmJcTogBuy::initcodeinfo1()
{
    xSelMatch.clear();
    for (int k = 0; k < xSelMatchID.size(); ++k) {
        const TDcItem* item = SelectedItem(k);
        // A match that is not found adds an empty key instead of being skipped, because
        // PartnerLine pairs keys with code positions by index.
        xSelMatch << (item ? QString::number(item->Index) : QString());
    }
    FCodeList.clear();
    // Without a code list the keys above are still filled and the lines stay empty.
    if (!xDCurCode)
        return;
    const QString tail = QStringLiteral("|%1*1").arg(xFilttype);
    for (const TCode& code : xDCurCode->AllCodes()) {
        const QString line = PartnerLine(code, xDCurCode->Len, xSelMatch, tail);
        if (!line.isEmpty())
            FCodeList.append(line);
    }
}

void TfmPlmJcTogBuy::initcodeinfor9()
{
    FCodeList.clear();
    if (!xRCurCode)
        return;
    // One line per code, cut to the first 14 characters of its text.
    for (int32_t i = 0; i < xRCurCode->Count(); ++i)
        FCodeList.append(xRCurCode->GetStringCode(i).left(14));
}

// Needs the caller's fields already set. The lists built here go out later through PlaceForm, and
// the names go into the description in initGUI.
void TfmPlmJcTogBuy::Prepare()
{
    if (xcLot == LotKind::DcSpf) {
        initmatchinf1();
        initcodeinfo1();
    } else if (xcLot == LotKind::R9) {
        initmatchinfr9();
        initcodeinfor9();
    } else {
        initmatchinf();
        initcodeinfo();
    }
}

void TfmPlmJcTogBuy::initGUI()
{
    const int64_t bets = Bets();
    lblsummary->setText(QStringLiteral("倍数：%1倍， 过关方式：%2串1， 共%3注， 合计金额：%4元。")
                            .arg(1)
                            .arg(xFilttype)
                            .arg(bets)
                            .arg(bets * 2));
    lbluser->setText(CurUser.UserName);
    grppublic->button(0)->setChecked(true);
    grproyalty->button(1)->setChecked(true);
    cbbscale->setCurrentIndex(0);
    // Setting the button by code does not raise idClicked, so the scale box is brought into line
    // by hand.
    RoyaltyChanged();
    chkbaodi->setChecked(false);
    BaodiClicked();
    SetValue(lblcoins, QString::number(CoinCost()));
    edttitle->setText(QStringLiteral("Vornex软件"));
    memcontent->setPlainText(QStringLiteral("本方案的%1串1场次组合为：\r\n").arg(xFilttype) + xSelMatchName.trimmed());
    {
        // Blocked so that the whole chain of figures runs once, through the direct call below, and
        // not also through textChanged.
        const QSignalBlocker block(edtmultiple);
        edtmultiple->setText(QStringLiteral("1"));
    }
    MultipleChanged();
    // The first subscription is half the bets, which the edit's own rule (at least 1) does not
    // give for a single code.
    const int64_t sub = std::min(bets / 2, bets);
    // Written after MultipleChanged, whose chain would overwrite it. With 7 bets it is 3 shares,
    // about 43 percent and 3 x 2 = 6 yuan; a single bet gives 0.
    edtsub->setText(QString::number(sub));
    SetValue(lblsubpercent, Money2(bets > 0 ? double(sub) * 100 / double(bets) : 0) + u'%');
    SetValue(lblsubmoney, QString::number(sub * 2));
}

// ---- figures and rules -------------------------------------------------------------------------

int64_t TfmPlmJcTogBuy::Multiple() const
{
    // Brings each input into 1 to 100000: an empty edit or 0 counts as 1, and 250000 as 100000.
    const int64_t m = ReadWhole(edtmultiple, 1);
    return m < 1 ? 1 : std::min(m, MaxMultiple);
}

int64_t TfmPlmJcTogBuy::Shares() const
{
    return ReadWhole(edtshares, 0);
}

int64_t TfmPlmJcTogBuy::Subscription() const
{
    return ReadWhole(edtsub, 0);
}

int64_t TfmPlmJcTogBuy::Guarantee() const
{
    // While the box is not ticked the guarantee is 0, whatever the edit holds.
    return chkbaodi->isChecked() ? ReadWhole(edtbaodi, 0) : 0;
}

double TfmPlmJcTogBuy::SharePrice() const
{
    // The price is read back from its label, so that label must hold a bare number. A currency
    // sign or unit in it would make this 0; such marks belong in the labels beside it.
    return lblshareprice->text().toDouble();
}

void TfmPlmJcTogBuy::ShowConfirmLine()
{
    const int64_t bets = Bets(), m = Multiple();
    lblconfirm->setText(QStringLiteral("您选择了%1注， %2倍， %3元。").arg(bets).arg(m).arg(bets * m * 2));
}

void TfmPlmJcTogBuy::MultipleChanged()
{
    // The edit shows the multiple the figures and the purchase use; only while it is empty does
    // it count 1 unseen.
    if (!edtmultiple->text().trimmed().isEmpty() && edtmultiple->text() != QString::number(Multiple())) {
        // Rewriting the edit would call this method again without the blocker.
        const QSignalBlocker block(edtmultiple);
        edtmultiple->setText(QString::number(Multiple()));
    }
    const int64_t bets = Bets(), m = Multiple();
    // Each bet costs 2 yuan: 10 bets at a multiple of 3 make 60 yuan and 30 shares of 2.00.
    const int64_t amount = bets * m * 2;
    SetValue(lbltotal, Money2(double(amount)));
    ShowPlanMoney(amount);
    {
        // SharesChanged listens to this edit and is held back until the share price has been
        // reset; it is called at the end.
        const QSignalBlocker block(edtshares);
        edtshares->setText(QString::number(bets * m));
    }
    SetValue(lblshareprice, QStringLiteral("2.00"));
    ShowConfirmLine();
    SharesChanged();
}

void TfmPlmJcTogBuy::MultipleLeft()
{
    if (edtmultiple->text().trimmed().isEmpty())
        edtmultiple->setText(QString::number(Multiple()));
}

void TfmPlmJcTogBuy::ShowPlanMoney(int64_t amount)
{
    SetValue(lblplanmoney, QString::number(amount));
}

void TfmPlmJcTogBuy::SharesChanged()
{
    const int64_t all = Bets() * Multiple();
    const int64_t amount = all * 2;
    // Keeps the shares between 1 and bets times multiple. The inner max keeps the upper end at 1
    // when there are no bets, so the remainder below never divides by 0.
    const int64_t s = std::max<int64_t>(1, std::min(ReadWhole(edtshares, 1), std::max<int64_t>(all, 1)));
    int64_t shares = all;
    QString price = QStringLiteral("2.00");
    // A share must cost whole yuan. Of 60 yuan, 20 shares cost 3.00 each; 25 leave a remainder, so
    // the count falls back to 30 shares of 2.00.
    if (amount % s == 0) {
        shares = s;
        price = Money2(double(amount) / double(s));
    }
    if (edtshares->text() != QString::number(shares)) {
        const QSignalBlocker block(edtshares);
        edtshares->setText(QString::number(shares));
    }
    SetValue(lblshareprice, price);
    // The subscription is checked against the corrected share count and price, so it comes last.
    SubscriptionLeft();
}

void TfmPlmJcTogBuy::SubscriptionLeft()
{
    const int64_t shares = Shares();
    // At least one share and at most all of them: with 30 shares, 45 becomes 30 and an empty edit
    // becomes 1.
    const int64_t b = std::max<int64_t>(1, std::min(shares, ReadWhole(edtsub, 1)));
    edtsub->setText(QString::number(b));
    SetValue(lblsubpercent, Money2(shares > 0 ? double(b) * 100 / double(shares) : 0) + u'%');
    SetValue(lblsubmoney, QString::number(WholeYuanUp(double(b) * SharePrice())));
    // The guarantee depends on the same shares and price, so it is checked again here.
    BaodiLeft();
}

void TfmPlmJcTogBuy::SetGuaranteeShown(int64_t g)
{
    const int64_t shares = Shares();
    edtbaodi->setText(QString::number(g));
    // Written without a percent sign because the label after it begins with one; the
    // subscription's percentage carries its own.
    SetValue(lblbaodipercent, Money2(shares > 0 ? double(g) * 100 / double(shares) : 0));
    SetValue(lblbaodimoney, Money2(SharePrice() * double(g)));
}

void TfmPlmJcTogBuy::BaodiClicked()
{
    if (chkbaodi->isChecked()) {
        edtbaodi->setReadOnly(false);
        // Ticking the box offers the shares the user has not subscribed: 30 shares with 10
        // subscribed give 20.
        edtbaodi->setText(QString::number(std::max<int64_t>(0, Shares() - Subscription())));
        BaodiLeft();
        return;
    }
    edtbaodi->setReadOnly(true);
    edtbaodi->setText(QStringLiteral("0"));
    SetValue(lblbaodipercent, QStringLiteral("0"));
    SetValue(lblbaodimoney, QStringLiteral("0.00"));
}

void TfmPlmJcTogBuy::BaodiLeft()
{
    if (!chkbaodi->isChecked()) {
        // The two methods call each other without looping: BaodiClicked calls back only when the
        // box is ticked, and this branch runs only when it is not.
        BaodiClicked();
        return;
    }
    // Limits the guarantee to between 0 and the share count; an empty or unreadable edit counts as
    // 1.
    SetGuaranteeShown(std::max<int64_t>(0, std::min(Shares(), ReadWhole(edtbaodi, 1))));
}

void TfmPlmJcTogBuy::RoyaltyChanged()
{
    cbbscale->setEnabled(grproyalty->checkedId() == 1);
}

void TfmPlmJcTogBuy::btnshowcodeClick()
{
    ShowCodeLines(this, FCodeList);
}

// ---- purchase ----------------------------------------------------------------------------------

QString TfmPlmJcTogBuy::KickOffText() const
{
    // Takes the first match in xSelMatchID without searching for the earliest one, so the caller's
    // order decides.
    const TDcItem* first = SelectedItem(0);
    return first ? TDcEnvelope::FormatTime(first->MatchTime) : QString();
}

QString TfmPlmJcTogBuy::CutOffText() const
{
    const TDcItem* first = SelectedItem(0);
    if (!first)
        return QString();
    // The deadline's source depends on the kind: a single match carries it in its own data, choose
    // 9 uses the kick-off, and jingcai computes it from the kick-off and the weekday digit that
    // leads the match number.
    if (xcLot == LotKind::DcSpf)
        return TDcEnvelope::FormatTime(ParseDateTime(JsonRead::Text(first->Js(), "dt_dg"), TDateTime()));
    if (xcLot == LotKind::R9)
        return TDcEnvelope::FormatTime(first->MatchTime);
    const QString number = QString::number(first->Index);
    return TDcEnvelope::FormatTime(JcSaleDeadline(number.isEmpty() ? 0 : number[0].digitValue(), first->MatchTime));
}

TfmPlmJcTogBuy::TPlaceInputs TfmPlmJcTogBuy::Inputs() const
{
    // Reads the form once, so that every field of one request comes from the same state of the
    // inputs.
    TPlaceInputs in;
    in.m = Multiple();
    in.s = Shares();
    in.b = Subscription();
    in.box = chkbaodi->isChecked() ? 1 : 0;
    in.g = Guarantee();
    // checkedId is -1 when no button is chosen; that is turned into the first choice.
    in.showChoice = std::max(0, grppublic->checkedId());
    in.royalty = std::max(0, grproyalty->checkedId());
    bool isNumber = false;
    const int64_t typedScale = cbbscale->currentText().toLongLong(&isNumber);
    // The scale counts only for the prize percentage, with 5 if the box holds no number; the net
    // profit choice sends 0.
    in.scale = in.royalty == 1 ? (isNumber ? typedScale : 5) : 0;
    in.price = SharePrice();
    in.title = edttitle->text();
    in.content = memcontent->toPlainText().trimmed();
    return in;
}

void TfmPlmJcTogBuy::FillPartnerInputs(TPLMKxVXinterface& k, const TPlaceInputs& in) const
{
    k.UserName = BoundSiteUsers[0];
    k.expect = xissue;
    k.lottype = QStringLiteral("25");
    k.beishu = in.m;
    k.allnum = in.s;
    k.buynum = in.b;
    k.baodi = in.box;
    // This form counts subscription and guarantee in shares, while the jingcai one below takes
    // them in yuan.
    k.baodinum = in.g * in.box;
    k.showid = in.showChoice;
    k.royaltyid = in.royalty;
    k.scalenum = in.scale;
    k.title = in.title;
    k.content = in.content;
    k.vxusername = CurUser.UserName;
}

void TfmPlmJcTogBuy::FillPartnerInputs(TPLMJzVXinterface& j, const TPlaceInputs& in) const
{
    j.UserName = BoundSiteUsers[0];
    j.beishu = in.m;
    j.allnum = in.s;
    j.eachmoney = WholeYuanUp(in.price);
    // Shares become money here: 15 shares at 2.00 are 30 yuan.
    j.buymoney = WholeYuanUp(double(in.b) * in.price);
    j.baodi = in.box;
    j.baodimoney = WholeYuanUp(in.price * double(in.g)) * in.box;
    j.showid = in.showChoice;
    j.royaltytype = in.royalty;
    j.scalenum = in.scale;
    j.title = in.title;
    j.content = in.content;
    j.vxusername = CurUser.UserName;
    j.pnuserid = QStringLiteral("aa");
}

int64_t TfmPlmJcTogBuy::WholeYuanUp(double v)
{
    // The small subtraction absorbs rounding noise from the multiplication: 30.0000000001 stays
    // 30, while 30.25 becomes 31.
    return int64_t(std::ceil(v - 1e-9));
}

std::optional<TPlaceProjectForm> TfmPlmJcTogBuy::CheckedPlaceForm(TPlaceProjectForm form, bool ok, QString& refusal)
{
    // DoMainEvent reports through ok whether reqStr holds a request or a message for the user.
    // Returning nullopt keeps the message from being sent as a request.
    if (!ok) {
        refusal = form.reqStr;
        return std::nullopt;
    }
    refusal.clear();
    return form;
}

TPlaceProjectForm TfmPlmJcTogBuy::BaseForm(int optype) const
{
    TPlaceProjectForm form;
    form.optype = optype;
    form.firstDate = KickOffText();
    form.cutoffDate = CutOffText();
    // Names the smart-filter plan the codes came from; a form placed without codes sets it back to
    // 0.
    form.letid = FilterPlanId;
    form.lottype = xcLot;
    form.issue = xissue;
    return form;
}

std::optional<TPlaceProjectForm> TfmPlmJcTogBuy::PlaceForm(QString& refusal) const
{
    const TPlaceInputs in = Inputs();
    const int64_t bets = Bets(), m = in.m;
    // Built beforehand by Prepare; the match keys joined next come from the list btnokClick
    // rebuilds before this call.
    const QString lines = FCodeList.join(u';');
    const QString mids = xSelMatch.join(u',');

    TPlaceProjectForm form = BaseForm(2);
    TPartnerLotSet lot;
    lot.ReqNumber = bets;
    lot.ReqMID = mids;
    // Stays 1 here; the user's multiple travels in the project part as beishu.
    lot.ReqMultiple = 1;
    lot.ReqCodeType = xCodetype;
    lot.ReqLotLen = xFilttype;
    bool ok = false;
    if (xcLot == LotKind::DcSpf) {
        TPLMKxVXinterface k;
        FillPartnerInputs(k, in);
        k.actiontype = QStringLiteral("4");
        k.fileorcode = k.fileorcodebak = lines;
        k.kx_changshu = mids;
        k.zhushu = k.minzhushu = bets;
        k.singlePrice = 2;
        // With a multiple of 3 and 10 bets this is 3 x 10 x 2 = 60 yuan.
        k.allPay = m * bets * 2;
        k.DoMainEvent(form.reqStr, ok);
        form.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(k), true);
        lot.ReqCode = xFcurCode;
        lot.ReqBuyCount = xDCurCode ? xDCurCode->Count() : 0;
        form.lotSet = PartnerProtocol::SetText(PartnerProtocol::LotSet(lot), true);
    } else if (xcLot == LotKind::R9) {
        TPLMR9VXinterface r;
        r.UserName = BoundSiteUsers[0];
        r.expect = xissue;
        r.lottype = QStringLiteral("1");
        r.playtype = QStringLiteral("5");
        r.fileorcode = lines;
        r.isupload = 1;
        r.zhushu = r.minzhushu = r.qjzhushu = bets;
        r.beishu = m;
        r.allNumber = in.s;
        r.basemoney = 2;
        // The amount at a multiple of 1, with the multiple beside it in beishu.
        r.allmoney = bets * 2;
        r.buyNumber = in.b;
        r.isbaodi = in.box;
        r.baodiNumber = in.g * in.box;
        // The four publication choices are split into two flags: 1 and 3 publish after the
        // cut-off, 2 and 3 show the plan to followers only. Choice 3 therefore sets both.
        r.pubtime = in.showChoice == 1 || in.showChoice == 3 ? 1 : 0;
        r.onlyjoin = in.showChoice == 2 || in.showChoice == 3 ? 1 : 0;
        r.bonuspush = in.royalty;
        r.royaltyrate = in.scale;
        r.title = in.title;
        r.content = in.content;
        r.vxusername = CurUser.UserName;
        r.source.clear();
        r.DoMainEvent(form.reqStr, ok);
        form.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(r), true);
        lot.ReqCode = xFcurCode;
        lot.ReqBuyCount = xRCurCode ? xRCurCode->Count() : 0;
        lot.ReqBonus = xReqBonus;
        form.lotSet = PartnerProtocol::SetText(PartnerProtocol::LotSet(lot), true);
    } else {
        TPLMJzVXinterface j;
        FillPartnerInputs(j, in);
        j.actiontype = QStringLiteral("2");
        j.fileorcode = lines;
        j.minzhushu = j.maxzhushu = bets;
        j.projectmoney = m * bets * 2;
        j.DoMainEvent(form.reqStr, ok);
        form.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(j), false);
        lot.ReqBuyCount = xCurCode ? xCurCode->Count() : 0;
        lot.ReqMidPlm = xFCurMatcheDTID.join(u',');
        form.lotSet = PartnerProtocol::SetText(PartnerProtocol::LotSet(lot), false);
    }
    return CheckedPlaceForm(std::move(form), ok, refusal);
}

TSyndicateSaveForm TfmPlmJcTogBuy::SaveForm() const
{
    TSyndicateSaveForm f;
    // Every kind other than single match and choose 9 is saved as jingcai.
    f.kind = xcLot == LotKind::DcSpf || xcLot == LotKind::R9 ? xcLot : LotKind::Jc;
    f.issue = xissue;
    f.mid = xSelMatch.join(u',');
    f.selection = xFcurCode;
    const TDcCode* codes = f.kind == LotKind::DcSpf ? static_cast<const TDcCode*>(xDCurCode)
                           : f.kind == LotKind::R9  ? static_cast<const TDcCode*>(xRCurCode)
                                                    : static_cast<const TDcCode*>(xCurCode);
    // Single-match codes are sent only if xBeforeDelCount is not 0; the other kinds send their
    // text whenever the list exists. The count below is sent either way.
    if (codes && (f.kind != LotKind::DcSpf || xBeforeDelCount != 0))
        f.codes = codes->GetText();
    f.codeCount = codes ? codes->Count() : 0;
    f.prizeRange = xReqBonus;
    f.ct = xCodetype;
    f.lten = xFilttype;
    f.number = xAfterFiltNo;
    return f;
}

void TfmPlmJcTogBuy::HideWait()
{
    // The waiting window is created by the first purchase that gets that far, so it can still be
    // null here.
    if (frmWait)
        frmWait->hide();
}

void TfmPlmJcTogBuy::btnokClick()
{
    // The steps below can let messages through, so a second press has to be turned away while one
    // purchase is under way.
    if (!btnok->isEnabled() || FSaveSlot.Busy())
        return;
    // Writes the 1 that an empty multiple stands for before the figures are read.
    MultipleLeft();
    const QPointer<TfmPlmJcTogBuy> self(this);
    btnok->setEnabled(false);
    // The button comes back here unless the save is on its way (its end gives it back).
    const auto release = [self] {
        // Safe to call on every exit: it does nothing once the window is gone or while a save
        // runs.
        if (self && !self->FSaveSlot.Busy())
            self->btnok->setEnabled(true);
    };
    if (BoundSiteUsers[0].isEmpty()) {
        LoadBoundSiteUser(0);
        if (!self)
            return;
        if (!isVisible()) {   // closed while the name was loading
            release();
            return;
        }
        if (BoundSiteUsers[0].isEmpty()) {
            ShowErrorBox(this, QStringLiteral("该用户未绑定网站用户名，请去我的账户页面绑定用户名！"));
            release();
            return;
        }
    }
    // A derived window can ask for 0 coins here when the remaining step costs nothing.
    if (!CoverSaveCoins(this, CoinsToSend())) {
        release();
        return;
    }
    // The window may have gone while the coins were being covered, so its members are tested for
    // before use.
    if (!self)
        return;
    if (!frmWait)
        frmWait = new Tfmwaiting(this);
    frmWait->show();
    // Paints the waiting window at once, without waiting for the message loop to get round to it.
    frmWait->repaint();
    // The matches by their keys: a jingcai match's id, else its number.
    const bool byNumber = xcLot == LotKind::DcSpf || xcLot == LotKind::R9;
    // Rebuilt on each press, because the keys sent are not in every case those left by the
    // preparation: initcodeinfo1 is the only builder there, and it serves single matches.
    xSelMatch.clear();
    for (int k = 0; k < xSelMatchID.size(); ++k) {
        const TDcItem* item = SelectedItem(k);
        xSelMatch << (item ? QString::number(byNumber ? item->Index : item->id) : QString());
    }
    // A project the partner accepted before is kept: only its save is sent again.
    if (xDid.isEmpty() && !submit()) {
        release();
        return;
    }
    // submit waits for the partner's answer, and the window can be destroyed during that time.
    if (!self)
        return;
    // Virtual: this class saves the syndicate plan here, while the derived window saves an
    // entrusted plan and links it.
    saveplan();
    // Gives the button back if no save was started; with one running, RunSaveStep does that at its
    // end.
    release();
}

bool TfmPlmJcTogBuy::submit()
{
    QString refusal;
    const std::optional<TPlaceProjectForm> form = PlaceForm(refusal);
    if (!form) {
        // The form was refused locally, so nothing has been sent.
        HideWait();
        ShowInfoBox(this, refusal);
        return false;
    }
    const QPointer<TfmPlmJcTogBuy> self(this);
    // form is a local that the request refers to, and it stays valid because this call returns
    // only once the request has ended.
    const std::optional<TPlaceProjectResult> r = Api::RunAndGet<TPlaceProjectResult>(
        [&](auto done) { return Partner::PlaceProject(this, *form, done); });
    if (!self)
        return false;
    OnSubmitDone(r);
    // xDid decides the outcome: OnSubmitDone fills it only for an accepted project with a usable
    // number.
    return !xDid.isEmpty();
}

void TfmPlmJcTogBuy::OnSubmitDone(const std::optional<TPlaceProjectResult>& r)
{
    if (r && r->ok && r->accepted) {
        const QString number = r->msg.trimmed();
        // The number goes into the project page's address and the save, and a filled xDid means
        // that the project exists. So it must be plain digits 0 to 9, not empty and not too long;
        // otherwise xDid stays empty.
        if (!number.isEmpty() && number.size() <= Partner::MaxProjectIdDigits
            && std::all_of(number.begin(), number.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; })) {
            xDid = number;
            xJid = r->jid;
            return;
        }
        HideWait();
        ShowErrorBox(this, QStringLiteral("合买网站返回的方案编号有误：%1").arg(number));
        return;
    }
    HideWait();
    // The exchange worked but the partner declined, so its own text is shown. Without an answer
    // there is a general message, and for a failed exchange the reported error.
    if (r && r->ok)
        ShowPartnerRefusal(r->msg);
    else
        ShowErrorBox(this, !r ? QStringLiteral("请求失败，请稍后再试！") : r->error);
}

void TfmPlmJcTogBuy::ShowPartnerRefusal(const QString& reason)
{
    ShowErrorBox(this, reason);
}

void TfmPlmJcTogBuy::saveplan()
{
    HideWait();
    const QPointer<TfmPlmJcTogBuy> self(this);
    // Bound to no window: what a save that went through took is taken off the balances also
    // when the window has been closed and freed meanwhile.
    TKxReqJob* job = Plans::SaveSyndicatePlan(nullptr, SaveForm(), [self](const TPlanResult& r) {
        if (r.ok) {
            TakePurchaseCharge(r);
            // The plan is spent even if the window has gone, so the start dialog will ask for a
            // new smart filter.
            FilterPlanId = 0;
        }
        if (self)
            self->OnSaveDone(r);
    });
    RunSaveStep(job);
}

void TfmPlmJcTogBuy::RunSaveStep(TReqThread* job)
{
    const QPointer<TfmPlmJcTogBuy> self(this);
    // Shared by the save and the link step. The slot counts as busy while the job runs, which
    // keeps btnokClick's release from enabling the button too early.
    FSaveSlot.Run(job, [self] {
        if (self)
            self->btnok->setEnabled(true);
    });
}

void TfmPlmJcTogBuy::OnSaveDone(const TPlanResult& r)
{
    HideWait();
    // xDid is kept, so the next press skips submit and only repeats the save.
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    ShowSyndicateDone(this, xcLot, xDid);
    done(mrOk);
}

// =============================================================================================

void ShowSyndicateDone(QWidget* owner, int kind, const QString& projectId)
{
    TfrmBase box(owner);
    box.setObjectName(QStringLiteral("fmSyndicateDone"));
    box.setWindowTitle(QStringLiteral("提示"));
    QWidget* c = box.clientArea();
    NewBoxPicture(BoxIcon::Information, c, "img4");
    const QString text = QStringLiteral("发起合买成功！id=%1").arg(projectId);
    QLabel* msg = MakeLabel(c, text, QRect(100, 55, 360, 20), "msg");
    msg->adjustSize();
    // The message starts at x 100 and gets 40 pixels after it, hence 140. A text 250 wide keeps
    // the minimum of 420, one 320 wide gives 460.
    const int width = std::max(420, msg->width() + 140);
    // The three buttons are placed around the middle with gaps of 10: at width 420 they start at
    // 40, 160 and 270.
    SkinButton* detail = MakeButton(c, "btndetail", QStringLiteral("查看详细信息"), QRect(width / 2 - 170, 120, 110, 28),
                                    QStringLiteral("button"));
    detail->setModalResult(DetailResult);
    box.btnok->setGeometry(width / 2 - 50, 120, 100, 28);
    box.btncancel->setText(QStringLiteral("否"));
    box.btncancel->setModalResult(mrNo);
    box.btncancel->setGeometry(width / 2 + 60, 120, 100, 28);
    box.setClientSize(width, 165);
    // Closing the box in another way leaves the browser alone.
    if (UiServices::instance().execDialog(&box) == DetailResult)
        OpenInBrowser(Partner::ProjectPageAddress(kind, projectId), owner);
}
