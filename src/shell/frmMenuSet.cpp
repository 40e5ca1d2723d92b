/*
 * Lets the user pick up to seven menu ids by clicking or dragging tiles, with the choice held as
 * the comma-separated text cmenu. FormShow reads the settings once, builds a tile for each usable
 * menu entry and repairs cmenu. Mark clicks and drops then edit cmenu, and DrawMyMenu repaints the
 * slots from it, so the slots are a view of the text. The labels know nothing of the dialog and
 * report through callbacks set by their creators. A slot drag and a tile drag end in the same
 * imgDragDrop, and bchange tells them apart. Closing stores the result and has the host refresh
 * its menu.
 */
#include "shell/frmMenuSet.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

// The payload is the id as decimal text. The header's extern declaration gives this const external
// linkage, which a namespace-level const would otherwise lack.
const QString MenuIdMimeType = QStringLiteral("application/x-vornex-menu-id");

namespace {
constexpr int kTileW = 74, kTileH = 89;
constexpr int kIconW = 52, kIconH = 68;
// DrawMark paints into this rectangle and TMarkLabel::InMark tests clicks against it, so moving it
// moves the picture and the click area together.
const QRect kMark(56, 2, 17, 17);   // x 56 to 72, y 2 to 18 inclusive
const QColor kCaptionColour(0x33, 0x33, 0x33);   // the captions under the icons, on the light tiles

// The integers of a comma-separated list; items that are not integers are skipped.
QList<int> CommaIds(const QString& text)
{
    QList<int> out;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // Trimming lets "4, 7" give 4 and 7. With "4,x,,7" the x fails toInt and the empty part is
        // dropped by the split, so the result is again 4 and 7.
        const int id = item.trimmed().toInt(&ok);
        if (ok)
            out << id;
    }
    return out;
}

QString JoinIds(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

void DrawMark(QPainter& p, bool add)
{
    p.setPen(Qt::NoPen);
    p.setBrush(add ? QColor(0x3f, 0xa3, 0x4d) : QColor(0xd4, 0x3c, 0x3c));
    p.drawEllipse(QRectF(kMark).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // As a QRectF the 17 px mark has its centre at 64.5, 10.5, so the horizontal stroke runs from
    // x 60.5 to 68.5. The second stroke turns the minus into a plus.
    const QPointF c = QRectF(kMark).center();
    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
    if (add)
        p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
}

QPixmap Background(bool add)
{
    QPixmap pm(kTileW, kTileH);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc9, 0xd3, 0xdf), 1));
    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    // The half-pixel inset puts the 1 px outline on pixel centres, from 0.5 to 73.5 across, so
    // antialiasing does not smear it over two columns or cut it at the edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, kTileW - 1, kTileH - 1), 6, 6);
    DrawMark(p, add);
    return pm;
}

// The icon of a menu id when the main window gives none: a coloured square with the first
// character of the hint, the hint beneath.
QPixmap DefaultIcon(int id, const QString& hint)
{
    static const QColor colours[] = {QColor(0x2f, 0x6c, 0xc4), QColor(0x1f, 0x9d, 0x8a), QColor(0xe0, 0x8a, 0x1e),
                                     QColor(0xd4, 0x3c, 0x3c), QColor(0x7b, 0x4f, 0xc4), QColor(0x55, 0x66, 0x7a)};
    QPixmap pm(kIconW, kIconH);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(9, 4, 34, 34);
    QPainterPath path;
    path.addRoundedRect(square, 8, 8);
    // The colour depends on the id alone and so stays the same between runs: id 10 gives 10 % 6 =
    // 4, the fifth colour.
    p.fillPath(path, colours[std::abs(id) % 6]);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(square, Qt::AlignCenter, hint.left(1));
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(kCaptionColour);
    p.drawText(QRectF(0, 42, kIconW, 20), Qt::AlignCenter, hint);
    return pm;
}

