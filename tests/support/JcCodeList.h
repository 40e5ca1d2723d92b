#pragma once
// The jingcai page's code list as a smart filter leaves it, for the tests of the code list: the
// page in the real main window (JcSpfPageFixture), a few matches ticked in win/draw/lose play
// and a code text priced on them.
#include "JcGridRows.h"
#include "JcSpfPageFixture.h"
#include "TestSupport.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcSpf.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uJcMatchRows.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace JcCodeList {

// Every code of n positions over the outcome characters in order, the first count of them,
// each with the multiple given ("code:multiple" lines).
inline QString CodeText(int n, int count, const QString& outcomes = QStringLiteral("310"),
                        const std::function<int(int)>& multiple = [](int) { return 1; })
{
    const int base = int(outcomes.size());
    QString text;
    for (int k = 0; k < count; ++k) {
        QString code;
        for (int i = n - 1, v = k; i >= 0; --i, v /= base)
            code.prepend(outcomes[v % base]);
        text += QStringLiteral("%1:%2\r\n").arg(code).arg(multiple(k));
    }
    return text;
}

// The codes of the list, one text each.
inline QStringList Lines(const TJcCode& codes)
{
    QStringList out;
    for (int32_t i = 0; i < codes.Count(); ++i)
        out << codes.GetStringCode(i);
    return out;
}

// Win/draw/lose play (or mixed play), then n matches ticked on "3" in grid order after skipping
// some (with results only, for replay); the selection makes the selected items and the column
// titles. Use with ASSERT_NO_FATAL_FAILURE.
inline void SelectMatches(TfaJcSpf* p, int n, int skip = 0, bool withResults = false, bool mixed = false)
{
    p->pgJcRqSpf->setCurrentIndex(mixed ? 0 : 1);
    int ticked = -skip;
    for (TJcDetailRowGrd* r : JcGridRows(p)) {
        if (ticked >= n || !r->FDataItm || !r->rbsp3->isEnabled() || r->rbsp3->isHidden())
            continue;
        if (withResults && (r->FDataItm->MatchEnd() || r->FDataItm->Results > 3))
            continue;
        if (ticked >= 0)
            r->rbsp3->click();
        ++ticked;
    }
    ASSERT_EQ(ticked, n);
    ASSERT_EQ(p->Selection.positions.size(), n);
    ASSERT_EQ(p->Selection.items.Count(), n);
}

// The codes of a smart filter: the text, the prizes on the selected matches, page 1.
inline void PutCodes(TfaJcSpf* p, const QString& text)
{
    p->CurCode.Clear();
    ASSERT_TRUE(p->CurCode.SetText(text));
    p->calcutecodebonus();
    p->ShowCodePage(1);
}

// The jingcai page (JcSpfPageFixture) in the main window shown (so that edits take keys), after
// its first load.
class JcCodeListTest : public JcSpfPageFixture {
protected:
    void SetUp() override
    {
        JcSpfPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        p = open(true);
        ASSERT_NE(p, nullptr);
        f = p->faJcSpfFilter1;
    }
    using JcSpfPageFixture::waitLoad;
    void waitLoad() { waitLoad(p); }

    TfaJcSpf* p = nullptr;
    TfaJcSpfFilter* f = nullptr;
};

} // namespace JcCodeList
