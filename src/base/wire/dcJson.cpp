/*
 * Keeps each request or reply as one shared JSON object and reads or writes its members through
 * typed accessors. The logic is written once against a table of key names, and two tables select
 * the long or the short keys. Constructors parse a text or a body, or take an object; afterwards
 * m_obj holds an object in any case, and m_valid tells whether the input was one. Writes go
 * straight into the shared object, so parameter views made from an envelope see them at once.
 */
#include "base/wire/dcJson.h"

#include "base/wire/DcFun.h"
#include "base/wire/dcEntityContentInfo.h"

#include <cmath>

namespace {

const Json& nullJson()
{
    static const Json n;
    return n;
}

// Returns a pointer that is never null and holds an object even when the parse fails; the verdict
// comes back in valid. For an empty text the caller decides: requests pass true and start from
// "{}", replies pass false.
std::shared_ptr<Json> parseOrEmpty(const QString& text, bool emptyIsValid, bool& valid)
{
    auto obj = std::make_shared<Json>(Json::object());
    if (text.isEmpty()) {
        valid = emptyIsValid;
        return obj;
    }
    valid = ParseJsonObject(text.toStdString(), *obj);
    if (!valid)
        *obj = Json::object();
    return obj;
}

// The same for the JSON of a body, read from its bytes.
std::shared_ptr<Json> parseOrEmpty(const TdcEntityContentInfo& body, bool emptyIsValid, bool& valid)
{
    auto obj = std::make_shared<Json>(Json::object());
    if (!body.HasContents()) {
        valid = emptyIsValid;
        return obj;
    }
    valid = body.ContentsObject(*obj);
    if (!valid)
        *obj = Json::object();
    return obj;
}

// Gives every envelope and view a non-null object. A value of another kind is replaced in place,
// so other holders of the same pointer see "{}" too.
std::shared_ptr<Json> wrap(std::shared_ptr<Json> obj)
{
    if (!obj)
        obj = std::make_shared<Json>(Json::object());
    if (!obj->is_object())
        *obj = Json::object();
    return obj;
}

// Looks up without inserting, which operator[] on a non-const object would do. The reference
// points into obj, or to the shared null, and must not be kept across a change of obj.
const Json& member(const Json& obj, const char* key)
{
    if (!obj.is_object())
        return nullJson();
    const auto it = obj.find(key);
    return it == obj.end() ? nullJson() : *it;
}

} // namespace

// ---- envelope -------------------------------------------------------------------------------

const TDcJsonNames TDcJson::Names = {"id", "method", "params", "s", "t", "st", "result", "error", "e"};
// The entries follow the field order of TDcJsonNames, so a swapped pair compiles and silently
// changes the protocol. Note that "e" is the error here but the elapsed time in the long set.
const TDcJsonNames TDcJson2::Names = {"i", "m", "p", "s", "t", "st", "r", "e", "c"};

TDcEnvelope::TDcEnvelope(const TDcJsonNames& names, const QString& text, bool emptyIsValid)
    : m_names(names)
{
    bool valid = false;
    m_obj = parseOrEmpty(text, emptyIsValid, valid);
    m_valid = valid;
}

TDcEnvelope::TDcEnvelope(const TDcJsonNames& names, const TdcEntityContentInfo& body, bool emptyIsValid)
    : m_names(names)
{
    bool valid = false;
    m_obj = parseOrEmpty(body, emptyIsValid, valid);
    m_valid = valid;
}

TDcEnvelope::TDcEnvelope(const TDcJsonNames& names, std::shared_ptr<Json> obj)
    : m_names(names)
{
    // Judged before wrap(), which turns a null pointer or a non-object into "{}" and so would hide
    // the difference.
    m_valid = obj && obj->is_object();
    m_obj = wrap(std::move(obj));
}

Json TDcEnvelope::Id() const { return member(*m_obj, m_names.id); }
void TDcEnvelope::setId(const Json& id) { (*m_obj)[m_names.id] = id; }

QString TDcEnvelope::method() const { return JsonMemberText(*m_obj, m_names.method); }
void TDcEnvelope::setMethod(const QString& method) { (*m_obj)[m_names.method] = method.toStdString(); }