QLabel* picture(QWidget* parent, const QString& name, const QRect& r)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The caption label is a child of the frame and is freed with it. It starts 1 px in and is 2 px
// narrower than the frame, so a 639 px panel gets a 637 px caption and its border stays visible.
QFrame* panel(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(r);
    auto* title = new QLabel(caption, f);
    title->setObjectName(QLatin1String(name) + QStringLiteral("_caption"));
    SetSkin(title, QStringLiteral("label"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(1, 1, r.width() - 2, 24);
    title->setStyleSheet(QStringLiteral("background: #e8eef6;"));
    return f;
}
}

// ---- drag object ------------------------------------------------------------------------------

TDragImage::TDragImage(QObject* source, const QPixmap& picture, int tag) : QDrag(source), Ftag(tag)
{
    setBitmap(picture);
    // setMimeData hands the data object over to the drag, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(MenuIdMimeType, QByteArray::number(tag));
    setMimeData(data);
}

void TDragImage::setBitmap(const QPixmap& picture)
{
    Fbitmap = picture;
    setPixmap(Fbitmap);
    setHotSpot(QPoint(Fbitmap.width() / 2, Fbitmap.height() / 2));
}

// 0 stands for "no id" throughout: missing data, a foreign format and text that is not a number
// all give 0. Real menu ids must therefore never be 0, which FormShow ensures for the tiles.
int TDragImage::TagOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(MenuIdMimeType))
        return 0;
    bool ok = false;
    const int tag = data->data(MenuIdMimeType).toInt(&ok);
    return ok ? tag : 0;
}

// ---- pictures that drag, and pictures with a mark ---------------------------------------------

