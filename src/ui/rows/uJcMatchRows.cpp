/*
 * Shows football matches as rows of tick boxes and keeps the user's picks in step with what each
 * row displays. A pick is a one-digit code: 3, 1 and 0 on the plain line, 7, 5 and 4 on the
 * handicap line. The row half turns a click into a change of the pick string, ticks linked boxes,
 * redraws the rank pictures and then signals once. The panel half creates each row, lays it out,
 * fills in prices and marks results, in that order, because later steps read captions written by
 * earlier ones. Its setters afterwards rework the existing rows in place.
 */
#include "ui/rows/uJcMatchRows.h"

#include "base/wire/JsonRead.h"
#include "lottery/uJcGridRule.h"
#include <QEvent>
#include <QMouseEvent>
#include <cmath>

using namespace MatchRowKit;

namespace {
// These words are also markers: MarkTwoWayPair and Setshowsp search box captions for kWin and
// kLose to learn which wide box a row uses. The inner spaces count, since they keep kWin from
// matching anything but its own caption.
const QString kWin = QStringLiteral("主    胜");
const QString kNotWin = QStringLiteral("主不胜");
const QString kLose = QStringLiteral("主    败");
const QString kNotLose = QStringLiteral("主不败");
// Two wide boxes fill the pick columns edge to edge: the left one starts at 287, and 287 + 90 =
// 377 is where the right one starts.
constexpr int kWideWidth = 90;

// The word comes first and the price after two spaces, so a price text of 1.85 under kWin still
// contains kWin and can be recognised later.
QString Wide(const QString& word, const QString& caption)
{
    return word + QStringLiteral("  ") + caption;
}

QString JsText(const TDcItem& itm, const char* key)
{
    return JsonRead::Text(itm.Js(), key);
}

// A drawn result as a number; empty, "2", "*" and texts that are no number give none.
bool ResultNumber(const QString& text, int& value)
{
    if (text.isEmpty() || text == QLatin1String("2") || text == QLatin1String("*"))
        return false;
    bool ok = false;
    // toInt sets value to 0 when it fails, and 0 is also a real outcome, so callers must go by the
    // returned flag and not by value.
    value = text.toInt(&ok);
    return ok;
}

// A result that names an outcome (the void "*" names none).
bool Drawn(const QString& res)
{
    // Looser than ResultNumber: text that is no number also passes here.
    return !res.isEmpty() && res != QLatin1String("2") && res != QLatin1String("*");
}

// A negative width keeps the present one; the height is never changed.
void Place(QWidget* w, int left, int top, int width = -1)
{
    w->setGeometry(left, top, width < 0 ? w->width() : width, w->height());
}

void MoveTop(QWidget* w, int top)
{
    w->move(w->x(), top);
}

void MoveTop(TRowPart* p, int top)
{
    p->move(p->x(), top);
}
}

// =============================================================================================
// TJcDetailRowGrd

void TJcDetailRowGrd::InitRowSize()
{
    resize(556, 57);
}

// The labels and button moved near the end are not made here, yet must exist by then, so the base
// part runs first. The extra widgets belong to the second line, apart from the plain line's link
// and the "not on sale" texts.
void TJcDetailRowGrd::init()
{
    TDetailRowGrd::init();
    const QString label = QStringLiteral("label");
    const QString red = QStringLiteral("redlabel");
    const QString checkbox = QStringLiteral("checkbox");
    const QString look = QStringLiteral("查看");
    lblsp = SkinLabel(this, "lblsp", QStringLiteral("stdtitle"), {485, 2, 28, 23}, Qt::AlignCenter);
    lblsp->setText(look);
    lblsp->setCursor(Qt::PointingHandCursor);
    lblsp->hide();
    lblrqsp = SkinLabel(this, "lblrqsp", QStringLiteral("stdtitle"), {485, 27, 28, 23}, Qt::AlignCenter);
    lblrqsp->setText(look);
    lblrqsp->setCursor(Qt::PointingHandCursor);
    lblrqsp->hide();
    // Each picture is created before its box because Qt stacks later children of a parent on top;
    // the other way round the picture would cover the tick box.
    imrqsp3 = PngView(this, "imrqsp3", TRowImageList::Pick, {302, 27, 52, 27});
    rbrqsp3 = PickBox(this, "rbrqsp3", checkbox, {302, 29, 52, 22});
    imrqsp1 = PngView(this, "imrqsp1", TRowImageList::Pick, {354, 27, 52, 27});
    rbrqsp1 = PickBox(this, "rbrqsp1", checkbox, {354, 29, 52, 22});
    imrqsp0 = PngView(this, "imrqsp0", TRowImageList::Pick, {406, 27, 52, 27});
    rbrqsp0 = PickBox(this, "rbrqsp0", checkbox, {406, 29, 52, 22});
    for (TPngView* v : {imrqsp3, imrqsp1, imrqsp0})
        v->setImageIndex(0);
    rbrqall = PickBox(this, "rbrqall", QStringLiteral("checkboxall"), {458, 29, 27, 22});
    rbrqall->setCursor(Qt::PointingHandCursor);
    lblrqlevel = SkinLabel(this, "lblrqlevel", red, {485, 32, 28, 16}, Qt::AlignCenter);
    lblrqlevel->hide();
    lblrqscore = SkinLabel(this, "lblrqscore", red, {485, 29, 28, 23}, Qt::AlignCenter);
    lblrqscore->hide();
    imlrqres = PngView(this, "imlrqres", TRowImageList::Result, {518, 32, 16, 16});
    imlrqres->setImageIndex(0);
    lblrqres = SkinLabel(this, "lblrqres", QStringLiteral("whitelabel"), {515, 29, 22, 23}, Qt::AlignCenter);
    // This label and the three dashes stay hidden until LayoutRow finds a match with one play on
    // sale and puts them in place of the missing boxes.
    lblwks = SkinLabel(this, "lblwks", label, {268, 2, 36, 23}, Qt::AlignCenter);
    lblwks->setText(QStringLiteral("未开售"));
    lblwks->hide();
    const char* dashNames[] = {"lblws3", "lblws1", "lblws0"};
    QLabel** dashes[] = {&lblws3, &lblws1, &lblws0};
    // The step of 52 is the width of a pick column: the dashes land at 310, 362 and 414, each
    // centred near the box it stands in for.
    for (int k = 0; k < 3; ++k) {
        *dashes[k] = SkinLabel(this, dashNames[k], label, {310 + 52 * k, 2, 32, 23}, Qt::AlignCenter);
        (*dashes[k])->setText(QStringLiteral("--"));
        (*dashes[k])->hide();
    }
    lblaway->move(206, lblaway->y());
    lblarank->move(246, lblarank->y());
    btnxi->move(268, btnxi->y());
    lblrq->move(286, lblrq->y());
    lblyxz->hide();

    // The handlers hang on clicked, which Qt does not emit for setChecked. Boxes ticked by code
    // therefore do not run these handlers again.
    connect(rbrqsp3, &QCheckBox::clicked, this, [this] { rbrqsp3Click(rbrqsp3); });
    connect(rbrqsp1, &QCheckBox::clicked, this, [this] { rbrqsp1Click(rbrqsp1); });
    connect(rbrqsp0, &QCheckBox::clicked, this, [this] { rbrqsp0Click(rbrqsp0); });
    connect(rbrqall, &QCheckBox::clicked, this, [this] { rbrqallClick(rbrqall); });
}

