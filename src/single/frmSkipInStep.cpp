/*
 * Shows twelve small number edits and turns the first Fchipmode of them into a comma list and
 * back. Setchipmode decides how many edits count, so it has to be called before Setstrvalue: a
 * list written under a smaller size loses its later entries.
 */
#include "single/frmSkipInStep.h"

#include "ui/kit/SkinFactory.h"

#include <QSpinBox>
#include <QStringList>

namespace {
// "第一场", "第二场" ... up to "第十二场".
QString Ordinal(int n)
{
    static const QStringList words{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                   QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                   QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                   QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};
    // A number outside 1 to 12 gives an empty word here, not a crash, because value() checks the
    // index.
    return QStringLiteral("第%1场").arg(words.value(n - 1));
}

constexpr int kRowStep = 26;
constexpr int kTop = 16;
}

TfmSkipInStep::TfmSkipInStep(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmSkipInStep"));
    setWindowTitle(QStringLiteral(" 组内跳场"));
    // Twelve rows make 16 + 312 + 56 = 384; the buttons stand at 344 and leave 15 pixels below
    // them.
    setClientSize(360, kTop + EditCount * kRowStep + 56);
    QWidget* client = clientArea();
    for (int i = 1; i <= EditCount; ++i) {
        const int y = kTop + (i - 1) * kRowStep;
        const QString text = i == 1 ? QStringLiteral("第一场之前的比赛跳场：")
                                    : QStringLiteral("%1比赛和%2比赛之间跳场：").arg(Ordinal(i - 1), Ordinal(i));
        QLabel* label = MakeLabel(client, text, {16, y, 250, 22});
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QSpinBox(client);
        edit->setObjectName(QStringLiteral("spndt%1").arg(i));
        SetSkin(edit, QStringLiteral("spinedit"));
        edit->setRange(0, 9);
        edit->setGeometry(270, y, 44, 22);
        MakeLabel(client, QStringLiteral("场"), {318, y, 20, 22});
        Edits << edit;
    }
    const int buttons = kTop + EditCount * kRowStep + 16;
    btnok->setGeometry(96, buttons, 75, 25);
    btncancel->setGeometry(190, buttons, 75, 25);
    // Must come after the loop, since Setchipmode touches all twelve edits.
    Setchipmode(Fchipmode);
}

void TfmSkipInStep::Setchipmode(int value)
{
    Fchipmode = std::clamp(value, 0, int(EditCount));
    for (int i = 0; i < EditCount; ++i)
        Edits[i]->setEnabled(i < Fchipmode);
}

QString TfmSkipInStep::strvalue() const
{
    QStringList parts;
    // Disabled edits keep their values but are left out of the list.
    for (int i = 0; i < Fchipmode; ++i)
        parts << QString::number(Edits[i]->value());
    return parts.join(QLatin1Char(','));
}

void TfmSkipInStep::Setstrvalue(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    for (int i = 0; i < EditCount; ++i) {
        bool ok = false;
        // For a size of 4, "0,1" gives 0, 1, 0, 0: a missing entry reads as an empty text, which
        // is no number. The edit's own range cuts a larger number to 9.
        const int n = i < Fchipmode ? parts.value(i).trimmed().toInt(&ok) : 0;
        Edits[i]->setValue(ok ? n : 0);
    }
}
