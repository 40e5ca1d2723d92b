// Short-key bodies from outside: the raw text as it arrives, or with the first byte choosing a
// mode that builds a correctly signed body around the rest so that the layers behind are reached:
//   bit 0: the rest as the packed "c" (unpacking is reached);
//   bit 1 (bit 0 clear): the rest as the inner JSON text, packed here (the envelope is reached).
// Whatever parses must be written back as ASCII that parses to the same document.
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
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

QByteArray SignedBody(const QString& packed)
{
    const Json outer = {{"v", 0}, {"h", TdcJsonEntityContentInfo::Sign("1", kKey, packed).toStdString()},
                        {"c", packed.toStdString()}};
    return QByteArray::fromStdString(WriteJson(outer));
}

// Real requests and answers, built as the client and the service build them.
const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    std::vector<Json> docs;
    {
        TDcJson2 req;
        req.setId(3);
        req.setMethod(QStringLiteral("login"));
        req.setReqTime(QDateTime(QDate(2024, 5, 1), QTime(12, 30)));
        TDcParams2 p(req);
        p.params()["u"] = "用户";
        p.params()["pw"] = "demo123";
        docs.push_back(req.object());
    }
    {
        TDcJson2 req;
        req.setId(8);
        req.setMethod(QStringLiteral("buy"));
        req.setSessionID(QStringLiteral("S1D2"));
        req.setStReqTime(QStringLiteral("2024-05-01 12:30:00"));
        TDcParams2 p(req);
        p.setIssue(QStringLiteral("240501"));
        p.setCode(SampleCodeTexts()[1]);
        p.params()["m"] = 2;
        p.params()["ids"] = Json::array({1, 2, 3});
        docs.push_back(req.object());
    }
    {
        TDcResult2 ok = TDcResult2::Success({{"b", 12.5}, {"n", "方案"}, {"l", Json::array({"a", nullptr, true})}});
        ok.setElapsedTicks(Json(7));
        docs.push_back(ok.object());
    }
    docs.push_back(TDcResult2::Failure(Json(4)).object());
    docs.push_back(TDcResult2::Failure(Json("余额不足")).object());
    for (const Json& doc : docs) {
        TdcJsonRequestContentInfo body;
        body.setKey(kKey);
        body.setContents(doc);
        // A blank ahead: the first byte of raw input must have bits 0 and 1 clear.
        inputs.push_back(' ' + body.RawContent());
        const QByteArray text = TextToAnsiFast(WriteJsonText(doc));
        inputs.push_back(QByteArray(1, '\x01') + ZipBase64Encode(WriteJsonText(doc)).toLatin1());
        inputs.push_back(QByteArray(1, '\x02') + text);
    }
    return inputs;
}

void Run(const TFuzzInput& in)
{
    QByteArray raw;
    if (in.mode & 1) {
        raw = SignedBody(QString::fromLatin1(in.rest));
    } else if (in.mode & 2) {
        raw = SignedBody(QString::fromLatin1(Base64EncodeLines(StoredZlib(in.rest))));
    } else {
        raw = in.whole;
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
    if (ParseJson(std::string_view(in.whole.constData(), size_t(in.whole.size())), doc))
        checkWriter(doc);
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)
