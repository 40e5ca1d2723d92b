// A saved plan's code files as the record windows read them: the body of the GET as it arrives
// (ReadCodeFile), then the decoded text through the plan windows' readers: the original
// selection "kind|picks|pass types" (picks by position with the banker marks, the compact
// single-match form, the pass row), the choose-9 selection and its bankers, the code lines, and
// the lines judged against match results into the choose-9 distribution and the code lists, and
// the codes saved in the single-match and choose-9 formats over match ids (the text's first line
// as the record's match ids, the lines behind it as the codes).
// The first byte's bits 0-1 choose how the rest reaches the readers:
//   0: the whole input as the body;
//   1, 2, 3: the rest as the text inside a well-formed code file (stored zlib layers), so that
//      the readers behind the decoder are reached.
// Bits 2-7 give the number of matches (0 to 63) the lines are judged against, past the longest
// code on purpose, and the save formats' kind.
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "api/Records.h"
#include "base/wire/DcFun.h"
#include "lottery/uCodeDis.h"
#include "lottery/uJcCode.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPlanCodeRead.h"
#include "lottery/uPlanRecord.h"
#include "lottery/uR9Code.h"
#include "lottery/uSaveCode.h"

#include <cstdlib>

namespace {

// The layers of a code file around a text (what EncodeCodeFile writes, uncompressed).
QByteArray CodeFileAround(const QByteArray& ansi)
{
    return StoredZlib(Base64EncodeLines(StoredZlib(StoredZlib(ansi))));
}

// Plan texts of the kinds the windows open, with a match count byte ahead.
const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    std::vector<QString> texts = SampleCodeTexts();
    texts.push_back(QStringLiteral("SPF|0=3/1$1=0,2=7,3=3/1/0|2*1,3*1"));
    texts.push_back(QStringLiteral("DC|3(31)0(310)1|2*1"));
    texts.push_back(QStringLiteral("3,#,1$#,0,0,3,1,0,3,3,1,0,#,#|x"));
    texts.push_back(QStringLiteral("3310#1#0#3103##:2\r\n31##03##1#301##\r\n\r\n  *3x1:0\n"));
    texts.push_back(QStringLiteral("0=3/T,1=1/0/F,2=0/F"));
    for (const QString& text : texts) {
        const int matches = 14;
        inputs.push_back(EncodeCodeFile(text));
        inputs.push_back(QByteArray(1, char(matches << 2 | 1)) + TextToAnsiFast(text));
    }
    // The codec test's body of 44 bytes whose stored block claims 65,312.
    inputs.push_back(QByteArray::fromBase64("eAEBIP/fAGVCRGBBRUFEei8zZ0IsUUVBQS92OHpBREFOQisAQXhRPZovCXI="));
    return inputs;
}

void ReadSelection(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('|'));
    (void)PlanCodeRead::CompactItems(parts[0]);
    (void)PlanCodeRead::NameValues(MarkDanTuoItems(parts.size() == 1 ? parts[0] : parts[1]));
    if (parts.size() > 2)
        (void)PlanCodeRead::PassRowText(parts[2]);
    QString rest;
    (void)MergeDanTuoCode(parts[0], rest);
    (void)SelectionToDanTuoText(text);
    (void)PlanRecordText::CountPickedMatches(text);
}

void JudgeLines(const QString& text, int matches)
{
    const QStringList lines = PlanCodeRead::CodeLines(text);
    std::vector<int> kj;
    for (int k = 0; k < matches; ++k)
        kj.push_back("310*"[k % 4] == '*' ? -1 : "310*"[k % 4] - '0');
    for (const QString& line : lines) {
        const TR9LineHits h = JudgeR9Line(line, kj);
        if (h.right > h.picks || h.wrongPos > std::min<int>(matches, MaxCodeLen))
            std::abort();
    }
    (void)R9CodeDistribution(lines, kj, matches);
    // The code lists the windows fill from the same text.
    TJcCode jc;
    if (jc.Text(text)) {
        TCodeDisTable dis;
        CalcCodeDis(jc.AllCodes(), matches, dis);
    }
    TR9Code r9;
    (void)r9.Text(text);
}

// What saving a plan's codes writes: the record's match ids into every single-match format, the
// code lines merged into choose-9 compound codes.
void SaveCodes(const QString& text, int variant)
{
    const qsizetype eol = text.indexOf(u'\n');
    const QString ids = text.left(eol);
    const QString codes = eol < 0 ? QString() : text.mid(eol + 1);
    const int kind = 1 + variant % 3;
    (void)FormatDcSpfCodes(codes, ids, kind);
    (void)FormatDcSfCodes(codes, ids, kind);
    (void)FormatDcBfCodes(codes, ids, kind);
    QStringList lines = PlanCodeRead::CodeLines(codes);
    (void)MergeCodesToCompound(lines, variant % 2, variant % 5);
}

void Run(const TFuzzInput& in)
{
    TApiGetReply reply;
    reply.ok = true;
    reply.status = 200;
    reply.body = in.mode & 3 ? CodeFileAround(in.rest) : in.whole;
    const TPlanCodeResult result = Records::ReadCodeFile(reply);
    if (result.ok == result.text.isEmpty())
        std::abort();
    // A well-formed file gives its text back whole.
    if ((in.mode & 3) && !in.rest.isEmpty() && result.text != AnsiToTextFast(in.rest))
        std::abort();
    if (!result.ok)
        return;
    ReadSelection(result.text);
    JudgeLines(result.text, in.mode >> 2);
    SaveCodes(result.text, in.mode >> 2);
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)
