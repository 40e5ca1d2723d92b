/*
 * Lays out rows at fixed pixel positions and turns clicks and typing in them into signals for
 * their owner. TJcBetRowGrd keeps no picks and reports which tile was clicked. TR9DetailRowGrd
 * ties its banker box to the outcome boxes in both directions, each side changing the other
 * through a click run by code. TR9ParamRowGrd holds its numbers twice, in the edits and in fields:
 * the setters write both, and the text handlers derive the fields from what is typed.
 */
#include "ui/rows/uBetRows.h"

#include "base/wire/JsonRead.h"
#include <QEvent>
#include <QMouseEvent>
#include <climits>

using CodeRowParts::IsLeftRelease;
using CodeRowParts::Label;

namespace {

// The parent must be the row itself, since its eventFilter is what receives the tile's mouse
// events. The index travels with the tile as a property, so a click needs no lookup by name.
TPngView* Tile(QWidget* parent, const char* name, int index, int image, const QPoint& at)
{
    auto* v = new TPngView(TRowImageList::Tile310, parent);
    v->setObjectName(QLatin1String(name));
    v->setProperty("tileIndex", index);
    v->setGeometry(at.x(), at.y(), 16, 16);
    v->setImageIndex(image);
    v->installEventFilter(parent);
    return v;
}

int ClampToInt(int64_t v)
{
    // JSON numbers arrive as 64 bits; 3000000000 becomes 2147483647 here and does not wrap to a
    // negative value.
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

// =============================================================================================
// TJcBetRowGrd

TJcBetRowGrd::TJcBetRowGrd(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("panelcode"));
    // At this height the handicap tiles, placed at y 24, are cut off; they show once the row is
    // made taller.
    setGeometry(-1, 0, 416, 23);
    const QString label = QStringLiteral("label");
    lblxuhao = Label(this, QStringLiteral("lblxuhao"), label, {11, 1, 47, 21});
    lblhost = Label(this, QStringLiteral("lblhost"), label, {66, 1, 57, 21});
    lblaway = Label(this, QStringLiteral("lblaway"), label, {126, 1, 57, 21});
    imsp3 = Tile(this, "imsp3", 3, 2, {228, 3});
    imsp1 = Tile(this, "imsp1", 1, 2, {258, 3});
    imsp0 = Tile(this, "imsp0", 0, 2, {287, 3});
    imdan = Tile(this, "imdan", 8, 2, {317, 3});
    imdel = Tile(this, "imdel", 2, 4, {347, 3});
    lblrq = Label(this, QStringLiteral("lblrq"), label, {186, 22, 23, 21});
    imrqsp3 = Tile(this, "imrqsp3", 7, 2, {228, 24});
    imrqsp1 = Tile(this, "imrqsp1", 5, 2, {258, 24});
    imrqsp0 = Tile(this, "imrqsp0", 4, 2, {287, 24});
}

int TJcBetRowGrd::TileIndex(const QObject* tile)
{
    const QVariant v = tile ? tile->property("tileIndex") : QVariant();
    // The fallback cannot be 0, because 0 is the index of a real outcome tile.
    return v.isValid() ? v.toInt() : -1;
}

bool TJcBetRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsLeftRelease(event)) {
        auto* tile = qobject_cast<TPngView*>(watched);
        const int index = TileIndex(watched);
        // Qt sends the release to the widget that was pressed even if the pointer has left it, so
        // the position test drops a click that was dragged off the tile.
        if (tile && index >= 0 && tile->isEnabled() &&
            tile->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            emit onspclick(tile, index);
    }
    return QWidget::eventFilter(watched, event);
}

// =============================================================================================
// TR9DetailRowGrd

