#pragma once
// Small chores every unit needs: text files in the ANSI code page (GBK) or UTF-8, dates in the
// program's fixed text forms, temporary files and folders, URL encoding, dotted versions, the
// program's file version, registry strings, starting other programs, display widths
// of mixed Chinese and Latin text, combination counts and a reversible text scrambler.
//
// What needs the user or the desktop (the message boxes, opening a file, a help page or an
// address, the beep) goes through TShareFuncUi, which the UI library installs; this unit
// itself stays free of widgets.
//
// Errors: the parse routines return the caller's default. CompVer and ParseRange (without
// separator) throw std::invalid_argument on a part that is not an integer; the file routines
// throw std::runtime_error when a file cannot be read or written.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <utility>
#include <vector>

class QObject;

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
    // "%" and two hexadecimal digits become the character of that code, "+" a blank; a "%" not
    // followed by two hexadecimal digits stays as it is.
    static QString UrlDecode(const QString& EncodedStr);
    // Src scrambled under Key into upper-case hexadecimal, 2 + 2 x length(Src) digits: a random
    // start byte a, then for each character a := ((a + code) mod 255) xor (the key's next
    // character, the key repeating). Only codes 1 to 254 come back unchanged from UncrypString.
    // Empty Src: empty text. Throws std::invalid_argument for an empty key or a key character
    // with a code above 255.
    static QString EncrypString(const QString& Src, const QString& Key);
    // The inverse; Src itself when it is not an even count of hexadecimal digits or the key is
    // unusable.
    static QString UncrypString(const QString& Src, const QString& Key);
    // 1-based position of the last c; 0 when absent.
    static int LastPosChar(QChar c, const QString& str);
    // 1-based position of c searching leftwards from StartPos (from the end when StartPos < 1
    // or beyond the end); 0 when absent.
    static int RPosChar(QChar c, const QString& str, int StartPos);
    // The text between the first sStr1 and the first sStr2; empty when either is absent or
    // sStr2 does not follow the end of sStr1.
    static QString GetMidStr(const QString& sSource, const QString& sStr1, const QString& sStr2);
    // Every "'" a double quote, every blank the ideographic blank U+3000.
    static QString AdjustSqlStr(const QString& ASql);
    // All ordered triples of the text's characters, repetitions included, in order
    // ("ab": aaa, aab, aba, ...), each followed by CR LF.
    static QString GetStrPL(const QString& sStr);
    // The initial letter (upper case) of the pinyin of a GB2312 Hanzi, given as the character
    // itself or as its two code bytes (two characters below 256); the character 0 for anything
    // outside the GB2312 ranges A (45217) to Z (55289).
    static QChar GetPYIndexChar(const QString& hzChar);
    // BitCount binary digits of IntVal, most significant first (two's complement for negative
    // values); empty for BitCount < 1.
    static QString IntToBin(int64_t IntVal, int BitCount);
    // The inverse: every character other than "1" counts 0; the last 64 digits count.
    static int64_t BinToInt(const QString& BinStr);
    // No identifier is made here: always the empty text.
    static QString GetGUID();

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
    // The largest / smallest value; Default for an empty list.
    static int GetMaxVal(const std::vector<int>& values, int Default);
    static int GetMinVal(const std::vector<int>& values, int Default);
    template <class T>
    static void Swap(T& V1, T& V2)
    {
        std::swap(V1, V2);
    }
    // True when the sorted list holds FindStr (binary search, ordinal comparison).
    static bool HalfSearch(const QStringList& ssList, const QString& FindStr);
    // Shuffles the list: each entry is exchanged with one drawn at random from all positions
    // but the last.
    static void RandSortStrings(QStringList& ssVal);

    // ---- files ----
    // The whole file decoded from GBK; ADef when the file does not exist. Throws when it exists
    // but cannot be read.
    static QString ReadFromTextFile(const QString& FileName, const QString& ADef = QString());
    // Replaces the file with str in GBK ("?" for characters GBK lacks) / UTF-8, no byte-order
    // mark, written atomically. Throws when it cannot be written.
    static void Write2TextFile(const QString& FileName, const QString& str);
    static void Write2TextFileUTF8(const QString& FileName, const QString& str);
    // The whole file decoded from UTF-8; ADef when the file does not exist. Throws when it
    // exists but cannot be read.
    static QString ReadFromTextFileUTF8(const QString& FileName, const QString& ADef = QString());
    // The length in characters of the file as ReadFromTextFile reads it; 0 when missing.
    static qint64 GetFileSize(const QString& FileName);
    // Appends Value and CR LF to the text file (GBK), creating it when missing. Throws when it
    // cannot be written.
    static void AddLog(const QString& AFileName, const QString& Value);
    // Cuts the bytes at offsets StartPos <= i < EndPos (limited to the file) out of the file and
    // writes it back; true. Throws when the file cannot be read or written.
    static bool DeleteFileData(const QString& FileName, qint64 StartPos, qint64 EndPos);
    // Deletes every file of the folder FilePath whose name matches the mask AFileName ("*.tmp");
    // the current folder stays as it was. Returns how many went.
    static int DeleteSomeFiles(const QString& FilePath, const QString& AFileName);
    // The program's folder, a "/" and sPath.
    static QString GetAbsolutePath(const QString& sPath);
    // The file name without folder and last extension ("/a/b.c.txt" gives "b.c").
    static QString GetFileNameWithoutExt(const QString& FullFileName);
    // True when the name has at most 260 characters and none of \ / : * ? " < > |.
    static bool IsValidFileName(const QString& FileName);
    // Opens an existing file in the desktop's application for it (a text editor for a text
    // file); false when it is not a file or nothing could be started.
    static bool OpenTxtFile(const QString& FileName);
    // True when a mounted volume that is ready has its root at Drive (a mount point such as
    // "/media/usb"); else beeps and gives false.
    static bool DiskInDrive(const QString& Drive);

    // ---- registry and process ----
    // The string value sKey of key sRoot in the machine store; sDefault when missing or empty.
    static QString GetRegString(const QString& sRoot, const QString& sKey, const QString& sDefault = QString());
    // Writes the string value sKey of key sRoot in the machine store, creating the key; true
    // when it was written. The machine store is the installer's: where the program may not
    // write its file (as a rule), this gives false.
    static bool SetRegString(const QString& sRoot, const QString& sKey, const QString& sValue);
    // Starts the program named by the machine store's value "path" of "SOFTWARE\" + AppName
    // with administrator rights (ShellRunAs), Params split as a command line without a shell;
    // false when none is registered or it could not be started.
    static bool RunPlmApp(const QString& AppName, const QString& Params);
    // Opens an http or https address in the user's browser (the no-browser box when none can
    // be started); false when it was not opened.
    static bool OpenURL(const QString& sUrl);

    // ---- the system ----
    // The physical memory available, in whole megabytes; 0 when unknown.
    static qint64 GetSysFreeMemory();
    // Blocks the calling thread for Msecs milliseconds.
    static void Delay(int Msecs);
    // True when the system has a network connection beyond this machine; else shows
    // MsgWhenFalse (when not empty) with ShowWarn and gives false.
    static bool InternetConnected(const QString& MsgWhenFalse = QString());

    // Icons, buttons and answers of the message boxes.
    enum class TMsgIcon { Error, Information, Warning, Question };
    enum TMsgButtons : int { MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3,
                             MB_YESNO = 4, MB_RETRYCANCEL = 5 };
    enum TMsgAnswer : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
    // The message box with the caption "系统提示" and the error, information, warning or
    // question icon, owned by nHandle (a window) or the application, modal.
    static void ShowError(const QString& msg, QObject* nHandle = nullptr);
    static void ShowMsg(const QString& msg, QObject* nHandle = nullptr);
    static void ShowWarn(const QString& msg, QObject* nHandle = nullptr);
    // Flags: the buttons (MB_*, in its low four bits). The button pressed (ID*); IDCANCEL when
    // closed without one or when no box can be shown.
    static int ShowQuestion(const QString& msg, int Flags, QObject* nHandle = nullptr);
    // Opens the help page "<ChmFile>/<id>.htm" (ids below 100 give 101) / "<ChmFile>/<pgName>.htm"
    // of a help folder or a help address (http or https); false when the page is missing, the
    // page name would leave the help or nothing could open it.
    static bool ShowHtmlHelp(const QString& ChmFile, int nHtmlID);
    static bool ShowHtmlHelp(const QString& ChmFile, const QString& pgName);
    // The key filter of decimal edits: digits, backspace and one "." (when text holds none)
    // pass; any other Key becomes the character 0.
    static void edtFloatKeyPress(const QString& text, QChar& Key);
    // Ends the process at once with exit code 259 (seen as 3 by the parent: exit codes are
    // 8 bits here). Nothing is saved.
    [[noreturn]] static void killpro();
};

