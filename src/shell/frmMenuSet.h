#pragma once
// "更多功能": the signed-in user chooses which functions the main window's menu buttons show,
// and in which order, by clicking or dragging function tiles.
//
// The choice is kept in UserSettings: "menuset" (the menu ids in button order; 1, 2 and 3
// always first, at most seven in all) and "hpnewmenu" (the ids whose "new" mark the user has
// seen). The dialog works on copies and writes "menuset" only on OK; the seen marks are written
// at every close.
//
// The main window passes what the dialog needs of it:
//
//   TMenuSetHost host;
//   host.MenuInfo = [] { HasUnseenNewMenu(); return MenuInf; };   // the menu information
//   host.RefreshMenu = [this] { RefreshMenu(); };
//   host.RunMenuAction = [this](int id) { ...run the action of menu id... };
//   host.MenuIcon = [](int id, const QColor& caption) { return ...the picture of the id's
//                                                         menu button, its caption in caption...; };
//   TfmMenuSet::Execute(this, host);

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <functional>

class QTimer;

struct TMenuSetHost {
    std::function<Json()> MenuInfo;             // the menu information (MenuInf when empty)
    std::function<void()> RefreshMenu;          // lays the main window's menu buttons out again
    std::function<void(int id)> RunMenuAction;  // runs the main window's action of a menu id
    // The icon of a menu id with its caption written in captionColour (the dialog's light
    // tiles want a dark caption); drawn here when empty.
    std::function<QPixmap(int id, const QColor& captionColour)> MenuIcon;
};

// The data a dragged tile or slot carries: its menu id.
extern const QString MenuIdMimeType;

// The object that carries a picture while it is dragged: the picture under the mouse, held at
// its centre, and the menu id.
class TDragImage : public QDrag {
    Q_OBJECT
public:
    TDragImage(QObject* source, const QPixmap& picture, int tag);
    QPixmap Bitmap() const { return Fbitmap; }
    void setBitmap(const QPixmap& picture);
    int tag() const { return Ftag; }

    // The id a drag carries; 0 when the data is none of ours.
    static int TagOf(const QMimeData* data);

private:
    QPixmap Fbitmap;
    int Ftag = 0;
};

// A picture that starts a drag once the mouse has moved by the system's drag distance with the
// button down; a press and release without that movement is a click.
class TDragLabel : public QLabel {
    Q_OBJECT
public:
    explicit TDragLabel(QWidget* parent = nullptr);
    int tag = 0;
    std::function<bool()> CanDrag;          // asked at the press; empty: always
    std::function<void()> OnStartDrag;      // the drag threshold was crossed
    std::function<void()> OnClick;
    std::function<void(int tag)> OnDrop;   // something of ours was dropped here (AcceptDrops)
    bool AcceptDrops = false;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QPoint FPressPos;
    bool FPressed = false;
};

// A picture with a mark in its top right corner (x 56 to 72, y 2 to 18): the add mark of a tile,
// the remove mark of a slot. Inside the mark the cursor is the hand.
class TMarkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TMarkLabel(QWidget* parent = nullptr);
    static bool InMark(const QPoint& p);
    std::function<void()> OnMarkClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

using TFunAddMyMenu = std::function<void(QObject* Sender, int value)>;

// One function tile: background with the add mark, the icon and the animated "new" picture.
class TImageDraw : public QFrame {
    Q_OBJECT
public:
    explicit TImageDraw(QWidget* parent = nullptr);

    TMarkLabel* imgback;   // 74 x 89
    TDragLabel* imgmenu;   // 52 x 68 at (7, 15); tag: the menu id
    QLabel* imgnew;        // 18 x 16 at (7, 7), hidden until the function is new
    QTimer* gnew;          // runs the "new" picture's animation

    bool showadd() const { return Fshowadd; }
    void setshowadd(bool value);
    TFunAddMyMenu AddMyMenu;
    std::function<void(int id)> OnIconClick;

    // Starts the "new" picture's animation.
    void StartNewAnimation();
    // The drag object of the icon (the drag itself is started by the caller).
    TDragImage* NewDrag();

private:
    void NextNewFrame();
    bool Fshowadd = true;
    int FFrame = 0;
};

class TfmMenuSet : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int MaxMenus = 7;

    TfmMenuSet(QWidget* owner, TMenuSetHost host);

    // Shows the dialog modally and frees it (the main window's "更多功能").
    static int Execute(QWidget* owner, TMenuSetHost host);

    QFrame* spsknxpnl1;   // 功能菜单: the tiles
    QFrame* spsknxpnl2;   // 我的功能: the chosen functions
    std::array<QLabel*, 3> imgfixed;        // img1 to img3
    std::array<TDragLabel*, 4> imgslot;     // img4 to img7
    std::array<TMarkLabel*, 4> imgback;     // imgback4 to imgback7
    QLabel* splbl1;   // 已经添加到我的功能
    QLabel* splbl2;   // 我的功能已满，请先删除部分再添加
    std::vector<TImageDraw*> tiles;

    QString cmenu;
    QString hpnewmenu;
    bool bchange = false;
    int oldindex = 0;
    int newindex = 0;

    // Slot n (4 to 7).
    TDragLabel* img(int n) const { return imgslot[size_t(n - 4)]; }
    TMarkLabel* back(int n) const { return imgback[size_t(n - 4)]; }
    TImageDraw* tileOf(int id) const;

    void AddMyMenu(QObject* Sender, int value);
    void SwapMyMenu(int a, int b);
    void DeleteMyMenu(int n);
    bool IsSeenNewMenu(int id) const;
    bool IsInMyMenu(int id) const;
    bool CanAddMyMenu() const;
    void DrawMyMenu();
    void btnokClick();

    // The start of a drag from slot n: its drag object, with bchange and oldindex set.
    TDragImage* imgStartDrag(int n);
    // Something of ours dropped on slot n.
    void imgDragDrop(int n, int tag);

    // The menu ids of a "menuset" text as this dialog shows them: 1, 2, 3, then the first four
    // distinct ids of known, that are not 1, 2 or 3.
    static QList<int> RepairedMenu(const QString& text, const QList<int>& known);

    // Pictures drawn for this dialog.
    static QPixmap EmptySlotPicture();
    static QPixmap TileBackground();   // with the add mark
    static QPixmap SlotBackground();   // with the remove mark
    static QPixmap NewMarkFrame(int frame);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void FormClose();
    QPixmap Icon(int id) const;
    void RunDrag(TDragImage* drag);
    QList<int> Ids() const;
    TMenuSetHost FHost;
    Json FMenuInfo;
    bool FShown = false;
};
