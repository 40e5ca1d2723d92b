// The automatic match choice dialog of the choose-9 page: the banker limits OK enforces, the
// banker maximum that follows the match count, and the two counts kept in UserSettings across
// showings, also after a cancel.
#include "base/state/uAppVar.h"
#include "r9/frmautoselmatch.h"
#include "ui/kit/UiServices.h"

#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class AutoSelMatch : public ::testing::Test {
protected:
    void SetUp() override { UserSettings = Json::object(); }
    void TearDown() override { UserSettings = Json::object(); }
    ScopedScriptedUi ui;
};

TEST_F(AutoSelMatch, BankerLimitsAtOk)
{
    struct Case {
        const char* name;
        int matches, bankers;
        const char* refusal;   // nullptr: accepted
    };
    const Case cases[] = {
        {"9 matches, 9 bankers", 9, 9, nullptr},
        {"10 matches, 9 bankers", 10, 9, nullptr},
        {"10 matches, 10 bankers", 10, 10, "超过9场比赛时，设置的最大胆数量不能大于场次-1！请重新设置"},
        {"more bankers than matches", 5, 6, "您输入的胆数量不能超过选取的比赛数量！请重新设置"},
        {"more bankers than 14 matches allow", 14, 14, "超过9场比赛时，设置的最大胆数量不能大于场次-1！请重新设置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedUi script;   // a fresh record per case
        Tfmautoselmatch d;
        script->answerDialog([&](QDialog*) {
            d.edtmatchcount->setValue(c.matches);
            d.edtdancount->setValue(c.bankers);
            d.btnok->click();
            if (!c.refusal)
                return d.result();
            EXPECT_TRUE(d.isVisible());
            // Corrected, OK goes through.
            d.edtdancount->setValue(c.matches - 1);
            d.btnok->click();
            return d.result();
        });
        if (c.refusal)
            script->answerDialog(mrOk);   // the error box
        ASSERT_EQ(UiServices::instance().execDialog(&d), mrOk);
        EXPECT_EQ(d.matchcount, c.matches);
        EXPECT_EQ(d.dancount, c.refusal ? c.matches - 1 : c.bankers);
        ASSERT_EQ(script->asked().size(), c.refusal ? 2u : 1u);
        if (c.refusal) {
            EXPECT_TRUE(script->asked()[1].text.contains(QString::fromUtf8(c.refusal)));
        }
        EXPECT_EQ(script->unexpected(), 0);
    }
}

TEST_F(AutoSelMatch, LeavingTheMatchCountSetsTheBankerMaximum)
{
    Tfmautoselmatch d;
    EXPECT_EQ(d.edtmatchcount->minimum(), 1);
    EXPECT_EQ(d.edtmatchcount->maximum(), 14);
    EXPECT_EQ(d.edtdancount->minimum(), 0);
    EXPECT_EQ(d.edtdancount->maximum(), 14);
    EXPECT_TRUE(d.chksave->isChecked());
    const std::pair<int, int> cases[] = {{12, 11}, {10, 9}, {9, 9}, {1, 1}, {14, 13}};
    for (const auto& [matches, most] : cases) {
        SCOPED_TRACE(matches);
        d.edtmatchcount->setValue(matches);
        emit d.edtmatchcount->editingFinished();
        EXPECT_EQ(d.edtdancount->maximum(), most);
        d.edtdancount->setValue(14);
        EXPECT_EQ(d.edtdancount->value(), most);
    }
}

TEST_F(AutoSelMatch, CountsKeptAcrossShowingsAlsoAfterCancel)
{
    const auto showAndRead = [&](int setMatches, int setBankers) {
        std::pair<int, int> shown;
        Tfmautoselmatch d;
        ui->answerDialog([&](QDialog*) {
            shown = {d.edtmatchcount->value(), d.edtdancount->value()};
            d.edtmatchcount->setValue(setMatches);
            d.edtdancount->setValue(setBankers);
            d.btncancel->click();
            return d.result();
        });
        EXPECT_EQ(UiServices::instance().execDialog(&d), mrCancel);
        return shown;
    };

    // Nothing stored: 11 matches, no bankers; cancelled, the counts are still written back.
    EXPECT_EQ(showAndRead(12, 5), std::make_pair(11, 0));
    EXPECT_EQ(UserSettings["Tfmautoselmatch"], Json::parse(R"({"matchcount":12,"dancount":5})"));
    EXPECT_EQ(showAndRead(8, 2), std::make_pair(12, 5));

    // Stored values read by the common rules: 0 matches count 11, numbers sent as text count.
    struct Case {
        const char* stored;
        std::pair<int, int> shown;
    };
    const Case cases[] = {
        {R"({"matchcount":0,"dancount":"3"})", {11, 3}},
        {R"({"matchcount":" 7 "})", {7, 0}},
        {R"({"matchcount":"x","dancount":[1]})", {11, 0}},
        {R"("not an object")", {11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UserSettings["Tfmautoselmatch"] = Json::parse(c.stored);
        EXPECT_EQ(showAndRead(9, 1), c.shown);
        EXPECT_EQ(UserSettings["Tfmautoselmatch"], Json::parse(R"({"matchcount":9,"dancount":1})"));
    }

    // A dialog that was never shown leaves the stored counts alone.
    { Tfmautoselmatch unshown; }
    EXPECT_EQ(UserSettings["Tfmautoselmatch"], Json::parse(R"({"matchcount":9,"dancount":1})"));
    EXPECT_EQ(ui->unexpected(), 0);
}

}   // namespace
