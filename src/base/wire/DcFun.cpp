#include "base/wire/DcFun.h"

#include "platform/AnsiCodec.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

// GBK of a text; code texts and wire JSON are ASCII, for which GBK is the identity and
// Latin-1 is much faster.
QByteArray TextToAnsiFast(const QString& text)
{
    const ushort* p = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (p[i] >= 0x80)
            return ToAnsi(text);
    return text.toLatin1();
}

QString AnsiToTextFast(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (uint8_t(c) >= 0x80)
            return FromAnsi(bytes);
    return QString::fromLatin1(bytes);
}

namespace {

// Code texts run to megabytes; the fastest level keeps packing them far below a tenth of a
// second. The stream is an ordinary zlib stream whatever the level.
constexpr int CodeTextLevel = 1;
// The second layer of a packed code text wraps a stream that is already compressed: deflating
// it again finds nothing to remove (the result is not even smaller), so its blocks are stored.
constexpr int OuterLevel = Z_NO_COMPRESSION;

} // namespace

// ---- zlib -----------------------------------------------------------------------------------

QByteArray ZipDeflate(const QByteArray& data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  level) != Z_OK)
        return QByteArray();
    out.truncate(qsizetype(size));
    return out;
}

bool ZipInflate(const QByteArray& data, QByteArray& out, int64_t maxSize)
{
    out.clear();
    if (data.isEmpty())
        return false;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    // Start near the usual ratio and grow; never past maxSize.
    qsizetype capacity = qsizetype(std::min<int64_t>(maxSize, std::max<int64_t>(4096, int64_t(data.size()) * 4)));
    out.resize(capacity);
    int rc = Z_OK;
    qsizetype used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= maxSize) {
                rc = Z_MEM_ERROR;
                break;
            }
            out.resize(qsizetype(std::min<int64_t>(maxSize, int64_t(out.size()) * 2)));
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        zs.avail_out = uInt(std::min<qsizetype>(out.size() - used, 1 << 30));
        const uInt before = zs.avail_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        used += qsizetype(before - zs.avail_out);
        if (rc == Z_STREAM_END)
            break;
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            break; // truncated stream
        if (rc == Z_BUF_ERROR && zs.avail_out != 0)
            break;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    out.truncate(used);
    return true;
}

// ---- Base64 -------------------------------------------------------------------------------

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters of the Base64 form of n bytes with its line breaks.
qsizetype Base64LinesSize(qsizetype n)
{
    const qsizetype chars = (n + 2) / 3 * 4;
    return chars + chars / 76 * 2;
}

template <class Ch>
inline Ch* Base64Group(uint32_t v, Ch* o)
{
    o[0] = Ch(kBase64Alphabet[v >> 18]);
    o[1] = Ch(kBase64Alphabet[(v >> 12) & 63]);
    o[2] = Ch(kBase64Alphabet[(v >> 6) & 63]);
    o[3] = Ch(kBase64Alphabet[v & 63]);
    return o + 4;
}

// Writes the Base64 form with a CR LF after every 76 characters into o (Base64LinesSize(n)
// characters): whole lines of 57 bytes first, then the rest.
template <class Ch>
void Base64WriteLines(const uint8_t* in, qsizetype n, Ch* o)
{
    qsizetype i = 0;
    for (; n - i >= 57; i += 57) {
        for (int g = 0; g < 57; g += 3)
            o = Base64Group(uint32_t(in[i + g]) << 16 | uint32_t(in[i + g + 1]) << 8 | in[i + g + 2], o);
        *o++ = Ch('\r');
        *o++ = Ch('\n');
    }
    const qsizetype rest = n - i;
    for (; i + 3 <= n; i += 3)
        o = Base64Group(uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2], o);
    if (i < n) {
        const uint32_t v = uint32_t(in[i]) << 16 | (i + 1 < n ? uint32_t(in[i + 1]) << 8 : 0);
        o = Base64Group(v, o);
        o[-1] = Ch('=');
        if (i + 1 == n)
            o[-2] = Ch('=');
    }
    // A last line of exactly 76 characters ends with its line break too.
    if ((rest + 2) / 3 * 4 == 76) {
        *o++ = Ch('\r');
        *o++ = Ch('\n');
    }
}

