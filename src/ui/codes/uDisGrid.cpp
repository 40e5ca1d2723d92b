/*
 * Lays out a distribution grid in a QTableWidget and turns it into text and back. SetupDisGrid
 * writes the outcome digits into row 1 and TDisColumns::OfGrid reads them from there, so the cells
 * themselves carry the column layout through a save and a load. Saving writes the text of
 * DisGridToText as UTF-16; loading picks the decoding from the first bytes and hands the text to
 * DisGridFromText. Spans are not part of the text, so after a load SetDisGridSpans has to be
 * called with the columns OfGrid finds.
 */
#include "ui/codes/uDisGrid.h"

#include "platform/AnsiCodec.h"
#include "ui/kit/uGridCell.h"

#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTableWidget>
#include <algorithm>

// =============================================================================================
// The outcome columns

namespace {
QColor outcomeColour(int outcome)
{
    switch (outcome) {
    case 3:
        return QColor(0, 0, 255);
    case 1:
        return QColor(255, 255, 0);
    default:
        return QColor(255, 0, 0);
    }
}
}

QString TDisColumns::digits() const
{
    QString out;
    for (const TDisOutcome& o : outcomes)
        out += QString::number(o.outcome);
    return out;
}

TDisColumns TDisColumns::WinDrawLose()
{
    return {{{3, outcomeColour(3)}, {1, outcomeColour(1)}, {0, outcomeColour(0)}}, TDisHalf::AwayFromZero};
}

TDisColumns TDisColumns::WinLose()
{
    return {{{3, outcomeColour(3)}, {0, outcomeColour(0)}}, TDisHalf::ToEven};
}

// Row 1 is where SetupDisGrid puts the digits. Headers 3, 1, 0 set draw and give AwayFromZero; 3,
// 0 give ToEven. A missing row or item reads as empty text and ends the loop.
TDisColumns TDisColumns::OfGrid(const QTableWidget* grid)
{
    TDisColumns out;
    bool draw = false;
    for (int c = 2; c < grid->columnCount(); ++c) {
        const QString t = DisCell(grid, c, 1).trimmed();
        if (t != QLatin1String("3") && t != QLatin1String("1") && t != QLatin1String("0"))
            break;
        const int outcome = t.toInt();
        draw = draw || outcome == 1;
        out.outcomes.append({outcome, outcomeColour(outcome)});
    }
    out.half = draw ? TDisHalf::AwayFromZero : TDisHalf::ToEven;
    return out;
}

// =============================================================================================
// The grid

void SetupDisGrid(QTableWidget* grid, const QString& outcomeHeader, const TDisColumns& columns)
{
    const int n = columns.count();
    grid->clearSpans();
    grid->setColumnCount(2 + n);
    grid->setRowCount(2);
    grid->setColumnWidth(0, 72);
    grid->setColumnWidth(1, 172);
    // With no outcome columns the loop body is not entered, so nothing is divided by zero.
    for (int i = 0; i < n; ++i)
        grid->setColumnWidth(2 + i, DisOutcomeAreaWidth / n);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->verticalHeader()->setMinimumSectionSize(10);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setShowGrid(false);
    SetDisGridSpans(grid, columns);
    // The leading line break pushes the label to the second text line of a cell two rows high. It
    // also sends these header cells through the line break coding of encodeCell when they are
    // saved.
    SetDisCell(grid, 0, 0, QStringLiteral("\n场次号码"));
    SetDisCell(grid, 1, 0, QStringLiteral("\n场次"));
    SetDisCell(grid, 2, 0, outcomeHeader);
    for (int i = 0; i < n; ++i)
        SetDisCell(grid, 2 + i, 1, QString::number(columns.outcomes[i].outcome));
}

void SetDisGridSpans(QTableWidget* grid, const TDisColumns& columns)
{
    // Old spans go first, since the grid may have had another number of outcome columns.
    grid->clearSpans();
    grid->setSpan(0, 0, 2, 1);
    grid->setSpan(0, 1, 2, 1);
    // A single outcome column needs no span, and QTableWidget does not add one that covers a
    // single cell.
    if (columns.count() > 1)
        grid->setSpan(0, 2, 1, columns.count());
}

void SetDisGridRows(QTableWidget* grid, int rows)
{
    grid->setRowCount(std::max(2, rows));
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, 24);
}

