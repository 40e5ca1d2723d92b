// Long-key bodies from outside: the raw bytes as they arrive, or with the first byte choosing
// a mode that builds a correct header around the rest so that the layers behind are reached:
//   bit 0: the rest as the compressed payload (inflating is reached);
//   bit 1 (bit 0 clear): the rest as the JSON text, compressed here (the envelope is reached).
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "base/wire/DcFun.h"
#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"

#include <cstdlib>
#include <cstring>

namespace {

QByteArray BehindHeader(const QByteArray& payload)
{
    const QByteArray check = TdcEntityContentInfo::CheckText(payload).toLatin1();
    QByteArray raw(TdcEntityContentInfo::HeaderSize, '\0');
    raw[0] = char(check.size());
    std::memcpy(raw.data() + 1, check.constData(), size_t(check.size()));
    return raw + payload;
}

// Real requests and answers, built as the client and the service build them.
const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    std::vector<Json> docs;
    {
        TDcJson req;
        req.setId(5);
        req.setMethod(QStringLiteral("4"));
        req.Stamp(QStringLiteral("S1D2"), QDateTime(QDate(2024, 5, 1), QTime(12, 30)));
        TDcParams p(req);
        p.params()["fs"] = true;
        p.params()["ltid"] = 10;
        p.setIssue(QStringLiteral("240501"));
        p.setCode(SampleCodeTexts().front());
        p.params()["pdes"] = "方案说明";
        docs.push_back(req.object());
    }
    {
        TDcJson req;
        req.setId(1);
        req.setMethod(QStringLiteral("login"));
        TDcParams(req).params()["u"] = "用户";
        docs.push_back(req.object());
    }
    {
        TDcResult ok = TDcResult::Success(
            {{"Info", "ok"}, {"hash", "ABC"}, {"code", EncodeCodeText(SampleCodeTexts()[1]).toStdString()},
             {"bo", "1.5,2.25"}, {"id", 7}});
        ok.setElapsedTicks(Json(12));
        ok.setStReqTime(QStringLiteral("2024-05-01 12:30:00"));
        docs.push_back(ok.object());
    }
    docs.push_back(TDcResult::Failure(QStringLiteral("未登录用户"), QStringLiteral("detail")).object());
    for (const Json& doc : docs) {
        TdcRequestContentInfo body;
        body.setTag(5);
        body.setContents(doc);
        inputs.push_back(body.RawContent());
        const QByteArray text = TextToAnsiFast(WriteJsonText(doc));
        inputs.push_back(QByteArray(1, '\x01') + ZipDeflate(text));
        inputs.push_back(QByteArray(1, '\x02') + text);
    }
    return inputs;
}

void Run(const TFuzzInput& in)
{
    QByteArray raw;
    if (in.mode & 1)
        raw = BehindHeader(in.rest);
    else if (in.mode & 2)
        raw = BehindHeader(ZipDeflate(in.rest));
    else
        raw = in.whole;
    TdcResponseContentInfo body;
    body.setRawContent(raw);
    if (body.ProcessContents()) {
        TDcResult reply(body);
        (void)reply.IsOK();
        (void)reply.ErrorMessage();
        (void)reply.ElapsedTicks();
        (void)reply.stReqTimeValue();
        (void)reply.AsJson();
        // A server reading the same bytes as a request.
        TDcJson req(body);
        // Read from the bytes or from the text, the body is the same document.
        if (TDcJson(body.Contents()).object() != req.object())
            std::abort();
        (void)req.ReqTime();
        TDcParams params(req);
        (void)params.Code();
    }
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)
