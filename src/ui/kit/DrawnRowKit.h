#pragma once
// The drawn-row kit: what every row kind of the play pages builds its rows from. The pictures
// of the rows (drawn once for this program) and the rows' style sheet; picture views; child
// controls made on first use (TLazyChild); texts and pictures a row draws itself (TRowPart) and
// the list that paints them, finds the one under the mouse, shows its tool tip and follows its
// cursor (TRowParts); and the child controls every row kind makes the same way (MatchRowKit).
// Main thread only.

#include "ui/kit/SkinKit.h"

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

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

// The colour of a league as the match documents give it ("cl": a number whose low 24 bits are
// the RGB value; the bits above are ignored). Every match row and record window shows a league
// on it, with white text.
QColor LeagueColor(int64_t cl);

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
