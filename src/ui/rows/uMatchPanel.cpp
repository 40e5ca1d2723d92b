/*
 * Builds the match list: day panels with a header and stacked match rows, where a row paints its
 * own texts and pictures and keeps real widgets for its pick boxes. A panel gets its header from
 * AddGroup and its rows from AddDetailRow, which turns an item into captions, result marks and
 * enabled boxes. A box click updates the row's pick order, then the numbered backgrounds, then
 * emits OnCheckClick, which the panel passes on. Folding a panel moves the ones after it in the
 * shared MatchGrdList, where it must stand under its objectName. allowregain and isEnd decide how
 * headers and rows are filled, so they must be set before either is added.
 */
#include "ui/rows/uMatchPanel.h"

#include "ui/kit/OpenInBrowser.h"
#include "base/wire/WireJson.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/rows/uDcMatchRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

TMatchGrdList MatchGrdList;
// Shared by all panels and not reset in this unit, so a row's object name stays unique across
// panels.
int RowNameCounter = 0;
int GroupNameCounter = 0;

namespace {

// The type is tested first, because the cast to QMouseEvent is valid only for a mouse event.
bool IsPanelLeftRelease(QEvent* e)
{
    return e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
}

QString PanelJsText(const TDcItem& itm, const char* key)
{
    return JsonRead::Text(itm.Js(), key);
}

} // namespace

using namespace MatchRowKit;

// =============================================================================================
// Unit functions

QString ShortTeamName(const QString& text)
{
    return CutDisplayText(text);
}

// One character from 129 up discards the whole text, not just that character: "12" stays "12",
// while "英12" becomes empty. FillRowMatchTexts then leaves out the rank's brackets too.
QString AsciiOnlyText(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 129)
            return {};
    return text;
}

// Rounds to four significant digits, then prints two decimals. 12.3456 has 2 whole digits, so the
// scale is 100 and the result "12.35"; 123.456 has 3, so the scale is 10 and the result "123.50".
QString SpText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.00");
    double r = value;
    // Zero has no logarithm and skips the rounding; it prints as "0.00".
    if (value != 0) {
        const int digits = int(std::floor(std::log10(std::fabs(value)))) + 1;
        const double scale = std::pow(10.0, 4 - digits);
        r = std::round(value * scale) / scale;
    }
    return QString::number(r, 'f', 2);
}

// A negative bound means no limit on that side, while 0 is a real bound. Both bounds are inclusive
// and are compared with the rounded text: 1.996 shows as "2.00", reads as 200 and so passes a
// minimum of 2.
bool ShownPriorityWithin(double priority, double min, double max)
{
    // The digits the row shows, read as hundredths: no binary fraction between them and the
    // bounds.
    QString shown = SpText(priority);
    shown.remove(u'.');
    const qint64 value = shown.toLongLong();
    const auto hundredths = [](double bound) { return qint64(std::llround(bound * 100)); };
    return !(min >= 0 && value < hundredths(min)) && !(max >= 0 && value > hundredths(max));
}

// Sums heights from the list, not from what is on screen, so a hidden panel or row still counts.
// Widgets of other kinds and entries whose widget is gone add nothing.
int MatchListHeight()
{
    int h = 0;
    for (int k = 0; k < MatchGrdList.Count(); ++k) {
        QWidget* w = MatchGrdList.Objects(k);
        if (qobject_cast<TMatchStapGrd*>(w) || qobject_cast<TDetailRowGrd*>(w))
            h += w->height();
    }
    return h;
}

// ---- TMatchGrdList ------------------------------------------------------------------------------
void TMatchGrdList::Prune()
{
    // Entries watch their widget without owning it; one deleted elsewhere leaves a null entry
    // until the next prune. Pruning shifts later indexes, so don't keep an index across AddObject
    // or Remove.
    std::erase_if(m_items, [](const Entry& e) { return e.widget.isNull(); });
}

// Null has two meanings here: the index is out of range, or the entry's widget has been destroyed.
// Loops over the list must allow for the second.
QWidget* TMatchGrdList::Objects(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].widget.data() : nullptr;
}

QString TMatchGrdList::Strings(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].name : QString();
}

// The first match wins, so a second entry under the same name can't be found this way.
int TMatchGrdList::IndexOf(const QString& name) const
{
    for (int k = 0; k < Count(); ++k)
        if (m_items[size_t(k)].name == name)
            return k;
    return -1;
}

void TMatchGrdList::AddObject(const QString& name, QWidget* widget)
{
    Prune();
    m_items.push_back({name, widget});
}

void TMatchGrdList::Remove(QWidget* widget)
{
    std::erase_if(m_items, [widget](const Entry& e) { return e.widget == widget || e.widget.isNull(); });
}

