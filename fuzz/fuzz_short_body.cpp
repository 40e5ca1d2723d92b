// Short-key bodies from outside: the raw text as it arrives, and (first byte odd) the bytes
// as the packed "c" of a correctly signed body, so that unpacking and the envelope are
// reached. Whatever parses must be written back as ASCII that parses to the same document.

#include "base/wire/DcFun.h"
#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"

#include <cstdlib>

namespace {
const QString kKey = QStringLiteral("Tk7#pQ2!vX9@mL4$wR8%zN3^bY6");

void checkWriter(const Json& doc)
{
    const std::string text = WriteJson(doc);
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
    Json back;
    if (!ParseJson(text, back) || back != doc)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray raw;
    if (data[0] & 1) {
        const QString c = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
        Json outer = {{"v", 0}, {"h", TdcJsonEntityContentInfo::Sign("1", kKey, c).toStdString()},
                      {"c", c.toStdString()}};
        raw = QByteArray::fromStdString(WriteJson(outer));
    } else {
        raw = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    TdcJsonResponseContentInfo body;
    body.setAgentID(QStringLiteral("1"));
    body.setKey(kKey);
    body.setRawContent(raw);
    if (body.ProcessContents()) {
        checkWriter(body.Contents());
        TDcResult2 reply(body.Contents());
        (void)reply.IsOK();
        (void)reply.ErrorMessage();
        (void)reply.ElapsedTicks();
        TDcJson2 req(body.Contents());
        (void)req.ReqTime();
        (void)TDcParams2(req).Code();
    }
    // The same bytes as plain JSON text.
    Json doc;
    if (ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc))
        checkWriter(doc);
    return 0;
}
