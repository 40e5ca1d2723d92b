#pragma once
// The two bodies that carry an envelope between client and service.
//
// Long-key body (TdcEntityContentInfo), as it travels:
//   [0]       n, length of the check text (40)
//   [1..128]  the check text, then zero bytes
//   [129..131] zero
//   [132..135] Tag, 32-bit little-endian (5 in every request)
//   [136..]   the JSON text in GBK, one zlib stream
// The check text is StrSha1Hex(BytesSha256Hex(compressed bytes)).
//
// Short-key body (TdcJsonEntityContentInfo): {"v":0,"h":sign,"c":ZipBase64Encode(inner JSON)}
// with sign = Utf8Md5Hex(AgentID + Key + c), the CR LF inside c included.
//
// Both directions use the same classes. A client writes a request with setContents and
// checks the reply with ProcessContents; a server does the reverse: ProcessContents on the
// posted bytes (false: reject the request), then setContents on a fresh body for its answer
// and sends RawContent(). For the short-key body the server sets AgentID and the Key it
// holds for that agent before either step. Neither class reports messages; ProcessContents
// never throws and is safe on any bytes.

#include "base/wire/WireJson.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class TdcEntityContentInfo {
public:
    static constexpr int HeaderSize = 136;
    static constexpr int TagOffset = 132;
    static constexpr int MaxCheckTextLength = 128;

    TdcEntityContentInfo() = default;
    virtual ~TdcEntityContentInfo() = default;

    virtual void Clear();
    // Checks and unpacks RawContent into Contents; false for a body that is empty, whose
    // check text does not match (case-sensitive) or whose payload does not inflate within
    // MaxBodyInflatedSize (DcFun.h).
    virtual bool ProcessContents();
    // Builds RawContent from the whole of Contents and the current Tag.
    virtual void SetHeaders();

    // The JSON text (reply side: after ProcessContents).
    QString Contents() const;
    // The JSON text read as one object straight from its GBK bytes, without a text copy of
    // the whole (ASCII is parsed in place, other text converted a piece at a time); false (out
    // null) when it is empty or not a JSON object. TDcJson and TDcResult read bodies this way.
    bool ContentsObject(Json& out) const;
    bool HasContents() const { return !FContent.isEmpty(); }
    // Appends the text to the content and rebuilds RawContent. Set Tag first.
    void setContents(const QString& text);
    // The same for a document, written as wire JSON.
    void setContents(const Json& document);

    const QByteArray& RawContent() const { return FRawContent; }
    void setRawContent(const QByteArray& bytes) { FRawContent = bytes; }

    int32_t Tag() const { return FTag; }
    void setTag(int32_t tag) { FTag = tag; }

    // Reads the header (missing bytes count as zero): sets Tag from it and returns its check
    // text.
    QString Verify();

    // The check text of compressed bytes.
    static QString CheckText(const QByteArray& compressed);

protected:
    QByteArray FContent;     // GBK bytes of the JSON text
    QByteArray FRawContent;  // the body as it travels
    int32_t FTag = 0;
};

class TdcRequestContentInfo : public TdcEntityContentInfo {};
class TdcResponseContentInfo : public TdcEntityContentInfo {};

class TdcJsonEntityContentInfo {
public:
    // The agent id the client signs with.
    static QString ClientAgentID() { return QStringLiteral("1"); }
    // The shared signing key of this installation (deployment setting "ShortKey").
    static QString DeployedKey();

    // Starts with AgentID ClientAgentID() and Key DeployedKey(); both can be replaced.
    TdcJsonEntityContentInfo();
    virtual ~TdcJsonEntityContentInfo() = default;

    virtual void Clear();
    // Checks and unpacks RawContent; false for an empty body, a body that is not a JSON
    // object, a signature that does not match (case-sensitive) or a "c" that does not unpack
    // to a JSON object (or inflates beyond MaxBodyInflatedSize).
    virtual bool ProcessContents();
    // Builds the outer object and RawContent from the inner object.
    virtual void SetHeaders();

    const QString& AgentID() const { return FAgentID; }
    void setAgentID(const QString& id) { FAgentID = id; }
    const QString& Key() const { return FKey; }
    void setKey(const QString& key) { FKey = key; }
    int32_t Version() const { return FVersion; }
    void setVersion(int32_t v) { FVersion = v; }

    // The inner object (the envelope).
    const Json& Contents() const { return JsonContent; }
    void setContents(const Json& inner);

    const Json& Outer() const { return FContent; }
    const QByteArray& RawContent() const { return FRawContent; }
    void setRawContent(const QByteArray& bytes) { FRawContent = bytes; }
    // The "h" member of the outer object.
    QString Verify() const;

    static QString Sign(const QString& agentId, const QString& key, const QString& packed);

protected:
    QString FAgentID;
    QString FKey;
    int32_t FVersion = 0;
    Json FContent = Json::object();
    Json JsonContent;
    QByteArray FRawContent;
};

class TdcJsonRequestContentInfo : public TdcJsonEntityContentInfo {};
class TdcJsonResponseContentInfo : public TdcJsonEntityContentInfo {};
