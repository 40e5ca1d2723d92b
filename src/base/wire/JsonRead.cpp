/*
 * Reads single values out of parsed JSON, tolerating numbers and booleans that arrive as strings.
 * Member lookups go through Member, which treats absent, null and non-object alike; the value
 * found then goes to one of the As conversions, which, apart from AsText, give nullopt for a value
 * they cannot read. The forms with a fallback only join these two steps. Pointers returned lead
 * into the caller's document, so they hold only while it lives and is not changed.
 */
#include "base/wire/JsonRead.h"

#include <QByteArray>
#include <cmath>
#include <limits>

namespace JsonRead {
namespace {
// 2^63: the first double beyond the 64-bit range (every double below it converts exactly).
constexpr double kWholeLimit = 9223372036854775808.0;

std::optional<int64_t> WholeOfDouble(double d)
{
    // The range is tested before the cast because converting a double outside the int64_t range is
    // undefined. The bounds differ on purpose: -2^63 itself fits, 2^63 does not.
    if (!std::isfinite(d) || d != std::trunc(d) || d >= kWholeLimit || d < -kWholeLimit)
        return std::nullopt;
    return int64_t(d);
}

// value must hold a string, since get_ref throws for another type; callers test the kind first.
QString StringOf(const Json& value)
{
    return QString::fromStdString(value.get_ref<const std::string&>());
}
}

const Json* Member(const Json& obj, const char* key)
{
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

const Json& At(const Json& obj, const char* key)
{
    // One null value shared by all misses. Since it is no object, At can be called on the result
    // again and simply misses once more, so chained reads need no checks between them.
    static const Json none;
    const Json* v = Member(obj, key);
    return v ? *v : none;
}

const Json* Path(const Json& root, const QStringList& steps)
{
    const Json* cur = &root;
    for (const QString& step : steps) {
        cur = Member(*cur, step.toStdString().c_str());
        if (!cur)
            return nullptr;
    }
    return cur;
}

const Json* Array(const Json& obj, const char* key)
{
    const Json* v = Member(obj, key);
    return v && v->is_array() ? v : nullptr;
}

const Json* Object(const Json& obj, const char* key)
{
    const Json* v = Member(obj, key);
    return v && v->is_object() ? v : nullptr;
}

QString AsText(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return StringOf(value);
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QString();
    case Json::value_t::object:
    case Json::value_t::array:
        // Escaping is off, so non-ASCII characters stay as they are; "/" inside a string still
        // becomes "\/".
        return WriteJsonText(value, -1, false);
    default:
        return WriteJsonText(value);
    }
}

std::optional<double> AsNumber(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    bool ok = false;
    const double d = StringOf(value).toDouble(&ok);   // C notation, blanks around ignored
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int64_t> AsWhole(const Json& value)
{
    // Must come before the is_number_integer test, which is true for unsigned values too:
    // 18446744073709551615 would pass there and be read as -1.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return int64_t(u);
    }
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number_float())
        return WholeOfDouble(value.get<double>());
    if (!value.is_string())
        return std::nullopt;
    const QString text = StringOf(value).trimmed();
    bool ok = false;
    // Digits are tried as an integer first because a double holds whole numbers exactly only up to
    // 2^53: "9007199254740993" would come back as 9007199254740992.
    const qlonglong n = text.toLongLong(&ok);
    if (ok)
        return int64_t(n);
    // Not plain digits: a whole number in decimal notation ("3.0", "1e3"), else nothing.
    const double d = text.toDouble(&ok);
    return ok ? WholeOfDouble(d) : std::nullopt;
}

std::optional<bool> AsBoolean(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        // Texts are stricter than numbers: the number 2 is true, but the text "2" gives nullopt.
        const QString t = StringOf(value).trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("0"))
            return false;
    }
    return std::nullopt;
}

QString Text(const Json& obj, const char* key, const QString& fallback)
{
    const Json* v = Member(obj, key);
    return v ? AsText(*v) : fallback;
}

std::optional<double> NumberMember(const Json& obj, const char* key)
{
    const Json* v = Member(obj, key);
    return v ? AsNumber(*v) : std::nullopt;
}

std::optional<int64_t> WholeMember(const Json& obj, const char* key)
{
    const Json* v = Member(obj, key);
    return v ? AsWhole(*v) : std::nullopt;
}

double Number(const Json& obj, const char* key, double fallback)
{
    return NumberMember(obj, key).value_or(fallback);
}

int64_t Whole(const Json& obj, const char* key, int64_t fallback)
{
    return WholeMember(obj, key).value_or(fallback);
}

bool Boolean(const Json& obj, const char* key, bool fallback)
{
    const Json* v = Member(obj, key);
    return (v ? AsBoolean(*v) : std::nullopt).value_or(fallback);
}

bool IsJsonArrayText(const QString& text)
{
    Json value;
    // Kept in a named variable because the string_view passed to ParseJson points into its bytes.
    const QByteArray utf8 = text.toUtf8();
    return ParseJson(std::string_view(utf8.constData(), size_t(utf8.size())), value) && value.is_array();
}
}

// The two older names, kept for the service's code and the body classes (same rules).
QString JsonAsText(const Json& value)
{
    return JsonRead::AsText(value);
}

QString JsonMemberText(const Json& obj, const char* key)
{
    return JsonRead::Text(obj, key);
}
