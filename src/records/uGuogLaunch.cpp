#include "records/uGuogLaunch.h"

#include "api/ApiEvent.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/Money.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uCalcTouZhuCode.h"
#include "lottery/uJcCode.h"
#include "lottery/uLotVocab.h"
#include "platform/AnsiCodec.h"
#include "platform/Folders.h"
#include "platform/GuogMemLayout.h"
#include "platform/UGuogMemShare.h"
#include "records/uPlanContentGrid.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/frmMessageBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {
// The handshake wait: rounds of 200 ms while the byte is 0.
constexpr int HandshakeRounds = 25;
constexpr int HandshakeStepMs = 200;

QString& toolSource()
{
    static QString path;
    return path;
}

int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Clamp32(double v)
{
    return std::isfinite(v) ? Clamp32(int64_t(std::clamp(v, -9.0e18, 9.0e18))) : 0;
}
// Bets after filtering x multiple x 2.
int32_t MoneyOf(int32_t bets, int32_t multiple)
{
    return Clamp32(int64_t(bets) * multiple * 2);
}

QString FileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// Writes text in GBK to path, atomically; false on any failure.
bool WriteAnsiFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ToAnsi(text);
    return file.write(bytes) == bytes.size() && file.commit();
}

// Waits with the message loop running until the tool has answered the handshake and its window
// has been announced (it reads the blocks first, then shows the window), at most 25 rounds of
// 200 ms; ends early when the tool has ended or the program closes. A tool that never answers
// the handshake is waited for the whole time.
void WaitForTool(const volatile uint8_t* handshake, TProcessHandle process, const std::function<bool()>& windowFound)
{
    WindowRegistry& registry = WindowRegistry::instance();
    const QDeadlineTimer deadline(HandshakeRounds * HandshakeStepMs);
    bool quitting = false;
    const QMetaObject::Connection quit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quitting] { quitting = true; });
    while (!deadline.hasExpired() && !quitting && !ProcessHasEnded(process) && !(*handshake != 0 && windowFound())) {
        QEventLoop loop;
        QTimer step;
        step.setSingleShot(true);
        QObject::connect(&step, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&registry, &WindowRegistry::windowAnnounced, &loop, &QEventLoop::quit);
        const QMetaObject::Connection end = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        step.start(int(std::min<qint64>(HandshakeStepMs, std::max<qint64>(1, deadline.remainingTime()))));
        loop.exec();
        QObject::disconnect(end);
    }
    QObject::disconnect(quit);
}

// Both blocks of a start, closed however the start ends.
struct TBlocksOpen {
    QString data;
    ~TBlocksOpen()
    {
        CloseGuogMemShare(data);
        CloseGuogMemShare(QLatin1String(TypeGuogBlock));
    }
};

// Fills the data block from the row; false ends the start as failed (the user has been told
// where there is something to tell).
using TFill = std::function<bool(std::span<uint8_t> block)>;

// ---- the plan's picks ----------------------------------------------------------------------------

// The picks file of the plan for the tool (GuogPicksText of its original selection), unless it
// is there; labels (asked for only when the file is written) names the matches as users read
// them. Nothing is written when the hash is no digest, the selection cannot be fetched or reads
// as no picks: the tool then shows the plan without them.
void WritePicksFile(QWidget* owner, const QString& hash, const QString& ids,
                    const std::function<QHash<QString, QString>()>& labels = {})
{
    if (Records::CodeFileAddress(hash, QStringLiteral("o")).isEmpty())
        return;
    const QString path = Folders::Temp() + QLatin1Char('/') + hash + QLatin1String(GuogPicksSuffix);
    if (QFileInfo::exists(path))
        return;
    const std::optional<TPlanCodeResult> code = Api::RunAndGet<TPlanCodeResult>(
        [&](auto done) { return Records::PlanCodeText(owner, hash, QStringLiteral("o"), done); });
    if (!code || !code->ok)
        return;
    const QString text = GuogPicksText(code->text.trimmed(), ids, labels ? labels() : QHash<QString, QString>());
    if (!text.isEmpty())
        WriteAnsiFile(path, text);
}

