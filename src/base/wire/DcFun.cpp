#include "base/wire/DcFun.h"

#include "platform/AnsiCodec.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <libdeflate.h>
#include <new>
#include <sys/mman.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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
// nothing to remove, so its blocks are stored (written directly, see StoredStream).
constexpr int CodeTextLevel = 1;

// Marks the whole 2 MiB pages inside [p, p + n) for transparent huge pages (as TLargeAllocator
// does for the code arrays): megabytes written into fresh memory then take a few page faults
// instead of one for every 4 KiB, which otherwise is much of the time spent.
void AdviseHugeBlocks(void* p, size_t n)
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

// A byte array of n bytes, not initialised, in huge pages where it spans them.
QByteArray LargeBytes(qsizetype n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    AdviseHugeBlocks(bytes.data(), size_t(n));
    return bytes;
}

// A buffer a thread keeps from one packing to the next, so that the layers of a packed text
// are not written into fresh memory (a page fault every 4 KiB) each time. Buffers beyond
// kKeep bytes are given back after each use (Trim).
class TScratch {
public:
    static constexpr size_t kKeep = size_t(16) << 20;

    // Room for n bytes (earlier contents are lost when it grows); nullptr when out of memory.
    uint8_t* Room(size_t n)
    {
        if (n > FSize) {
            FData.reset();
            FSize = 0;
            FData.reset(new (std::nothrow) uint8_t[std::max<size_t>(n, 4096)]);
            if (!FData)
                return nullptr;
            FSize = std::max<size_t>(n, 4096);
            AdviseHugeBlocks(FData.get(), FSize);
        }
        return FData.get();
    }
    void Trim()
    {
        if (FSize > kKeep) {
            FData.reset();
            FSize = 0;
        }
    }

private:
    std::unique_ptr<uint8_t[]> FData;
    size_t FSize = 0;
};

// What deflating and inflating need on a thread: the compressors (one per level) and the
// decompressor, made on first use (setting one up costs more than packing a small body, and
// one must not be used by two threads at once), and the scratch buffers of the layers.
class TDeflaters {
public:
    static TDeflaters& OfThisThread()
    {
        thread_local TDeflaters deflaters;
        return deflaters;
    }
    ~TDeflaters()
    {
        for (libdeflate_compressor* c : FCompressors)
            if (c)
                libdeflate_free_compressor(c);
        if (FDecompressor)
            libdeflate_free_decompressor(FDecompressor);
    }
    // zlib's levels (-1 for its default, 6); nullptr when out of memory.
    libdeflate_compressor* Compressor(int level)
    {
        level = level < 0 ? 6 : std::min(level, 9);
        libdeflate_compressor*& c = FCompressors[size_t(level)];
        if (!c)
            c = libdeflate_alloc_compressor(level);
        return c;
    }
    libdeflate_decompressor* Decompressor()
    {
        if (!FDecompressor)
            FDecompressor = libdeflate_alloc_decompressor();
        return FDecompressor;
    }
    // Scratch buffer k (0..2), trimmed when the returned guard ends.
    std::array<TScratch, 3> Scratch;
    struct TTrim {
        TDeflaters& d;
        ~TTrim()
        {
            for (TScratch& s : d.Scratch)
                s.Trim();
        }
    };

private:
    TDeflaters() = default;
    std::array<libdeflate_compressor*, 10> FCompressors{};
    libdeflate_decompressor* FDecompressor = nullptr;
};

// Deflates n bytes into the room room(bound) gives; returns the stream's size, 0 on failure.
template <class Room>
size_t DeflateInto(const void* data, size_t n, int level, Room&& room)
{
    libdeflate_compressor* c = TDeflaters::OfThisThread().Compressor(level);
    if (!c)
        return 0;
    const size_t bound = libdeflate_zlib_compress_bound(c, n);
    uint8_t* out = room(bound);
    return out ? libdeflate_zlib_compress(c, data, n, out, bound) : 0;
}

// The most a deflate stream can inflate to per byte: a match of 258 bytes coded in two bits
// (a one-bit length code and a one-bit distance code), 1032 bytes a byte. Every header,
// literal and end of block only adds to the stream.
constexpr int64_t kMaxInflateRatio = 258 * 4;

