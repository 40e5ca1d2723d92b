#include "base/net/CodeDownload.h"
#include "base/wire/DcFun.h"
#include "platform/AnsiCodec.h"

#include <QBuffer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <zlib.h>

namespace {

QString longCodeText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("3%1#0|2*1_%2\r\n").arg(i % 10).arg(i);
    return text;
}

// Lets the process map only `spare` bytes more than it has mapped now; allocations beyond fail.
void LimitAddressSpace(rlim_t spare)
{
    QFile status(QStringLiteral("/proc/self/status"));
    rlim_t mapped = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                mapped = rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    if (mapped == 0)
        std::_Exit(2);
    const rlimit limit{mapped + spare, mapped + spare};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(3);
}

} // namespace

TEST(Codec, PackedFormsRoundTrip)
{
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("周一001:3,1/周一002:0\r\n"),
        longCodeText(500),
    };
    for (const QString& t : texts) {
        EXPECT_EQ(DecodeCodeText(EncodeCodeText(t)), t);
        EXPECT_EQ(ZipBase64Decode(ZipBase64Encode(t)), t);
    }
    EXPECT_EQ(EncodeCodeText(QString()), QString());
    EXPECT_EQ(DecodeCodeText(QString()), QString());

    // The twice-packed form really is zlib(zlib(bytes)).
    QByteArray outer, inner, bytes;
    ASSERT_TRUE(Base64DecodeLoose(EncodeCodeText(texts[1]).toLatin1(), outer));
    ASSERT_TRUE(ZipInflate(outer, inner));
    ASSERT_TRUE(ZipInflate(inner, bytes));
    EXPECT_EQ(bytes, ToAnsi(texts[1]));
}

// What the packed forms hold, read with plain zlib as any peer reads them: Base64 of a stored
// zlib stream around a deflated one, for an inner stream of one block, of several, and of a
// whole number of 65535-byte blocks, and for GBK text whose first non-ASCII character lies far
// behind its start.
TEST(Codec, PackedFormsInflateWithPlainZlib)
{
    // zlib's own inflate of a whole stream; nothing behind its end.
    const auto zlibInflate = [](const QByteArray& stream, QByteArray& out) {
        z_stream zs{};
        if (inflateInit(&zs) != Z_OK)
            return false;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
        zs.avail_in = uInt(stream.size());
        out.clear();
        int rc = Z_OK;
        char buf[65536];
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(buf);
            zs.avail_out = sizeof buf;
            rc = inflate(&zs, Z_NO_FLUSH);
            out.append(buf, qsizetype(sizeof buf - zs.avail_out));
        }
        inflateEnd(&zs);
        return rc == Z_STREAM_END && zs.avail_in == 0;
    };
    const auto unpackWithZlib = [&](const QString& packed, QByteArray& bytes) {
        QByteArray outer, inner;
        ASSERT_TRUE(Base64DecodeLoose(packed.toLatin1(), outer));
        ASSERT_TRUE(zlibInflate(outer, inner));
        // The outer stream stores the inner one: header 78 01, then stored blocks.
        ASSERT_EQ(outer.left(3), QByteArray::fromHex(inner.size() <= 65535 ? "780101" : "780100"));
        ASSERT_TRUE(zlibInflate(inner, bytes));
    };

    std::mt19937 rng(7);
    QByteArray noise;
    for (int i = 0; i < 400000; ++i)
        noise.append("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[rng() % 64]);
    // The shortest prefix of the noise whose inner stream is exactly one full block.
    const auto innerSize = [&](qsizetype n) { return ZipDeflate(noise.left(n), 1).size(); };
    qsizetype lo = 1, hi = noise.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (innerSize(mid) < 65535)
            lo = mid + 1;
        else
            hi = mid;
    }
    qsizetype wholeBlock = 0;
    for (qsizetype n = lo; n < lo + 400 && !wholeBlock; ++n)
        if (innerSize(n) == 65535)
            wholeBlock = n;
    ASSERT_GT(wholeBlock, 0);

    const QByteArray texts[] = {
        QByteArray("3"), longCodeText(300).toLatin1(), longCodeText(30000).toLatin1(),
        noise.left(wholeBlock), noise.left(2 * wholeBlock), noise,
    };
    for (const QByteArray& bytes : texts) {
        const QString text = QString::fromLatin1(bytes);
        const QString packed = EncodeCodeText(text);
        QByteArray back;
        unpackWithZlib(packed, back);
        EXPECT_EQ(back, bytes) << bytes.size();
        EXPECT_EQ(DecodeCodeText(packed), text) << bytes.size();
    }
    const QString gbk = longCodeText(30000) + QStringLiteral("周一001:3,1/周一002:0\r\n") + longCodeText(10);
    QByteArray back;
    unpackWithZlib(EncodeCodeText(gbk), back);
    EXPECT_EQ(back, ToAnsi(gbk));
    EXPECT_EQ(DecodeCodeText(EncodeCodeText(gbk)), gbk);
    EXPECT_EQ(DecodeCodeFile(EncodeCodeFile(gbk)), gbk);
    QByteArray file;
    ASSERT_TRUE(zlibInflate(EncodeCodeFile(gbk), file));
    EXPECT_EQ(file, EncodeCodeText(gbk).toLatin1());
    ASSERT_TRUE(zlibInflate(ZipDeflate(ToAnsi(gbk)), back));
    EXPECT_EQ(back, ToAnsi(gbk));
}

