// Long-key bodies from outside: the raw bytes as they arrive, and (first byte odd) the bytes
// as a payload behind a correct header, so that inflating and the envelope are reached.

#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray raw;
    if (data[0] & 1) {
        const QByteArray check = TdcEntityContentInfo::CheckText(input).toLatin1();
        raw = QByteArray(TdcEntityContentInfo::HeaderSize, '\0');
        raw[0] = char(check.size());
        std::memcpy(raw.data() + 1, check.constData(), size_t(check.size()));
        raw.append(input);
    } else {
        raw = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    TdcResponseContentInfo body;
    body.setRawContent(raw);
    if (body.ProcessContents()) {
        TDcResult reply(body.Contents());
        (void)reply.IsOK();
        (void)reply.ErrorMessage();
        (void)reply.ElapsedTicks();
        (void)reply.stReqTimeValue();
        (void)reply.AsJson();
        // A server reading the same bytes as a request.
        TDcJson req(body.Contents());
        (void)req.ReqTime();
        TDcParams params(req);
        (void)params.Code();
    }
    return 0;
}
