#include "base/wire/DcFun.h"

#include "platform/AnsiCodec.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sys/mman.h>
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
// second. The stream is an ordinary zlib stream whatever the level. The second layer of a
// packed code text wraps a stream that is already compressed: deflating it again finds
// nothing to remove, so its blocks are stored (written directly, see DeflateStored).
constexpr int CodeTextLevel = 1;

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

namespace {

// Base64 digit of a character; -1 for everything outside the alphabet.
const std::array<int8_t, 256>& Base64Digits()
{
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[uint8_t(kBase64Alphabet[i])] = int8_t(i);
        return t;
    }();
    return table;
}

inline int Base64Digit(const std::array<int8_t, 256>& t, char c) { return t[uint8_t(c)]; }
inline int Base64Digit(const std::array<int8_t, 256>& t, uint8_t c) { return t[c]; }
inline int Base64Digit(const std::array<int8_t, 256>& t, char16_t c) { return c < 256 ? t[c] : -1; }

// Loose Base64 decoding in pieces: every character outside the alphabet is skipped, so the
// state (bits not yet written) carries over from one piece to the next.
class TBase64Loose {
public:
    // Upper bound of the bytes that n more characters give.
    static qsizetype MaxBytes(qsizetype n) { return n / 4 * 3 + 3; }

    // Decodes [p, end) into o (room for MaxBytes(end - p)); returns the end of what it wrote.
    template <class Ch>
    uint8_t* Feed(const Ch* p, const Ch* end, uint8_t* o)
    {
        const auto& t = Base64Digits();
        while (p < end) {
            if (FBits == 0) {
                // Whole groups of four digits: the usual case between line breaks.
                while (end - p >= 4) {
                    const int a = Base64Digit(t, p[0]), b = Base64Digit(t, p[1]);
                    const int c = Base64Digit(t, p[2]), d = Base64Digit(t, p[3]);
                    if ((a | b | c | d) < 0)
                        break;
                    const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
                    o[0] = uint8_t(v >> 16);
                    o[1] = uint8_t(v >> 8);
                    o[2] = uint8_t(v);
                    o += 3;
                    p += 4;
                    FDigits += 4;
                }
                if (p == end)
                    break;
            }
            const int v = Base64Digit(t, *p++);
            if (v < 0)
                continue; // line breaks, "=" and anything else foreign
            FAcc = (FAcc << 6) | uint32_t(v);
            FBits += 6;
            ++FDigits;
            if (FBits >= 8) {
                FBits -= 8;
                *o++ = uint8_t(FAcc >> FBits);
            }
        }
        return o;
    }
    // False when the digits do not form Base64 (a dangling single digit).
    bool Complete() const { return FDigits % 4 != 1; }

private:
    uint32_t FAcc = 0;
    int FBits = 0;
    qsizetype FDigits = 0;
};

} // namespace

bool Base64DecodeLoose(const QByteArray& text, QByteArray& out)
{
    TBase64Loose b64;
    out.resize(TBase64Loose::MaxBytes(text.size()));
    uint8_t* o = reinterpret_cast<uint8_t*>(out.data());
    const uint8_t* end = b64.Feed(text.constData(), text.constData() + text.size(), o);
    if (!b64.Complete()) {
        out.clear();
        return false;
    }
    out.truncate(end - o);
    return true;
}

// ---- packed forms in one pass ---------------------------------------------------------------
//
// A packed text goes through its layers (Base64, one or two zlib streams) a piece at a time:
// each layer works on a buffer of its own of Piece bytes, and only the text itself is as
// large as the content. Writing goes the same way round. The bytes are those of the plain
// functions (ZipDeflate, ZipInflate, Base64EncodeLines) one after the other.

namespace {

constexpr qsizetype Piece = 64 * 1024;

// One zlib stream being inflated; its output goes to the next layer a piece at a time.
class TInflateLayer {
public:
    explicit TInflateLayer(int64_t maxSize) : FMax(maxSize), FOut(new uint8_t[Piece])
    {
        std::memset(&FZs, 0, sizeof FZs);
        FOk = inflateInit(&FZs) == Z_OK;
        FInit = FOk;
    }
    ~TInflateLayer()
    {
        if (FInit)
            inflateEnd(&FZs);
    }
    TInflateLayer(const TInflateLayer&) = delete;
    TInflateLayer& operator=(const TInflateLayer&) = delete;

