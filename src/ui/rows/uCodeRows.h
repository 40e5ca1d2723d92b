#pragma once
// Code rows: beside its match list a play page shows one page of its code list as a title row
// naming the chosen matches and ten code rows below it (the code's number, one character per
// chosen match, the prize). The user selects rows with a left press to act on them; on the
// jingcai page the rows also edit codes, multiples and prizes in place.
//
//   TCodeLabel       a column head: a name written top to bottom in three small labels
//   TCodeTitleGrd    the title row: "序号", twelve column heads, "预估奖金"
//   TCodeRowGrd      a code row of the single-match and win/lose pages (base of the score and
//                    choose-9 code rows)
//   TJcCodeTitleGrd  the jingcai title row: multiple column, two set buttons, column clicks
//   TJcCodeRowGrd    the jingcai code row: editable code cells, multiple and prize edits
//
// Every edit of these rows takes only what its field means (code cells 0, 1 and 3; the number
// edits digits), whichever way the text arrives: typing, pasting or an input method. Texts the
// program writes itself are never cut to the edit's typing limit.

#include "lottery/uDcCode.h"
#include "lottery/uJcCode.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

// ---- edits that take only digits -------------------------------------------------------------
// Accepts a change that adds or removes digits only: the other characters of the text (those
// the program wrote, such as the point of a prize "7.50") may go but never come. A text longer
// than the typing limit is refused unless it is not longer than before.
class TDigitValidator : public QValidator {
    Q_OBJECT
public:
    TDigitValidator(QObject* parent, int maxTyped);
    State validate(QString& input, int& pos) const override;
    // The text the edit held last (the validator sees only the candidate).
    void setLast(const QString& text) { m_last = text; }

private:
    int m_maxTyped;
    QString m_last;
};

// A centred skinned edit for a whole number (or a prize) that takes digits only.
class TDigitEdit : public QLineEdit {
    Q_OBJECT
public:
    TDigitEdit(QWidget* parent, const char* name, int maxTyped);
    // Writes a text of the program's own (raises textChanged like any change).
    void setProgramText(const QString& text);
    // The same with the edit's signals blocked (its change handling suspended).
    void setProgramTextQuiet(const QString& text);

private:
    TDigitValidator* m_validator;
};

// A one-character jingcai code cell: the user may write only 0, 1 or 3 into it. Its hint (the
// tool tip) keeps the code character, its text the outcome shown.
class TJcCodeCell : public QLineEdit {
    Q_OBJECT
public:
    TJcCodeCell(QWidget* parent, int column);
    // The 0-based code column.
    const int Tag;
    QString hint() const { return toolTip(); }
    void setHint(const QString& value) { setToolTip(value); }
};

// ---- shared pieces ---------------------------------------------------------------------------
namespace CodeRowParts {
// A plain-text skinned label (the given skin, alignment, geometry).
QLabel* Label(QWidget* parent, const QString& name, const QString& skin, const QRect& geo,
              Qt::Alignment align = Qt::AlignCenter);
// Re-polishes a widget and its children after a skin change and repaints them.
void Repolish(QWidget* w, bool children);
// Sets the skin of a widget (re-polished only when it changed).
void SetSkinOf(QWidget* w, const QString& skin);
// A left-button press or release.
bool IsLeftPress(QEvent* e);
bool IsLeftRelease(QEvent* e);
// A focus loss the user caused (not the window losing activation or a pop-up opening).
bool IsUserFocusOut(QEvent* e);
// A whole number from an edit's text; fallback when empty or no number; held to the int range.
int ParseWhole(const QString& text, int fallback);
}

// ---- TCodeLabel ------------------------------------------------------------------------------
class TCodeLabel : public QWidget {
    Q_OBJECT
public:
    explicit TCodeLabel(QWidget* parent);
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    // The 1-based code column the head names (0 for the choose-9 extra heads).
    int Col = 0;
    QString caption() const { return Fcaption; }
    // Two characters: top and bottom; otherwise the first three, one a label, blanks kept.
    void Setcaption(const QString& value);

private:
    QString Fcaption;
};

// ---- TCodeTitleGrd ---------------------------------------------------------------------------
class TCodeTitleGrd : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 12;
    explicit TCodeTitleGrd(QWidget* parent);
    QLabel* lblxu;
    QLabel* lblhao;
    QLabel* lblbonus;
    // The column heads in order ("codelbl" + i).
    QList<TCodeLabel*> lstcodelabel;

