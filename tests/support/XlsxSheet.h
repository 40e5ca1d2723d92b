#pragma once
// The first sheet of an xlsx file as a spreadsheet program would read it: the package unpacked
// (platform/ZipExtract) into a temporary folder, the cells of xl/worksheets/sheet1.xml with their
// shared or inline strings and the number format of their style.
#include "platform/ZipExtract.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <vector>

struct TXlsxCell {
    QString text;          // a text cell's text; empty for a number
    bool number = false;
    double value = 0;
    QString format;        // the cell's number format ("General", "@", "#,##0.00", ...)
    QString written;       // a number as the file writes it ("88.43")
};

struct TXlsxSheet {
    std::map<std::pair<int, int>, TXlsxCell> cells;   // (row, column), both from 1
    int rows = 0;                                      // the last row holding a cell

    TXlsxCell at(int row, int column) const
    {
        const auto it = cells.find({row, column});
        return it == cells.end() ? TXlsxCell{} : it->second;
    }
    // What the cell shows: a text as it is, a number in its format ("#,##0.00" with separators).
    QString shown(int row, int column) const
    {
        const TXlsxCell c = at(row, column);
        if (!c.number)
            return c.text;
        if (c.format == QLatin1String("#,##0.00"))
            return QLocale(QLocale::English).toString(c.value, 'f', 2);
        return QString::number(c.value, 'g', 17);
    }
    // The shown texts of a row from column 1 to its last cell.
    QStringList row(int r) const
    {
        int last = 0;
        for (const auto& [at, cell] : cells)
            if (at.first == r)
                last = std::max(last, at.second);
        QStringList out;
        for (int c = 1; c <= last; ++c)
            out << shown(r, c);
        return out;
    }
    // The data row (from 2) whose column holds text; 0 when none.
    int find(int column, const QString& text) const
    {
        for (int r = 2; r <= rows; ++r)
            if (shown(r, column) == text)
                return r;
        return 0;
    }
};

namespace XlsxDetail {
inline QByteArray Part(const QString& folder, const char* name)
{
    QFile f(folder + u'/' + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "AB12" -> (12, 28)
inline std::pair<int, int> CellAt(QStringView ref)
{
    int column = 0, i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), column};
}

// The text of the element the reader stands on, every <t> inside it joined.
inline QString Texts(QXmlStreamReader& x)
{
    const QString end = x.name().toString();
    QString out;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            out += x.readElementText();
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return out;
}
}

// The sheet; nullopt when the file is no xlsx package with a first sheet.
inline std::optional<TXlsxSheet> ReadXlsx(const QString& path)
{
    using namespace XlsxDetail;
    QTemporaryDir dir;
    if (!dir.isValid() || !ExtractZip(path, dir.path()))
        return std::nullopt;
    const QByteArray sheetXml = Part(dir.path(), "xl/worksheets/sheet1.xml");
    if (sheetXml.isEmpty())
        return std::nullopt;

    QStringList shared;
    {
        QXmlStreamReader x(Part(dir.path(), "xl/sharedStrings.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
                shared << Texts(x);
    }
    std::map<int, QString> formats = {{0, QStringLiteral("General")}, {4, QStringLiteral("#,##0.00")},
                                      {49, QStringLiteral("@")}};
    std::vector<int> styles;   // cellXfs: the number format of each style
    {
        QXmlStreamReader x(Part(dir.path(), "xl/styles.xml"));
        bool cellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                formats[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                cellXfs = true;
            else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                cellXfs = false;
            else if (cellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                styles.push_back(x.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }

    TXlsxSheet sheet;
    QXmlStreamReader x(sheetXml);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("c"))
            continue;
        const auto at = CellAt(x.attributes().value(QLatin1String("r")));
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        const int style = x.attributes().value(QLatin1String("s")).toInt();
        TXlsxCell cell;
        cell.format = style >= 0 && size_t(style) < styles.size() ? formats[styles[size_t(style)]] : formats[0];
        QString v;
        bool inlineText = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v"))
                v = x.readElementText();
            else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                v = Texts(x);
                inlineText = true;
            } else if (x.isEndElement() && x.name() == QLatin1String("c"))
                break;
        }
        if (type == QLatin1String("s"))
            cell.text = shared.value(v.toInt());
        else if (inlineText || type == QLatin1String("str"))
            cell.text = v;
        else if (!v.isEmpty()) {
            cell.number = true;
            cell.value = v.toDouble();
            cell.written = v;
        }
        sheet.cells[at] = cell;
        sheet.rows = std::max(sheet.rows, at.first);
    }
    if (x.hasError())
        return std::nullopt;
    return sheet;
}