// Streams written by zlib itself, at every level, read back.
TEST(Codec, ReadsStreamsOfPlainZlib)
{
    const QByteArray bytes = ToAnsi(longCodeText(3000) + QStringLiteral("周一001:3,1\r\n"));
    for (int level : {0, 1, 6, 9}) {
        uLongf size = compressBound(uLong(bytes.size()));
        QByteArray stream(qsizetype(size), '\0');
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                            reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), level),
                  Z_OK);
        stream.truncate(qsizetype(size));
        QByteArray out;
        EXPECT_TRUE(ZipInflate(stream, out)) << level;
        EXPECT_EQ(out, bytes) << level;
        EXPECT_EQ(ZipBase64Decode(QString::fromLatin1(Base64EncodeLines(stream))), FromAnsi(bytes)) << level;
    }
}

// A code text is at most the largest code list any exchange carries.
TEST(Codec, CodeTextsStopAtTheirSizeCap)
{
    QByteArray codes(MaxCodeTextSize, '3');
    const QString atCap = QString::fromLatin1(Base64EncodeLines(ZipDeflate(ZipDeflate(codes, 1), 0)));
    EXPECT_EQ(DecodeCodeText(atCap).size(), MaxCodeTextSize);
    codes.append('3');
    const QString overCap = QString::fromLatin1(Base64EncodeLines(ZipDeflate(ZipDeflate(codes, 1), 0)));
    EXPECT_EQ(DecodeCodeText(overCap), QString());
    EXPECT_EQ(DecodeCodeFile(ZipDeflate(overCap.toLatin1())), QString());
}

TEST(Codec, Base64LinesEveryColumn76AndLooseDecoding)
{
    const QString packed = EncodeCodeText(longCodeText(2000));
    ASSERT_GT(packed.size(), 3 * 78);
    const QStringList lines = packed.split(QStringLiteral("\r\n"));
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76) << "line " << i;
    EXPECT_LE(lines.last().size(), 76);
    EXPECT_EQ(packed.count(QLatin1Char('\n')), packed.count(QStringLiteral("\r\n")));

    // Line breaks removed, changed to LF or anywhere else do not matter.
    EXPECT_EQ(DecodeCodeText(QString(packed).remove(QStringLiteral("\r\n"))), longCodeText(2000));
    EXPECT_EQ(DecodeCodeText(QString(packed).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))), longCodeText(2000));
    QString spaced = QString(packed).remove(QStringLiteral("\r\n"));
    for (int i = 5; i < spaced.size(); i += 7)
        spaced.insert(i, QLatin1Char(' '));
    EXPECT_EQ(DecodeCodeText(spaced), longCodeText(2000));

    // 57 bytes make exactly 76 characters, which end with CR LF as well.
    EXPECT_EQ(Base64EncodeLines(QByteArray(57, 'x')).size(), 78);
    EXPECT_TRUE(Base64EncodeLines(QByteArray(57, 'x')).endsWith("\r\n"));
    EXPECT_EQ(Base64EncodeLines(QByteArray(54, 'x')).size(), 72);
    EXPECT_EQ(Base64EncodeLines(QByteArray(58, 'x')).size(), 82);
    EXPECT_EQ(Base64EncodeLines("ab"), QByteArray("YWI="));
    // Every length and padding case agrees with plain Base64 once the breaks are removed.
    QByteArray bytes;
    for (int n = 0; n < 240; ++n, bytes.append(char(n * 37))) {
        const QByteArray lines = Base64EncodeLines(bytes);
        EXPECT_EQ(QByteArray(lines).replace("\r\n", ""), bytes.toBase64()) << n;
        QByteArray back;
        ASSERT_TRUE(Base64DecodeLoose(lines, back));
        EXPECT_EQ(back, bytes);
    }
}