    // Inflates n more bytes; next(const uint8_t*, size_t) takes the output and returns false
    // to stop. Bytes behind the end of the stream are ignored. False once the stream is broken,
    // inflates beyond maxSize or next refused.
    template <class Next>
    bool Feed(const uint8_t* in, size_t n, Next&& next)
    {
        if (!FOk || FEnded)
            return FOk;
        FZs.next_in = const_cast<Bytef*>(in);
        FZs.avail_in = uInt(n);
        for (;;) {
            FZs.next_out = FOut.get();
            FZs.avail_out = uInt(Piece);
            const int rc = inflate(&FZs, Z_NO_FLUSH);
            const size_t got = size_t(Piece) - FZs.avail_out;
            FTotal += int64_t(got);
            if (FTotal > FMax || (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR))
                return FOk = false;
            if (got && !next(static_cast<const uint8_t*>(FOut.get()), got))
                return FOk = false;
            if (rc == Z_STREAM_END) {
                FEnded = true;
                return true;
            }
            // Everything taken and nothing more to write: wait for the next piece.
            if (FZs.avail_in == 0 && FZs.avail_out != 0)
                return true;
            if (rc == Z_BUF_ERROR && got == 0)
                return true;
        }
    }
    // True when the stream was complete.
    bool Ended() const { return FOk && FEnded; }

private:
    z_stream FZs;
    int64_t FMax;
    int64_t FTotal = 0;
    bool FInit = false;
    bool FOk = false;
    bool FEnded = false;
    std::unique_ptr<uint8_t[]> FOut;
};

// Marks the whole 2 MiB pages inside [p, p + n) for transparent huge pages (as TLargeAllocator
// does for the code arrays).
void AdviseHugePages(void* p, size_t n)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) & ~(kHuge - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)p;
    (void)n;
#endif
}

// The text at the end of the layers: ASCII bytes are widened straight into the result; from
// the first byte outside ASCII on the rest is kept and decoded as GBK at the end (the ASCII
// part before it holds whole characters, so the two parts join as one decoding would).
class TTextSink {
public:
    explicit TTextSink(qsizetype expected) { Grow(std::max<qsizetype>(expected, 1024)); }

    bool Put(const uint8_t* p, size_t n)
    {
        if (!FAnsi) {
            // Checked in blocks (a loop without an exit vectorises), the first high byte
            // looked for only in the block that has one.
            size_t ascii = 0;
            bool high = false;
            while (ascii < n && !high) {
                const size_t k = std::min<size_t>(n - ascii, 4096);
                uint8_t any = 0;
                for (size_t i = 0; i < k; ++i)
                    any |= p[ascii + i];
                if (any & 0x80) {
                    high = true;
                    while (!(p[ascii] & 0x80))
                        ++ascii;
                } else {
                    ascii += k;
                }
            }
            Widen(p, ascii);
            if (!high)
                return true;
            FAnsi = true;
            p += ascii;
            n -= ascii;
        }
        FRest.append(reinterpret_cast<const char*>(p), qsizetype(n));
        return true;
    }

    QString Take()
    {
        FText.truncate(FUsed);
        if (FAnsi)
            FText += FromAnsi(FRest);
        // Room grown ahead and never written costs no memory; give back the rest.
        if (FText.capacity() > FText.size() + FText.size() / 4 + 4096)
            FText.squeeze();
        return std::move(FText);
    }

private:
    void Widen(const uint8_t* p, size_t n)
    {
        if (FUsed + qsizetype(n) > FText.size())
            Grow(std::max<qsizetype>(FText.size() * 2, FUsed + qsizetype(n)));
        char16_t* o = reinterpret_cast<char16_t*>(FText.data()) + FUsed;
        for (size_t i = 0; i < n; ++i)
            o[i] = p[i];
        FUsed += qsizetype(n);
    }

    // A text of megabytes is written into fresh memory; in 2 MiB pages that takes a few page
    // faults instead of one for every 4 KiB, which otherwise is most of the time spent.
    void Grow(qsizetype size)
    {
        if (FText.isNull())
            FText = QString(size, Qt::Uninitialized); // exactly this size, no growth margin
        else
            FText.resize(size);
        AdviseHugePages(FText.data(), size_t(size) * sizeof(QChar));
    }

    QString FText;
    qsizetype FUsed = 0;
    bool FAnsi = false;
    QByteArray FRest;
};

// Base64 characters -> `layers` zlib streams (1 or 2) -> text. Empty text on any failure.
// Every layer's output stops at maxSize.
template <class Ch>
QString UnpackText(const Ch* text, qsizetype n, int layers, int64_t maxSize)
{
    TBase64Loose b64;
    TInflateLayer outer(maxSize);
    TInflateLayer inner(maxSize);
    // The packed text is about a third of the content's size (code texts compress well); the
    // content is never more than maxSize.
    TTextSink sink(qsizetype(std::min<int64_t>(int64_t(n) * 3, maxSize)));
    auto toText = [&sink](const uint8_t* p, size_t k) { return sink.Put(p, k); };
    auto toInner = [&inner, &toText](const uint8_t* p, size_t k) { return inner.Feed(p, k, toText); };
    const std::unique_ptr<uint8_t[]> bytes(new uint8_t[TBase64Loose::MaxBytes(Piece)]);
    for (qsizetype i = 0; i < n; i += Piece) {
        const Ch* from = text + i;
        const uint8_t* end = b64.Feed(from, from + std::min(Piece, n - i), bytes.get());
        const size_t got = size_t(end - bytes.get());
        if (got == 0)
            continue;
        const bool ok = layers == 1 ? outer.Feed(bytes.get(), got, toText) : outer.Feed(bytes.get(), got, toInner);
        if (!ok)
            return QString();
    }
    if (!b64.Complete() || !outer.Ended() || (layers == 2 && !inner.Ended()))
        return QString();
    return sink.Take();
}

