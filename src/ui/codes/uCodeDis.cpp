/*
 * Counts how often the outcomes 3, 1 and 0 occur at each position of a set of codes, shows such
 * figures in a table as text or as bars, and keeps the table as a text file with a history index.
 * CalcCodeDis makes the figures and CodeDisCellText their cell text. The cell text is then the
 * working data: TDisBarDelegate parses the shares back out of it, so a grid loaded from a file
 * draws its bars without the codes. The index is a separate file per flag, one line per saved
 * grid. The cell helpers take column before row, the reverse of QTableWidget.
 */
#include "ui/codes/uCodeDis.h"

#include "base/state/unt_ShareFunc.h"
#include "platform/AnsiCodec.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTableWidget>
#include <cmath>

// =============================================================================================
// Counting

namespace {
// Slot of every byte value; 4 collects the bytes that count nowhere.
constexpr std::array<uint8_t, 256> makeSlots()
{
    std::array<uint8_t, 256> s{};
    for (auto& v : s)
        v = 4;
    s[0] = 0;
    s[1] = 1;
    // 4, 5 and 7 count as 0, 1 and 3. 2, 6 and everything above 7 keep slot 4.
    s[3] = 3;
    s[4] = 0;
    s[5] = 1;
    s[7] = 3;
    return s;
}
constexpr std::array<uint8_t, 256> kSlots = makeSlots();
}

// Turns the internal slot 4 into -1, so a caller must test the result before using it as an index.
int CodeDisSlot(uint8_t b)
{
    const uint8_t s = kSlots[b];
    return s == 4 ? -1 : int(s);
}

// Shares are fractions of the number of codes, not of the counted bytes, so a position with
// uncounted bytes adds up to less than 1. With 8 codes, three of them holding 3 or 7 at a
// position, slot 3 gets CodeCount 3 and CodePercent 0.375.
void CalcCodeDis(std::span<const TCode> codes, int len, TCodeDisTable& out)
{
    // Reset before the early return: empty input leaves no figures of an earlier call, and
    // positions from len on stay at their defaults.
    out = TCodeDisTable{};
    len = std::clamp(len, 0, MaxCodeLen);
    if (codes.empty() || len == 0)
        return;
    // Counted without branches: the fifth slot takes the bytes that count nowhere.
    std::array<std::array<int32_t, 5>, MaxCodeLen> counts{};
    for (const TCode& code : codes)
        for (int p = 0; p < len; ++p)
            ++counts[size_t(p)][kSlots[code[size_t(p)]]];
    const double n = double(codes.size());
    // The second index is the outcome itself, so index 2 is never filled. n cannot be zero here,
    // because empty input has already returned.
    for (int p = 0; p < len; ++p)
        for (int s : {0, 1, 3}) {
            TOneCodeDis& d = out[size_t(p)][size_t(s)];
            d.CodeCount = counts[size_t(p)][size_t(s)];
            d.CodePercent = d.CodeCount / n;
        }
}

// The fraction becomes a percentage with two decimals: 3 of 8 gives "3[37.50%]". CodeDisShare
// depends on the bracket and the percent sign.
QString CodeDisCellText(const TOneCodeDis& d)
{
    return QString::asprintf("%d[%.2f%%]", d.CodeCount, d.CodePercent * 100);
}

// Reads the share back as a fraction: "3[37.50%]" gives 0.375. Text without "[" followed by "%",
// or without a number between them, gives 0, so such a cell simply gets no bar.
double CodeDisShare(const QString& cellText)
{
    const qsizetype open = cellText.indexOf(QLatin1Char('['));
    if (open < 0)
        return 0;
    const qsizetype pct = cellText.indexOf(QLatin1Char('%'), open + 1);
    if (pct < 0)
        return 0;
    bool ok = false;
    const double v = cellText.mid(open + 1, pct - open - 1).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v / 100.0 : 0;
}

// =============================================================================================
// The grid

void SetupDisGrid(QTableWidget* grid, const QString& outcomeHeader)
{
    // Rows 0 and 1 are the heading, data starts at row 2. The first two columns span both heading
    // rows; the outcome heading spans columns 2 to 4, with 3, 1 and 0 below it in the order the
    // bars use.
    grid->setColumnCount(5);
    grid->setRowCount(2);
    const int widths[] = {72, 172, 100, 100, 100};
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->verticalHeader()->setMinimumSectionSize(10);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setShowGrid(false);
    grid->setSpan(0, 0, 2, 1);
    grid->setSpan(0, 1, 2, 1);
    grid->setSpan(0, 2, 1, 3);
    SetDisCell(grid, 0, 0, QStringLiteral("\n场次号码"));
    SetDisCell(grid, 1, 0, QStringLiteral("\n场次"));
    SetDisCell(grid, 2, 0, outcomeHeader);
    SetDisCell(grid, 2, 1, QStringLiteral("3"));
    SetDisCell(grid, 3, 1, QStringLiteral("1"));
    SetDisCell(grid, 4, 1, QStringLiteral("0"));
}