Json& TDcEnvelope::params()
{
    // A missing key is inserted as null first and then becomes "{}" like any other non-object,
    // whose old value is lost. Even a call made only to read therefore adds the member to the JSON
    // that AsJson() writes.
    Json& p = (*m_obj)[m_names.params];
    if (!p.is_object())
        p = Json::object();
    return p;
}

QString TDcEnvelope::SessionID() const { return JsonMemberText(*m_obj, m_names.session); }
void TDcEnvelope::setSessionID(const QString& id) { (*m_obj)[m_names.session] = id.toStdString(); }

qint64 TDcEnvelope::ReqTimeOf(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QDateTime TDcEnvelope::ReqTime() const
{
    const Json& t = member(*m_obj, m_names.time);
    if (!t.is_number())
        return QDateTime();
    // Read as double, so whole and fractional numbers both work: 1000.6 becomes 1001 ms. The bound
    // below keeps the value far inside the range of qint64, without which the rounding would have
    // no defined result.
    const double ms = t.get<double>();
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(ms)), Qt::LocalTime);
}

void TDcEnvelope::setReqTime(const QDateTime& time) { (*m_obj)[m_names.time] = ReqTimeOf(time); }

QString TDcEnvelope::stReqTime() const { return JsonMemberText(*m_obj, m_names.stime); }
void TDcEnvelope::setStReqTime(const QString& text) { (*m_obj)[m_names.stime] = text.toStdString(); }
QDateTime TDcEnvelope::stReqTimeValue() const { return ParseTime(stReqTime()); }