// The two links are plain labels without a click signal, so a left button release on them is
// turned into one here. The base class's answer is returned unchanged, so a click on a link does
// not alter how the event travels on.
bool TJcDetailRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    const bool done = TDetailRowGrd::eventFilter(watched, event);   // the focus relay first
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblsp && lblsp->isEnabled())
            emit OnspClick(lblsp);
        else if (watched == lblrqsp && lblrqsp->isEnabled())
            emit OnrqspClick(lblrqsp);
    }
    return done;
}

// A handicap code is the plain code plus 4: 3 becomes 7, 1 becomes 5 and 0 becomes 4. Hence "code
// above 3" means the handicap line elsewhere. Other codes give null, which the callers here do not
// test for, so pass only these six.
SkinCheckBox* TJcDetailRowGrd::BoxOfCode(int code) const
{
    switch (code) {
    case 3: return rbsp3;
    case 1: return rbsp1;
    case 0: return rbsp0;
    case 7: return rbrqsp3;
    case 5: return rbrqsp1;
    case 4: return rbrqsp0;
    default: return nullptr;
    }
}

TPngView* TJcDetailRowGrd::BackOfCode(int code) const
{
    switch (code) {
    case 3: return imsp3;
    case 1: return imsp1;
    case 0: return imsp0;
    case 7: return imrqsp3;
    case 5: return imrqsp1;
    case 4: return imrqsp0;
    default: return nullptr;
    }
}

// isVisibleTo asks whether the box itself was hidden within the row. Plain isVisible would also be
// false while the row or its panel is not on screen, and linking would then skip every box.
bool TJcDetailRowGrd::Usable(const SkinCheckBox* box) const
{
    return box->isVisibleTo(this) && box->isEnabled();
}

// Looks at all six boxes, including hidden or disabled ones, unlike the tests that go through
// Usable.
bool TJcDetailRowGrd::AnyTicked() const
{
    for (int c : {3, 1, 0, 7, 5, 4})
        if (BoxOfCode(c)->isChecked())
            return true;
    return false;
}

// The tick and the pick order must change together, as the rank pictures are drawn from the order
// and not from the ticks. Pictures are left to the caller, who refreshes them once after the last
// code.
void TJcDetailRowGrd::SetCode(int code, bool checked)
{
    SetBoxQuiet(BoxOfCode(code), checked);
    UpdateSort310(code, checked);
}

// Gives the other boxes the clicked box's state. The clicked code is skipped because its handler
// has already recorded it, and boxes that cannot be used keep their state.
void TJcDetailRowGrd::LinkOthers(int code, bool checked, bool bothLines)
{
    for (int c : {3, 1, 0, 7, 5, 4}) {
        // Relies on the plain codes standing first in the list: the loop reaches 7 only after 3, 1
        // and 0, so it can stop there.
        if (!bothLines && c > 3)
            break;
        if (c != code && Usable(BoxOfCode(c)))
            SetCode(c, checked);
    }
}

