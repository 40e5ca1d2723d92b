/*
 * Runs the match rows of the score page and the panel that stacks them. A row has a main line and
 * a board of 25 score boxes, built on demand, in three lines for home win, draw and away win. A
 * click on a box updates the row's pick list, then the group and all boxes, and ends in
 * OnCheckClick, which the panel relays. Opening or closing a board changes the row's height; the
 * row signals the difference, and the panel grows or shrinks by it, shifts the rows below and
 * reports onward.
 */
#include "ui/rows/uScoreRows.h"

#include "base/wire/JsonRead.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/OpenInBrowser.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using CodeRowParts::Label;
using MatchRowKit::PickBox;

namespace {

const QString kCheckbox = QStringLiteral("checkbox");
const QString kCheckboxAll = QStringLiteral("checkboxall");

// Line of each group on the board: top of its boxes and of its labels.
struct BoardLine {
    int boxTop, labelTop;
};
// A box is 22 high and its label 28 high with the text at the bottom, so the price reads under the
// box: on the home line the box covers 28 to 50 and the label ends at 57.
constexpr BoardLine kLines[3] = {{28, 29}, {57, 59}, {87, 89}};

// The line (0 home, 1 draw, 2 away) and the position in it of a board index.
std::pair<int, int> LineOf(int index)
{
    if (index < 10)
        return {0, index};
    if (index < 15)
        return {1, index - 10};
    return {2, index - 15};
}

QLabel* SideLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour, int top)
{
    QLabel* l = Label(parent, QLatin1String(name), QStringLiteral("scoreside"), {2, top, 20, 29});
    l->setText(text);
    l->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
    return l;
}

// Sets a look property and re-polishes when it changed.
void SetLook(QWidget* w, const char* property, bool value)
{
    // An unset property also reads as false, so validity is tested too; otherwise a first call
    // with false would be skipped and the property would stay unset. The early return saves a
    // re-polish when nothing changed.
    if (w->property(property).toBool() == value && w->property(property).isValid())
        return;
    w->setProperty(property, value);
    CodeRowParts::Repolish(w, false);
}

// ---- pictures --------------------------------------------------------------------------------
QPixmap DrawHighlight()
{
    QPixmap pm(554, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 28);
    g.setColorAt(0, QColor(0xFF, 0xF6, 0xD8));
    g.setColorAt(1, QColor(0xFF, 0xE7, 0xA8));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0xF0, 0xC0, 0x5A));
    // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, so the
    // rectangle is shrunk to keep those edges inside the picture.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

QPixmap DrawBoard()
{
    QPixmap pm(554, 300);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, QColor(0xF4, 0xF8, 0xFD));
    g.setColorAt(1, QColor(0xE6, 0xEE, 0xF8));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0xC8, 0xD5, 0xE6));
    for (int y : {30, 60, 90})   // separators under the three lines
        p.drawLine(0, y, 553, y);
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

// The open mark is a triangle pointing up (tip at y 3.5), the closed one a triangle pointing down
// (tip at y 8.5).
QPixmap DrawFoldMark(bool open)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    QPolygonF tri;
    if (open)
        tri << QPointF(2, 8.5) << QPointF(10, 8.5) << QPointF(6, 3.5);
    else
        tri << QPointF(2, 3.5) << QPointF(10, 3.5) << QPointF(6, 8.5);
    p.drawPolygon(tri);
    return pm;
}

} // namespace

const std::array<TScoreOutcome, 25>& ScoreOutcomes()
{
    // Captions and SP members follow from the vocabulary's codes: "21" is "2:1" under
    // "cbf_s21"; an "A" code is "其它" of its side under "cbf_s" + the side digit.
    static const std::array<TScoreOutcome, 25> table = [] {
        // The table is given the c_str() pointers of keyTexts, so both arrays are static: a local
        // string would leave the keys dangling once the lambda returns. Filling the strings in
        // place also keeps the pointers valid, since the strings are not moved afterwards.
        static const char* keys[25];
        static std::string keyTexts[25];
        std::array<TScoreOutcome, 25> t;
        const QStringList& codes = ScoreCodes();
        for (int k = 0; k < 25; ++k) {
            const QString code = codes.value(k);
            const bool other = code.endsWith(QLatin1Char('A'));
            keyTexts[k] = "cbf_s" + (other ? code.left(1) : code).toStdString();
            keys[k] = keyTexts[k].c_str();
            t[size_t(k)] = {other ? QStringLiteral("其它") : code.left(1) + QLatin1Char(':') + code.mid(1), code, keys[k]};
        }
        return t;
    }();
    return table;
}

