/*
 * Gathers helpers for text, numbers, files, dates, registry values and processes. Work that needs
 * a window goes through the g_ui pointer, set with SetShareFuncUi; while it is null, message boxes
 * turn into log warnings and requests to open something return false. The text file helpers throw
 * std::runtime_error when a file cannot be opened or written. The character searches count
 * positions from 1 and return 0 for "not found". g_terminating is set by hooks that
 * watchApplication installs when the application object is created, and AppTerminating reads it.
 */
#include "base/state/unt_ShareFunc.h"

#include "BuildInfo.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"
#include "platform/Folders.h"
#include "platform/ProcessRunner.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkInterface>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

std::string utf8(const QString& s)
{
    return s.toStdString();
}

long long toIntegerOrThrow(const QString& text)
{
    // toLongLong reports a bad text through ok alone; without the test "x" would count as 0.
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("'" + utf8(text) + "' is not a valid integer value");
    return v;
}

// minDigits is a lower bound, not a fixed width: with 2, code 10 gives "%0A" and code 0x4E2D gives
// "%4E2D".
void appendHex(QString& out, uint code, int minDigits)
{
    out += QLatin1Char('%');
    out += QStringLiteral("%1").arg(code, minDigits, 16, QLatin1Char('0')).toUpper();
}

bool isAsciiAlnum(char16_t c)
{
    // The ranges are spelled out because the QChar letter tests also accept letters outside ASCII,
    // which must be escaped in an address.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

void writeWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // A folder we may write files in but not create new ones in still gets its file.
    file.setDirectWriteFallback(true);
    // The order matters: commit is reached after all bytes were accepted, so with the usual
    // temporary file a failed write leaves the old content untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Cannot write file \"" + utf8(QDir::toNativeSeparators(fileName)) + "\": "
                                 + utf8(file.errorString()));
}

// Both a missing and an empty file give empty bytes; exists tells the caller which it was. A file
// that is there but cannot be opened throws.
QByteArray readWhole(const QString& fileName, bool& exists)
{
    QFile file(fileName);
    exists = file.exists();
    if (!exists)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file \"" + utf8(QDir::toNativeSeparators(fileName)) + "\": "
                                 + utf8(file.errorString()));
    return file.readAll();
}

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The key's character codes; empty when the key cannot scramble (empty, or a code above 255).
std::vector<int> scrambleKey(const QString& key)
{
    std::vector<int> codes;
    codes.reserve(key.size());
    for (const QChar ch : key) {
        if (ch.unicode() > 255)
            return {};
        codes.push_back(ch.unicode());
    }
    return codes;
}

// Writes the low eight bits as two capital hex digits, so two characters of output stand for one
// byte.
void appendByte(QString& out, int byte)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    out += QChar(digits[(byte >> 4) & 0xF]);
    out += QChar(digits[byte & 0xF]);
}

// Looks in dir itself, not in its subfolders. A file that cannot be removed is passed over and
// left out of the returned count.
int deleteMatching(const QDir& dir, const QString& mask)
{
    int removed = 0;
    // A file's own mode does not keep it from being deleted here: the folder's does.
    for (const QString& name : dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System))
        removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    return removed;
}

// ---- the UI side ----
std::atomic<TShareFuncUi*> g_ui{nullptr};

int showBox(TShareFunc::TMsgIcon icon, const QString& msg, int buttons, QObject* owner)
{
    if (TShareFuncUi* ui = g_ui.load())
        return ui->MessageBox(icon, QStringLiteral("系统提示"), msg, buttons, owner);
    // Without a UI nobody can answer, so the text goes to the log and the result is IDCANCEL,
    // which keeps a question from being taken as agreed.
    qWarning("%s", qUtf8Printable(msg));
    return TShareFunc::IDCANCEL;
}

// ---- the application's quitting state ----
std::atomic<bool> g_terminating{false};

// Catches QCoreApplication::quit() at the moment it is asked for: nested wait loops end then,
// before aboutToQuit is emitted, and must not start waiting again.
class QuitWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object also sees events meant for other objects, hence the
        // test of watched.
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            g_terminating.store(true);
        // False lets the event travel on; true would swallow the quit request itself.
        return false;
    }
};

void watchApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The flag is static and could still be set from an earlier application object in the same
    // process, so a new one starts by clearing it.
    g_terminating.store(false);
    // The watcher is a child of app and is deleted along with it.
    app->installEventFilter(new QuitWatcher(app));
    // exit() ends the event loop without a Quit event; this connection sets the flag in that case.
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { g_terminating.store(true); });
}
}

Q_COREAPP_STARTUP_FUNCTION(watchApplication)

// =============================================================================================
// TShareFunc

int TShareFunc::GetCharCount(QChar c, const QString& str)
{
    return int(str.count(c));
}

int TShareFunc::PosChar(QChar c, const QString& str, int StartPos)
{
    // A start below 1 counts as 1. Searching "abcb" for "b" from 3 starts at index 2, finds index
    // 3 and returns 4; a miss gives -1 + 1 = 0.
    if (StartPos < 1)
        StartPos = 1;
    if (StartPos > str.size())
        return 0;
    return int(str.indexOf(c, StartPos - 1)) + 1;
}

