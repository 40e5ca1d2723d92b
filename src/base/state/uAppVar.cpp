/*
 * Holds the process-wide globals with their start values. The service clock and the session ID
 * share one mutex, which their accessors hold just long enough to copy a value in or out. The
 * service addresses are derived from BaseUrl, so that has to be filled first. A reset assigns
 * start values again in place, so references to the globals stay valid.
 */
#include "base/state/uAppVar.h"

#include <QMutexLocker>

TCurUserInfo CurUser;
QMutex ReqLock;
TDateTime ServerTime = QDateTime::currentDateTime();

TDateTime GetServerTime()
{
    // The return value is copied before the lock is released. ReqLock is not recursive: calling an
    // accessor while already holding it deadlocks.
    QMutexLocker lock(&ReqLock);
    return ServerTime;
}

void SetServerTime(const TDateTime& value)
{
    QMutexLocker lock(&ReqLock);
    ServerTime = value;
}

QString GetSessionID()
{
    QMutexLocker lock(&ReqLock);
    return CurUser.SessionID;
}

void SetSessionID(const QString& value)
{
    QMutexLocker lock(&ReqLock);
    CurUser.SessionID = value;
}

QString BaseUrl;
QString MatchDataUrl;
QString VersionUrl;
QString ReqUrl;
QString JsonUrl;
QString CodeDownUrl;

void InitServiceUrls()
{
    // Each suffix brings its own leading slash, so BaseUrl must end without one. The results are
    // copies and do not follow a later change of BaseUrl.
    MatchDataUrl = BaseUrl + QStringLiteral("/dz/");
    VersionUrl = BaseUrl + QStringLiteral("/news/version/1");
    ReqUrl = BaseUrl + QStringLiteral("/f/");
    JsonUrl = BaseUrl + QStringLiteral("/json/");
    CodeDownUrl = BaseUrl + QStringLiteral("/dl/co2/");
}

Json ServiceCfg;
int32_t SaleStop = 0;
int32_t CommercialsTime = 0;
Json MenuInf;
Json BankInf;
Json VipLevelCfg;
std::array<double, 3> PreferentialRates{1.0, 1.0, 1.0};
std::array<QString, 3> PreferentialTexts;
REndSellTimes WelfareTimes;
TDateTime WelfareUserDate;
// Midnight is a valid QTime, unlike a default-constructed one, so isValid() does not tell that
// nothing was configured.
std::array<QTime, 2> JcSaleStart{QTime(0, 0), QTime(0, 0)};
std::array<QTime, 2> JcSaleEnd{QTime(0, 0), QTime(0, 0)};
int32_t JcDgDeadline = 0;
int32_t JcWtMkDeadline = 0;
int32_t DcWtMkDeadline = 0;
int32_t R9DgDeadline = 0;
int32_t R9MkDeadline = 0;
QString HelpUrl, DlUrl, HomeUrl, BbsUrl, HelpCtUrl, BfzbUrl, RulesUrl;
std::array<double, 8> JcCalcParams{};
std::array<QString, 4> JcPriorityLimits;
std::array<QString, 2> DcPriorityLimits;
int32_t DcMaxCount = 15000;

// An empty object rather than null: value() with a default works on it but throws on a null Json.
Json UserSettings = Json::object();
TSettingsOwner UserSettingsOwner;
Json LocalSettings = Json::object();
Json OfferedVersions;

uint8_t SelLotType = 0;
uint8_t CurLotType = 0;
bool JcDgMode = false;
TBetLotDetType LotDetType = dtNone;
TJcFiltType JcFiltType = jtSpf;
bool JcPickLinked = false;
int32_t FilterPlanId = 0;
bool RepeatBuyConfirmed = false;
bool IssueChangeNotRemind = false;
bool AllowRepeatNotRemind = false;
std::array<QString, 3> BoundSiteUsers;

QString MachineKey;
int32_t LogId = 0;

void ResetAppVars()
{
    CurUser = TCurUserInfo{};
    SetServerTime(QDateTime::currentDateTime());
    BaseUrl.clear();
    MatchDataUrl.clear();
    VersionUrl.clear();
    ReqUrl.clear();
    JsonUrl.clear();
    CodeDownUrl.clear();
    ServiceCfg = Json();
    SaleStop = 0;
    CommercialsTime = 0;
    MenuInf = Json();
    BankInf = Json();
    VipLevelCfg = Json();
    PreferentialRates = {1.0, 1.0, 1.0};
    PreferentialTexts = {};
    WelfareTimes.clear();
    WelfareUserDate = TDateTime();
    UserSettings = Json::object();
    // Back to Nobody along with the emptied settings; OtherThan then gives false for every user
    // name.
    UserSettingsOwner = TSettingsOwner{};
    LocalSettings = Json::object();
    OfferedVersions = Json();
    SelLotType = 0;
    CurLotType = 0;
    JcDgMode = false;
    LotDetType = dtNone;
    JcFiltType = jtSpf;
    JcPickLinked = false;
    FilterPlanId = 0;
    RepeatBuyConfirmed = false;
    IssueChangeNotRemind = false;
    AllowRepeatNotRemind = false;
    BoundSiteUsers = {};
    DcMaxCount = 15000;
    LogId = 0;
}
