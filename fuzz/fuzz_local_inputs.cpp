// What reaches the client from its own machine: the code files a user imports, the picks a user
// pastes, and the instant-parlay tool's shared blocks (written by another process). The first
// byte's bits 0-2 choose the reader of the rest:
//   0: a jingcai partner-site file (GBK), read as the page's play (bits 3-4: 0 win/draw/lose,
//      1 handicap, 2 mixed), then made into codes over its matches (bit 5: the last match not
//      on the grid) and read by the jingcai code list;
//   1: a choose-9 code file (GBK), loaded from a file into a choose-9 code list, then its
//      distribution;
//   2: the same into a single-match code list;
//   3: a single-match clipboard text (UTF-8) of picks ("310", bit 3: the win/lose picks "30");
//   4-7: the shared blocks: the rest as the type block and as each data block, each cut or
//      padded with zeros to its size (the tool opens only blocks of their size).
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "lottery/uCodeDis.h"
#include "lottery/uJcCode.h"
#include "lottery/uJcImport.h"
#include "lottery/uPastedPicks.h"
#include "lottery/uR9Code.h"
#include "platform/AnsiCodec.h"
#include "platform/GuogMemLayout.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

template <typename D>
QByteArray Block(int size, const D& d)
{
    QByteArray b(size, '\0');
    WriteGuogBlock(std::span<uint8_t>(reinterpret_cast<uint8_t*>(b.data()), size_t(size)), d);
    return b;
}

// Files and blocks as the tests write them.
const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    const auto add = [](int mode, const QByteArray& rest) { inputs.push_back(char(mode) + rest); };
    add(0, ToAnsi(QStringLiteral("  SPF|110523002=3,110524001=1|2*1_5 \r\n\r\nSPF|110523002=0,110525001=3|2*1_1\r\n")));
    add(1 << 3, ToAnsi(QStringLiteral("SPF|110523002[-1]=3,110524001=0,110526001[+1]=0|3*1_2\n")));
    add(2 << 3, ToAnsi(QStringLiteral("SPF|1=3,2=0|2*1_1\nSPF|1=0,2=0|2*1_3\nSPF|1=3,2|2*1_1")));
    add(1, ToAnsi(QStringLiteral("3310#1#0#3103#\r\n31**03##1#301#\r\n\r\n331x031\r\n")));
    add(2, ToAnsi(QStringLiteral("310#1\r\n3#0#0\r\n31003103\r\n")));
    add(3, QStringLiteral("1=31, 2 = 0T,15=310").toUtf8());
    add(3 | 1 << 3, QStringLiteral("3=30T,4=0").toUtf8());
    const QByteArray type = Block(GuogLayout::Type::Size, TGuogTypeData{QStringLiteral("JcGuogMemShareData"),
                                                                        QStringLiteral("http://127.0.0.1:18480")});
    TGuogDcData dc;
    dc.id = 9302;
    dc.ratio = QStringLiteral("38%");
    dc.pass = QStringLiteral("3串1");
    dc.filterType = QStringLiteral("中奖优先");
    dc.hash = QStringLiteral("0123456789abcdef0123456789abcdef");
    dc.matches = QStringLiteral("1,2,3");
    dc.issue = QStringLiteral("26121");
    dc.prize = QStringLiteral("12.50");
    TGuogJcData jc;
    jc.id = 77;
    jc.matches = QStringLiteral("261217001,261217002");
    jc.sp1 = QStringLiteral("1.50/3.20/4.10");
    jc.amountBefore = QStringLiteral("108");
    jc.proxyList = true;
    jc.pass = QStringLiteral("2串1");
    TGuogR9Data r9;
    r9.id = 5;
    r9.issue = QStringLiteral("26001");
    r9.matches = QStringLiteral("1,2,3,4,5,6,7,8,9");
    add(4, type);
    add(4, Block(GuogLayout::Dc::Size, dc));
    add(4, Block(GuogLayout::Jc::Size, jc));
    add(4, Block(GuogLayout::R9::Size, r9));
    return inputs;
}

void ReadJcFile(const QByteArray& bytes, int play, bool dropLast)
{
    const TJcImport import = ParseJcImport(FromAnsi(bytes), play);
    if (!import.ok)
        return;
    if (int(import.matches.size()) > JcImportMaxMatches)
        std::abort();
    QStringList ids;
    for (const TJcImportMatch& m : import.matches)
        ids << m.id;
    if (dropLast && !ids.isEmpty())
        ids.removeLast();
    TJcCode codes;
    (void)codes.Text(JcImportCodeText(import, ids));
}

// The file the code lists read, rewritten for every run: in memory where the system offers a
// folder there (on a disk, truncating the file every run costs most of the run).
const QString& ImportFile()
{
    static const QString name = [] {
        const QString shm = QStringLiteral("/dev/shm");
        static QTemporaryDir dir((QFileInfo(shm).isWritable() ? shm : QDir::tempPath())
                                 + QStringLiteral("/vornex-fuzz-XXXXXX"));
        return dir.filePath(QStringLiteral("import.txt"));
    }();
    return name;
}

void ReadCodeFile(TDcCode& codes, const QByteArray& bytes)
{
    QFile file(ImportFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    if (!codes.LoadFromTxtFile(file.fileName()))
        return;
    TCodeDisTable dis;
    CalcCodeDis(codes.AllCodes(), codes.Len, dis);
    for (int32_t i = 0; i < codes.Count(); ++i)
        (void)codes.StringCode(i);
}

template <typename D>
void ReadBlock(const QByteArray& rest, int size, D (*read)(std::span<const uint8_t>))
{
    QByteArray b = rest.left(size);
    b.append(size - b.size(), '\0');
    (void)read(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.constData()), size_t(size)));
}

void ReadBlocks(const QByteArray& rest)
{
    QByteArray b = rest.left(GuogLayout::Type::Size);
    b.append(GuogLayout::Type::Size - b.size(), '\0');
    const TGuogTypeData t =
        ReadGuogTypeBlock(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())));
    // The tool opens the data block the type block names, of that block's size.
    const int size = GuogBlockSize(t.dataBlock);
    if (GuogToolWindowOf(t.dataBlock) && (size == 0 || GuogHandshakeOffset(t.dataBlock) >= size))
        std::abort();
    (void)GuogCaption(t.dataBlock, 1);
    ReadBlock(rest, GuogLayout::Dc::Size, ReadGuogDcBlock);
    ReadBlock(rest, GuogLayout::Jc::Size, ReadGuogJcBlock);
    ReadBlock(rest, GuogLayout::R9::Size, ReadGuogR9Block);
}

void Run(const TFuzzInput& in)
{
    const QByteArray& rest = in.rest;
    switch (in.mode & 7) {
    case 0: ReadJcFile(rest, (in.mode >> 3 & 3) % 3, in.mode & 0x20); break;
    case 1: {
        TR9Code codes;
        ReadCodeFile(codes, rest);
        break;
    }
    case 2: {
        TDcCode codes;
        ReadCodeFile(codes, rest);
        break;
    }
    case 3: {
        const auto picks = ReadPastedPicks(QString::fromUtf8(rest), in.mode & 8 ? QStringLiteral("30") : QStringLiteral("310"));
        if (picks)
            for (const TPastedPick& p : *picks)
                if (p.picks.isEmpty())
                    std::abort();
        break;
    }
    default: ReadBlocks(rest); break;
    }
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)
