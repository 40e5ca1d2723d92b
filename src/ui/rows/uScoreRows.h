#pragma once
// Rows of the single-match correct-score page:
//
//   TScoreMatchStapGrd  the group panel of one match day; its rows are score rows, kept in
//                       ScoreRows (the base panel's own row list stays empty, so the base's
//                       column switches and result marking never touch a score row)
//   TScoreDetailRowGrd  one match: a 29-pixel line with the win/draw/lose SPs and a score board
//                       that unfolds below it with the 25 scores, each with its SP and a box
//   TBfCodeRowGrd       a code row whose cells hold two-character score codes
//
// A page holds hundreds of score rows, so a row is kept light: its main line's texts and
// highlight are painted by the row, and the score board is built on the row's first unfolding
// or first all-box click, never when the page is built.

#include "ui/rows/uCodeRows.h"
#include "ui/rows/uMatchPanel.h"

#include <array>
#include <vector>

// One of the 25 scores in board order: the box caption, its code and the SP member of the item.
struct TScoreOutcome {
    QString caption;
    QString code;
    const char* key;
};
// The 25 scores in board order (the vocabulary's score-code order): home wins 0..9, draws
// 10..14, away wins 15..24.
const std::array<TScoreOutcome, 25>& ScoreOutcomes();

// Pictures of the score rows, drawn for this program.
enum class TScorePicture {
    Highlight,   // "kxbfsel": behind the main line of a row with picks, 554 x 28
    Board,       // "kx_bf": behind the open board, 554 x 300
    FoldClosed,  // the fold button's mark while the board is closed ("kxbfhide")
    FoldOpen,    // and while it is open ("kxbfunhide")
};
const QPixmap& ScorePicture(TScorePicture which);

class TScoreMatchStapGrd;

// ---- TScoreDetailRowGrd ----------------------------------------------------------------------
class TScoreDetailRowGrd : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 29;
    static constexpr int OpenHeight = 120;

    explicit TScoreDetailRowGrd(QWidget* owner);

    int oid = 0;
    QString xiurl, matchurl, hosturl, awayurl;
    // The picked score codes joined by "/" in the order of picking.
    const QString& sort310value() const { return Fsort310value; }
    // Writing the picks has no effect: they change only through the boxes.
    void Setsort310value(const QString&) {}
    bool allowregain = false;
    // 1 with the skin "matchpanel1", 2 with "matchpanel2".
    int RowFlag = 0;
    int FGrpIndex = 0;
    int FRowIndex = 0;
    // The board is open.
    bool Fhide = false;
    TDcItemPtr FDataItm;

    // Main line: the texts and the highlight behind a row with picks are drawn by the row,
    // under its controls.
    TRowPart* imgrback() const { return Fimgrback; }
    TRowText* lblxuhao;
    TRowText* lbldate;
    TRowText* lblmatch;
    TRowText* lblhrank;
    TRowText* lblhost;
    TRowText* lblaway;
    TRowText* lblarank;
    QPushButton* btnxi;
    TRowText* lblsp3;
    TRowText* lblsp1;
    TRowText* lblsp0;
    SkinCheckBox* rball;
    QPushButton* btnhide;
    // Board (null until built).
    QLabel* imghr = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lbl0 = nullptr;
    SkinCheckBox* rball3 = nullptr;
    SkinCheckBox* rball1 = nullptr;
    SkinCheckBox* rball0 = nullptr;
    bool BoardBuilt() const { return lbl3 != nullptr; }
    // The box "rbs" + code and the label "lbls" + code of a score by board index (null before
    // the board is built).
    SkinCheckBox* ScoreBox(int index) const;
    QLabel* ScoreLabel(int index) const;

    // The result code of the item: empty without a result, "*" when postponed.
    QString ResultCode() const;
    // Whether the scores may be picked (the panel's canopt rule with this row's values).
    bool detailcanopt() const;
    void detailKjOpt();
    void BuildScoreBoard();
    void FillScoreBoard();
    void UpdateScorePicks(const QString& code, bool picked);
    void ScoreBoxClick(QObject* Sender);
    // group: 3 home wins, 1 draws, 0 away wins.
    void GroupAllClick(int group);
    void ScoreAllClick(QObject* Sender);
    // Folds or unfolds the board (a click on btnhide).
    void btnhideClick(QObject* Sender);

signals:
    void OnCheckClick(QObject* Sender);
    void OnFocusClick(QObject* Sender);
    void OnInHideClick(QObject* Sender, int gid, int rid, int xht);

protected:
    SkinCheckBox* GroupBox(int group) const;
    // Board indexes of a group, in board order.
    static std::pair<int, int> GroupRange(int group);
    // A box set by the row (click handling suspended), then its picks and label follow.
    void SetScoreBox(int index, bool checked);
    void ShowPicked(int index);
    void OpenLink(const QString& url);
    TRowText* AddText(const char* name, const QString& skin, const QRect& geo);
    // The shown text at a point of the row, or null.
    TRowText* TextAt(const QPoint& pos) const;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    TRowPart* Fimgrback;
    TRowParts FTexts{this};   // every one a TRowText
    QString Fsort310value;
    std::array<SkinCheckBox*, 25> FBoxes{};
    std::array<QLabel*, 25> FLabels{};
};

// ---- TScoreMatchStapGrd ----------------------------------------------------------------------
class TScoreMatchStapGrd : public TMatchStapGrd {
    Q_OBJECT
public:
    using TMatchStapGrd::TMatchStapGrd;

    // The panel's index in MatchGrdList, set by the page before rows are added.
    int GrpIndex = 0;
    // The score rows in display order.
    QList<TScoreDetailRowGrd*> ScoreRows;

    void btnhideClick(QObject* Sender) override;
    void Setshowtimetype(TShowTimeType value) override;
    void AddGroup(const QString& value) override;
    void AddDetailRow(TDcItemPtr itm, int xid) override;
    bool canopt(const TDcItem* itm) override;

    // The rule shared with the rows: DisableSelection; before "dt_mk" without a result outside
    // replay; in replay with a result that is not "*".
    static bool ScoreCanOpt(const TDcItem& itm, bool allowregain);

signals:
    void OnRowInHideClick(QObject* Sender, int gid, int xht);

protected:
    // A row's board folded or unfolded: the panel grows, the rows below move.
    void RowInHide(QObject* Sender, int rid, int xht);
    int OpenHeight() const override;
};

// ---- TBfCodeRowGrd ---------------------------------------------------------------------------
class TBfCodeRowGrd : public TCodeRowGrd {
    Q_OBJECT
public:
    using TCodeRowGrd::TCodeRowGrd;
    // "#" fills a cell alone, any other character starts a two-character score code.
    void Setstrcode(const QString& value) override;
};