// Derives the "all" boxes from the single ones. Only usable boxes are asked: with box 0 disabled,
// ticks on 3 and 1 are enough. With jcdg set each line has its own "all" box; otherwise rball
// speaks for both lines. resetDan is false when picks are loaded by code, so that loading leaves
// Fdan alone.
void TJcDetailRowGrd::AllBoxRule(bool resetDan)
{
    auto allUsableTicked = [this](std::initializer_list<int> codes) {
        for (int c : codes) {
            const SkinCheckBox* b = BoxOfCode(c);
            if (Usable(b) && !b->isChecked())
                return false;
        }
        return true;
    };
    if (jcdg) {
        if (resetDan && !AnyTicked())
            Fdan = false;   // no event: the click's own follows
        SetBoxQuiet(rball, allUsableTicked({3, 1, 0}));
        SetBoxQuiet(rbrqall, allUsableTicked({7, 5, 4}));
    } else {
        SetBoxQuiet(rball, allUsableTicked({3, 1, 0, 7, 5, 4}));
    }
}

// Qt has already flipped the box when clicked arrives, so isChecked gives the new state. With
// linking on, jtSpf spreads it over the plain line; other types spread it over both lines, or not
// at all if jcdg is set. The pick string comes first because the pictures are drawn from it.
void TJcDetailRowGrd::PlainBoxClick(int digit, QObject* Sender)
{
    const bool on = BoxOf(digit)->isChecked();
    UpdateSort310(digit, on);
    if (JcPickLinked) {
        if (jctype == jtSpf)
            LinkOthers(digit, on, false);
        else if (!jcdg)
            LinkOthers(digit, on, true);
    }
    AllBoxRule(true);
    RefreshPickImages();
    // The selection handler hears of the click once, with the linked boxes already set.
    emit OnCheckClick(Sender);
}

void TJcDetailRowGrd::rbsp3Click(QObject* Sender)
{
    PlainBoxClick(3, Sender);
}

void TJcDetailRowGrd::rbsp1Click(QObject* Sender)
{
    PlainBoxClick(1, Sender);
}

void TJcDetailRowGrd::rbsp0Click(QObject* Sender)
{
    PlainBoxClick(0, Sender);
}

// Same steps as PlainBoxClick for codes 7, 5 and 4. Linking always takes in both lines here, so it
// is off altogether when jcdg keeps the lines apart.
void TJcDetailRowGrd::HandicapBoxClick(int code, QObject* Sender)
{
    const bool on = BoxOfCode(code)->isChecked();
    UpdateSort310(code, on);
    if (JcPickLinked && !jcdg)
        LinkOthers(code, on, true);
    AllBoxRule(true);
    RefreshPickImages();
    emit OnCheckClick(Sender);
}

// Common end of both "all" clicks. Fdan is cleared before the signal, so a handler that reads the
// row sees the final state.
void TJcDetailRowGrd::AllBoxEnd(QObject* Sender)
{
    RefreshPickImages();
    RefreshSkin();
    if (jcdg && !AnyTicked())
        Fdan = false;
    emit OnCheckClick(Sender);
}

// Types other than jtHH use the base behaviour. With jcdg set only the plain line follows the box;
// otherwise a pair of boxes, one from each line, is set according to the handicap.
void TJcDetailRowGrd::rballClick(QObject* Sender)
{
    if (jctype != jtHH) {
        TDetailRowGrd::rballClick(Sender);
        return;
    }
    const bool on = rball->isChecked();
    if (jcdg) {
        for (int d : {3, 1, 0})
            SetCode(d, on);
    } else {
        // The two wide boxes of a one-goal handicap cover every result between them.
        const double let = FDataItm ? FDataItm->lotlose : 0;
        // At -1 the pair is 3 and 4: a 2:1 home win falls under 3, while 1:1 becomes 0:1 after the
        // handicap and falls under 4. At +1 the pair is 0 and 7: 0:1 is a plain loss, and 1:1
        // becomes 2:1. With another handicap, or no match data, neither pair is touched.
        if (let == -1) {
            SetCode(3, on);
            SetCode(4, on);
            SetCode(0, false);
            SetCode(7, false);
        } else if (let == 1) {
            SetCode(0, on);
            SetCode(7, on);
            SetCode(3, false);
            SetCode(4, false);
        }
        // Codes 1 and 5 are cleared whatever the handicap, since the pairs above already contain
        // the draws.
        SetCode(1, false);
        SetCode(5, false);
    }
    AllBoxEnd(Sender);
}

void TJcDetailRowGrd::rbrqallClick(QObject* Sender)
{
    const bool on = rbrqall->isChecked();
    for (int c : {7, 5, 4})
        SetCode(c, on);
    AllBoxEnd(Sender);
}

// The picture number is the place of a code in the pick order. For the order "73", box 7 shows 1
// and box 3 shows 2; with jcdg set each line is counted alone, so both show 1.
void TJcDetailRowGrd::RefreshPickImages()
{
    for (int code : {3, 1, 0, 7, 5, 4}) {
        // A copy, because the filter below removes the other line's digits and the stored order
        // must keep them.
        QString order = Fsort310value;
        if (jcdg) {   // each line counts its own first, second and third pick
            const bool plain = code <= 3;
            order.removeIf([plain](QChar c) {
                const int d = c.digitValue();
                return plain ? (d == 7 || d == 5 || d == 4) : (d == 3 || d == 1 || d == 0);
            });
        }
        // indexOf gives -1 for a code that is not picked, so rank becomes 0, the unpicked picture.
        // A fourth or later pick also falls back to picture 0.
        const int rank = int(order.indexOf(QChar(u'0' + code))) + 1;
        BackOfCode(code)->setImageIndex(rank <= 3 ? rank : 0);
        BoxOfCode(code)->update();
    }
}