void TMatchGrdList::Clear()
{
    m_items.clear();
}

void TMatchGrdList::FreeAll()
{
    // The entries are moved out first because a panel's destructor calls Remove on this same list,
    // which would erase from the vector during the loop. A widget that died with an earlier one
    // reads as null here, and deleting null does nothing.
    std::vector<Entry> items;
    items.swap(m_items);
    for (auto& e : items)
        delete e.widget.data();
}

// =============================================================================================
// TDetailRowGrd

TDetailRowGrd::TDetailRowGrd(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_StyledBackground);
}

TDetailRowGrd::~TDetailRowGrd() = default;

void TDetailRowGrd::InitRowSize()
{
    resize(556, 29);
}

void TDetailRowGrd::init()
{
    // The size comes from a virtual call, made here because a constructor would not reach a
    // subclass's override.
    InitRowSize();
    move(0, 0);
    setMouseTracking(true);   // the cursor follows the drawn links
    const QString label = QStringLiteral("label");
    const QString red = QStringLiteral("redlabel");
    lblxuhao = AddText("lblxuhao", label, {1, 2, 30, 25}, Qt::AlignCenter);
    lbldate = AddText("lbldate", label, {31, 2, 65, 25}, Qt::AlignCenter);
    lblmatch = AddText("lblmatch", QStringLiteral("league"), {96, 0, 48, 28}, Qt::AlignCenter);
    lblmatch->setCursor(Qt::PointingHandCursor);
    lblhrank = AddText("lblhrank", QStringLiteral("labelrank"), {144, 2, 22, 25}, Qt::AlignRight | Qt::AlignVCenter);
    lblhost = AddText("lblhost", label, {166, 2, 40, 25}, Qt::AlignCenter);
    lblhost->setCursor(Qt::PointingHandCursor);
    lblrq = AddText("lblrq", red, {206, 2, 16, 25}, Qt::AlignCenter);
    lblaway = AddText("lblaway", label, {222, 2, 40, 25}, Qt::AlignCenter);
    lblaway->setCursor(Qt::PointingHandCursor);
    lblarank = AddText("lblarank", QStringLiteral("labelrank"), {262, 2, 22, 25}, Qt::AlignLeft | Qt::AlignVCenter);
    btnxi = new QPushButton(this);
    btnxi->setObjectName(QStringLiteral("btnxi"));
    btnxi->setProperty("skin", QStringLiteral("buttonxi"));
    btnxi->setText(QStringLiteral("析"));
    btnxi->setToolTip(QStringLiteral("析/亚/欧"));
    btnxi->setCursor(Qt::PointingHandCursor);
    btnxi->setFocusPolicy(Qt::NoFocus);
    btnxi->setGeometry(284, 6, 17, 17);
    connect(btnxi, &QPushButton::clicked, this, [this] { btnxiClick(btnxi); });

    const QString checkbox = QStringLiteral("checkbox");
    rbsp3 = PickBox(this, "rbsp3", checkbox, {302, 2, 52, 22});
    rbsp1 = PickBox(this, "rbsp1", checkbox, {354, 2, 52, 22});
    rbsp0 = PickBox(this, "rbsp0", checkbox, {406, 2, 52, 22});
    rball = PickBox(this, "rball", QStringLiteral("checkboxall"), {458, 2, 27, 22});
    rball->setCursor(Qt::PointingHandCursor);
    connect(rbsp3, &QCheckBox::clicked, this, [this] { rbsp3Click(rbsp3); });
    connect(rbsp1, &QCheckBox::clicked, this, [this] { rbsp1Click(rbsp1); });
    connect(rbsp0, &QCheckBox::clicked, this, [this] { rbsp0Click(rbsp0); });
    connect(rball, &QCheckBox::clicked, this, [this] { rballClick(rball); });

    imlevel = AddPicture("imlevel", TRowImageList::Level, {485, 5, 28, 16});
    lblscore = AddText("lblscore", red, {485, 2, 28, 23}, Qt::AlignCenter);
    // The score lies over the level picture, so it starts hidden; AddDetailRow or SetShowScoreType
    // swaps the two.
    lblscore->setVisible(false);
    lblyxz = AddText("lblyxz", red, {505, 2, 30, 23}, Qt::AlignCenter);
    imlres = AddPicture("imlres", TRowImageList::Result, {518, 5, 16, 16});
    imlres->setImageIndex(0);
    lblres = AddText("lblres", QStringLiteral("whitelabel"), {515, 2, 22, 23}, Qt::AlignCenter);
}

