#pragma once
// Small chores every unit needs: text files in the ANSI code page (GBK) or UTF-8, dates in the
// program's fixed text forms, temporary files and folders, URL encoding, dotted versions, the
// program's file version, registry strings, starting other programs, display widths
// of mixed Chinese and Latin text and combination counts.
//
// Errors: the parse routines return the caller's default. CompVer and ParseRange (without
// separator) throw std::invalid_argument on a part that is not an integer; the file routines
// throw std::runtime_error when a file cannot be read or written.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

using TDateTime = QDateTime;

class TShareFunc {
public:
    TShareFunc() = delete;

    // ---- text ----
    // Number of occurrences of c in str.
    static int GetCharCount(QChar c, const QString& str);
    // 1-based position of the first c at or after StartPos (at least 1); 0 when there is none.
    static int PosChar(QChar c, const QString& str, int StartPos = 1);
    // S with every OldPattern character replaced by NewPattern.
    static QString CharReplace(const QString& S, QChar OldPattern, QChar NewPattern);
    // The part of CellStr before / after the first FlagStr; all of CellStr when FlagStr is absent.
    static QString GetLeftStr(const QString& CellStr, const QString& FlagStr);
    static QString GetRightStr(const QString& CellStr, const QString& FlagStr);
    // ASCII letters and digits stay, a blank becomes "+", any other UTF-16 unit "%" and its code
    // in upper-case hex, at least two digits ("%2B", "%4E2D").
    static QString UrlEncode(const QString& sUrl);
    // ASCII letters, digits and "*-._" stay, a blank becomes "+", every other UTF-8 byte "%XX".
    static QString UrlEncodeUtf8(const QString& sUrl);

    // ---- numbers and versions ----
    static int Bits1InBin(uint32_t num);
    // C(m - Dan, n - Dan); 1 when n - Dan <= 0, 0 when fewer than n - Dan items remain.
    // Exact wherever the result fits 64 bits; larger results give INT64_MAX.
    static int64_t TotalListCount(int m, int n, int Dan);
    // Compares dotted versions part by part as integers (missing parts count 0): -1, 0 or 1.
    // Throws std::invalid_argument on a part that is not an integer ("2..5").
    static int CompVer(const QString& V1, const QString& V2);
    // "major.minor.release" (and ".build" when ShowBuild) of the program's own file (AppName
    // empty or the program's path); other files carry no version: empty text.
    static QString GetFileVersion(const QString& AppName, bool ShowBuild);

    // ---- files ----
    // The whole file decoded from GBK; ADef when the file does not exist. Throws when it exists
    // but cannot be read.
    static QString ReadFromTextFile(const QString& FileName, const QString& ADef = QString());
    // Replaces the file with str in GBK ("?" for characters GBK lacks) / UTF-8, no byte-order
    // mark, written atomically. Throws when it cannot be written.
    static void Write2TextFile(const QString& FileName, const QString& str);
    static void Write2TextFileUTF8(const QString& FileName, const QString& str);

    // ---- registry and process ----
    // The string value sKey of key sRoot in the machine store; sDefault when missing or empty.
    static QString GetRegString(const QString& sRoot, const QString& sKey, const QString& sDefault = QString());
    // Ends the process at once with exit code 259 (seen as 3 by the parent: exit codes are
    // 8 bits here). Nothing is saved.
    [[noreturn]] static void killpro();
};

// ---- display widths ----
// 1 per UTF-16 unit below code 129, 2 per other unit.
int DisplayWidth(const QString& text);
// The longest leading part at most 6 units wide (1 for codes up to 127, 2 above); texts of at
// most three characters come back unchanged.
QString CutDisplayText(const QString& text);

// ---- versions and ranges ----
// Appends "0" entries to the shorter list until both are equally long.
void PadListsWithZero(QStringList& list1, QStringList& list2);
// "lo<sep>hi": lo is the integer before the separator (0 when it is none), hi the integer in at
// most the 10 characters behind it (2147483647 when missing or not an integer). Without the
// separator lo = hi = the text as integer; throws std::invalid_argument when it is none.
void ParseRange(const QString& text, int& lo, int& hi, const QString& separator = QStringLiteral("-"));
// The dotted text without its parts equal to "0" ("2.0.5" gives "2.5").
QString DropZeroParts(const QString& text);
// count decimal digits from the system's random source (a verification code); empty for count < 1.
QString RandomDigits(int count);

// ---- dates: "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "HH:mm:ss", whatever the locale ----
// Single-digit fields are accepted ("2024-1-5 9:00:00"), seconds and milliseconds optional.
// A date alone means midnight. Local time. The default when the text does not parse.
TDateTime ParseDateTime(const QString& text, const TDateTime& Default);
TDateTime ParseDate(const QString& text, const TDateTime& Default);
// A time of day ("9:00:00"; "24:00:00" is not accepted).
QTime ParseTime(const QString& text, const QTime& Default);
QString DateTimeToText(const TDateTime& value);
QString DateToText(const TDateTime& value);
QString DateToText(const QDate& value);
// 1 Monday .. 7 Sunday.
int IsoDayOfWeek(const TDateTime& value);
// Milliseconds between 1970-01-01 00:00 and the value, both read as wall-clock time in the
// value's own reckoning (no time-zone shift); the absolute difference.
double MilliSecondsSince1970(const TDateTime& value);

// ---- folders and temporary files ----
enum class TSpecialFolder { Documents, CommonAppData, Temp, Private, Config };
// The folder's path (created where the program owns it); empty on failure.
QString GetSpecialFolder(TSpecialFolder folder);
QString GetCommonAppDataDir();
// The user's temporary folder, ending in "/".
QString GetTempDir();
// Creates a new empty file "~" + unique part + ext in GetTempDir() and returns its path. The
// name is claimed exclusively, so concurrent callers never get the same file. Throws when no
// file can be created.
QString NewTempFile(const QString& ext);
// Removes the files NewTempFile made with ext ("~*" + ext in GetTempDir()), such as the pages a
// killed run left behind; only while no other copy of the program may be using them. Returns
// how many went.
int RemoveTempFiles(const QString& ext);

// ---- processes ----
// Starts the program with administrator rights (pkexec; see ProcessRunner::startElevated);
// True when the start was handed over.
bool ShellRunAs(const QString& path, const QStringList& parameters);
// Starts the program with its arguments. wait: waits without limit and returns its exit
// code; else 0. 2 when it cannot be started.
int RunProcess(const QString& program, const QStringList& arguments, bool wait);

// Results of StartPrintTool.
constexpr int PrintToolStarted = 0;
constexpr int PrintToolNotInstalled = 255;
constexpr int PrintToolFailed = 157;
// Starts the ticket-printing program on a code file with the arguments: the number in decimal
// and filePath with every blank replaced by "|". Its path is the machine registry value "path"
// of "software\Quintara\Tessaro", else the deployment setting PrintToolPath.
int StartPrintTool(int number, const QString& filePath);

// True when there is no application object or it is quitting; waiting loops stop on it.
bool AppTerminating();
// Marks the application as quitting (or not, to start over in tests). Set by itself when the
// application is asked to quit.
void SetAppTerminating(bool terminating);
