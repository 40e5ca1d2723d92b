/*
 * Builds match codes, a compressed long-key body and a memory reading for tests. The body is made
 * in one pass: text goes piece by piece through a single deflate stream, then a header carrying
 * the check text of the compressed bytes is put in front, so the full text is never held in
 * memory.
 */
#include "TestSupport.h"

#include "base/wire/dcEntityContentInfo.h"

#include <QDir>
#include <algorithm>
#include <cstring>
#include <sys/resource.h>
#include <zlib.h>

namespace TestSupport {
QString DataDir()
{
    return qEnvironmentVariable("VORNEX_TEST_DATA", QDir::currentPath() + QStringLiteral("/tests/data"));
}

TCode CodeOf(const char* text)
{
    TCode c{};
    // Positions past the end of the text stay CodeByteNone, the same as a "#".
    c.fill(CodeByteNone);
    for (int i = 0; text[i]; ++i)
        c[size_t(i)] = text[i] == '#' ? CodeByteNone : uint8_t(text[i] - '0');
    return c;
}

std::vector<TCode> CodesOf(std::initializer_list<const char*> texts)
{
    std::vector<TCode> out;
    for (const char* t : texts)
        out.push_back(CodeOf(t));
    return out;
}

QByteArray PaddedLongKeyBody(const QByteArray& prefix, int64_t blanks, const QByteArray& suffix)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        return QByteArray();
    const QByteArray spaces(1 << 20, ' ');
    QByteArray compressed;
    char out[1 << 16];
    // Runs deflate until it leaves room in out; a completely filled buffer may mean more output is
    // waiting.
    auto feed = [&](const char* p, size_t n, int flush) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
        zs.avail_in = uInt(n);
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out);
            zs.avail_out = sizeof out;
            deflate(&zs, flush);
            compressed.append(out, qsizetype(sizeof out - zs.avail_out));
        } while (zs.avail_out == 0);
    };
    feed(prefix.constData(), size_t(prefix.size()), Z_NO_FLUSH);
    // The same block of 1,048,576 spaces is fed repeatedly, the last time shortened: 2,500,000
    // blanks go as two full blocks and 402,848.
    for (int64_t left = blanks; left > 0; left -= spaces.size())
        feed(spaces.constData(), size_t(std::min<int64_t>(left, spaces.size())), Z_NO_FLUSH);
    feed(suffix.constData(), size_t(suffix.size()), Z_FINISH);
    deflateEnd(&zs);

    const QByteArray check = TdcEntityContentInfo::CheckText(compressed).toLatin1();
    QByteArray raw(TdcEntityContentInfo::HeaderSize, '\0');
    // Byte 0 holds the length of the check text, which follows from byte 1.
    raw[0] = char(check.size());
    std::memcpy(raw.data() + 1, check.constData(), size_t(check.size()));
    raw[TdcEntityContentInfo::TagOffset] = 5;
    return raw + compressed;
}

int64_t PeakRss()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return int64_t(usage.ru_maxrss) * 1024;
}
}
