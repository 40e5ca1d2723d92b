#pragma once
// The bet log's first-use picture ("预估奖金" column, "即时过关" links, the two summary lines):
// laid over the bet log at its place and size, closed by any click on it. The bet log records
// that it has been shown ("showbetlog").
//
//     Tfmhelpshowsingle help;
//     help.setGeometry(betLog->geometry());
//     UiServices::instance().execDialog(&help);

#include "ui/kit/uHelpFrame.h"

#include <QRect>
#include <QSize>

class QLabel;
class QPushButton;

// The picture (resources/help/betlog.jpg, drawn by tools/helppics) and the close face on it.
constexpr QSize BetLogHelpSize(985, 662);
constexpr QRect BetLogHelpClose(624, 536, 90, 33);
extern const char* const BetLogHelpPath;   // ":/help/betlog.jpg"

class Tfmhelpshowsingle : public THelpFrame {
    Q_OBJECT
public:
    explicit Tfmhelpshowsingle(QWidget* owner = nullptr);

    QLabel* imghelp;
    QPushButton* btnspclose;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};
