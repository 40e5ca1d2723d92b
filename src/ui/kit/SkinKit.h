#pragma once
// The skin every window of the program wears: one style sheet (":/style/vornex.qss") whose
// selectors are object names and the dynamic property "skin" (the skin element of a control),
// a borderless window frame with its own caption bar, and the skinned controls that behave
// differently from their plain Qt counterparts.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QApplication;
class QToolButton;

// Modal results of the program's dialogs (the values callers compare with).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Loads the style sheet and the program's font into the application. Call once, after the
// QApplication exists and before the first window is created.
void ApplySkin(QApplication& app);
// The style sheet text from the resources (empty when missing).
QString SkinStyleSheet();

// Sets a control's skin element (the "skin" property the style sheet selects on) and re-polishes it.
void SetSkin(QWidget* w, const QString& skin);

// The caption bar of a borderless window: title, minimise and close buttons; dragging it moves
// the window. The close button closes the window (a dialog ends with its reject()).
class SkinCaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 28;
    explicit SkinCaptionBar(QWidget* parent);
    void setTitle(const QString& title);
    QString title() const;
    void setMinimizeVisible(bool visible);
    void setCloseVisible(bool visible);
    QToolButton* minimizeButton() const { return m_min; }
    QToolButton* closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;   // follows the window title
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QLabel* m_title;
    QToolButton* m_min;
    QToolButton* m_close;
    bool m_dragging = false;
    QPoint m_dragOffset;   // mouse position relative to the window's top left corner
};

// The borderless frame around a window's client area: a 1-pixel skin border, the caption bar on
// top (showing the window title) and the client area below it. Controls are placed inside
// clientArea() at the coordinates the window was designed with; setClientSize() sizes the window
// around it. Mixed into the window classes below, after their Qt base.
class SkinFrame {
public:
    explicit SkinFrame(QWidget* window);
    SkinCaptionBar* captionBar() const { return m_caption; }
    QWidget* clientArea() const { return m_client; }
    void setClientSize(int width, int height);
    QSize clientSize() const;

    static constexpr int Border = 1;

private:
    QWidget* m_window;
    SkinCaptionBar* m_caption;
    QWidget* m_client;
};

// A borderless skinned dialog.
class SkinDialog : public QDialog, public SkinFrame {
    Q_OBJECT
public:
    explicit SkinDialog(QWidget* parent = nullptr);
};

// A borderless skinned top-level window (not a dialog).
class SkinWindow : public QWidget, public SkinFrame {
    Q_OBJECT
public:
    explicit SkinWindow(QWidget* parent = nullptr);
};

// A skinned push button. A button with a modal result ends the dialog it sits on with that
// result when clicked.
class SkinButton : public QPushButton {
    Q_OBJECT
public:
    explicit SkinButton(const QString& text, QWidget* parent = nullptr);
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

private:
    int m_modalResult = mrNone;
};

// A label that reacts to clicks (shown with the hand cursor).
class SkinLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLinkLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A skinned check box. Setting it by code with setCheckedByCode() runs its click handler (the
// clicked signal) when the state changes, as a user's click would, unless a ClickGuard is active.
class SkinCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit SkinCheckBox(QWidget* parent = nullptr);
    explicit SkinCheckBox(const QString& text, QWidget* parent = nullptr);

    void setCheckedByCode(bool checked);
    bool clickSuspended() const { return m_suspend > 0; }

    // Suspends the click handler of one box for its lifetime (nests).
    class ClickGuard {
    public:
        explicit ClickGuard(SkinCheckBox* box);
        ~ClickGuard();
        ClickGuard(const ClickGuard&) = delete;
        ClickGuard& operator=(const ClickGuard&) = delete;

    private:
        QPointer<SkinCheckBox> m_box;
    };

private:
    int m_suspend = 0;
};

// Pictures of the message boxes, drawn for this program.
enum class BoxIcon { Success, Error, Question, Information };
QPixmap DrawBoxIcon(BoxIcon kind, const QSize& size);