// What the helpers above need of the user interface. The UI library installs its own when the
// application starts; without one (the local service, GUI-free programs) no box is shown (its
// text goes to the log and the answer is IDCANCEL) and nothing is opened.
class TShareFuncUi {
public:
    virtual ~TShareFuncUi() = default;
    // Shows a modal box (buttons: TShareFunc::MB_*) and returns the answer (TShareFunc::ID*).
    virtual int MessageBox(TShareFunc::TMsgIcon icon, const QString& caption, const QString& text, int buttons,
                           QObject* owner) = 0;
    // Opens a local file with the desktop's application for it; false when nothing started.
    virtual bool OpenFile(const QString& path) = 0;
    // Opens an http or https address in the user's browser; false when it was not opened.
    virtual bool OpenUrl(const QString& url) = 0;
    virtual void Beep() = 0;
};
// Installs the UI side (not owned; null: none) and returns the one it replaces. Main thread.
TShareFuncUi* SetShareFuncUi(TShareFuncUi* ui);
TShareFuncUi* ShareFuncUi();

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
// Hexadecimal text (a trailing "H" allowed, at most 16 digits) as a number; 0 when empty or a
// character is not a hexadecimal digit.
int64_t HexToInt64(const QString& text);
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
// Deletes the files of the current folder that match the mask (files only, never "." or
// ".."); how many went.
int DeleteFilesByMask(const QString& mask);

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