// The numbers users read for the jingcai match ids of a plan ("周五001"), from the plan's match
// document; none when it cannot be fetched (the picks then name the ids).
QHash<QString, QString> JcMatchLabels(QWidget* owner, const QString& ids)
{
    QHash<QString, QString> labels;
    const std::optional<TPlanMatchSet> set = Api::RunAndGet<TPlanMatchSet>(
        [&](auto done) { return Records::PlanMatchData(owner, Records::KindJc, QString(), ids, done); });
    if (!set || !set->ok)
        return labels;
    for (const TPlanMatch& m : set->matches)
        if (const QString label = CodeToWeekMatchNo(m.id); !m.i.isEmpty() && !label.isEmpty())
            labels.insert(m.i, label);
    return labels;
}

// The tool's place beside the window of owner (the grid of the row), cascaded by the tools open.
QStringList ToolPlace(const QWidget* owner)
{
    if (!owner)
        return {};
    const QWidget* w = owner->window();
    const QScreen* screen = w->screen();
    if (!screen)
        return {};
    const QPoint at = GuogToolPlace(w->frameGeometry(), screen->availableGeometry(), WindowRegistry::instance().count());
    return {QStringLiteral("%1=%2,%3").arg(QLatin1String(GuogPlaceEnv)).arg(at.x()).arg(at.y())};
}

// One start of the tool for the plan id, its data written into the named block by fill; the
// tool opens beside owner's window.
int LaunchGuog(const char* block, int64_t id, bool isTest, const QWidget* owner, const TFill& fill)
{
    TGuogHost* host = GuogHost();
    const TGuogToolWindow* tool = GuogToolWindowOf(QLatin1String(block));
    if (!host || !tool)
        return 1;
    const QString windowClass = QString::fromLatin1(tool->windowClass);
    const QString caption = GuogCaption(QLatin1String(block), id);
    switch (host->QueryKxGuogStatus(windowClass, caption, isTest)) {
    case 0: return 0;
    case 1: return 2;
    case 3: return 3;
    default: break;
    }

    const TBlocksOpen blocks{QLatin1String(block)};
    if (!CreateGuogMemShare(QLatin1String(TypeGuogBlock), false))
        return 1;
    WriteGuogBlock(GetTypeGuogMemShare(), TGuogTypeData{QLatin1String(block), BaseUrl});
    if (!CreateGuogMemShare(QLatin1String(block), false))
        return 1;
    const std::span<uint8_t> data = GetGuogMemShare(QLatin1String(block));
    if (!fill(data))
        return 1;

    const QString program = PrepareGuogTool();
    TProcessHandle process = NoProcess;
    qint64 pid = 0;
    if (program.isEmpty() || !RunProgram(program, &process, &pid, ToolPlace(owner)))
        return 1;
    // Only the window of the tool just started counts; one that never came is not left running.
    auto findWindow = [&] { return WindowRegistry::instance().find(windowClass, caption, pid); };
    WaitForTool(data.data() + GuogHandshakeOffset(QLatin1String(block)), process, [&] { return findWindow() != 0; });
    const TWindowHandle window = findWindow();
    host = GuogHost();
    if (!window || !host) {
        KillProcess(process);
        CloseProcessHandle(process);
        return 1;
    }
    host->SetKxGuogParam(process, window, windowClass, caption, isTest);
    return 0;
}

// Reads the plan of a param P into its block's data and starts the tool with it.
template <typename P, typename Read>
void StartFromPlan(const std::any& Param, int& Return, const char* block, Read read)
{
    const P* p = std::any_cast<P>(&Param);
    if (!p) {
        Return = 1;
        return;
    }
    bool isTest = false;
    if constexpr (std::is_same_v<P, TGuogRowParam>)
        isTest = p->FIsTest;
    const auto d = read(*p);
    QWidget* owner = p->owner ? p->owner->window() : nullptr;
    Return = LaunchGuog(block, d.id, isTest, owner, [&](std::span<uint8_t> b) {
        WriteGuogBlock(b, d);
        WritePicksFile(owner, d.hash, d.matches);
        return true;
    });
}

