#pragma once
// Request and reply envelopes: typed views over one JSON object each.
//
//   long keys  (TDcJson / TDcResult / TDcParams):   id method params s t st | result error e
//   short keys (TDcJson2 / TDcResult2 / TDcParams2): i  m      p      s t st | r      e     c
//
// Envelopes and parameter views share their object (std::shared_ptr): a TDcParams made from
// an envelope sees and changes that envelope's "params", and the object lives as long as any
// holder. Every envelope that leaves the process is written with AsJson() (compact, escaped).
//
// A server reads a request with TDcJson/TDcJson2 (constructed from the body's text or
// object) and TDcParams/TDcParams2 of it, and builds its answer with TDcResult::Success /
// Failure (TDcResult2::Success / Failure), then stamps SessionID, stReqTime and
// ElapsedTicks, and hands object() to a body's setContents.

#include "base/wire/WireJson.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TdcEntityContentInfo;

// The member names of one protocol.
struct TDcJsonNames {
    const char* id;
    const char* method;
    const char* params;
    const char* session;
    const char* time;
    const char* stime;
    const char* result;
    const char* error;
    const char* elapsed;
};

class TDcEnvelope {
public:
    // The object behind the view.
    Json& object() { return *m_obj; }
    const Json& object() const { return *m_obj; }
    std::shared_ptr<Json> shared() const { return m_obj; }
    // False when the text the envelope was made from is not a JSON object (the envelope then
    // holds "{}").
    bool IsValid() const { return m_valid; }

    Json Id() const;
    void setId(const Json& id);
    QString method() const;
    void setMethod(const QString& method);
    // The parameters object; added (empty) when missing or not an object.
    Json& params();
    QString SessionID() const;
    void setSessionID(const QString& id);
    // "t": milliseconds since 1970-01-01 00:00 UTC of a date-time read in local time.
    QDateTime ReqTime() const;
    void setReqTime(const QDateTime& time);
    QString stReqTime() const;
    void setStReqTime(const QString& text);
    // "st" read back as a local date-time; invalid when it is not "yyyy-MM-dd hh:mm:ss".
    QDateTime stReqTimeValue() const;
    // Stamps session id, "t" and "st" from the given clock value.
    void Stamp(const QString& sessionId, const QDateTime& serverTime);

    // The JSON text. Envelopes on the wire: AsJson() (no indentation, escaping on).
    QString AsJson(bool indent = false, bool escape = true) const;

    static qint64 ReqTimeOf(const QDateTime& time);
    static QString FormatTime(const QDateTime& time);   // "yyyy-MM-dd hh:mm:ss"
    static QDateTime ParseTime(const QString& text);

protected:
    TDcEnvelope(const TDcJsonNames& names, const QString& text, bool emptyIsValid);
    TDcEnvelope(const TDcJsonNames& names, const TdcEntityContentInfo& body, bool emptyIsValid);
    TDcEnvelope(const TDcJsonNames& names, std::shared_ptr<Json> obj);

    // Reply side.
    bool replyOK() const;
    const Json& replyObj() const;
    QString replyElapsed() const;
    void setReplyElapsed(const Json& v);

    const TDcJsonNames& m_names;
    std::shared_ptr<Json> m_obj;
    bool m_valid = true;
};

class TDcJson : public TDcEnvelope {
public:
    static const TDcJsonNames Names;
    // Parses text; an empty text starts from "{}".
    explicit TDcJson(const QString& text = QString());
    explicit TDcJson(const char* text);
    // The unpacked JSON of a body, as from its text but without a text copy of the whole.
    explicit TDcJson(const TdcEntityContentInfo& body);
    explicit TDcJson(std::shared_ptr<Json> obj);
    explicit TDcJson(const Json& obj);
};

class TDcJson2 : public TDcEnvelope {
public:
    static const TDcJsonNames Names;
    explicit TDcJson2(const QString& text = QString());
    explicit TDcJson2(const char* text);
    explicit TDcJson2(std::shared_ptr<Json> obj);
    explicit TDcJson2(const Json& obj);
};

class TDcResult : public TDcJson {
public:
    // A reply made from text that is empty or not a JSON object is not valid and not OK.
    explicit TDcResult(const QString& text);
    explicit TDcResult(const char* text);
    // The unpacked JSON of a reply body, as from its text but without a text copy of the whole.
    explicit TDcResult(const TdcEntityContentInfo& body);
    explicit TDcResult(const Json& obj);

    // True when there is no "error" (and the reply is valid).
    bool IsOK() const { return replyOK(); }
    // "result" when OK, else "error"; null when missing.
    const Json& ResultObj() const { return replyObj(); }
    QString ElapsedTicks() const { return replyElapsed(); }
    void setElapsedTicks(const Json& v) { setReplyElapsed(v); }
    // The "t" text of ResultObj; empty when ResultObj is no object.
    QString ErrorMessage() const;

    // Server side: {"result": result} / {"error": {"t": message[, "d": detail]}}.
    static TDcResult Success(const Json& result);
    static TDcResult Failure(const QString& message, const QString& detail = QString());
};

class TDcResult2 : public TDcJson2 {
public:
    explicit TDcResult2(const QString& text);
    explicit TDcResult2(const char* text);
    explicit TDcResult2(const Json& obj);

    bool IsOK() const { return replyOK(); }
    const Json& ResultObj() const { return replyObj(); }
    QString ElapsedTicks() const { return replyElapsed(); }
    void setElapsedTicks(const Json& v) { setReplyElapsed(v); }
    // "e" read as text: digits of a number, a string's text, an object's JSON; empty without "e".
    QString ErrorMessage() const;

    // The user's message for a service error code.
    static QString GetJsonErrorString(int code);

    // Server side: {"r": result} / {"e": code or message}.
    static TDcResult2 Success(const Json& result);
    static TDcResult2 Failure(const Json& error);
};

// A view of the parameters of one envelope (or of an object of its own).
class TDcParamsBase {
public:
    Json& params();
    const Json& params() const;
    // "code": stored packed with EncodeCodeText, read back with DecodeCodeText.
    QString Code() const;
    void setCode(const QString& codeText);
    QString Issue() const;
    void setIssue(const QString& issue);
    // "l"
    QString Limit() const;
    void setLimit(const QString& limit);

protected:
    TDcParamsBase(std::shared_ptr<Json> root, const char* member);
    QString text(const char* key) const;

    std::shared_ptr<Json> m_root;
    const char* m_member; // nullptr: the root is the parameters object
};

class TDcParams : public TDcParamsBase {
public:
    TDcParams();
    explicit TDcParams(TDcJson& envelope);
};

class TDcParams2 : public TDcParamsBase {
public:
    TDcParams2();
    explicit TDcParams2(TDcJson2& envelope);
};

inline QString GetJsonErrorString(int code) { return TDcResult2::GetJsonErrorString(code); }
