// Packed code texts and code files from outside: as text, as a code file, and with the first
// byte choosing a mode that builds a well-formed outer part around the rest so that the
// layers behind are reached:
//   bit 0: the rest as the inner layer of a packed text (the second inflate is reached);
//   bit 1: the rest packed twice as EncodeCodeText packs it, so that both inflates succeed
//          and the text reaches the code list reader.
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "base/wire/DcFun.h"
#include "lottery/uJcCode.h"

namespace {

const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    for (const QString& text : SampleCodeTexts()) {
        // As they arrive: the packed text, a code file, the once-packed form.
        inputs.push_back(EncodeCodeText(text).toLatin1());
        inputs.push_back(EncodeCodeFile(text));
        inputs.push_back(ZipBase64Encode(text).toLatin1());
        // Mode bytes: the inner layer (a zlib stream) and the plain text.
        inputs.push_back(QByteArray(1, '\x01') + ZipDeflate(TextToAnsiFast(text)));
        inputs.push_back(QByteArray(1, '\x02') + TextToAnsiFast(text));
    }
    return inputs;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteCorpusIfAsked(&CorpusInputs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)DecodeCodeText(QString::fromLatin1(bytes));
    (void)DecodeCodeFile(bytes);
    (void)ZipBase64Decode(QString::fromLatin1(bytes));
    if (size == 0)
        return 0;
    const QByteArray rest = bytes.mid(1);
    if (data[0] & 1)
        (void)DecodeCodeText(QString::fromLatin1(Base64EncodeLines(ZipDeflate(rest))));
    if (data[0] & 2) {
        const QString text = DecodeCodeText(QString::fromLatin1(Base64EncodeLines(ZipDeflate(ZipDeflate(rest)))));
        TJcCode codes;
        (void)codes.Text(text);
        (void)codes.Text();
    }
    return 0;
}
