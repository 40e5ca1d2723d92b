/*
 * Turns typed text into match numbers and runs the loop in which a play page selects its matches
 * by number. NumberRuns is the one parser: the static MatchNumbers keeps its numbers, while
 * EnterMatchNumbers also uses the digits as typed to name the unlisted ones. Which numbers exist
 * and what selecting one means is left to the callbacks has, give and selected.
 */
#include "ui/codes/frmEntryMatch.h"

#include "ui/kit/UiServices.h"
#include "ui/pages/fraPlayPage.h"
#include "ui/kit/frmMessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

TfmEntryMatch::TfmEntryMatch(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmEntryMatch"));
    setWindowTitle(QStringLiteral("录入场次"));
    setClientSize(380, 150);
    QWidget* client = clientArea();

    lbltext = new QLabel(QStringLiteral("请输入场次序号："), client);
    lbltext->setObjectName(QStringLiteral("lbltext"));
    SetSkin(lbltext, QStringLiteral("label"));
    lbltext->setGeometry(24, 14, 332, 20);

    edmatch = new QLineEdit(client);
    edmatch->setObjectName(QStringLiteral("edmatch"));
    edmatch->setGeometry(24, 38, 332, 26);

    lblformat = new QLabel(QStringLiteral("标准格式：\"1 2 5 6 8 10\";\"1,2,5,6,8,10\""), client);
    lblformat->setObjectName(QStringLiteral("lblformat"));
    lblformat->setTextFormat(Qt::PlainText);
    lblformat->setStyleSheet(QStringLiteral("color: #808080;"));
    lblformat->setGeometry(24, 70, 332, 20);

    btnok->move(106, 110);
    btncancel->move(200, 110);
}

namespace {
// The runs of digits of a text in order, each with its number (1000 for a run too long to
// convert).
QList<std::pair<QString, int>> NumberRuns(const QString& text)
{
    // Whatever is not a digit separates numbers, so "1,2 5" gives 1, 2 and 5.
    static const QRegularExpression digits(
        QStringLiteral("(\\d+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QList<std::pair<QString, int>> runs;
    for (auto it = digits.globalMatch(text); it.hasNext();) {
        const QString run = it.next().captured(1);
        bool ok = false;
        // Leading zeros are lost in the number but stay in the run: "007" gives 7 with the text
        // "007".
        const int n = run.toInt(&ok);
        runs.append({run, ok ? n : 1000});
    }
    return runs;
}
} // namespace

std::vector<int> TfmEntryMatch::MatchNumbers(const QString& text)
{
    std::vector<int> numbers;
    for (const auto& run : NumberRuns(text))
        numbers.push_back(run.second);
    return numbers;
}

std::vector<int> TfmEntryMatch::MatchNumbers() const { return MatchNumbers(edmatch->text()); }

void EnterMatchNumbers(TfaPlayPage* page, const QString& current, const std::function<bool(int number)>& has,
                       const std::function<void(int number)>& give, const std::function<void()>& selected)
{
    // The page may be destroyed while the modal dialog runs its own event loop. The pointer then
    // turns null, and the loop ends before the page is used again.
    QPointer<TfaPlayPage> self(page);
    // Kept outside the loop because each round builds a new dialog, which has to open with the
    // text last typed.
    QString text = current;
    for (;;) {
        TfmEntryMatch dlg(page);
        dlg.edmatch->setText(text);
        if (UiServices::instance().execDialog(&dlg) != mrOk || !self)
            return;
        text = dlg.edmatch->text();
        // Each number once, named as it was first typed.
        QList<int> found, missing;
        QStringList named;
        for (const auto& [run, number] : NumberRuns(text)) {
            // Compared by number, not by text: "7,07" is one match, and if it is not listed the
            // error box names it "7".
            if (found.contains(number) || missing.contains(number))
                continue;
            if (has(number)) {
                found << number;
            } else {
                missing << number;
                named << run;
            }
        }
        // With "3 99" and only 3 listed, found is {3} and the picks are replaced. With "99" alone
        // this is skipped. An empty text leaves both lists empty and so clears the picks.
        if (!found.isEmpty() || missing.isEmpty()) {
            page->ClearCheck();
            if (!found.isEmpty()) {
                page->bupdatecode = false;
                for (int number : found)
                    give(number);
                // Has to be set back before selected(), or the handler would still be held off
                // when it is meant to run.
                page->bupdatecode = true;
                selected();
            }
            if (!self)
                return;
        }
        if (!missing.isEmpty())
            ShowErrorBox(page, QStringLiteral("场次信息有误！以下场次不在列表中：%1").arg(named.join(QLatin1Char(','))));
        // Only a text that named no listed match comes back for mending.
        if (!found.isEmpty() || missing.isEmpty() || !self)
            return;
    }
}