// Draws a picture on its first request and keeps it, because a QPixmap must not be made before the
// GUI application exists. The enum value is the index into pics, so a new picture needs a larger
// array as well as a new case.
const QPixmap& ScorePicture(TScorePicture which)
{
    static QPixmap pics[4];
    QPixmap& pm = pics[int(which)];
    if (pm.isNull()) {
        switch (which) {
        case TScorePicture::Highlight: pm = DrawHighlight(); break;
        case TScorePicture::Board: pm = DrawBoard(); break;
        case TScorePicture::FoldClosed: pm = DrawFoldMark(false); break;
        case TScorePicture::FoldOpen: pm = DrawFoldMark(true); break;
        }
    }
    return pm;
}

namespace {
// The highlight behind the main line of a row with picks, drawn by the row.
class THighlight : public TRowPart {
public:
    explicit THighlight(QWidget* row) : TRowPart(row, "imgrback", {0, 0, 554, 28}) {}
    void paint(QPainter& p) const override { p.drawPixmap(geometry().topLeft(), ScorePicture(TScorePicture::Highlight)); }
};
} // namespace

// The fold button's two icons, shared by every row.
static const QIcon& FoldIcon(bool open)
{
    static const QIcon closed(ScorePicture(TScorePicture::FoldClosed));
    static const QIcon opened(ScorePicture(TScorePicture::FoldOpen));
    return open ? opened : closed;
}

// =============================================================================================
// TScoreDetailRowGrd

TScoreDetailRowGrd::TScoreDetailRowGrd(QWidget* owner) : QWidget(owner)
{
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setMouseTracking(true);   // the hand cursor over the links
    resize(556, ClosedHeight);
    // The highlight stays out of FTexts: paintEvent draws it separately, under the texts, and
    // TextAt does not return it for a click on the main line.
    Fimgrback = new THighlight(this);
    Fimgrback->hide();
    const QString label = QStringLiteral("label");
    const QString rank = QStringLiteral("labelrank");
    lblxuhao = AddText("lblxuhao", label, {1, 2, 30, 25});
    lbldate = AddText("lbldate", label, {31, 2, 65, 25});
    lblmatch = AddText("lblmatch", QStringLiteral("league"), {96, 0, 48, 28});
    lblmatch->setCursor(Qt::PointingHandCursor);
    lblhrank = AddText("lblhrank", rank, {144, 2, 22, 25});
    lblhost = AddText("lblhost", label, {166, 2, 40, 25});
    lblhost->setCursor(Qt::PointingHandCursor);
    lblaway = AddText("lblaway", label, {222, 2, 40, 25});
    lblaway->setCursor(Qt::PointingHandCursor);
    lblarank = AddText("lblarank", rank, {262, 2, 22, 25});
    btnxi = new QPushButton(QStringLiteral("析"), this);
    btnxi->setObjectName(QStringLiteral("btnxi"));
    btnxi->setProperty("skin", QStringLiteral("buttonxi"));
    btnxi->setToolTip(QStringLiteral("析/亚/欧"));
    btnxi->setCursor(Qt::PointingHandCursor);
    btnxi->setFocusPolicy(Qt::NoFocus);
    btnxi->setGeometry(284, 6, 17, 17);
    // Focus is reported before the link opens, the same order as in mouseReleaseEvent.
    connect(btnxi, &QPushButton::clicked, this, [this] {
        emit OnFocusClick(btnxi);
        OpenLink(xiurl);
    });
    lblsp3 = AddText("lblsp3", label, {313, 2, 40, 25});
    lblsp1 = AddText("lblsp1", label, {364, 2, 40, 25});
    lblsp0 = AddText("lblsp0", label, {410, 2, 40, 25});
    rball = PickBox(this, "rball", kCheckboxAll, {458, 2, 27, 22});
    rball->setCursor(Qt::PointingHandCursor);
    connect(rball, &QCheckBox::clicked, this, [this] { ScoreAllClick(rball); });
    btnhide = new QPushButton(QStringLiteral("比分"), this);
    btnhide->setObjectName(QStringLiteral("btnhide"));
    btnhide->setProperty("skin", QStringLiteral("kxbfhide"));
    btnhide->setIcon(FoldIcon(false));
    btnhide->setLayoutDirection(Qt::RightToLeft);   // the mark after the text
    btnhide->setCursor(Qt::PointingHandCursor);
    btnhide->setFocusPolicy(Qt::NoFocus);
    btnhide->setGeometry(483, 3, 50, 22);
    connect(btnhide, &QPushButton::clicked, this, [this] { btnhideClick(btnhide); });
}

