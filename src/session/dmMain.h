#pragma once
// The data module: the two settings documents and their files, the service configuration (read
// at start and refreshed every 180 seconds on its own thread), the lottery kind restored at
// start and stored at exit, and the sign-out at exit.
//
// Program entry, after the splash window and before the main window:
//   dm = new Tdm;      // reads the settings, starts the configuration request, the refresh
//                      // thread and the start-up report
// and after the main window has been destroyed, before the units are finalised:
//   delete dm; dm = nullptr;   // stores the kind, stops the thread, signs out, writes the files

#include "session/VxAss.h"
#include "base/state/uAppVar.h"
#include "base/net/uReq.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// ---- settings files ---------------------------------------------------------------------
// "kxi" (the user's settings as the service keeps them, with the account they belong to:
// TUserState::CachedSettings) in the user's data folder
// (Folders::DataFile: a file left in the temporary folder by an older version moves there).
QString UserSettingsFileName();
// "kxitemp" (the settings of this machine) in the user's data folder (one left in the folder
// "vx520" of the documents folder moves there).
QString LocalSettingsFileName();
// The JSON object in the file (ANSI code page). A missing or empty file gives {}; a file that
// is not a JSON object is renamed aside (".bad-" and a time stamp) so nothing is lost, and
// gives {}.
Json ReadSettingsFile(const QString& path);
// Writes the document compact with escaping on, atomically; makes the folder when missing.
// False when it cannot be written, with the reason in error when given.
bool WriteSettingsFile(const QString& path, const Json& doc, QString* error = nullptr);
// Writes UserSettings (with their owner) and LocalSettings to their files. A file that cannot
// be written (a folder in its place, a full disk) keeps its settings in memory for the next try
// and is reported once per run through SettingsWriteFailedHook (the program shows it to the
// user). False when either failed.
bool WriteSettingsFiles();
// Told the file and the reason when settings could not be written; the program entry sets it.
extern std::function<void(const QString& path, const QString& reason)> SettingsWriteFailedHook;

// ---- the configuration document -----------------------------------------------------------
// The "value" text of the first entry of the "cfg" array whose "name" equals name; empty when
// there is none.
QString CfgValueByName(const Json& cfg, const QString& name);

// Every configuration value one reading of "/news/cfg" yields. Values that a reading may leave
// as they were are optional.
struct TCfgValues {
    bool periodic = false;
    Json result;                               // ServiceCfg
    int32_t SaleStop = 0;
    std::optional<Json> VipLevelCfg;           // start only
    Json MenuInf;
    Json BankInf;
    std::optional<int32_t> CommercialsTime;    // start only
    std::array<QTime, 2> JcSaleStart;
    std::array<QTime, 2> JcSaleEnd;
    int32_t JcDgDeadline = 0;
    int32_t JcWtMkDeadline = 0;
    int32_t DcWtMkDeadline = 0;
    int32_t R9DgDeadline = 0;
    int32_t R9MkDeadline = 0;
    std::array<std::optional<double>, 3> PreferentialRates;
    std::array<std::optional<QString>, 3> PreferentialTexts;
    bool HasPreferential = false;
    QString HelpUrl, DlUrl, HomeUrl, BbsUrl, HelpCtUrl, BfzbUrl, RulesUrl;
    std::optional<REndSellTimes> WelfareTimes;
    std::optional<TDateTime> WelfareUserDate;
    std::array<double, 8> JcCalcParams{};
    std::array<QString, 4> JcPriorityLimits;
    std::optional<std::array<QString, 2>> DcPriorityLimits;   // start only
    int32_t DcMaxCount = 0;
};

// Reads the "result" object of the configuration document (any thread; touches no global).
// periodic: the refresh's rules (no "viplevel", "commercialstime", "dc_youxianzhi"; the
// choose-9 deadline defaults to 40 instead of 60).
TCfgValues ReadServiceCfg(const Json& result, bool periodic);
// Stores the values in the configuration globals (main thread).
void ApplyServiceCfg(const TCfgValues& values);
// The jingcai part: a "jc" document, or null for the built-in one.
void ReadJcCfg(const Json* jc, TCfgValues& values);

// Called after the start-up configuration brought a "preferential" object; the main window
// sets it to make the current play page redraw its fees.
extern std::function<void()> PreferentialChangedHook;

// ---- the refresh thread -------------------------------------------------------------------
// Every period ticks of tickMs (180 x 1000 ms) fetches "/news/cfg" and hands the values to the
// main thread in one blocking call on the context object's thread. Stops when asked; while the
// application is terminating it only pauses.
class TGetConfigThread : public QThread {
    Q_OBJECT
public:
    TGetConfigThread(QObject* context, const QString& url, int period = 180, int tickMs = 1000);
    ~TGetConfigThread() override;
    // Asks the loop to end (any thread); the pause and a waiting hand-over end at once.
    void stop();
    int32_t excnum = 1;

protected:
    void run() override;

private:
    void Refresh();
    // Hands values to the main thread (base/net/MainThreadCall) and waits until they are
    // stored or dropped; a stop drops them.
    void HandOver(TCfgValues values);

    struct Shared {
        std::mutex m;                 // guards the pause's wake-up
        std::condition_variable cv;
        std::atomic<bool> stop{false};
    };
    QPointer<QObject> m_context;
    QString m_url;
    int m_period;
    int m_tickMs;
    std::shared_ptr<Shared> m_shared;
};

// ---- the data module ------------------------------------------------------------------------
class Tdm : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate.
    explicit Tdm(QObject* parent = nullptr);
    // Runs DataModuleDestroy.
    ~Tdm() override;

    // The refresh period of the configuration thread (tests shorten it); read at creation.
    static int ConfigPeriodTicks;
    static int ConfigTickMs;
    // How long the exit waits for the sign-out, in milliseconds.
    static int LogoutWaitMs;

    TGetConfigThread* getcfgtrd = nullptr;

    void iniip();
    // Sends the sign-out "6" with the whole UserSettings and waits (at most LogoutWaitMs).
    void logout();
    // The answer of the start-up configuration request (main thread).
    void OnGetCfg(QObject* Sender, bool ADone, const QString& errdesc, const Json& Value, const Json& AID,
                  const QString& AElapsedTicks);
    static void ApplyJcCfg(const Json* jc);

    // The requests started at creation (for waiting on them; null once they have ended).
    QPointer<TKxBaseReq> CfgReq;
    QPointer<TLogIDReq> LogIdReq;

private:
    void DataModuleCreate();
    void DataModuleDestroy();
};

extern Tdm* dm;
