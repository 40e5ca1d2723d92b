#pragma once
// Match rows and group panels: a play page shows its match list as one group panel per match
// day (TMatchStapGrd), a date header (TGroupRowGrd) and one match row (TDetailRowGrd) per match.
// A row keeps the user's picks of its match in the order they were made and reports clicks
// upward; a panel creates, fills and lays out its rows, decides whether a match may still be
// picked, marks drawn results, switches columns and folds its rows away and back.
//
// Creation is two-step: construct, then init() (the row's size comes from the virtual
// InitRowSize, which a constructor could not dispatch). Use the static Create helpers.
//
// Check boxes: every box a row or panel sets itself is set with its click handling suspended; a
// page that sets a box by code with SkinCheckBox::setCheckedByCode() runs the box's click.
//
// Items: a row keeps its match item as a shared pointer, so a reload that frees the old list
// leaves every row it has not yet rebuilt with a live item.

#include "ui/kit/SkinKit.h"
#include "lottery/uDcList.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QCursor>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

enum TShowTimeType { stEndTime, stMakeTime, stBuyTime };
enum TShowScoreType { sScore, sPriority };
enum TShowResType { sRes, sDan };
enum TShowSpScoreType { ssSP, ssScore };
enum TClickType { sBuy, sAuto };

// ---- picture lists of the match rows (drawn once for this program) --------------------------
enum class TRowImageList {
    Pick,      // 52 x 27: 0 none, 1 blue, 2 amber, 3 salmon (pick rank)
    SfPick,    // 52 x 27: 0 none, 1 blue, 2 salmon (win/lose pick rank)
    Result,    // 16 x 16: 0 none, 1 blue, 2 yellow, 3 red-orange, 4 grey
    Level,     // 28 x 16: 0 empty bar, 1..5 green bars, 6 red, 7 pink
    Fold,      // 12 x 12: 0 open, 1 folded
    Tile310,   // 16 x 16 (spngmglst310): 0 red "0", 1 orange "1", 2 empty, 3 blue "3", 4 cross, 5 tick
    Icon16,    // 16 x 16 icons of the main window; 4 is the delete picture
    WidePick,  // 90 x 27: 0 none, 1 blue, 2 salmon, 3 amber (wide boxes of the jingcai rows)
};
// The pictures of one list (drawn on first use, kept for the process).
const std::vector<QPixmap>& RowImages(TRowImageList list);

// The style sheet of the match rows (":/style/rows.qss"); applied after the program's skin.
QString MatchRowStyleSheet();

// An image view on one of the picture lists; an index outside the list shows nothing. It paints
// its picture itself, centred (the rows hold several thousand of them).
class TPngView : public QWidget {
    Q_OBJECT
public:
    TPngView(TRowImageList list, QWidget* parent);
    int imageIndex() const { return m_index; }
    void setImageIndex(int index);
    TRowImageList imageList() const { return m_list; }
    void setImageList(TRowImageList list);
    // The picture on show (null when none).
    QPixmap pixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap* Current() const;
    TRowImageList m_list;
    int m_index = -1;
};

// A child control made on first use: rows hold several thousand controls, and those that start
// hidden or blank (pick backgrounds, banker boxes) are only made when something shows in them.
// Reads like a plain pointer; ifMade() looks without making.
template <class T>
class TLazyChild {
public:
    explicit TLazyChild(std::function<T*()> make) : m_make(std::move(make)) {}
    TLazyChild(const TLazyChild&) = delete;
    TLazyChild& operator=(const TLazyChild&) = delete;
    T* get() const
    {
        if (!m_ptr)
            m_ptr = m_make();
        return m_ptr;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    T* ifMade() const { return m_ptr; }

private:
    std::function<T*()> m_make;
    mutable T* m_ptr = nullptr;
};

// A text or picture of a row drawn by the row itself. A page holds several hundred rows with a
// dozen texts each; as child widgets every one of them would be made, styled and laid out again
// on each rebuild. A part answers the calls the row code makes on a label or picture (place,
// shown, enabled, cursor, tool tip) and has its row repaint its area. It is an object of its
// own so that it can stand as the Sender of a click and pass through the row's event filter:
// the row sends it the clicks that land on it.
class TRowPart : public QObject {
    Q_OBJECT
public:
    TRowPart(QWidget* row, const char* name, const QRect& geo);
    QWidget* row() const { return m_row; }

