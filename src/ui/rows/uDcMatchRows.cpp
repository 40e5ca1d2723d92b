/*
 * Drives the match rows of two panels, built on TDetailRowGrd, and a row that lists a group's
 * codes with a delete icon. A pick on a match row runs its click handler and then DanRule, which
 * keeps the banker box in step with the picks; the banker box can in turn set picks through rball.
 * The win/lose rows work with digits 3 and 0 alone, and their pick images follow the order held in
 * Fsort310value. Their panel creates a row, lays it out, attaches it and then fills it from the
 * match item.
 */
#include "ui/rows/uDcMatchRows.h"

#include "base/wire/JsonRead.h"
#include "base/state/unt_ShareFunc.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
const QString kFootball = QStringLiteral("足球");
}

// =============================================================================================
// TDcDetailRowGrd

void TDcDetailRowGrd::init()
{
    // The base init runs first because the parts moved below must already exist. The moves change
    // x only and keep each part's y. imlevel and lblscore end up at the same x, 508, so only one
    // of them should be visible at a time.
    TDetailRowGrd::init();
    imlres->move(485, imlres->y());
    lblres->move(482, lblres->y());
    imlevel->move(508, imlevel->y());
    imlevel->setVisible(false);
    lblscore->move(508, lblscore->y());
    lblyxz->setVisible(true);
}

// Creates the banker box on first use and returns the same one afterwards. The row owns it as its
// parent. It starts at x 485, where init puts imlres.
SkinCheckBox* TDcDetailRowGrd::rbdan()
{
    if (Frbdan)
        return Frbdan;
    // Made hidden and disabled: the page shows the banker column, a pick enables it.
    Frbdan = new SkinCheckBox(this);
    Frbdan->setObjectName(QStringLiteral("rbdan"));
    Frbdan->setProperty("skin", QStringLiteral("checkbox"));
    Frbdan->setGeometry(485, 2, 23, 22);
    Frbdan->setCursor(Qt::PointingHandCursor);
    Frbdan->setFocusPolicy(Qt::NoFocus);
    Frbdan->setVisible(false);
    Frbdan->setEnabled(false);
    connect(Frbdan, &QCheckBox::clicked, this, [this] { rbdanClick(Frbdan); });
    return Frbdan;
}

bool TDcDetailRowGrd::AnyPicked() const
{
    return rbsp3->isChecked() || rbsp1->isChecked() || rbsp0->isChecked();
}

// Runs after each pick change: with no pick left the banker is dropped, and the box is enabled
// only while something is picked. A row whose parent is not a TMatchStapGrd has no panel switch to
// obey, so there the picks alone decide.
void TDcDetailRowGrd::DanRule()
{
    if (!AnyPicked())
        rbdan()->setCheckedByCode(false);   // its click runs: dan drops and the page hears of it
    // A panel whose bankers are off (batch betting) keeps the box disabled.
    const auto* panel = qobject_cast<const TMatchStapGrd*>(parentWidget());
    rbdan()->setEnabled(AnyPicked() && (!panel || panel->DanEnabled));
}

// Fdan is stored before rball is touched and before the signal, so receivers of OnCheckClick read
// the new state. This and DanRule call each other without looping: unchecking by DanRule fails the
// isChecked test here, and checking rball leaves picks in place, so DanRule keeps the banker.
void TDcDetailRowGrd::rbdanClick(QObject* Sender)
{
    Fdan = rbdan()->isChecked();
    if (!AnyPicked() && rbdan()->isChecked())
        rball->setCheckedByCode(true);    // its click runs: all three picked
    emit OnCheckClick(Sender);
}

void TDcDetailRowGrd::rballClick(QObject* Sender)
{
    TDetailRowGrd::rballClick(Sender);
    DanRule();
}

void TDcDetailRowGrd::rbsp3Click(QObject* Sender)
{
    TDetailRowGrd::rbsp3Click(Sender);
    DanRule();
}

void TDcDetailRowGrd::rbsp1Click(QObject* Sender)
{
    TDetailRowGrd::rbsp1Click(Sender);
    DanRule();
}

void TDcDetailRowGrd::rbsp0Click(QObject* Sender)
{
    TDetailRowGrd::rbsp0Click(Sender);
    DanRule();
}

