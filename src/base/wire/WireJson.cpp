/*
 * Turns JSON documents into text and text into documents. Writing appends to a single string:
 * writeValue recurses through arrays and objects and hands strings to writeString and numbers to
 * writeNumber, with malformed UTF-8 replaced on the way. Parsing first scans the raw text for its
 * nesting depth and builds a document only when that stays within the limit. Failure is reported
 * by the return value, with the output left null.
 */
#include "base/wire/WireJson.h"

#include <charconv>
#include <cmath>

namespace {

const char kHex[] = "0123456789abcdef";

// unit must fit in 16 bits, as only its low four hexadecimal digits are written; larger code
// points have to be split by the caller.
void putU(std::string& out, unsigned unit)
{
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// Decodes one UTF-8 sequence at s[i]; advances i. A malformed sequence gives U+FFFD and
// consumes one byte.
char32_t nextCodePoint(const std::string& s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    // Gives the six payload bits of the byte k places on, or -1 when the string ends before it or
    // it is no continuation byte. The calls below stop at the first -1, so a cut-off sequence is
    // never read past its end.
    auto cont = [&](size_t k) -> int {
        if (i + k >= s.size())
            return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        const int c1 = cont(1);
        if (c1 >= 0) {
            i += 2;
            return char32_t(((b0 & 0x1F) << 6) | c1);
        }
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
        if (c2 >= 0) {
            const char32_t cp = char32_t(((b0 & 0x0F) << 12) | (c1 << 6) | c2);
            // Refuses overlong forms and surrogates. E2 82 AC gives 0x2000 + 0x80 + 0x2C = U+20AC
            // and passes; E0 80 AF would give U+002F and is refused.
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
                i += 3;
                return cp;
            }
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
        if (c3 >= 0) {
            const char32_t cp = char32_t(((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3);
            // F0 can still start an overlong form, and F4 can reach past the last code point: F4
            // 90 80 80 would be 0x110000.
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                i += 4;
                return cp;
            }
        }
    }
    // Only the first byte is given up, so a valid character right behind it is still read: E2 82
    // 41 gives U+FFFD twice, then "A".
    ++i;
    return 0xFFFD;
}

void writeString(std::string& out, const std::string& s, bool escape)
{
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '/': out += "\\/"; break;
            default:
                if (c < 0x20)
                    putU(out, c);
                else
                    out += char(c);
            }
            continue;
        }
        const size_t start = i;
        const char32_t cp = nextCodePoint(s, i);
        if (!escape) {
            // A real U+FFFD takes three bytes, so a length of one marks a malformed byte. It is
            // replaced by the UTF-8 form of U+FFFD, which keeps the raw output valid UTF-8.
            if (cp == 0xFFFD && i - start == 1)
                out += "\xEF\xBF\xBD";
            else
                out.append(s, start, i - start);
        } else if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            putU(out, 0xD800 + (v >> 10));
            putU(out, 0xDC00 + (v & 0x3FF));
        } else {
            putU(out, cp);
        }
    }
    out += '"';
}

// to_chars ignores the locale and gives the shortest text that reads back to the same value. A
// double without a fraction loses its point, so 3.0 is written as 3. The buffer has ample room for
// any 64-bit integer or double, so the error code is not examined; r.ptr marks the end, as no
// terminator is written.
template <typename T>
void writeNumber(std::string& out, T v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A negative indent writes nothing, which is the compact form; 0 still breaks lines but adds no
// blanks. Indent 2 at level 3 gives six blanks.
void newline(std::string& out, int indent, int level)
{
    if (indent < 0)
        return;
    out += '\n';
    out.append(size_t(indent) * size_t(level), ' ');
}

// level is the depth of v itself: its members are indented at level + 1 and its closing bracket
// returns to level. The recursion goes as deep as the document does.
void writeValue(std::string& out, const Json& v, int indent, bool escape, int level)
{
    switch (v.type()) {
    case Json::value_t::object: {
        // Handled apart so that an empty object stays "{}" in indented output too, with no line
        // break inside.
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            newline(out, indent, level + 1);
            writeString(out, it.key(), escape);
            out += indent < 0 ? ":" : ": ";
            writeValue(out, it.value(), indent, escape, level + 1);
        }
        newline(out, indent, level);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first)
                out += ',';
            first = false;
            newline(out, indent, level + 1);
            writeValue(out, e, indent, escape, level + 1);
        }
        newline(out, indent, level);
        out += ']';
        return;
    }
    case Json::value_t::string:
        writeString(out, v.get_ref<const std::string&>(), escape);
        return;
    case Json::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        writeNumber(out, v.get<int64_t>());
        return;
    case Json::value_t::number_unsigned:
        writeNumber(out, v.get<uint64_t>());
        return;
    case Json::value_t::number_float: {
        const double d = v.get<double>();
        // JSON has no notation for infinity or NaN, and to_chars would write words that no JSON
        // parser has to accept.
        if (!std::isfinite(d))
            out += "null";
        else
            writeNumber(out, d);
        return;
    }
    case Json::value_t::binary: // never built by this program; written as null like a gap
    case Json::value_t::discarded:
    case Json::value_t::null:
        out += "null";
        return;
    }
}

// Deepest nesting of arrays and objects in text, counted outside strings; stops early once
// the limit is passed.
bool depthWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets behind
            // it are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            // Unmatched closing brackets can take depth below zero. That does not let deeper
            // nesting through, because the parser fails at the first of them.
            --depth;
        }
    }
    return true;
}

} // namespace

std::string WriteJson(const Json& value, int indent, bool escape)
{
    std::string out;
    writeValue(out, value, indent, escape, 0);
    return out;
}

QString WriteJsonText(const Json& value, int indent, bool escape)
{
    return QString::fromStdString(WriteJson(value, indent, escape));
}

bool ParseJson(std::string_view text, Json& out, int maxDepth)
{
    // Cleared first so that each failure leaves null. text must therefore not point into a string
    // held by out, which is released here before text is read.
    out = nullptr;
    // With a limit of 256, the 256th open bracket is accepted and the 257th refused, before any
    // document is built.
    if (!depthWithin(text, maxDepth))
        return false;
    // The last argument turns exceptions off: a syntax error gives a discarded value instead of a
    // throw.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        return false;
    out = std::move(parsed);
    return true;
}

bool ParseJsonObject(std::string_view text, Json& out, int maxDepth)
{
    if (ParseJson(text, out, maxDepth) && out.is_object())
        return true;
    // An array or plain value parses well and is already in out, so it has to be cleared again.
    out = nullptr;
    return false;
}