void TScoreDetailRowGrd::OpenLink(const QString& url)
{
    if (!url.isEmpty())
        OpenInBrowser(url);   // http and https only
}

// The texts are drawn parts, not widgets. Joining FTexts is what gets a text painted and found by
// the tooltip, cursor and click handling, so new texts should be made through here.
TRowText* TScoreDetailRowGrd::AddText(const char* name, const QString& skin, const QRect& geo)
{
    auto* text = new TRowText(this, name, skin, geo, Qt::AlignCenter);
    FTexts.add(text);
    return text;
}

TRowText* TScoreDetailRowGrd::TextAt(const QPoint& pos) const
{
    return static_cast<TRowText*>(FTexts.at(pos));
}

void TScoreDetailRowGrd::paintEvent(QPaintEvent* event)
{
    // The skin's background is drawn before this; the child controls come after.
    QPainter p(this);
    const QRect area = event->rect();
    // The highlight is painted first so that the texts lie over it. It is skipped while the row
    // has no picks or when the area to repaint does not touch it.
    if (!Fimgrback->isHidden() && Fimgrback->geometry().intersects(area))
        Fimgrback->paint(p);
    FTexts.paint(p, area);
}

bool TScoreDetailRowGrd::event(QEvent* event)
{
    return FTexts.showToolTip(event) || QWidget::event(event);
}

void TScoreDetailRowGrd::mouseMoveEvent(QMouseEvent* event)
{
    FTexts.followCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TScoreDetailRowGrd::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button reports focus with the text that was hit, or with the row itself when none
    // was, and then opens the link of the league or team. The base call leaves the event ignored,
    // so it goes on to the parent.
    if (event->button() == Qt::LeftButton) {
        TRowText* t = TextAt(event->position().toPoint());
        emit OnFocusClick(t ? static_cast<QObject*>(t) : this);
        if (t == lblmatch)
            OpenLink(matchurl);
        else if (t == lblhost)
            OpenLink(hosturl);
        else if (t == lblaway)
            OpenLink(awayurl);
    }
    QWidget::mouseReleaseEvent(event);
}

SkinCheckBox* TScoreDetailRowGrd::ScoreBox(int index) const
{
    return index >= 0 && index < 25 ? FBoxes[size_t(index)] : nullptr;
}

QLabel* TScoreDetailRowGrd::ScoreLabel(int index) const
{
    return index >= 0 && index < 25 ? FLabels[size_t(index)] : nullptr;
}

SkinCheckBox* TScoreDetailRowGrd::GroupBox(int group) const
{
    return group == 3 ? rball3 : group == 1 ? rball1 : rball0;
}

std::pair<int, int> TScoreDetailRowGrd::GroupRange(int group)
{
    // Half-open index ranges: home 0 to 9, draw 10 to 14, away 15 to 24. A group other than 3 or 1
    // counts as away, as in GroupBox.
    return group == 3 ? std::pair{0, 10} : group == 1 ? std::pair{10, 15} : std::pair{15, 25};
}

QString TScoreDetailRowGrd::ResultCode() const
{
    return FDataItm ? ScoreTextToCode(JsonRead::Text(FDataItm->Js(), "cbf_rs")) : QString();
}

bool TScoreDetailRowGrd::detailcanopt() const
{
    // Uses the row's own copy of allowregain, which AddDetailRow sets from the panel; changing the
    // panel's flag later does not reach the row.
    return FDataItm && TScoreMatchStapGrd::ScoreCanOpt(*FDataItm, allowregain);
}

