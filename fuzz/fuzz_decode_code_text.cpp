// Packed code texts and code files from outside, and the code-list readers behind them. The
// first byte's bits 0-1 choose how the rest reaches the decoders:
//   0: the whole input as it arrives: as a packed text, a code file and a once-packed text;
//   1: the rest as the inner zlib stream of a packed text (the second inflate is reached);
//   2: the rest as the text itself inside a packed text, which must give it back unchanged;
//   3: the rest as the text itself inside a code file, which must give it back unchanged.
// The layers built around the rest are stored (uncompressed) zlib streams, so a run costs
// little more than reading the text. Every text that decodes goes to the code-list readers
// (the lists' text forms, comma lists, the save formats), bits 2-7 choosing a save format.
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "base/wire/DcFun.h"
#include "lottery/uJcCode.h"
#include "lottery/uR9Code.h"
#include "lottery/uSaveCode.h"

namespace {

const QString kNumbers = QStringLiteral("12,20,35,41,7,9,101,3");
const QString kJcIds = QStringLiteral("110523002,110523003,110524001,110524002,110525007,110525008");
const QString kHandicaps = QStringLiteral("-1,0,+1,2,-2,0");

QByteArray Packed(const QByteArray& inner)
{
    return Base64EncodeLines(StoredZlib(inner));
}

const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    for (const QString& text : SampleCodeTexts()) {
        // As they arrive: the packed text, a code file, the once-packed form.
        inputs.push_back(EncodeCodeText(text).toLatin1());
        inputs.push_back(EncodeCodeFile(text));
        inputs.push_back(ZipBase64Encode(text).toLatin1());
        // Mode bytes: the inner layer (a zlib stream) and the plain text, in both containers.
        inputs.push_back(QByteArray(1, '\x01') + ZipDeflate(TextToAnsiFast(text)));
        inputs.push_back(QByteArray(1, '\x02') + TextToAnsiFast(text));
        inputs.push_back(QByteArray(1, '\x0F') + TextToAnsiFast(text));
    }
    return inputs;
}

// The lists read every text; one save format a run (which one and its kind from the rest of
// the first byte, 0 to 63), as the formats cost most of a run.
void ReadCodes(const QString& text, int choice)
{
    TJcCode jc;
    (void)jc.Text(text);
    (void)jc.Text();
    TDcCode dc;
    (void)dc.Fill(text, text);
    (void)dc.Text();
    TR9Code r9;
    ForEachTextLine(text, [&r9](QStringView line) { (void)r9.AddSelfStr(line.toString()); });
    (void)SplitCodeList(text);
    (void)IsAllRqCode(text);
    const int variant = choice / 6;
    switch (choice % 6) {
    case 0: (void)FormatDcSpfCodes(text, kNumbers, 1 + variant % 3); break;
    case 1: (void)FormatDcSfCodes(text, kNumbers, 1 + variant % 3); break;
    case 2: (void)FormatDcBfCodes(text, kNumbers, 1 + variant % 3); break;
    case 3:
        // A one-line text with "(" is a compound code, expanded into every single code it
        // stands for: exponential in its length by design.
        if (!text.contains(u'('))
            (void)CodesToArrowText(text, kNumbers);
        break;
    case 4: {
        // Every kind but 3, which repeats a code by its multiple.
        static constexpr int jcKinds[8] = {0, 1, 2, 4, 5, 6, 7, 8};
        (void)FormatJcCodes(kJcIds, kHandicaps, jcKinds[variant % 8], 2, 1 + variant % 2, text);
        break;
    }
    default:
        (void)jc.GetSaveCode(kJcIds, 0, 1, 2);   // one line per code (types 2 and 3 repeat by multiple)
        break;
    }
}

void Run(const TFuzzInput& in)
{
    const QByteArray& bytes = in.whole;
    const QByteArray& rest = in.rest;
    const int choice = in.mode >> 2;
    switch (in.mode & 3) {
    case 0:
        for (const QString& text : {DecodeCodeText(QString::fromLatin1(bytes)), DecodeCodeFile(bytes),
                                    ZipBase64Decode(QString::fromLatin1(bytes))})
            if (!text.isEmpty())
                ReadCodes(text, choice);
        break;
    case 1:
        ReadCodes(DecodeCodeText(QString::fromLatin1(Packed(rest))), choice);
        break;
    case 2:
    case 3: {
        const QByteArray packed = Packed(StoredZlib(rest));
        const QString text = (in.mode & 3) == 2 ? DecodeCodeText(QString::fromLatin1(packed))
                                                : DecodeCodeFile(StoredZlib(packed));
        // Decoded a piece at a time, the text is the one decoding the bytes at once gives.
        if (text != AnsiToTextFast(rest))
            std::abort();
        ReadCodes(text, choice);
        break;
    }
    }
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)