// Inflates the zlib stream at the start of [data, data + n) into the room room(k) gives;
// returns the size inflated, -1 on failure. The room asked for is never more than maxSize: a
// stream that would inflate beyond it fails, whatever it claims. The first try asks for
// `expected` bytes, the second (when that was too little) for all that n bytes can inflate to,
// up to maxSize: a few bytes claiming a long block cost a few kilobytes, not maxSize.
template <class Room>
int64_t InflateInto(const void* data, size_t n, int64_t maxSize, int64_t expected, Room&& room)
{
    libdeflate_decompressor* d = TDeflaters::OfThisThread().Decompressor();
    if (n == 0 || !d || maxSize < 0)
        return -1;
    const int64_t most = std::min<int64_t>(maxSize, int64_t(n) * kMaxInflateRatio);
    size_t size = size_t(std::min<int64_t>(most, std::max<int64_t>(expected, 4096)));
    for (;;) {
        uint8_t* out = room(size);
        if (!out)
            return -1;
        size_t got = 0;
        const libdeflate_result rc = libdeflate_zlib_decompress(d, data, n, out, size, &got);
        if (rc == LIBDEFLATE_SUCCESS)
            return int64_t(got);
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || int64_t(size) >= most)
            return -1;
        size = size_t(most);
    }
}

} // namespace

// ---- zlib streams -----------------------------------------------------------------------------

QByteArray ZipDeflate(const QByteArray& data, int level)
{
    QByteArray out;
    const size_t size = DeflateInto(data.constData(), size_t(data.size()), level, [&](size_t n) {
        out = LargeBytes(qsizetype(n));
        return reinterpret_cast<uint8_t*>(out.data());
    });
    if (size == 0)
        return QByteArray();
    out.truncate(qsizetype(size));
    return out;
}

bool ZipInflate(const QByteArray& data, QByteArray& out, int64_t maxSize)
{
    out.clear();
    // Bodies are JSON text, which deflates to a fifth or less.
    qsizetype room = 0;
    const int64_t size = InflateInto(data.constData(), size_t(data.size()), maxSize, int64_t(data.size()) * 8,
                                     [&](size_t n) {
                                         out = LargeBytes(qsizetype(n));
                                         room = qsizetype(n);
                                         return reinterpret_cast<uint8_t*>(out.data());
                                     });
    if (size < 0) {
        out.clear();
        return false;
    }
    out.truncate(qsizetype(size));
    // Room left far behind is given back (a large block shrinks in place).
    if (room > out.size() + out.size() / 4 + 65536)
        out.squeeze();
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
QString Base64LinesText(const uint8_t* data, qsizetype n)
{
    QString out(Base64LinesSize(n), Qt::Uninitialized);
    AdviseHugeBlocks(out.data(), size_t(out.size()) * sizeof(QChar));
    Base64WriteLines(data, n, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString Base64LinesText(const QByteArray& data)
{
    return Base64LinesText(reinterpret_cast<const uint8_t*>(data.constData()), data.size());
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

#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two characters, all of the alphabet, to their 24 bytes, on processors with AVX2 (the
// lookups of Mula and Lemire's decoder): writes 32 bytes at o, the last 8 of them scratch.
// False (nothing written) when a character lies outside the alphabet.
__attribute__((target("avx2"))) bool Base64Block32(const char16_t* p, uint8_t* o)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 16));
    if (!_mm256_testz_si256(_mm256_or_si256(a, b), _mm256_set1_epi16(int16_t(0xFF00))))
        return false;
    const __m256i in = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
    const __m256i lutLo = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                           0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                           0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i lutHi = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                                             -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i mask2F = _mm256_set1_epi8(0x2F);
    const __m256i hiNibbles = _mm256_and_si256(_mm256_srli_epi32(in, 4), mask2F);
    const __m256i loNibbles = _mm256_and_si256(in, mask2F);
    const __m256i lo = _mm256_shuffle_epi8(lutLo, loNibbles);
    const __m256i hi = _mm256_shuffle_epi8(lutHi, hiNibbles);
    if (!_mm256_testz_si256(lo, hi))
        return false;
    const __m256i eq2F = _mm256_cmpeq_epi8(in, mask2F);
    const __m256i roll = _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(eq2F, hiNibbles));
    const __m256i digits = _mm256_add_epi8(in, roll);
    const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i bytes = _mm256_shuffle_epi8(
        groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10, 9, 8, 14,
                                 13, 12, -1, -1, -1, -1));
    const __m256i packed = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), packed);
    return true;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Loose Base64 decoding in pieces: every character outside the alphabet is skipped, so the