    QRect geometry() const { return m_geo; }
    QRect rect() const { return {0, 0, m_geo.width(), m_geo.height()}; }
    QPoint pos() const { return m_geo.topLeft(); }
    int x() const { return m_geo.x(); }
    int y() const { return m_geo.y(); }
    int width() const { return m_geo.width(); }
    int height() const { return m_geo.height(); }
    void setGeometry(const QRect& geo);
    void setGeometry(int x, int y, int w, int h) { setGeometry(QRect(x, y, w, h)); }
    void move(int x, int y) { setGeometry(QRect(QPoint(x, y), m_geo.size())); }
    void move(const QPoint& p) { move(p.x(), p.y()); }
    void resize(int w, int h) { setGeometry(QRect(m_geo.topLeft(), QSize(w, h))); }

    // Shown unless hidden; visible when shown and its row is visible.
    bool isHidden() const { return m_hidden; }
    bool isVisible() const { return !m_hidden && m_row->isVisible(); }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Enabled unless disabled itself or with its row.
    bool isEnabled() const { return m_enabled && m_row->isEnabled(); }
    void setEnabled(bool enabled);

    // The cursor over the part (none set: the row's own).
    void setCursor(const QCursor& cursor);
    void unsetCursor();
    QCursor cursor() const { return m_cursor; }
    bool hasCursor() const { return m_hasCursor; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString& tip) { m_toolTip = tip; }

    // Repaints the part's area of the row.
    void update();
    // Draws the part at its place in row coordinates.
    virtual void paint(QPainter& p) const = 0;

private:
    QWidget* m_row;
    QRect m_geo;
    QCursor m_cursor;
    QString m_toolTip;
    bool m_hidden = false;
    bool m_enabled = true;
    bool m_hasCursor = false;
};

// A one-line plain text of a row in one of the row skins ("label", "redlabel", "league",
// "labelrank", "whitelabel"), drawn as the rows' labels look.
class TRowText : public TRowPart {
    Q_OBJECT
public:
    TRowText(QWidget* row, const char* name, const QString& skin, const QRect& geo, Qt::Alignment align);
    QString text() const { return m_text; }
    void setText(const QString& text);
    void clear() { setText(QString()); }
    // Texts from the service are never rich text.
    Qt::TextFormat textFormat() const { return Qt::PlainText; }
    Qt::Alignment alignment() const { return m_align; }
    void setAlignment(Qt::Alignment align);
    QString skin() const { return m_skin; }
    void setSkin(const QString& skin);
    // The fill behind the text (the league colour); none while invalid.
    QColor background() const { return m_background; }
    void setBackground(const QColor& colour);
    void paint(QPainter& p) const override;

private:
    QString m_text;
    QString m_skin;
    QColor m_background;
    Qt::Alignment m_align;
};

// A picture of one of the lists, centred in the part's place; an index outside the list shows
// nothing.
class TRowPicture : public TRowPart {
    Q_OBJECT
public:
    TRowPicture(QWidget* row, const char* name, TRowImageList list, const QRect& geo);
    int imageIndex() const { return m_index; }
    void setImageIndex(int index);
    TRowImageList imageList() const { return m_list; }
    void setImageList(TRowImageList list);
    // The picture on show (null when none).
    QPixmap pixmap() const;
    void paint(QPainter& p) const override;

private:
    TRowImageList m_list;
    int m_index = -1;
};

// The parts a row draws itself, in drawing order (later ones over earlier ones), and what the
// row does with them: painting, finding the part under the mouse, its tool tip and its cursor.
class TRowParts {
public:
    explicit TRowParts(QWidget* row) : m_row(row) {}
    void add(TRowPart* part) { m_parts.push_back(part); }
    const std::vector<TRowPart*>& list() const { return m_parts; }
    // The topmost shown part at a point of the row, or null.
    TRowPart* at(const QPoint& pos) const;
    void paint(QPainter& p, const QRect& area) const;
    // Shows the tool tip of the part under a tool-tip event; false when there is none.
    bool showToolTip(QEvent* event) const;
    // The cursor of the enabled part at pos, else the row's own.
    void followCursor(const QPoint& pos);

private:
    QWidget* m_row;
    std::vector<TRowPart*> m_parts;
    bool m_partCursor = false;   // the row shows a part's cursor
};

// Child controls of the rows, made the same way by every row kind.
namespace MatchRowKit {
// A skin label (plain text only; clicks reach the parent's event filter).
QLabel* SkinLabel(QWidget* parent, const char* name, const QString& skin, const QRect& geo,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
TPngView* PngView(QWidget* parent, const char* name, TRowImageList list, const QRect& geo);
SkinCheckBox* PickBox(QWidget* parent, const char* name, const QString& skin, const QRect& geo);
// Changes a skin-related property and re-polishes only when it changed.
void SetLook(QWidget* w, const char* property, const QVariant& value);
// A box caption's colour mark: red for the drawn outcome, else black.
void SetRedCaption(QWidget* box, bool red);
}

// ---- the base match row ------------------------------------------------------------------------
class TDetailRowGrd : public QWidget {
    Q_OBJECT
public:
    // Builds a row of kind T owned by (and shown in) owner.
    template <class T>
    static T* Create(QWidget* owner)
    {
        T* row = new T(owner);
        row->init();
        return row;
    }
    ~TDetailRowGrd() override;

