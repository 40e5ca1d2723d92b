#pragma once
// The splash window shown while the program starts: borderless, 480 x 240, centred, on top.
// It closes itself at the first tick of its timer, which can only come once the main thread
// first runs its message loop (inside the main window's start-up), and frees itself then.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

class TfmWelcome : public QWidget {
    Q_OBJECT
public:
    explicit TfmWelcome(QWidget* owner = nullptr);

    QLabel* Image1;
    QTimer* Timer1;

    // Stops the timer and closes the window (which frees it).
    void Timer1Timer();

    // The splash picture, drawn for this program.
    static QPixmap SplashPicture(const QSize& size);
};