// =============================================================================================
// TDcSfDetailRowGrd

void TDcSfDetailRowGrd::init()
{
    // Must come before the lines below, since the base init hides imlevel and shows lblyxz and
    // this row wants the reverse.
    TDcDetailRowGrd::init();
    FAlwaysSp = true;
    lblTm = new QLabel(this);
    lblTm->setObjectName(QStringLiteral("lblTm"));
    lblTm->setProperty("skin", QStringLiteral("label"));
    lblTm->setTextFormat(Qt::PlainText);
    lblTm->setAlignment(Qt::AlignCenter);
    lblTm->setGeometry(92, 2, 40, 25);
    lblTm->setCursor(Qt::PointingHandCursor);
    lblTm->installEventFilter(this);
    rbsp1->setVisible(false);
    imsp1->setVisible(false);
    imlevel->setVisible(true);
    lblyxz->setVisible(false);
}

// Falls back to BaseUrl with a closing slash when HomeUrl is empty.
QString TDcSfDetailRowGrd::InfoSiteUrl()
{
    return HomeUrl.isEmpty() ? BaseUrl + QLatin1Char('/') : HomeUrl;
}

bool TDcSfDetailRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the release before the label does, so it has to check isEnabled itself; rows
    // of other sports have this label disabled. Returning false lets the label still handle the
    // event.
    if (watched == lblTm && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblTm->isEnabled()) {
        FocusClick(lblTm);
        OpenLink(InfoSiteUrl());
        return false;
    }
    return TDcDetailRowGrd::eventFilter(watched, event);
}

void TDcSfDetailRowGrd::rballClick(QObject* Sender)
{
    // Calls AllBoxClick directly instead of the inherited handler, so that digit 1, whose box is
    // hidden here, is left out. DanRule must then be called explicitly.
    AllBoxClick({3, 0}, Sender);
    DanRule();
}

void TDcSfDetailRowGrd::PickClick(int digit, QObject* Sender)
{
    // The second argument says whether both boxes are now checked, which for this row means that
    // everything is picked.
    PickBoxClick(digit, rbsp3->isChecked() && rbsp0->isChecked(), Sender);
    DanRule();
}

void TDcSfDetailRowGrd::rbsp3Click(QObject* Sender)
{
    PickClick(3, Sender);
}

void TDcSfDetailRowGrd::rbsp0Click(QObject* Sender)
{
    PickClick(0, Sender);
}

void TDcSfDetailRowGrd::UpdateSort310(int digit, bool picked)
{
    TDetailRowGrd::UpdateSort310(digit, picked);
}

void TDcSfDetailRowGrd::RefreshPickImages()
{
    RefreshPickImage(3);
    RefreshPickImage(0);
}

// The image index is the digit's place in Fsort310value counted from 1, and 0 when it is absent.
// With "03", digit 0 gets image 1 and digit 3 gets image 2; with "3", digit 0 gets image 0. A
// digit other than 3 is treated as 0.
void TDcSfDetailRowGrd::RefreshPickImage(int digit)
{
    const int d = digit == 3 ? 3 : 0;
    BackOf(d)->setImageIndex(int(Fsort310value.indexOf(QChar(u'0' + d)) + 1));
    BoxOf(d)->update();
}

// Sets the boxes from a saved pick order without running their click handlers. Both boxes are
// cleared first, so "0" after "30" leaves just rbsp0 checked, and rball is checked only when both
// digits occur.
void TDcSfDetailRowGrd::Setsort310value(const QString& value)
{
    SetBoxQuiet(rbsp3, false);
    SetBoxQuiet(rbsp0, false);
    bool known = false;
    for (QChar c : value) {
        if (c == u'3' || c == u'0') {
            SetBoxQuiet(BoxOf(c.digitValue()), true);
            known = true;
        }
    }
    SetBoxQuiet(rball, rbsp3->isChecked() && rbsp0->isChecked());
    if (known) {
        Fsort310value = value;
        RefreshPickImages();
    }
}

void TDcSfDetailRowGrd::SetmatchRes(int value)
{
    TDetailRowGrd::SetmatchRes(value);
}