// rows includes the two heading rows, which are kept even when fewer are asked for.
void SetDisGridRows(QTableWidget* grid, int rows)
{
    grid->setRowCount(std::max(2, rows));
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, 24);
}

QString DisCell(const QTableWidget* grid, int col, int row)
{
    const QTableWidgetItem* it = grid->item(row, col);
    return it ? it->text() : QString();
}

// Creates the item on first use and hands it to the grid, which owns it from then on. Later calls
// change just the text, so alignment and flags stay.
void SetDisCell(QTableWidget* grid, int col, int row, const QString& text)
{
    QTableWidgetItem* it = grid->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled);
        grid->setItem(row, col, it);
    }
    it->setText(text);
}

TDisBarDelegate::TDisBarDelegate(QTableWidget* grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

// Each width is rounded on its own: an area of 300 pixels and "3[37.50%]" give 112.5, rounded to
// 113. The sum can therefore differ from the area by a pixel or so.
std::array<int, 3> TDisBarDelegate::BarWidths(int areaWidth, const QString& t3, const QString& t1, const QString& t0)
{
    return {int(std::lround(areaWidth * CodeDisShare(t3))), int(std::lround(areaWidth * CodeDisShare(t1))),
            int(std::lround(areaWidth * CodeDisShare(t0)))};
}

// Draws plain text cells, or with ShowMap on, one stacked bar across columns 2 to 4 of a data row.
// The heading and the first two columns stay text in both modes.
void TDisBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row();
    const QColor lineColour(0xC0, 0xC0, 0xC0);
    const bool bars = ShowMap && row >= 2 && col >= 2 && col <= 4;
    if (!bars) {
        painter->save();
        painter->fillRect(option.rect, row < 2 ? QColor(0xEE, 0xEE, 0xEE) : Qt::white);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        painter->setPen(lineColour);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
        return;
    }
    if (col != 2)
        return;   // the outcome area is drawn once, from its first cell
    // The bar reaches beyond this cell's own rectangle, so its edges come from the viewport
    // positions of columns 2 and 4, which follow scrolling and changed column widths.
    const int left = m_grid->columnViewportPosition(2) + 1;
    const int right = m_grid->columnViewportPosition(4) + m_grid->columnWidth(4) - 1;
    // One pixel row is left free at the bottom for the separator line.
    const QRect area(left, option.rect.top(), right - left, option.rect.height() - 1);
    painter->save();
    painter->fillRect(QRect(area.left() - 1, area.top(), area.width() + 2, option.rect.height()), Qt::white);
    const auto widths = BarWidths(area.width(), DisCell(m_grid, 2, row), DisCell(m_grid, 3, row), DisCell(m_grid, 4, row));
    // Blue is outcome 3, yellow 1 and red 0, matching the order of the widths.
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 0)};
    int x = area.left();
    for (int i = 0; i < 3; ++i) {
        if (widths[size_t(i)] > 0)
            painter->fillRect(QRect(x, area.top(), widths[size_t(i)], area.height()), colours[i]);
        x += widths[size_t(i)];
    }
    const int total = x - area.left();
    if (total > 0) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the given size, hence the two
        // subtractions that keep the frame on the bar's edge.
        painter->drawRect(QRect(area.left(), area.top(), total - 1, area.height() - 1));
    }
    painter->setPen(lineColour);
    painter->drawLine(QPoint(area.left() - 1, option.rect.bottom()), QPoint(right, option.rect.bottom()));
    painter->drawLine(QPoint(right, option.rect.top()), QPoint(right, option.rect.bottom()));
    painter->restore();
}

// =============================================================================================
// The grid's text file

namespace {
// A raw line break inside a cell would be taken for the end of its line by DisGridFromText. The
// heading "\n场次" is stored as tab, character 8 and "场次".
QString encodeCell(QString text)
{
    // The grid keeps line breaks as LF; the file has CR LF, stored as tab and character 8.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('\r'), QLatin1Char('\t'));
        text.replace(QLatin1Char('\n'), QChar(8));
        text.replace(QChar(0), QChar(1));
    }
    return text;
}

