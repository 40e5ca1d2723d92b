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
#include <cstdint>

class QFrame;
class QSpinBox;
class TDgAgreementToggle;
class TfaDgprotocol;
class TfaDgprotocolBat;
class TfaHtml;

class TfmDgConfirmBase : public TfrmBase {
    Q_OBJECT
public:
    // The summary of the purchase (the cost text): rebuilt on show and whenever a figure changes.
    virtual void Refresh() = 0;

    // The figures every confirmation shows. The play mode of the cost text (the number of
    // matches, "转" and the pass size, or the page's mode text).
    QString CodeMode() const { return FCodeMode; }
    void SetCodeMode(const QString& value) { FCodeMode = value; }
    // The multiple; writing it puts it into the multiple row's edit (when the window has one)
    // and rebuilds the cost text.
    int multiple() const { return Fmultiple; }
    void Setmultiple(int value);
    // Bets (codes) after filtering; writing it rebuilds the cost text.
    int64_t Number() const { return FNumber; }
    virtual void SetNumber(int64_t value);
    // How the plan is uploaded: 0 now, 1 entrusted (and the windows' own further modes).
    int TransMode() const { return FTransMode; }
    // Writing it checks the matching box (running its click handler).
    virtual void SetTransMode(int value);

    TfaHtml* faHtml1;
    SkinCheckBox* agreementBox = nullptr;   // named as the window names it
    SkinLinkLabel* spsknlbl1 = nullptr;     // "查看" / "隐藏"
    TfaDgprotocol* fdgprtcl = nullptr;      // the proxy-purchase agreement, when the window has it
    TfaDgprotocolBat* fdgprtclbt1 = nullptr;   // the batch agreement, when the window has it
    QLabel* lblrisk = nullptr;
    // The multiple row, when the window has one (AddMultipleRow).
    QLabel* lblmultiple = nullptr;             // "请输入倍数："
    QSpinBox* spsknspndtmultiple = nullptr;
    QLabel* lblmultnote = nullptr;             // "(最高99倍，多倍投注不额外收取Fenlo币)"
    // The upload boxes every confirmation has ("立即上传", "委托上传（约开赛前1小时）"), and the
    // panel and note of the windows that use AddUploadPanel.
    SkinCheckBox* spsknchckrdbx3 = nullptr;
    SkinCheckBox* spsknchckrdbx4 = nullptr;
    QFrame* pnlupload = nullptr;
    QLabel* splbl1 = nullptr;                  // "使用委托上传，将忽略之前的后续过滤设置"

    // The handlers, by their established names.
    virtual void FormShow();
    void spsknlbl1Click();
    void btnokClick();
    void spsknspndtmultipleChange();
    void spsknchckrdbx4Click();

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
    // The group "方案上传模式" at geometry with the two upload boxes optionsTop down in it ("立即上传"
    // checked) and the entrusted-upload note at note in noteParent (none: in the group); the boxes set
    // TransMode.
    void AddUploadPanel(const QRect& geometry, int optionsTop, QWidget* noteParent, QPoint note);
    // The multiple row (DgMultipleRow) at top; its edit sets the multiple (at least 1).
    void AddMultipleRow(int top);
    // "代购需要<cost>元" and, when prize vouchers pay part of it, what they pay and what is left
    // (VoucherClause); the caller's sentence goes on after it.
    static QString CostSentence(int64_t cost);
    bool AgreementOpen() const;

    // Puts lblrisk and the buttons at their distances from the bottom of the client.
    virtual void PlaceBottom();
    int RiskFromBottom = 64;
    int ButtonsFromBottom = 40;

    QString FCodeMode;
    int Fmultiple = 1;
    int64_t FNumber = 0;
    int FTransMode = 0;

    void showEvent(QShowEvent* e) override;

private:
    void MakeAgreement(const char* boxName, int top, int frames);

    TDgAgreementToggle* FToggle = nullptr;
};