    bool inhide() const { return Finhide; }
    void Setinhide(bool value);
    bool outhide() const { return Fouthide; }
    void Setouthide(bool value);
    const QString& sort310value() const { return Fsort310value; }
    int oid = 0;
    bool dan() const { return Fdan; }
    // Stores and raises OnCheckClick with Sender nil.
    void Setdan(bool value);
    // Drawn result (3, 1, 0 or 4 for void); sets the result mark.
    void matchRes(int value) { SetmatchRes(value); }

    QString xiurl, matchurl, hosturl, awayurl;
    // The match shown; kept by the page's match list (shared, so it outlives a reload).
    TDcItemPtr FDataItm;

    // Parts and child controls, in creation order. The texts, the level bar and the result mark
    // are drawn by the row (TRowPart); the buttons and boxes are child controls.
    TRowText* lblxuhao = nullptr;
    TRowText* lbldate = nullptr;
    TRowText* lblmatch = nullptr;
    TRowText* lblhrank = nullptr;
    TRowText* lblhost = nullptr;
    TRowText* lblrq = nullptr;
    TRowText* lblaway = nullptr;
    TRowText* lblarank = nullptr;
    QPushButton* btnxi = nullptr;
    // Pick backgrounds, each just under its box; made on the first pick.
    TLazyChild<TPngView> imsp3{[this] { return MakePickBack("imsp3", 302, rbsp3); }};
    SkinCheckBox* rbsp3 = nullptr;
    TLazyChild<TPngView> imsp1{[this] { return MakePickBack("imsp1", 354, rbsp1); }};
    SkinCheckBox* rbsp1 = nullptr;
    TLazyChild<TPngView> imsp0{[this] { return MakePickBack("imsp0", 406, rbsp0); }};
    SkinCheckBox* rbsp0 = nullptr;
    SkinCheckBox* rball = nullptr;
    TRowPicture* imlevel = nullptr;
    TRowText* lblscore = nullptr;
    TRowText* lblyxz = nullptr;
    TRowPicture* imlres = nullptr;
    TRowText* lblres = nullptr;
    // The drawn parts in drawing order (later ones over earlier ones).
    const std::vector<TRowPart*>& parts() const { return FParts.list(); }
    // The topmost shown part at a point of the row, or null.
    TRowPart* PartAt(const QPoint& pos) const;