// Creates the board's controls once; lbl3 serves as the sign that they exist. They stay for the
// life of the row, so closing the board keeps the picks.
void TScoreDetailRowGrd::BuildScoreBoard()
{
    if (lbl3)
        return;
    imghr = new QLabel(this);
    imghr->setObjectName(QStringLiteral("imghr"));
    imghr->setGeometry(0, 28, 554, 300);
    imghr->setPixmap(ScorePicture(TScorePicture::Board));
    // Fhide is true while the board is open, despite its name. When the all box builds the board
    // on a closed row, the background therefore stays hidden until btnhideClick shows it.
    imghr->setVisible(Fhide);
    lbl3 = SideLabel(this, "lbl3", QStringLiteral("胜"), QColor(0xFF, 0x00, 0x00), 29);
    lbl1 = SideLabel(this, "lbl1", QStringLiteral("平"), QColor(0x00, 0x80, 0x00), 59);
    lbl0 = SideLabel(this, "lbl0", QStringLiteral("负"), QColor(0x00, 0x80, 0x80), 89);
    const auto& outcomes = ScoreOutcomes();
    for (int k = 0; k < 25; ++k) {
        const auto [line, pos] = LineOf(k);
        // Boxes stand 48 apart from x 25: the tenth home score starts at 25 + 48 * 9 = 457 and
        // ends at 505, just left of the group box at 510.
        const int left = 25 + 48 * pos;
        const TScoreOutcome& o = outcomes[size_t(k)];
        QLabel* l = Label(this, QStringLiteral("lbls") + o.code, QStringLiteral("scoresp"),
                          {left + 1, kLines[line].labelTop, 45, 28}, Qt::AlignHCenter | Qt::AlignBottom);
        l->setText(QStringLiteral("00.00"));
        l->setProperty("opaque", false);
        // The object name carries the code: ScoreBoxClick reads it back from the two characters
        // after "rbs", so "rbs21" stands for "21". Keep the prefix at three characters.
        const QByteArray name = (QStringLiteral("rbs") + o.code).toLatin1();
        SkinCheckBox* b = PickBox(this, name.constData(), kCheckbox, {left, kLines[line].boxTop, 48, 22});
        b->setText(o.caption);
        connect(b, &QCheckBox::clicked, this, [this, b] { ScoreBoxClick(b); });
        FLabels[size_t(k)] = l;
        FBoxes[size_t(k)] = b;
    }
    rball3 = PickBox(this, "rball3", kCheckboxAll, {510, 33, 27, 22});
    rball1 = PickBox(this, "rball1", kCheckboxAll, {510, 63, 27, 22});
    rball0 = PickBox(this, "rball0", kCheckboxAll, {510, 92, 27, 22});
    for (auto [box, group] : {std::pair{rball3, 3}, std::pair{rball1, 1}, std::pair{rball0, 0}}) {
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::clicked, this, [this, g = group] { GroupAllClick(g); });
    }
    // Children added to a widget that is already on screen stay hidden until shown. The background
    // is left out because its visibility follows Fhide.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != imghr && w->parentWidget() == this)
            w->show();
    imghr->lower();
}

// Builds the board if needed and writes prices and enabled states from the item. Boxes are only
// switched off here, not on again, and their checks are left alone, so a repeated call keeps the
// picks.
void TScoreDetailRowGrd::FillScoreBoard()
{
    BuildScoreBoard();
    const Json empty;
    const Json& js = FDataItm ? FDataItm->Js() : empty;
    const auto& outcomes = ScoreOutcomes();
    for (int k = 0; k < 25; ++k)
        FLabels[size_t(k)]->setText(SpText(JsonRead::Number(js, outcomes[size_t(k)].key)));
    if (detailcanopt()) {
        for (int k = 0; k < 25; ++k)
            if (!(JsonRead::Number(js, outcomes[size_t(k)].key) > 0))
                FBoxes[size_t(k)]->setEnabled(false);
    } else {
        for (SkinCheckBox* b : FBoxes)
            b->setEnabled(false);
        for (SkinCheckBox* b : {rball3, rball1, rball0})
            b->setEnabled(false);
    }
    // Comes last because it overwrites some of the price texts written above.
    detailKjOpt();
}

// Marks the label of the drawn score. Nothing happens without a result, for a void match ("*"),
// before the board is built or for a result that is not one of the board's codes.
void TScoreDetailRowGrd::detailKjOpt()
{
    const QString r = ResultCode();
    if (r.isEmpty() || r == QLatin1String("*") || !BoardBuilt())
        return;
    const int index = ScoreCodes().indexOf(r);
    if (index < 0)
        return;   // no score of the board
    QLabel* hit = FLabels[size_t(index)];
    SetLook(hit, "kjmark", true);
    // FDataItm is not null here: without an item ResultCode is empty and the method has already
    // returned. A final price above zero replaces the listed one, and unless allowregain is set
    // the other 24 labels are emptied.
    const double sp = JsonRead::Number(FDataItm->Js(), "cbf_sp");
    if (sp > 0) {
        hit->setText(SpText(sp));
        if (!allowregain)
            for (QLabel* l : FLabels)
                if (l != hit)
                    l->clear();
    }
}