// =============================================================================================
// TDcSfMatchStapGrd

bool TDcSfMatchStapGrd::canopt(const TDcItem* itm)
{
    if (itm->DisableSelection)
        return false;
    const TDateTime deadline = ParseDateTime(JsonRead::Text(itm->Js(), "dt_mk"), TDcItem::ZeroTime());
    const QString& res = itm->KjRes();
    if (itm->state == 0 && !allowregain && res.isEmpty() && deadline > GetServerTime())
        return true;
    return allowregain && !res.isEmpty() && res != QLatin1String("*");
}

void TDcSfMatchStapGrd::KjOpt(TDcItem* itm, TDetailRowGrd* dg)
{
    TMatchStapGrd::KjOpt(itm, dg);
}

void TDcSfMatchStapGrd::Setshowtimetype(TShowTimeType value)
{
    TMatchStapGrd::Setshowtimetype(value);
}

void TDcSfMatchStapGrd::SetShowScoreType(TShowScoreType value)
{
    if (value == FShowScoreType)
        return;
    FShowScoreType = value;
    for (TDetailRowGrd* row : lstRow) {
        // A row added without an item has no data to read, so its text is left alone while its
        // visibility is still switched.
        if (row->FDataItm)
            row->lblscore->setText(JsonRead::Text(row->FDataItm->Js(), "tname") == kFootball ? row->FDataItm->score
                                                                                                 : QString());
        // The two parts share one place in the row, so at most one is shown; any other type hides
        // both.
        row->imlevel->setVisible(value == sPriority);
        row->lblscore->setVisible(value == sScore);
    }
}

void TDcSfMatchStapGrd::AddDetailRowSF(std::shared_ptr<TDcSfItem> itm, int xid)
{
    auto* row = TDetailRowGrd::Create<TDcSfDetailRowGrd>(this);
    row->imsp3->setImageList(TRowImageList::SfPick);
    row->imsp0->setImageList(TRowImageList::SfPick);
    row->imsp3->setImageIndex(0);
    row->imsp0->setImageIndex(0);
    row->rbsp1->hide();
    row->imsp1->hide();
    // lblTm takes x 92 to 132, so the remaining parts are laid out from 130 onwards, each keeping
    // its y.
    row->lblmatch->move(130, row->lblmatch->y());
    row->lblhrank->move(180, row->lblhrank->y());
    row->lblhost->move(202, row->lblhost->y());
    row->lblrq->setGeometry(245, row->lblrq->y(), 26, row->lblrq->height());
    row->lblaway->move(274, row->lblaway->y());
    row->lblarank->move(314, row->lblarank->y());
    row->btnxi->move(334, row->btnxi->y());
    row->rbsp3->move(354, row->rbsp3->y());
    row->imsp3->move(354, row->imsp3->y());
    AttachRow(row, xid);
    if (itm) {
        // The pointer is moved into the row, which leaves itm empty; everything below must read
        // the item through the row.
        row->FDataItm = std::move(itm);
        const TDcItem& it = *row->FDataItm;
        const QString sport = JsonRead::Text(it.Js(), "tname");
        const bool football = sport == kFootball;
        // Matches of other sports are shown but cannot be used. The banker box is created here, if
        // need be, so that it is disabled too.
        if (!football) {
            for (QWidget* w : std::initializer_list<QWidget*>{row->lblTm, row->rbsp3, row->rbsp0, row->rball,
                                                               row->btnxi, row->rbdan()})
                w->setEnabled(false);
            for (TRowPart* p : std::initializer_list<TRowPart*>{row->lblxuhao, row->lbldate, row->lblhost, row->lblrq,
                                                                row->lblaway, row->lblres, row->imlres, row->lblscore,
                                                                row->lblhrank, row->lblarank})
                p->setEnabled(false);
            row->lblmatch->setCursor(Qt::ArrowCursor);
        }
        FillMatchTexts(row);
        row->lblTm->setText(sport);
        row->lblTm->setToolTip(sport);
        row->lblrq->setText(JsonRead::Text(it.Js(), "let"));
        // SP is indexed by the outcome digit, not by column.
        row->rbsp3->setText(SpText(it.SP[3]));
        row->rbsp0->setText(SpText(it.SP[0]));
        row->lblres->setText(it.KjRes());
        // This only switches boxes off, so a row disabled above for its sport is not enabled again
        // when canopt passes.
        if (!canopt(&it))
            for (QWidget* b : {row->rbsp3, row->rbsp0, row->rball})
                b->setEnabled(false);
        KjOpt(row->FDataItm.get(), row);
        ApplyResultMark(row, it);
        if (IsVoid(it))
            ApplyVoid(row);
        row->imlevel->setImageIndex(it.Priority);
        row->lblscore->setText(football ? it.score : QString());
        // Here the score takes the place of the priority image, whatever FShowScoreType says.
        if (allowregain || isEnd) {
            row->imlevel->hide();
            row->lblscore->show();
        }
        ApplyResColumn(row);
    }
    FitHeight();
}