// state (bits not yet written) carries over from one piece to the next.
class TBase64Loose {
public:
    // Upper bound of the bytes that n more characters give.
    static qsizetype MaxBytes(qsizetype n) { return n / 4 * 3 + 3 + kSlack; }

    // Decodes [p, end) into o (room for MaxBytes(end - p)); returns the end of what it wrote.
    template <class Ch>
    uint8_t* Feed(const Ch* p, const Ch* end, uint8_t* o)
    {
        const auto& t = Base64Digits();
        while (p < end) {
            if (FBits == 0) {
                // Whole groups of four digits: the usual case between line breaks. A group's
                // three bytes go out as one four-byte store (its last byte is overwritten by
                // the next group or lies in the room MaxBytes leaves; so do the eight behind a block of
                // 32 characters).
                const Ch* const groups = p;
#if defined(__x86_64__) && defined(__GNUC__)
                if constexpr (sizeof(Ch) == 2) {
                    if (HasAvx2())
                        while (end - p >= 32 && Base64Block32(p, o)) {
                            o += 24;
                            p += 32;
                        }
                }
#endif
                while (end - p >= 4) {
                    if constexpr (sizeof(Ch) > 1) {
                        if ((p[0] | p[1] | p[2] | p[3]) >> 8)
                            break;
                    }
                    const int a = t[uint8_t(p[0])], b = t[uint8_t(p[1])];
                    const int c = t[uint8_t(p[2])], d = t[uint8_t(p[3])];
                    if ((a | b | c | d) < 0)
                        break;
                    const uint32_t v = qToBigEndian(uint32_t(a) << 26 | uint32_t(b) << 20 | uint32_t(c) << 14 | uint32_t(d) << 8);
                    std::memcpy(o, &v, sizeof v);
                    o += 3;
                    p += 4;
                }
                FDigits += p - groups;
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
    // Room behind the bytes for the stores of whole blocks.
    static constexpr qsizetype kSlack = 8;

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

// ---- packed forms ----------------------------------------------------------------------------
//
// A packed text is unpacked layer after layer in whole buffers (Base64, one or two zlib
// streams, the text); each layer's output is at most the cap. The layers between the text and
// its packed form lie in the thread's scratch buffers. Packing goes the other way round.

namespace {

// ASCII characters to bytes, eight at a time; false (the bytes then unusable) when a
// character lies outside ASCII.
bool NarrowAscii(const char16_t* p, qsizetype n, uint8_t* o)
{
    qsizetype i = 0;
    uint16_t any = 0;
#ifdef __SSE2__
    __m128i wide = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
        wide = _mm_or_si128(wide, _mm_or_si128(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(a, b));
    }
    alignas(16) uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), wide);
    for (uint16_t l : lanes)
        any |= l;
#endif
    for (; i < n; ++i) {
        any |= p[i];
        o[i] = uint8_t(p[i]);
    }
    return any < 0x80;
}

// Widens bytes to characters up to the first byte outside ASCII; returns how many it widened.
qsizetype WidenAscii(const uint8_t* p, qsizetype n, char16_t* o)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(v))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < n && !(p[i] & 0x80); ++i)
        o[i] = p[i];
    return i;
}

// The text of GBK bytes: ASCII bytes are widened straight into the result; from the first byte
// outside ASCII on the rest is decoded as GBK (the ASCII part before it holds whole characters,
// so the two parts join as one decoding would).
QString BytesToText(const uint8_t* p, qsizetype n)
{
    QString text(n, Qt::Uninitialized);
    AdviseHugeBlocks(text.data(), size_t(n) * sizeof(QChar));
    const qsizetype ascii = WidenAscii(p, n, reinterpret_cast<char16_t*>(text.data()));
    if (ascii < n) {
        text.truncate(ascii);
        text += FromAnsi(QByteArray::fromRawData(reinterpret_cast<const char*>(p + ascii), n - ascii));
    }
    return text;
}