// Loads picks from a string without signalling OnCheckClick. All six boxes are cleared first, so
// ticks from an earlier value cannot remain; characters that are not one of the six codes tick
// nothing.
void TJcDetailRowGrd::Setsort310value(const QString& value)
{
    for (int c : {3, 1, 0, 7, 5, 4})
        SetBoxQuiet(BoxOfCode(c), false);
    bool known = false;
    for (QChar ch : value) {
        const int code = ch.digitValue();
        if (code == 0 || code == 1 || code == 3 || code == 4 || code == 5 || code == 7) {
            SetBoxQuiet(BoxOfCode(code), true);
            known = true;
        }
    }
    // For jtSpf the "all" box depends on the three plain boxes alone; the other types use the rule
    // shared with the click handlers, without touching Fdan.
    if (jctype == jtSpf)
        SetBoxQuiet(rball, AllThreePicked());
    else
        AllBoxRule(false);
    if (known) {
        Fsort310value = value;
        RefreshPickImages();
    }
}

// The mark for 3, 1 or 0 is worked out from the row's prices, so without match data these values
// get picture 0. Other values are passed on even then, with an empty price set.
void TJcDetailRowGrd::SetmatchRes(int value)
{
    const bool outcome = value == 3 || value == 1 || value == 0;
    imlres->setImageIndex(outcome && !FDataItm ? 0 : ResultMark(FDataItm ? FDataItm->SP : TSpCode{}, value));
}

void TJcDetailRowGrd::SetmatchRqRes(int value)
{
    const bool outcome = value == 3 || value == 1 || value == 0;
    // As for the plain result, but from the handicap prices in RQSP.
    imlrqres->setImageIndex(outcome && !FDataItm ? 0 : ResultMark(FDataItm ? FDataItm->RQSP : TSpCode{}, value));
}

// =============================================================================================
// TJcMatchStapGrd

TJcMatchStapGrd::TJcMatchStapGrd(QWidget* owner) : TMatchStapGrd(owner)
{
    Fshowsp = false;   // the lottery SP is shown
}

// GroupHeight grows by the real height of each row in AddDetailRow; the added LineHeight is the
// group heading above them.
int TJcMatchStapGrd::OpenHeight() const
{
    return GroupHeight + LineHeight;
}

void TJcMatchStapGrd::AddGroup(const QString& value)
{
    TMatchStapGrd::AddGroup(value);
    // The first row goes right below the heading, whose position is known only after the base
    // call. AddDetailRow moves this on from row to row, so the group has to be added before its
    // rows.
    xDetTop = matchgrp->y() + LineHeight;
}

void TJcMatchStapGrd::btnhideClick(QObject* Sender)
{
    // The open height is the sum of the real row heights; the panels below are stacked by their
    // real heights.
    TMatchStapGrd::btnhideClick(Sender);
}

// Shapes a row by play type before any data is filled in. It must run before the row is attached,
// since AddDetailRow adds up the height set here. itm may be null; then only the steps that depend
// on the type apply.
void TJcMatchStapGrd::LayoutRow(TJcDetailRowGrd* row, const TJcItem* itm)
{
    const bool hh = jftypt == jtHH;
    if (hh && isdg) {
        // The row keeps both lines, and the texts that belong to the whole match move to about the
        // middle of its 57 pixels.
        row->resize(PanelWidth, 57);
        MoveTop(row->lblxuhao, 16);
        for (TRowPart* p : std::initializer_list<TRowPart*>{row->lbldate, row->lblhrank, row->lblhost, row->lblaway,
                                                            row->lblarank, row->lblscore})
            MoveTop(p, 17);
        row->lblmatch->resize(row->lblmatch->width(), 56);
        MoveTop(row->btnxi, 21);
        MoveTop(row->lblrq, 28);
    }
    if (hh && !isdg)
        row->rbrqall->hide();
    if (hh && itm && itm->Spf_flag != 2) {
        // Only one of the two plays is on sale.
        const bool plainOff = itm->lotlose != 0;
        QList<QWidget*> labels{row->lblwks, row->lblws3, row->lblws1, row->lblws0};
        if (plainOff) {
            for (QWidget* w : {static_cast<QWidget*>(row->rbsp3), static_cast<QWidget*>(row->rbsp1),
                               static_cast<QWidget*>(row->rbsp0), static_cast<QWidget*>(row->imsp3),
                               static_cast<QWidget*>(row->imsp1), static_cast<QWidget*>(row->imsp0)})
                w->hide();
            row->imlres->hide();
            row->lblres->hide();
            MoveTop(row->btnxi, 31);
        } else {
            for (QWidget* w : {static_cast<QWidget*>(row->rbrqsp3), static_cast<QWidget*>(row->rbrqsp1),
                               static_cast<QWidget*>(row->rbrqsp0), static_cast<QWidget*>(row->imrqsp3),
                               static_cast<QWidget*>(row->imrqsp1), static_cast<QWidget*>(row->imrqsp0),
                               static_cast<QWidget*>(row->imlrqres), static_cast<QWidget*>(row->lblrqres)})
                w->hide();
            MoveTop(row->btnxi, 4);
            for (QWidget* w : labels)
                MoveTop(w, 29);
        }
        for (QWidget* w : labels)
            w->show();
        // With isdg each line has its own "all" box and link, and the pair of the missing line is
        // disabled. ApplyLevel runs later and has the last word on whether the two links are
        // visible.
        if (isdg) {
            row->rball->setEnabled(!plainOff);
            row->lblsp->setEnabled(!plainOff);
            row->rbrqall->setEnabled(plainOff);
            row->lblrqsp->setEnabled(plainOff);
        } else {
            row->rbrqall->hide();
            row->lblrqsp->hide();
            row->rball->show();
            row->lblsp->show();
        }
    }
    // The other types have no handicap line, so all its widgets go and the row shrinks to one
    // line.
    if (!hh) {
        for (QWidget* w : {static_cast<QWidget*>(row->rbrqsp3), static_cast<QWidget*>(row->rbrqsp1),
                           static_cast<QWidget*>(row->rbrqsp0), static_cast<QWidget*>(row->imrqsp3),
                           static_cast<QWidget*>(row->imrqsp1), static_cast<QWidget*>(row->imrqsp0),
                           static_cast<QWidget*>(row->rbrqall), static_cast<QWidget*>(row->lblrqsp),
                           static_cast<QWidget*>(row->lblrqscore), static_cast<QWidget*>(row->imlrqres),
                           static_cast<QWidget*>(row->lblrqres)})
            w->hide();
        row->resize(PanelWidth, LineHeight);
    }
}

