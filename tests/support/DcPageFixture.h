#pragma once
// A single-match page in the real main window (PageFixture: the morning clock, the demo user,
// every play page's step guide seen, "HelpShowDC" 2 among them): the kind is the parameter
// (LotKind::DcSpf here; the win/lose and score pages pass theirs), open() waits for its first
// load.
#include "DcGridRows.h"
#include "PageFixture.h"

#include "base/state/uLotVar.h"
#include "single/fraDcSpf.h"

template <class TPage = TfaDcSpf>
class DcPageFixtureOf : public PageFixture<TPage> {
protected:
    explicit DcPageFixtureOf(uint8_t kind = LotKind::DcSpf) : PageFixture<TPage>(kind) {}
};

using DcPageFixture = DcPageFixtureOf<TfaDcSpf>;
