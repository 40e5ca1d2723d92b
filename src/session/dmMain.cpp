/*
 * Loads the settings files and the service configuration at start, keeps the configuration fresh
 * while the program runs, and saves the settings at exit. Configuration flows in two steps:
 * ReadServiceCfg turns an answer into a TCfgValues without touching the globals, and
 * ApplyServiceCfg then stores it. The first answer arrives through OnGetCfg; later ones are read
 * by TGetConfigThread on its own thread and handed to the main thread. At exit the refresh thread
 * must end before the sign-out and the saving of the files.
 */
#include "session/dmMain.h"

#include "api/Session.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "base/net/MainThreadCall.h"
#include "base/state/uEndSellVar.h"
#include "base/state/unt_ShareFunc.h"
#include "session/uUserState.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"
#include "platform/Folders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>

Tdm* dm = nullptr;
std::function<void()> PreferentialChangedHook;

// 180 ticks of 1000 ms make a refresh about every three minutes. Both are read when
// DataModuleCreate makes the thread, so a change must come before that.
int Tdm::ConfigPeriodTicks = 180;
int Tdm::ConfigTickMs = 1000;
int Tdm::LogoutWaitMs = 5000;

namespace {
const QString kBuiltInBaseUrl = QStringLiteral("http://127.0.0.1:18480");
const char* const kBuiltInJc =
    R"({"deadline":{"w67":["09:00:00","00:15:00"],"w15":["09:00:00","22:15:00"],"dl":45,"mkdl":45}})";

// ---- reading members ----------------------------------------------------------------------
// The object a pointer shows, or a null value (members of which all count as missing).
const Json& Deref(const Json* obj)
{
    static const Json none;
    return obj ? *obj : none;
}

QTime TimeAt(const Json* obj, const char* key, size_t index)
{
    const Json* list = JsonRead::Member(Deref(obj), key);
    if (!list || !list->is_array() || index >= list->size())
        return QTime(0, 0, 0);
    return ParseTime(JsonRead::AsText((*list)[index]), QTime(0, 0, 0));
}

// An entry whose value is JSON text; nullopt when the entry is missing or not JSON.
std::optional<Json> ParsedEntry(const Json& cfg, const char* name)
{
    // The entry's value is a string that itself holds JSON, so it is parsed a second time after
    // the document around it.
    const QString text = CfgValueByName(cfg, QString::fromLatin1(name));
    Json parsed;
    if (text.isEmpty() || !ParseJson(text.toStdString(), parsed))
        return std::nullopt;
    return parsed;
}

// An entry whose value is an integer; nullopt when missing or not an integer.
std::optional<int32_t> IntEntry(const Json& cfg, const char* name)
{
    bool ok = false;
    // toInt takes the whole text or nothing: " 10 " gives 10 after trimming, while "10s" counts as
    // missing.
    const int value = CfgValueByName(cfg, QString::fromLatin1(name)).trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<Json> ObjectEntry(const Json& cfg, const char* name)
{
    // Valid JSON of another type, such as an array, counts as missing, so callers may look up
    // members without checking.
    std::optional<Json> parsed = ParsedEntry(cfg, name);
    if (parsed && !parsed->is_object())
        return std::nullopt;
    return parsed;
}

// ---- settings helpers -------------------------------------------------------------------------
int32_t SettingInt(const char* key, int32_t absent)
{
    return int32_t(JsonRead::Whole(UserSettings, key, absent));
}

void StoreJcValues(const TCfgValues& v)
{
    JcSaleStart = v.JcSaleStart;
    JcSaleEnd = v.JcSaleEnd;
    JcDgDeadline = v.JcDgDeadline;
    JcWtMkDeadline = v.JcWtMkDeadline;
}

bool SettingBool(const char* key)
{
    return JsonRead::Boolean(UserSettings, key);
}
}

// =============================================================================================
// Settings files

// Earlier versions kept "kxi" in the temporary folder and "kxitemp" in the documents folder.
QString UserSettingsFileName()
{
    return Folders::DataFile(QStringLiteral("kxi"), QDir(Folders::Temp()).filePath(QStringLiteral("kxi")));
}

QString LocalSettingsFileName()
{
    return Folders::DataFile(QStringLiteral("kxitemp"),
                             QDir(Folders::Documents()).filePath(QStringLiteral("vx520/kxitemp")));
}

Json ReadSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    const QString text = FromAnsi(file.readAll());
    file.close();
    if (text.trimmed().isEmpty())
        return Json::object();
    Json doc;
    if (ParseJsonObject(text.toStdString(), doc))
        return doc;
    // Keep what the user had: the unreadable file moves aside before a fresh document replaces
    // it at exit.
    const QString aside = path + QStringLiteral(".bad-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(path, aside))
        QFile::copy(path, aside);
    qWarning("Settings file %s is not readable JSON; kept as %s", qPrintable(path), qPrintable(aside));
    return Json::object();
}

bool WriteSettingsFile(const QString& path, const Json& doc, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot create the folder"));
    // QSaveFile writes a temporary file and replaces the old one only in commit, so a failed write
    // leaves the previous settings whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.setPermissions(Folders::OwnerOnly);
    // A document that is not an object is saved as {}. A failed write needs no check here, because
    // commit then returns false.
    file.write(ToAnsi(WriteJsonText(doc.is_object() ? doc : Json::object())));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

std::function<void(const QString& path, const QString& reason)> SettingsWriteFailedHook;

bool WriteSettingsFiles()
{
    static bool reported = false;   // once per run, however often saving fails
    bool ok = true;
    const Json userCache = TUserState::CachedSettings();
    for (const auto& [path, doc] : {std::pair<QString, const Json*>(UserSettingsFileName(), &userCache),
                                    std::pair<QString, const Json*>(LocalSettingsFileName(), &LocalSettings)}) {
        QString reason;
        if (WriteSettingsFile(path, *doc, &reason))
            continue;
        ok = false;
        qWarning("Settings file %s cannot be written: %s", qPrintable(path), qPrintable(reason));
        // Without a hook the flag stays false, so a later failure can still be reported once one
        // is set.
        if (!reported && SettingsWriteFailedHook) {
            reported = true;
            SettingsWriteFailedHook(path, reason);
        }
    }
    return ok;
}

// =============================================================================================
// The configuration document

QString CfgValueByName(const Json& cfg, const QString& name)
{
    if (!cfg.is_array())
        return QString();
    const std::string key = name.toStdString();
    for (const Json& entry : cfg) {
        const Json* n = JsonRead::Member(entry, "name");
        if (n && n->is_string() && n->get_ref<const std::string&>() == key)
            return JsonRead::Text(entry, "value");
    }
    return QString();
}

void ReadJcCfg(const Json* jc, TCfgValues& v)
{
    const Json builtIn = Json::parse(kBuiltInJc);
    const Json* deadline = JsonRead::Member(Deref(jc ? jc : &builtIn), "deadline");
    // Index 0 holds the "w15" times and index 1 the "w67" times. The built-in "w67" runs from
    // 09:00 to 00:15, so an end can be a smaller time than its start.
    v.JcSaleStart[0] = TimeAt(deadline, "w15", 0);
    v.JcSaleEnd[0] = TimeAt(deadline, "w15", 1);
    v.JcSaleStart[1] = TimeAt(deadline, "w67", 0);
    v.JcSaleEnd[1] = TimeAt(deadline, "w67", 1);
    v.JcDgDeadline = int32_t(JsonRead::Whole(Deref(deadline), "dl", 25));
    v.JcWtMkDeadline = int32_t(JsonRead::Whole(Deref(deadline), "wtmkdl", 60));
}

// Builds the values from one answer. With periodic set, the VIP levels, the commercials time and
// the DC priority limits stay unset, and ApplyServiceCfg then leaves their globals alone. A
// missing entry is no error: it gives a default or an unset field.
TCfgValues ReadServiceCfg(const Json& result, bool periodic)
{
    TCfgValues v;
    v.periodic = periodic;
    v.result = result;
    static const Json kNoCfg = Json::array();
    const Json* cfgMember = JsonRead::Member(result, "cfg");
    const Json& cfg = cfgMember ? *cfgMember : kNoCfg;

    v.SaleStop = IntEntry(cfg, "sale_stop").value_or(0);
    if (!periodic) {
        const Json* vip = JsonRead::Member(result, "viplevel");
        v.VipLevelCfg = vip ? *vip : Json();
    }
    v.MenuInf = ParsedEntry(cfg, "menuinf").value_or(Json());
    v.BankInf = ParsedEntry(cfg, "bankinf").value_or(Json());
    if (!periodic)
        v.CommercialsTime = IntEntry(cfg, "commercialstime").value_or(10);

    const std::optional<Json> jc = ObjectEntry(cfg, "jc");
    ReadJcCfg(jc ? &*jc : nullptr, v);

    const std::optional<Json> dc = ObjectEntry(cfg, "dc");
    v.DcWtMkDeadline = int32_t(JsonRead::Whole(JsonRead::At(dc.value_or(Json()), "deadline"), "wtmkdl", 60));

    const std::optional<Json> r9 = ObjectEntry(cfg, "r9");
    const Json* r9Deadline = JsonRead::Member(Deref(r9 ? &*r9 : nullptr), "deadline");
    // The fallback depends on the call: 60 at the first load, 40 in a refresh.
    v.R9DgDeadline = int32_t(JsonRead::Whole(Deref(r9Deadline), "dl", periodic ? 40 : 60));
    v.R9MkDeadline = int32_t(JsonRead::Whole(Deref(r9Deadline), "mkdl", 10));

    if (const Json* pref = JsonRead::Object(result, "preferential")) {
        v.HasPreferential = true;
        // Items sit under the keys "0" to "2". The rate is what remains after the cut: "v" 0.05
        // gives 0.95. A missing item leaves its rate and text unset, so the earlier ones stay.
        for (int i = 0; i < 3; ++i) {
            const Json* item = JsonRead::Object(*pref, std::to_string(i).c_str());
            if (!item)
                continue;
            v.PreferentialRates[i] = 1.0 - JsonRead::Number(*item, "v", 0);
            v.PreferentialTexts[i] = JsonRead::Text(*item, "t");
        }
    }

    const std::optional<Json> kxurl = ObjectEntry(cfg, "kxurl");
    const Json& urls = kxurl ? *kxurl : Deref(nullptr);
    v.HelpUrl = JsonRead::Text(urls, "help");
    v.DlUrl = JsonRead::Text(urls, "dlurl");
    v.HomeUrl = JsonRead::Text(urls, "home");
    v.BbsUrl = JsonRead::Text(urls, "bbsurl");
    v.HelpCtUrl = JsonRead::Text(urls, "helpct");
    v.BfzbUrl = JsonRead::Text(urls, "bfzb");
    v.RulesUrl = JsonRead::Text(urls, "rules");

    // Without this entry the welfare times and date stay as they were; with it but without "time",
    // a default REndSellTimes replaces the times.
    if (const std::optional<Json> welfare = ObjectEntry(cfg, "vx_welfare_time")) {
        const Json* times = JsonRead::Member(*welfare, "time");
        v.WelfareTimes = times ? LoadEndSellTimes(*times) : REndSellTimes();
        v.WelfareUserDate = ParseDateTime(JsonRead::Text(*welfare, "user"), TDateTime());
    }

    static const double kCalcDefaults[8] = {0.94, 0.87, 0.87, 0.88, 0.89, 1.1, 0.93, 0.87};
    static const char* const kCalcNames[8] = {"tjqwlr", "mzlr", "qwlr", "sbftj", "sbftj2", "smzlr", "smzlr2", "sqwlr"};
    // The defaults serve only when the whole entry is missing. Once it is there, an absent name
    // reads as 0: {"mzlr":0.9} gives 0.9 for that one and 0 for the other seven.
    const std::optional<Json> calc = ObjectEntry(cfg, "jc_calcparams");
    for (int i = 0; i < 8; ++i)
        v.JcCalcParams[i] = calc ? JsonRead::Number(*calc, kCalcNames[i], 0) : kCalcDefaults[i];

    const std::optional<Json> jcLimits = ObjectEntry(cfg, "jc_youxianzhi");
    const Json* jl = jcLimits ? &*jcLimits : nullptr;
    v.JcPriorityLimits = {JsonRead::Text(Deref(jl), "hhmin"), JsonRead::Text(Deref(jl), "hhmax"), JsonRead::Text(Deref(jl), "spfmin"),
                          JsonRead::Text(Deref(jl), "spfmax")};
    if (!periodic) {
        const std::optional<Json> dcLimits = ObjectEntry(cfg, "dc_youxianzhi");
        const Json* dl = dcLimits ? &*dcLimits : nullptr;
        v.DcPriorityLimits = std::array<QString, 2>{JsonRead::Text(Deref(dl), "spfmin"), JsonRead::Text(Deref(dl), "spfmax")};
    }

    const std::optional<Json> dg = ObjectEntry(cfg, "dg_setting");
    // The same split: 15000 without the entry, 0 when the entry lacks the number.
    v.DcMaxCount = dg ? int32_t(JsonRead::Whole(*dg, "dcmaxcount", 0)) : 15000;
    return v;
}

// Optional fields are copied only if set; the plain ones overwrite their globals, defaults
// included. Must run on the main thread, which is why the refresh goes through HandOver.
void ApplyServiceCfg(const TCfgValues& v)
{
    ServiceCfg = v.result;
    if (!v.periodic)
        SaleStop = v.SaleStop;
    if (v.VipLevelCfg)
        VipLevelCfg = *v.VipLevelCfg;
    MenuInf = v.MenuInf;
    BankInf = v.BankInf;
    if (v.CommercialsTime)
        CommercialsTime = *v.CommercialsTime;
    StoreJcValues(v);
    DcWtMkDeadline = v.DcWtMkDeadline;
    R9DgDeadline = v.R9DgDeadline;
    R9MkDeadline = v.R9MkDeadline;
    for (int i = 0; i < 3; ++i) {
        if (v.PreferentialRates[i])
            PreferentialRates[i] = *v.PreferentialRates[i];
        if (v.PreferentialTexts[i])
            PreferentialTexts[i] = *v.PreferentialTexts[i];
    }
    HelpUrl = v.HelpUrl;
    DlUrl = v.DlUrl;
    HomeUrl = v.HomeUrl;
    BbsUrl = v.BbsUrl;
    HelpCtUrl = v.HelpCtUrl;
    BfzbUrl = v.BfzbUrl;
    RulesUrl = v.RulesUrl;
    if (v.WelfareTimes)
        WelfareTimes = *v.WelfareTimes;
    if (v.WelfareUserDate)
        WelfareUserDate = *v.WelfareUserDate;
    JcCalcParams = v.JcCalcParams;
    JcPriorityLimits = v.JcPriorityLimits;
    if (v.DcPriorityLimits)
        DcPriorityLimits = *v.DcPriorityLimits;
    DcMaxCount = v.DcMaxCount;
    if (v.periodic)
        SaleStop = v.SaleStop;  // the refresh reads it last
}

// =============================================================================================
// TGetConfigThread

TGetConfigThread::TGetConfigThread(QObject* context, const QString& url, int period, int tickMs)
    : m_context(context), m_url(url), m_period(period > 0 ? period : 180), m_tickMs(tickMs > 0 ? tickMs : 1000),
      m_shared(std::make_shared<Shared>())
{
}

TGetConfigThread::~TGetConfigThread()
{
    // A QThread must not be destroyed while it runs, so the destructor asks it to end and blocks
    // until it has.
    stop();
    wait();
}

void TGetConfigThread::stop()
{
    {
        // Set under the mutex, so the flag cannot change between the loop's check and its sleep,
        // where the wake-up would be lost.
        std::lock_guard lock(m_shared->m);
        m_shared->stop = true;
    }
    m_shared->cv.notify_all();
}

void TGetConfigThread::run()
{
    for (;;) {
        if (m_shared->stop)
            return;
        // After a refresh excnum rises from 1 to m_period, and the next refresh follows. The
        // constructor turns a period of 0 or less into 180, so the remainder is defined.
        if (excnum % m_period == 0 && !AppTerminating()) {
            excnum = 0;
            Refresh();
        }
        ++excnum;
        std::unique_lock lock(m_shared->m);
        if (m_shared->cv.wait_for(lock, std::chrono::milliseconds(m_tickMs), [this] { return m_shared->stop.load(); }))
            return;
    }
}

void TGetConfigThread::Refresh()
{
    const QString text = HttpGetText(m_url, 30);
    // No text, invalid JSON or an answer without a "result" object leaves the current
    // configuration in force until the next period.
    if (text.isEmpty())
        return;
    Json doc;
    if (!ParseJsonObject(text.toStdString(), doc))
        return;
    const auto it = doc.find("result");
    if (it == doc.end() || !it->is_object())
        return;
    HandOver(ReadServiceCfg(*it, true));
}

void TGetConfigThread::HandOver(TCfgValues values)
{
    // Stored on the main thread while the context lives; dropped when the thread is asked to
    // stop or the application closes first, so a stop never leaves a late half of a refresh
    // behind.
    auto shared = m_shared;
    // values is captured by reference, so this call must not return while the lambda can still
    // run. Passing the stop flag lets the wait end when the thread is told to stop.
    CallInMainThread(
        m_context,
        [shared, &values] {
            if (!shared->stop)
                ApplyServiceCfg(values);
        },
        &m_shared->stop);
}

// =============================================================================================
// Tdm

Tdm::Tdm(QObject* parent)
    : QObject(parent)
{
    DataModuleCreate();
}

Tdm::~Tdm()
{
    DataModuleDestroy();
}

void Tdm::ApplyJcCfg(const Json* jc)
{
    TCfgValues v;
    ReadJcCfg(jc, v);
    StoreJcValues(v);
}

void Tdm::iniip()
{
    BaseUrl = Deploy::value(QStringLiteral("BaseUrl"), kBuiltInBaseUrl);
    // Trailing slashes go, since paths such as "/news/cfg" bring their own; a value ending in "//"
    // loses both.
    while (BaseUrl.endsWith(QLatin1Char('/')))
        BaseUrl.chop(1);
    InitServiceUrls();
}

// The order matters: built-in times first, so there are values before an answer comes; then the
// settings files, from which the selection is restored; and iniip before the requests, which build
// their addresses from BaseUrl.
void Tdm::DataModuleCreate()
{
    ApplyJcCfg(nullptr);
    TUserState::TakeCachedSettings(ReadSettingsFile(UserSettingsFileName()));
    LocalSettings = ReadSettingsFile(LocalSettingsFileName());
    iniip();
    PreferentialRates = {1.0, 1.0, 1.0};
    // The declined update versions ("UnDownVersion") are read and written in LocalSettings
    // itself by the update check.

    auto* cfgReq = new TKxBaseReq;
    cfgReq->URL = BaseUrl + QStringLiteral("/news/cfg");
    cfgReq->OnWorkEndEvent = TkxOnWordEnd(this, &Tdm::OnGetCfg);
    CfgReq = cfgReq;
    cfgReq->Run();

    CurLotType = 0;
    int clt = SettingInt("clt", 1);
    // Checked before the narrowing to uint8_t, where 256 would turn into 0.
    if (clt < 0 || clt > 255)
        clt = 1;
    SelLotType = static_cast<uint8_t>(clt);
    // A stored 11 stands for 10 with JcDgMode on; in that case "cdg" and "LotDetType" are not
    // read.
    if (SelLotType == 11) {
        SelLotType = 10;
        JcDgMode = true;
    } else {
        if (SelLotType == 0 || SelLotType == 3)
            SelLotType = 1;
        JcDgMode = SettingBool("cdg");
        const int det = SettingInt("LotDetType", 0);
        // The range test comes before the cast, so a stray number in the file becomes dtNone and
        // not an unnamed value.
        LotDetType = det >= dtNone && det <= dtBatch ? static_cast<TBetLotDetType>(det) : dtNone;
    }
    // JcDgMode needs a type, so dtNone becomes dtDaiGo, also on the path for 11, where no type was
    // read.
    if (JcDgMode && LotDetType == dtNone)
        LotDetType = dtDaiGo;
    IssueChangeNotRemind = SettingBool("IssueChangeNotRemind");
    AllowRepeatNotRemind = SettingBool("allowrepeatNotRemind");

    getcfgtrd = new TGetConfigThread(this, BaseUrl + QStringLiteral("/news/cfg"), ConfigPeriodTicks, ConfigTickMs);
    getcfgtrd->start();

    // InitClientInfo must have run by now, as the report takes its texts from the globals it
    // fills.
    LogIdReq = StartLogIDReq();
}

void Tdm::DataModuleDestroy()
{
    if (!UserSettings.is_object())
        UserSettings = Json::object();
    UserSettings["clt"] = CurLotType;
    UserSettings["LotDetType"] = static_cast<int>(LotDetType);
    UserSettings["cdg"] = JcDgMode;
    UserSettings["IssueChangeNotRemind"] = IssueChangeNotRemind;
    UserSettings["allowrepeatNotRemind"] = AllowRepeatNotRemind;

    if (getcfgtrd) {
        // stop() must come before wait(): the refresh thread may be waiting for this very thread
        // to take its values, and the stop flag releases it.
        getcfgtrd->stop();
        getcfgtrd->wait();
        delete getcfgtrd;
        getcfgtrd = nullptr;
    }

    // Comes after the settings were updated, since logout hands UserSettings to the sign-out
    // request.
    if (CurUser.IsLogin)
        logout();

    WriteSettingsFiles();
}

void Tdm::logout()
{
    TKxReqJob* job = Session::SignOut(nullptr, UserSettings);
    job->OnUnSignInFunc = TOnUnSignIn();
    // This function deletes the job itself after the wait, so the job must not free itself when it
    // ends.
    job->setFreeOnTerminate(false);
    job->Run();
    // A plain wait: the job has no hook and no end event, so it never calls into this thread.
    // Bounded, so a stalled service cannot hold the exit.
    if (job->wait(QDeadlineTimer(LogoutWaitMs)))
        delete job;
    else
        job->Abandon();
}

void Tdm::OnGetCfg(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&)
{
    if (!ADone)
        return;
    const TCfgValues values = ReadServiceCfg(Value, false);
    ApplyServiceCfg(values);
    // Called after the values are stored, so the hook can read the new rates. A periodic refresh
    // stores rates without calling it.
    if (values.HasPreferential && PreferentialChangedHook)
        PreferentialChangedHook();
}