QString TShareFunc::CharReplace(const QString& S, QChar OldPattern, QChar NewPattern)
{
    QString out = S;
    out.replace(OldPattern, NewPattern);
    return out;
}

QString TShareFunc::GetLeftStr(const QString& CellStr, const QString& FlagStr)
{
    // indexOf finds an empty text at 0, so an empty flag is treated as not found by hand. The
    // whole cell text comes back then; "a=b" with "=" gives "a".
    const qsizetype p = FlagStr.isEmpty() ? -1 : CellStr.indexOf(FlagStr);
    return p < 0 ? CellStr : CellStr.left(p);
}

QString TShareFunc::GetRightStr(const QString& CellStr, const QString& FlagStr)
{
    const qsizetype p = FlagStr.isEmpty() ? -1 : CellStr.indexOf(FlagStr);
    // As in GetLeftStr, a missing flag returns the whole text, so the caller cannot tell it from a
    // cut by the result alone. "a=b" with "=" gives "b".
    return p < 0 ? CellStr : CellStr.mid(p + FlagStr.size());
}

QString TShareFunc::UrlEncode(const QString& sUrl)
{
    QString out;
    out.reserve(sUrl.size() * 3);
    for (const QChar ch : sUrl) {
        // Works on UTF-16 units, not bytes: U+4E2D becomes "%4E2D" here and "%E4%B8%AD" in
        // UrlEncodeUtf8. The two outputs are not interchangeable.
        const char16_t c = ch.unicode();
        if (isAsciiAlnum(c))
            out += ch;
        else if (c == u' ')
            out += QLatin1Char('+');
        else
            appendHex(out, c, 2);
    }
    return out;
}

QString TShareFunc::UrlEncodeUtf8(const QString& sUrl)
{
    const QByteArray bytes = sUrl.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // These four marks stay as they are, unlike in UrlEncode. The bytes of a multi-byte
        // character are above 127, fail the ASCII test and are escaped one by one.
        if (isAsciiAlnum(u) || u == '*' || u == '-' || u == '.' || u == '_')
            out += QLatin1Char(b);
        else if (u == ' ')
            out += QLatin1Char('+');
        else
            appendHex(out, u, 2);
    }
    return out;
}

