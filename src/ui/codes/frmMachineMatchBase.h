#pragma once
// The machine selection dialogs ("机选场次"): the user picks the sale day and the number of
// matches that the page is to tick at random, on some pages with further conditions. The show
// routines of the single dialogs return the answer as a comma list (empty when cancelled).
//
// TfmMachineMatchBase holds what every one of them shows: the sale-day list cbbtiempo and the
// count edit edtMinche. TfmMachineMatchPriority adds the priority range edtbegin - edtend.

#include "ui/kit/frmBase.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QSpinBox;

class TfmMachineMatchBase : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmMachineMatchBase(QWidget* owner = nullptr);

    QLabel* lbltiempo;      // "选择时间："
    QComboBox* cbbtiempo;
    QLabel* lblMinche;      // "请输入要选择的场次数："
    QSpinBox* edtMinche;
    QLabel* lblchang;       // "场"

    // The comma list of sale days ("yyyy-MM-dd" each) the dialog was given.
    QString Fcursotiempo;

    // Keeps the days, fills cbbtiempo with them in order and selects the first.
    void SetDays(const QString& days);
    QString Day() const;
    int DayIndex() const;
    // Selects a day by index; an index outside the list changes nothing.
    void SelectDayIndex(int index);

    // Bounds and value of the count edit. Writing a value rounds it up and keeps it in bounds.
    void setminvalue(int value);
    void setmaxvalue(int value);
    int value() const;
    void setvalue(double value);

    // ---- used by the show routines ----
    // The fields of a previous answer.
    static QStringList AnswerFields(const QString& previous);
    // Restores the day index and the count from a previous answer's fields; returns the count
    // (fallback when the field is missing or no number).
    int RestoreDayAndCount(const QStringList& fields, int dayField, int countField, int fallback);
    // The jingcai bounds applied to count: kind 10 (parlays) 2 to 12, a count of 2 or less
    // becomes 2; kind 11 (single bets) 1 to 12.
    void ApplyJcBounds(int kind, int count);
    // The single-match bounds applied to count: kinds 1 (win/draw/lose) and 2 (win/lose) 4 to
    // 12, 4 to 99 while LotDetType is dtBatch, a count of 4 or less becomes 4.
    void ApplyDcBounds(int kind, int count);
    // Shows the dialog modally; true after "确定".
    bool Run();

protected:
    static constexpr int ClientWidth = 340;
    static constexpr int RowPitch = 34;
    // The top of a control row (0: day, 1: count, further rows for the dialogs' own controls).
    static int RowTop(int row) { return 16 + row * RowPitch; }
    // A label at the left of a row.
    QLabel* RowLabel(const QString& text, int row, const char* name);
    // Sizes the window to hold the given number of rows and the buttons below them.
    void FitRows(int rows);
};

class TfmMachineMatchPriority : public TfmMachineMatchBase {
    Q_OBJECT
public:
    explicit TfmMachineMatchPriority(QWidget* owner = nullptr);

    QLabel* lblyxz;        // "优先值："
    QLineEdit* edtbegin;
    QLabel* lbldash;       // "——"
    QLineEdit* edtend;

    // The bounds as numbers: reading converts the edit's text (0 when it is no number),
    // writing shows the number with two decimals.
    double Optbegin() const;
    void setOptbegin(double value);
    double Optend() const;
    void setOptend(double value);

    // The range handed in by a page: a text that is a number shows with two decimals, any
    // other text (empty, "." alone) empties the edit.
    void SetRangeTexts(const QString& from, const QString& to);
    // The range of a previous answer: as above, and "99.99" as the upper bound empties edtend.
    void RestoreRange(const QString& from, const QString& to);
    // "from,to" of the answer: an edit without a number gives 0 and 99.99.
    QString RangeAnswer() const;

protected:
    void PlacePriorityRow(int row);
};