void TScoreDetailRowGrd::UpdateScorePicks(const QString& code, bool picked)
{
    // Picks are codes joined by "/" in the order they were made: picking "10" after "21" gives
    // "21/10", and dropping "21" leaves "10". Picking a code twice changes nothing. Empty parts
    // are skipped so that the first pick does not get a leading "/".
    QStringList picks = Fsort310value.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype at = picks.indexOf(code);
    if (picked && at < 0)
        picks.append(code);
    else if (!picked && at >= 0)
        picks.removeAt(at);
    Fsort310value = picks.join(QLatin1Char('/'));
    Fimgrback->setVisible(!Fsort310value.isEmpty());
}

void TScoreDetailRowGrd::ShowPicked(int index)
{
    SkinCheckBox* b = FBoxes[size_t(index)];
    SetLook(FLabels[size_t(index)], "opaque", b->isChecked());
    b->update();
}

// Sets one box by code. The guard keeps the box's click from running, so the pick list and the
// label are updated here instead, and the caller can raise a single OnCheckClick for a whole
// batch.
void TScoreDetailRowGrd::SetScoreBox(int index, bool checked)
{
    SkinCheckBox* b = FBoxes[size_t(index)];
    {
        SkinCheckBox::ClickGuard guard(b);
        b->setCheckedByCode(checked);
    }
    UpdateScorePicks(ScoreOutcomes()[size_t(index)].code, checked);
    ShowPicked(index);
}

void TScoreDetailRowGrd::ScoreBoxClick(QObject* Sender)
{
    auto* box = qobject_cast<SkinCheckBox*>(Sender);
    // A sender that is null or not on the board ends up as 25, one past the last index, and is
    // ignored.
    const int index = box ? int(std::find(FBoxes.begin(), FBoxes.end(), box) - FBoxes.begin()) : 25;
    if (index >= 25)
        return;
    UpdateScorePicks(box->objectName().mid(3, 2), box->isChecked());
    ShowPicked(index);
    const int group = index < 10 ? 3 : index < 15 ? 1 : 0;
    const auto [first, end] = GroupRange(group);
    bool all = true;
    // The group box is checked only when the whole line is, disabled boxes included. The all box
    // then follows the three group boxes, so it must be set after them.
    for (int k = first; k < end; ++k)
        all = all && FBoxes[size_t(k)]->isChecked();
    {
        SkinCheckBox::ClickGuard guard(GroupBox(group));
        GroupBox(group)->setCheckedByCode(all);
    }
    {
        SkinCheckBox::ClickGuard guard(rball);
        rball->setCheckedByCode(rball3->isChecked() && rball1->isChecked() && rball0->isChecked());
    }
    // Raised last, so that a listener reads the pick list and boxes in their final state.
    emit OnCheckClick(Sender);
}

void TScoreDetailRowGrd::GroupAllClick(int group)
{
    SkinCheckBox* gbox = GroupBox(group);
    if (!gbox)
        return;
    // The clicked signal comes after the box has toggled, so this is the new state and the one to
    // spread over the line.
    const bool state = gbox->isChecked();
    const auto [first, end] = GroupRange(group);
    for (int k = first; k < end; ++k)
        if (FBoxes[size_t(k)]->isEnabled())
            SetScoreBox(k, state);
    {
        SkinCheckBox::ClickGuard guard(rball);
        rball->setCheckedByCode(rball3->isChecked() && rball1->isChecked() && rball0->isChecked());
    }
    emit OnCheckClick(gbox);
}

void TScoreDetailRowGrd::ScoreAllClick(QObject* Sender)
{
    // The all box sits on the main line and can be clicked before the board was ever opened.
    // Without this call the group and score boxes used below would not exist yet.
    FillScoreBoard();
    const bool state = rball->isChecked();
    for (SkinCheckBox* g : {rball3, rball1, rball0}) {
        // The guard stops GroupAllClick from running for each line, which would recompute the all
        // box midway and raise OnCheckClick several times for one click.
        SkinCheckBox::ClickGuard guard(g);
        g->setCheckedByCode(state);
    }
    for (int k = 0; k < 25; ++k)
        if (FBoxes[size_t(k)]->isEnabled())
            SetScoreBox(k, state);
    emit OnCheckClick(Sender);
}

