#pragma once
// "方案内容" of a jingcai plan that mixes win/draw/lose and handicap picks, one row per match,
// the picks worded from the home side after the match's handicap of -1 or +1:
//   "主   胜" plain home win (3)            "主不胜" away win after -1 (handicap 4)
//   "主   败" plain away win (0)            "主不败" home win after +1 (handicap 7)
// each followed by three blanks and its SP; the result worded the same way; a panel under the
// grid explains the four words. A closing red row gives the pass types when the text has them.
//
// The opener creates the window with itself as owner, sets mid, hash (digest + "o") and Sp,
// calls load(), shows the window modally and frees it. load() waits for the match document and
// the code text in nested event loops and changes nothing outside the window.
//
// Failures: match data that cannot be read gives the box "方案信息加载失败!" and no match rows;
// a code text that cannot be fetched or read, or an Sp item shorter than six values, stops the
// filling there and keeps what was filled. The window is sized either way.
//
// Grid sg: rows 0 and 1 are the header; the match at position p is row p + 2.

#include "ui/kit/frmBase.h"

#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;
struct TPlanMatch;

class TfmProjInfohh : public TfrmBase {
    Q_OBJECT
public:
    enum { ColNo, ColLeague, ColHome, ColAway, ColHomePick, ColDivider, ColOtherPick, ColResult, ColCount };
    static constexpr int HeaderRows = 2;
    static constexpr int RowHeight = 24;
    static constexpr int ClientWidth = 762;
    static constexpr int PanelHeight = 50;

    explicit TfmProjInfohh(QWidget* owner = nullptr);
    ~TfmProjInfohh() override;

    QString hash;   // code-file digest + "o"
    QString mid;    // the plan's match ids in plan order
    QString Sp;     // "w/d/l/hw/hd/hl" per match, comma separated; may be empty
    QString issue;  // kept for the opener; not read

    QTableWidget* sg;
    QLabel* lblWords[4];
    // The "letball" of each match by its position in mid ("" when the document lacks it).
    QStringList FLetball;

    void load();
    // Puts a code text into the grid; false where it breaks off (what was filled stays).
    bool loadcode(const QString& text);

    QString CellText(int row, int col) const;

private:
    void SetCell(int row, int col, const QString& text);
    void FillMatch(int row, const TPlanMatch& m);
    void Place();

    int m_matches = 0;
};