// Undoes encodeCell in reverse order; the tab is the sign that the text was encoded. The line
// break ends up as LF again, as the grid holds it.
QString decodeCell(QString text)
{
    if (text.contains(QLatin1Char('\t'))) {
        text.replace(QLatin1Char('\t'), QLatin1Char('\r'));
        text.replace(QChar(8), QLatin1Char('\n'));
        text.replace(QChar(1), QChar(0));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    return text;
}

// Needs exactly two integers parted by one comma, blanks around them allowed. Negative numbers
// pass, so callers check the range; a and b may be overwritten even when it returns false.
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

// Writes "columns,rows", then a "cw column,width" line per column, then "column,row,text" for each
// cell with text. Empty cells are left out, which works because the reader clears the grid first.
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

bool DisGridFromText(QTableWidget* grid, const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // No CR LF found, so the text may have bare LF line ends.
    if (lines.size() == 1)
        lines = text.split(QLatin1Char('\n'));
    int cols = 0, rows = 0;
    // The size is checked before the grid is touched: a bad first line returns false and leaves
    // the old contents standing. Later lines that do not parse are skipped without failing the
    // load.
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
        // Just the first two commas are separators, so the cell text may hold commas. In
        // "2,5,3[37.50%]" they stand at 1 and 3: "2,5" gives column 2 and row 5, the rest is the
        // text.
        const qsizetype c1 = line.indexOf(QLatin1Char(','));
        const qsizetype c2 = c1 < 0 ? -1 : line.indexOf(QLatin1Char(','), c1 + 1);
        if (c2 < 0 || !parseTwo(line.left(c2), a, b))
            continue;
        // Compared with the grid's row count rather than rows, since SetDisGridRows may have
        // raised it to 2.
        if (a >= 0 && a < cols && b >= 0 && b < grid->rowCount())
            SetDisCell(grid, a, b, decodeCell(line.mid(c2 + 1)));
    }
    return true;
}

// QSaveFile puts the new file in place at commit, so a failed write leaves an existing file as it
// was, and commit reports the failure.
bool SaveDisGridFile(const QTableWidget* grid, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString text = DisGridToText(grid);
    // The byte-order mark for UTF-16 little-endian, by which LoadDisGridFile recognises the
    // encoding. The loop writes the low byte first to match: "3" becomes 33 00.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    f.write(bytes);
    return f.commit();
}

// The byte-order mark selects UTF-16 of either byte order or UTF-8, and is cut off before decoding
// so that it does not spoil the first number. Without a mark the bytes are read as ANSI.
bool LoadDisGridFile(QTableWidget* grid, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QString text;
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

// =============================================================================================
// The history index

QString DisIndexFileName(const QString& flag)
{
    return GetTempDir() + flag + QStringLiteral("_disbtn");
}

// Reserves the name by creating an empty file, so two calls in the same millisecond get different
// paths. The first has no suffix, the next ones "_2" up to "_999"; an empty result means no file
// was created.
QString NewDisFileName(const QString& folder, const QDateTime& now)
{
    const QString stem = QDir(folder).filePath(now.toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? stem + QStringLiteral(".txt") : stem + QStringLiteral("_%1.txt").arg(n);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // NewOnly also fails when the name is taken. If no such file exists, the failure has
        // another cause and further suffixes would not help.
        if (!f.exists())
            return QString();   // the folder cannot be written
    }
    return QString();
}

// Adds one "date,name,path" line at the end. Comma and line break are the separators, so name is
// expected to hold neither.
bool AppendDisIndex(const QString& flag, const QDate& date, const QString& name, const QString& path)
{
    QFile f(DisIndexFileName(flag));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QString line = date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(',') + name + QLatin1Char(',')
                         + QDir::toNativeSeparators(path) + QStringLiteral("\r\n");
    return f.write(ToAnsi(line)) >= 0;
}

TDisIndexEntry SplitDisIndexLine(const QString& line)
{
    const QString comma = QStringLiteral(",");
    TDisIndexEntry e;
    e.date = TShareFunc::GetLeftStr(line, comma);
    const QString rest = TShareFunc::GetRightStr(line, comma);
    e.name = TShareFunc::GetLeftStr(rest, comma);
    e.file = TShareFunc::GetRightStr(rest, comma);
    return e;
}

namespace {
// A missing or unreadable index counts as empty. The empty piece after the final line break is
// dropped, but blank lines in between stay, so positions match the lines of the file.
QStringList allIndexLines(const QString& flag)
{
    QFile f(DisIndexFileName(flag));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = FromAnsi(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
}

// Stops at the first blank line. The result is thus the beginning of allIndexLines, and a position
// in it is valid as the index for RemoveDisIndexLine.
QStringList ReadDisIndex(const QString& flag)
{
    QStringList out;
    for (const QString& line : allIndexLines(flag)) {
        if (line.isEmpty())
            break;
        out << line;
    }
    return out;
}

// Rewrites the index without the one line; the grid file it names stays on disk. Later entries
// move up by one, so positions read before the call are stale afterwards.
bool RemoveDisIndexLine(const QString& flag, int index)
{
    QStringList lines = allIndexLines(flag);
    if (index < 0 || index >= lines.size())
        return false;
    lines.removeAt(index);
    QSaveFile f(DisIndexFileName(flag));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    f.write(ToAnsi(text));
    return f.commit();
}

// Removes the index alone; the grid files listed in it remain.
void ClearDisIndex(const QString& flag)
{
    QFile::remove(DisIndexFileName(flag));
}