// Where a single-match block's filter type comes from.
enum class TFilterTypeField { Row, Empty, Untouched };

// ---- single match and choose 9 from the bet log -------------------------------------------------

void OpenBetLogDc(const std::any& Param, int& Return, const char* block, TFilterTypeField filterType)
{
    StartFromPlan<TGuogRowParam>(Param, Return, block, [filterType](const TGuogRowParam& p) {
        const TBetLogRow& r = p.plan;
        TGuogDcData d;
        d.id = Clamp32(r.rec.id);
        d.betsBefore = Clamp32(r.BetsBefore());
        d.betsAfter = Clamp32(r.BetsAfter());
        d.ratio = r.rec.pr + QStringLiteral("%");
        d.pass = r.passText;
        if (filterType == TFilterTypeField::Row)
            d.filterType = r.FilterTypeText();
        else if (filterType == TFilterTypeField::Empty)
            d.filterType = QString();
        d.multiple = Clamp32(r.rec.tm);
        d.money = MoneyOf(d.betsAfter, d.multiple);
        d.hash = r.rec.h;
        d.matches = r.rec.m;
        d.issue = r.IssueText();
        d.progress = Clamp32(r.rec.p);
        d.prize = r.prizeText;
        return d;
    });
}

// ---- batch task rows -------------------------------------------------------------------------

void OpenBatchDc(const std::any& Param, int& Return, const char* block, TFilterTypeField filterType)
{
    StartFromPlan<TGuogBatchParam>(Param, Return, block, [filterType](const TGuogBatchParam& p) {
        const TPlanRecord& r = p.plan;
        TGuogDcData d;
        d.id = Clamp32(r.id);
        d.issue = r.i;
        d.matches = r.m;
        d.hash = r.h;
        d.pass = r.cm;
        d.multiple = Clamp32(r.tm);
        d.betsBefore = Clamp32(std::max<int64_t>(r.co, 0) / 2);
        d.betsAfter = Clamp32(std::max<int64_t>(Clamp32(std::floor(r.ca)), 0) / 2);
        d.ratio = GuogFilterRatio(d.betsBefore, d.betsAfter);
        d.money = MoneyOf(d.betsAfter, d.multiple);
        d.prize = r.p == 1 ? QStringLiteral("---") : FormatMoneyText(double(r.tm) * r.ra);
        d.progress = Clamp32(r.p);
        if (filterType == TFilterTypeField::Row)
            d.filterType = r.mkt;
        return d;
    });
}

// ---- the jingcai proxy-bet list's code file ----------------------------------------------------

// The plan's codes for the tool in Folders::Temp() + "/" + hash, unless that file is there: the
// filtered codes ("f") when the user deleted codes, else the original ("o"): a bet expression
// made into its ticket lines, any other text trimmed, an empty one giving no file. False when
// the hash is no digest, a code file cannot be fetched or the file cannot be written.
bool WriteJcCodeFile(QWidget* owner, const QString& hash, bool deleted, int matchCount, int multiple)
{
    if (Records::CodeFileAddress(hash, QStringLiteral("o")).isEmpty())
        return false;
    const QString path = Folders::Temp() + QLatin1Char('/') + hash;
    if (QFileInfo::exists(path))
        return true;
    const QString suffix = deleted ? QStringLiteral("f") : QStringLiteral("o");
    const std::optional<TPlanCodeResult> code = Api::RunAndGet<TPlanCodeResult>(
        [&](auto done) { return Records::PlanCodeText(owner, hash, suffix, done); });
    if (!code || !code->ok)
        return false;
    QString text;
    if (deleted) {
        TJcCode codes;
        codes.SetText(code->text);
        text = codes.GetText();
    } else if (code->text.contains(QLatin1String("SPF|"))) {
        QStringList stored;
        ExpandStoredCode(code->text.trimmed(), stored);
        QStringList tickets;
        for (const QString& line : std::as_const(stored))
            tickets += ExpandJcCodeToTickets(line, matchCount, multiple);
        text = tickets.join(QLatin1String("\r\n"));
    } else {
        text = code->text.trimmed();
    }
    if (text.isEmpty())
        return true;
    return WriteAnsiFile(path, text);
}
}