QString TShareFunc::UrlDecode(const QString& EncodedStr)
{
    QString out;
    out.reserve(EncodedStr.size());
    for (qsizetype i = 0; i < EncodedStr.size(); ++i) {
        const QChar ch = EncodedStr[i];
        if (ch == QLatin1Char('+')) {
            out += QLatin1Char(' ');
            continue;
        }
        // The length test keeps both digits inside the text. A "%" without two hex digits after
        // it, as in "5%" or "%zz", is copied unchanged.
        if (ch == QLatin1Char('%') && i + 2 < EncodedStr.size()) {
            const int hi = hexDigit(EncodedStr[i + 1]), lo = hexDigit(EncodedStr[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // One escape gives one character with that code, 0 to 255; neighbouring escapes
                // are not joined into a UTF-8 sequence.
                out += QChar(char16_t(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

QString TShareFunc::EncrypString(const QString& Src, const QString& Key)
{
    const std::vector<int> key = scrambleKey(Key);
    if (key.empty())
        throw std::invalid_argument("the scrambling key is empty or holds a character above code 255");
    if (Src.isEmpty())
        return QString();
    QString out;
    out.reserve(2 + 2 * Src.size());
    // The random start value makes the same text come out differently from call to call. It is
    // written first because UncrypString needs it to undo the first character.
    int a = int(QRandomGenerator::global()->bounded(256));
    appendByte(out, a);
    size_t k = 0;
    for (const QChar ch : Src) {
        // Each byte depends on the one before it, so characters cannot be decoded out of order.
        // With start 16, character 65 and key code 3: (16 + 65) % 255 = 81, and 81 ^ 3 = 82,
        // giving "1052". The remainder 255 limits the round trip to character codes 1 to 254.
        a = ((a + ch.unicode()) % 255) ^ key[k];
        k = (k + 1) % key.size();
        appendByte(out, a);
    }
    return out;
}

QString TShareFunc::UncrypString(const QString& Src, const QString& Key)
{
    const std::vector<int> key = scrambleKey(Key);
    // Input that cannot be scrambled text is returned as it came: an odd length here, a character
    // that is no hex digit below. An unusable key also returns the input, while EncrypString
    // throws for it.
    if (Src.isEmpty() || key.empty() || Src.size() % 2 != 0)
        return Src;
    std::vector<int> bytes;
    bytes.reserve(Src.size() / 2);
    for (qsizetype i = 0; i < Src.size(); i += 2) {
        const int hi = hexDigit(Src[i]), lo = hexDigit(Src[i + 1]);
        if (hi < 0 || lo < 0)
            return Src;
        bytes.push_back(hi * 16 + lo);
    }
    QString out;
    out.reserve(qsizetype(bytes.size()) - 1);
    int a = bytes[0];
    size_t k = 0;
    for (size_t i = 1; i < bytes.size(); ++i) {
        const int b = bytes[i];
        const int c = b ^ key[k];
        k = (k + 1) % key.size();
        // Undoes the sum modulo 255. For "1052" with key code 3: c = 82 ^ 3 = 81 and a = 16, so 81
        // - 16 = 65. When the sum had wrapped, c is not above a and 255 is added back.
        out += QChar(char16_t(a < c ? c - a : c - a + 255));
        // The scrambled byte b, not the decoded character, is the chain value for the next step,
        // just as in EncrypString.
        a = b;
    }
    return out;
}

int TShareFunc::LastPosChar(QChar c, const QString& str)
{
    return int(str.lastIndexOf(c)) + 1;
}

int TShareFunc::RPosChar(QChar c, const QString& str, int StartPos)
{
    if (str.isEmpty())
        return 0;
    // A start outside the text means the last character. The empty text was handled above because
    // it has no last index.
    const qsizetype from = StartPos < 1 || StartPos > str.size() ? str.size() - 1 : StartPos - 1;
    return int(str.lastIndexOf(c, from)) + 1;
}

QString TShareFunc::GetMidStr(const QString& sSource, const QString& sStr1, const QString& sStr2)
{
    const qsizetype p1 = sStr1.isEmpty() ? -1 : sSource.indexOf(sStr1);
    // Both marks are searched from the start of the text, so the first sStr2 counts even when it
    // stands before sStr1; the result is then empty, as in "]a[b]" with "[" and "]".
    const qsizetype p2 = sStr2.isEmpty() ? -1 : sSource.indexOf(sStr2);
    if (p1 < 0 || p2 < 0)
        return QString();
    const qsizetype from = p1 + sStr1.size();
    return p2 > from ? sSource.mid(from, p2 - from) : QString();
}

QString TShareFunc::AdjustSqlStr(const QString& ASql)
{
    QString out = ASql;
    out.replace(QLatin1Char('\''), QLatin1Char('"'));
    out.replace(QLatin1Char(' '), QChar(0x3000));
    return out;
}

QString TShareFunc::GetStrPL(const QString& sStr)
{
    QString out;
    const qsizetype n = sStr.size();
    // There are n * n * n lines of three characters plus CR LF: "ab" gives 8 lines and 40
    // characters, from "aaa" to "bbb" with the last character changing fastest.
    out.reserve(n * n * n * 5);
    for (const QChar a : sStr)
        for (const QChar b : sStr)
            for (const QChar c : sStr) {
                out += a;
                out += b;
                out += c;
                out += QLatin1String("\r\n");
            }
    return out;
}

QChar TShareFunc::GetPYIndexChar(const QString& hzChar)
{
    QByteArray bytes;
    // Two characters below 256 are taken as the two bytes of one ANSI character already split up;
    // otherwise the first character is converted. A surrogate pair is passed whole, since half of
    // it cannot be converted.
    if (hzChar.size() >= 2 && hzChar[0].unicode() < 256 && hzChar[1].unicode() < 256) {
        bytes.append(char(hzChar[0].unicode()));
        bytes.append(char(hzChar[1].unicode()));
    } else if (!hzChar.isEmpty()) {
        bytes = ToAnsi(hzChar.left(hzChar[0].isHighSurrogate() ? 2 : 1));
    }
    if (bytes.size() < 2)
        return QChar(0);
    // Lead byte times 256 plus trail byte: 0xB0 and 0xA1 give 176 * 256 + 161 = 45217, the first
    // entry of the table.
    const int code = static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
    // The first code of each initial in the GB2312 order of pinyin (no I, U or V).
    static const struct { int from; char letter; } starts[] = {
        {45217, 'A'}, {45253, 'B'}, {45761, 'C'}, {46318, 'D'}, {46826, 'E'}, {47010, 'F'}, {47297, 'G'},
        {47614, 'H'}, {48119, 'J'}, {49062, 'K'}, {49324, 'L'}, {49896, 'M'}, {50371, 'N'}, {50614, 'O'},
        {50622, 'P'}, {50906, 'Q'}, {51387, 'R'}, {51446, 'S'}, {52218, 'T'}, {52698, 'W'}, {52980, 'X'},
        {53689, 'Y'}, {54481, 'Z'},
    };
    if (code < starts[0].from || code > 55289)
        return QChar(0);
    char letter = 'A';
    // The table must stay in ascending order: the last start not above code wins. Code 45300
    // passes 45217 and 45253 but not 45761, so the letter is B.
    for (const auto& s : starts)
        if (code >= s.from)
            letter = s.letter;
    return QLatin1Char(letter);
}

QString TShareFunc::IntToBin(int64_t IntVal, int BitCount)
{
    QString out;
    // Shifting a 64-bit value by 64 or more is undefined, so the test of i comes first and wider
    // outputs are filled with "0", also for negative values. 5 in 4 bits gives "0101".
    for (int i = BitCount - 1; i >= 0; --i)
        out += (i < 64 && ((static_cast<uint64_t>(IntVal) >> i) & 1u)) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

int64_t TShareFunc::BinToInt(const QString& BinStr)
{
    uint64_t v = 0;
    // Any character other than "1" counts as a zero bit. Beyond 64 characters the leading bits are
    // shifted out.
    for (const QChar ch : BinStr)
        v = (v << 1) | (ch == QLatin1Char('1') ? 1u : 0u);
    return static_cast<int64_t>(v);
}

QString TShareFunc::GetGUID()
{
    return QString();
}

int TShareFunc::Bits1InBin(uint32_t num)
{
    return std::popcount(num);
}

// Counts the ways to fill n places from m when Dan of them are already fixed, that is C(m - Dan, n
// - Dan). For m = 5, n = 3, Dan = 1 this is C(4, 2): the loop runs 1 * 4 / 1 = 4, then 4 * 3 / 2 =
// 6. With no place left to fill there is one way, and with too few candidates none.
int64_t TShareFunc::TotalListCount(int m, int n, int Dan)
{
    const int64_t k0 = int64_t(n) - Dan;
    if (k0 <= 0)
        return 1;
    const int64_t total = int64_t(m) - Dan;
    if (total < k0)
        return 0;
    // C(total, k) equals C(total, total - k), and the smaller k means fewer steps. It also keeps
    // the running value from shrinking, which the early exit below relies on.
    const int64_t k = std::min(k0, total - k0);
    // C(total, i + 1) = C(total, i) * (total - i) / (i + 1), each step exact; the running value
    // only grows, so once it leaves 64 bits the result does too.
    constexpr auto kMax = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
    unsigned __int128 result = 1;
    for (int64_t i = 0; i < k; ++i) {
        result = result * static_cast<unsigned __int128>(total - i) / static_cast<unsigned __int128>(i + 1);
        // An overflowing count is reported as the largest int64_t. The 128-bit product has room
        // for one more factor, so the test after the division is early enough.
        if (result > kMax)
            return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(result);
}

int TShareFunc::CompVer(const QString& V1, const QString& V2)
{
    // Splitting an empty text would give one empty part, which toIntegerOrThrow refuses; an empty
    // list is padded with zeros instead, so "" equals "0.0".
    QStringList a = V1.isEmpty() ? QStringList() : V1.split(QLatin1Char('.'));
    QStringList b = V2.isEmpty() ? QStringList() : V2.split(QLatin1Char('.'));
    // After padding both lists have the same length, so one index serves both and "1.2" equals
    // "1.2.0".
    PadListsWithZero(a, b);
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Parts compare as numbers, so "1.10" is above "1.9". A part that is no integer throws,
        // but parts after the first difference are not looked at.
        const long long x = toIntegerOrThrow(a[i]);
        const long long y = toIntegerOrThrow(b[i]);
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

QString TShareFunc::GetFileVersion(const QString& AppName, bool ShowBuild)
{
    if (!AppName.isEmpty()) {
        const QString own = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
        // The version comes from BuildInfo and so holds for this program alone; a path to another
        // file gives an empty text. Canonical paths let a link to the executable count as the same
        // file.
        if (own.isEmpty() || QFileInfo(AppName).canonicalFilePath() != QFileInfo(own).canonicalFilePath())
            return QString();
    }
    QString v = QStringLiteral("%1.%2.%3")
                    .arg(BuildInfo::VersionMajor)
                    .arg(BuildInfo::VersionMinor)
                    .arg(BuildInfo::VersionRelease);
    if (ShowBuild)
        v += QLatin1Char('.') + QString::number(BuildInfo::VersionBuild);
    return v;
}

int TShareFunc::GetMaxVal(const std::vector<int>& values, int Default)
{
    // For an empty vector max_element returns end(), which must not be dereferenced.
    return values.empty() ? Default : *std::max_element(values.begin(), values.end());
}

int TShareFunc::GetMinVal(const std::vector<int>& values, int Default)
{
    return values.empty() ? Default : *std::min_element(values.begin(), values.end());
}

bool TShareFunc::HalfSearch(const QStringList& ssList, const QString& FindStr)
{
    // The list must already be sorted ascending by QString's own order, which respects case; in an
    // unsorted list a text that is present can be missed.
    return std::binary_search(ssList.begin(), ssList.end(), FindStr);
}

void TShareFunc::RandSortStrings(QStringList& ssVal)
{
    const qsizetype n = ssVal.size();
    // With fewer than two entries there is nothing to swap, and n - 1 would leave no range to draw
    // from.
    if (n < 2)
        return;
    for (qsizetype i = 0; i < n; ++i)
        ssVal.swapItemsAt(i, qsizetype(QRandomGenerator::global()->bounded(quint32(n - 1))));
}

QString TShareFunc::ReadFromTextFile(const QString& FileName, const QString& ADef)
{
    bool exists = false;
    const QByteArray bytes = readWhole(FileName, exists);
    // ADef stands for a missing file alone: an empty file gives an empty text, and one that cannot
    // be opened throws.
    return exists ? FromAnsi(bytes) : ADef;
}

QString TShareFunc::ReadFromTextFileUTF8(const QString& FileName, const QString& ADef)
{
    bool exists = false;
    const QByteArray bytes = readWhole(FileName, exists);
    return exists ? QString::fromUtf8(bytes) : ADef;
}

qint64 TShareFunc::GetFileSize(const QString& FileName)
{
    return ReadFromTextFile(FileName).size();
}

void TShareFunc::AddLog(const QString& AFileName, const QString& Value)
{
    QFile file(AFileName);
    const QByteArray line = ToAnsi(Value) + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size())
        throw std::runtime_error("Cannot write file \"" + utf8(QDir::toNativeSeparators(AFileName)) + "\": "
                                 + utf8(file.errorString()));
}

bool TShareFunc::DeleteFileData(const QString& FileName, qint64 StartPos, qint64 EndPos)
{
    bool exists = false;
    QByteArray bytes = readWhole(FileName, exists);
    if (!exists)
        throw std::runtime_error("Cannot open file \"" + utf8(QDir::toNativeSeparators(FileName)) + "\": no such file");
    // The range takes in StartPos and leaves out EndPos: 2 and 5 remove the bytes 2, 3 and 4. Both
    // ends are clamped to the file, and an end before the start gives an empty range, for which
    // the file is not rewritten.
    const qint64 from = std::clamp<qint64>(StartPos, 0, bytes.size());
    const qint64 to = std::clamp<qint64>(EndPos, from, bytes.size());
    if (to > from) {
        bytes.remove(from, to - from);
        writeWhole(FileName, bytes);
    }
    return true;
}

int TShareFunc::DeleteSomeFiles(const QString& FilePath, const QString& AFileName)
{
    return deleteMatching(QDir(FilePath), AFileName);
}

QString TShareFunc::GetAbsolutePath(const QString& sPath)
{
    // Paths are resolved against the program's folder, so they do not depend on where it was
    // started; the working folder is used while no application object exists.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + sPath;
}

QString TShareFunc::GetFileNameWithoutExt(const QString& FullFileName)
{
    // Cuts at the last dot: "a.tar.gz" gives "a.tar".
    return QFileInfo(FullFileName).completeBaseName();
}

bool TShareFunc::IsValidFileName(const QString& FileName)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    if (FileName.size() > 260)
        return false;
    // Slashes and the colon are on the list, so this judges a bare name, not a path.
    return std::none_of(FileName.begin(), FileName.end(), [](QChar ch) { return forbidden.contains(ch); });
}

bool TShareFunc::OpenTxtFile(const QString& FileName)
{
    const QFileInfo info(FileName);
    TShareFuncUi* ui = g_ui.load();
    // The checks run left to right, so ui is tested before it is used. The path is made absolute,
    // which frees the receiver from the working folder.
    return info.isFile() && ui && ui->OpenFile(info.absoluteFilePath());
}

bool TShareFunc::DiskInDrive(const QString& Drive)
{
    const QString wanted = QDir::cleanPath(QFileInfo(Drive).absoluteFilePath());
    const QString canonical = QFileInfo(Drive).canonicalFilePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(volume.rootPath());
        // Drive must be the root of a mounted volume; a folder inside one does not count.
        // Comparing the canonical path as well accepts a link to a mount point.
        if (volume.isValid() && volume.isReady() && (root == wanted || root == canonical))
            return true;
    }
    if (TShareFuncUi* ui = g_ui.load())
        ui->Beep();
    return false;
}

void TShareFunc::Write2TextFile(const QString& FileName, const QString& str)
{
    writeWhole(FileName, ToAnsi(str));
}

void TShareFunc::Write2TextFileUTF8(const QString& FileName, const QString& str)
{
    writeWhole(FileName, str.toUtf8());
}

QString TShareFunc::GetRegString(const QString& sRoot, const QString& sKey, const QString& sDefault)
{
    const QString v = RegistryStore::localMachine().readString(sRoot, sKey);
    // A value stored as an empty text cannot be told from a missing one; both give sDefault.
    return v.isEmpty() ? sDefault : v;
}

bool TShareFunc::SetRegString(const QString& sRoot, const QString& sKey, const QString& sValue)
{
    return RegistryStore::localMachine().setValue(sRoot, sKey, sValue);
}

bool TShareFunc::RunPlmApp(const QString& AppName, const QString& Params)
{
    const QString path = GetRegString(QStringLiteral("SOFTWARE\\") + AppName, QStringLiteral("path"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // splitCommand honours double quotes, so a parameter such as "b c" in quotes stays one
    // argument.
    return ShellRunAs(QFileInfo(path).absoluteFilePath(), QProcess::splitCommand(Params));
}

bool TShareFunc::OpenURL(const QString& sUrl)
{
    TShareFuncUi* ui = g_ui.load();
    return ui && ui->OpenUrl(sUrl);
}

qint64 TShareFunc::GetSysFreeMemory()
{
    // The kernel gives the value in kB and the division makes whole MiB: 1234567 gives 1205. An
    // unreadable file or a missing line gives 0.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    // "MemAvailable:    1234567 kB"
    for (const QByteArray& line : meminfo.readAll().split('\n'))
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

void TShareFunc::Delay(int Msecs)
{
    // Blocks the calling thread, and no events are handled meanwhile. The test matters because a
    // negative number would turn into a huge unsigned wait.
    if (Msecs > 0)
        QThread::msleep(ulong(Msecs));
}

bool TShareFunc::InternetConnected(const QString& MsgWhenFalse)
{
    // Looks at the local interfaces and sends nothing: true means that one is running with a
    // usable address, not that a remote host answers. Link-local addresses do not count, since a
    // machine can give itself one without any network service.
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            if (entry.ip().isGlobal() && !entry.ip().isLinkLocal())
                return true;
    }
    if (!MsgWhenFalse.isEmpty())
        ShowWarn(MsgWhenFalse);
    return false;
}

void TShareFunc::ShowError(const QString& msg, QObject* nHandle)
{
    showBox(TMsgIcon::Error, msg, MB_OK, nHandle);
}

void TShareFunc::ShowMsg(const QString& msg, QObject* nHandle)
{
    showBox(TMsgIcon::Information, msg, MB_OK, nHandle);
}

void TShareFunc::ShowWarn(const QString& msg, QObject* nHandle)
{
    showBox(TMsgIcon::Warning, msg, MB_OK, nHandle);
}

int TShareFunc::ShowQuestion(const QString& msg, int Flags, QObject* nHandle)
{
    // The low four bits of Flags pass on as the buttons; higher bits are dropped, and the icon is
    // given separately.
    return showBox(TMsgIcon::Question, msg, Flags & 0xF, nHandle);
}

bool TShareFunc::ShowHtmlHelp(const QString& ChmFile, int nHtmlID)
{
    // Page numbers below 100 all lead to page 101, so 5 opens "101.htm".
    return ShowHtmlHelp(ChmFile, QString::number(nHtmlID < 100 ? 101 : nHtmlID));
}

bool TShareFunc::ShowHtmlHelp(const QString& ChmFile, const QString& pgName)
{
    // The page is a file of the help itself, never one elsewhere.
    if (ChmFile.isEmpty() || pgName.isEmpty() || pgName.contains(QLatin1Char('/')) || pgName.contains(QLatin1Char('\\'))
        || pgName.startsWith(QLatin1Char('.')))
        return false;
    const QString page = pgName + QStringLiteral(".htm");
    // ChmFile may be a web address or a local folder. With http or https the page name is
    // percent-encoded and appended to the address; anything else is treated as a folder and the
    // page must exist in it as a file.
    const QUrl help(ChmFile);
    const QString scheme = help.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QString address = ChmFile;
        if (!address.endsWith(QLatin1Char('/')))
            address += QLatin1Char('/');
        return OpenURL(address + QString::fromLatin1(QUrl::toPercentEncoding(page)));
    }
    return OpenTxtFile(QDir(ChmFile).filePath(page));
}

void TShareFunc::edtFloatKeyPress(const QString& text, QChar& Key)
{
    const bool digit = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
    const bool firstDot = Key == QLatin1Char('.') && !text.contains(QLatin1Char('.'));
    // Setting Key to 0 tells the caller to drop the keystroke. Digits, the first dot and backspace
    // (code 8) pass; a minus sign or a second dot does not.
    if (!digit && !firstDot && Key != QChar(8))
        Key = QChar(0);
}

TShareFuncUi* SetShareFuncUi(TShareFuncUi* ui)
{
    // Returns the previous pointer in the same atomic step, so a caller can put it back later.
    return g_ui.exchange(ui);
}

TShareFuncUi* ShareFuncUi()
{
    return g_ui.load();
}

void TShareFunc::killpro()
{
    // _Exit ends the process at once: no destructors, no atexit handlers and no aboutToQuit, so
    // whatever must be kept has to be written before.
    std::_Exit(259);
}

// =============================================================================================
// Display widths

int DisplayWidth(const QString& text)
{
    int width = 0;
    // Counts UTF-16 units, so one Latin letter and one ideograph give 1 + 2 = 3.
    for (const QChar ch : text)
        width += ch.unicode() < 129 ? 1 : 2;
    return width;
}

QString CutDisplayText(const QString& text)
{
    // Three units are at most 3 * 2 = 6 wide and therefore within the limit below.
    if (text.size() <= 3)
        return text;
    constexpr int kLimit = 6;
    int width = 0;
    qsizetype len = 0;
    for (; len < text.size(); ++len) {
        width += text[len].unicode() <= 127 ? 1 : 2;
        // The break comes before len moves on, so the unit that crosses the limit is left out. Two
        // ideographs, "ab" and a third ideograph reach widths 2, 4, 5, 6 and 8, and the first four
        // units are kept.
        if (width > kLimit)
            break;
    }
    // Never keep half of a surrogate pair.
    if (len > 0 && len < text.size() && text[len - 1].isHighSurrogate() && text[len].isLowSurrogate())
        --len;
    return text.left(len);
}

// =============================================================================================
// Versions and ranges

void PadListsWithZero(QStringList& list1, QStringList& list2)
{
    // At most one of the two loops runs, as the lists are equally long after the first.
    while (list1.size() < list2.size())
        list1 << QStringLiteral("0");
    while (list2.size() < list1.size())
        list2 << QStringLiteral("0");
}

void ParseRange(const QString& text, int& lo, int& hi, const QString& separator)
{
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    // Without a separator the text is one number and both ends get it. A text that is no number
    // throws before lo and hi are touched.
    if (p < 0) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            throw std::invalid_argument("'" + utf8(text) + "' is not a valid integer value");
        lo = hi = v;
        return;
    }
    bool ok = false;
    // A missing or bad end leaves that side open: with the separator "-", "3-7" gives 3 and 7,
    // "-7" gives 0 and 7, and "3-" gives 3 and the largest int.
    lo = text.left(p).toInt(&ok);
    if (!ok)
        lo = 0;
    hi = text.mid(p + separator.size(), 10).toInt(&ok);
    if (!ok)
        hi = std::numeric_limits<int>::max();
}

int64_t HexToInt64(const QString& text)
{
    QString digits = text;
    // One trailing "H" is dropped, so "1FH" gives 1 * 16 + 15 = 31.
    if (digits.endsWith(QLatin1Char('H')) || digits.endsWith(QLatin1Char('h')))
        digits.chop(1);
    // Sixteen hex digits fill 64 bits. Bad, empty or longer input gives 0, the same result as a
    // real zero; sixteen times "F" gives -1.
    if (digits.isEmpty() || digits.size() > 16)
        return 0;
    uint64_t v = 0;
    for (const QChar ch : digits) {
        const int d = hexDigit(ch);
        if (d < 0)
            return 0;
        v = (v << 4) | uint64_t(d);
    }
    return static_cast<int64_t>(v);
}

QString DropZeroParts(const QString& text)
{
    QStringList kept;
    for (const QString& part : text.split(QLatin1Char('.')))
        if (part != QLatin1String("0"))
            kept << part;
    return kept.join(QLatin1Char('.'));
}

QString RandomDigits(int count)
{
    QString out;
    out.reserve(std::max(0, count));
    // Digits are drawn one by one, so leading zeros are kept and the text has exactly count
    // characters. Zero or a negative count gives an empty text.
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + char16_t(QRandomGenerator::system()->bounded(10)));
    return out;
}

// =============================================================================================
// Dates

namespace {
// y-m-d, optionally followed by h:m[:s[.z]].
const QRegularExpression& dateTimePattern()
{
    // Groups 1 to 3 hold the date and 4 to 7 the time; timeFrom depends on this numbering. The
    // pattern checks the shape alone, so month 13 matches here and is refused by QDate later.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})(?: +(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    return re;
}

const QRegularExpression& timePattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?\s*$)"));
    return re;
}

int capInt(const QRegularExpressionMatch& m, int n)
{
    // A group that took no part in the match is empty and reads as 0, which is how missing seconds
    // become 0.
    return m.captured(n).toInt();
}

// Milliseconds as written: ".5" is 500, ".05" is 50.
int capMsec(const QRegularExpressionMatch& m, int n)
{
    const QString z = m.captured(n);
    return z.isEmpty() ? 0 : z.leftJustified(3, QLatin1Char('0')).toInt();
}

QTime timeFrom(const QRegularExpressionMatch& m, int first)
{
    // A date without a time means midnight. The invalid time of a default QTime would make
    // ParseDateTime return Default.
    if (m.captured(first).isEmpty())
        return QTime(0, 0);
    return QTime(capInt(m, first), capInt(m, first + 1), capInt(m, first + 2), capMsec(m, first + 3));
}
}

TDateTime ParseDateTime(const QString& text, const TDateTime& Default)
{
    const QRegularExpressionMatch m = dateTimePattern().match(text);
    if (!m.hasMatch())
        return Default;
    const QDate date(capInt(m, 1), capInt(m, 2), capInt(m, 3));
    const QTime time = timeFrom(m, 4);
    // Catches values of the right shape but out of range, such as 2023-02-30 or 25:00.
    if (!date.isValid() || !time.isValid())
        return Default;
    const QDateTime result(date, time);
    return result.isValid() ? result : Default;
}

TDateTime ParseDate(const QString& text, const TDateTime& Default)
{
    const QRegularExpressionMatch m = dateTimePattern().match(text);
    // Group 4 is the hour: a text that carries a time gives Default even when that time is 00:00.
    if (!m.hasMatch() || !m.captured(4).isEmpty())
        return Default;
    return ParseDateTime(text, Default);
}

QTime ParseTime(const QString& text, const QTime& Default)
{
    const QRegularExpressionMatch m = timePattern().match(text);
    if (!m.hasMatch())
        return Default;
    const QTime t = timeFrom(m, 1);
    return t.isValid() ? t : Default;
}

QString DateTimeToText(const TDateTime& value)
{
    // The C locale keeps digits and separators the same on any system, so ParseDateTime can read
    // the text back; milliseconds are not written.
    return QLocale::c().toString(value, kDateTimeFormat);
}

QString DateToText(const TDateTime& value)
{
    return DateToText(value.date());
}

QString DateToText(const QDate& value)
{
    return QLocale::c().toString(value, kDateFormat);
}

int IsoDayOfWeek(const TDateTime& value)
{
    // 1 is Monday and 7 is Sunday; an invalid date gives 0.
    return value.date().dayOfWeek();
}

double MilliSecondsSince1970(const TDateTime& value)
{
    // The date and time are taken as if they were UTC, so the zone does not shift the result: one
    // second past midnight on 1970-01-01 gives 1000 anywhere.
    const qint64 wallClock = QDateTime(value.date(), value.time(), Qt::UTC).toMSecsSinceEpoch();
    // Times before 1970 give their distance as a positive number, so the two sides of that year
    // look alike.
    return double(wallClock < 0 ? -wallClock : wallClock);
}

// =============================================================================================
// Folders and temporary files

QString GetSpecialFolder(TSpecialFolder folder)
{
    switch (folder) {
    case TSpecialFolder::Documents:
        return Folders::Documents();
    case TSpecialFolder::CommonAppData:
        return Folders::CommonAppData();
    case TSpecialFolder::Temp:
        return Folders::Temp();
    case TSpecialFolder::Private:
        return Folders::Private();
    case TSpecialFolder::Config:
        return Folders::Config();
    }
    return QString();
}

QString GetCommonAppDataDir()
{
    return GetSpecialFolder(TSpecialFolder::CommonAppData);
}

QString GetTempDir()
{
    QString dir = Folders::Temp();
    // Callers append a file name directly, so the closing slash must be there.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString NewTempFile(const QString& ext)
{
    // The unique part sits right before the extension, so the final name itself is created
    // exclusively; there is no rename that another caller could race.
    QTemporaryFile file(GetTempDir() + QStringLiteral("~XXXXXXXX") + ext);
    // The file must outlive this object. It stays behind empty, and the caller has to delete it or
    // leave it to RemoveTempFiles.
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error("Cannot create a temporary file in \"" + utf8(GetTempDir()) + "\": "
                                 + utf8(file.errorString()));
    return file.fileName();
}

int RemoveTempFiles(const QString& ext)
{
    // The mask fits the names NewTempFile makes, so it also takes files that other callers still
    // keep under the same extension.
    return deleteMatching(QDir(GetTempDir()), QStringLiteral("~*") + ext);
}

int DeleteFilesByMask(const QString& mask)
{
    // The mask is applied in the working folder of the process, so the result depends on where
    // that points at the time of the call.
    return deleteMatching(QDir::current(), mask);
}

// =============================================================================================
// Browser and processes

bool ShellRunAs(const QString& path, const QStringList& parameters)
{
    return ProcessRunner::startElevated(path, parameters);
}

int RunProcess(const QString& program, const QStringList& arguments, bool wait)
{
    // With wait the result is whatever runAndWait returns. Without it, 0 says that the program was
    // started and nothing about how it ended.
    if (wait)
        return ProcessRunner::runAndWait(program, arguments);
    return ProcessRunner::startDetached(program, arguments) ? 0 : ProcessRunner::NotStarted;
}

int StartPrintTool(int number, const QString& filePath)
{
    try {
        const auto installed = [](const QString& path) {
            const QFileInfo info(path);
            return !path.isEmpty() && info.isFile();
        };
        QString path = TShareFunc::GetRegString(QStringLiteral("software\\Quintara\\Tessaro"), QStringLiteral("path"));
        // The registry entry comes first, and the deployment setting is tried when that entry is
        // empty or names no existing file.
        if (!installed(path))
            path = Deploy::value(QStringLiteral("PrintToolPath"));
        if (!installed(path))
            return PrintToolNotInstalled;
        QString file = filePath;
        // The tool receives the path with "|" in place of each space.
        file.replace(QLatin1Char(' '), QLatin1Char('|'));
        if (!ProcessRunner::startDetached(path, {QString::number(number), file}))
            return PrintToolFailed;
        QThread::msleep(50);
        return PrintToolStarted;
    } catch (...) {
        // Exceptions from the lookups or the start end here as PrintToolFailed, so a caller has
        // just the returned code to check.
        return PrintToolFailed;
    }
}

bool AppTerminating()
{
    // Having no application object counts as terminating, so a wait loop that asks here does not
    // start before the application exists or after it is gone.
    return QCoreApplication::instance() == nullptr || QCoreApplication::closingDown() || g_terminating.load();
}

void SetAppTerminating(bool terminating)
{
    // Overrides the flag by hand; clearing it does not hide a missing or closing application,
    // which AppTerminating tests separately.
    g_terminating.store(terminating);
}
