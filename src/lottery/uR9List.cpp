/*
 * Downloads an issue's matches as JSON, fills the item list from them and copies one bookmaker's
 * odds onto the items. Setting the issue fetches the reply and keeps it in FReply; setting the
 * odds name only reads that stored reply again, so an issue has to be loaded first. FSelOdds
 * records the selection, null when there is none, and GetHotIndex refuses to answer in that state.
 * Errors in the reply surface as EMatchListError, which TryLoadIssue turns into a return value.
 */
#include "lottery/uR9List.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/unt_http.h"

#include <typeinfo>

// The cast yields null for an item of another type, and that is turned into an exception here so
// callers never receive a null pointer.
TR9Item* TR9Items::Items(int index) const
{
    TDcItem* it = TDcItems::Items(index);
    auto r9 = dynamic_cast<TR9Item*>(it);
    if (!r9)
        throw std::bad_cast();
    return r9;
}

TDcItemPtr TR9Items::NewItem() const
{
    return std::make_shared<TR9Item>();
}

TUr9List::TUr9List() : FSdate(TDcItem::ZeroTime()), FEdate(TDcItem::ZeroTime()), FUpdate(TDcItem::ZeroTime()) {}

TUr9List::~TUr9List() = default;

void TUr9List::SetIssue(const QString& value)
{
    // Stored before loading because LoadMatches builds the address from it. An empty value asks
    // for the service's first listed issue, whose number then replaces it.
    FIssue = value;
    LoadMatches();
}

bool TUr9List::TryLoadIssue(const QString& value, QString* error) noexcept
{
    return TryLoadMatchList([&] { SetIssue(value); }, error);
}

void TUr9List::SetOdds(const QString& value)
{
    FOdds = value;
    LoadOdds();
}

// Interval, server address and CodeCount are not exchanged: they stay with their own list.
void TUr9List::Swap(TUr9List& o) noexcept
{
    FIssue.swap(o.FIssue);
    FIssues.swap(o.FIssues);
    FPreSaleIssues.swap(o.FPreSaleIssues);
    FOdds.swap(o.FOdds);
    FOddss.swap(o.FOddss);
    std::swap(FSdate, o.FSdate);
    std::swap(FEdate, o.FEdate);
    std::swap(FUpdate, o.FUpdate);
    FResOut.swap(o.FResOut);
    std::swap(FResPay, o.FResPay);
    std::swap(FResCount, o.FResCount);
    FHot.swap(o.FHot);
    FReplyText.swap(o.FReplyText);
    FReply.swap(o.FReply);
    FSelOdds.swap(o.FSelOdds);
    AllItems.Swap(o.AllItems);
}