// Every character outside the alphabet is skipped wherever it stands, also inside a run of
// alphabet characters long enough to be decoded as a block.
TEST(Codec, ForeignCharactersSkippedInsideLongRuns)
{
    const QString text = longCodeText(300);
    const QString packed = QString(EncodeCodeText(text)).remove(QStringLiteral("\r\n"));
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    std::vector<char16_t> foreign = {0x100 + u'A', 0x100 + u'/', 0x4E2D, 0xFF30, 0x8000 + u'z'};
    for (char16_t c = 0; c < 256; ++c)
        if (!alphabet.contains(QChar(c)))
            foreign.push_back(c);
    for (const char16_t c : foreign) {
        for (qsizetype at : {qsizetype(0), qsizetype(77), packed.size() / 2 + 13}) {
            QString withForeign = packed;
            withForeign.insert(at, QChar(c));
            ASSERT_EQ(DecodeCodeText(withForeign), text) << int(c) << " at " << at;
        }
    }
}

TEST(Codec, BadPackedTextGivesEmptyText)
{
    const QString good = EncodeCodeText(QStringLiteral("310#\r\n"));
    QString flipped = good;
    flipped[10] = flipped[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString notZlib = QString::fromLatin1(Base64EncodeLines("plain text, not a zlib stream"));
    const QString onceOnly = ZipBase64Encode(QStringLiteral("310#"));
    const QString cases[] = {
        QStringLiteral("!!!!"), QStringLiteral("A"), QStringLiteral("===="), notZlib,
        good.left(good.size() / 2), flipped, onceOnly, QStringLiteral("中文"),
    };
    for (const QString& c : cases) {
        EXPECT_EQ(DecodeCodeText(c), QString()) << c.toStdString();
        if (c != onceOnly) {
            EXPECT_EQ(ZipBase64Decode(c), QString()) << c.toStdString();
        }
    }
}

TEST(Codec, InflateStopsAtTheSizeCap)
{
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray packed = ZipDeflate(zeros);
    QByteArray out;
    EXPECT_FALSE(ZipInflate(packed, out, (1 << 20) - 1));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(ZipInflate(packed, out, 1 << 20));
    EXPECT_EQ(out, zeros);
    // Bytes behind a complete stream are ignored; a cut stream is not complete.
    EXPECT_TRUE(ZipInflate(packed + "junk", out));
    EXPECT_FALSE(ZipInflate(packed.left(packed.size() - 1), out));
    EXPECT_FALSE(ZipInflate(QByteArray(), out));
}

// Deflate's greatest ratio is 1032 to 1: zlib's best stream of zeros (1027 to 1) still inflates.
TEST(Codec, StreamsNearTheGreatestRatioInflate)
{
    const QByteArray zeros(10 << 20, '\0');
    uLongf size = compressBound(uLong(zeros.size()));
    QByteArray stream(qsizetype(size), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(zeros.constData()),
                        uLong(zeros.size()), 9),
              Z_OK);
    stream.truncate(qsizetype(size));
    ASSERT_GT(zeros.size() / stream.size(), 1024);
    QByteArray out;
    EXPECT_TRUE(ZipInflate(stream, out));
    EXPECT_EQ(out, zeros);
}

