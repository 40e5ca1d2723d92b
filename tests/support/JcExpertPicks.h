#pragma once
// Today's expert recommendation set on the local service, and the outcomes a jingcai row has
// ticked, for the tests that take expert picks over into the jingcai page.
#include "LocalService.h"
#include "ServiceDb.h"
#include "ui/rows/uJcMatchRows.h"

#include <QDateTime>
#include <QStringList>

// Today's recommendation (of the service's clock): the matches ids ("i") with their picks, one
// comma item each ("3,10,1").
inline void SetTodaysExpertPicks(vsvc::LocalService& service, const QStringList& ids, const QString& picks)
{
    const std::string day = service.now().date().toString(Qt::ISODate).toStdString();
    service.db().exec("DELETE FROM expert_picks WHERE day = ?", {day});
    service.db().exec("INSERT INTO expert_picks(day, pdt, rc, ht, ac, mc, co) VALUES(?,?,?,0,20,?,?)",
                      {day, "2026-01-01 17:58:00", int(ids.size()), ids.join(u',').toStdString(),
                       picks.toStdString()});
}

// The plain outcomes ticked on a row, in the order "310"; empty when none.
inline QString TickedOutcomes(const TJcDetailRowGrd* row)
{
    QString out;
    for (int code : {3, 1, 0})
        if (const SkinCheckBox* box = row->BoxOfCode(code); box && box->isChecked())
            out += QString::number(code);
    return out;
}
