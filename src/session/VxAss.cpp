/*
 * Collects the facts the client reports about its machine and sends them in a start-up job.
 * InitClientInfo stores them in globals, which the TLogIDReq constructor copies into its request,
 * so it must run before StartLogIDReq. The answer comes back to the static OnGetDone, which sets
 * the log id and the server time. System names come from comparing a version, turned into a
 * decimal number, with fixed values.
 */
#include "session/VxAss.h"

#include "api/Startup.h"

#include "base/wire/DcFun.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_IniFile.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <ctime>

QString ClientOsName;
QString ClientColorBits;
QString ClientScreenSize;
QString ClientAgent;

namespace {
const QString kDefaultAgent = QStringLiteral("vx520");

// major.minor read as a decimal number: minor 10 reads as .1, minor 90 as .9.
double VersionNumber(int major, int minor)
{
    if (minor <= 0)
        return major;
    // Divides until the value is below 1, so the digits become the fraction: 3 and 51 give 51,
    // 5.1, 0.51 and so 3.51.
    double fraction = minor;
    while (fraction >= 1.0)
        fraction /= 10.0;
    return major + fraction;
}

bool Is(double value, double expected)
{
    // The repeated division by ten is not exact in binary, so == could miss a match such as 4.9.
    return std::fabs(value - expected) < 1e-9;
}
}

QString GetLocalComputerName()
{
    return MachineFacts::HostName();
}

QString GetMachineGuidOrName()
{
    bool opened = false;
    const QString id = MachineFacts::MachineId(&opened);
    return opened ? id : GetLocalComputerName();
}

QString GetWindowsName(const MachineFacts::OsVersion& os)
{
    using MachineFacts::OsPlatform;
    const double v = VersionNumber(os.major, os.minor);
    QString suffix;
    switch (os.platform) {
    case OsPlatform::Win32s:
        suffix = QStringLiteral("32");
        break;
    case OsPlatform::Win9x:
        if (Is(v, 4.0))
            suffix = QStringLiteral("95");
        else if (Is(v, 4.1))
            suffix = QStringLiteral("98");
        else if (Is(v, 4.9))
            suffix = QStringLiteral("Me");
        else
            suffix = QStringLiteral("9x");
        break;
    case OsPlatform::WinNT:
        if (Is(v, 3.51))
            suffix = QStringLiteral("NT 3.51");
        else if (Is(v, 4.0))
            suffix = QStringLiteral("NT 4.0");
        else if (Is(v, 5.0))
            suffix = QStringLiteral("2000");
        else if (Is(v, 5.1))
            suffix = QStringLiteral("XP");
        else if (Is(v, 5.2))
            suffix = QStringLiteral("2003");
        else if (Is(v, 6.0))
            suffix = QStringLiteral("Vista");
        else if (Is(v, 6.1))
            suffix = QStringLiteral("7");
        // Other NT versions, such as 10.0, match nothing and leave the suffix empty, which gives
        // "WINDOWS " with its trailing space.
        break;
    case OsPlatform::Other:
        suffix = QStringLiteral("??");
        break;
    }
    return (QStringLiteral("Windows ") + suffix).toUpper();
}

QString GetWindowsName()
{
    return GetWindowsName(MachineFacts::CurrentOs());
}

QString ScreenSizeText(int width, int height)
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

QString UserDatFileName()
{
    return QDir(Folders::CommonAppData()).filePath(QStringLiteral("vx520/user.dat"));
}

QString ReadUserDat(const QString& fileName)
{
    const QString path = fileName.isEmpty() ? UserDatFileName() : fileName;
    if (!QFileInfo::exists(path))
        return kDefaultAgent;
    TExtIniFile ini(path);
    ini.AutoSave = false;  // read, never written
    return ini.ReadString(QStringLiteral("s"), QStringLiteral("a"), kDefaultAgent);
}

void InitClientInfo(const MachineFacts::ScreenInfo& screen)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The key is a digest of the machine id, or of the computer name when the id file cannot be
    // opened; it stays the same as long as that source does.
    MachineKey = StrMd5Hex(GetMachineGuidOrName());
    LogId = 0;
    ClientOsName = GetWindowsName();
    ClientColorBits = QString::number(screen.depth);
    ClientScreenSize = ScreenSizeText(screen.width, screen.height);
    ClientAgent = ReadUserDat();
}

TLogIDReq::TLogIDReq()
{
    // The texts go in by position, so their order must match what FillReport expects.
    Startup::FillReport(*this, {MachineKey, ClientOsName, ClientColorBits, ClientScreenSize,
                                TShareFunc::GetFileVersion(QString(), true), ClientAgent});
    OnWorkEndEvent = TkxOnWordEnd(&TLogIDReq::OnGetDone);
}

void TLogIDReq::OnGetDone(QObject*, bool ADone, const QString& errdesc, const Json& Value, const Json&, const QString&)
{
    const TStartupResult r = Startup::ReadReport(ADone, errdesc, Value);
    if (!r.ok)
        return;
    LogId = r.logId;
    SetServerTime(r.serverTime.isValid() ? r.serverTime : QDateTime::currentDateTime());
}

QPointer<TLogIDReq> StartLogIDReq()
{
    // The job deletes itself, so callers must test the pointer before using it after the start.
    QPointer<TLogIDReq> job = new TLogIDReq;
    job->Run();
    return job;
}