// Base64 characters -> `layers` zlib streams (1 or 2) -> text. Empty text on any failure.
// Every layer's output stops at maxSize.
template <class Ch>
QString UnpackText(const Ch* text, qsizetype n, int layers, int64_t maxSize)
{
    TDeflaters& d = TDeflaters::OfThisThread();
    const TDeflaters::TTrim trim{d};
    TBase64Loose b64;
    uint8_t* bytes = d.Scratch[0].Room(size_t(TBase64Loose::MaxBytes(n)));
    if (!bytes)
        return QString();
    const int64_t packed = b64.Feed(text, text + n, bytes) - bytes;
    if (!b64.Complete())
        return QString();
    // The outer layer of a code text is stored (as large as the inner stream); text deflates
    // to a fifth or less.
    uint8_t* outer = nullptr;
    const int64_t outerSize = InflateInto(bytes, size_t(packed), maxSize, layers == 2 ? packed + 4096 : packed * 8,
                                          [&](size_t k) { return outer = d.Scratch[1].Room(k); });
    if (outerSize < 0)
        return QString();
    if (layers == 1)
        return BytesToText(outer, qsizetype(outerSize));
    uint8_t* inner = nullptr;
    const int64_t innerSize = InflateInto(outer, size_t(outerSize), maxSize, outerSize * 8,
                                          [&](size_t k) { return inner = d.Scratch[2].Room(k); });
    if (innerSize < 0)
        return QString();
    return BytesToText(inner, qsizetype(innerSize));
}

// zlib's stored form of a stream (what ZipDeflate(stream, 0) holds) written into o (room for
// StoredSize(n)): header 78 01, blocks of at most 65535 bytes (each behind one byte "last
// block" flag, the length and its complement), the Adler-32 of the bytes, big-endian. The
// second layer of a packed code text is written so: deflating an already deflated stream
// finds nothing to remove.
constexpr size_t kStoredBlock = 65535;

size_t StoredSize(size_t n)
{
    const size_t blocks = std::max<size_t>(1, (n + kStoredBlock - 1) / kStoredBlock);
    return 2 + blocks * 5 + n + 4;
}

void WriteStored(const uint8_t* in, size_t n, uint8_t* o)
{
    const size_t blocks = std::max<size_t>(1, (n + kStoredBlock - 1) / kStoredBlock);
    *o++ = 0x78;
    *o++ = 0x01;
    for (size_t b = 0; b < blocks; ++b) {
        const size_t len = std::min(kStoredBlock, n - b * kStoredBlock);
        *o++ = b + 1 == blocks ? 1 : 0;
        *o++ = uint8_t(len & 0xFF);
        *o++ = uint8_t(len >> 8);
        *o++ = uint8_t(~len & 0xFF);
        *o++ = uint8_t((~len >> 8) & 0xFF);
        std::memcpy(o, in + b * kStoredBlock, len);
        o += len;
    }
    const uint32_t adler = libdeflate_adler32(1, in, n);
    *o++ = uint8_t(adler >> 24);
    *o++ = uint8_t(adler >> 16);
    *o++ = uint8_t(adler >> 8);
    *o++ = uint8_t(adler);
}

// Bytes -> deflated -> stored -> Base64 lines.
QString PackBytes(const uint8_t* bytes, size_t n)
{
    TDeflaters& d = TDeflaters::OfThisThread();
    uint8_t* inner = nullptr;
    const size_t innerSize = DeflateInto(bytes, n, CodeTextLevel, [&](size_t k) { return inner = d.Scratch[1].Room(k); });
    uint8_t* outer = innerSize ? d.Scratch[2].Room(StoredSize(innerSize)) : nullptr;
    if (!outer)
        return QString();
    WriteStored(inner, innerSize, outer);
    return Base64LinesText(outer, qsizetype(StoredSize(innerSize)));
}

} // namespace

// ---- codecs -------------------------------------------------------------------------------

QString EncodeCodeText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    TDeflaters& d = TDeflaters::OfThisThread();
    const TDeflaters::TTrim trim{d};
    // Code texts are ASCII, for which GBK is the identity.
    uint8_t* bytes = d.Scratch[0].Room(size_t(text.size()));
    if (!bytes)
        return QString();
    if (NarrowAscii(reinterpret_cast<const char16_t*>(text.constData()), text.size(), bytes))
        return PackBytes(bytes, size_t(text.size()));
    const QByteArray ansi = ToAnsi(text);
    return PackBytes(reinterpret_cast<const uint8_t*>(ansi.constData()), size_t(ansi.size()));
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
