#pragma once
// Pick distributions of a code list: per match position, how many codes pick 3, 1 and 0 and
// their share of all codes; the grid that shows them as numbers or as stacked bars; the grid's
// text file format; and the per-kind history index of saved distributions in the persistent
// per-user temporary folder.
//
// Jingcai handicap bytes count under their outcome (7 under 3, 5 under 1, 4 under 0); any other
// byte (99 "#": the match is not in the code) is skipped, so the shares of a position add up to
// less than 100% when some codes leave its match out.

#include "lottery/uDcCode.h"

#include <QDate>
#include <QStringList>
#include <QStyledItemDelegate>
#include <array>
#include <span>

class QTableWidget;

// One row per code position (MaxCodeLen at most), slots 0, 1, 3 (slot 2 stays empty).
using TCodeDisTable = TCodeDis;

// The slot a code byte counts under: 0, 1, 3 as they are, 4, 5, 7 under 0, 1, 3; -1 otherwise.
int CodeDisSlot(uint8_t b);
// Counts the first len positions (held to 0..MaxCodeLen) of every code. No codes: all zero.
void CalcCodeDis(std::span<const TCode> codes, int len, TCodeDisTable& out);
// "%d[%.2f%%]" of a count and a share (0..1).
QString CodeDisCellText(const TOneCodeDis& d);
// The share (0..1) read back from a cell text: the number between "[" and "%"; 0 when missing.
double CodeDisShare(const QString& cellText);

// ---- the distribution grid ---------------------------------------------------------------------
// Columns: match number, match name, outcomes 3, 1, 0 (widths 72, 172, 100, 100, 100); two
// header rows, (0,0) and (1,0) spanning both, (2,0) spanning the three outcome columns and
// reading outcomeHeader; rows 24 high; every cell centred. Cells are not editable.
void SetupDisGrid(QTableWidget* grid, const QString& outcomeHeader);
// Sets the number of rows (at least the two header rows), keeping the header.
void SetDisGridRows(QTableWidget* grid, int rows);
// The text of a cell ("" when empty); sets a cell's text (creating the item).
QString DisCell(const QTableWidget* grid, int col, int row);
void SetDisCell(QTableWidget* grid, int col, int row, const QString& text);

// Draws the outcome cells of rows from 2 on as bars while bars are on: the area of columns 2 to 4
// (one pixel in at the sides and the bottom) white, then blue, yellow and red bars from the left,
// each as wide as the area times the share read back from its cell (rounded), with a black frame
// when they have any width. Other cells, or all cells with bars off, show their text centred.
class TDisBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDisBarDelegate(QTableWidget* grid);
    bool ShowMap = true;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The widths of the three bars (3, 1, 0) for an area width and the row's three cell texts.
    static std::array<int, 3> BarWidths(int areaWidth, const QString& t3, const QString& t1, const QString& t0);

private:
    QTableWidget* m_grid;
};

// ---- the grid's text file ------------------------------------------------------------------------
// "cols,rows", then "cw c,width" per column, then "c,r,text" per non-empty cell (a text with a
// line break has CR as tab, LF as character 8, character 0 as character 1); lines end in CR LF.
QString DisGridToText(const QTableWidget* grid);
// Reads such a text into the grid (size, widths and cells); false when it is not one.
bool DisGridFromText(QTableWidget* grid, const QString& text);
// Writes the grid as UTF-16 with a byte-order mark; false on failure.
bool SaveDisGridFile(const QTableWidget* grid, const QString& path);
// Reads a file written so into the grid; false (grid untouched) when missing or unreadable.
bool LoadDisGridFile(QTableWidget* grid, const QString& path);

// ---- the history index -----------------------------------------------------------------------
// flag + "_disbtn" in the temporary folder ("d" single-match, "j" jingcai, "r" choose-9).
QString DisIndexFileName(const QString& flag);
// A new file name in folder for a save at now: "yyyyMMddhhmmsszzz.txt", with "_2", "_3", ...
// before ".txt" while the name is taken, so no earlier save is replaced. The file is created
// empty (claimed) and its full path returned; empty when none could be created.
QString NewDisFileName(const QString& folder, const QDateTime& now);
// Appends "YYYY-MM-DD,name,path" + CR LF in GBK to the index (created when missing).
bool AppendDisIndex(const QString& flag, const QDate& date, const QString& name, const QString& path);
// One entry of the index: split as GetLeftStr/GetRightStr split it.
struct TDisIndexEntry {
    QString date;
    QString name;
    QString file;
};
TDisIndexEntry SplitDisIndexLine(const QString& line);
// The index lines in order until the first empty line; none when the file is missing.
QStringList ReadDisIndex(const QString& flag);
// Rewrites the index without line index (0-based); false when there was no such line.
bool RemoveDisIndexLine(const QString& flag, int index);
// Deletes the index (the saved distributions stay).
void ClearDisIndex(const QString& flag);