// Opens or closes the board. The row resizes itself first and then passes on the signed height
// change: positive on opening, negative on closing. The panel's RowInHide relies on that sign.
void TScoreDetailRowGrd::btnhideClick(QObject* Sender)
{
    Fhide = !Fhide;
    int xht;
    if (Fhide) {
        FillScoreBoard();
        CodeRowParts::SetSkinOf(btnhide, QStringLiteral("kxbfunhide"));
        btnhide->setIcon(FoldIcon(true));
        imghr->show();
        imghr->lower();
        resize(width(), OpenHeight);
        xht = OpenHeight - ClosedHeight;
    } else {
        CodeRowParts::SetSkinOf(btnhide, QStringLiteral("kxbfhide"));
        btnhide->setIcon(FoldIcon(false));
        if (imghr)
            imghr->hide();
        resize(width(), ClosedHeight);
        xht = ClosedHeight - OpenHeight;
    }
    emit OnInHideClick(Sender, FGrpIndex, FRowIndex, xht);
}

// =============================================================================================
// TScoreMatchStapGrd

bool TScoreMatchStapGrd::ScoreCanOpt(const TDcItem& itm, bool allowregain)
{
    if (itm.DisableSelection)
        return false;
    const QString r = ScoreTextToCode(JsonRead::Text(itm.Js(), "cbf_rs"));
    const TDateTime deadline = ParseDateTime(JsonRead::Text(itm.Js(), "dt_mk"), TDcItem::ZeroTime());
    if (itm.state == 0 && !allowregain && r.isEmpty() && deadline > GetServerTime())
        return true;
    return allowregain && !r.isEmpty() && r != QLatin1String("*");
}

bool TScoreMatchStapGrd::canopt(const TDcItem* itm)
{
    return itm && ScoreCanOpt(*itm, allowregain);
}

void TScoreMatchStapGrd::AddGroup(const QString& value)
{
    // The header's focus clicks go nowhere on the score page.
    MakeGroupRow(value);
    // A child created after its panel is on screen has to be shown explicitly; in a hidden panel
    // it appears together with the panel.
    if (isVisible())
        matchgrp->show();
    resize(PanelWidth, LineHeight);
}