void TR9DetailRowGrd::init()
{
    // The base layout comes first, so that the moves and hides below have the last word.
    TDetailRowGrd::init();
    rbdan = new SkinCheckBox(this);
    rbdan->setObjectName(QStringLiteral("rbdan"));
    rbdan->setProperty("skin", QStringLiteral("checkbox"));
    rbdan->setGeometry(465, 2, 22, 22);
    rbdan->setFocusPolicy(Qt::NoFocus);
    connect(rbdan, &QCheckBox::clicked, this, [this] { rbdanClick(rbdan); });

    lblrq->hide();
    lblaway->move(206, lblaway->y());
    lblarank->move(246, lblarank->y());
    btnxi->move(268, btnxi->y());
    // The two arrays run in parallel: outcome 3 goes to x 286, 1 to 338 and 0 to 390. A box and
    // its background share the left edge and keep their own heights in the row.
    const int lefts[3] = {286, 338, 390};
    const int digits[3] = {3, 1, 0};
    for (int k = 0; k < 3; ++k) {
        BackOf(digits[k])->move(lefts[k], BackOf(digits[k])->y());
        BoxOf(digits[k])->move(lefts[k], BoxOf(digits[k])->y());
    }
    rball->setGeometry(442, rball->y(), 20, rball->height());
    imlevel->move(488, imlevel->y());
    lblscore->move(488, lblscore->y());
    imlevel->hide();
    lblyxz->hide();
    lblscore->show();
}

bool TR9DetailRowGrd::AnyPicked() const
{
    return rbsp3->isChecked() || rbsp1->isChecked() || rbsp0->isChecked();
}

void TR9DetailRowGrd::DanFollowsPicks()
{
    // The click that follows finds the banker box off, so rbdanClick skips its pick-all branch and
    // just emits OnCheckClick; the two handlers do not chase each other.
    if (!AnyPicked())
        rbdan->setCheckedByCode(false);   // runs the banker click when it was ticked
}

void TR9DetailRowGrd::rballClick(QObject* Sender)
{
    // The base handling goes first in all four pick handlers, because DanFollowsPicks must see the
    // boxes as the click leaves them.
    TDetailRowGrd::rballClick(Sender);
    DanFollowsPicks();
}

void TR9DetailRowGrd::rbsp3Click(QObject* Sender)
{
    TDetailRowGrd::rbsp3Click(Sender);
    DanFollowsPicks();
}

void TR9DetailRowGrd::rbsp1Click(QObject* Sender)
{
    TDetailRowGrd::rbsp1Click(Sender);
    DanFollowsPicks();
}

void TR9DetailRowGrd::rbsp0Click(QObject* Sender)
{
    TDetailRowGrd::rbsp0Click(Sender);
    DanFollowsPicks();
}

void TR9DetailRowGrd::rbdanClick(QObject* Sender)
{
    // A banker needs picks: ticking it on an empty row picks all three outcomes.
    if (!AnyPicked() && rbdan->isChecked())
        rball->setCheckedByCode(true);   // runs the all box's click
    emit OnCheckClick(Sender);
}

// =============================================================================================
// Choose-9 code title and code row

TR9CodeTitleGrd::TR9CodeTitleGrd(QWidget* parent) : TCodeTitleGrd(parent)
{
    // The heads continue the 20 pixel grid at x 291 and 311. The last one runs into the prize
    // label, which starts at 313 and is therefore hidden. Both carry Col 0, unlike the base heads,
    // which count from 1.
    AddHead(12, 0);
    AddHead(13, 0);
    lblbonus->hide();
}

TR9CodeRowGrd::TR9CodeRowGrd(QWidget* parent) : TCodeRowGrd(parent)
{
    // Setstrcode goes by the number of cells in the list, so these two are enough to make it show
    // 14 characters.
    AddCell(12);
    AddCell(13);
    lblbonus->hide();
}

// =============================================================================================
// TR9ParamRowGrd

TR9ParamRowGrd::TR9ParamRowGrd(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("panelcode"));
    setGeometry(-1, 0, 416, 23);
    const QString label = QStringLiteral("label");
    lblbonusfw = Label(this, QStringLiteral("lblbonusfw"), label, {10, 1, 105, 21});
    lblfiltertype = Label(this, QStringLiteral("lblfiltertype"), label, {123, 1, 57, 21});
    edzhushu = new TDigitEdit(this, "edzhushu", 9);
    edzhushu->setGeometry(190, 3, 50, 20);
    lblzhushu = Label(this, QStringLiteral("lblzhushu"), label, {245, 1, 15, 21});
    lblzhushu->setText(QStringLiteral("注"));
    edmulti = new TDigitEdit(this, "edmulti", 9);
    edmulti->setGeometry(270, 3, 30, 20);
    lblmulti = Label(this, QStringLiteral("lblmulti"), label, {305, 1, 16, 21});
    lblmulti->setText(QStringLiteral("倍"));
    imdel = new TPngView(TRowImageList::Tile310, this);
    imdel->setObjectName(QStringLiteral("imdel"));
    imdel->setGeometry(347, 3, 16, 16);
    imdel->setImageIndex(4);
    imdel->setCursor(Qt::PointingHandCursor);
    imdel->installEventFilter(this);
    edzhushu->installEventFilter(this);
    edmulti->installEventFilter(this);
    connect(edzhushu, &QLineEdit::textChanged, this, [this] { ZhuTextChanged(); });
    connect(edmulti, &QLineEdit::textChanged, this, [this] { MultiTextChanged(); });
}

