// The batch frame's settings ("TfaDcBetBatch") read and written by their rules, and the
// skip-in-group dialog's list of skips; no page and no service.
#include "single/fraDcBetBatch.h"
#include "single/frmSkipInStep.h"

#include "base/state/uAppVar.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uTspSkinTrackEditVirtual.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Expected widget state after a load. count is true for count mode and false for ratio mode; the
// track bar has no field because each case expects the same 10.
struct Shown {
    int type;
    bool count;
    QString countText;
    int step;
    bool time;
    QString minutes;
};

// One flag drives four checks, because the two modes exclude each other: the chosen mode's button
// is checked and its input enabled, the other's are not.
void ExpectShown(const TfaDcBetBatch& b, const Shown& s)
{
    EXPECT_EQ(b.spskncmbx1->currentIndex(), s.type);
    EXPECT_EQ(b.ckfiltcount->isChecked(), s.count);
    EXPECT_EQ(b.ckfiltrate->isChecked(), !s.count);
    EXPECT_EQ(b.spedtcount->isEnabled(), s.count);
    EXPECT_EQ(b.tredtv1->isEnabled(), !s.count);
    // Holds even for the ratio case that stores filtvalue 25: loading leaves the track bar at 10.
    EXPECT_EQ(b.tredtv1->Value(), 10);
    EXPECT_EQ(b.spedtcount->text(), s.countText);
    EXPECT_EQ(b.spndtskipstep->value(), s.step);
    EXPECT_EQ(b.cktime->isChecked(), s.time);
    EXPECT_EQ(b.spedttime->text(), s.minutes);
}
}

TEST(DcBetBatchSettings, ReadByTheirRules)
{
    // Out-of-range values fall back field by field: a count of 0 shows "1" and minutes of -5 show
    // "60". A brbcodetype of -1 selects index 1, as when nothing is stored, but -3 selects index
    // 0.
    const struct {
        const char* name;
        Json stored;
        Shown shown;
    } cases[] = {
        {"nothing stored: the interval ticked with 60", Json::object(), {1, false, "1", 0, true, "60"}},
        {"count mode", Json{{"brbcodetype", 0}, {"filttype", 1}, {"filtvalue", 0}, {"groupstep", 3}, {"grouptime", true},
                            {"grouptimevalue", 45}},
         {0, true, "1", 3, true, "45"}},
        {"count kept", Json{{"filttype", 1}, {"filtvalue", 25}}, {1, true, "25", 0, true, "60"}},
        {"ratio mode ignores the value", Json{{"brbcodetype", -1}, {"filttype", 0}, {"filtvalue", 25},
                                              {"grouptime", false}, {"grouptimevalue", -5}},
         {1, false, "1", 0, false, "60"}},
        {"another negative type", Json{{"brbcodetype", -3}}, {0, false, "1", 0, true, "60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Create, which loads the widgets from these settings. Replacing the
        // whole object keeps one case's values out of the next.
        UserSettings = Json{{"TfaDcBetBatch", c.stored}};
        TfaDcBetBatch* b = TfaBet::Create<TfaDcBetBatch>(nullptr);
        ExpectShown(*b, c.shown);
        TfaBet::Free(b);
    }
}

TEST(DcBetBatchSettings, WrittenByTheirRules)
{
    UserSettings = Json::object();
    TfaDcBetBatch* b = TfaBet::Create<TfaDcBetBatch>(nullptr);
    b->tredtv1->SetValue(30);
    b->spndtskipstep->setValue(2);
    // Emptied minutes are stored as 60, even with the interval unticked.
    b->spedttime->setText(QString());
    b->spskncmbx1->setCurrentIndex(0);
    b->cktime->click();   // unticks the first-use default
    // Despite its name, this writes the widgets into UserSettings.
    b->GetConfig();
    Json stored = UserSettings["TfaDcBetBatch"];
    EXPECT_EQ(stored["brbcodetype"], 0);
    EXPECT_EQ(stored["filttype"], 0);
    EXPECT_EQ(stored["filtvalue"], 30);
    EXPECT_EQ(stored["groupstep"], 2);
    EXPECT_EQ(stored["grouptime"], false);
    EXPECT_EQ(stored["grouptimevalue"], 60);

    b->ckfiltcount->click();
    b->spedtcount->setText(QString());
    // Free saves too: no GetConfig call follows the switch to count mode, yet filttype becomes 1
    // and the emptied count is stored as 1.
    TfaBet::Free(b);
    // Read again because stored is a copy taken before the second save.
    stored = UserSettings["TfaDcBetBatch"];
    EXPECT_EQ(stored["filttype"], 1);
    EXPECT_EQ(stored["filtvalue"], 1);
}

TEST(SkipInStep, EditsFollowThePassType)
{
    TfmSkipInStep d;
    d.Setchipmode(4);
    // With four steps, "x" and the empty part become 0, and the surplus 7 and 9 are dropped,
    // giving "0,0,2,0".
    d.Setstrvalue(QStringLiteral("0,x,2,,7,9"));
    EXPECT_EQ(d.strvalue(), QStringLiteral("0,0,2,0"));
    for (int i = 0; i < TfmSkipInStep::EditCount; ++i) {
        EXPECT_EQ(d.Edits[i]->isEnabled(), i < 4) << i;
        if (i >= 4) {
            EXPECT_EQ(d.Edits[i]->value(), 0) << i;
        }
    }
    d.Edits[1]->setValue(1);
    EXPECT_EQ(d.strvalue(), QStringLiteral("0,1,2,0"));
    // Widening keeps the first four values and adds zeros; the dropped 7 and 9 do not return.
    d.Setchipmode(6);
    EXPECT_EQ(d.strvalue(), QStringLiteral("0,1,2,0,0,0"));
}
