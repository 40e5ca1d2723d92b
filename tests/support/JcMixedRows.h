#pragma once
// The jingcai page's rows of a one-goal handicap in mixed play, by the side the recommendation's
// slot table covers for their match: the plain pair (the handicap pick pays no more) or the single
// handicap pick, with the service's match data of each.
#include "JcGridRows.h"
#include "JcSysReference.h"

#include "api/ApiEvent.h"
#include "api/Recommend.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <cmath>
#include <optional>

struct TJcMixedRows {
    QList<TJcDetailRowGrd*> plainPair, handicapPick;   // in grid order
    QHash<int64_t, TJcMatchData> data;                 // by match id
};

// Rows that can be picked (shown, all box enabled); nothing, with a failure, when the match data
// does not come.
inline std::optional<TJcMixedRows> JcMixedRowsByKind(const TfaJcSpf* p)
{
    QHash<int64_t, TJcDetailRowGrd*> rowOf;
    QStringList ids;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (row->isVisibleTo(p) && row->rball->isEnabled() && row->FDataItm && std::abs(row->FDataItm->lotlose) == 1) {
            rowOf.insert(row->FDataItm->id, row);
            ids << QString::number(row->FDataItm->id);
        }
    const auto fetched = Api::RunAndGet<TJcMatchDataResult>(
        [&](auto done) { return Recommend::MatchData(nullptr, ids.join(u','), 30000, done); });
    EXPECT_TRUE(fetched && fetched->ok);
    if (!fetched || !fetched->ok)
        return std::nullopt;
    TJcMixedRows out;
    for (const TJcMatchData& m : fetched->matches)
        if (rowOf.contains(m.id))
            out.data.insert(m.id, m);
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (row->FDataItm && out.data.contains(row->FDataItm->id))
            (JcSysPlainPair(out.data.value(row->FDataItm->id)) ? out.plainPair : out.handicapPick) << row;
    return out;
}