// ---- public ------------------------------------------------------------------------------------

QString GuogPicksText(const QString& selection, const QString& ids, const QHash<QString, QString>& labels)
{
    const QStringList parts = selection.split(QLatin1Char('|'));
    if (parts.size() < 2 || parts[1].isEmpty())
        return QString();
    const QString tag = parts[0].trimmed().toUpper();
    const bool outcomes = tag == QLatin1String("SPF") || tag == QLatin1String("SF");
    // The outcomes in the order every match lists them.
    static const QStringList order{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0"),
                                   QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("4")};
    static const QStringList words{QStringLiteral("胜"), QStringLiteral("平"), QStringLiteral("负"),
                                   QStringLiteral("让胜"), QStringLiteral("让平"), QStringLiteral("让负")};
    const QHash<QString, QString> items = PlanGrid::PickItems(parts[1]);
    const QStringList matchIds = ids.split(QLatin1Char(','));
    QList<int> positions;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        bool ok = false;
        const int p = it.key().toInt(&ok);
        if (!ok || p < 0)
            return QString();
        positions << p;
    }
    std::sort(positions.begin(), positions.end());
    QStringList lines;
    for (int p : std::as_const(positions)) {
        QStringList picks = items.value(QString::number(p)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const bool banker = !picks.isEmpty() && picks.last() == QLatin1String("T");
        if (!picks.isEmpty() && (picks.last() == QLatin1String("T") || picks.last() == QLatin1String("F")))
            picks.removeLast();
        if (outcomes) {
            // Known outcomes in their order, anything else after them as it came.
            std::stable_sort(picks.begin(), picks.end(), [](const QString& a, const QString& b) {
                const auto rank = [](const QString& pick) {
                    const qsizetype i = order.indexOf(pick);
                    return i < 0 ? order.size() : i;
                };
                return rank(a) < rank(b);
            });
            for (QString& pick : picks)
                if (const qsizetype i = order.indexOf(pick); i >= 0)
                    pick = words[i];
        }
        const QString id = p < matchIds.size() && !matchIds[p].trimmed().isEmpty() ? matchIds[p].trimmed()
                                                                                  : QString::number(p + 1);
        const QString label = labels.value(id);
        lines << QStringLiteral("%1  %2%3").arg(label.isEmpty() ? QStringLiteral("第 %1 场").arg(id) : label,
                                                picks.join(QLatin1Char(' ')), banker ? QStringLiteral(" (胆)") : QString());
    }
    return lines.join(QLatin1String("\r\n"));
}

QString GuogFilterRatio(int64_t betsBefore, int64_t betsAfter)
{
    if (betsBefore <= 0 || betsAfter <= 0)
        return QStringLiteral("0%");
    return QStringLiteral("%1%").arg((betsAfter * 100 + betsBefore - 1) / betsBefore);
}

bool SplitGuogSp(const QString& sp, QString& first, QString& second)
{
    if (sp.size() > 510)
        return false;
    first = sp.left(255);
    second = sp.mid(255);
    return true;
}

QString GuogToolSource()
{
    return toolSource().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-parlay")
                                  : toolSource();
}

void SetGuogToolSource(const QString& path)
{
    toolSource() = path;
}

QString PrepareGuogTool()
{
    const QString source = GuogToolSource();
    const QString want = FileSha256(source);
    if (want.isEmpty())
        return QString();
    const QString target = Folders::Private() + QStringLiteral("/KxJsguog.") + TShareFunc::GetFileVersion(QString(), true);
    if (FileSha256(target) == want)
        return target;
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return QString();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray bytes = in.readAll();
    if (out.write(bytes) != bytes.size() || !out.commit())
        return QString();
    return target;
}

