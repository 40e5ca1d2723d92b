// Packed code texts and code files from outside: as text, as a code file, and (first byte
// odd) as the inner layer of an otherwise well-formed packed text, so that the second
// inflate is reached.

#include "base/wire/DcFun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)DecodeCodeText(QString::fromLatin1(bytes));
    (void)DecodeCodeFile(bytes);
    (void)ZipBase64Decode(QString::fromLatin1(bytes));
    if (size > 0 && (data[0] & 1))
        (void)DecodeCodeText(QString::fromLatin1(Base64EncodeLines(ZipDeflate(bytes.mid(1)))));
    return 0;
}
