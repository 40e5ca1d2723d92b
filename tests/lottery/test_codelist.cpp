// Code lists: paging, text forms, removal, export texts and replay summaries.
#include "lottery/uDcCode.h"
#include "lottery/uJcCode.h"
#include "lottery/uR9Code.h"
#include "platform/AnsiCodec.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <numeric>
#include <random>

namespace {

QString Lines(const QStringList& lines)
{
    QString s;
    for (const QString& l : lines)
        s += l + "\r\n";
    return s;
}

// n codes "3", "1", ... of one position.
void FillCodes(TDcCode& list, int n)
{
    QStringList codes;
    for (int i = 0; i < n; ++i)
        codes << QString::number(i % 2 ? 1 : 3);
    list.SetText(codes.join('\n'));
}

struct Paging {
    int page, count, start, end;
};

Paging PagingOf(const TDcCode& l)
{
    return {l.CurCodePage(), l.PageCount(), l.CurStart(), l.CurEnd()};
}

void ExpectPaging(const TDcCode& l, Paging want, const char* what)
{
    const Paging got = PagingOf(l);
    EXPECT_EQ(got.page, want.page) << what;
    EXPECT_EQ(got.count, want.count) << what;
    EXPECT_EQ(got.start, want.start) << what;
    EXPECT_EQ(got.end, want.end) << what;
}

// A match with SPs 2 (away), 3 (draw), 5 (home) and the given result (empty: none yet).
template <typename Items>
auto* AddMatch(Items& items, int index, const QString& result)
{
    auto* it = items.AddItem();
    it->Index = index;
    it->SP[0] = 2;
    it->SP[1] = 3;
    it->SP[3] = 5;
    it->SetKjRes(result);
    return it;
}

} // namespace

TEST(CodeListPaging, ClampsAndRecounts)
{
    TDcCode l;
    EXPECT_EQ(l.PageNum(), 20);
    ExpectPaging(l, {0, 0, 0, 0}, "new list");
    l.SetCurCodePage(1);
    ExpectPaging(l, {0, 0, -20, -1}, "empty list shown");
    EXPECT_FALSE(l.IsHit(0));

    FillCodes(l, 20);
    ExpectPaging(l, {1, 1, 0, 19}, "20 codes");
    FillCodes(l, 1);
    ExpectPaging(l, {1, 2, 0, 19}, "21st code");
    l.SetCurCodePage(5);
    ExpectPaging(l, {2, 2, 20, 20}, "page 5 of 2");
    l.SetCurCodePage(-3);
    ExpectPaging(l, {1, 2, 0, 19}, "page below 1");

    // 45 codes: page 3 shows 40..44.
    FillCodes(l, 24);
    l.SetCurCodePage(3);
    ExpectPaging(l, {3, 3, 40, 44}, "45 codes page 3");

    // PageNum only takes effect at the next recount or page change, and is at least 1.
    l.SetPageNum(10);
    ExpectPaging(l, {3, 3, 40, 44}, "page size stored only");
    l.SetCurCodePage(3);
    ExpectPaging(l, {3, 3, 20, 29}, "page size applied by a page change");
    l.SetPageNum(0);
    EXPECT_EQ(l.PageNum(), 1);
}

TEST(CodeListPaging, DeleteIsPageRelativeAndMovesOffAnEmptiedLastPage)
{
    TDcCode l;
    l.SetPageNum(10);
    QStringList codes;
    for (int i = 0; i < 21; ++i)
        codes << QString("%1").arg(i % 3 == 0 ? "3" : i % 3 == 1 ? "1" : "0");
    l.SetText(codes.join("\r\n"));
    l.SetcodeBonus("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");

    l.SetCurCodePage(2);
    l.Delete(0);  // absolute index 10
    ASSERT_EQ(l.Count(), 20);
    EXPECT_EQ(l.Bonus(10), 11);
    ExpectPaging(l, {2, 2, 10, 19}, "after deleting on page 2");

    // 21 codes again: page 3 holds one code; deleting it moves back to page 2.
    l.Text("3");
    l.SetCurCodePage(3);
    ExpectPaging(l, {3, 3, 20, 20}, "last page of one code");
    l.Delete(0);
    ExpectPaging(l, {2, 2, 10, 19}, "after deleting the only code of the last page");

    // Indices outside the list are ignored.
    for (int bad : {-1, 10, 1000}) {
        l.Delete(bad);
        l.Delete2(bad < 0 ? bad : bad + 10);
    }
    EXPECT_EQ(l.Count(), 20);

    // Deleting everything leaves the empty-list paging.
    while (l.Count() > 0)
        l.Delete2(0);
    ExpectPaging(l, {0, 0, -10, -1}, "all deleted");

    // Clear keeps the current page numbers until the next recount.
    FillCodes(l, 15);
    l.SetCurCodePage(2);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.Len, 0);
    EXPECT_EQ(l.PageCount(), 0);
    EXPECT_EQ(l.CurCodePage(), 2);
}

