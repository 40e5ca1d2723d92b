#include "jingcai/uHelpTexts.h"

#include "core/SkinKit.h"
#include "model/frmDcHelp.h"

#include <QLabel>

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
    int y = top;
    for (const QString& line : lines) {
        auto* l = new QLabel(line, panel);
        l->setTextFormat(Qt::PlainText);
        SetSkin(l, QStringLiteral("label"));
        l->adjustSize();
        l->move(left, y);
        y += step;
    }
    return y;
}