// Reduces the row to two wide boxes on the first line that together cover every result of a
// one-goal handicap. Prices must already be in the boxes, because Wide puts its words in front of
// the present text. Several widgets are shifted relative to where they stand, so run this once per
// row.
void TJcMatchStapGrd::LayoutTwoWay(TJcDetailRowGrd* row, const TJcItem& it)
{
    for (QWidget* w : {static_cast<QWidget*>(row->imlrqres), static_cast<QWidget*>(row->lblrqres)})
        w->hide();
    for (TRowPart* p : std::initializer_list<TRowPart*>{row->lblrq, row->imlres, row->lblres, row->imlevel})
        p->hide();
    row->rball->move(row->rball->x() + 12, row->rball->y());
    row->lblrqlevel->move(row->lblrqlevel->x() + 16, row->lblrqlevel->y());
    row->lblscore->move(row->lblscore->x() + 14, row->lblscore->y());

    const double let = it.lotlose;
    // Beyond one goal the two boxes no longer split the results: under -2 a 1:0 win is both a
    // plain win and a handicap loss. Such matches are shown with their boxes disabled.
    const bool offered = canopt(&it) && std::fabs(let) <= 1 && it.Spf_flag == 2;
    if (!offered) {
        for (QWidget* w : {static_cast<QWidget*>(row->rbsp3), static_cast<QWidget*>(row->rbsp0),
                           static_cast<QWidget*>(row->rbrqsp3), static_cast<QWidget*>(row->rbrqsp0),
                           static_cast<QWidget*>(row->rball)})
            w->setEnabled(false);
        if (it.Spf_flag != 2)
            for (QWidget* w : {row->rbsp3, row->rbsp0, row->rbrqsp3, row->rbrqsp0})
                w->hide();
    }
    // Both pictures use top 0, the handicap one too, because its box has been moved up to the
    // first line. The picture list is changed along with the width, so index 0 then means the
    // unpicked wide picture.
    auto wideBack = [](TPngView* v, int left) {
        v->setImageList(TRowImageList::WidePick);
        v->setImageIndex(0);
        v->setGeometry(left, 0, kWideWidth, 27);
    };
    // At -1 the left box is the plain home win and the right one the handicap loss, which reads
    // "home does not win". The branch below mirrors this with "home does not lose" on the left and
    // the plain home loss on the right.
    if (let == -1) {
        row->rbsp3->setText(Wide(kWin, row->rbsp3->text()));
        Place(row->rbsp3, 287, row->rbsp3->y(), kWideWidth);
        row->rbrqsp0->setText(Wide(kNotWin, row->rbrqsp0->text()));
        Place(row->rbrqsp0, 377, 2, kWideWidth);
        row->rbsp0->hide();
        row->rbrqsp3->hide();
        if (offered) {
            wideBack(row->imsp3, 290);
            wideBack(row->imrqsp0, 380);
        }
    } else {
        row->rbsp0->setText(Wide(kLose, row->rbsp0->text()));
        Place(row->rbsp0, 377, row->rbsp0->y(), kWideWidth);
        row->rbrqsp3->setText(Wide(kNotLose, row->rbrqsp3->text()));
        Place(row->rbrqsp3, 287, 2, kWideWidth);
        row->rbsp3->hide();
        row->rbrqsp0->hide();
        if (offered) {
            wideBack(row->imsp0, 380);
            row->imsp0->raise();
            wideBack(row->imrqsp3, 290);
        }
    }
    // The draw has no box of its own in this layout; it is part of the wide "not" box.
    for (QWidget* w : {static_cast<QWidget*>(row->rbsp1), static_cast<QWidget*>(row->rbrqsp1),
                       static_cast<QWidget*>(row->imsp1), static_cast<QWidget*>(row->imrqsp1)})
        w->hide();
    // Boxes stay above every background picture.
    for (int c : {3, 1, 0, 7, 5, 4})
        row->BoxOfCode(c)->raise();
    row->rball->raise();
}

