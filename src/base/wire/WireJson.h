#pragma once
// The JSON text the client puts on the wire, and a guarded parser for JSON that comes in.
//
// WriteJson writes members in the order the document keeps them, compact (or indented when
// asked), and with escaping on: \b \t \n \f \r, \" \\ and \/ with a backslash, every other
// character below 32 or above 127 as \u and four lower-case hexadecimal digits (characters
// beyond the basic plane as a surrogate pair). Integers in decimal, other numbers in their
// shortest round-trip form with "." whatever the locale. With escaping on the text is pure
// ASCII, so it survives the GBK byte form of the bodies unchanged.
//
// A server uses the same two functions: ParseJson for what a client sent, WriteJson for the
// answer, so both sides agree byte for byte on what is signed.

#include <QString>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// indent < 0: compact. escape false writes non-ASCII characters as raw UTF-8 (only "/" and
// the control characters are still escaped).
std::string WriteJson(const Json& value, int indent = -1, bool escape = true);
QString WriteJsonText(const Json& value, int indent = -1, bool escape = true);

// Parses text into out; false (out left null) for text that is not JSON or nests deeper than
// maxDepth arrays and objects. Never throws.
bool ParseJson(std::string_view text, Json& out, int maxDepth = 256);
// The same, true only when the text is a JSON object.
bool ParseJsonObject(std::string_view text, Json& out, int maxDepth = 256);

// The text rule of JsonRead (base/wire/JsonRead.h) under its older names, for the service's code
// and the body classes; the client reads outside JSON through JsonRead itself.
QString JsonAsText(const Json& value);
QString JsonMemberText(const Json& obj, const char* key);
