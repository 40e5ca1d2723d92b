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
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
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
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("'" + utf8(text) + "' is not a valid integer value");
    return v;
}

void appendHex(QString& out, uint code, int minDigits)
{
    out += QLatin1Char('%');
    out += QStringLiteral("%1").arg(code, minDigits, 16, QLatin1Char('0')).toUpper();
}

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

void writeWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // A folder we may write files in but not create new ones in still gets its file.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Cannot write file \"" + utf8(QDir::toNativeSeparators(fileName)) + "\": "
                                 + utf8(file.errorString()));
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
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            g_terminating.store(true);
        return false;
    }
};

void watchApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    g_terminating.store(false);
    app->installEventFilter(new QuitWatcher(app));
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
    const qsizetype p = FlagStr.isEmpty() ? -1 : CellStr.indexOf(FlagStr);
    return p < 0 ? CellStr : CellStr.left(p);
}

QString TShareFunc::GetRightStr(const QString& CellStr, const QString& FlagStr)
{
    const qsizetype p = FlagStr.isEmpty() ? -1 : CellStr.indexOf(FlagStr);
    return p < 0 ? CellStr : CellStr.mid(p + FlagStr.size());
}

QString TShareFunc::UrlEncode(const QString& sUrl)
{
    QString out;
    out.reserve(sUrl.size() * 3);
    for (const QChar ch : sUrl) {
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
        if (isAsciiAlnum(u) || u == '*' || u == '-' || u == '.' || u == '_')
            out += QLatin1Char(b);
        else if (u == ' ')
            out += QLatin1Char('+');
        else
            appendHex(out, u, 2);
    }
    return out;
}

int TShareFunc::Bits1InBin(uint32_t num)
{
    return std::popcount(num);
}

int64_t TShareFunc::TotalListCount(int m, int n, int Dan)
{
    const int64_t k0 = int64_t(n) - Dan;
    if (k0 <= 0)
        return 1;
    const int64_t total = int64_t(m) - Dan;
    if (total < k0)
        return 0;
    const int64_t k = std::min(k0, total - k0);
    // C(total, i + 1) = C(total, i) * (total - i) / (i + 1), each step exact; the running value
    // only grows, so once it leaves 64 bits the result does too.
    constexpr auto kMax = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
    unsigned __int128 result = 1;
    for (int64_t i = 0; i < k; ++i) {
        result = result * static_cast<unsigned __int128>(total - i) / static_cast<unsigned __int128>(i + 1);
        if (result > kMax)
            return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(result);
}

int TShareFunc::CompVer(const QString& V1, const QString& V2)
{
    QStringList a = V1.isEmpty() ? QStringList() : V1.split(QLatin1Char('.'));
    QStringList b = V2.isEmpty() ? QStringList() : V2.split(QLatin1Char('.'));
    PadListsWithZero(a, b);
    for (qsizetype i = 0; i < a.size(); ++i) {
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

QString TShareFunc::ReadFromTextFile(const QString& FileName, const QString& ADef)
{
    QFile file(FileName);
    if (!file.exists())
        return ADef;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file \"" + utf8(QDir::toNativeSeparators(FileName)) + "\": "
                                 + utf8(file.errorString()));
    return FromAnsi(file.readAll());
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
    return v.isEmpty() ? sDefault : v;
}

void TShareFunc::killpro()
{
    std::_Exit(259);
}

// =============================================================================================
// Display widths

int DisplayWidth(const QString& text)
{
    int width = 0;
    for (const QChar ch : text)
        width += ch.unicode() < 129 ? 1 : 2;
    return width;
}

QString CutDisplayText(const QString& text)
{
    if (text.size() <= 3)
        return text;
    constexpr int kLimit = 6;
    int width = 0;
    qsizetype len = 0;
    for (; len < text.size(); ++len) {
        width += text[len].unicode() <= 127 ? 1 : 2;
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
    while (list1.size() < list2.size())
        list1 << QStringLiteral("0");
    while (list2.size() < list1.size())
        list2 << QStringLiteral("0");
}

void ParseRange(const QString& text, int& lo, int& hi, const QString& separator)
{
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (p < 0) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            throw std::invalid_argument("'" + utf8(text) + "' is not a valid integer value");
        lo = hi = v;
        return;
    }
    bool ok = false;
    lo = text.left(p).toInt(&ok);
    if (!ok)
        lo = 0;
    hi = text.mid(p + separator.size(), 10).toInt(&ok);
    if (!ok)
        hi = std::numeric_limits<int>::max();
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
    if (!date.isValid() || !time.isValid())
        return Default;
    const QDateTime result(date, time);
    return result.isValid() ? result : Default;
}

TDateTime ParseDate(const QString& text, const TDateTime& Default)
{
    const QRegularExpressionMatch m = dateTimePattern().match(text);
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
    return value.date().dayOfWeek();
}

double MilliSecondsSince1970(const TDateTime& value)
{
    const qint64 wallClock = QDateTime(value.date(), value.time(), Qt::UTC).toMSecsSinceEpoch();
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
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString NewTempFile(const QString& ext)
{
    // The unique part sits right before the extension, so the final name itself is created
    // exclusively; there is no rename that another caller could race.
    QTemporaryFile file(GetTempDir() + QStringLiteral("~XXXXXXXX") + ext);
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error("Cannot create a temporary file in \"" + utf8(GetTempDir()) + "\": "
                                 + utf8(file.errorString()));
    return file.fileName();
}

int RemoveTempFiles(const QString& ext)
{
    const QDir dir(GetTempDir());
    int removed = 0;
    for (const QString& name : dir.entryList({QStringLiteral("~*") + ext}, QDir::Files | QDir::Hidden | QDir::System))
        removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    return removed;
}

// =============================================================================================
// Browser and processes

bool ShellRunAs(const QString& path, const QStringList& parameters)
{
    return ProcessRunner::startElevated(path, parameters);
}

int RunProcess(const QString& program, const QStringList& arguments, bool wait)
{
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
        if (!installed(path))
            path = Deploy::value(QStringLiteral("PrintToolPath"));
        if (!installed(path))
            return PrintToolNotInstalled;
        QString file = filePath;
        file.replace(QLatin1Char(' '), QLatin1Char('|'));
        if (!ProcessRunner::startDetached(path, {QString::number(number), file}))
            return PrintToolFailed;
        QThread::msleep(50);
        return PrintToolStarted;
    } catch (...) {
        return PrintToolFailed;
    }
}

bool AppTerminating()
{
    return QCoreApplication::instance() == nullptr || QCoreApplication::closingDown() || g_terminating.load();
}

void SetAppTerminating(bool terminating)
{
    g_terminating.store(terminating);
}
