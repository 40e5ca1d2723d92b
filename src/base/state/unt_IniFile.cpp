/*
 * Loads an ini file into a list of lines, answers queries by scanning that list and edits it in
 * place. The constructor picks the encoding from the byte-order mark and SaveToFile uses the same
 * one again. Reads and writes both go through FindSection and then FindKey, so they agree on which
 * line a key means. The editing methods end in Changed, which rewrites the whole file while
 * AutoSave is set; turn AutoSave off around a batch of edits and call Save once at the end.
 */
#include "base/state/unt_IniFile.h"

#include "platform/AnsiCodec.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
bool IsHeader(const QString& line)
{
    // An opening bracket in the first column is enough to end the section before it, whereas
    // FindSection needs the complete "[name]" line.
    return line.startsWith(QLatin1Char('['));
}

bool IsKeyLine(const QString& line, const QString& ident)
{
    // The length test comes first and keeps at() in range. For the ident "ab" the line "ab=1"
    // matches, while "abc=1" and "ab =1" do not.
    return line.size() > ident.size() && line.startsWith(ident) && line.at(ident.size()) == QLatin1Char('=');
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break, and a lone CR or LF also ends a line, so "a\r\nb\nc" gives
        // three lines.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A text that ends in a line break gets no extra empty line, so Text() followed by setText()
    // leaves the list as it was.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}
}

TExtIniFile::TExtIniFile(const QString& FileName)
    : AutoSave(!FileName.isEmpty()), FFileName(FileName)
{
    if (FileName.isEmpty())
        return;
    QFile file(FileName);
    // A file that cannot be opened leaves an empty list and the ANSI encoding; the name is kept,
    // so a later write can create the file.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        FEncoding = Encoding::Utf8;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        FEncoding = Encoding::Utf16LE;
        text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        FEncoding = Encoding::Utf16BE;
        text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    } else {
        text = FromAnsi(bytes);
    }
    FList = SplitLines(text);
}

QString TExtIniFile::Text() const
{
    QString text;
    for (const QString& line : FList)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TExtIniFile::setText(const QString& text)
{
    // Changed is not called here: the file keeps its old content until the next edit or Save.
    FList = SplitLines(text);
}

int TExtIniFile::FindSection(const QString& Section) const
{
    const QString header = QLatin1Char('[') + Section + QLatin1Char(']');
    for (int i = 0; i < FList.size(); ++i) {
        // When a section name occurs twice, the first one is used.
        if (FList.at(i).compare(header, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TExtIniFile::FindKey(int sectionIndex, const QString& Ident) const
{
    if (sectionIndex < 0)
        return -1;
    for (int i = sectionIndex + 1; i < FList.size() && !IsHeader(FList.at(i)); ++i) {
        // A blank line does not end the section for this search; the next header does.
        if (FList.at(i).trimmed().isEmpty())
            continue;
        if (IsKeyLine(FList.at(i), Ident))
            return i;
    }
    return -1;
}

QString TExtIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    const int at = FindKey(FindSection(Section), Ident);
    // The size of the ident plus one skips "ident=", so "a=1=2" read for "a" gives "1=2". A key
    // with nothing after "=" gives an empty text, not Default.
    return at < 0 ? Default : FList.at(at).mid(Ident.size() + 1);
}

int TExtIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const
{
    const QString text = ReadString(Section, Ident, QString());
    // A missing key and a key with an empty value both give Default.
    if (text.isEmpty())
        return Default;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : Default;
}

bool TExtIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default)
{
    // "A" stands in for a missing key: it is neither "0" nor "1", so the method falls through to
    // Default.
    Str_Temp = ReadString(Section, Ident, QStringLiteral("A")).trimmed();
    if (Str_Temp == QLatin1String("0"))
        return false;
    if (Str_Temp == QLatin1String("1"))
        return true;
    return Default;
}

void TExtIniFile::ReadSections(QStringList& Strings) const
{
    for (const QString& line : FList) {
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            Strings.append(line.mid(1, line.size() - 2));
    }
}

void TExtIniFile::ReadSectionValues(const QString& Section, QStringList& Strings) const
{
    const int section = FindSection(Section);
    if (section < 0)
        return;
    for (int i = section + 1; i < FList.size(); ++i) {
        const QString& line = FList.at(i);
        // The listing stops at the first blank line as well as at the next header, so lines after
        // a gap are not returned though ReadString finds them.
        if (IsHeader(line) || line.trimmed().isEmpty())
            break;
        Strings.append(line);
    }
}

void TExtIniFile::ReadIdentsText(const QString& Section, QStringList& Strings) const
{
    ReadSectionValues(Section, Strings);
}

void TExtIniFile::ReadIdents(const QString& Section, QStringList& Strings) const
{
    QStringList lines;
    ReadSectionValues(Section, lines);
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" still adds an empty entry, which keeps the indexes in step with those
        // of ReadSectionValues.
        Strings.append(eq < 0 ? QString() : line.left(eq));
    }
}

void TExtIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    const QString line = Ident + QLatin1Char('=') + Value;
    const int section = FindSection(Section);
    if (section < 0) {
        FList.append(QLatin1Char('[') + Section + QLatin1Char(']'));
        FList.append(line);
    } else if (const int at = FindKey(section, Ident); at >= 0) {
        FList[at] = line;
    } else {
        int insertAt = section + 1;
        // A new key goes after the last line of the section's first block, ahead of the blank line
        // that parts it from the next section. With "[A]", "x=1", "", "[B]" a new key of A is
        // inserted at index 2.
        while (insertAt < FList.size() && !IsHeader(FList.at(insertAt)) && !FList.at(insertAt).trimmed().isEmpty())
            ++insertAt;
        FList.insert(insertAt, line);
    }
    Changed();
}

void TExtIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TExtIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TExtIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    const int at = FindKey(FindSection(Section), Ident);
    if (at >= 0)
        FList.removeAt(at);
    Changed();
}

void TExtIniFile::EraseSection(const QString& Section)
{
    const int section = FindSection(Section);
    if (section >= 0) {
        int end = section + 1;
        // Blank lines before the next header go with the section.
        while (end < FList.size() && !IsHeader(FList.at(end)))
            ++end;
        FList.remove(section, end - section);
    }
    Changed();
}

void TExtIniFile::Clear()
{
    FList.clear();
    Changed();
}

void TExtIniFile::Changed()
{
    if (AutoSave)
        Save();
}

bool TExtIniFile::Save()
{
    return SaveToFile(FFileName);
}

bool TExtIniFile::SaveToFile(const QString& FileName) const
{
    if (FileName.isEmpty())
        return false;
    const QString text = Text();
    QByteArray bytes;
    switch (FEncoding) {
    case Encoding::Ansi:
        bytes = ToAnsi(text);
        break;
    case Encoding::Utf8:
        // The byte-order mark is written back because the constructor recognises the encoding by
        // it.
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf16LE:
        bytes = QByteArray("\xFF\xFE") + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
        break;
    case Encoding::Utf16BE:
        bytes = QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(text));
        break;
    }
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // QSaveFile remembers a failed write, and commit then returns false and leaves the old file in
    // place.
    return file.commit();
}
