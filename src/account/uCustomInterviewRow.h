#pragma once
// One entry of the expert-interview window: the issue, the expert's user name, the prize won,
// the interview's title and a button that opens the full text.

#include <QFrame>
#include <functional>
#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;

class TCustomInterviewRowGrd : public QFrame {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TCustomInterviewRowGrd(QWidget* owner = nullptr);

    QLabel* lblissue;
    QLabel* lbluser;
    QLabel* lblbonus;
    QLabel* lbltitle;
    QPushButton* btndetail;

    // Raised by a click on btndetail, with the button as Sender (the row is its parent).
    TNotifyEvent OnDetailClick;
    // The interview object the window put into the row.
    Json FJsData;
};

// The title broken into lines (joined by "\n"): a line ends as soon as its width reaches
// maxUnits, a character above code 128 counting 2 units and every other 1.
QString BreakTitle(const QString& title, int maxUnits);