void TScoreMatchStapGrd::AddDetailRow(TDcItemPtr itm, int xid)
{
    auto* row = new TScoreDetailRowGrd(this);
    row->setObjectName(QStringLiteral("rowdetail%1").arg(RowNameCounter));
    ++RowNameCounter;
    row->FGrpIndex = GrpIndex;
    // Taken before the row is appended, so it equals the row's position in ScoreRows. RowInHide
    // compares it to find the rows below.
    row->FRowIndex = int(ScoreRows.size());
    const int headerTop = matchgrp ? matchgrp->y() : 0;
    // Counts 29 pixels for the header and for each earlier row: with the header at 0 the third row
    // goes to 2 * 29 + 0 + 29 = 87. This holds while the earlier rows are closed, so add the rows
    // before any board is opened.
    row->move(0, int(ScoreRows.size()) * LineHeight + headerTop + LineHeight);
    connect(row, &TScoreDetailRowGrd::OnCheckClick, this, &TMatchStapGrd::OnCheckClick);
    connect(row, &TScoreDetailRowGrd::OnInHideClick, this,
            [this](QObject* s, int, int rid, int xht) { RowInHide(s, rid, xht); });
    // Score rows are kept in ScoreRows and not in the base panel's lstRow, so panel work that
    // walks the rows needs its own version here, as OpenHeight and Setshowtimetype have.
    ScoreRows.append(row);
    const bool odd = ScoreRows.size() % 2 == 1;
    row->setProperty("skin", odd ? QStringLiteral("matchpanel1") : QStringLiteral("matchpanel2"));
    row->RowFlag = odd ? 1 : 2;
    row->oid = xid;
    if (isVisible())
        row->show();
    if (itm) {
        // The pointer is moved into the row, leaving itm empty; from here on the item is read
        // through the row.
        row->FDataItm = std::move(itm);
        const TDcItem& it = *row->FDataItm;
        row->allowregain = allowregain;
        const QString no = QString::number(it.Index);
        // Numbers of four or more digits lose their first digit and show the next three: 3012
        // becomes "012", while 12 stays "12".
        row->lblxuhao->setText(no.size() < 4 ? no : no.mid(1, 3));
        row->lbldate->setText(RowTime(it));
        row->lblmatch->setText(ShortTeamName(it.Match));
        row->lblmatch->setToolTip(it.Match);
        row->lblmatch->setBackground(LeagueColor(it.BgColor));
        const QString hm3 = JsonRead::Text(it.Js(), "hm3");
        const QString am3 = JsonRead::Text(it.Js(), "am3");
        // The short name hm3 is preferred, with the full name as fallback. Either is cut to fit
        // the 40-pixel column, and the hint holds the full name. The away team works the same way.
        row->lblhost->setText(ShortTeamName(hm3.isEmpty() ? it.Hosts : hm3));
        row->lblhost->setToolTip(it.Hosts);
        row->lblaway->setText(ShortTeamName(am3.isEmpty() ? it.Away : am3));
        row->lblaway->setToolTip(it.Away);
        row->lblsp3->setText(SpText(it.SP[3]));
        row->lblsp1->setText(SpText(it.SP[1]));
        row->lblsp0->setText(SpText(it.SP[0]));
        if (!canopt(&it))
            row->rball->setEnabled(false);
        row->xiurl = JsonRead::Text(it.Js(), "fenxi");
        row->matchurl = JsonRead::Text(it.Js(), "lgurl");
        row->hosturl = JsonRead::Text(it.Js(), "hurl");
        row->awayurl = JsonRead::Text(it.Js(), "aurl");
        const QString hr = AsciiOnlyText(JsonRead::Text(it.Js(), "hm"));
        const QString ar = AsciiOnlyText(JsonRead::Text(it.Js(), "am"));
        // The brackets are added only around a rank that passed AsciiOnlyText, so a missing or
        // non-ASCII one leaves the column blank instead of showing "[]".
        row->lblhrank->setText(hr.isEmpty() ? QString() : QLatin1Char('[') + hr + QLatin1Char(']'));
        row->lblarank->setText(ar.isEmpty() ? QString() : QLatin1Char('[') + ar + QLatin1Char(']'));
    }
    resize(PanelWidth, row->y() + row->height());
}

// Follows a row whose board opened or closed: the panel's height and the rows after rid move by
// xht, while the row itself and those above stay put. Other panels are not moved here; the signal
// hands on the group index and the change.
void TScoreMatchStapGrd::RowInHide(QObject* Sender, int rid, int xht)
{
    resize(PanelWidth, height() + xht);
    for (TScoreDetailRowGrd* row : ScoreRows)
        if (row->FRowIndex > rid)
            row->move(row->x(), row->y() + xht);
    emit OnRowInHideClick(Sender, GrpIndex, xht);
}

// Sums the real heights, so rows with an open board count in full when a folded panel is opened
// again.
int TScoreMatchStapGrd::OpenHeight() const
{
    int h = LineHeight;
    for (const TScoreDetailRowGrd* row : ScoreRows)
        h += row->height();
    return h;
}

void TScoreMatchStapGrd::btnhideClick(QObject* Sender)
{
    if (!matchgrp)
        return;
    ToggleFold();
    // The rows stay as they are: the folded panel clips them.
    FitHeight();
    emit OnHideClick(Sender, RestackPanelsBelow());
}

void TScoreMatchStapGrd::Setshowtimetype(TShowTimeType value)
{
    if (value == Fshowtimetype)
        return;
    // The base call goes first because RowTime formats by the panel's current showtimetype.
    TMatchStapGrd::Setshowtimetype(value);
    for (TScoreDetailRowGrd* row : ScoreRows)
        if (row->FDataItm)
            row->lbldate->setText(RowTime(*row->FDataItm));
}

// =============================================================================================
// TBfCodeRowGrd

void TBfCodeRowGrd::Setstrcode(const QString& value)
{
    // Cuts the text into cells: "#" fills a cell alone, anything else takes two characters, so
    // "21#10" gives "21", "#" and "10". Text beyond the last cell is dropped, and cells left over
    // when the text runs out keep what they showed before.
    qsizetype at = 0;
    for (QLabel* cell : lstcodelabel) {
        if (at >= value.size())
            break;
        const qsizetype n = value[at] == u'#' ? 1 : 2;
        cell->setText(value.mid(at, n));
        at += n;
    }
}
