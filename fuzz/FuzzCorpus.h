#pragma once
// What the fuzz targets share: their entry points (VORNEX_FUZZ_TARGET), each run given its input
// as a TFuzzInput, and their starting corpus: a target started with VORNEX_FUZZ_WRITE_CORPUS set
// to a folder writes its inputs there (one file each, named by content) and exits instead of
// fuzzing. scripts/fuzz corpus rewrites fuzz/corpus/<target>/ that way; the inputs are made with
// the client's own encoders, so they stay valid when the encoders change.
// StoredZlib wraps bytes as a zlib stream without compressing them, for the targets that build
// a well-formed outer layer around fuzzed bytes on every run.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>

// Writes the inputs when asked to and ends the process; returns when not asked.
inline void WriteCorpusIfAsked(const std::vector<QByteArray>& (*make)())
{
    const char* dir = std::getenv("VORNEX_FUZZ_WRITE_CORPUS");
    if (!dir || !*dir)
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    int written = 0;
    for (const QByteArray& input : make()) {
        const QString name = QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex());
        QFile f(QDir(QString::fromLocal8Bit(dir)).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            std::exit(1);
        }
        ++written;
    }
    std::fprintf(stderr, "%d inputs written to %s\n", written, dir);
    std::exit(0);
}

// One input of a run: its first byte (the targets choose their reader and options by it), the
// bytes behind it, and the whole input. The arrays are copies, ended by a zero as the readers'
// inputs always are.
struct TFuzzInput {
    uint8_t mode = 0;
    QByteArray rest;
    QByteArray whole;
};

// A target's entry points: LLVMFuzzerInitialize writes the starting corpus made by make when
// asked (above); LLVMFuzzerTestOneInput gives every input but the empty one to run, a
// void(const TFuzzInput&).
#define VORNEX_FUZZ_TARGET(make, run)                                                             \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                            \
    {                                                                                             \
        WriteCorpusIfAsked(&make);                                                                \
        return 0;                                                                                 \
    }                                                                                             \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                       \
    {                                                                                             \
        if (size == 0)                                                                            \
            return 0;                                                                             \
        const QByteArray whole(reinterpret_cast<const char*>(data), qsizetype(size));             \
        run(TFuzzInput{data[0], whole.mid(1), whole});                                            \
        return 0;                                                                                 \
    }

// The zlib stream of data in stored blocks (what deflate writes at level 0), made by hand: as
// much work as copying the bytes, where deflating them on every run would cost most of a run.
inline QByteArray StoredZlib(const QByteArray& data)
{
    constexpr qsizetype Block = 65535;
    QByteArray out;
    out.reserve(data.size() + data.size() / Block * 5 + 11);
    out.append("\x78\x01", 2);
    qsizetype pos = 0;
    do {
        const qsizetype n = std::min(Block, data.size() - pos);
        const char head[5] = {char(pos + n == data.size() ? 1 : 0), char(n & 0xFF), char(n >> 8), char(~n & 0xFF),
                              char((~n >> 8) & 0xFF)};
        out.append(head, 5);
        out.append(data.constData() + pos, n);
        pos += n;
    } while (pos < data.size());
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                                uInt(data.size()));
    const char tail[4] = {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
    out.append(tail, 4);
    return out;
}

// A few code texts as the play pages and the web filter hand them over.
inline std::vector<QString> SampleCodeTexts()
{
    QString jingcai, plain, tickets;
    for (int i = 0; i < 40; ++i) {
        QString code;
        for (int m = 0; m < 8; ++m)
            code += QLatin1Char("310#"[(i * 7 + m * 3) % 4]);
        jingcai += code + QStringLiteral(":%1\r\n").arg(1 + i % 5);
        plain += code.left(6) + QStringLiteral("\r\n");
        tickets += (i ? QStringLiteral(",") : QString()) + code.left(3);
    }
    return {jingcai, plain, tickets, QStringLiteral("3"),
            QStringLiteral("[胜平负]110523002=0,110524001=3|2*1_2\r\n"),
            QStringLiteral("周一001:3,1/周一002:0\r\n")};
}
