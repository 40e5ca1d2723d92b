#pragma once
// The time column of the match grids (jingcai, jingcai single-match and the single-match pages):
// which deadline it shows and hides by, the caption of its header, and the cycle a click on the
// header runs: "比赛时间" (kick-off) -> "做单截止" ("dt_mk") -> "代购截止" ("dt_dg") -> "比赛时间".
//
// Main thread or any thread (no widgets).

#include "lottery/uDcList.h"

#include <QString>

// The kind after this one in the header's cycle.
TShowTimeType NextTimeType(TShowTimeType type);
// "比赛时间", "做单截止" or "代购截止".
QString TimeTypeCaption(TShowTimeType type);
// The deadline of a match the column shows: its kick-off, or its "dt_mk" or "dt_dg" text read
// from the match data (TDcItem::ZeroTime when missing or unreadable).
TDateTime TimeTypeDeadline(const TDcItem& item, TShowTimeType type);