// The part is drawn by the row and is no widget. Adding it to FParts gets it painted, hit-tested
// and given tooltips, and the event filter lets the row see clicks sent to it.
TRowText* TDetailRowGrd::AddText(const char* name, const QString& skin, const QRect& geo, Qt::Alignment align)
{
    auto* t = new TRowText(this, name, skin, geo, align);
    t->installEventFilter(this);
    FParts.add(t);
    return t;
}

TRowPicture* TDetailRowGrd::AddPicture(const char* name, TRowImageList list, const QRect& geo)
{
    auto* v = new TRowPicture(this, name, list, geo);
    v->installEventFilter(this);
    FParts.add(v);
    return v;
}

// The background is a real widget, unlike the drawn parts, so it must be stacked under its box or
// it would cover the box's caption and tick.
TPngView* TDetailRowGrd::MakePickBack(const char* name, int left, SkinCheckBox* box)
{
    TPngView* v = PngView(this, name, TRowImageList::Pick, {left, 0, 52, 27});
    v->setImageIndex(0);
    if (box)
        v->stackUnder(box);
    v->show();   // shows with the row
    return v;
}


TRowPart* TDetailRowGrd::PartAt(const QPoint& pos) const
{
    return FParts.at(pos);
}

// Watched objects may be widgets or drawn parts, which keep their enabled state separately. An
// object that is neither counts as disabled, so its clicks are ignored.
bool TDetailRowGrd::IsEnabledPart(QObject* part)
{
    if (part->isWidgetType())
        return static_cast<QWidget*>(part)->isEnabled();
    auto* p = qobject_cast<TRowPart*>(part);
    return p && p->isEnabled();
}

void TDetailRowGrd::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    FParts.paint(p, event->rect());
}

// Any digit other than 3 and 1 falls through to the 0 box, so callers must check a value before
// passing it in.
SkinCheckBox* TDetailRowGrd::BoxOf(int digit) const
{
    return digit == 3 ? rbsp3 : digit == 1 ? rbsp1 : rbsp0;
}

TPngView* TDetailRowGrd::BackOf(int digit) const
{
    return digit == 3 ? imsp3 : digit == 1 ? imsp1 : imsp0;
}

// For state changes made by code: the guard covers the change so that it isn't handled as a user's
// click, which would run the pick handlers again.
void TDetailRowGrd::SetBoxQuiet(SkinCheckBox* box, bool checked)
{
    SkinCheckBox::ClickGuard guard(box);
    box->setCheckedByCode(checked);
}

void TDetailRowGrd::OpenLink(const QString& url)
{
    if (!url.isEmpty())
        OpenInBrowser(url);   // http and https only
}

void TDetailRowGrd::RefreshSkin()
{
    update();
}

// Two separate reasons can hide a row: inhide, set by its panel's folding, and outhide, set from
// outside. The row shows only when neither holds, so unfolding a panel does not bring back a row
// hidden from outside.
void TDetailRowGrd::UpdateVisibility()
{
    setVisible(!Finhide && !Fouthide);
}

bool TDetailRowGrd::event(QEvent* event)
{
    return FParts.showToolTip(event) || QWidget::event(event);
}

bool TDetailRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed here and goes on to the base filter. FocusClick comes before the
    // link opens, and a disabled part gets neither.
    if (IsPanelLeftRelease(event) && IsEnabledPart(watched)) {
        FocusClick(watched);
        if (watched == lblmatch)
            OpenLink(matchurl);
        else if (watched == lblhost)
            OpenLink(hosturl);
        else if (watched == lblaway)
            OpenLink(awayurl);
    }
    return QWidget::eventFilter(watched, event);
}

void TDetailRowGrd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A click on a drawn part reaches the part first (and so the event filters), then the row.
        if (TRowPart* part = PartAt(event->position().toPoint())) {
            // Drawn parts get no mouse events from Qt, so a copy with the position relative to the
            // part is sent by hand. For an enabled part FocusClick thus runs twice, first with the
            // part and then with the row.
            const QPointF local = event->position() - QPointF(part->pos());
            QMouseEvent onPart(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                               event->buttons(), event->modifiers(), event->pointingDevice());
            QCoreApplication::sendEvent(part, &onPart);
        }
        FocusClick(this);
    }
    QWidget::mouseReleaseEvent(event);
}

