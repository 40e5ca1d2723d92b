#pragma once
// JsonRead: the one reader of outside JSON in the client (the service's answers, the documents it
// serves, the settings and lists stored on disk). Pure functions over a parsed document, any
// thread; nothing here throws or changes the document.
//
// The same rules hold for every member read, whoever reads it:
//
//   missing   a member that is absent, a member whose value is null, and any member of
//             something that is no object all count as missing: the caller's fallback
//             (empty text, 0, false unless it names another).
//   text      Text/AsText: a string as sent (blanks kept), an integer in decimal, another
//             number in its shortest round-trip form, true/false by name, an array or object
//             as its compact JSON; missing gives the empty text.
//   numbers   Number/AsNumber: a JSON number, or a string whose text, blanks around it
//             removed, is a decimal number in C notation ("2.5", " 7 ", "-1e3"). Whatever else
//             (true/false, arrays, objects, "", "abc", "2,5", infinity) is the fallback.
//   wholes    Whole/AsWhole: as numbers, and the value must be whole and fit in 64 bits: 3,
//             3.0 and " 3 " read 3; 3.5, 1e30 and 18446744073709551615 are the fallback.
//             Whole texts are read digit for digit, so large ids lose nothing to rounding.
//   booleans  Boolean/AsBoolean: true/false, a number (0 is false, any other true), the texts
//             "true"/"false"/"1"/"0" (case and blanks ignored); anything else is the fallback.
//   paths     Path follows object members step by step; nullptr when a step is missing or
//             what it steps into is no object. A path of no steps gives the root.
//
// A reader never guesses past these rules: a caller that must reject a malformed value uses
// the As* form (nullopt: not there or not of the kind asked) and reports it.

#include "base/wire/WireJson.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace JsonRead {
// The member key of obj; nullptr when obj is no object, lacks the member, or it is null.
const Json* Member(const Json& obj, const char* key);
// The value at the end of the member steps ("result", "matchs", "C"); nullptr when missing.
const Json* Path(const Json& root, const QStringList& steps);
// The same as a reference: a shared null value when missing (for reading on into it).
const Json& At(const Json& obj, const char* key);
// The member key of obj when it is an array (or object), else nullptr.
const Json* Array(const Json& obj, const char* key);
const Json* Object(const Json& obj, const char* key);

// One value by the rules above.
QString AsText(const Json& value);
std::optional<double> AsNumber(const Json& value);
std::optional<int64_t> AsWhole(const Json& value);
std::optional<bool> AsBoolean(const Json& value);

// One member by the rules above; the fallback when missing or not of the kind.
QString Text(const Json& obj, const char* key, const QString& fallback = QString());
double Number(const Json& obj, const char* key, double fallback = 0);
int64_t Whole(const Json& obj, const char* key, int64_t fallback = 0);
bool Boolean(const Json& obj, const char* key, bool fallback = false);

// The same for a member that may be missing (nullopt) — for callers that tell "absent" apart.
std::optional<int64_t> WholeMember(const Json& obj, const char* key);
std::optional<double> NumberMember(const Json& obj, const char* key);

// True when text parses as a JSON array (a choose-9 plan's combination parameters).
bool IsJsonArrayText(const QString& text);
}