protected:
    TCodeLabel* AddHead(int index, int col);
};

// ---- TCodeRowGrd -----------------------------------------------------------------------------
class TCodeRowGrd : public QWidget {
    Q_OBJECT
public:
    explicit TCodeRowGrd(QWidget* parent);
    QLabel* lblid;
    QLabel* lblbonus;
    // The code cells in order ("codelbl" + i).
    QList<QLabel*> lstcodelabel;

    // The number label as an integer (0 when empty or not a number).
    int Getid() const;
    int id() const { return Getid(); }
    void Setid(int value);
    bool selected() const { return FSelected; }

    // The virtual operations, in slot order.
    // Cell i shows character i (cells beyond the text keep theirs).
    virtual void Setstrcode(const QString& value);
    // The prize rounded to whole yuan (halves away from zero) with the locale's separator.
    virtual void Setbonus(double value);
    // An empty row (id 0) cannot be selected; deselecting always works.
    virtual void Setselected(bool value);
    virtual void Clear();

protected:
    QLabel* AddCell(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    bool FSelected = false;
};

// The prize text of a code row: ",0" in the default locale, rounded by Money's rule (RoundMoney).
QString CodeRowPrizeText(double value);

// ---- TJcCodeTitleGrd -------------------------------------------------------------------------
class TJcCodeTitleGrd : public TCodeTitleGrd {
    Q_OBJECT
public:
    explicit TJcCodeTitleGrd(QWidget* parent);
    QLabel* lblbei;
    QLabel* lblshu;
    QPushButton* btnmultset;
    QPushButton* btnbonusset;

signals:
    // A small label of a named column head was clicked (its parent is the head).
    void OnlbltitleClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// ---- TJcCodeRowGrd ---------------------------------------------------------------------------
class TJcCodeRowGrd : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 12;
    explicit TJcCodeRowGrd(QWidget* parent);
    QLabel* lblid;
    QList<TJcCodeCell*> lstcodelabel;
    TDigitEdit* edmulti;
    TDigitEdit* edbonus;

    int Getid() const;
    int id() const { return Getid(); }
    void Setid(int value);
    int Multi() const { return Fmulti; }
    // Nothing for an empty row; otherwise at least 1 (the edit shows the value as given). A
    // multiple past the largest a code takes, typed or set, becomes that largest one.
    void SetMulti(int value);
    double bonus() const { return Fbonus; }
    void Setbonus(double value);
    bool selected() const { return FSelected; }
    void Setselected(bool value);
    // The code characters (the cells' hints) up to the first hidden cell.
    QString strcode() const;
    virtual void Setstrcode(const QString& value);
    void Clear();

signals:
    // A code cell's text changed while its handler was attached (Sender: the cell).
    void OnCodeChange(QObject* Sender);
    // The multiple edit's text changed; raised before the row takes the new multiple.
    void OnMultiChange(QObject* Sender);
    // The prize edit lost the focus.
    void OnBonusExit(QObject* Sender);

protected:
    void RefreshBonus();
    void MultiTextChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    int Fmulti = 1;
    double Fbonus = 0;
    bool FSelected = false;
};

// The prize edit's text: two decimals up to 9999999.99, whole yuan above (Money's rounding, no
// grouping).
QString JcPrizeText(double value);

// ---- showing a page of codes -----------------------------------------------------------------
// Fills the rows with the list's current page (number, code, prize; the jingcai rows also the
// multiple) and clears the rows without a code.
void ShowCodePage(const QList<TCodeRowGrd*>& rows, const TDcCode& codes);
void ShowCodePage(const QList<TJcCodeRowGrd*>& rows, const TJcCode& codes);
// The page bar of a code list on its current page, the same on every play page: the count line
// ("共计" codes "注/" pages "页") and the page box, refilled with "1" to the page count (at least
// "1") only when its number of items differs, else set to the current page; the box raises no
// change meanwhile.
void ShowCodePager(QComboBox* pageBox, QLabel* countLine, const TDcCode& codes);
// The same bar for count entries of a unit ("注/", "组/") on pages, page current (from 1).
void ShowCodePager(QComboBox* pageBox, QLabel* countLine, int64_t count, int64_t pages, int64_t current,
                   const QString& unit);