void TDetailRowGrd::mouseMoveEvent(QMouseEvent* event)
{
    FParts.followCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TDetailRowGrd::Setinhide(bool value)
{
    Finhide = value;
    // While outhide holds, the row is already hidden and only the flag is stored;
    // Setouthide(false) later reads both flags.
    if (!Fouthide)
        UpdateVisibility();
}

void TDetailRowGrd::Setouthide(bool value)
{
    Fouthide = value;
    if (!Finhide)
        UpdateVisibility();
}

// Emits even when the value is unchanged, and with a null Sender, so handlers must not rely on a
// sender. Code that must change the flag without an event writes Fdan directly, as AllBoxClick
// does.
void TDetailRowGrd::Setdan(bool value)
{
    Fdan = value;
    emit OnCheckClick(nullptr);
}

// The string holds each picked digit once, in the order of picking. Picking 1 and then 3 gives
// "13"; dropping 1 leaves "3", which moves up to first place. Repeating a state changes nothing.
void TDetailRowGrd::UpdateSort310(int digit, bool picked)
{
    const QChar d = QChar(u'0' + digit);
    const qsizetype p = Fsort310value.indexOf(d);
    if (picked && p < 0)
        Fsort310value.append(d);
    else if (!picked && p >= 0)
        Fsort310value.remove(p, 1);
}

void TDetailRowGrd::RefreshPickImages()
{
    RefreshPickImage(3);
    RefreshPickImage(1);
    RefreshPickImage(0);
}

void TDetailRowGrd::RefreshPickImage(int digit)
{
    const int d = digit == 3 || digit == 1 ? digit : 0;
    // The image number is the place in the pick order plus one, and 0 when not picked. With "13",
    // box 1 shows image 1, box 3 image 2 and box 0 image 0. Removing a pick renumbers the later
    // ones, which is why callers refresh all three.
    const int index = int(Fsort310value.indexOf(QChar(u'0' + d)) + 1);
    const TLazyChild<TPngView>& back = d == 3 ? imsp3 : d == 1 ? imsp1 : imsp0;
    if (index != 0 || back.ifMade())   // no background is made for a box never picked
        back->setImageIndex(index);
    BoxOf(d)->update();
}

// Runs after the box has changed state, so both allPicked and the box are read in their new state.
// The event comes last, when the all box, pick order and images already agree for its handlers.
void TDetailRowGrd::PickBoxClick(int digit, bool allPicked, QObject* Sender)
{
    SetBoxQuiet(rball, allPicked);
    UpdateSort310(digit, BoxOf(digit)->isChecked());
    RefreshPickImages();
    emit OnCheckClick(Sender);
}

// The order of digits is the order in which missing picks are appended; earlier picks keep their
// place. With "0" picked, ticking the all box with {3, 1, 0} gives "031".
void TDetailRowGrd::AllBoxClick(std::initializer_list<int> digits, QObject* Sender)
{
    const bool all = rball->isChecked();
    for (int d : digits) {
        SetBoxQuiet(BoxOf(d), all);
        UpdateSort310(d, all);
    }
    RefreshPickImages();
    RefreshSkin();
    if (Fdan && !all)
        Fdan = false;   // no event: the all box's own follows
    emit OnCheckClick(Sender);
}

bool TDetailRowGrd::AllThreePicked() const
{
    return rbsp3->isChecked() && rbsp1->isChecked() && rbsp0->isChecked();
}

void TDetailRowGrd::rbsp3Click(QObject* Sender)
{
    PickBoxClick(3, AllThreePicked(), Sender);
}

void TDetailRowGrd::rbsp1Click(QObject* Sender)
{
    PickBoxClick(1, AllThreePicked(), Sender);
}

void TDetailRowGrd::rbsp0Click(QObject* Sender)
{
    PickBoxClick(0, AllThreePicked(), Sender);
}

void TDetailRowGrd::rballClick(QObject* Sender)
{
    AllBoxClick({3, 1, 0}, Sender);
}

// Restores ticks from a pick order: "10" ticks 1 and 0, and their backgrounds take images 1 and 2.
// It emits no OnCheckClick itself, so a caller that needs the follow-up must start it.
void TDetailRowGrd::Setsort310value(const QString& value)
{
    for (int d : {3, 1, 0})
        SetBoxQuiet(BoxOf(d), false);
    bool known = false;
    for (QChar c : value) {
        if (c == u'3' || c == u'1' || c == u'0') {
            SetBoxQuiet(BoxOf(c.digitValue()), true);
            known = true;
        }
    }
    SetBoxQuiet(rball, AllThreePicked());
    if (known) {
        Fsort310value = value;
        RefreshPickImages();
    }
}

// Ranks the outcome's price among the three: 3 for the highest, 2 for the middle, 1 for the
// lowest. With 1.85, 3.40 and 4.20 for 3, 1 and 0, result 0 gives 3, result 1 gives 2 and result 3
// gives 1. Three equal prices give 2. A void (4) keeps its own mark, and other values give 0.
int TDetailRowGrd::ResultMark(const TSpCode& sp, int value)
{
    if (value == 4)
        return 4;
    if (value != 3 && value != 1 && value != 0)
        return 0;
    const double s = sp[size_t(value)];
    const double a = value == 3 ? sp[1] : sp[3];
    const double b = value == 0 ? sp[1] : sp[0];
    if (s > a && s > b)
        return 3;
    if ((s > a && s <= b) || (s <= a && s >= b))
        return 2;
    return 1;
}

void TDetailRowGrd::SetmatchRes(int value)
{
    const bool outcome = value == 3 || value == 1 || value == 0;
    // Without an item there are no prices to rank, so an outcome gets image 0. A void needs no
    // prices and is still marked.
    imlres->setImageIndex(outcome && !FDataItm ? 0 : ResultMark(FDataItm ? FDataItm->SP : TSpCode{}, value));
}

void TDetailRowGrd::btnxiClick(QObject* Sender)
{
    FocusClick(Sender);
    OpenLink(xiurl);
}

// =============================================================================================
// TGroupRowGrd

TGroupRowGrd::TGroupRowGrd(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("matchpanel"));
    resize(556, 29);
    const QString bold = QStringLiteral("blackboldlabel");
    lblgrp = SkinLabel(this, "lblgrp", bold, {72, 1, 273, 25}, Qt::AlignRight | Qt::AlignVCenter);
    lblhide = SkinLabel(this, "lblhide", bold, {351, 1, 39, 25}, Qt::AlignRight | Qt::AlignVCenter);
    lblhide->setText(QStringLiteral("隐藏"));
    lblhide->setCursor(Qt::PointingHandCursor);
    btnhide = PngView(this, "btnhide", TRowImageList::Fold, {400, 7, 12, 12});
    btnhide->setImageIndex(0);
    btnhide->setCursor(Qt::PointingHandCursor);
}