TEST(CodeListText, CommaAndLineFormsShortEntriesAndTheLengthLimit)
{
    TDcCode comma, lines;
    comma.SetText("3#10,#031,3103");
    lines.SetText("3#10\r\n#031\n3103\r\n");
    EXPECT_EQ(comma.Len, 4);
    EXPECT_EQ(comma.GetText(), Lines({"3#10", "#031", "3103"}));
    EXPECT_EQ(lines.GetText(), comma.GetText());
    EXPECT_EQ((*comma.Codes(0))[1], CodeByteNone);
    EXPECT_EQ((*comma.Codes(0))[0], 3);

    // Appends, skips empty entries, fills short entries with "#" and cuts long ones.
    TDcCode l;
    EXPECT_TRUE(l.SetText(""));
    EXPECT_EQ(l.Count(), 0);
    l.SetText("\r\n31\r\n\r\n3\r\n3100\r\n");
    EXPECT_EQ(l.GetText(), Lines({"31", "3#", "31"}));
    const TCode& shortCode = *l.Codes(1);
    for (int k = 1; k < MaxCodeLen; ++k)
        EXPECT_EQ(shortCode[size_t(k)], CodeByteNone) << k;

    // 31 positions are held; a first code of 32 is refused and the list kept.
    const QString c31(31, '3');
    EXPECT_TRUE(l.SetText(c31));
    EXPECT_EQ(l.StringCode(3), c31);
    EXPECT_FALSE(l.SetText(QString(32, '1') + "\r\n31"));
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Len, 31);

    // Score codes: two characters per match, "3A" is the bytes 3 and 17.
    l.Clear();
    l.SetText("3A#10");
    EXPECT_EQ((*l.Codes(0))[1], 17);
    EXPECT_EQ(l.StringCode(0), "3A#10");
    EXPECT_EQ(l.StringCode(1), QString());
    EXPECT_EQ(l.Codes(1), nullptr);

    // Prizes: comma list, bad entries count 0, appended.
    l.SetcodeBonus("1.5,x,");
    l.SetcodeBonus("2");
    ASSERT_EQ(l.FoBonus.size(), 4u);
    EXPECT_EQ(l.FoBonus[0], 1.5);
    EXPECT_EQ(l.FoBonus[1], 0);
    EXPECT_EQ(l.FoBonus[2], 0);
    EXPECT_EQ(l.FoBonus[3], 2);

    // Fill: the service's order of Clear, codes, prizes, page 1.
    l.SetPageNum(1);
    l.Fill("31,10", "4,5");
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Bonus(1), 5);
    ExpectPaging(l, {1, 2, 0, 0}, "filled");
}

// Prizes are read as QStringView::toDouble reads each trimmed entry (0 for no number), to the
// bit: plain decimals take a shorter road, every other form goes through toDouble.
TEST(CodeListText, PrizesReadToTheBitAsToDouble)
{
    QStringList entries = {"1.5",   " 2.25 ", "-3",   "0.125", "007.50", "1.",   ".5",  "1e3",
                           "+4",    "-0",     "0",    "0.1",   "19999.99", "x",  "",    "1.2.3",
                           "12a",   "-",      "nan",  "inf",   "123456789012345", "1234567890123456",
                           "9007199254740993", "0.000000000000001", "0.0000000000000001", "99999999999999.9"};
    std::mt19937 rng(11);
    for (int i = 0; i < 20000; ++i) {
        QString e = QString::number(rng() % 100000000);
        const int fraction = int(rng() % 9);
        if (fraction > 0) {
            e += u'.';
            for (int k = 0; k < fraction; ++k)
                e += QChar(char16_t(u'0' + rng() % 10));
        }
        entries << e;
    }
    TDcCode l;
    l.SetcodeBonus(entries.join(u','));
    ASSERT_EQ(l.FoBonus.size(), size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        bool ok = false;
        const double expected = QStringView(entries[i]).trimmed().toDouble(&ok);
        EXPECT_EQ(std::bit_cast<uint64_t>(l.FoBonus[size_t(i)]), std::bit_cast<uint64_t>(ok ? expected : 0.0))
            << entries[i].toStdString();
    }
}