// zlib's stored form of data (what ZipDeflate(data, 0) gives) is written here without
// deflate: header 78 01, blocks of at most 65535 bytes (each behind one byte "last block"
// flag, the length and its complement), the Adler-32 of data, big-endian.
constexpr qsizetype StoredBlock = 65535;
constexpr qsizetype StoredBlockHeader = 5;

qsizetype StoredSize(qsizetype n)
{
    const qsizetype blocks = std::max<qsizetype>(1, (n + StoredBlock - 1) / StoredBlock);
    return 2 + blocks * StoredBlockHeader + n + 4;
}

// Deflates bytes (ASCII of text, or the given bytes) at level and writes the stream in stored
// form: the deflater writes each block's data in place, the block headers are filled in
// behind it.
QByteArray DeflateStored(const QString* text, const QByteArray* bytes, int level)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, level) != Z_OK)
        return QByteArray();
    const qsizetype n = text ? text->size() : bytes->size();
    // Room for the bound and one more block window, so that the window handed to deflate
    // always lies inside; pages never written cost nothing.
    QByteArray out(StoredSize(qsizetype(deflateBound(&zs, uLong(n)))) + StoredBlock, Qt::Uninitialized);
    uint8_t* o = reinterpret_cast<uint8_t*>(out.data());
    o[0] = 0x78;
    o[1] = 0x01;
    qsizetype block = 0;     // blocks filled so far
    qsizetype length = 0;    // bytes of the deflated stream so far
    uLong adler = adler32(0, nullptr, 0);
    auto blockData = [&](qsizetype b) { return o + 2 + b * (StoredBlock + StoredBlockHeader) + StoredBlockHeader; };
    zs.next_out = blockData(0);
    zs.avail_out = uInt(StoredBlock);
    std::unique_ptr<uint8_t[]> narrow(text ? new uint8_t[Piece] : nullptr);
    qsizetype pos = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && pos < n) {
            const qsizetype k = std::min(Piece, n - pos);
            if (text) {
                const char16_t* p = reinterpret_cast<const char16_t*>(text->constData()) + pos;
                for (qsizetype i = 0; i < k; ++i)
                    narrow[i] = uint8_t(p[i]);
                zs.next_in = narrow.get();
            } else {
                zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes->constData())) + pos;
            }
            zs.avail_in = uInt(k);
            pos += k;
        }
        rc = deflate(&zs, pos < n ? Z_NO_FLUSH : Z_FINISH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&zs);
            return QByteArray();
        }
        if (zs.avail_out == 0 || rc == Z_STREAM_END) {
            const qsizetype filled = StoredBlock - qsizetype(zs.avail_out);
            adler = adler32(adler, blockData(block), uInt(filled));
            length += filled;
            if (rc != Z_STREAM_END) {
                ++block;
                zs.next_out = blockData(block);
                zs.avail_out = uInt(StoredBlock);
            }
        }
    }
    deflateEnd(&zs);
    // Headers: every block but the last is full.
    for (qsizetype b = 0; b <= block; ++b) {
        const qsizetype len = b < block ? StoredBlock : length - block * StoredBlock;
        uint8_t* h = blockData(b) - StoredBlockHeader;
        h[0] = b == block ? 1 : 0;
        h[1] = uint8_t(len & 0xFF);
        h[2] = uint8_t(len >> 8);
        h[3] = uint8_t(~len & 0xFF);
        h[4] = uint8_t((~len >> 8) & 0xFF);
    }
    uint8_t* t = blockData(block) + (length - block * StoredBlock);
    t[0] = uint8_t(adler >> 24);
    t[1] = uint8_t(adler >> 16);
    t[2] = uint8_t(adler >> 8);
    t[3] = uint8_t(adler);
    out.truncate(qsizetype(t + 4 - o));
    return out;
}

bool IsAscii(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    char16_t any = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        any |= p[i];
    return any < 0x80;
}

} // namespace

// ---- codecs -------------------------------------------------------------------------------

QString EncodeCodeText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Code texts are ASCII: narrowed a piece at a time on their way into deflate.
    if (IsAscii(text))
        return Base64LinesText(DeflateStored(&text, nullptr, CodeTextLevel));
    const QByteArray ansi = ToAnsi(text);
    return Base64LinesText(DeflateStored(nullptr, &ansi, CodeTextLevel));
}

QString DecodeCodeText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return UnpackText(reinterpret_cast<const char16_t*>(text.constData()), text.size(), 2, MaxCodeTextSize);
}

QString ZipBase64Encode(const QString& text)
{
    return Base64LinesText(ZipDeflate(TextToAnsiFast(text)));
}

QString ZipBase64Decode(const QString& text)
{
    return UnpackText(reinterpret_cast<const char16_t*>(text.constData()), text.size(), 1, MaxInflatedSize);
}

QString DecodeCodeFile(const QByteArray& body)
{
    QByteArray packed;
    if (!ZipInflate(body, packed, MaxPackedCodeTextSize))
        return QString();
    if (packed.isEmpty())
        return QString();
    return UnpackText(packed.constData(), packed.size(), 2, MaxCodeTextSize);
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
