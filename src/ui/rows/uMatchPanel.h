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

#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/SkinKit.h"
#include "lottery/uDcList.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <vector>

enum TShowScoreType { sScore, sPriority };
enum TShowResType { sRes, sDan };
enum TShowSpScoreType { ssSP, ssScore };
enum TClickType { sBuy, sAuto };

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
    // The widgets held that are of the panel class T, in order.
    template <class T>
    QList<T*> Panels() const
    {
        QList<T*> out;
        for (int k = 0; k < Count(); ++k)
            if (auto* panel = qobject_cast<T*>(Objects(k)))
                out << panel;
        return out;
    }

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

// Number, league, teams, links and ranks of a match row from its item (the time column is the
// caller's): the short names shown with the full ones as hints, a rank only when it is ASCII.
void FillRowMatchTexts(TDetailRowGrd* row, const TDcItem& it);
// The total height of the group panels and choose-9 rows in MatchGrdList.
int MatchListHeight();
// At most 6 display units (2 per character above code 127); texts of three characters or fewer
// come back unchanged.
QString ShortTeamName(const QString& text);
// The text when every character is below code 129, else empty.
QString AsciiOnlyText(const QString& text);
// Two decimals after rounding to four significant digits (1.5 "1.50", 123.456 "123.50").
QString SpText(double value);
// Whether a priority lies within a range as the user reads both: the value as a row shows it
// (SpText's two decimals) against the bounds as typed (two decimals at most), compared in
// hundredths as whole numbers, both ends included; a negative bound is no bound. Every page's
// machine pick keeps to its priority range by this.
bool ShownPriorityWithin(double priority, double min, double max);