TDragLabel::TDragLabel(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void TDragLabel::mousePressEvent(QMouseEvent* e)
{
    // FPressed gates both the drag and the click, so a press that CanDrag refuses leads to
    // neither. An empty slot, whose tag is 0, is such a case.
    FPressed = e->button() == Qt::LeftButton && (!CanDrag || CanDrag());
    FPressPos = e->position().toPoint();
    QLabel::mousePressEvent(e);
}

void TDragLabel::mouseMoveEvent(QMouseEvent* e)
{
    raise();   // the icon comes to the front
    // The distance is the sum of both axes: with a drag distance of 10, a move of 6 across and 4
    // down starts the drag.
    if (FPressed && (e->buttons() & Qt::LeftButton)
        && (e->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the callback because the drag runs its own event loop inside OnStartDrag;
        // the press is used up and a later release cannot count as a click.
        FPressed = false;
        if (OnStartDrag)
            OnStartDrag();
        return;
    }
    QLabel::mouseMoveEvent(e);
}

void TDragLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // Worked out before FPressed is reset below. The release must also lie inside the label, so
    // sliding off the icon cancels the click.
    const bool click = FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    FPressed = false;
    // The base class finishes with the event before OnClick, which may run any host action; no
    // member is touched after that call.
    QLabel::mouseReleaseEvent(e);
    if (click && OnClick)
        OnClick();
}

// Accepting here is what lets Qt go on to send move and drop events. dragMoveEvent repeats the
// same test, and dropEvent checks once more before it reports the tag.
void TDragLabel::dragEnterEvent(QDragEnterEvent* e)
{
    if (AcceptDrops && TDragImage::TagOf(e->mimeData()) != 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TDragLabel::dragMoveEvent(QDragMoveEvent* e)
{
    if (AcceptDrops && TDragImage::TagOf(e->mimeData()) != 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TDragLabel::dropEvent(QDropEvent* e)
{
    const int tag = TDragImage::TagOf(e->mimeData());
    if (!AcceptDrops || tag == 0) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    if (OnDrop)
        OnDrop(tag);
}

// Without mouse tracking Qt sends move events only while a button is held, and the cursor would
// not change when merely passing over the mark.
TMarkLabel::TMarkLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

bool TMarkLabel::InMark(const QPoint& p) { return kMark.contains(p); }

// The mark acts on the press, not on the release. Presses outside it, or with no callback set, go
// on to QLabel.
void TMarkLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && InMark(e->position().toPoint()) && OnMarkClick) {
        OnMarkClick();
        return;
    }
    QLabel::mousePressEvent(e);
}

void TMarkLabel::mouseMoveEvent(QMouseEvent* e)
{
    setCursor(OnMarkClick && InMark(e->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::mouseMoveEvent(e);
}

// ---- tile -------------------------------------------------------------------------------------

TImageDraw::TImageDraw(QWidget* parent) : QFrame(parent)
{
    SetSkin(this, QStringLiteral("panelnull"));
    resize(kTileW, kTileH);
    imgback = new TMarkLabel(this);
    imgback->setObjectName(QStringLiteral("imgback"));
    imgback->setGeometry(0, 0, kTileW, kTileH);
    imgback->setPixmap(TfmMenuSet::TileBackground());
    // The callback and the tag are read at the time of the click, because FormShow fills in both
    // only after the tile has been constructed.
    imgback->OnMarkClick = [this] {
        if (Fshowadd && AddMyMenu)
            AddMyMenu(imgback, imgmenu->tag);
    };
    imgmenu = new TDragLabel(this);
    imgmenu->setObjectName(QStringLiteral("imgmenu"));
    imgmenu->setGeometry(7, 15, kIconW, kIconH);
    imgmenu->setCursor(Qt::PointingHandCursor);
    imgmenu->OnStartDrag = [this] {
        TDragImage* drag = NewDrag();
        // exec returns only when the drag has ended. Copy is the default action here since the
        // tile stays where it is; slot drags default to move.
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    };
    imgmenu->OnClick = [this] {
        if (OnIconClick)
            OnIconClick(imgmenu->tag);
    };
    imgnew = new QLabel(this);
    imgnew->setObjectName(QStringLiteral("imgnew"));
    imgnew->setGeometry(7, 7, 18, 16);
    imgnew->setPixmap(TfmMenuSet::NewMarkFrame(0));
    imgnew->hide();
    gnew = new QTimer(this);
    gnew->setInterval(300);
    connect(gnew, &QTimer::timeout, this, &TImageDraw::NextNewFrame);
}

// Hides the whole background, not just the mark. The hidden label gets no mouse events, so such a
// tile cannot be added by a click.
void TImageDraw::setshowadd(bool value)
{
    Fshowadd = value;
    imgback->setVisible(value);
}

void TImageDraw::StartNewAnimation()
{
    if (!gnew->isActive())
        gnew->start();
}

// The frame alternates between 0 and 1 at each 300 ms tick. The timer runs for tiles without a
// "new" mark too, so the visibility test spares them the drawing.
void TImageDraw::NextNewFrame()
{
    FFrame = (FFrame + 1) % 2;
    if (imgnew->isVisible())
        imgnew->setPixmap(TfmMenuSet::NewMarkFrame(FFrame));
}

TDragImage* TImageDraw::NewDrag()
{
    return new TDragImage(imgmenu, imgmenu->pixmap(), imgmenu->tag);
}

// ---- dialog -----------------------------------------------------------------------------------

TfmMenuSet::TfmMenuSet(QWidget* owner, TMenuSetHost host) : TfrmBase(owner), FHost(std::move(host))
{
    setObjectName(QStringLiteral("fmMenuSet"));
    setWindowTitle(QStringLiteral("更多功能"));
    captionBar()->setCloseVisible(true);
    setClientSize(672, 445);
    QWidget* client = clientArea();

    spsknxpnl1 = panel(client, "spsknxpnl1", QStringLiteral("      功能菜单"), QRect(16, 10, 639, 214));
    spsknxpnl2 = panel(client, "spsknxpnl2", QStringLiteral("      我的功能"), QRect(16, 232, 639, 138));

    // Seven places, 88 px apart: the first three are plain pictures, the rest are slots numbered 4
    // to 7. For i = 4, x is 14 + 352 = 366, n is 5 and the array index is 1.
    for (int i = 0; i < 7; ++i) {
        const int x = 14 + i * 88, y = 34;
        if (i < 3) {
            imgfixed[size_t(i)] = picture(spsknxpnl2, QStringLiteral("img%1").arg(i + 1), QRect(x + 11, y + 15, 52, 69));
            continue;
        }
        const int n = i + 1;
        auto* back = new TMarkLabel(spsknxpnl2);
        back->setObjectName(QStringLiteral("imgback%1").arg(n));
        back->setGeometry(x, y, 74, 90);
        back->OnMarkClick = [this, n] { DeleteMyMenu(n); };
        imgback[size_t(n - 4)] = back;
        auto* slot = new TDragLabel(spsknxpnl2);
        slot->setObjectName(QStringLiteral("img%1").arg(n));
        slot->setGeometry(x + 11, y + 15, 52, 69);
        // Both switches are needed: setAcceptDrops makes Qt deliver drag events to the widget, and
        // AcceptDrops is what the label's own handlers test.
        slot->AcceptDrops = true;
        slot->setAcceptDrops(true);
        slot->CanDrag = [slot] { return slot->tag != 0; };
        slot->OnStartDrag = [this, n] { RunDrag(imgStartDrag(n)); };
        slot->OnDrop = [this, n](int tag) { imgDragDrop(n, tag); };
        imgslot[size_t(n - 4)] = slot;
    }

    splbl1 = new QLabel(QStringLiteral("已经添加到我的功能"), client);
    splbl1->setObjectName(QStringLiteral("splbl1"));
    splbl1->setStyleSheet(QStringLiteral("color: #d42020;"));
    splbl1->setGeometry(32, 378, 300, 20);
    splbl1->hide();
    // Shares its place with splbl1, so only one of the two may show. The list becomes full only on
    // loading or through an add that hides splbl1 first, which is why the "full" branches need not
    // hide it.
    splbl2 = new QLabel(QStringLiteral("我的功能已满，请先删除部分再添加"), client);
    splbl2->setObjectName(QStringLiteral("splbl2"));
    splbl2->setStyleSheet(QStringLiteral("color: #d42020;"));
    splbl2->setGeometry(32, 378, 300, 20);
    splbl2->hide();

    btncancel->hide();
    btnok->setModalResult(mrNone);
    btnok->setGeometry(298, 406, 75, 25);
    connect(btnok, &QPushButton::clicked, this, &TfmMenuSet::btnokClick);
    // finished is emitted however the dialog ends, after done(mrOk) as well as after a reject, so
    // FormClose runs in both cases.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

int TfmMenuSet::Execute(QWidget* owner, TMenuSetHost host)
{
    // The QPointer turns null if the dialog is destroyed together with its owner during the modal
    // loop; the delete below then does nothing.
    QPointer<TfmMenuSet> dlg = new TfmMenuSet(owner, std::move(host));
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

void TfmMenuSet::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // FormShow creates the tiles, so a second run after hiding and showing again would add them
    // twice. FormClose also relies on FShown.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

QPixmap TfmMenuSet::Icon(int id) const
{
    if (id == 0)
        return EmptySlotPicture();
    QPixmap pm;
    if (FHost.MenuIcon)
        pm = FHost.MenuIcon(id, kCaptionColour);
    // A missing host callback and a null picture from it both end here. If several entries carry
    // the id, the hint of the last one is used.
    if (pm.isNull()) {
        QString hint;
        for (const Json& entry : FMenuInfo)
            if (JsonRead::Whole(entry, "id", -1) == id)
                hint = JsonRead::Text(entry, "hint");
        pm = DefaultIcon(id, hint);
    }
    return pm;
}

void TfmMenuSet::FormShow()
{
    hpnewmenu = JsonRead::Text(UserSettings, "hpnewmenu");
    // Must be set before the first Icon call, which looks up hints in it. Anything but an array
    // becomes an empty one, which gives no tiles and leaves only 1, 2 and 3 in cmenu.
    FMenuInfo = FHost.MenuInfo ? FHost.MenuInfo() : MenuInf;
    if (!FMenuInfo.is_array())
        FMenuInfo = Json::array();

    int n = 0;
    QList<int> known;
    for (const Json& entry : FMenuInfo) {
        const int64_t id64 = JsonRead::Whole(entry, "id", -1);
        // Checked before narrowing to int: 4294967301 would otherwise turn into 5. Leaving out 0
        // keeps that value free to mean an empty slot.
        if (id64 <= 0 || id64 > std::numeric_limits<int>::max())
            continue;
        const int id = int(id64);
        known << id;
        auto* tile = new TImageDraw(spsknxpnl1);
        tile->setObjectName(QStringLiteral("tile%1").arg(id));
        tile->imgmenu->setPixmap(Icon(id));
        tile->imgmenu->tag = id;
        tile->setToolTip(JsonRead::Text(entry, "hint"));
        // Fills rows of seven. The ninth tile, n = 8, goes to column 1 of row 1, at x 102 and y
        // 121.
        tile->move((n % 7) * 88 + 14, (n / 7) * 89 + 32);
        tile->AddMyMenu = [this](QObject* sender, int value) { AddMyMenu(sender, value); };
        tile->OnIconClick = [this](int value) {
            if (value >= 1 && value <= 13 && FHost.RunMenuAction)
                FHost.RunMenuAction(value);
        };
        const bool isNew = JsonRead::Boolean(entry, "new");
        // A marked id is added to hpnewmenu at once, so the mark shows for this opening only: "12"
        // with a new 14 becomes "12,14", which FormClose stores.
        if (isNew && !IsSeenNewMenu(id)) {
            tile->imgnew->show();
            hpnewmenu = hpnewmenu.isEmpty() ? QString::number(id) : hpnewmenu + QLatin1Char(',') + QString::number(id);
        }
        // The functions 1 to 3 are fixed in the menu, so their tiles get no add mark.
        tile->setshowadd(id > 3);
        tile->StartNewAnimation();
        tile->show();
        tiles.push_back(tile);
        ++n;
    }

    for (int i = 0; i < 3; ++i)
        imgfixed[size_t(i)]->setPixmap(Icon(i + 1));
    for (int k = 4; k <= 7; ++k) {
        img(k)->setPixmap(EmptySlotPicture());
        back(k)->setPixmap(SlotBackground());
    }

    // Runs after the tile loop because the repair needs the complete list of known ids. An empty
    // setting is replaced by a default list, which goes through the same repair.
    cmenu = JsonRead::Text(UserSettings, "menuset");
    if (cmenu.isEmpty())
        cmenu = QStringLiteral("1,2,3,4,5,10,11");
    // "menuset" comes from the service: a list that breaks the form is shown repaired.
    cmenu = JoinIds(RepairedMenu(cmenu, known));
    DrawMyMenu();
}

QList<int> TfmMenuSet::RepairedMenu(const QString& text, const QList<int>& known)
{
    QList<int> out{1, 2, 3};
    for (int id : CommaIds(text)) {
        if (out.size() >= MaxMenus)
            break;
        // For "5,2,5,99,4" with 4 and 5 known, the result is 1, 2, 3, 5, 4: the 2 is already in
        // front, the second 5 is a duplicate and 99 has no tile. The order of the text is kept.
        if (id > 3 && known.contains(id) && !out.contains(id))
            out << id;
    }
    return out;
}

QList<int> TfmMenuSet::Ids() const { return CommaIds(cmenu); }

// Repaints all four slots from cmenu, filling them from the left without gaps. With 1, 2, 3 in
// front, slot n shows the list item at index n - 1, and SwapMyMenu and DeleteMyMenu count on that.
void TfmMenuSet::DrawMyMenu()
{
    int k = 0;
    for (int id : Ids()) {
        if (id >= 1 && id <= 3)
            continue;
        if (k >= 4)   // never past the last slot
            break;
        TDragLabel* slot = img(k + 4);
        slot->setPixmap(Icon(id));
        slot->tag = id;
        slot->update();
        back(k + 4)->show();
        ++k;
    }
    for (; k < 4; ++k) {
        img(k + 4)->setPixmap(EmptySlotPicture());
        // Tag 0 stops the empty slot from being dragged, and hiding its background takes the
        // remove mark away.
        img(k + 4)->tag = 0;
        back(k + 4)->hide();
    }
}

bool TfmMenuSet::IsInMyMenu(int id) const { return Ids().contains(id); }

bool TfmMenuSet::IsSeenNewMenu(int id) const { return !hpnewmenu.isEmpty() && CommaIds(hpnewmenu).contains(id); }

// The fixed 1, 2 and 3 count towards the seven, which leaves four free choices.
bool TfmMenuSet::CanAddMyMenu() const { return Ids().size() < MaxMenus; }

void TfmMenuSet::AddMyMenu(QObject*, int value)
{
    // Fullness is tested before duplicates, so with a full list an id already chosen gets the
    // "full" message.
    if (!CanAddMyMenu()) {
        splbl2->show();
        return;
    }
    splbl2->hide();
    if (IsInMyMenu(value)) {
        splbl1->show();
        return;
    }
    splbl1->hide();
    // FormShow leaves 1,2,3 at the front of cmenu, so the comma has an id before it.
    cmenu += QLatin1Char(',') + QString::number(value);
    DrawMyMenu();
}

void TfmMenuSet::SwapMyMenu(int a, int b)
{
    QList<int> ids = Ids();
    // Positions count from 1. A swap with an empty slot lies beyond the end of the list and
    // changes nothing. In "1,2,3,4,5,10,11", swapping 4 and 6 gives "1,2,3,10,5,4,11".
    if (a == b || a < 1 || b < 1 || ids.size() < a || ids.size() < b)
        return;
    std::swap(ids[a - 1], ids[b - 1]);
    cmenu = JoinIds(ids);
    DrawMyMenu();
}

void TfmMenuSet::DeleteMyMenu(int n)
{
    QList<int> ids = Ids();
    if (n < 1 || n > ids.size())
        return;
    // Later ids move up one place: deleting position 5 of "1,2,3,4,5,10,11" leaves "1,2,3,4,10,11"
    // and empties slot 7.
    ids.removeAt(n - 1);
    cmenu = JoinIds(ids);
    DrawMyMenu();
}

TImageDraw* TfmMenuSet::tileOf(int id) const
{
    for (TImageDraw* t : tiles)
        if (t->imgmenu->tag == id)
            return t;
    return nullptr;
}

TDragImage* TfmMenuSet::imgStartDrag(int n)
{
    TDragLabel* slot = img(n);
    // Set before the drag runs, since imgDragDrop is called from inside exec and reads both values
    // there.
    bchange = true;
    oldindex = n;
    return new TDragImage(slot, slot->pixmap(), slot->tag);
}

void TfmMenuSet::RunDrag(TDragImage* drag)
{
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // A slot drag that ended anywhere but on a slot leaves nothing behind for the next drop.
    bchange = false;
}

void TfmMenuSet::imgDragDrop(int n, int tag)
{
    // The drag came from a slot, so the two positions are swapped and the dropped id is not
    // needed.
    if (bchange) {
        newindex = n;
        SwapMyMenu(oldindex, n);
        bchange = false;
        return;
    }
    // A tile: added at the first free slot, whichever slot received it.
    if (!CanAddMyMenu()) {
        splbl2->show();
        return;
    }
    splbl2->hide();
    if (IsInMyMenu(tag)) {
        splbl1->show();
        return;
    }
    splbl1->hide();
    if (!tileOf(tag) || tag <= 3)   // only the functions of the tiles can be chosen
        return;
    // Only a passing state, as DrawMyMenu repaints every slot: with "1,2,3,4", dropping 10 on slot
    // 7 shows it in slot 5 and empties slot 7 again.
    img(n)->tag = tag;
    img(n)->setPixmap(Icon(tag));
    cmenu += QLatin1Char(',') + QString::number(tag);
    DrawMyMenu();
}

void TfmMenuSet::btnokClick()
{
    // Stored before RefreshMenu, so a host that reads UserSettings there finds the new values.
    // done then emits finished, and FormClose runs as well.
    UserSettings["menuset"] = cmenu.toStdString();
    UserSettings["hpnewmenu"] = hpnewmenu.toStdString();
    if (FHost.RefreshMenu)
        FHost.RefreshMenu();
    done(mrOk);
}

void TfmMenuSet::FormClose()
{
    // The new marks count as seen also without OK.
    if (FShown)
        UserSettings["hpnewmenu"] = hpnewmenu.toStdString();
    if (FHost.RefreshMenu)
        FHost.RefreshMenu();
}

// ---- pictures ---------------------------------------------------------------------------------

QPixmap TfmMenuSet::EmptySlotPicture()
{
    QPixmap pm(kIconW, 69);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xa8, 0xb4, 0xc4), 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The same square as in DefaultIcon, so empty and filled slots line up. Its centre is 26, 21,
    // and the plus reaches 7 px each way.
    const QRectF square(9, 4, 34, 34);
    p.drawRoundedRect(square, 8, 8);
    p.setPen(QPen(QColor(0xa8, 0xb4, 0xc4), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(square.center() - QPointF(7, 0), square.center() + QPointF(7, 0));
    p.drawLine(square.center() - QPointF(0, 7), square.center() + QPointF(0, 7));
    return pm;
}

QPixmap TfmMenuSet::TileBackground() { return Background(true); }

QPixmap TfmMenuSet::SlotBackground() { return Background(false); }

QPixmap TfmMenuSet::NewMarkFrame(int frame)
{
    QPixmap pm(18, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Odd frames are orange and even ones red, so alternating 0 and 1 makes the mark blink.
    p.setBrush(frame % 2 ? QColor(0xf5, 0x9a, 0x23) : QColor(0xe0, 0x2b, 0x2b));
    p.drawRoundedRect(QRectF(0, 2, 18, 12), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 2, 18, 12), Qt::AlignCenter, QStringLiteral("NEW"));
    return pm;
}
