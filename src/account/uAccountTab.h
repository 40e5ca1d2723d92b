#pragma once
// What the pages of the account centre share: the hand-over of their waits to the window (its
// hourglass and Waiting), the requests that end the window, the caption factory and the masking
// of stored identity and card numbers. A page knows nothing of its window: it signals, the window
// (TfmAccount) connects. Main thread.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class TReqThread;

class TAccountTab : public QWidget {
    Q_OBJECT
public:
    explicit TAccountTab(const QString& objectName, QWidget* parent = nullptr);

    // text kept up to keep characters, mask once for every further one; a shorter text as it is
    // (names keep 1, identity numbers 4).
    static QString MaskTail(const QString& text, const QString& mask, int keep);
    // A card number of L characters with positions max(1, L - 5) to L - 1 (from 1) as "*".
    static QString MaskCard(const QString& number);
    // The current-password prompt: true with the typed password when confirmed and not empty.
    // Nothing is compared here: the request that follows carries it and the service checks it.
    static bool AskCurrentPassword(QWidget* parent, QString& password);

    // A caption at (x, y), w wide (0: as its text needs).
    static QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = 0, const char* name = nullptr);
    static QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, const QRect& geo);

signals:
    // A request of this page is out (true) or over (false).
    void busy(bool on);
    // The page asks the window to end with result.
    void closeRequested(int result);
    // A failure that ends the window, with its text.
    void failed(const QString& error);
    // The account information is to be read again.
    void accountChanged();

protected:
    // Runs job and waits for it (RunRequestAndWait) with button disabled and the window busy;
    // false when the page went during the wait.
    bool WaitWithButton(QWidget* button, TReqThread* job);
    // The window busy for the wait of job; false when the page went during the wait.
    bool WaitBusy(TReqThread* job);
};