// Gives void matches the price 1.00. It has to follow KjOpt, which may have emptied the captions
// of losing boxes. The two plays are tested separately because either result alone can be "*",
// while state 2 voids both. In the two-way layout only the box shown for that play is rewritten.
void TJcMatchStapGrd::ApplyVoids(TJcDetailRowGrd* row, const TJcItem& it)
{
    const QString one = QStringLiteral("1.00");
    const bool twoWay = TwoWay();
    const double let = it.lotlose;
    if (it.state == 2 || it.KjRes() == QLatin1String("*")) {
        row->lblres->clear();
        if (!twoWay) {
            for (int d : {3, 1, 0})
                row->BoxOf(d)->setText(one);
        } else if (let == -1) {
            Place(row->rbsp3, 287, row->rbsp3->y(), kWideWidth);
            row->rbsp3->setText(Wide(kWin, one));
        } else if (let == 1) {
            Place(row->rbsp0, 377, row->rbsp0->y(), kWideWidth);
            row->rbsp0->setText(Wide(kLose, one));
        }
        row->matchRes(4);
    }
    if (it.state == 2 || it.RqKjRes() == QLatin1String("*")) {
        row->lblrqres->setText(QStringLiteral("*"));
        if (!twoWay) {
            for (int c : {7, 5, 4})
                row->BoxOfCode(c)->setText(one);
        } else if (let == -1) {
            Place(row->rbrqsp0, 377, 2, kWideWidth);
            row->rbrqsp0->setText(Wide(kNotWin, one));
        } else if (let == 1) {
            Place(row->rbrqsp3, 287, 2, kWideWidth);
            row->rbrqsp3->setText(Wide(kNotLose, one));
        }
        row->matchRqRes(4);
    }
}

// Decides what stands in the column right of the picks. Before the end this is the links with
// isdg, or the level value without it; once the match has ended, or allowregain is set, the score
// takes their place.
void TJcMatchStapGrd::ApplyLevel(TJcDetailRowGrd* row, const TJcItem& it)
{
    row->imlevel->setImageIndex(it.Priority);
    row->lblscore->setText(it.score);
    const bool ended = allowregain || isEnd;
    if (isdg) {
        row->lblsp->setVisible(!ended);
        row->lblrqsp->setVisible(!ended);
        row->lblscore->setVisible(ended);
        if (ended)
            FShowSpScoreType = ssScore;   // stored only: the labels are already right
        row->imlevel->hide();
        row->lblrqlevel->hide();
    } else {
        row->imlevel->setVisible(!ended);
        row->lblrqlevel->setVisible(!ended);
        row->lblsp->hide();
        row->lblrqsp->hide();
        row->lblscore->setVisible(ended);
    }
    row->imlevel->setToolTip(QString());
    // The value the machine pick's priority range is held to: a match without a level reads
    // "0.00", in the place every other row shows its value.
    row->lblrqlevel->setText(SpText(JcRowPriority(it, jftypt)));
    // Only this combination has a level picture, and the value moves down to 32 to leave room for
    // it. Everywhere else the value sits on the first line at 5 and the picture is hidden.
    if (jftypt == jtHH && LotDetType == dtDaiGo) {
        MoveTop(row->lblrqlevel, 32);
        if (it.Priority == 0)
            row->imlevel->hide();   // level 0 has no picture
    } else {
        MoveTop(row->lblrqlevel, 5);
        row->imlevel->hide();
    }
}