void OpenDcGuog(const std::any& Param, int& Return)
{
    OpenBetLogDc(Param, Return, KxGuogBlock, TFilterTypeField::Row);
}

void OpenDcSfGuog(const std::any& Param, int& Return)
{
    OpenBetLogDc(Param, Return, KxSfGuogBlock, TFilterTypeField::Empty);
}

void OpenDcBfGuog(const std::any& Param, int& Return)
{
    OpenBetLogDc(Param, Return, KxBfGuogBlock, TFilterTypeField::Untouched);
}

void OpenJcGuog(const std::any& Param, int& Return)
{
    const TJcGuogParam* p = std::any_cast<TJcGuogParam>(&Param);
    if (!p) {
        Return = 1;
        return;
    }
    const TBetLogRow& r = p->plan;
    TGuogJcData d;
    d.id = Clamp32(r.rec.id);
    d.progress = Clamp32(r.rec.p);
    d.prize = r.prizeText;
    d.matches = r.rec.m;
    const bool spFits = SplitGuogSp(r.SpText(), d.sp1, d.sp2);
    if (p->FDg) {
        d.amountBefore = FormatMoneyText(double(r.rec.co));
        d.multipleText = QString::number(r.rec.tm);
        d.totalAmount = FormatMoneyText(r.Invested());
        d.multiple = Clamp32(r.rec.tm);
    } else {
        d.tmo = Clamp32(r.rec.tmo);
        d.tmv = Clamp32(r.rec.tmv);
    }
    const QString sctd = r.FilterTypeText();
    d.filterType = sctd == QStringLiteral("系统推荐") ? sctd : r.rec.mkt;
    d.filterKind = r.kindText;
    d.proxyList = p->FDg;
    d.hash = r.rec.h;
    d.pass = r.passText;
    d.betsBefore = Clamp32(r.BetsBefore());
    d.betsAfter = Clamp32(r.BetsAfter());
    d.ratio = r.rec.pr + QStringLiteral("%");
    d.invested = Clamp32(std::floor(r.Invested()));
    d.mixed = p->FJchh;
    const bool deleted = r.Deleted();
    const int matchCount = int(r.rec.m.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    const int multiple = std::max(1, int(Clamp32(r.rec.tm)));
    QWidget* owner = p->owner ? p->owner->window() : nullptr;
    Return = LaunchGuog(JcGuogBlock, d.id, p->FIsTest, owner, [&](std::span<uint8_t> b) {
        if (!spFits) {
            ShowErrorBox(owner, QStringLiteral("String Length Too big, > 510"));
            return false;
        }
        WriteGuogBlock(b, d);
        WritePicksFile(owner, d.hash, d.matches, [&] { return JcMatchLabels(owner, d.matches); });
        return !p->FDg || WriteJcCodeFile(owner, d.hash, deleted, matchCount, multiple);
    });
}

void OpenR9Guog(const std::any& Param, int& Return)
{
    StartFromPlan<TGuogRowParam>(Param, Return, R9GuogBlock, [](const TGuogRowParam& p) {
        const TBetLogRow& r = p.plan;
        TGuogR9Data d;
        d.id = Clamp32(r.rec.id);
        d.issue = r.IssueText();
        d.matches = r.rec.m;
        d.hash = r.rec.h;
        d.pass = r.passText;
        d.betsBefore = Clamp32(r.BetsBefore());
        d.betsAfter = Clamp32(r.BetsAfter());
        d.ratio = r.rec.pr + QStringLiteral("%");
        d.multiple = Clamp32(r.rec.tm);
        d.money = MoneyOf(d.betsAfter, d.multiple);
        return d;
    });
}

void OpenBatchDcGuog(const std::any& Param, int& Return)
{
    OpenBatchDc(Param, Return, KxGuogBlock, TFilterTypeField::Row);
}

void OpenBatchDcSfGuog(const std::any& Param, int& Return)
{
    OpenBatchDc(Param, Return, KxSfGuogBlock, TFilterTypeField::Untouched);
}
