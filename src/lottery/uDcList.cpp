#include "lottery/uDcList.h"

#include "base/wire/JsonRead.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/unt_http.h"

#include <QLocale>
#include <cmath>

// ---- errors ---------------------------------------------------------------------------------
EMatchListError::EMatchListError(const QString& text)
    : std::runtime_error(text.toStdString()), Message(text)
{
}

// ---- loading the match lists ------------------------------------------------------------------
int64_t RequiredMatchWhole(const Json& obj, const char* key)
{
    const std::optional<int64_t> n = JsonRead::WholeMember(obj, key);
    if (!n)
        throw EMatchListError(QStringLiteral("\"%1\" is not a whole number: %2")
                                  .arg(QString::fromLatin1(key), JsonRead::Text(obj, key)));
    return *n;
}

Json ParseMatchListReply(const QString& text)
{
    Json doc;
    if (!ParseJson(text.toStdString(), doc))
        throw EMatchListError(QStringLiteral("the match list reply is not JSON"));
    return doc;
}

bool TryLoadMatchList(const std::function<void()>& load, QString* error) noexcept
{
    QString reason;
    try {
        load();
        return true;
    } catch (const EMatchListError& e) {
        reason = e.Message;
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    } catch (...) {
        reason = QStringLiteral("unknown error");
    }
    if (error)
        *error = reason;
    return false;
}

// ---- one match -----------------------------------------------------------------------------
namespace {
const Json& EmptyObject()
{
    static const Json empty = Json::object();
    return empty;
}

bool IsVoidText(const QString& text)
{
    return text == QLatin1String("-1") || text == QLatin1String("*");
}
}

TDcItem::TDcItem() : MatchTime(ZeroTime()) {}

TDcItem::~TDcItem() = default;

TDateTime TDcItem::ZeroTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

const Json& TDcItem::Js() const
{
    return json ? *json : EmptyObject();
}

void TDcItem::SetKjRes(const QString& value)
{
    FKjRes = value;
    FMatchEnd = value.isEmpty();
    Calc();
    if (value.isEmpty())
        return;
    if (IsVoidText(value)) {
        FKjRes = QStringLiteral("*");
        Results = CodeByteVoid;
    } else {
        Results = CodeCharToByte(value.at(0));
    }
}

void TDcItem::Calc()
{
    ZeroPl = PL[3] == 0 || PL[1] == 0 || PL[0] == 0;
    ZeroSp = SP[3] == 0 || SP[1] == 0 || SP[0] == 0;
    ZeroPlSP = ZeroPl || ZeroSp;
    if (ZeroPlSP)
        return;
    fTotalProb = 1 / (1 / PL[3] + 1 / PL[1] + 1 / PL[0]);
    for (int k : {3, 1, 0}) {
        GL[k] = (1 / PL[k]) * fTotalProb;
        ZB[k] = GL[k] * SP[k];
        ZBR[k] = ZB[k] / PL[k];
    }
}

double TDcItem::GetBetP(uint8_t code) const
{
    if (code == 0 || code == 1 || code == 3)
        return GL[code];
    return 1.0;
}

double TDcItem::KjZb() const
{
    double v = (Results == 0 || Results == 1 || Results == 3) ? ZB[Results] : 1.0;
    if (lotlose != 0)
        v = 1.0;
    return std::clamp(v, 0.7, 2.0);
}

double TDcItem::ZbrSum() const
{
    return ZBR[3] + ZBR[1] + ZBR[0];
}

void TDcItem::CopyBase(const TDcItem& s, bool withVxVo)
{
    Index = s.Index;
    Hosts = s.Hosts;
    lotlose = s.lotlose;
    Away = s.Away;
    LotterySp = s.LotterySp;
    Match = s.Match;
    MatchTime = s.MatchTime;
    SP = s.SP;
    if (withVxVo)
        VxVo = s.VxVo;
    PL = s.PL;
    ZB = s.ZB;
    KjSp = s.KjSp;
    BgColor = s.BgColor;
    BFPL = s.BFPL;
    SetKjRes(s.KjRes());
    oid = s.oid;
    state = s.state;
    id = s.id;
    Priority = s.Priority;
}

bool TDcItem::Load(const TDcItem* source)
{
    if (!source)
        return false;
    CopyBase(*source, true);
    json = source->json;
    return true;
}

void TDcSfItem::Calc()
{
    ZeroPl = PL[3] == 0 || PL[0] == 0;
    ZeroSp = SP[3] == 0 || SP[0] == 0;
    ZeroPlSP = ZeroPl || ZeroSp;
    if (ZeroPlSP)
        return;
    fTotalProb = 1 / (1 / PL[3] + 1 / PL[0]);
    for (int k : {3, 0}) {
        GL[k] = (1 / PL[k]) * fTotalProb;
        ZB[k] = GL[k] * SP[k];
        ZBR[k] = ZB[k] / PL[k];
    }
    GL[1] = ZB[1] = ZBR[1] = 0;
}