    // The box and the background of an outcome digit (3, 1; anything else 0).
    SkinCheckBox* BoxOf(int digit) const;
    TPngView* BackOf(int digit) const;
    // The result picture for a drawn outcome (3, 1, 0) against the SPs of the three outcomes:
    // 3 when it had the highest SP, 1 the lowest, else 2; 4 for void (value 4); else 0.
    static int ResultMark(const TSpCode& sp, int value);
    // Whether the pick boxes always show the lottery SP (win/lose rows).
    bool AlwaysLotterySp() const { return FAlwaysSp; }

    // The virtual operations, in slot order.
    virtual void rballClick(QObject* Sender);
    virtual void rbsp3Click(QObject* Sender);
    virtual void rbsp1Click(QObject* Sender);
    virtual void rbsp0Click(QObject* Sender);
    virtual void UpdateSort310(int digit, bool picked);
    virtual void RefreshPickImages();
    virtual void RefreshPickImage(int digit);
    virtual void Setsort310value(const QString& value);
    virtual void SetmatchRes(int value);
    virtual void btnxiClick(QObject* Sender);
    virtual void InitRowSize();

    // Second step of creation: sizes the row and builds its children.
    virtual void init();

signals:
    void OnCheckClick(QObject* Sender);
    void OnFocusClick(QObject* Sender);

protected:
    explicit TDetailRowGrd(QWidget* owner);
    // Relays a click on any part of the row.
    void FocusClick(QObject* Sender) { emit OnFocusClick(Sender); }
    // Sets a box with its click handling suspended.
    static void SetBoxQuiet(SkinCheckBox* box, bool checked);
    // Opens a link from the service (http and https only).
    static void OpenLink(const QString& url);
    // A pick box's click: the all box follows allPicked, the pick order and pictures follow.
    void PickBoxClick(int digit, bool allPicked, QObject* Sender);
    // The all box's click over the given outcome digits.
    void AllBoxClick(std::initializer_list<int> digits, QObject* Sender);
    bool AllThreePicked() const;
    // Re-applies the row's skin after a pick change.
    void RefreshSkin();
    void UpdateVisibility();
    TPngView* MakePickBack(const char* name, int left, SkinCheckBox* box);
    // A drawn text or picture of the row (its clicks pass through the row's event filter).
    TRowText* AddText(const char* name, const QString& skin, const QRect& geo,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    TRowPicture* AddPicture(const char* name, TRowImageList list, const QRect& geo);
    // Whether a child control or drawn part is enabled.
    static bool IsEnabledPart(QObject* part);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool Finhide = false;
    bool Fouthide = false;
    QString Fsort310value;
    bool Fdan = false;
    bool FAlwaysSp = false;

private:
    TRowParts FParts{this};
};

// ---- the date header ---------------------------------------------------------------------------
class TGroupRowGrd : public QWidget {
    Q_OBJECT
public:
    explicit TGroupRowGrd(QWidget* owner);
    QLabel* lblgrp;
    QLabel* lblhide;
    TPngView* btnhide;
    // Fold state (0 open, 1 folded).
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    // Height 0 and 29 (kept for the page; nothing calls them).
    void hideGroup();
    void unhideGroup();

signals:
    void OnHideBtnClick(QObject* Sender);
    void OnFocusClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag = 0;
};

// ---- the group panel ---------------------------------------------------------------------------
class TMatchStapGrd : public QWidget {
    Q_OBJECT
public:
    static constexpr int LineHeight = 29;
    static constexpr int PanelWidth = 556;

    explicit TMatchStapGrd(QWidget* owner);
    ~TMatchStapGrd() override;

    TGroupRowGrd* matchgrp = nullptr;
    // The rows in display order (each under its object name).
    QList<TDetailRowGrd*> lstRow;
    bool allowregain = false;
    TShowTimeType showtimetype() const { return Fshowtimetype; }
    TShowScoreType ShowScoreType() const { return FShowScoreType; }
    bool showsp() const { return Fshowsp; }
    QString GroupDate;
    TShowResType ShowResType() const { return FShowResType; }
    void SetShowResType(TShowResType value);
    bool DanEnabled = true;
    bool isEnd = false;