// A release on any watched child counts as a click on the header, and the label and the icon both
// fold. The header passes itself as sender, not the child.
bool TGroupRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsPanelLeftRelease(event)) {
        emit OnFocusClick(this);
        if (watched == lblhide || watched == btnhide)
            emit OnHideBtnClick(this);
    }
    return QWidget::eventFilter(watched, event);
}

void TGroupRowGrd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit OnFocusClick(this);
    QWidget::mouseReleaseEvent(event);
}

// Only the height goes to zero: the header stays a visible widget in Qt's sense, and its fold tag
// is untouched.
void TGroupRowGrd::hideGroup()
{
    resize(width(), 0);
}

void TGroupRowGrd::unhideGroup()
{
    resize(width(), 29);
}

// =============================================================================================
// TMatchStapGrd

TMatchStapGrd::TMatchStapGrd(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("matchpanel"));
    setWindowTitle(QStringLiteral("sknpnl1"));
    resize(PanelWidth, 0);
}

TMatchStapGrd::~TMatchStapGrd()
{
    // The page's list must never hand out this panel once it is gone.
    MatchGrdList.Remove(this);
}

void TMatchStapGrd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit OnFocusClick(this);
    QWidget::mouseReleaseEvent(event);
}

// The extra line is the header: three rows need four lines. A panel whose rows are taller than
// LineHeight must override this, or FitHeight cuts its rows off.
int TMatchStapGrd::OpenHeight() const
{
    return LineHeight * (int(lstRow.size()) + 1);
}

void TMatchStapGrd::FitHeight()
{
    resize(PanelWidth, folded() ? LineHeight : OpenHeight());
}

// Replaces an earlier header, and the new one starts open with tag 0. Only the fold click is
// connected here; AddGroup connects the focus click itself.
void TMatchStapGrd::MakeGroupRow(const QString& value)
{
    delete matchgrp;
    matchgrp = new TGroupRowGrd(this);
    matchgrp->setObjectName(QStringLiteral("matchgrp"));
    matchgrp->move(0, 0);
    connect(matchgrp, &TGroupRowGrd::OnHideBtnClick, this, [this](QObject* s) { btnhideClick(s); });
    matchgrp->lblgrp->setText(value);
    matchgrp->SetTag(0);
}

void TMatchStapGrd::AddGroup(const QString& value)
{
    MakeGroupRow(value);
    connect(matchgrp, &TGroupRowGrd::OnFocusClick, this, &TMatchStapGrd::OnFocusClick);
    resize(PanelWidth, LineHeight);
    // Panels of ended or regain matches show scores from the start, so both flags must be set
    // before this call.
    if ((allowregain || isEnd) && FShowScoreType != sScore)
        SetShowScoreType(sScore);
}

// For rows one line high. The place comes from the rows already attached: with two present and the
// header at 0, the new row's top is 3 × LineHeight. Rows of another height need the overload with
// an explicit top.
void TMatchStapGrd::AttachRow(TDetailRowGrd* row, int xid)
{
    const int headerTop = matchgrp ? matchgrp->y() : 0;
    AttachRow(row, xid, int(lstRow.size()) * LineHeight + headerTop + LineHeight);
}

