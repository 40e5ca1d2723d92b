#pragma once
// The dialog "发起合买" a play page opens from its syndicate action once its own checks hold: it
// explains the two syndicate modes ("立即上传": the codes are uploaded now; "Vornex代上传": the
// service makes and uploads them about an hour before the first match), asks the user to accept
// the notes, and checks that a partner purchase can start: the notes accepted, matches and codes
// present, a plan number from the smart filter, a bound partner-site user (loaded from the
// service when not yet known, "发起合买" disabled while it loads). The win/lose parlay (LotKind::DcSf)
// has no syndicate: it is refused before any of these.
//
// The page fills the public fields between creating and showing the dialog (the code lists and
// the match list stay the page's; the dialog only refers to them), shows it modally and frees
// it. "发起合买" runs the checks; each refusal shows its message and the dialog stays open. When
// they hold, the purchase window of the chosen mode opens over the dialog, filled from its
// fields: "立即上传" TfmPlmJcTogBuy (prepared by kind), "Vornex代上传" TfmPlmJcSpfXfq (the expected
// bets the number of the page's codes, the match grid of the kind). After it, whatever its
// outcome, the dialog closes; its result tells the page nothing. The caption bar's close box
// leaves the dialog without a purchase.
//
// "查看" shows the notes (the window 493 high, the link "隐藏"); "隐藏" hides them (262). A
// choose-9 page (xcLot LotKind::R9) always uploads now: "Vornex代上传" is hidden when the dialog shows.
// Main thread.

#include "ui/kit/frmBase.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QFrame;
class TDcCode;
class TDcItems;
class TJcCode;
class TR9Code;
class TfaHtml;

class TfmHeMaiLogin : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 262;
    static constexpr int OpenHeight = 493;

    explicit TfmHeMaiLogin(QWidget* AOwner = nullptr);

    // What the page fills.
    uint8_t xcLot = 0;              // the page's LotKind (DcSpf, DcSf, Jc, R9)
    QString xissue;
    int xFilttype = 0;              // N of the page's N串1 (9 for choose 9)
    int xCodeType = 0;              // 0 "中奖优先", 1 otherwise
    QStringList xFCurMatcheDTID;    // jingcai: "yymmdd" + the three-digit number of each chosen match
    QStringList xSelMatchID;        // the chosen matches as 1-based positions in xcuritms, in code order
    QString xFcurCode;              // the page's selection text
    int xBeforeDelCount = 0;        // non-zero when the codes changed after the smart filter
    int64_t xAfterFiltNo = 0;       // the wanted number of codes
    QString xReqBonus;              // choose 9: the prize band "min-max"
    TDcItems* xcuritms = nullptr;   // the page's matches
    TDcCode* xDCurCode = nullptr;   // single match: the page's codes
    TJcCode* xCurCode = nullptr;    // jingcai: the page's codes with their multiples
    TR9Code* xRCurCode = nullptr;   // choose 9: the page's codes

    // The notes shown by "查看".
    static QString AgreementHtml();

    QFrame* grpsite;
    SkinCheckBox* rbsite;
    QFrame* grpmode;
    SkinCheckBox* rbupnow;      // "立即上传"
    SkinCheckBox* rbuplater;    // "Vornex代上传"
    SkinCheckBox* chkagree;
    SkinLinkLabel* lblview;     // "查看" / "隐藏"
    TfaHtml* faHtml1;

    void lblviewClick();
    void btnokClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PlaceButtons();
    // The purchase window of the chosen mode, filled, shown modally and freed; false when the
    // dialog went meanwhile.
    bool OpenPurchaseWindow();
};