    // The virtual operations, in slot order.
    virtual void btnhideClick(QObject* Sender);
    virtual void Setshowtimetype(TShowTimeType value);
    virtual void SetShowScoreType(TShowScoreType value);
    virtual void Setshowsp(bool value);
    virtual void AddGroup(const QString& value);
    virtual void AddDetailRow(TDcItemPtr itm, int xid);
    virtual void KjOpt(TDcItem* itm, TDetailRowGrd* dg);
    virtual bool canopt(const TDcItem* itm);

    // Whether folded.
    bool folded() const { return matchgrp && matchgrp->Tag() != 0; }
    // A match called off: state 2 or the result "*".
    static bool IsVoid(const TDcItem& itm);

signals:
    void OnCheckClick(QObject* Sender);
    void OnFocusClick(QObject* Sender);
    void OnHideClick(QObject* Sender, int xTop);

protected:
    // Steps every row kind shares: name, place, parent, relays, lstRow, alternating skin, oid.
    void AttachRow(TDetailRowGrd* row, int xid);
    // The same with the row's top given.
    void AttachRow(TDetailRowGrd* row, int xid, int top);
    // The time column of a row as "MM-dd hh:mm" by showtimetype.
    QString RowTime(const TDcItem& itm) const;
    void ApplyRowTime(TDetailRowGrd* row);
    // Number, time, league, teams, links and ranks of a row from its item.
    void FillMatchTexts(TDetailRowGrd* row);
    void FillMatchTexts(TDetailRowGrd* row, const TDcItem& it);
    // Pick captions by showsp (or the lottery SP on rows that always show it).
    void ApplySpCaptions(TDetailRowGrd* row);
    // Void: state 2 or result "*": no result text, "1.00" on the boxes, the grey mark.
    void ApplyVoid(TDetailRowGrd* row);
    // A new header row (matchgrp) showing value, open, its fold button wired to btnhideClick.
    void MakeGroupRow(const QString& value);
    // The prices of a void match: no result text and "1.00" on the boxes, whichever price is shown.
    static void ShowVoidPrices(TDetailRowGrd* row);
    // Shows the drawn result: matchRes from a numeric result text (anything else: no mark).
    static void ApplyResultMark(TDetailRowGrd* row, const TDcItem& itm);
    void ApplyResColumn(TDetailRowGrd* row);
    void FitHeight();
    // The panel's height when open.
    virtual int OpenHeight() const;
    // The header's fold button: toggles the fold mark and the header's text and picture;
    // returns whether the panel is folded now.
    bool ToggleFold();
    // After this panel's height changed: moves the panels listed after it in MatchGrdList up or
    // down to follow it and returns the y under the last of them.
    int RestackPanelsBelow() const;
    void mouseReleaseEvent(QMouseEvent* event) override;

    TShowTimeType Fshowtimetype = stEndTime;
    TShowScoreType FShowScoreType = sPriority;
    bool Fshowsp = true;
    TShowResType FShowResType = sRes;
};

// ---- the page's panel list ---------------------------------------------------------------------
// The current page's group panels (or the choose-9 page's rows), each under its object name. It
// never hands out a destroyed widget: entries are guarded and a panel leaves on destruction.
class TMatchGrdList {
public:
    int Count() const { return int(m_items.size()); }
    QWidget* Objects(int index) const;
    QString Strings(int index) const;
    int IndexOf(const QString& name) const;
    void AddObject(const QString& name, QWidget* widget);
    void Remove(QWidget* widget);
    // Empties the list (the widgets stay).
    void Clear();
    // Deletes every widget held and empties the list.
    void FreeAll();

private:
    struct Entry {
        QString name;
        QPointer<QWidget> widget;
    };
    void Prune();
    std::vector<Entry> m_items;
};

extern TMatchGrdList MatchGrdList;
extern int RowNameCounter;
extern int GroupNameCounter;

// The total height of the group panels and choose-9 rows in MatchGrdList.
int MatchListHeight();
// At most 6 display units (2 per character above code 127); texts of three characters or fewer
// come back unchanged.
QString ShortTeamName(const QString& text);
// The text when every character is below code 129, else empty.
QString AsciiOnlyText(const QString& text);
// Two decimals after rounding to four significant digits (1.5 "1.50", 123.456 "123.50").
QString SpText(double value);