void TMatchStapGrd::AttachRow(TDetailRowGrd* row, int xid, int top)
{
    row->setObjectName(QStringLiteral("rowdetail%1").arg(RowNameCounter));
    ++RowNameCounter;
    row->move(0, top);
    connect(row, &TDetailRowGrd::OnFocusClick, this, &TMatchStapGrd::OnFocusClick);
    connect(row, &TDetailRowGrd::OnCheckClick, this, &TMatchStapGrd::OnCheckClick);
    lstRow.append(row);
    // Counted after the append, so the first row is odd and takes matchpanel1, the second
    // matchpanel2, and so on.
    row->setProperty("skin", lstRow.size() % 2 == 1 ? QStringLiteral("matchpanel1") : QStringLiteral("matchpanel2"));
    row->oid = xid;
    if (folded())
        row->Setinhide(true);
    else if (isVisible())
        row->show();
}

QString TMatchStapGrd::RowTime(const TDcItem& itm) const
{
    TDateTime t = itm.MatchTime;
    if (Fshowtimetype == stMakeTime || Fshowtimetype == stBuyTime) {
        const char* key = Fshowtimetype == stMakeTime ? "dt_mk" : "dt_dg";
        t = ParseDateTime(DateTimeToText(ParseDateTime(PanelJsText(itm, key), TDcItem::ZeroTime())), TDcItem::ZeroTime());
    }
    // The C locale keeps the digits and the format the same whatever the system's language.
    return QLocale::c().toString(t, QStringLiteral("MM-dd HH:mm"));
}

void TMatchStapGrd::ApplyRowTime(TDetailRowGrd* row)
{
    if (row->FDataItm)
        row->lbldate->setText(RowTime(*row->FDataItm));
}

bool TMatchStapGrd::IsVoid(const TDcItem& itm)
{
    return itm.state == 2 || itm.KjRes() == QLatin1String("*");
}

void TMatchStapGrd::ApplyVoid(TDetailRowGrd* row)
{
    ShowVoidPrices(row);
    row->SetmatchRes(4);
}

// Kept apart from ApplyVoid because Setshowsp must restore these captions without touching the
// mark. It clears the result text, so it has to run after that text is set.
void TMatchStapGrd::ShowVoidPrices(TDetailRowGrd* row)
{
    row->lblres->clear();
    for (int d : {3, 1, 0})
        row->BoxOf(d)->setText(QStringLiteral("1.00"));
}

void TMatchStapGrd::ApplyResultMark(TDetailRowGrd* row, const TDcItem& itm)
{
    // A void is not marked here; its mark comes from ApplyVoid.
    const QString& res = itm.KjRes();
    if (res.isEmpty() || res == QLatin1String("2") || res == QLatin1String("*"))
        return;
    bool ok = false;
    const int value = res.toInt(&ok);
    if (ok)   // a result that is no number gets no mark
        row->SetmatchRes(value);
}

// Needs a row with an item. It overwrites all three captions, so anything the result puts on the
// boxes must be applied again afterwards.
void TMatchStapGrd::ApplySpCaptions(TDetailRowGrd* row)
{
    const TDcItem& itm = *row->FDataItm;
    const TSpCode& v = Fshowsp && !row->AlwaysLotterySp() ? itm.PL : itm.SP;
    for (int d : {3, 1, 0})
        row->BoxOf(d)->setText(SpText(v[size_t(d)]));
}

// The result mark and the dan box take turns in this column. The choice depends on lblres having
// text, so set that text first. The dan box is made when first shown; hiding uses rbdanIfMade so
// that none is created only to be hidden.
void TMatchStapGrd::ApplyResColumn(TDetailRowGrd* row)
{
    auto* dc = qobject_cast<TDcDetailRowGrd*>(row);
    if (FShowResType == sRes) {
        if (!row->lblres->text().isEmpty()) {
            row->imlres->show();
            row->lblres->show();
        }
        if (dc && dc->rbdanIfMade())
            dc->rbdanIfMade()->hide();
    } else {
        row->imlres->hide();
        row->lblres->hide();
        if (dc)
            dc->rbdan()->show();
    }
}