double TDcSfItem::GetBetP(uint8_t code) const
{
    if (code == 0 || code == 3)
        return GL[code];
    return 1.0;
}

// ---- an ordered list of matches ----------------------------------------------------------------
TDcItems::~TDcItems() = default;

TDcItem* TDcItems::Items(int index) const
{
    return ItemPtr(index).get();
}

TDcItemPtr TDcItems::ItemPtr(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("match list index out of range");
    return FItems[size_t(index)];
}

TDcItem* TDcItems::Match(int matchNo) const
{
    for (const auto& it : FItems)
        if (it->Index == matchNo)
            return it.get();
    return nullptr;
}

void TDcItems::Add(TDcItemPtr item)
{
    if (item)
        FItems.push_back(std::move(item));
}

void TDcItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("match list index out of range");
    FItems.erase(FItems.begin() + index);
}

void TDcItems::Clear()
{
    FItems.clear();
}

void TDcItems::Swap(TDcItems& other) noexcept
{
    FItems.swap(other.FItems);
    std::swap(CodeCount, other.CodeCount);
    std::swap(Index, other.Index);
}

TDcItemPtr TDcItems::NewListItem() const
{
    return std::make_shared<TDcItem>();
}

TDcItem* TDcItems::AddItem()
{
    FItems.push_back(NewListItem());
    return FItems.back().get();
}

void TDcItems::Load(const TDcItems& source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto& s : source.FItems)
        AddItem()->Load(s.get());
}

double TDcItems::DcBonus(const TCode& code) const
{
    if (!FitsCode())
        return 0;
    double product = 1;
    for (int i = 0; i < Count(); ++i) {
        const TDcItem& it = *FItems[size_t(i)];
        if (it.ZeroSp)
            break;
        const uint8_t b = code[size_t(i)];
        if (b == 0 || b == 1 || b == 3)
            product *= it.SP[b];
    }
    if (product == 1)
        return 0;
    return DcPriceRound(product);
}

double TDcItems::DcBonusCBF(const QString& code) const
{
    double product = 1;
    int match = 0;
    int i = 0;
    while (i < code.size()) {
        if (code.at(i) == QLatin1Char('#')) {
            ++i;
            ++match;
            continue;
        }
        const QString pick = code.mid(i, 2);
        const QString key = QStringLiteral("cbf_s")
                            + (pick.size() == 2 && pick.at(1) == QLatin1Char('A') ? pick.left(1) : pick);
        const double sp = match < Count() ? JsonRead::Number(FItems[size_t(match)]->Js(), key.toLatin1().constData())
                                          : 0.0;
        product *= sp;
        i += 2;
        ++match;
    }
    if (product == 1)
        return 0;
    return DcPriceRound(product);
}

double TDcItems::BetProbability(const TCode& code) const
{
    return BetProbability(code, 1.0);
}

double TDcItems::BetProbability(const TCode& code, double factor) const
{
    return ProbabilityOf(code, factor, [](const TDcItem& it, uint8_t pick) { return it.GetBetP(pick); });
}

double TDcItems::Coefficient() const
{
    double sum = 0;
    for (const auto& it : FItems)
        sum += it->KjZb();
    return sum / (FItems.empty() ? 1 : Count());
}

double TDcItems::ExpectZBL() const
{
    double product = 0.64;
    for (const auto& it : FItems)
        product *= it->ZbrSum();
    return product;
}

QString TDcItems::Ids() const
{
    QStringList parts;
    for (const auto& it : FItems)
        parts << QString::number(it->id);
    return parts.join(QLatin1Char(','));
}

QString TDcItems::MatchID() const
{
    QStringList parts;
    for (const auto& it : FItems)
        parts << QString::number(it->Index);
    return parts.join(QLatin1Char(','));
}

QString TDcItems::MatchNames() const
{
    return {};
}

