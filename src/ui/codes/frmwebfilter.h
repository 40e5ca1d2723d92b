#pragma once
// The full version of the follow-up filter: the filter service's pages inside the client.
//
// The play page writes a self-submitting form (WriteWebFilterForm) with its codes and matches
// into a temporary ".html" file, sets XMLFilterName to it and shows Tfmwebfilter modally. The
// form posts itself to the filter service (deployment settings "FilterUrl" and "FilterText");
// the user works in the service's pages. When the browser has loaded the service's
// confirmation page, the window reads the filtered codes (glResult, packed like the posted
// "singleCodes") and a key (glkey) out of the page's hidden field and ends with mrOk.
//
// Other endings: 8 when the user goes back to the simple version ("返回" or "返回简易版") or a
// page cannot be loaded (after the error box), mrCancel when the page closes its own window.
//
// While the window is open an application-wide event filter swallows the right mouse button
// and the first F5 stroke aimed at the browser (no context menu, no reload); closing the window
// removes it (TfrmBase).

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"
#include "lottery/uJcWebFilter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

class QWebEnginePage;
class QWebEngineView;
class QWebEngineLoadingInfo;

// The fields of the form the play pages post to the filter service, in the order they are
// written. The caller fills them as its page kind does; WriteWebFilterForm adds "cusKey",
// "valiCode", "multi" and "callback".
struct TWebFilterForm {
    // Path on the filter service: WebFilterDcPath (single-match pages) or WebFilterJcPath.
    QString path;
    QString danScope;
    QString firstEndDate;   // "yyyy-mm-dd hh:nn:ss"
    QString dataVal;
    QString totalNum;
    QString ggType;
    QString issueId;
    TDateTime time;         // the service clock; written as "yyyymmddhhnnss"
    QString danMatchs;
    QString singleCodes;    // EncodeCodeText of the codes joined by ","
    QString betId;
    // The caption of the form's hidden submit button: "GO北单" on the single-match pages,
    // "GO竞猜投注" on the jingcai page.
    QString submitCaption = QStringLiteral("GO北单");
};

extern const QString WebFilterDcPath;        // "/servlet/helperFilterServlet"
extern const QString WebFilterJcPath;        // "/jcfilterhelper.do?method=validateMiddle"
extern const QString WebFilterConfirmPath;   // "/servlet/confirmBettingServlet"

// The form of a page's values (lottery/uJcWebFilter): the pass size as "ggType", the plan number
// of the last smart filter as "betId"; the single-match pages' path and caption, which the
// jingcai page replaces by its own.
TWebFilterForm WebFilterFormOf(const TJcWebFilterValues& values, int passSize, const QString& issue,
                               const TDateTime& time, int64_t planId);

// The filter service's address (deployment setting "FilterUrl", without a trailing "/").
QString WebFilterHost();
// "valiCode": upper-case MD5 of the UTF-8 text issue "_" time "_" and the shared text
// (deployment setting "FilterText").
QString WebFilterValiCode(const QString& issue, const QString& time);
// The form document (UTF-8 text).
QString WebFilterFormHtml(const TWebFilterForm& form);
// Writes the form document into a new temporary ".html" file (UTF-8, no byte-order mark) and
// returns its path. Throws when the file cannot be written.
QString WriteWebFilterForm(const TWebFilterForm& form);

// The two values of the confirmation page's hidden text: each a quoted name, a colon, a quoted
// value and a comma; empty when the text does not hold it so.
QString WebFilterResultValue(const QString& text, const QString& name);

class Tfmwebfilter : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmwebfilter(QWidget* AOwner = nullptr);
    ~Tfmwebfilter() override;

    QWebEngineView* embdwb01;

    QString XMLFilterName() const { return FXML; }
    void SetXMLFilterName(const QString& value) { FXML = value; }
    QString glResult() const { return glResult_value; }
    QString glkey() const { return glKey_value; }
    QString GetglResult() const { return glResult_value; }
    QString Getglkey() const { return glKey_value; }

    // The confirmation page's address: the filter service's host and WebFilterConfirmPath.
    static QUrl ConfirmUrl();

    // The separate windows opened from the help link (still open).
    QList<QWebEngineView*> SeparateWindows() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TWebFilterPage;

    void FormShow();
    void LoadingChanged(const QWebEngineLoadingInfo& info);
    void embdwb01DocumentComplete();
    // A click reported by a page's script: the clicked element's text.
    void PageClick(const QString& text);
    // A page asked for a new window; page is the new (not yet shown) page. Returns true when
    // it opens as a separate window.
    bool NewWindowNavigation(QWebEnginePage* page, const QUrl& url);
    QWebEnginePage* NewPage(QObject* parent);
    void Finish(int result);

    QString FXML;
    QString glResult_value;
    QString glKey_value;
    QString FClickTag;        // marks the click reports of this window's scripts
    QString FCloseTag;        // the report of a page closing its window
    bool FHelpClicked = false;
    bool FShown = false;
    bool FFinished = false;
    QList<QPointer<QWebEngineView>> FWindows;
};