// Takes the column first, the reverse of QTableWidget::item(row, column).
QString DisCell(const QTableWidget* grid, int col, int row)
{
    const QTableWidgetItem* it = grid->item(row, col);
    return it ? it->text() : QString();
}

void SetDisCell(QTableWidget* grid, int col, int row, const QString& text)
{
    GridCell(grid, row, col)->setText(text);
}

// =============================================================================================
// The grid's text file

namespace {
QString encodeCell(QString text)
{
    // The grid keeps line breaks as LF; the file has CR LF, stored as tab and character 8.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A text without a line break holds no CR here and goes out unchanged. "\n场次" is stored as
    // tab, character 8 and the label, which keeps the cell on one line of the file.
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('\r'), QLatin1Char('\t'));
        text.replace(QLatin1Char('\n'), QChar(8));
        text.replace(QChar(0), QChar(1));
    }
    return text;
}

QString decodeCell(QString text)
{
    // The tab is taken as the sign that encodeCell changed the text; the last step goes back to
    // the bare LF the grid keeps.
    if (text.contains(QLatin1Char('\t'))) {
        text.replace(QLatin1Char('\t'), QLatin1Char('\r'));
        text.replace(QChar(8), QLatin1Char('\n'));
        text.replace(QChar(1), QChar(0));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    return text;
}

// Wants exactly one comma. a and b may already be overwritten when it answers false, so they count
// only after true.
bool parseTwo(const QString& s, int& a, int& b)
{
    const QStringList p = s.split(QLatin1Char(','));
    if (p.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    a = p[0].trimmed().toInt(&ok1);
    b = p[1].trimmed().toInt(&ok2);
    return ok1 && ok2;
}
}

QString DisGridToText(const QTableWidget* grid)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out = QStringLiteral("%1,%2").arg(grid->columnCount()).arg(grid->rowCount()) + crlf;
    for (int c = 0; c < grid->columnCount(); ++c)
        out += QStringLiteral("cw %1,%2").arg(c).arg(grid->columnWidth(c)) + crlf;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString t = DisCell(grid, c, r);
            if (!t.isEmpty())
                out += QStringLiteral("%1,%2,").arg(c).arg(r) + encodeCell(t) + crlf;
        }
    return out;
}

// The false answer comes before the grid is touched. Once the size line is accepted, lines that do
// not parse or that point outside the grid are skipped.
bool DisGridFromText(QTableWidget* grid, const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() == 1)
        lines = text.split(QLatin1Char('\n'));
    int cols = 0, rows = 0;
    if (lines.isEmpty() || !parseTwo(lines[0], cols, rows) || cols < 0 || rows < 0 || cols > 1000 || rows > 100000)
        return false;
    grid->clearContents();
    grid->setColumnCount(cols);
    SetDisGridRows(grid, rows);
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        int a = 0, b = 0;
        if (line.startsWith(QLatin1String("cw "))) {
            if (parseTwo(line.mid(3), a, b) && a >= 0 && a < cols)
                grid->setColumnWidth(a, b);
            continue;
        }
        // The second comma ends the coordinates, so further commas stay in the text: "2,5,1,0"
        // puts "1,0" into column 2, row 5.
        const qsizetype c1 = line.indexOf(QLatin1Char(','));
        const qsizetype c2 = c1 < 0 ? -1 : line.indexOf(QLatin1Char(','), c1 + 1);
        if (c2 < 0 || !parseTwo(line.left(c2), a, b))
            continue;
        // The limit is rowCount() and not rows, since SetDisGridRows raises a size below two to
        // the two header rows.
        if (a >= 0 && a < cols && b >= 0 && b < grid->rowCount())
            SetDisCell(grid, a, b, decodeCell(line.mid(c2 + 1)));
    }
    return true;
}

bool SaveDisGridFile(const QTableWidget* grid, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString text = DisGridToText(grid);
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    // Low byte first on any machine, to match the FF FE mark: "3" becomes 33 00.
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    // A failed write makes commit() answer false, so the result of write() need not be looked at;
    // an existing file at path then stays as it was.
    f.write(bytes);
    return f.commit();
}

bool LoadDisGridFile(QTableWidget* grid, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QString text;
    // The mark picks the decoding and is cut off before it; bytes without a mark go through
    // FromAnsi.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = dec.decode(bytes.mid(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        text = FromAnsi(bytes);
    }
    return DisGridFromText(grid, text);
}
