#pragma once
// The choose-9 page in the real main window (PageFixture): the demo user signed in, the service's
// clock at 10:00 today (the current issue's official end still ahead), the page's step guide
// seen; open() waits for the first load of the current issue.
#include "MatchDocs.h"
#include "PageFixture.h"

#include "base/state/uLotVar.h"
#include "r9/fraR9.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uMatchPanel.h"

#include <QComboBox>

class R9PageFixture : public PageFixture<TfaR9> {
protected:
    // startKind: the kind the main window starts on (a test opening the page from the picture
    // bar starts elsewhere).
    explicit R9PageFixture(uint8_t startKind = LotKind::R9) : PageFixture(startKind) {}

    // The current issue of the service's documents.
    QString currentIssue() const { return MatchDocs::CurrentZcIssue(Clock().date()); }
    // The issue's document as the service sends it ("matchs".<issue>).
    Json issueDoc(const QString& issue) const
    {
        return MatchDocs::ZcResult(issue, Clock().date())["matchs"][issue.toStdString()];
    }
    // The pick captions a row shows for an odds company's prices of match n (1 to 14) of issue;
    // "0.00" for a match the company has not priced.
    QStringList captionsOf(const QString& issue, const QString& company, int n) const
    {
        const Json doc = issueDoc(issue);
        const auto odds = doc["odds"].find(company.toStdString());
        if (odds == doc["odds"].end())
            return {};
        for (const auto& o : *odds)
            if (o["id"].get<int>() == n)
                return {SpText(o["oh"].get<double>()), SpText(o["od"].get<double>()), SpText(o["oa"].get<double>())};
        return {SpText(0), SpText(0), SpText(0)};
    }
    static QStringList captionsOn(const TR9DetailRowGrd* row)
    {
        return {row->rbsp3->text(), row->rbsp1->text(), row->rbsp0->text()};
    }
};
