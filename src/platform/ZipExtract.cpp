/*
 * Reads the whole package into memory and unpacks it in two passes. The first walks the central
 * directory, checks names, methods and sizes, and collects the entries; the second finds each
 * entry's data through its local header, unpacks it, compares size and checksum, and writes the
 * file. A bad name therefore stops the work before the target folder is touched, while a failure
 * in the second pass leaves files already written in place.
 */
#include "platform/ZipExtract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>
#include <zlib.h>

namespace {
// Zip numbers are little-endian: the bytes 50 4B 05 06 read as 0x06054b50. The caller has to make
// sure that four bytes exist at this offset.
quint32 u32(const QByteArray& d, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 u16(const QByteArray& d, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

struct Entry {
    QString name;
    quint16 method = 0;
    quint32 crc = 0;
    quint32 packed = 0;
    quint32 size = 0;
    quint32 local = 0;
};

bool inflateRaw(const QByteArray& in, quint32 size, QByteArray* out)
{
    out->resize(size);
    z_stream zs{};
    // Negative window bits select a raw deflate stream, as zip entries hold it, without zlib
    // header or trailer.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out->data());
    zs.avail_out = uInt(size);
    const int rc = inflate(&zs, Z_FINISH);
    // Success needs both the end of the stream and exactly the declared size; a stream that would
    // give more stops at the full buffer and fails.
    const bool ok = rc == Z_STREAM_END && zs.total_out == size;
    inflateEnd(&zs);
    return ok;
}
}

bool IsSafeZipEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))   // a drive letter
        return false;
    if (name.contains(QChar(0)))
        return false;
    // Backslashes count as separators, so "a\..\b" is refused, while "a..b" passes because no
    // whole part equals "..".
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool ExtractZip(const QString& zipFile, const QString& destDir, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile file(zipFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(zipFile));
    const QByteArray data = file.readAll();

    // End of central directory: the last signature within the trailing comment's reach.
    qsizetype eocd = -1;
    // The end record is at least 22 bytes and its comment at most 65535. Data shorter than 22
    // bytes starts the loop below zero and ends as "not a zip package".
    for (qsizetype at = data.size() - 22; at >= 0 && at >= data.size() - 22 - 65535; --at)
        if (u32(data, at) == 0x06054b50u) {
            eocd = at;
            break;
        }
    if (eocd < 0)
        return fail(QStringLiteral("not a zip package"));
    const quint16 count = u16(data, eocd + 10);
    qsizetype at = u32(data, eocd + 16);

    std::vector<Entry> entries;
    for (quint16 i = 0; i < count; ++i) {
        if (at + 46 > data.size() || u32(data, at) != 0x02014b50u)
            return fail(QStringLiteral("damaged central directory"));
        Entry e;
        e.method = u16(data, at + 10);
        e.crc = u32(data, at + 16);
        e.packed = u32(data, at + 20);
        e.size = u32(data, at + 24);
        const quint16 nameLen = u16(data, at + 28), extraLen = u16(data, at + 30), commentLen = u16(data, at + 32);
        e.local = u32(data, at + 42);
        // Checked before mid(), which would quietly return a shorter name.
        if (at + 46 + nameLen > data.size())
            return fail(QStringLiteral("damaged central directory"));
        e.name = QString::fromUtf8(data.mid(at + 46, nameLen));
        if (!IsSafeZipEntryName(e.name))
            return fail(QStringLiteral("refused entry outside the folder: %1").arg(e.name));
        if (e.method != 0 && e.method != 8)
            return fail(QStringLiteral("unsupported compression in %1").arg(e.name));
        // All bits set means that the real value is in a zip64 field, which is not read here.
        if (e.packed == 0xFFFFFFFFu || e.size == 0xFFFFFFFFu || e.local == 0xFFFFFFFFu)
            return fail(QStringLiteral("unsupported large entry %1").arg(e.name));
        entries.push_back(e);
        // The next record follows the variable parts: a name of 9 bytes without extra data or
        // comment moves on by 55.
        at += 46 + nameLen + extraLen + commentLen;
    }

    const QDir dest(destDir);
    if (!dest.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create %1").arg(destDir));
    for (const Entry& e : entries) {
        const QString target = QDir::cleanPath(dest.absoluteFilePath(e.name));
        if (e.name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return fail(QStringLiteral("cannot create %1").arg(target));
            continue;
        }
        const qsizetype lh = e.local;
        if (lh + 30 > data.size() || u32(data, lh) != 0x04034b50u)
            return fail(QStringLiteral("damaged entry %1").arg(e.name));
        // The local header has name and extra lengths of its own, which may differ from the
        // central ones, so the data start is worked out from these.
        const qsizetype start = lh + 30 + u16(data, lh + 26) + u16(data, lh + 28);
        if (start + qsizetype(e.packed) > data.size())
            return fail(QStringLiteral("damaged entry %1").arg(e.name));
        const QByteArray packed = data.mid(start, e.packed);
        QByteArray content;
        if (e.method == 0)
            content = packed;
        else if (!inflateRaw(packed, e.size, &content))
            return fail(QStringLiteral("damaged entry %1").arg(e.name));
        // For a stored entry this is the first comparison of packed and declared size.
        if (quint32(content.size()) != e.size
            || crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())) != e.crc)
            return fail(QStringLiteral("checksum mismatch in %1").arg(e.name));
        // Packages need not list their folders, so the parents of each file are made here; a
        // failure shows when the file is opened.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The content goes to a temporary file that replaces the target on commit, so a failed
        // write keeps an existing file.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
            return fail(QStringLiteral("cannot write %1").arg(target));
    }
    return true;
}
