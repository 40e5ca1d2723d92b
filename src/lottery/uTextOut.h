#pragma once
// Line texts of code lists written through one of three outputs with the same calls: a counter
// of their size, a string sized by that count, and a device written in GBK in blocks, so that a
// text far larger than memory (a code repeated by a large multiple) is never held at once.
// BuildText makes a string (refused with std::length_error beyond MaxTextChars); a format
// streamed to a file uses DeviceWriter. Used by the save formats and the jingcai code list.

#include "lottery/uSaturate.h"
#include "platform/AnsiCodec.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace textout {

constexpr QStringView CrLf = u"\r\n";
// The largest text BuildText builds in memory (in UTF-16 characters).
constexpr int64_t MaxTextChars = std::numeric_limits<int>::max() / 2;

using ::SaturatingAdd;
using ::SaturatingMul;

// The decimal text of a number, written into digits (no allocation).
struct DecimalText {
    explicit DecimalText(int64_t v)
    {
        uint64_t u = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
        char16_t* first = digits + Size;
        do {
            *--first = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0)
            *--first = u'-';
        view = QStringView(first, digits + Size);
    }
    DecimalText(const DecimalText&) = delete;
    DecimalText& operator=(const DecimalText&) = delete;
    static constexpr int Size = 20;
    char16_t digits[Size];
    QStringView view;
};

// The formats below write their text through one of three outputs with the same calls: put
// (text or one character), putNumber, endLine (CR LF), putLines (a line repeated), and mark /
// rollback to take back a line that turns out to hold no pick.

// Counts the characters of the text (saturating, never overflows).
class TextCounter {
public:
    void put(QStringView s) { m_size = SaturatingAdd(m_size, s.size()); }
    void put(QChar) { m_size = SaturatingAdd(m_size, 1); }
    void putNumber(int64_t v) { put(DecimalText(v).view); }
    void endLine() { put(CrLf); }
    void putLines(QStringView line, int64_t times)
    {
        if (times > 0)
            m_size = SaturatingAdd(m_size, SaturatingMul(line.size() + CrLf.size(), times));
    }
    int64_t mark() const { return m_size; }
    void rollback(int64_t at) { m_size = at; }
    int64_t size() const { return m_size; }

private:
    int64_t m_size = 0;
};

// Writes into one string sized beforehand (by a TextCounter pass); grows if it must.
class StringWriter {
public:
    explicit StringWriter(qsizetype size) : m_text(size, Qt::Uninitialized) { m_base = utf16(); }
    void put(QStringView s)
    {
        char16_t* at = room(s.size());
        std::copy(s.utf16(), s.utf16() + s.size(), at);
    }
    void put(QChar c) { *room(1) = c.unicode(); }
    void putNumber(int64_t v) { put(DecimalText(v).view); }
    void endLine() { put(CrLf); }
    void putLines(QStringView line, int64_t times)
    {
        for (int64_t i = 0; i < times; ++i) {
            put(line);
            endLine();
        }
    }
    qsizetype mark() const { return m_used; }
    void rollback(qsizetype at) { m_used = at; }
    QString take()
    {
        m_text.truncate(m_used);
        return std::move(m_text);
    }

private:
    char16_t* utf16() { return reinterpret_cast<char16_t*>(m_text.data()); }
    char16_t* room(qsizetype n)
    {
        if (m_text.size() - m_used < n) {
            m_text.resize(std::max(m_used + n, m_text.size() * 2));
            m_base = utf16();
        }
        char16_t* at = m_base + m_used;
        m_used += n;
        return at;
    }
    QString m_text;
    char16_t* m_base = nullptr;
    qsizetype m_used = 0;
};

// Writes GBK to a device in blocks of whole lines, so that a text of any size never sits in
// memory at once.
class DeviceWriter {
public:
    explicit DeviceWriter(QIODevice& out) : m_out(out) {}
    void put(QStringView s) { m_buffer += s; }
    void put(QChar c) { m_buffer += c; }
    void putNumber(int64_t v) { put(DecimalText(v).view); }
    void endLine()
    {
        m_buffer += CrLf;
        if (m_buffer.size() >= BlockChars)
            flush();
    }
    void putLines(QStringView line, int64_t times)
    {
        if (times <= 0 || !ok)
            return;
        if (times == 1) {
            put(line);
            endLine();
            return;
        }
        flush();
        QString text = line.toString();
        text += CrLf;
        const QByteArray one = ToAnsi(text);
        // A block of whole lines of about 64 KB, written as often as it fits, then the rest.
        const int64_t blockLines = std::min(std::max<int64_t>(1, BlockBytes / one.size()), times);
        const QByteArray block = one.repeated(qsizetype(blockLines));
        int64_t left = times;
        while (left >= blockLines && ok) {
            write(block);
            left -= blockLines;
        }
        if (left > 0 && ok)
            write(one.repeated(qsizetype(left)));
    }
    // A line is taken back before endLine, so the buffer still holds its start.
    qsizetype mark() const { return m_buffer.size(); }
    void rollback(qsizetype at) { m_buffer.truncate(at); }
    void flush()
    {
        if (!m_buffer.isEmpty() && ok)
            write(ToAnsi(m_buffer));
        m_buffer.resize(0);
    }
    bool ok = true;

private:
    void write(const QByteArray& bytes)
    {
        if (m_out.write(bytes) != bytes.size())
            ok = false;
    }
    static constexpr qsizetype BlockChars = 32 * 1024;
    static constexpr int64_t BlockBytes = 64 * 1024;
    QIODevice& m_out;
    QString m_buffer;
};

// Runs a format over its codes twice: counting, then writing into a string of that size.
template<class Lines>
QString BuildText(Lines&& lines)
{
    TextCounter counter;
    lines(counter);
    if (counter.size() > MaxTextChars)
        throw std::length_error("code text too large for one string; write it to a file");
    StringWriter writer{qsizetype(counter.size())};
    lines(writer);
    return writer.take();
}

}  // namespace textout
