#pragma once
// Process-wide state: the signed-in user, the service clock, the service addresses, the
// play-state globals, the configuration values and the settings documents. Plain data with no
// owner; who writes each value is noted beside it.

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

using Json = nlohmann::ordered_json;
using TDateTime = QDateTime;

// The signed-in user; exactly one instance, CurUser.
struct TCurUserInfo {
    double FL = 0;        // Fenlo币 balance
    double RMB = 0;       // cash balance in yuan
    double CJB = 0;       // prize-voucher balance in yuan
    QString UserName;
    QString UserPass;     // as typed at log-in; stored, protected, only for "记住密码"
    bool IsLogin = false;
    QString SessionID;    // read and written only under ReqLock
    TDateTime registdate;
    bool HasNewMail = false;
    int32_t VipLevel = 0;
};

enum TBetLotDetType : uint8_t { dtNone = 0, dtDaiGo = 1, dtBatch = 2 };
enum TJcFiltType : uint8_t { jtSpf = 0, jtRqSpf = 1, jtHH = 2 };
enum TProjType : uint8_t {
    ptNode = 0, ptTest = 1, PtBuy = 2, ptPurchase = 3, ptEntrust = 4,
    ptDuplexPurchase = 5, ptEntrustCalc = 6, ptContBuy = 7, ptHZDg = 8
};

// One code (ticket line): one outcome byte per match.
using TBinChipD = std::vector<uint8_t>;
// SP odds per outcome, indexed by outcome code (0 away win, 1 draw, 3 home win; 2 unused).
using TSpCode = std::array<double, 4>;

// A configured time window.
struct REndSellTime {
    TDateTime StartTime;
    TDateTime EndTime;
    QString memo;
};
using REndSellTimes = std::vector<REndSellTime>;

// ---- the user and the clock -------------------------------------------------------------
extern TCurUserInfo CurUser;
// Guards ServerTime and CurUser.SessionID for every read and write.
extern QMutex ReqLock;
// The service clock. Use the accessors below; they take ReqLock.
extern TDateTime ServerTime;
TDateTime GetServerTime();
void SetServerTime(const TDateTime& value);
QString GetSessionID();
void SetSessionID(const QString& value);

// ---- service addresses ------------------------------------------------------------------
extern QString BaseUrl;
extern QString MatchDataUrl;
extern QString VersionUrl;
extern QString ReqUrl;
extern QString JsonUrl;
extern QString CodeDownUrl;

// Derives the five service addresses from BaseUrl; called once, right after BaseUrl is set.
void InitServiceUrls();

// ---- configuration from the service -----------------------------------------------------
extern Json ServiceCfg;
extern int32_t SaleStop;
extern int32_t CommercialsTime;
extern Json MenuInf;
extern Json BankInf;
extern Json VipLevelCfg;
extern std::array<double, 3> PreferentialRates;
extern std::array<QString, 3> PreferentialTexts;
extern REndSellTimes WelfareTimes;
extern TDateTime WelfareUserDate;
extern std::array<QTime, 2> JcSaleStart;   // [0] Monday to Friday, [1] Saturday and Sunday
extern std::array<QTime, 2> JcSaleEnd;
extern int32_t JcDgDeadline;
extern int32_t JcWtMkDeadline;
extern int32_t DcWtMkDeadline;
extern int32_t R9DgDeadline;
extern int32_t R9MkDeadline;
extern QString HelpUrl, DlUrl, HomeUrl, BbsUrl, HelpCtUrl, BfzbUrl, RulesUrl;
// tjqwlr, mzlr, qwlr, sbftj, sbftj2, smzlr, smzlr2, sqwlr
extern std::array<double, 8> JcCalcParams;
extern std::array<QString, 4> JcPriorityLimits;  // hhmin, hhmax, spfmin, spfmax
extern std::array<QString, 2> DcPriorityLimits;  // spfmin, spfmax
extern int32_t DcMaxCount;

// ---- settings documents -----------------------------------------------------------------
extern Json UserSettings;
// Whose UserSettings are: nobody's (made while nobody was signed in), an account's, or an
// account the client cannot name (a settings cache an older version wrote kept no name).
struct TSettingsOwner {
    enum class TKind { Nobody, Account, Unnamed };
    TKind kind = TKind::Nobody;
    QString name;   // the account (kind Account)

    static TSettingsOwner Of(const QString& account) { return {TKind::Account, account}; }
    // True when they are an account's other than userName (names compare without case, as the
    // service's do); an unnamed account counts as another than every one.
    bool OtherThan(const QString& userName) const
    {
        return kind == TKind::Unnamed
               || (kind == TKind::Account && name.compare(userName, Qt::CaseInsensitive) != 0);
    }
};
// Written only by session/uUserState, which keeps it with the settings cache ("kxi") too.
extern TSettingsOwner UserSettingsOwner;
extern Json LocalSettings;
extern Json OfferedVersions;

// ---- play state -------------------------------------------------------------------------
extern uint8_t SelLotType;
extern uint8_t CurLotType;
extern bool JcDgMode;
extern TBetLotDetType LotDetType;
extern TJcFiltType JcFiltType;
extern bool JcPickLinked;
// The plan number of the last smart filtering. CurPlanId names the same value.
extern int32_t FilterPlanId;
inline int32_t& CurPlanId = FilterPlanId;
extern bool RepeatBuyConfirmed;
extern bool IssueChangeNotRemind;
extern bool AllowRepeatNotRemind;
extern std::array<QString, 3> BoundSiteUsers;

// ---- client identity --------------------------------------------------------------------
extern QString MachineKey;
extern int32_t LogId;

// Resets every global to its start value (process start; tests).
void ResetAppVars();