// A null item still adds an empty row that takes up a line. For a real one the order matters:
// prices come first, then KjOpt replaces or empties them, then a void overrides both, and
// ApplyResColumn reads the result text that is left.
void TMatchStapGrd::AddDetailRow(TDcItemPtr itm, int xid)
{
    auto* row = TDetailRowGrd::Create<TDcDetailRowGrd>(this);
    AttachRow(row, xid);
    if (itm) {
        row->FDataItm = std::move(itm);
        const TDcItem& it = *row->FDataItm;
        FillMatchTexts(row);
        const int let = int(it.lotlose);
        // A handicap of 0 is left blank; the fraction was cut by the cast to int, so -1 shows as
        // "-1".
        row->lblrq->setText(let != 0 ? QString::number(let) : QString());
        // Captions, result, what may be picked.
        ApplySpCaptions(row);
        row->lblres->setText(it.KjRes());
        if (!canopt(&it))
            for (QWidget* b : {row->rbsp3, row->rbsp1, row->rbsp0, row->rball})
                b->setEnabled(false);
        KjOpt(row->FDataItm.get(), row);
        ApplyResultMark(row, it);
        if (IsVoid(it))
            ApplyVoid(row);
        // Level, score and priority.
        row->imlevel->setImageIndex(it.Priority);   // outside the level list: no picture
        row->lblscore->setText(it.score);
        row->lblyxz->setText(SpText(JsonRead::Number(it.Js(), "yxz")));
        // For these matches the score takes the place of both the level picture and the priority.
        if (allowregain || isEnd) {
            row->imlevel->hide();
            row->lblyxz->hide();
            row->lblscore->show();
        }
        ApplyResColumn(row);
    }
    FitHeight();
}

void TMatchStapGrd::FillMatchTexts(TDetailRowGrd* row)
{
    FillMatchTexts(row, *row->FDataItm);
}

void TMatchStapGrd::FillMatchTexts(TDetailRowGrd* row, const TDcItem& it)
{
    FillRowMatchTexts(row, it);
    row->lbldate->setText(RowTime(it));
}

void FillRowMatchTexts(TDetailRowGrd* row, const TDcItem& it)
{
    const QString no = QString::number(it.Index);
    // From four digits on, the first is dropped and the next three are shown: 4012 reads "012",
    // while 57 stays "57".
    row->lblxuhao->setText(no.size() < 4 ? no : no.mid(1, 3));
    row->lblmatch->setText(ShortTeamName(it.Match));
    row->lblmatch->setToolTip(it.Match);
    row->lblmatch->setBackground(LeagueColor(it.BgColor));
    const QString hm3 = PanelJsText(it, "hm3");
    const QString am3 = PanelJsText(it, "am3");
    // The short name is preferred and the item's full name is the fallback; the tooltip carries
    // the full name either way.
    row->lblhost->setText(ShortTeamName(hm3.isEmpty() ? it.Hosts : hm3));
    row->lblhost->setToolTip(it.Hosts);
    row->lblaway->setText(ShortTeamName(am3.isEmpty() ? it.Away : am3));
    row->lblaway->setToolTip(it.Away);
    row->xiurl = PanelJsText(it, "fenxi");
    row->matchurl = PanelJsText(it, "lgurl");
    row->hosturl = PanelJsText(it, "hurl");
    row->awayurl = PanelJsText(it, "aurl");
    const QString hr = AsciiOnlyText(PanelJsText(it, "hm"));
    const QString ar = AsciiOnlyText(PanelJsText(it, "am"));
    row->lblhrank->setText(hr.isEmpty() ? QString() : QLatin1Char('[') + hr + QLatin1Char(']'));
    row->lblarank->setText(ar.isEmpty() ? QString() : QLatin1Char('[') + ar + QLatin1Char(']'));
}

// Puts the result on the boxes. With result "1" and KjSp 3.25, box 1 turns red and reads "3.25",
// and the other two are emptied. Under allowregain the losing boxes keep their prices.
void TMatchStapGrd::KjOpt(TDcItem* itm, TDetailRowGrd* dg)
{
    const QString& res = itm->KjRes();
    if (res == QLatin1String("2"))
        return;
    const bool drawn = res == QLatin1String("3") || res == QLatin1String("1") || res == QLatin1String("0");
    if (drawn)
        SetRedCaption(dg->BoxOf(res.toInt()), true);
    // Until KjSp is positive, the winner is only reddened and every box keeps the price it had.
    if (itm->KjSp > 0) {
        if (drawn)
            dg->BoxOf(res.toInt())->setText(SpText(itm->KjSp));
        if (!allowregain) {
            for (int d : {3, 1, 0}) {
                if (res != QString::number(d)) {
                    dg->BoxOf(d)->setText(QString());
                    SetRedCaption(dg->BoxOf(d), false);
                }
            }
        }
    }
}