// Adds one row under the last one. A null itm still makes a row that takes up height, but it has
// no texts, prices or marks. The row's type flags are set before any data, and the order of the
// filling steps matters.
void TJcMatchStapGrd::AddDetailRow(TJcItemPtr itm, int xid)
{
    auto* row = TDetailRowGrd::Create<TJcDetailRowGrd>(this);
    LayoutRow(row, itm.get());
    AttachRow(row, xid, xDetTop);   // name, place, relays, lstRow, alternating skin, oid
    xDetTop += row->height();
    GroupHeight += row->height();
    connect(row, &TJcDetailRowGrd::OnspClick, this, &TJcMatchStapGrd::OnspClick);
    connect(row, &TJcDetailRowGrd::OnrqspClick, this, &TJcMatchStapGrd::OnRqspClick);
    row->jctype = jftypt;
    row->jcdg = isdg;

    if (itm) {
        // The row takes the item over, so itm must not be used after this; "it" refers to the
        // row's own item. This also has to come before the result marks, which read their prices
        // from FDataItm.
        row->FDataItm = std::move(itm);
        const TJcItem& it = *row->FDataItm;
        FillMatchTexts(row, it);
        // The handicap is shown as a whole number and left blank at 0. For jtSpf with flag 2 it is
        // blank as well.
        const int let = int(it.lotlose);
        const bool hideLet = it.Spf_flag == 2 && jftypt == jtSpf;
        row->lblrq->setText(let != 0 && !hideLet ? QString::number(let) : QString());
        // Price sets are indexed by the outcome code itself: v[3], v[1] and v[0]. Slot 2 is not an
        // outcome.
        const TSpCode& v = Fshowsp ? it.PL : it.SP;
        for (int d : {3, 1, 0})
            row->BoxOf(d)->setText(SpText(v[size_t(d)]));
        row->rbrqsp3->setText(SpText(JsonRead::Number(it.Js(), "spf_rqsp3")));
        row->rbrqsp1->setText(SpText(JsonRead::Number(it.Js(), "spf_rqsp1")));
        row->rbrqsp0->setText(SpText(JsonRead::Number(it.Js(), "spf_rqsp0")));
        row->lblres->setText(it.KjRes());
        row->lblrqres->setText(JsText(it, "spf_rqrs"));

        // LayoutTwoWay does its own disabling. With two lines a match that cannot be picked loses
        // both of them; with one line the handicap boxes are disabled in any case. Disabling also
        // keeps a box out of linking and out of the "all" rule.
        if (TwoWay()) {
            LayoutTwoWay(row, it);
        } else if (TwoLines()) {
            if (!canopt(&it))
                for (QWidget* b : {row->rbsp3, row->rbsp1, row->rbsp0, row->rball, row->rbrqsp3, row->rbrqsp1,
                                   row->rbrqsp0, row->rbrqall})
                    b->setEnabled(false);
        } else {
            if (!canopt(&it))
                for (QWidget* b : {row->rbsp3, row->rbsp1, row->rbsp0, row->rball})
                    b->setEnabled(false);
            for (QWidget* b : {row->rbrqsp3, row->rbrqsp1, row->rbrqsp0, row->rbrqall})
                b->setEnabled(false);
        }
        // KjOpt needs the wide captions already in place, as it finds the two-way pair by them.
        // ApplyVoids follows so that its 1.00 replaces whatever KjOpt wrote or emptied.
        KjOpt(row->FDataItm.get(), row);
        int res = 0;
        if (ResultNumber(it.KjRes(), res))   // a result that is no number gets no mark
            row->matchRes(res);
        if (ResultNumber(it.RqKjRes(), res))
            row->matchRqRes(res);
        ApplyVoids(row, it);
        ApplyLevel(row, it);
    }
    // An open panel grows to the lower edge of the new row; a folded one keeps its height.
    if (!folded())
        resize(PanelWidth, row->y() + row->height());
}

// Finds the pair by caption and not by handicap: the words of kWin in box 3 mean the -1 pair,
// those of kLose in box 0 the +1 pair. An empty caption counts too, since a losing box may have
// been emptied before. With the -1 pair and result "1", the handicap box wins and box 3 loses.
// Rows with neither caption are left as they are.
void TJcMatchStapGrd::MarkTwoWayPair(TJcDetailRowGrd* row, const TJcItem& it, bool setCaption, bool emptyLoser)
{
    const QString& res = it.KjRes();
    const QString c3 = row->rbsp3->text();
    const QString c0 = row->rbsp0->text();
    SkinCheckBox* winner = nullptr;
    SkinCheckBox* loser = nullptr;
    if (c3.contains(kWin) || c3.isEmpty()) {
        if (setCaption)
            row->rbsp3->setText(Wide(kWin, SpText(it.SP[3])));
        const bool home = res == QLatin1String("3");
        winner = home ? row->rbsp3 : row->rbrqsp0;
        loser = home ? row->rbrqsp0 : row->rbsp3;
    } else if (c0.contains(kLose) || c0.isEmpty()) {
        if (setCaption)
            row->rbsp0->setText(Wide(kLose, SpText(it.SP[0])));
        const bool away = res == QLatin1String("0");
        winner = away ? row->rbsp0 : row->rbrqsp3;
        loser = away ? row->rbrqsp3 : row->rbsp0;
    } else {
        return;
    }
    SetRedCaption(winner, true);
    if (emptyLoser) {
        loser->setText(QString());
        SetRedCaption(loser, false);
    }
}

// Marks the drawn outcome in red and shows its price from SP. Losing captions are emptied unless
// allowregain is set, in which case all prices stay readable. Panels with isdg are skipped.
void TJcMatchStapGrd::KjOpt(TJcItem* itm, TJcDetailRowGrd* dg)
{
    if (isdg || !itm || !dg)
        return;
    const QString& res = itm->KjRes();
    if (TwoWay()) {
        for (QWidget* b : {dg->rbsp3, dg->rbsp0, dg->rbrqsp3, dg->rbrqsp0})
            SetLook(b, "ownfont", true);
        if (!Drawn(res))
            return;
        MarkTwoWayPair(dg, *itm, true, !allowregain);
        return;
    }
    for (QWidget* b : {dg->rbsp3, dg->rbsp1, dg->rbsp0})
        SetLook(b, "ownfont", true);
    if (!Drawn(res))
        return;
    // Drawn has already sorted out empty, "2" and "*", so whatever is neither "3" nor "1" is taken
    // as 0.
    const int d = res == QLatin1String("3") ? 3 : res == QLatin1String("1") ? 1 : 0;
    dg->BoxOf(d)->setText(SpText(itm->SP[size_t(d)]));
    SetRedCaption(dg->BoxOf(d), true);
    if (!allowregain) {
        for (int k : {3, 1, 0}) {
            if (k != d) {
                dg->BoxOf(k)->setText(QString());
                SetRedCaption(dg->BoxOf(k), false);
            }
        }
    }
}