// =============================================================================================
// TDcGroupBetRowGrd

TDcGroupBetRowGrd::TDcGroupBetRowGrd(QWidget* owner) : QWidget(owner)
{
    // A plain QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("panelgrprow"));
    resize(428, 55);   // room for three code lines
    auto label = [this](const char* name, const char* skin, const QRect& geo) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setProperty("skin", QLatin1String(skin));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(geo);
        return l;
    };
    lblxuhao = label("lblxuhao", "label", {1, 18, 35, 21});
    lblgrpcodes1 = label("lblgrpcodes1", "label", {36, 1, 84, 21});
    lblgrpcodes = label("lblgrpcodes", "label", {36, 18, 84, 21});
    lblgrpcodes2 = label("lblgrpcodes2", "label", {36, 35, 84, 21});
    lblgrpbonus = label("lblgrpbonus", "stdlabel", {120, 18, 190, 21});
    lblgrpcount = label("lblgrpcount", "stdlabel", {310, 18, 60, 21});
    imdel = new TPngView(TRowImageList::Icon16, this);
    imdel->setObjectName(QStringLiteral("imdel"));
    imdel->setGeometry(370, 20, 16, 16);
    imdel->setImageIndex(4);
    imdel->setCursor(Qt::PointingHandCursor);
    imdel->installEventFilter(this);
}

bool TDcGroupBetRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    // Raised on the release of the left button, with oid telling the receiver which entry is
    // meant. The base filter is still called after the signal, so a directly connected slot must
    // not delete the row on the spot; deleteLater is the way.
    if (watched == imdel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit onDelclick(imdel, oid);
    return QWidget::eventFilter(watched, event);
}

// Spreads comma-separated codes over up to three labels, four to a line. An empty value changes
// nothing, so the earlier codes stay.
void TDcGroupBetRowGrd::Setgrpcodes(const QString& value)
{
    if (value.isEmpty())
        return;
    const QStringList parts = value.split(QLatin1Char(','));
    // Rounds up to full lines: 4 codes give 7 / 4 = 1, 5 give 8 / 4 = 2, and 9 give 12 / 4 = 3.
    const int lines = int((parts.size() + 3) / 4);
    auto place = [](QLabel* l, int top, const QString& text) {
        l->move(l->x(), top);
        l->setText(text);
        l->setVisible(!text.isEmpty());
    };
    auto join = [&parts](int from, int count) { return parts.mid(from, count).join(QLatin1Char(',')); };
    if (lines <= 1) {
        place(lblgrpcodes1, 1, QString());
        place(lblgrpcodes, 18, value);
        lblgrpcodes->setVisible(true);
        place(lblgrpcodes2, 35, QString());
    } else if (lines == 2) {
        // Two lines use the outer labels, moved to 10 and 27 so that the pair sits centred around
        // the single-line position. Five codes put four on top and one below.
        place(lblgrpcodes1, 10, join(0, 4));
        place(lblgrpcodes, 18, QString());
        place(lblgrpcodes2, 27, join(4, -1));
    } else {
        place(lblgrpcodes1, 1, join(0, 4));
        place(lblgrpcodes, 18, join(4, 4));
        // A count of -1 takes all that is left, so from the 13th code on the last line simply
        // grows longer than four.
        place(lblgrpcodes2, 35, join(8, -1));
    }
}