// Long texts are read in ranges on several threads: the codes and prizes come out in order,
// the same as entry by entry, whichever form and line ends the text has.
TEST(CodeListText, LongTextsReadInRangesKeepEveryEntryInOrder)
{
    std::mt19937 rng(5);
    QStringList codes, prizes;
    for (int i = 0; i < 300'000; ++i) {
        QString c;
        for (int k = 0; k < 7; ++k)
            c += QChar(char16_t("310#"[rng() % 4]));
        codes << c;
        prizes << QString::number(rng() % 100000000 / 1000.0, 'f', 6);   // over 3 M characters
    }
    for (const QString& sep : {QString("\r\n"), QString("\n\n"), QString(", ")}) {
        TDcCode l;
        ASSERT_TRUE(l.Fill(codes.join(sep), prizes.join(',')));
        ASSERT_EQ(l.Count(), codes.size());
        ASSERT_EQ(l.FoBonus.size(), size_t(prizes.size()));
        for (int i = 0; i < codes.size(); i += 997) {
            EXPECT_EQ(l.StringCode(i), codes[i]) << i;
            EXPECT_EQ(l.Bonus(i), prizes[i].toDouble()) << i;
        }
        EXPECT_EQ(l.StringCode(l.Count() - 1), codes.last());
        EXPECT_EQ(l.Bonus(l.Count() - 1), prizes.last().toDouble());
        EXPECT_EQ(l.GetText(), Lines(codes));
    }
}

// Every code byte of a read text is the one the entry's own characters give (CodeCharToByte
// inside the code, "#" beyond it and beyond the first entry's length), whatever the characters,
// the entry lengths, the separators and where in the text an entry lies: near the end, codes
// are made one character at a time, elsewhere sixteen at a time.
TEST(CodeListText, EveryCodeByteAsItsEntryGivesIt)
{
    const auto reference = [](const QString& text, bool commaForm) {
        std::vector<TCode> codes;
        int len = -1;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const char16_t c = i < text.size() ? text[i].unicode() : u'\n';
            if (!(c == u'\r' || c == u'\n' || (commaForm && (c == u',' || c <= u' '))))
                continue;
            if (i > start) {
                if (len < 0)
                    len = int(i - start);
                TCode code;
                code.fill(CodeByteNone);
                for (qsizetype k = 0; k < std::min<qsizetype>(len, i - start); ++k)
                    code[size_t(k)] = CodeCharToByte(text[start + k]);
                codes.push_back(code);
            }
            start = i + 1;
        }
        return codes;
    };
    // Picks, "#", characters below "0" and above 255, and in the comma form blanks of all kinds.
    const QString chars = QStringLiteral("310310#A!") + QChar(0x0133) + QChar(0xFF21);
    std::mt19937 rng(17);
    for (const bool commaForm : {false, true}) {
        for (const int firstLen : {1, 7, 15, 16, 17, 31}) {
            QString text;
            for (int i = 0; i < 3000; ++i) {
                const int len = i == 0 ? firstLen : int(1 + rng() % 35);
                for (int k = 0; k < len; ++k)
                    text += chars[qsizetype(rng() % chars.size())];
                if (commaForm)
                    text += QStringList{",", " ", "\t,", "\r\n", QString(QChar(0)) + ","}[rng() % 5];
                else
                    text += QStringList{"\r\n", "\n", "\r\n\r\n"}[rng() % 3];
            }
            if (commaForm && !text.contains(u','))
                text += u',';
            const std::vector<TCode> want = reference(text, commaForm);
            TDcCode l;
            ASSERT_TRUE(l.SetText(text));
            ASSERT_EQ(l.Len, firstLen);
            ASSERT_EQ(size_t(l.Count()), want.size()) << commaForm << firstLen;
            for (int i = 0; i < l.Count(); ++i)
                ASSERT_EQ(*l.Codes(i), want[size_t(i)]) << commaForm << " " << firstLen << " code " << i;
        }
    }
    // A "," anywhere makes the comma form, in the last characters as much as in the first.
    const QString lines = QString("3103103103103\r\n").repeated(100);
    for (const qsizetype at : {qsizetype(0), qsizetype(40), lines.size() - 3, lines.size()}) {
        TDcCode l;
        l.SetText(QString(lines).insert(at, u','));
        EXPECT_EQ(l.Count(), 100 + (at > 0 && at < lines.size() - 2 ? 1 : 0)) << at;
    }
}