QString TDcEnvelope::FormatTime(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QDateTime TDcEnvelope::ParseTime(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (t.isValid())
        t.setTimeSpec(Qt::LocalTime);
    return t;
}

// Both times come from one clock value, so "t" and "st" name the same second. Reading the clock
// twice could make them differ.
void TDcEnvelope::Stamp(const QString& sessionId, const QDateTime& serverTime)
{
    setSessionID(sessionId);
    setReqTime(serverTime);
    setStReqTime(FormatTime(serverTime));
}

QString TDcEnvelope::AsJson(bool indent, bool escape) const
{
    return WriteJsonText(*m_obj, indent ? 2 : -1, escape);
}

bool TDcEnvelope::replyOK() const
{
    // The mere presence of the error key decides, even with a null value. m_valid has to be asked
    // as well, because an unreadable reply holds "{}" and has no error key.
    return m_valid && !m_obj->contains(m_names.error);
}

const Json& TDcEnvelope::replyObj() const
{
    const auto it = m_obj->find(m_names.error);
    if (it != m_obj->end())
        return *it;
    return member(*m_obj, m_names.result);
}

QString TDcEnvelope::replyElapsed() const { return JsonMemberText(*m_obj, m_names.elapsed); }
void TDcEnvelope::setReplyElapsed(const Json& v) { (*m_obj)[m_names.elapsed] = v; }

TDcJson::TDcJson(const QString& text) : TDcEnvelope(Names, text, true) {}
TDcJson::TDcJson(std::shared_ptr<Json> obj) : TDcEnvelope(Names, std::move(obj)) {}
TDcJson::TDcJson(const Json& obj) : TDcEnvelope(Names, std::make_shared<Json>(obj)) {}
// Goes through the QString constructor, so the literal is parsed as JSON and not stored as a JSON
// string.
TDcJson::TDcJson(const char* text) : TDcJson(QString::fromUtf8(text)) {}
TDcJson::TDcJson(const TdcEntityContentInfo& body) : TDcEnvelope(Names, body, true) {}
TDcJson2::TDcJson2(const char* text) : TDcJson2(QString::fromUtf8(text)) {}
TDcJson2::TDcJson2(const QString& text) : TDcEnvelope(Names, text, true) {}
TDcJson2::TDcJson2(std::shared_ptr<Json> obj) : TDcEnvelope(Names, std::move(obj)) {}
TDcJson2::TDcJson2(const Json& obj) : TDcEnvelope(Names, std::make_shared<Json>(obj)) {}

// ---- replies --------------------------------------------------------------------------------

TDcResult::TDcResult(const QString& text) : TDcJson(std::shared_ptr<Json>())
{
    // The base is built on a null pointer and then overwritten, since its own text constructor
    // would accept an empty text as valid.
    bool valid = false;
    m_obj = parseOrEmpty(text, false, valid);
    m_valid = valid;
}

TDcResult::TDcResult(const char* text) : TDcResult(QString::fromUtf8(text)) {}

TDcResult::TDcResult(const TdcEntityContentInfo& body) : TDcJson(std::shared_ptr<Json>())
{
    bool valid = false;
    m_obj = parseOrEmpty(body, false, valid);
    m_valid = valid;
}
TDcResult::TDcResult(const Json& obj) : TDcJson(obj) {}

// With no error present this looks into the result, so a successful reply whose result has a "t"
// returns that text. Check IsOK() first.
QString TDcResult::ErrorMessage() const
{
    return JsonMemberText(ResultObj(), "t");
}

TDcResult TDcResult::Success(const Json& result)
{
    Json obj = Json::object();
    obj[Names.result] = result;
    return TDcResult(obj);
}

TDcResult TDcResult::Failure(const QString& message, const QString& detail)
{
    Json err = Json::object();
    err["t"] = message.toStdString();
    if (!detail.isEmpty())
        err["d"] = detail.toStdString();
    Json obj = Json::object();
    obj[Names.error] = std::move(err);
    return TDcResult(obj);
}

TDcResult2::TDcResult2(const QString& text) : TDcJson2(std::shared_ptr<Json>())
{
    bool valid = false;
    m_obj = parseOrEmpty(text, false, valid);
    m_valid = valid;
}

TDcResult2::TDcResult2(const char* text) : TDcResult2(QString::fromUtf8(text)) {}
TDcResult2::TDcResult2(const Json& obj) : TDcJson2(obj) {}

QString TDcResult2::ErrorMessage() const
{
    return JsonMemberText(*m_obj, Names.error);
}

QString TDcResult2::GetJsonErrorString(int code)
{
    // A code without a case gets the network message, so a new service code needs its own line
    // here.
    switch (code) {
    case 1101: return QStringLiteral("查询失败");
    case 1102: return QStringLiteral("未登录用户");
    case 1103: return QStringLiteral("登录失败");
    case 1104: return QStringLiteral("输入有误");
    default: return QStringLiteral("网络连接错误，暂时无法获取数据！");
    }
}

TDcResult2 TDcResult2::Success(const Json& result)
{
    Json obj = Json::object();
    obj[Names.result] = result;
    return TDcResult2(obj);
}

TDcResult2 TDcResult2::Failure(const Json& error)
{
    Json obj = Json::object();
    obj[Names.error] = error;
    return TDcResult2(obj);
}

// ---- parameter views ------------------------------------------------------------------------

TDcParamsBase::TDcParamsBase(std::shared_ptr<Json> root, const char* member)
    : m_root(wrap(std::move(root))), m_member(member)
{
}

Json& TDcParamsBase::params()
{
    if (!m_member)
        return *m_root;
    // Looked up at each call, since the envelope may have replaced the member in the shared object
    // since the last one.
    Json& p = (*m_root)[m_member];
    if (!p.is_object())
        p = Json::object();
    return p;
}

const Json& TDcParamsBase::params() const
{
    // Unlike the non-const version this adds nothing, so the getters leave the written JSON as it
    // was.
    return m_member ? member(*m_root, m_member) : *m_root;
}

QString TDcParamsBase::text(const char* key) const { return JsonMemberText(params(), key); }

QString TDcParamsBase::Code() const { return DecodeCodeText(text("code")); }
void TDcParamsBase::setCode(const QString& codeText) { params()["code"] = EncodeCodeText(codeText).toStdString(); }
QString TDcParamsBase::Issue() const { return text("issue"); }
void TDcParamsBase::setIssue(const QString& issue) { params()["issue"] = issue.toStdString(); }
QString TDcParamsBase::Limit() const { return text("l"); }
void TDcParamsBase::setLimit(const QString& limit) { params()["l"] = limit.toStdString(); }

TDcParams::TDcParams() : TDcParamsBase(nullptr, nullptr) {}
TDcParams::TDcParams(TDcJson& envelope) : TDcParamsBase(envelope.shared(), TDcJson::Names.params) {}
TDcParams2::TDcParams2() : TDcParamsBase(nullptr, nullptr) {}
TDcParams2::TDcParams2(TDcJson2& envelope) : TDcParamsBase(envelope.shared(), TDcJson2::Names.params) {}