// Decides whether the row's boxes may be used; itm must not be null. Time is compared with the
// server's clock, so a wrong local clock doesn't move the deadline.
bool TMatchStapGrd::canopt(const TDcItem* itm)
{
    const TDateTime deadline = ParseDateTime(PanelJsText(*itm, "dt_mk"), TDcItem::ZeroTime());
    const TDateTime now = GetServerTime();
    // This mode ignores DisableSelection and the result, but needs at least one price that isn't
    // zero.
    if (LotDetType == dtDaiGo)
        return itm->state == 0 && deadline > now && (itm->SP[3] != 0 || itm->SP[1] != 0 || itm->SP[0] != 0);
    if (itm->DisableSelection)
        return false;
    const QString& res = itm->KjRes();
    if (itm->state == 0 && !allowregain && res.isEmpty() && deadline > now)
        return true;
    // Regain turns the rule round: a match must already have a result, void excepted, and its
    // deadline no longer counts.
    return allowregain && !res.isEmpty() && res != QLatin1String("*");
}

// The height must be fitted before restacking, because the panels below are placed from this
// panel's new bottom edge. That final bottom goes out with OnHideClick.
void TMatchStapGrd::btnhideClick(QObject* Sender)
{
    if (!matchgrp)
        return;
    const bool fold = ToggleFold();
    for (TDetailRowGrd* row : lstRow)
        row->Setinhide(fold);
    FitHeight();
    emit OnHideClick(Sender, RestackPanelsBelow());
}

// Tag 0 is open and 1 folded. The label names what the next click does, so a folded panel reads
// "显示".
bool TMatchStapGrd::ToggleFold()
{
    const bool fold = matchgrp->Tag() == 0;
    matchgrp->SetTag(fold ? 1 : 0);
    matchgrp->lblhide->setText(fold ? QStringLiteral("显示") : QStringLiteral("隐藏"));
    matchgrp->btnhide->setImageIndex(fold ? 1 : 0);
    return fold;
}

// Moves everything after this panel in the list, keeping each x, and returns the lowest edge. With
// this panel ending at 100 and two more of heights 29 and 58, they go to 100 and 129 and the
// result is 187. If the panel isn't listed under its objectName, nothing moves and its own bottom
// is returned.
int TMatchStapGrd::RestackPanelsBelow() const
{
    int bottom = y() + height();
    const int at = MatchGrdList.IndexOf(objectName());
    if (at < 0)
        return bottom;
    for (int k = at + 1; k < MatchGrdList.Count(); ++k) {
        if (QWidget* w = MatchGrdList.Objects(k)) {
            w->move(w->x(), bottom);
            bottom += w->height();
        }
    }
    return bottom;
}

void TMatchStapGrd::Setshowtimetype(TShowTimeType value)
{
    if (value == Fshowtimetype)
        return;
    Fshowtimetype = value;
    for (TDetailRowGrd* row : lstRow)
        ApplyRowTime(row);
}

void TMatchStapGrd::SetShowScoreType(TShowScoreType value)
{
    if (value == FShowScoreType)
        return;
    FShowScoreType = value;
    for (TDetailRowGrd* row : lstRow) {
        // The text is read from the item again, so a score that changed since the row was filled
        // appears on the switch.
        if (row->FDataItm)
            row->lblscore->setText(row->FDataItm->score);
        row->imlevel->hide();
        row->lblscore->setVisible(value == sScore);
        row->lblyxz->setVisible(value == sPriority);
    }
}

void TMatchStapGrd::Setshowsp(bool value)
{
    if (value == Fshowsp)
        return;
    Fshowsp = value;
    for (TDetailRowGrd* row : lstRow) {
        if (!row->FDataItm)
            continue;
        const TDcItem& it = *row->FDataItm;
        // This puts plain prices back on all three boxes, so the winner's KjSp and the emptied
        // losers have to be restored below.
        ApplySpCaptions(row);
        // Each box's red mark is worked out first and set once: a changed mark restyles the box.
        bool red[4] = {false, false, false, false};
        const QString& res = it.KjRes();
        if (it.KjSp > 0 && res != QLatin1String("2")) {
            const int d = res == QLatin1String("3") ? 3 : res == QLatin1String("1") ? 1 : 0;
            row->BoxOf(d)->setText(SpText(it.KjSp));
            red[d] = true;
            if (!allowregain) {
                for (int k : {3, 1, 0}) {
                    if (res != QString::number(k)) {
                        row->BoxOf(k)->setText(QString());
                        red[k] = false;
                    }
                }
            }
        }
        for (int d : {3, 1, 0})
            SetRedCaption(row->BoxOf(d), red[d]);
        // A void match reads "1.00" whichever price is shown, as when the row was filled.
        if (IsVoid(it))
            ShowVoidPrices(row);
    }
}

void TMatchStapGrd::SetShowResType(TShowResType value)
{
    if (value == FShowResType)
        return;
    FShowResType = value;
    // Later rows need no call from here: AddDetailRow applies the current column type itself.
    for (TDetailRowGrd* row : lstRow)
        ApplyResColumn(row);
}
