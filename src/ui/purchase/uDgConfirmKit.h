#pragma once
// What the proxy-purchase confirmations share (single-match TfmDgConfirm, jingcai and choose-9):
// the small page the cost text is shown in, the "查看"/"隐藏" link that opens one of the
// agreement frames under the agreement box and makes the window taller, and the refusal when the
// agreement box is not ticked. The coin fee and voucher rules themselves are ProxyCoinFee and
// SplitVouchers (base/state/Money), shared with the service. Main thread.

#include "base/state/Money.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QRect;
class QSpinBox;
class QWidget;
class SkinCheckBox;
class SkinFrame;
class SkinLinkLabel;
class TfaDgAgreement;

// The coin fee (Fenlo币) a proxy purchase of bets codes shows in its confirmation: none when the
// caller waives it (noFee), else ProxyCoinFee at the proxy preferential rate (PreferentialRates[1]),
// the fee the service charges.
int64_t DgCoinFee(int64_t bets, bool noFee);

// The cost frame's page: the style block (a 400 px wide centred body; the paragraph class
// "STYLE1" paragraphHeight px high, bold parts red) and one "STYLE1" paragraph holding lead and
// the text (HTML the caller composed from its own figures).
QString DgSummaryPage(const QString& text, int paragraphHeight = 48, const QString& lead = QStringLiteral("  "));

// The confirmations' controls: a titled option group with a border (skin "dggroup"), a radio
// or check box, a label (skin as given); each named and placed at (x, y) in its parent.
QFrame* DgGroupPanel(QWidget* parent, const char* name, const QString& title, const QRect& geometry);
SkinCheckBox* DgOption(QWidget* parent, const char* name, const QString& text, int x, int y, bool exclusive = true);
QLabel* DgLabel(QWidget* parent, const char* name, const QString& text, int x, int y, const QString& skin);
// The multiple row at top: "请输入倍数：" (lblmultiple), the spin edit spsknspndtmultiple (up to
// 99, 1 at first; 0 may be typed on the way to another number and becomes 1 when the edit is
// left) and the note lblmultnote "(最高99倍，多倍投注不额外收取Fenlo币)".
struct TDgMultipleRow {
    QLabel* label;
    QSpinBox* edit;
    QLabel* note;
};
TDgMultipleRow DgMultipleRow(QWidget* parent, int top);
// The style sheet of those controls, the agreement frames and the risk line "lblrisk".
QString DgConfirmStyle();

// True when the agreement box is ticked; otherwise the error box says so and the caller stays
// open.
bool AgreementAccepted(QWidget* owner, const QCheckBox* box);

// The agreement link of a confirmation ("查看" while closed, "隐藏" while open; the state is the
// link's "tag" property, 0 or 1). Opening shows the frame chosen at that moment (after its
// showhtml) and hides the others, and sets the window's client height to openHeight; closing
// hides them all and sets closedHeight. Made with a step instead, opening makes the window step
// pixels taller and closing an open agreement step pixels lower (for windows whose height
// changes with their other options). relayout runs after every change of height, to move what
// sits under the frames.
class TDgAgreementToggle : public QObject {
    Q_OBJECT
public:
    TDgAgreementToggle(QWidget* window, SkinLinkLabel* link, std::vector<TfaDgAgreement*> frames,
                       int closedHeight, int openHeight);
    TDgAgreementToggle(QWidget* window, SkinLinkLabel* link, std::vector<TfaDgAgreement*> frames, int step);

    std::function<TfaDgAgreement*()> chooseFrame;   // the frame to open; the first when unset
    std::function<void()> relayout;

    bool IsOpen() const;
    // The link's click.
    void Toggle();
    // Back to closed (frames hidden, closed height) without a click.
    void Close();
    // Has every frame fetch its text (showhtml) once the window is up, as the confirmations do
    // when they are shown: the wait runs other windows' events, and the window may be closed and
    // freed meanwhile.
    void FetchAfterShow();

private:
    QPointer<QWidget> m_window;
    SkinFrame* m_frame;
    QPointer<SkinLinkLabel> m_link;
    std::vector<QPointer<TfaDgAgreement>> m_frames;
    int m_closedHeight;
    int m_openHeight;
    int m_step = 0;   // 0: the fixed heights above
};