TEST(JcCodeText, MultiplesAndTheirFallback)
{
    TJcCode l;
    l.SetText("3#1\r\n3#1:5\r\n3#1:x\r\n:7\r\n31#0:0");
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l.MultipleAt(0), 1);
    EXPECT_EQ(l.MultipleAt(1), 5);
    EXPECT_EQ(l.MultipleAt(2), 1);
    EXPECT_EQ(l.MultipleAt(3), 1);  // ":" first: the whole line is the code
    EXPECT_EQ(l.MultipleAt(4), 0);
    EXPECT_EQ(l.Len, 4);
    EXPECT_EQ(l.GetText(), Lines({"3#1#:1", "3#1#:5", "3#1#:1", ":7##:1", "31#0:0"}));

    // A code of more than 31 positions is refused; the others are taken.
    TJcCode big;
    EXPECT_FALSE(big.SetText(QString(32, '3') + ":2\r\n31:4"));
    EXPECT_EQ(big.GetText(), Lines({"31:4"}));

    l.SetMultiple(3);
    EXPECT_EQ(l.FoAmultiple.size(), 5u);
    EXPECT_EQ(l.MultipleAt(4), 3);
    l.Delete2(0);
    EXPECT_EQ(l.FoAmultiple.size(), 4u);
    l.Clear();
    EXPECT_TRUE(l.FoAmultiple.empty());
}

TEST(JcCodeSave, ThreeExportForms)
{
    TJcCode l;
    l.SetText("3#1:2\r\n###:1\r\n#7#:1");
    const QString match = "140224001,140224002,140224003";
    EXPECT_EQ(l.GetSaveCode(match, 0, 99, 2),
              Lines({"[胜平负]140224001=3,140224003=1|2*1_2", "[胜平负]140224002=7|2*1_1"}));
    EXPECT_EQ(l.GetSaveCode(match, 2, 99, 2), Lines({"1001→3,1003→1", "1001→3,1003→1", "", "1002→7"}));
    EXPECT_EQ(l.GetSaveCode(match, 3, 99, 2), Lines({"3#1", "3#1", "###", "#7#"}));
    EXPECT_EQ(l.GetSaveCode(match, 1, 99, 2), QString());
    TDcCode plain;
    plain.SetText("3#1");
    EXPECT_EQ(plain.GetSaveCode(match, 0, 1), QString());
}

// A device that keeps only the number of bytes written and the first and last of them.
class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly); }
    int64_t written = 0;
    QByteArray head, tail;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (head.size() < 64)
            head += QByteArray(data, qsizetype(std::min<qint64>(len, 64 - head.size())));
        tail = QByteArray(data + std::max<qint64>(0, len - 16), qsizetype(std::min<qint64>(len, 16)));
        written += len;
        return len;
    }
};

