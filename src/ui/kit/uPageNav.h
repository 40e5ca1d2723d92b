#pragma once
// The pager of the list windows (inter-mail, expert interviews): the count label, the buttons
// "首页", "<<", ">>", "末页", and the page drop-down between "跳转到第" and "页".
//
//   nav = new TPageNav(client, QPoint(x, y), QStringLiteral("总数:%1　每页：5 页次:%2/%3"), 5);
//   nav->OnPageChange = [this] { LoadPage(); };     // CurPage has been set
//   ... on each answer: nav->changestate(p, c);
//
// A window with captions of its own passes them as TPageNavCaptions (the hints stay).
//
// The buttons select an entry of the drop-down and then act as its change; a change by the user
// does the same. Setting the drop-down by code (changestate) loads nothing.

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;
class SkinButton;

class QRect;

// A pager's button: the shared button without a skin of its own, reached by the tab key, with
// a hand cursor and its hint (every pager of the program makes its buttons so).
SkinButton* MakePagerButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                            const QRect& r);

// The captions of the buttons and of the text before the drop-down.
struct TPageNavCaptions {
    QString first = QStringLiteral("首页");
    QString prior = QStringLiteral("<<");
    QString next = QStringLiteral(">>");
    QString last = QStringLiteral("末页");
    QString gotoText = QStringLiteral("跳转到第");
};

class TPageNav : public QObject {
    Q_OBJECT
public:
    // The most pages the drop-down ever lists, whatever the service reports.
    static constexpr int MaxPages = 1000;

    // Builds the controls in parent: the label l1 at pos, the navigation row to its right.
    // format takes the count, the current page and the page count (%1, %2, %3).
    TPageNav(QWidget* parent, const QPoint& pos, const QString& format, int pageSize,
             const TPageNavCaptions& captions = {});

    QLabel* l1;
    SkinButton* AdvToolButton3;   // 首页
    SkinButton* AdvToolButton5;   // << 上一页
    SkinButton* AdvToolButton4;   // >> 下一页
    SkinButton* AdvToolButton2;   // 末页
    QLabel* lblGoto;              // 跳转到第 (or the caption given)
    QComboBox* cb1;
    QLabel* lblPage;              // 页

    // false (the mail and interview lists): the page count is bounded by the entries and the
    // drop-down lists at least "1". true (the bet log, the winning query and ranking): the
    // reply's page count is shown as it comes (up to MaxPages) and a page count of 0 leaves the
    // drop-down empty, unless KeepFirstPage (the winning query) still lists "1" then. With an
    // empty drop-down the buttons load page 1.
    bool ReplyPages = false;
    bool KeepFirstPage = false;

    int CurPage = 1;   // 1-based
    int fp = 0;        // the largest page count seen since the last Reset
    int fc = 0;        // the largest entry count seen since the last Reset
    int PageSize;      // entries a page (SetFormat changes it)

    // Runs after CurPage changed through the buttons or the drop-down.
    std::function<void()> OnPageChange;

    // Takes the page count p and entry count c of an answer: on page 1 the drop-down is refilled
    // with "1" to p (at least "1") and set to CurPage; fp and fc grow to p and c; l1 shows the
    // counts. p is bounded by the pages that c entries fill and by MaxPages.
    void changestate(int p, int c);
    // Forgets the counts seen (after a deletion).
    void Reset() { fp = fc = 0; }
    // Another list in the same controls (a window whose tabs page differently): the label's
    // format and the page size from now on; the label changes at the next changestate.
    void SetFormat(const QString& format, int pageSize);
    // The page count that p and c allow.
    int BoundedPages(int p, int c) const;

    void FirstClick();
    void PriorClick();
    void NextClick();
    void LastClick();
    // CurPage := the drop-down's index + 1, then OnPageChange.
    void cb1Change();

    // The label text for c entries, page cur of p.
    QString CountText(int c, int cur, int p) const;

private:
    void select(int index);
    QString m_format;
};