void TJcMatchStapGrd::Setshowtimetype(TShowTimeType value)
{
    if (value == Fshowtimetype)
        return;
    Fshowtimetype = value;
    for (TDetailRowGrd* r : lstRow) {
        // The cast rests on AddDetailRow, which creates this panel's rows as TJcDetailRowGrd. A
        // row added without a match has no time to show and is passed over.
        auto* row = static_cast<TJcDetailRowGrd*>(r);
        if (row->FDataItm)
            row->lbldate->setText(RowTime(*row->FDataItm));
    }
}

// Switches the right-hand column of existing rows between score and level value.
void TJcMatchStapGrd::SetShowScoreType(TShowScoreType value)
{
    if (value == FShowScoreType)
        return;
    FShowScoreType = value;
    for (TDetailRowGrd* r : lstRow) {
        auto* row = static_cast<TJcDetailRowGrd*>(r);
        if (!row->FDataItm)
            continue;
        row->lblscore->setText(row->FDataItm->score);
        if (value == sScore) {
            row->imlevel->hide();
            row->lblrqlevel->hide();
            row->lblscore->show();
            continue;
        }
        row->lblscore->hide();
        row->lblrqlevel->show();
        // The same placing rule as in ApplyLevel; change both together, or rows will jump when the
        // user switches back from the score.
        const bool low = jftypt == jtHH && LotDetType == dtDaiGo;
        MoveTop(row->lblrqlevel, low ? 32 : 5);
        row->imlevel->setVisible(low && row->FDataItm->Priority != 0);   // level 0 has no picture
    }
}

// Shows either the score or the two links in every row, with or without match data. ApplyLevel may
// already have stored ssScore for an ended match, and setting that value again then returns at
// once.
void TJcMatchStapGrd::SetShowSpScoreType(TShowSpScoreType value)
{
    if (value == FShowSpScoreType)
        return;
    FShowSpScoreType = value;
    for (TDetailRowGrd* r : lstRow) {
        auto* row = static_cast<TJcDetailRowGrd*>(r);
        if (row->FDataItm)
            row->lblscore->setText(row->FDataItm->score);
        row->lblscore->setVisible(value == ssScore);
        row->lblsp->setVisible(value == ssSP);
        row->lblrqsp->setVisible(value == ssSP);
    }
}

// Rewrites the plain prices of all rows from PL or SP, then puts the result marks back on. The
// handicap captions keep their text.
void TJcMatchStapGrd::Setshowsp(bool value)
{
    if (value == Fshowsp)
        return;
    Fshowsp = value;
    const bool twoWay = TwoWay();
    const QString one = QStringLiteral("1.00");
    for (TDetailRowGrd* r : lstRow) {
        auto* row = static_cast<TJcDetailRowGrd*>(r);
        if (!row->FDataItm)
            continue;
        const TJcItem& it = *row->FDataItm;
        const TSpCode& v = value ? it.PL : it.SP;
        if (!twoWay) {
            for (int d : {3, 1, 0})
                row->BoxOf(d)->setText(SpText(v[size_t(d)]));
        } else {
            // Only the box that carries the wide words gets them again. An empty caption is one
            // that KjOpt cleared as the loser; it is refilled here. The hidden box of the other
            // pair holds a bare price and so matches neither test.
            const QString c3 = row->rbsp3->text();
            if (c3.contains(kWin) || c3.isEmpty())
                row->rbsp3->setText(Wide(kWin, SpText(v[3])));
            row->rbsp1->setText(SpText(v[1]));
            const QString c0 = row->rbsp0->text();
            if (c0.contains(kLose) || c0.isEmpty())
                row->rbsp0->setText(Wide(kLose, SpText(v[0])));
        }
        // Red is removed from all three boxes first, so that only the outcome marked below ends up
        // red.
        for (int d : {3, 1, 0})
            SetRedCaption(row->BoxOf(d), false);
        const QString& res = it.KjRes();
        if (Drawn(res)) {
            if (!twoWay) {
                const int d = res == QLatin1String("3") ? 3 : res == QLatin1String("1") ? 1 : 0;
                SetRedCaption(row->BoxOf(d), true);
                // The loop above has just refilled all three captions, so the losing ones must be
                // emptied again.
                if (!allowregain) {
                    for (int k : {3, 1, 0}) {
                        if (k != d) {
                            row->BoxOf(k)->setText(QString());
                            SetRedCaption(row->BoxOf(k), false);
                        }
                    }
                }
            } else {
                // Both flags are false: the captions already hold the chosen price set, and
                // setting them again would bring back SP. The losing box keeps its price here.
                MarkTwoWayPair(row, it, false, false);
            }
        }
        // A void match reads "1.00" whichever price is shown, as when the row was filled.
        if (IsVoid(it)) {
            row->lblres->clear();
            row->rbsp1->setText(one);
            // The caption is tested again so that a wide box keeps its words and an ordinary one
            // shows the bare price.
            row->rbsp3->setText(row->rbsp3->text().contains(kWin) ? Wide(kWin, one) : one);
            row->rbsp0->setText(row->rbsp0->text().contains(kLose) ? Wide(kLose, one) : one);
        }
    }
}