// Types 2 and 3 repeat a code by its multiple: streamed to a file in GBK as made (the same
// bytes as the text), and a text beyond one string's reach is refused rather than built.
TEST(JcCodeSave, RepeatsAreStreamedAndTheTextIsCapped)
{
    TJcCode l;
    l.SetText("3#1:2\r\n###:1\r\n#7#:1");
    const QString match = "140224001,140224002,140224003";
    for (int type : {0, 2, 3}) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        ASSERT_TRUE(l.WriteSaveCode(file, match, type, 2)) << type;
        EXPECT_EQ(file.data(), ToAnsi(l.GetSaveCode(match, type, 1, 2))) << type;
    }

    // Two codes a billion and a half times each: 15 GB of lines.
    TJcCode big;
    big.SetText("3#1\r\n#70");
    big.SetMultiple(1'500'000'000);
    EXPECT_THROW(big.GetSaveCode(match, 3, 1, 2), std::length_error);
    CountingDevice device;
    ASSERT_TRUE(big.WriteSaveCode(device, match, 3, 2));
    EXPECT_EQ(device.written, int64_t(2) * 1'500'000'000 * 5);
    EXPECT_TRUE(device.head.startsWith("3#1\r\n3#1\r\n"));
    EXPECT_TRUE(device.tail.endsWith("#70\r\n#70\r\n"));
}

// Long codes (the positions past the sixteenth are tested apart), void matches, matches
// without a result and "#" against a count position by position.
TEST(CodeListReplay, HitsOfLongCodesPositionByPosition)
{
    std::mt19937 rng(11);
    for (int len : {5, 16, 17, 24, 31}) {
        TDcItems items;
        QStringList ids;
        QString results;
        for (int m = 0; m < len; ++m) {
            const QString r = QStringList{"3", "1", "0", "*", ""}[int(rng() % 5)];
            AddMatch(items, 100 + m, r);
            ids << QString::number(100 + m);
            results += r.isEmpty() ? QStringLiteral("-") : r;
        }
        QStringList codes;
        std::vector<int> want;
        for (int i = 0; i < 3000; ++i) {
            QString code;
            int hits = 0;
            for (int m = 0; m < len; ++m) {
                // Mostly the result, so that every count from none to all occurs.
                const QChar c = rng() % 3 == 0 ? QChar("310#"[rng() % 4]) : results[m] == '-' || results[m] == '*' ? QChar('3') : results[m];
                code += c;
                hits += c != '#' && (c == results[m] || results[m] == '*');
            }
            codes << code;
            want.push_back(hits);
        }
        TDcCode l;
        l.SetText(codes.join('\n'));
        for (int ftp : {len / 2, len - 2}) {
            l.HitInfo(items, ids.join(','), ftp);
            ASSERT_EQ(l.HitIndex.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(l.HitIndex[i] != 0, want[i] == ftp) << len << " " << codes[int(i)].toStdString();
        }
        // No code hits every position of a list with a match that has no result: the lines are
        // the three highest counts.
        if (!results.contains('-'))
            continue;
        std::vector<int> count(size_t(len) + 1, 0);
        for (int h : want)
            ++count[size_t(h)];
        QStringList lines;
        for (int h = len; h >= 0 && lines.size() < 3; --h)
            if (count[size_t(h)])
                lines << QStringLiteral("命中%1场,共%2注").arg(h).arg(count[size_t(h)]);
        EXPECT_EQ(l.HitInfo(items, ids.join(','), len), Lines(lines)) << len;
    }
}

TEST(CodeListReplay, SummaryLinesWithThePrizeOnlyOnTheFullHitLine)
{
    // Five matches, all home wins; each full-hit code "33333" is priced 5^5 x 1.3 = 4062.5.
    TDcItems items;
    for (int i = 0; i < 5; ++i)
        AddMatch(items, 1000 + i, "3");
    AddMatch(items, 7, "0");  // not in the check
    QStringList codes;
    for (int i = 0; i < 2; ++i)
        codes << "33333";
    for (int i = 0; i < 7; ++i)
        codes << "33331";
    for (int i = 0; i < 20; ++i)
        codes << "33311";
    for (int i = 0; i < 40; ++i)
        codes << "31130";
    TDcCode l;
    l.SetText(codes.join('\n'));
    const QString ids = "1000,1001,1002,1003,1004";
    const QString want = Lines({"命中5场,共2注,奖金:8,125.00元", "命中4场,共7注", "命中3场,共20注"});
    EXPECT_EQ(l.HitInfo(items, ids, 5), want);
    EXPECT_EQ(l.HitInfo(items, ids, 5), want);
    ASSERT_EQ(l.HitIndex.size(), size_t(l.Count()));  // one flag per code after two checks
    l.SetPageNum(1);
    l.SetCurCodePage(2);
    EXPECT_TRUE(l.IsHit(0));
    l.SetCurCodePage(3);
    EXPECT_FALSE(l.IsHit(0));

    // The win/lose check reads the same lines, priced on its own items.
    TDcSfItems sf;
    for (int i = 0; i < 5; ++i)
        AddMatch(sf, 1000 + i, "3");
    EXPECT_EQ(l.HitInfoSF(sf, ids, 5), want);

    // No full hit: no prize text; an unknown id or a match without a result never hits.
    TDcCode miss;
    miss.SetText("3333#\n3303#\n0000#");
    AddMatch(items, 8, "");
    EXPECT_EQ(miss.HitInfo(items, "1000,1001,1002,8,5555", 4), Lines({"命中3场,共1注", "命中2场,共1注", "命中0场,共1注"}));
    EXPECT_FALSE(miss.HitIndex[0]);

    // A void match hits every pick: 5 x 1.3 twice and 2 x 1.3.
    items.Items(0)->SetKjRes("*");
    EXPECT_EQ(miss.HitInfo(items, "1000", 1), Lines({"命中1场,共3注,奖金:15.60元"}));
}

TEST(CodeListReplay, ScoreCodes)
{
    TDcItems items;
    const char* results[] = {"2:1", "胜其他", "延期", ""};
    for (int i = 0; i < 4; ++i) {
        auto* it = AddMatch(items, i + 1, "3");
        it->json = std::make_shared<Json>(Json{{"cbf_rs", results[i]}, {"cbf_s21", "6"}, {"cbf_s3", "4"}});
    }
    TDcCode l;
    l.SetText("213A####\n21#10###\n##3A####\n########\n213A1010");
    // "213A####" hits both picks; "21#10###" and "##3A####" miss the void match; "213A1010" also
    // hits the match without a result. The prize of "213A####" is 6 x 4 x 1.3.
    EXPECT_EQ(l.HitInfoCBF(items, "1,2,3,4", 2),
              Lines({"命中2场,共1注,奖金:31.20元", "命中1场,共1注", "命中0场,共2注"}));
    EXPECT_EQ(l.HitInfoCBF(items, "1,2,3,4", 3),
              Lines({"命中3场,共1注,奖金:0.00元", "命中2场,共1注", "命中1场,共1注"}));
    EXPECT_TRUE(l.HitIndex[4]);
}

TEST(JcCodeReplay, PlainAndHandicapPicksAndBounds)
{
    TJcItems items;
    const char* plain[] = {"3", "1", "*"};
    const char* rq[] = {"0", "1", "*"};
    for (int i = 0; i < 3; ++i) {
        TJcItem* it = AddMatch(items, 0, plain[i]);
        it->SetRqKjRes(rq[i]);
    }
    TJcCode l;
    // Ftp 2: "35#" plain home win and handicap draw; "41#" handicap away win and plain draw;
    // "#53" handicap draw and the void match; "03#" misses both.
    l.SetText("35#:2\r\n41#:1\r\n#53:3\r\n03#:1");
    l.SetcodeBonus("10.25,7,3");
    EXPECT_EQ(l.HitInfo(items, "1,2,3", 2), "总共中奖3注，总奖金36.5元。");
    EXPECT_EQ(std::vector<uint8_t>(l.HitIndex.begin(), l.HitIndex.end()), (std::vector<uint8_t>{1, 1, 1, 0}));
    // Position 0 and ids beyond the list never hit (and nothing outside the list is read).
    EXPECT_EQ(l.HitInfo(items, "1,4", 2), "总共中奖0注，总奖金0元。");
    EXPECT_EQ(l.HitInfo(items, "0,1", 1), "总共中奖1注，总奖金0元。");
}

TEST(R9Code, ImportCheckGbkFileAndNineHits)
{
    TR9Code r;
    EXPECT_EQ(r.AddSelfStr("31*0#1**3#0*#1"), "31#0#1##3#0##1");
    EXPECT_EQ(r.AddSelfStr("31*0#1**3#0*#a"), QString());
    EXPECT_EQ(r.AddSelfStr(""), QString());

    QTemporaryDir dir;
    const QString file = dir.filePath("codes.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ToAnsi("31*0#1**3#0*#1\r\n胜平负 注释\r\n3103#1##3#0##1\r\n31#0#1##3#0##X\r\n"));
    }
    EXPECT_TRUE(r.LoadFromTxtFile(file));
    EXPECT_EQ(r.Len, 14);
    EXPECT_EQ(r.GetText(), Lines({"31#0#1##3#0##1", "3103#1##3#0##1"}));
    EXPECT_TRUE(r.LoadFromTxtFile(dir.filePath("missing.txt")));
    EXPECT_EQ(r.Count(), 2);

    // A plain list takes every line; the GBK comment line decodes to its characters.
    TDcCode plain;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ToAnsi("胜平\r\n31\r\n"));
    }
    plain.LoadFromTxtFile(file);
    ASSERT_EQ(plain.Count(), 2);
    EXPECT_EQ((*plain.Codes(0))[0], CodeCharToByte(QChar(u'胜')));

    TDcItems items;
    const char* res = "31303130313031";
    for (int i = 0; i < 14; ++i)
        AddMatch(items, i, QString(QChar(res[i])));
    // Exactly nine hits win: 9 hits, 7 hits, 7 hits, 14 hits.
    r.Clear();
    r.SetText("313031303#####\n3130313######0\n0000313031####\n31303130313031");
    EXPECT_EQ(r.HitInfo(items, 2000), "总共中奖1注。");
    EXPECT_EQ(std::vector<uint8_t>(r.HitIndex.begin(), r.HitIndex.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
}

// Long arrays are compacted in ranges on several threads: the entries one pass in order keeps,
// with marks as long as the array, shorter (the rest kept) or longer, none set or all set.
TEST(CodeListRemoval, LongArraysCompactedInRangesKeepWhatOnePassKeeps)
{
    std::mt19937 rng(5);
    const size_t n = 300'000;
    std::vector<uint8_t> random(n + 1000), none(n + 1000, 0), all(n + 1000, 1);
    for (uint8_t& m : random)
        m = rng() % 3 == 0;
    for (const std::vector<uint8_t>* marks : {&random, &none, &all}) {
        for (size_t marked : {n, n / 3, n + 1000}) {
            const std::span<const uint8_t> remove(marks->data(), marked);
            TLargeVector<int32_t> numbers(n);
            TLargeVector<TCode> codes(n);
            std::vector<int32_t> want;
            for (size_t i = 0; i < n; ++i) {
                numbers[i] = int32_t(i);
                codes[i].fill(uint8_t(i % 251));
                if (i >= marked || !remove[i])
                    want.push_back(int32_t(i));
            }
            CompactByMarks(numbers, remove);
            CompactByMarks(codes, remove);
            ASSERT_EQ(std::vector<int32_t>(numbers.begin(), numbers.end()), want) << marked;
            ASSERT_EQ(codes.size(), want.size());
            for (size_t j = 0; j < want.size(); ++j)
                ASSERT_EQ(codes[j][30], uint8_t(want[j] % 251)) << j;
        }
    }
}

TEST(CodeListRemoval, BatchMatchesOneByOneReference)
{
    std::mt19937 rng(20261216);
    for (int round = 0; round < 40; ++round) {
        const int n = int(rng() % 120);
        const int len = 1 + int(rng() % 8);
        QStringList lines;
        for (int i = 0; i < n; ++i) {
            QString code;
            for (int k = 0; k < len; ++k)
                code += QChar("310#"[rng() % 4]);
            lines << code + ":" + QString::number(1 + rng() % 9);
        }
        TJcCode batch, ref;
        const int pageNum = 1 + int(rng() % 4);
        for (TJcCode* l : {&batch, &ref}) {
            l->SetPageNum(pageNum);
            l->SetText(lines.join("\r\n"));
        }
        // Prizes and hit flags shorter than the codes, as after a file load.
        const int bonusCount = n ? int(rng() % (n + 1)) : 0;
        QStringList bonus;
        for (int i = 0; i < bonusCount; ++i)
            bonus << QString::number(i);
        const int hitCount = n ? int(rng() % (n + 1)) : 0;
        for (TJcCode* l : {&batch, &ref}) {
            l->SetcodeBonus(bonus.join(','));
            l->HitIndex.clear();
            for (int i = 0; i < hitCount; ++i)
                l->HitIndex.push_back(uint8_t(i % 3 == 0));
            l->SetCurCodePage(1 + int(round % 5));
        }
        const uint32_t salt = rng();
        const auto removes = [&](int i, const TCode& c) { return ((i * 2654435761u) ^ salt ^ c[0]) % 3 == 0; };
        int expected = 0;
        for (int i = n - 1; i >= 0; --i) {
            if (removes(i, *ref.Codes(i))) {
                ref.Delete2(i);
                ++expected;
            }
        }
        EXPECT_EQ(batch.DeleteIf(removes), expected);
        EXPECT_EQ(batch.GetText(), ref.GetText()) << round;
        EXPECT_EQ(std::vector<double>(batch.FoBonus.begin(), batch.FoBonus.end()),
                  std::vector<double>(ref.FoBonus.begin(), ref.FoBonus.end()));
        EXPECT_EQ(std::vector<uint8_t>(batch.HitIndex.begin(), batch.HitIndex.end()),
                  std::vector<uint8_t>(ref.HitIndex.begin(), ref.HitIndex.end()));
        EXPECT_EQ(std::vector<int32_t>(batch.FoAmultiple.begin(), batch.FoAmultiple.end()),
                  std::vector<int32_t>(ref.FoAmultiple.begin(), ref.FoAmultiple.end()));
        const Paging a = PagingOf(batch), b = PagingOf(ref);
        EXPECT_EQ(std::tie(a.page, a.count, a.start, a.end), std::tie(b.page, b.count, b.start, b.end)) << round;
    }

    // Marks shorter than the list keep the rest.
    TDcCode l;
    l.SetText("3,1,0,3");
    const uint8_t marks[] = {1, 0};
    EXPECT_EQ(l.DeleteMarked(marks), 1);
    EXPECT_EQ(l.GetText(), Lines({"1", "0", "3"}));
}

// Long lists are compacted on several threads, range by range; wherever the removed codes
// lie, the kept codes, prizes, hit flags and multiples keep their order.
TEST(CodeListRemoval, LongListsKeepTheirOrderWhereverCodesAreRemoved)
{
    constexpr int n = 200000;
    QStringList lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString code;
        for (int k = 0, v = i; k < 11; ++k, v /= 3)
            code += QChar("310"[v % 3]);
        lines << code + ":" + QString::number(1 + i % 9);
    }
    const QString text = lines.join("\r\n");
    std::mt19937 rng(77);
    std::vector<uint8_t> random(n);
    for (uint8_t& r : random)
        r = rng() % 10 < 6;
    const std::pair<const char*, std::function<bool(int)>> patterns[] = {
        {"six in ten at random", [&](int i) { return random[size_t(i)] != 0; }},
        {"the whole first half", [](int i) { return i < n / 2; }},
        {"all but the last thousand", [](int i) { return i < n - 1000; }},
        {"all but every thousandth", [](int i) { return i % 1000 != 0; }},
        {"the second half only", [](int i) { return i >= n / 2; }},
        {"none", [](int) { return false; }},
        {"all", [](int) { return true; }},
    };
    // Prizes for every code, for part of the list (ending inside a range) and past the codes.
    for (const int prizeCount : {n, 120001, n + 5}) {
        for (const auto& [name, removes] : patterns) {
            SCOPED_TRACE(std::string(name) + ", prizes: " + std::to_string(prizeCount));
            TJcCode list;
            list.SetText(text);
            list.FoBonus.resize(size_t(prizeCount));
            std::iota(list.FoBonus.begin(), list.FoBonus.end(), 0.0);
            list.HitIndex.assign(size_t(n / 3), 0);
            for (size_t i = 0; i < list.HitIndex.size(); ++i)
                list.HitIndex[i] = uint8_t(i % 7 == 0);

            QStringList keptLines;
            std::vector<double> keptPrizes;
            std::vector<uint8_t> keptHits;
            for (int i = 0; i < n; ++i) {
                if (removes(i))
                    continue;
                keptLines << lines[i];
                if (i < prizeCount)
                    keptPrizes.push_back(i);
                if (i < n / 3)
                    keptHits.push_back(list.HitIndex[size_t(i)]);
            }
            for (int i = n; i < prizeCount; ++i)
                keptPrizes.push_back(i);
            TJcCode expected;
            expected.SetText(keptLines.join("\r\n"));

            EXPECT_EQ(list.DeleteIf([&removes = removes](int i, const TCode&) { return removes(i); }), n - keptLines.size());
            ASSERT_EQ(list.Count(), keptLines.size());
            EXPECT_EQ(list.GetText(), expected.GetText());
            EXPECT_EQ(std::vector<int32_t>(list.FoAmultiple.begin(), list.FoAmultiple.end()),
                      std::vector<int32_t>(expected.FoAmultiple.begin(), expected.FoAmultiple.end()));
            EXPECT_EQ(std::vector<double>(list.FoBonus.begin(), list.FoBonus.end()), keptPrizes);
            EXPECT_EQ(std::vector<uint8_t>(list.HitIndex.begin(), list.HitIndex.end()), keptHits);
        }
    }
}

TEST(JcCodeRanges, OutsideRanges)
{
    const QStringList ranges{"10=20", "100=150.5"};
    struct Case {
        double x;
        bool outside;
    } cases[] = {{9.99, true}, {10, false}, {15, false}, {20, false}, {20.01, true},
                 {150.5, false}, {151, true}, {0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(OutsideRanges(ranges, c.x), c.outside) << c.x;
    // Texts that are no number count 0; no ranges: everything is outside.
    EXPECT_FALSE(OutsideRanges({"x=5"}, 3));
    EXPECT_FALSE(OutsideRanges({"=y"}, 0));
    EXPECT_TRUE(OutsideRanges({"=y"}, 0.5));
    EXPECT_TRUE(OutsideRanges({}, 1));
}
