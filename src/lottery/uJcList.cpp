/*
 * Loads the jingcai matches from the service and derives for each the probabilities and values of
 * mixed play. LoadMatches fills an item field by field and calls SetRqKjRes near the end, because
 * that setter runs CalcHH over the odds, SP and handicap set before it. TJcItems gives typed
 * access to the base list and computes prize and probability of a code. LoadMatches can throw
 * EMatchListError; TryLoadIssue is the entry point that reports failure by its return value.
 */
#include "lottery/uJcList.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/unt_http.h"
#include "lottery/uLotVocab.h"

#include <QLocale>

namespace {
QString ShortNumber(double v)
{
    // The shortest text that reads back as the same double, so 1.85 stays "1.85" without trailing
    // digits.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
}

// ---- TJcItem --------------------------------------------------------------------------------
void TJcItem::SetRqKjRes(const QString& value)
{
    FRqKjRes = value;
    // Runs before the empty test, so the derived values are refreshed even for a match without a
    // handicap result; RqResults then keeps its value.
    CalcHH();
    if (value.isEmpty())
        return;
    // "-1" has to be caught before at(0), which would take the minus sign for the result.
    if (value == QLatin1String("-1") || value == QLatin1String("*")) {
        FRqKjRes = QStringLiteral("*");
        RqResults = CodeByteVoid;
    } else {
        RqResults = CodeCharToByte(value.at(0));
    }
}

void TJcItem::CalcHH()
{
    ZeroPl = PL[3] == 0 || PL[1] == 0 || PL[0] == 0;
    ZeroSp = SP[3] == 0 || SP[1] == 0 || SP[0] == 0;
    ZeroPlSP = ZeroPl || ZeroSp;
    // A zero among the odds would be divided by below, so the method stops here and leaves the
    // derived values as they were.
    if (ZeroPlSP)
        return;
    // Scales the inverse odds so that they add up to 1. Odds of 1.8, 3.6 and 3.6 have inverses
    // adding up to about 1.11, so fTotalProb is 0.9 and outcome 3 gets 0.9 / 1.8 = 0.5.
    fTotalProb = 1 / (1 / PL[3] + 1 / PL[1] + 1 / PL[0]);
    // At -1 a draw or a loss is a handicap loss, so a plain 3 and a handicap 0 together cover
    // every result. With the odds above, GL[3] is 0.5 and GL[0] is 0.25 + 0.25 = 0.5. The middle
    // outcome drops out.
    if (lotlose == -1) {
        GL[3] = (1 / PL[3]) * fTotalProb;
        GL[1] = 0;
        GL[0] = (1 / PL[0] + 1 / PL[1]) * fTotalProb;
        ZHSP[3] = SP[3];
        ZHSP[1] = 0;
        ZHSP[0] = RQSP[0];
    } else if (lotlose == 1) {
        GL[3] = (1 / PL[3] + 1 / PL[1]) * fTotalProb;
        GL[1] = 0;
        GL[0] = (1 / PL[0]) * fTotalProb;
        ZHSP[3] = RQSP[3];
        ZHSP[1] = 0;
        ZHSP[0] = SP[0];
    }
    // ZB is probability times SP and ZBR weighs that by the probability once more: 0.5 at an SP of
    // 1.9 gives 0.95 and 0.475.
    ZB[3] = GL[3] * ZHSP[3];
    ZB[1] = 0;
    ZB[0] = GL[0] * ZHSP[0];
    ZBR[3] = ZB[3] * GL[3];
    ZBR[1] = 0;
    ZBR[0] = ZB[0] * GL[0];
}

double TJcItem::GetBetPH(uint8_t code) const
{
    // Plain and handicap bytes of one side share a probability, as CalcHH stores one value a side.
    // Bytes outside the two sides give the neutral factor 1.
    if (code == 0 || code == 4)
        return GL[0];
    if (code == 3 || code == 7)
        return GL[3];
    return 1.0;
}

bool TJcItem::Load(const TDcItem* source)
{
    if (!source)
        return false;
    CopyBase(*source, false);
    if (auto jc = dynamic_cast<const TJcItem*>(source)) {
        // RQSP must be in place before SetRqKjRes, whose CalcHH reads it. A source that is no
        // TJcItem brings only its base fields and the JSON.
        RQSP = jc->RQSP;
        SetRqKjRes(jc->RqKjRes());
        // The plays on sale go with the copy: the betting panel enables its tiles by them.
        Spf_flag = jc->Spf_flag;
    }
    json = source->json;
    return true;
}

// ---- TJcItems -------------------------------------------------------------------------------
TDcItemPtr TJcItems::NewListItem() const
{
    return std::make_shared<TJcItem>();
}

TJcItem* TJcItems::AddItem()
{
    return static_cast<TJcItem*>(TDcItems::AddItem());
}

TJcItem* TJcItems::Items(int index) const
{
    return static_cast<TJcItem*>(TDcItems::Items(index));
}

TJcItem* TJcItems::Match(int matchNo) const
{
    return static_cast<TJcItem*>(TDcItems::Match(matchNo));
}

double TJcItems::DcBonus(const TCode& code) const
{
    if (!FitsCode())
        return 0;
    double product = 1;
    for (int i = 0; i < Count(); ++i) {
        const TJcItem& it = *Items(i);
        // A match lacking one of its plain SP ends the product; the factors before it stand.
        if (it.ZeroSp)
            break;
        const uint8_t b = code[size_t(i)];
        if (b == 0 || b == 1 || b == 3)
            product *= it.SP[b];
        else if (b == 4 || b == 5 || b == 7)
            product *= it.RQSP[b - 4];
    }
    // A product still at 1 means no pick contributed, which is no prize. A 3 at SP 1.8 and a 7 at
    // RQSP[3] 2.5 give 4.5 before rounding.
    if (product == 1)
        return 0;
    return JcPriceRound(product);
}

double TJcItems::BetProbabilityH(const TCode& code) const
{
    return BetProbabilityH(code, 1.0);
}

double TJcItems::BetProbabilityH(const TCode& code, double factor) const
{
    // Every item of a jingcai list is a jingcai match.
    return ProbabilityOf(code, factor, [](const TDcItem& it, uint8_t pick) {
        return static_cast<const TJcItem&>(it).GetBetPH(pick);
    });
}

QString TJcItems::MatchNames() const
{
    QStringList parts;
    for (const auto& it : FItems)
        parts << CodeToWeekMatchNo(QString::number(it->Index));
    return parts.join(QLatin1Char(','));
}

QString TJcItems::SPs() const
{
    QStringList parts;
    for (int i = 0; i < Count(); ++i) {
        const TJcItem& it = *Items(i);
        parts << QStringList{ShortNumber(it.SP[3]), ShortNumber(it.SP[1]), ShortNumber(it.SP[0]),
                             ShortNumber(it.RQSP[3]), ShortNumber(it.RQSP[1]), ShortNumber(it.RQSP[0])}
                     .join(QLatin1Char('/'));
    }
    return parts.join(QLatin1Char(','));
}

// ---- TJcList --------------------------------------------------------------------------------
TJcList::TJcList() = default;
TJcList::~TJcList() = default;

void TJcList::Swap(TJcList& other) noexcept
{
    FIssue.swap(other.FIssue);
    FIssues.swap(other.FIssues);
    FList.swap(other.FList);
    FAllItems.Swap(other.FAllItems);
}

void TJcList::SetIssue(const QString& value)
{
    FIssue = value;
    LoadMatches();
}

// Being noexcept, this depends on TryLoadMatchList to catch what SetIssue throws; an exception
// getting out would end the program.
bool TJcList::TryLoadIssue(const QString& value, QString* error) noexcept
{
    return TryLoadMatchList([&] { SetIssue(value); }, error);
}

void TJcList::LoadMatches()
{
    // Cleared before the request, so a failed load leaves no matches of the previous issue under
    // the new one.
    FList.clear();
    FAllItems.Clear();
    QString text;
    Json doc;
    if (!FIssue.isEmpty()) {
        text = InetGetText(ServerURl + QLatin1Char('/') + FIssue, false);
        if (text.isEmpty())
            return;
        doc = ParseMatchListReply(text);
    } else {
        text = InetGetText(ServerURl, false);
        doc = ParseMatchListReply(text);
        // Only a request without an issue renews the issue list; its first entry then becomes the
        // current issue.
        FIssues.clear();
        const Json* terms = JsonRead::Path(doc, {QStringLiteral("result"), QStringLiteral("terms")});
        if (terms && terms->is_array()) {
            for (const auto& t : *terms)
                FIssues << JsonRead::AsText(t);
            if (FIssues.isEmpty())
                throw EMatchListError(QStringLiteral("the issue list is empty"));
            FIssue = FIssues.first();
        }
    }
    const Json* list = JsonRead::Path(doc, {QStringLiteral("result"), QStringLiteral("matchs"), QStringLiteral("C"),
                                             QStringLiteral("list")});
    // An empty array passes: an issue without matches is no error.
    if (!list || !list->is_array())
        throw EMatchListError(QStringLiteral("the reply has no match list"));
    const TDateTime now = QDateTime::currentDateTime();
    for (const auto& e : *list) {
        const TDateTime kickOff = ParseDateTime(JsonRead::Text(e, "dt"), TDcItem::ZeroTime());
        const QString let = JsonRead::Text(e, "let");
        const int64_t index = RequiredMatchWhole(e, "id");
        if (!AllowBall && let != QLatin1String("0"))
            continue;
        if (!AllowExpire && now > kickOff)
            continue;
        TJcItem* it = FAllItems.AddItem();
        it->MatchTime = kickOff;
        it->SP[3] = JsonRead::Number(e, "spf_sp3");
        it->SP[1] = JsonRead::Number(e, "spf_sp1");
        it->SP[0] = JsonRead::Number(e, "spf_sp0");
        it->PL[3] = JsonRead::Number(e, "oh");
        it->PL[1] = JsonRead::Number(e, "od");
        it->PL[0] = JsonRead::Number(e, "oa");
        it->DisableSelection = JsonRead::Boolean(e, "d");
        // Only the low byte is kept, so 257 would become 1.
        it->Priority = uint8_t(JsonRead::Whole(e, "vo") & 0xFF);
        it->Index = int32_t(index);
        it->id = int32_t(JsonRead::Whole(e, "i"));
        it->oid = int32_t(JsonRead::Whole(e, "oid"));
        it->Hosts = JsonRead::Text(e, "home");
        it->lotlose = double(JsonRead::Whole(e, "letball"));
        it->Away = JsonRead::Text(e, "awary");
        it->LotterySp = it->KjSp = JsonRead::Number(e, "spf_sp");
        it->Match = JsonRead::Text(e, "name").remove(QLatin1Char(' '));
        it->BFPL = JsonRead::Boolean(e, "bf");
        it->SetKjRes(JsonRead::Text(e, "spf_rs"));
        it->score = JsonRead::Text(e, "score");
        it->BgColor = int32_t(JsonRead::Whole(e, "cl"));
        it->state = int32_t(JsonRead::Whole(e, "st"));
        it->RQSP[3] = JsonRead::Number(e, "spf_rqsp3");
        it->RQSP[1] = JsonRead::Number(e, "spf_rqsp1");
        it->RQSP[0] = JsonRead::Number(e, "spf_rqsp0");
        it->Spf_flag = int32_t(JsonRead::Whole(e, "spf_flag"));
        // Has to follow PL, SP, lotlose and RQSP, or CalcHH would work on values not yet filled.
        it->SetRqKjRes(JsonRead::Text(e, "spf_rqrs"));
        // doc ends with this method, so the item gets its own copy of the entry for fields not
        // read here.
        it->json = std::make_shared<const Json>(e);
    }
}