static QString ShortSpNumber(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString TDcItems::SPs() const
{
    QStringList parts;
    for (const auto& it : FItems)
        parts << ShortSpNumber(it->SP[3]) + QLatin1Char('/') + ShortSpNumber(it->SP[1]) + QLatin1Char('/')
                     + ShortSpNumber(it->SP[0]);
    return parts.join(QLatin1Char(','));
}

bool TDcItems::MatchEnd() const
{
    for (const auto& it : FItems)
        if (it->MatchEnd())
            return true;
    return false;
}

bool TDcItems::CanHit() const
{
    return Count() == CodeCount && !MatchEnd();
}

bool TDcItems::Hit(const QStringList& codes, int32_t& hitCount) const
{
    hitCount = 0;
    if (!CanHit())
        return false;
    for (const QString& line : codes) {
        if (line.size() < CodeCount)
            continue;
        bool hit = true;
        for (int k = 0; k < CodeCount && hit; ++k)
            hit = line.at(k).unicode() == FItems[size_t(k)]->Results;
        if (hit)
            ++hitCount;
    }
    return hitCount > 0;
}

TBinChipD TDcItems::KjChip() const
{
    TBinChipD chip(size_t(std::max(CodeCount, 0)), 0);
    for (size_t k = 0; k < chip.size() && k < FItems.size(); ++k)
        chip[k] = FItems[k]->Results;
    return chip;
}

double TDcItems::KjSp() const
{
    double product = 1;
    for (const auto& it : FItems)
        product *= it->KjSp;
    return product;
}

double TDcItems::KjSp1() const
{
    double product = 1;
    for (const auto& it : FItems) {
        bool ok = false;
        int k = it->KjRes().toInt(&ok);
        if (!ok || k < 0 || k > 3)
            k = 2;
        product *= it->SP[size_t(k)];
    }
    return product;
}

TDateTime TDcItems::MaxMatchTime() const
{
    if (FItems.empty())
        return TDcItem::ZeroTime();
    TDateTime t = FItems.front()->MatchTime;
    for (const auto& it : FItems)
        t = std::max(t, it->MatchTime);
    return t;
}

TDateTime TDcItems::MinMatchTime() const
{
    if (FItems.empty())
        return TDcItem::ZeroTime();
    TDateTime t = FItems.front()->MatchTime;
    for (const auto& it : FItems)
        t = std::min(t, it->MatchTime);
    return t;
}

TDcSfItem* TDcSfItems::Items(int index) const
{
    return static_cast<TDcSfItem*>(TDcItems::Items(index));
}

TDcItemPtr TDcSfItems::NewListItem() const
{
    return std::make_shared<TDcSfItem>();
}

// ---- the single-match list ------------------------------------------------------------------------
TDcList::TDcList() : TDcList(std::make_unique<TDcItems>()) {}

TDcList::TDcList(std::unique_ptr<TDcItems> allItems) : FAllItems(std::move(allItems)) {}

TDcList::~TDcList() = default;

void TDcList::SetIssue(const QString& value)
{
    FIssue = value;
    LoadMatches();
}

void TDcList::AddFormItems(const TDcItems& source)
{
    FList.clear();
    const int n = CodeCount;
    if (n <= 0)
        return;
    const int half = n % 2 == 0 ? n / 2 : n / 2 + 1;
    const int middleOffset = std::min(half, n - 1);
    int i = 0;
    while (i + n - 1 < source.Count()) {
        const TDateTime first = source.Items(i)->MatchTime;
        const TDateTime middle = source.Items(i + middleOffset)->MatchTime;
        const TDateTime last = source.Items(i + n - 1)->MatchTime;
        const qint64 minutes = first.secsTo(last) / 60;
        if (middle < first.addSecs(qint64(Interval) * 60) && minutes < 3 * qint64(Interval)) {
            for (int k = i; k < i + n; ++k)
                AddItem(source.Items(k));
            i += FAutoSkip;
        } else {
            i += 1;
        }
    }
}

void TDcList::Swap(TDcList& other) noexcept
{
    FIssue.swap(other.FIssue);
    FIssues.swap(other.FIssues);
    FList.swap(other.FList);
    FAllItems->Swap(*other.FAllItems);
}

void TDcList::LoadMatches()
{
    LoadFromService(false);
}

void TDcList::LoadFromService(bool winLose)
{
    FList.clear();
    FAllItems->Clear();
    try {
        const QString text = InetGetText(FIssue.isEmpty() ? ServerURl : ServerURl + QLatin1Char('/') + FIssue, false);
        if (!text.isEmpty()) {
            const Json doc = ParseMatchListReply(text);
            if (FIssue.isEmpty()) {
                FIssues.clear();
                const Json* terms = JsonRead::Path(doc, {QStringLiteral("result"), QStringLiteral("terms")});
                if (!terms || !terms->is_array())
                    throw EMatchListError(QStringLiteral("no issue list"));
                for (const auto& t : *terms)
                    FIssues << JsonRead::AsText(t);
                if (FIssues.isEmpty())
                    throw EMatchListError(QStringLiteral("empty issue list"));
                FIssue = FIssues.first();
            }
            const Json* list = JsonRead::Path(
                doc, {QStringLiteral("result"), QStringLiteral("matchs"), FIssue, QStringLiteral("list")});
            if (!list || !list->is_array())
                throw EMatchListError(QStringLiteral("no match list for the issue"));
            const TDateTime now = QDateTime::currentDateTime();
            for (const auto& e : *list) {
                const TDateTime kickOff = ParseDateTime(JsonRead::Text(e, "dt"), TDcItem::ZeroTime());
                const QString let = JsonRead::Text(e, "let");
                const int64_t index = RequiredMatchWhole(e, "id");
                if (!AllowBall && let != QLatin1String("0"))
                    continue;
                if (!AllowExpire && now > kickOff)
                    continue;
                TDcItem* it = FAllItems->AddItem();
                it->MatchTime = kickOff;
                it->SP[3] = JsonRead::Number(e, "spf_sp3");
                it->SP[0] = JsonRead::Number(e, "spf_sp0");
                if (!winLose) {
                    it->SP[1] = JsonRead::Number(e, "spf_sp1");
                    it->PL[3] = JsonRead::Number(e, "oh");
                    it->PL[1] = JsonRead::Number(e, "od");
                    it->PL[0] = JsonRead::Number(e, "oa");
                }
                it->lotlose = double(JsonRead::Whole(e, "let"));
                it->DisableSelection = JsonRead::Boolean(e, "d");
                it->Priority = uint8_t(JsonRead::Whole(e, "vo") & 0xFF);
                it->Index = int32_t(index);
                it->Hosts = JsonRead::Text(e, "home");
                it->Away = JsonRead::Text(e, "awary");
                it->LotterySp = it->KjSp = JsonRead::Number(e, "spf_sp");
                it->Match = JsonRead::Text(e, "name").remove(QLatin1Char(' '));
                it->SetKjRes(JsonRead::Text(e, "spf_rs"));
                it->score = JsonRead::Text(e, "score");
                it->BgColor = int32_t(JsonRead::Whole(e, "cl"));
                it->state = int32_t(JsonRead::Whole(e, "st"));
                it->json = std::make_shared<const Json>(e);
            }
        }
    } catch (const std::exception&) {
        // The load ends quietly with the items read so far.
    }
    if (AutoGroup) {
        AddFormItems(*FAllItems);
    } else if (UseAutoGroup) {
        for (const auto& it : *FAllItems)
            AddItem(it.get());
    }
}

TDcSfList::TDcSfList() : TDcList(std::make_unique<TDcSfItems>()) {}

std::unique_ptr<TDcItems> TDcSfList::NewItems() const
{
    return std::make_unique<TDcSfItems>();
}

TDcSfItems* TDcSfList::Items(int index) const
{
    return static_cast<TDcSfItems*>(TDcList::Items(index));
}

void TDcSfList::LoadMatches()
{
    LoadFromService(true);
}

// ---- code bytes and characters -----------------------------------------------------------------
QChar CodeByteToChar(uint8_t value)
{
    if (value == CodeByteNone)
        return QLatin1Char('#');
    return QChar(ushort(value + 48));
}

std::unique_ptr<TCode> StrToCode(const QString& text, int len)
{
    if (len > MaxCodeLen)
        throw std::length_error("a code covers at most 31 matches");
    auto code = std::make_unique<TCode>();
    code->fill(0);
    for (int k = 0; k < len && k < text.size(); ++k)
        (*code)[size_t(k)] = CodeCharToByte(text.at(k));
    return code;
}

QString CodeToStr(const TCode& code, int n)
{
    n = std::clamp(n, 0, MaxCodeLen);
    QString s;
    s.reserve(n);
    for (int k = 0; k < n; ++k)
        s += CodeByteToChar(code[size_t(k)]);
    return s;
}

TBinChipD StrToBinChip(const QString& text)
{
    TBinChipD chip(size_t(text.size()));
    for (int k = 0; k < text.size(); ++k)
        chip[size_t(k)] = uint8_t(text.at(k).unicode() & 0xFF);
    return chip;
}

int32_t CountCodeHits(const TCode& code, const TBinChipD& results, int first, int last)
{
    first = std::max(first, 0);
    last = std::min({last, MaxCodeLen - 1, int(results.size()) - 1});
    int32_t hits = 0;
    for (int k = first; k <= last; ++k) {
        const uint8_t c = code[size_t(k)];
        const uint8_t r = results[size_t(k)];
        if (c != CodeByteNone && (r == c || r == CodeByteVoid))
            ++hits;
    }
    return hits;
}

double DcPriceRound(double product)
{
    double x = product * 1.3;
    if (x > 10000)
        x *= 0.8;
    return x;
}

QString PlanDescriptionText(const TDcItems& items, bool withHead)
{
    QString text;
    if (withHead)
        text = QStringLiteral("本方案的%1串1场次组合为：\r\n").arg(items.Count());
    for (const TDcItemPtr& it : items.All())
        text += QStringLiteral("第 %1 场\t%2   VS   %3\r\n").arg(it->Index).arg(it->Hosts, it->Away);
    return text;
}
