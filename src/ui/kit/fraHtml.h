#pragma once
// The one way the program shows an HTML text it composed or received: a frame around a browser
// view. Setting Html writes the text as a complete page into a new "~....html" file in the
// per-user temporary folder and shows that file; the frame deletes all its files when destroyed.

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <QMenu>
class QWebEngineView;

// The host of a browser view: the settings the view's pages get from their host. A host made
// before its view keeps the settings and applies them when the view is attached.
class TWBContainer : public QObject {
    Q_OBJECT
public:
    explicit TWBContainer(QWebEngineView* browser, QObject* parent = nullptr);
    void Attach(QWebEngineView* browser);

    // True: a right click never shows the browser's own menu; PopupMenu, when set, opens instead.
    bool UseCustomCtxMenu() const { return m_useCustomCtxMenu; }
    void SetUseCustomCtxMenu(bool value);
    // A sunken border around every page.
    bool Show3DBorder() const { return m_show3DBorder; }
    void SetShow3DBorder(bool value);
    bool ShowScrollBars() const { return m_showScrollBars; }
    void SetShowScrollBars(bool value);
    bool AllowTextSelection() const { return m_allowTextSelection; }
    void SetAllowTextSelection(bool value);
    // The host style sheet, applied to every page beneath the page's own styles.
    QString CSS() const { return m_css; }
    void SetCSS(const QString& css);

    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

private:
    void ApplyStyle();
    void ContextMenuRequested(const QPoint& pos);

    QWebEngineView* m_browser = nullptr;
    QPointer<QMenu> m_popupMenu;
    bool m_useCustomCtxMenu = false;
    bool m_show3DBorder = true;
    bool m_showScrollBars = true;
    bool m_allowTextSelection = true;
    QString m_css;
};

class TfaHtml : public QFrame {
    Q_OBJECT
public:
    // browserLater: the browser view is made only after the frame has first been painted, so a
    // window that holds the frame shows before the browser engine starts (the engine's first
    // start takes seconds). Until then WebBrowser1 is null; settings and pages set meanwhile
    // apply when it is made.
    explicit TfaHtml(QWidget* owner = nullptr, bool browserLater = false);
    ~TfaHtml() override;

    QWebEngineView* WebBrowser1 = nullptr;
    TWBContainer* fWBContainer;

    // Makes the browser view now if it is not there yet.
    void CreateBrowser();

    // Links that open a new window (target "_blank") open in the user's browser, or, when no
    // browser starts, in the box that shows the address (OpenInBrowser). Off: such links do
    // nothing.
    void SetLinksToBrowser(bool on) { FLinksToBrowser = on; }
    bool LinksToBrowser() const { return FLinksToBrowser; }

    // Shows T, the body of the page (the caller supplies the body element and all in it).
    void SetHtml(const QString& T);
    // Full paths of every page file this frame has written.
    const QStringList& TempFile() const { return FTempFile; }

    // The complete page around a body text, lines ending with CR LF.
    static QString ComposePage(const QString& body);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString BuildStyleSheet() const;
    QStringList FTempFile;
    QString FPendingPage;   // the page to show once the view is made
    bool FCreatePosted = false;
    bool FLinksToBrowser = false;
};

// "#RRGGBB", upper-case hexadecimal.
QString ColorToHtml(const QColor& color);
