#include "jingcai/uHelpTexts.h"

#include "ui/codes/frmDcHelp.h"

// The texts are kept once, with the help windows of the single-match pages.
const QStringList& HelpSmartFilterLines()
{
    return THelpDialogBase::SmartFilterLines();
}

const std::vector<std::pair<QString, QStringList>>& HelpBuyButtonSections()
{
    return THelpDialogBase::BuyButtonSections();
}

const QStringList& HelpInstantParlayLines()
{
    return THelpDialogBase::InstantParlayLines();
}

bool OpenHelpPage(const QString& path)
{
    return OpenSiteHelp(path);
}

int AddHelpLines(QWidget* panel, const QStringList& lines, int left, int top, int step)
{
    return THelpDialogBase::AddLines(panel, lines, left, top, step);
}