// The Base64 form straight into a text (no byte copy to widen afterwards).
QString Base64LinesText(const QByteArray& data)
{
    QString out(Base64LinesSize(data.size()), Qt::Uninitialized);
    Base64WriteLines(reinterpret_cast<const uint8_t*>(data.constData()), data.size(),
                     reinterpret_cast<char16_t*>(out.data()));
    return out;
}

} // namespace

QByteArray Base64EncodeLines(const QByteArray& data)
{
    QByteArray out(Base64LinesSize(data.size()), Qt::Uninitialized);
    Base64WriteLines(reinterpret_cast<const uint8_t*>(data.constData()), data.size(), out.data());
    return out;
}

bool Base64DecodeLoose(const QByteArray& text, QByteArray& out)
{
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[uint8_t(a[i])] = int8_t(i);
        return t;
    }();
    out.clear();
    out.reserve(text.size() * 3 / 4 + 3);
    uint32_t acc = 0;
    int bits = 0;
    qsizetype digits = 0;
    for (const char ch : text) {
        const int8_t v = table[uint8_t(ch)];
        if (v < 0)
            continue; // line breaks, "=" and anything else foreign
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            out.append(char((acc >> bits) & 0xFF));
        }
    }
    if (digits % 4 == 1) {
        out.clear();
        return false;
    }
    return true;
}

// ---- codecs -------------------------------------------------------------------------------

QString EncodeCodeText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return Base64LinesText(ZipDeflate(ZipDeflate(TextToAnsiFast(text), CodeTextLevel), OuterLevel));
}

QString DecodeCodeText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QByteArray packed, once, bytes;
    if (!Base64DecodeLoose(text.toLatin1(), packed) || !ZipInflate(packed, once)
        || !ZipInflate(once, bytes))
        return QString();
    return AnsiToTextFast(bytes);
}

QString ZipBase64Encode(const QString& text)
{
    return Base64LinesText(ZipDeflate(TextToAnsiFast(text)));
}

QString ZipBase64Decode(const QString& text)
{
    QByteArray packed, bytes;
    if (!Base64DecodeLoose(text.toLatin1(), packed) || !ZipInflate(packed, bytes))
        return QString();
    return AnsiToTextFast(bytes);
}

QString DecodeCodeFile(const QByteArray& body)
{
    QByteArray packed;
    if (!ZipInflate(body, packed))
        return QString();
    return DecodeCodeText(QString::fromLatin1(packed));
}

QByteArray EncodeCodeFile(const QString& text)
{
    return ZipDeflate(EncodeCodeText(text).toLatin1(), CodeTextLevel);
}

// ---- digests --------------------------------------------------------------------------------

QString BytesToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString StreamSha256Hex(QIODevice& stream)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&stream);
    stream.seek(0);
    return BytesToHex(hash.result());
}

QString BytesSha256Hex(const QByteArray& bytes)
{
    return BytesToHex(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

QString StrSha1Hex(const QString& text)
{
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "UTF-16LE is taken from memory as is");
    return BytesToHex(QCryptographicHash::hash(utf16, QCryptographicHash::Sha1));
}

QString Utf8Md5Hex(const QString& text)
{
    return BytesToHex(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5));
}

QString StrMd5Hex(const QString& text)
{
    return BytesToHex(QCryptographicHash::hash(ToAnsi(text), QCryptographicHash::Md5));
}

// ---- helpers --------------------------------------------------------------------------------

int FindCharPos(QChar ch, const QString& text, int start, bool fromRight)
{
    const int len = int(text.size());
    if (fromRight) {
        for (int i = std::min(start, len); i >= 1; --i)
            if (text.at(i - 1) == ch)
                return i;
        return 0;
    }
    for (int i = std::max(start, 1); i <= len; ++i)
        if (text.at(i - 1) == ch)
            return i;
    return 0;
}

int32_t StrToIntNoComma(const QString& text)
{
    bool ok = false;
    const int v = QString(text).remove(QLatin1Char(',')).trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

double StrToFloatNoComma(const QString& text)
{
    bool ok = false;
    const double v = QLocale::system().toDouble(QString(text).remove(QLatin1Char(',')).trimmed(), &ok);
    return ok ? v : 0.0;
}