void TR9ParamRowGrd::RecountSubcount()
{
    // Widened before multiplying: two nine-digit numbers give nearly 10^18, far beyond an int but
    // within 64 bits. A field still at 0 counts as 1.
    Fsubcount = int64_t(std::max(Fzhu, 1)) * int64_t(std::max(Fmulti, 1));
}

void TR9ParamRowGrd::Setzgjj(const QString& value)
{
    Fzgjj = value;
    lblbonusfw->setText(QStringLiteral("奖金%1").arg(value));
}

void TR9ParamRowGrd::Setflttype(int value)
{
    Fflttype = value;
    // Any value other than 0 shows the second text, while Fflttype keeps the number as given.
    lblfiltertype->setText(value == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先"));
}

void TR9ParamRowGrd::Setzhu(int value)
{
    Fzhu = value;
    // When the text changes, ZhuTextChanged sets Fzhu again from it: Setzhu(0) over "5" shows "0"
    // but leaves Fzhu at 1. An unchanged text sends no signal, which is why the recount is also
    // called directly.
    edzhushu->setProgramText(QString::number(value));   // runs the change handling
    RecountSubcount();
}

void TR9ParamRowGrd::Setmulti(int value)
{
    Fmulti = value;
    edmulti->setProgramText(QString::number(value));   // runs the change handling
    RecountSubcount();
}

void TR9ParamRowGrd::ZhuTextChanged()
{
    // An empty box parses to the fallback 1, and 0 or a negative number is raised to 1 as well.
    const int n = CodeRowParts::ParseWhole(edzhushu->text(), 1);
    Fzhu = n < 2 ? 1 : n;
    RecountSubcount();
    emit OnChange(edzhushu);
}

void TR9ParamRowGrd::MultiTextChanged()
{
    // Unlike the notes, a typed 0 stays in Fmulti and in the JSON until the edit loses focus; just
    // the product below treats it as 1.
    Fmulti = CodeRowParts::ParseWhole(edmulti->text(), 1);
    Fsubcount = int64_t(std::max(Fzhu, 1)) * int64_t(Fmulti < 2 ? 1 : Fmulti);
    emit OnChange(edmulti);
}

Json TR9ParamRowGrd::Getparamcfg() const
{
    Json o = Json::object();
    o["bo"] = Fzgjj.toStdString();
    o["ct"] = Fflttype;
    o["nu"] = Fzhu;
    o["mu"] = Fmulti;
    return o;
}

void TR9ParamRowGrd::Setparamcfg(const Json& value)
{
    if (!value.is_object())
        return;
    // Setzhu and Setmulti can emit OnChange on the way, so a listener may be called while the
    // multiple is still the previous one.
    Setzgjj(JsonRead::Text(value, "bo"));
    Setflttype(ClampToInt(JsonRead::Whole(value, "ct", 0)));
    Setzhu(ClampToInt(JsonRead::Whole(value, "nu", 0)));
    Setmulti(ClampToInt(JsonRead::Whole(value, "mu", 0)));
}

bool TR9ParamRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imdel && IsLeftRelease(event)) {
        emit OnDelClick(imdel);
    } else if (CodeRowParts::IsUserFocusOut(event)) {
        if (watched == edzhushu) {
            // Writes back the number already in force, so an emptied box shows "1" again. The
            // quiet form is used because the value has not changed and no OnChange is due.
            edzhushu->setProgramTextQuiet(QString::number(Fzhu));
        } else if (watched == edmulti) {
            // Raises a 0 left in the box to 1. Fsubcount needs no update, as it counted the
            // multiple as 1 already.
            Fmulti = std::max(CodeRowParts::ParseWhole(edmulti->text(), 1), 1);
            edmulti->setProgramTextQuiet(QString::number(Fmulti));
        }
    }
    return QWidget::eventFilter(watched, event);
}