void TUr9List::LoadMatches()
{
    // Cleared before the request, so an empty reply leaves no items, while the dates and figures
    // of the previous load remain.
    AllItems.Clear();
    const Json* issue = nullptr;
    // Looks the issue up anew at each call, because the path depends on the current FIssue and the
    // pointer leads into the current FReply. It must be called after both are set.
    auto issueObject = [this]() {
        return JsonRead::Path(FReply, {QStringLiteral("result"), QStringLiteral("matchs"), FIssue});
    };
    if (!FIssue.isEmpty()) {
        FReplyText = InetGetText(FServerURl + QLatin1Char('/') + FIssue, false);
        if (FReplyText.isEmpty())
            return;
        FReply = ParseMatchListReply(FReplyText);
        issue = issueObject();
    } else {
        // Without an issue number the reply also brings the lists of issues. They are refreshed
        // only on this path; loading a given issue keeps the earlier lists.
        FReplyText = InetGetText(FServerURl, false);
        if (FReplyText.isEmpty())
            return;
        FReply = ParseMatchListReply(FReplyText);
        const Json* terms = JsonRead::Path(FReply, {QStringLiteral("result"), QStringLiteral("terms")});
        if (!terms)
            return;
        const Json* presale = JsonRead::Path(FReply, {QStringLiteral("result"), QStringLiteral("presaleterms")});
        FPreSaleIssues.clear();
        if (presale && presale->is_array())
            for (const auto& t : *presale)
                FPreSaleIssues << JsonRead::AsText(t);
        FIssues.clear();
        if (terms->is_array())
            for (const auto& t : *terms)
                FIssues << JsonRead::AsText(t);
        if (FIssues.isEmpty())
            throw EMatchListError(QStringLiteral("the issue list is empty"));
        // Has to precede the lookup on the next line, which uses FIssue as a key.
        FIssue = FIssues.first();
        issue = issueObject();
    }
    if (!issue)
        return;

    FHot = JsonRead::Text(*issue, "hot");
    FSdate = ParseDateTime(JsonRead::Text(*issue, "sd"), TDcItem::ZeroTime());
    FEdate = ParseDateTime(JsonRead::Text(*issue, "fd"), TDcItem::ZeroTime());
    FUpdate = ParseDateTime(JsonRead::Text(*issue, "lt"), TDcItem::ZeroTime());
    FResPay = int32_t(JsonRead::Whole(*issue, "rp"));
    FResCount = JsonRead::Whole(*issue, "rn");
    FResOut.clear();

    const Json* list = JsonRead::Path(*issue, {QStringLiteral("list")});
    if (!list || !list->is_array())
        throw EMatchListError(QStringLiteral("the issue has no match list"));
    for (const auto& e : *list) {
        // Read before the item is added, so a refused id leaves no blank item at the end of the
        // list.
        const int64_t index = RequiredMatchWhole(e, "id");
        TDcItem* it = AllItems.AddItem();
        it->Index = int32_t(index);
        it->Hosts = JsonRead::Text(e, "home");
        it->Away = JsonRead::Text(e, "awary");
        it->Match = JsonRead::Text(e, "name").remove(QLatin1Char(' '));
        it->MatchTime = ParseDateTime(JsonRead::Text(e, "dt"), TDcItem::ZeroTime());
        it->SetKjRes(JsonRead::Text(e, "rs"));
        it->score = JsonRead::Text(e, "score");
        it->DisableSelection = JsonRead::Boolean(e, "d");
        it->BgColor = int32_t(JsonRead::Whole(e, "cl"));
        // Odds start at zero and are filled in by LoadOdds once a bookmaker is selected.
        it->SP = {};
        it->PL = {};
        // Each item owns a copy of its entry, which therefore survives the next replacement of
        // FReply.
        it->json = std::make_shared<const Json>(e);
    }

    FOddss.clear();
    const Json* odds = JsonRead::Path(*issue, {QStringLiteral("odds")});
    if (odds) {
        const Json* names = JsonRead::Path(*odds, {QStringLiteral("name")});
        if (!names || !names->is_array())
            throw EMatchListError(QStringLiteral("the odds carry no bookmaker names"));
        for (const auto& n : *names)
            FOddss << JsonRead::AsText(n);
        // Must come after the items are built, since it writes into them. Loading an issue that
        // carries odds thus replaces any bookmaker chosen before.
        SetOdds(QStringLiteral("平均赔率"));
    }
}

void TUr9List::LoadOdds()
{
    const Json* sel = JsonRead::Path(
        FReply, {QStringLiteral("result"), QStringLiteral("matchs"), FIssue, QStringLiteral("odds"), FOdds});
    // An unknown name clears the selection but returns before the items are touched.
    if (!sel) {
        FSelOdds = nullptr;
        return;
    }
    FSelOdds = *sel;
    // Zeroed first, so a match missing from this bookmaker's list does not keep the odds of the
    // previous one.
    for (const auto& it : AllItems) {
        it->SP = {};
        it->PL = {};
    }
    if (!FSelOdds.is_array())
        return;
    for (const auto& e : FSelOdds) {
        // An element for a match the issue does not have is passed over.
        const int64_t pos = JsonRead::Whole(e, "id", 0) - 1;
        if (pos < 0 || pos >= AllItems.Count())
            continue;
        TDcItem* it = AllItems.TDcItems::Items(int(pos));
        // SP and PL are indexed by the outcome code itself, 3, 1 or 0.
        it->SP[3] = JsonRead::Number(e, "oh");
        it->SP[1] = JsonRead::Number(e, "od");
        it->SP[0] = JsonRead::Number(e, "oa");
        it->PL[3] = JsonRead::Number(e, "foh");
        it->PL[1] = JsonRead::Number(e, "fod");
        it->PL[0] = JsonRead::Number(e, "foa");
    }
}

std::vector<int32_t> TUr9List::GetHotIndex(int n) const
{
    if (FSelOdds.is_null())
        throw EMatchListError(QStringLiteral("选中赔率不完整，请切换完整赔率！"));
    if (FHot.isEmpty())
        throw EMatchListError(QStringLiteral("服务端没有场次顺序！"));
    const QStringList parts = FHot.split(QLatin1Char(','));
    // A negative n gives an empty result; without the lower bound it would become a huge size.
    // With the order "5, 12" and n = 3 the result is 5, 12, 0.
    std::vector<int32_t> result(size_t(std::max(n, 0)), 0);
    for (int i = 0; i < n && i < parts.size(); ++i) {
        bool ok = false;
        const int v = parts.at(i).trimmed().toInt(&ok);
        // An empty entry between two commas also fails the conversion and throws, but entries past
        // the first n are never examined.
        if (!ok)
            throw EMatchListError(QStringLiteral("'%1' is not a valid integer value").arg(parts.at(i)));
        result[size_t(i)] = v;
    }
    return result;
}
