#pragma once
// A small ini file held in memory as a list of lines. Sections are found without regard to
// case, keys with regard to case; values are the rest of the key line after "=", untrimmed.
// The file is read in the ANSI code page (GBK) unless it starts with a byte-order mark, and
// written back in the form it was read in.

#include <QString>
#include <QStringList>

class TExtIniFile {
public:
    // Keeps the name and loads the file's lines when it exists; AutoSave when the name is set.
    explicit TExtIniFile(const QString& FileName = QString());

    QString FileName() const { return FFileName; }
    // All lines, each followed by CR LF.
    QString Text() const;
    void setText(const QString& text);
    const QStringList& Lines() const { return FList; }

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    // "0" false, "1" true (after trimming), anything else Default. Keeps the text in Str_Temp.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default);
    void ReadSections(QStringList& Strings) const;
    void ReadSectionValues(const QString& Section, QStringList& Strings) const;
    void ReadIdentsText(const QString& Section, QStringList& Strings) const;
    void ReadIdents(const QString& Section, QStringList& Strings) const;

    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    void DeleteKey(const QString& Section, const QString& Ident);
    void EraseSection(const QString& Section);
    void Clear();

    // Writes the lines to the kept name / to the given name (atomically); false when it fails.
    bool Save();
    bool SaveToFile(const QString& FileName) const;

    QString Str_Temp;
    bool AutoSave = false;

private:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };
    int FindSection(const QString& Section) const;
    // Index of the first key line of the section (blank lines skipped), -1 when none.
    int FindKey(int sectionIndex, const QString& Ident) const;
    void Changed();

    QString FFileName;
    QStringList FList;
    Encoding FEncoding = Encoding::Ansi;
};