// A body of 44 bytes whose stored block claims 65,312 bytes: refused at the cost of what 44 bytes
// can inflate to, not of the largest code file (60 MB): read with 16 MiB of address space to spare.
TEST(CodecDeathTest, ShortStreamClaimingALongBlockTakesLittleRoom)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory does not fit an address space limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's own memory does not fit an address space limit";
#endif
#endif
    const QByteArray body =
        QByteArray::fromBase64("eAEBIP/fAGVCRGBBRUFEei8zZ0IsUUVBQS92OHpBREFOQisAQXhRPZovCXI=");
    ASSERT_EQ(body.size(), 44);
    EXPECT_EXIT(
        {
            LimitAddressSpace(16 << 20);
            QByteArray out;
            const bool refused = DecodeCodeFile(body).isEmpty() && !ZipInflate(body, out);
            std::_Exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Digests, KnownValues)
{
    EXPECT_EQ(StrSha1Hex(QStringLiteral("abc")), QStringLiteral("9F04F41A848514162050E3D68C1A7ABB441DC2B5"));
    EXPECT_EQ(Utf8Md5Hex(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(Utf8Md5Hex(QStringLiteral("中")), QStringLiteral("AED1DFBC31703955E64806B799B67645"));
    EXPECT_EQ(StrMd5Hex(QStringLiteral("中")), QStringLiteral("5301DA37E5FFCA1823A5CEF67488D4BF"));

    // The check text of zero bytes; the stream digest starts at the position and rewinds.
    QByteArray empty;
    QBuffer none(&empty);
    none.open(QIODevice::ReadOnly);
    EXPECT_EQ(StrSha1Hex(StreamSha256Hex(none)), QStringLiteral("9F5D387783B06A2CC5279C518AB94E817390B846"));
    QByteArray data("xxabc");
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    buf.seek(2);
    EXPECT_EQ(StreamSha256Hex(buf), QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
    EXPECT_EQ(buf.pos(), 0);
}

TEST(Helpers, FindCharPosAndNumbers)
{
    struct Case { QChar ch; const char* text; int start; bool right; int want; };
    const Case cases[] = {
        {'a', "banana", 1, false, 2}, {'a', "banana", 3, false, 4}, {'a', "banana", 7, false, 0},
        {'a', "banana", 6, true, 6},  {'a', "banana", 5, true, 4},  {'b', "banana", 9, true, 1},
        {'x', "banana", 6, true, 0},  {'a', "", 1, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCharPos(c.ch, QString::fromLatin1(c.text), c.start, c.right), c.want)
            << c.text << " " << c.start << " " << c.right;

    EXPECT_EQ(StrToIntNoComma(QStringLiteral("1,234,567")), 1234567);
    EXPECT_EQ(StrToIntNoComma(QStringLiteral("12a")), 0);
    EXPECT_EQ(StrToIntNoComma(QStringLiteral("-3")), -3);
    EXPECT_EQ(StrToIntNoComma(QStringLiteral("99999999999")), 0);
    EXPECT_DOUBLE_EQ(StrToFloatNoComma(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloatNoComma(QStringLiteral("x")), 0.0);
}

// A one-shot HTTP server on loopback that answers every request with the given body.
TEST(CodeDownload, FetchesAndDecodesACodeFile)
{
    const QString text = longCodeText(300);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray body;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, &body] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\nConnection: close\r\n\r\n" + body);
            s->disconnectFromHost();
        });
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/dl/co2/ABC").arg(server.serverPort());

    body = EncodeCodeFile(text);
    EXPECT_EQ(DownloadCodeText(url), text);
    EXPECT_EQ(HttpDownloadCodeText(url), text);

    body = "<html>not found</html>";
    EXPECT_EQ(DownloadCodeText(url), QString());
    server.close();
    EXPECT_EQ(DownloadCodeText(url), QString());
    EXPECT_EQ(HttpDownloadCodeText(url), QString());
}
