#pragma once
// The skeleton every proxy-purchase confirmation "代购确认" shares (TfmDgConfirm, TfmDgConfirmJc,
// the jingcai follow-up filter's TfmFiltercompro): the summary frame faHtml1 at the top, the
// agreement box "我同意Vornex软件的代购协议" (ticked) with its link "查看"/"隐藏" and the agreement
// frames it opens (TDgAgreementToggle), the risk line lblrisk and the buttons "确认代购" /
// "取消代购" under whatever the height shows. Showing the window runs FormShow: Refresh (the
// window's cost text) and the agreement frames' fetch (FetchAfterShow); "确认代购" ends the window
// with mrOk only while the agreement is ticked (AgreementAccepted). A confirmation sends nothing.
//
// A window derives, builds its own options between the summary and the agreement (the creation
// order is the focus order), then calls AddAgreement and, last, Toggle()->Close() or its own
// layout. Its Refresh and PlaceBottom are virtual, so they are called only once the derived
// constructor runs (never from this one). Main thread.

#include "ui/kit/frmBase.h"

#include <QRect>
#include <QString>

class TDgAgreementToggle;
class TfaDgprotocol;
class TfaDgprotocolBat;
class TfaHtml;

class TfmDgConfirmBase : public TfrmBase {
    Q_OBJECT
public:
    // The summary of the purchase (the cost text): rebuilt on show and whenever a figure changes.
    virtual void Refresh() = 0;

    TfaHtml* faHtml1;
    SkinCheckBox* agreementBox = nullptr;   // named as the window names it
    SkinLinkLabel* spsknlbl1 = nullptr;     // "查看" / "隐藏"
    TfaDgprotocol* fdgprtcl = nullptr;      // the proxy-purchase agreement, when the window has it
    TfaDgprotocolBat* fdgprtclbt1 = nullptr;   // the batch agreement, when the window has it
    QLabel* lblrisk = nullptr;

    // The handlers, by their established names.
    virtual void FormShow();
    void spsknlbl1Click();
    void btnokClick();

protected:
    // name: the window's objectName; style: its own rules after DgConfirmStyle(); summary: the
    // summary frame's place.
    TfmDgConfirmBase(QWidget* AOwner, const char* name, const char* style, int clientHeight, const QRect& summary);

    enum TAgreementFrames { afProxy = 1, afBatch = 2 };
    // Makes the agreement box (objectName boxName, at (19, top), ticked), its link right of it
    // 2 px lower, the frames asked for (TAgreementFrames; hidden, placed by the caller), lblrisk
    // and the toggle, which lays the window out again through PlaceBottom. The client is
    // closedHeight high with the agreement closed and openHeight with it open; or, the form with
    // step, it grows and shrinks by step from wherever it stands.
    void AddAgreement(const char* boxName, int top, int frames, int closedHeight, int openHeight);
    void AddAgreement(const char* boxName, int top, int frames, int step);
    TDgAgreementToggle* Toggle() const { return FToggle; }
    bool AgreementOpen() const;

    // Puts lblrisk and the buttons at their distances from the bottom of the client.
    virtual void PlaceBottom();
    int RiskFromBottom = 64;
    int ButtonsFromBottom = 40;

    void showEvent(QShowEvent* e) override;

private:
    void MakeAgreement(const char* boxName, int top, int frames);

    TDgAgreementToggle* FToggle = nullptr;
};
