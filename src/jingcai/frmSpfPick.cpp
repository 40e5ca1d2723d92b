/*
 * Builds a dialog of two panels, each with three rows of number pairs, and carries their twelve
 * values between the edits and the user's settings. Showing the window copies the stored object
 * into Config and fills the edits from it; closing with mrOk writes the edits into Config and puts
 * that back into the settings. Keys() and Edits() are parallel lists, so loading and saving pair a
 * setting with its edit by index alone.
 */
#include "jingcai/frmSpfPick.h"

#include "ui/codes/uPriorityEdit.h"
#include "ui/kit/SkinFactory.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {

QLineEdit* NumberEdit(QWidget* parent, const char* name, int x, int y)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UsePriorityFilter(e);
    e->setGeometry(x, y, 66, 22);
    return e;
}

} // namespace

TfmSpfPick::TfmSpfPick(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmSpfPick"));
    setWindowTitle(QStringLiteral("赔率筛选"));
    setClientSize(474, 172);
    QWidget* client = clientArea();
    const QString rows[3] = {QStringLiteral("首赔："), QStringLiteral("次赔："), QStringLiteral("末赔：")};

    // Row r fills slots 2r and 2r+1: row 1 sits at y = 24 + 30 = 54 and creates slots 2 and 3,
    // which are edpl2 and edpl21 in the first panel. The slots hold the addresses of the members,
    // since the edits do not exist until this runs.
    auto panel = [&](const QString& title, const char* name, int x, const char* const names[6],
                     QLineEdit** edits[6]) {
        auto* g = new QGroupBox(title, client);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(x, 8, 222, 116);
        for (int r = 0; r < 3; ++r) {
            const int y = 24 + r * 30;
            MakeLabel(g, rows[r], QRect(12, y, 44, 22));
            *edits[2 * r] = NumberEdit(g, names[2 * r], 54, y);
            MakeLabel(g, QStringLiteral("——"), QRect(122, y, 26, 22))->setAlignment(Qt::AlignCenter);
            *edits[2 * r + 1] = NumberEdit(g, names[2 * r + 1], 148, y);
        }
        return g;
    };
    static const char* const plNames[6] = {"edpl1", "edpl11", "edpl2", "edpl21", "edpl3", "edpl31"};
    static const char* const spNames[6] = {"edsp1", "edsp11", "edsp2", "edsp21", "edsp3", "edsp31"};
    QLineEdit** plEdits[6] = {&edpl1, &edpl11, &edpl2, &edpl21, &edpl3, &edpl31};
    QLineEdit** spEdits[6] = {&edsp1, &edsp11, &edsp2, &edsp21, &edsp3, &edsp31};
    gbpl = panel(QStringLiteral("赔率范围"), "gbpl", 10, plNames, plEdits);
    gbsp = panel(QStringLiteral("SP范围"), "gbsp", 242, spNames, spEdits);

    btnok->move(148, 136);
    btncancel->move(252, 136);
}

const std::array<const char*, 12>& TfmSpfPick::Keys()
{
    // The order must match Edits(): index 2 pairs jcpl20 with edpl2. Reordering one list alone
    // would load and save values under the wrong edit.
    static const std::array<const char*, 12> keys = {"jcpl10", "jcpl11", "jcpl20", "jcpl21", "jcpl30", "jcpl31",
                                                     "jcsp10", "jcsp11", "jcsp20", "jcsp21", "jcsp30", "jcsp31"};
    return keys;
}

std::array<QLineEdit*, 12> TfmSpfPick::Edits() const
{
    return {edpl1, edpl11, edpl2, edpl21, edpl3, edpl31, edsp1, edsp11, edsp2, edsp21, edsp3, edsp31};
}

void TfmSpfPick::InitConfig()
{
    if (!UserSettings.is_object())
        UserSettings = Json::object();
    auto it = UserSettings.find(SettingsKey);
    // A stored value of another type is replaced as well. The lookup is repeated because the
    // assignment may insert an entry and leave the old iterator invalid.
    if (it == UserSettings.end() || !it->is_object()) {
        UserSettings[SettingsKey] = Json::object();
        it = UserSettings.find(SettingsKey);
    }
    Config = *it;
}

void TfmSpfPick::SetConfig()
{
    const auto input = Config.find("eventinput");
    if (input == Config.end() || !input->is_object())
        return;
    const auto edits = Edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        const auto v = input->find(Keys()[i]);
        if (v != input->end() && v->is_number())
            edits[i]->setText(GeneralNumberText(v->get<double>()));
    }
}

void TfmSpfPick::GetConfig()
{
    if (!Config.is_object())
        Config = Json::object();
    // Indexing a missing key yields null, which the next check turns into an object; other entries
    // already in it survive.
    Json& input = Config["eventinput"];
    if (!input.is_object())
        input = Json::object();
    const auto edits = Edits();
    for (size_t i = 0; i < edits.size(); ++i)
        input[Keys()[i]] = DecimalOr(edits[i]->text(), 0);
    if (!UserSettings.is_object())
        UserSettings = Json::object();
    UserSettings[SettingsKey] = Config;
}

TSpfRange TfmSpfPick::Range() const
{
    TSpfRange r{};
    const auto edits = Edits();
    for (size_t i = 0; i < edits.size(); ++i)
        r[i] = DecimalOr(edits[i]->text(), 0);
    return r;
}

void TfmSpfPick::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; reloading then would overwrite what the user has typed.
    if (!e->spontaneous()) {
        InitConfig();
        SetConfig();
    }
    TfrmBase::showEvent(e);
}

void TfmSpfPick::done(int r)
{
    if (r == mrOk)
        GetConfig();
    TfrmBase::done(r);
}
