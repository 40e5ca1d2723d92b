/*
 * Prepares choose-9 plan windows and loads their data. Both loaders follow one pattern: wait for
 * the answer, give up silently if the owner was destroyed meanwhile, warn on failure, otherwise
 * return the data. R9ResultCodes then works on the match set that LoadR9PlanMatches returned.
 */
#include "records/uR9PlanLoad.h"

#include "lottery/uCodeDis.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmBase.h"

#include <QMessageBox>
#include <QRegularExpression>

void PrepareR9PlanWindow(TfrmBase* window, int width, int height)
{
    window->setModal(false);
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setClientSize(width, height);
    window->btnok->hide();
    window->btncancel->hide();
}

void ShowR9PlanWarning(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"), text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("r9PlanWarning"));
    UiServices::instance().execDialog(&box);
}

std::optional<TPlanMatchSet> LoadR9PlanMatches(QWidget* owner, const QString& issue)
{
    // PrepareR9PlanWindow makes windows that delete themselves on closing, which can happen while
    // the message loop runs here. Without this check the warning box would get a destroyed parent.
    const QPointer<QWidget> self(owner);
    const auto set = Api::RunAndGet<TPlanMatchSet>(
        [&](auto done) { return Records::PlanMatchData(nullptr, Records::KindR9, issue, QString(), done); });
    if (owner && !self)
        return std::nullopt;
    if (!set || !set->ok) {
        ShowR9PlanWarning(owner, Records::PlanInfoFailedText);
        return std::nullopt;
    }
    return set;
}

std::optional<QStringList> LoadR9PlanCodes(QWidget* owner, const QString& hash, const QString& suffix)
{
    const QPointer<QWidget> self(owner);
    const auto codes = Api::RunAndGet<TPlanCodeResult>(
        [&](auto done) { return Records::PlanCodeText(nullptr, hash, suffix, done); });
    if (owner && !self)
        return std::nullopt;
    if (!codes || !codes->ok) {
        ShowR9PlanWarning(owner, QStringLiteral("号码下载失败！"));
        return std::nullopt;
    }
    // "\r\n" stands first so that a Windows line end counts as one break. Lines are not trimmed,
    // so one holding only spaces stays in the list.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = codes->text.split(lineEnd, Qt::SkipEmptyParts);
    return lines;
}

std::vector<int> R9ResultCodes(const TPlanMatchSet& set, int count)
{
    std::vector<int> kj;
    // The result can be shorter than count when the set has fewer matches, so callers must go by
    // its size.
    for (int k = 0; k < count && k < int(set.matches.size()); ++k)
        kj.push_back(R9ResultCode(set.matches[size_t(k)].rs));
    return kj;
}
