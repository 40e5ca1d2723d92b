#pragma once
// The jingcai page's full-version follow-up filter on the parlay of its betting panel, the
// window part: the filter window's round trip on the page's form (RunJcWebFilter) and the
// confirmation "代购确认" of the filtered tickets (TfmFiltercompro). The values of the form and
// the reading of the answer are lottery/uJcWebFilter; the purchase is the page's.
//
// The page's pass: JcWebFilterCountError on the panel's bet count; RunJcWebFilter with its
// chosen matches; then TfmFiltercompro with the panel's multiple and the tickets' count, and
// on mrOk the purchase of codecambio with its FmatchMulti.
//
// TfmFiltercompro (on the skeleton TfmDgConfirmBase) sends nothing: after mrOk the caller reads
// FmatchMulti. It is 274 high with the agreement closed and 450 with it open ("查看"/"隐藏");
// "确认代购" ends it with mrOk only while the agreement is ticked. Showing it closes the agreement
// and rebuilds the cost text; the batch agreement is fetched when it is opened. Main thread.

#include "lottery/uJcWebFilter.h"
#include "ui/codes/frmwebfilter.h"
#include "ui/purchase/frmDgConfirmBase.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QFrame;
class QSpinBox;

// The jingcai form: the values, the pass size of the panel's N串1 box (ggType), the issue, the
// service clock and the plan id of the last smart filter (betId); posted to WebFilterJcPath
// with the submit caption "GO竞猜投注".
TWebFilterForm JcWebFilterForm(const TJcWebFilterValues& values, int passSize, const QString& issue,
                               const QDateTime& time, int64_t planId);

// What the page gives a pass.
struct TJcWebFilterPass {
    std::vector<TJcWebFilterMatch> matches;   // the chosen matches, grid order
    QString expression;                        // the betting panel's bet expression (Code)
    int passSize = 0;                          // the match count of its checked N串1 box
    QString issue;                             // the issue combo's text
    QDateTime time;                            // the service clock
    int64_t planId = 0;                        // the plan id of the last smart filter
};

// One pass of the filter: the form's values (BuildJcWebFilterValues; the tickets sent are
// FcodeJcdz when it holds some, else the expression's, then kept in FcodeJcdz), the form page
// written, the filter window ("后续过滤") shown on it and waited for. On mrOk the answer is read
// as tickets of one character per chosen match (ReadJcWebFilterResult); FcodeJcdz and
// codecambio both become them, codecambio with the handicap outcomes of the expression's
// handicap matches put back. True when both lists hold the answer. False otherwise: values
// that cannot be built or written ("请复制正确的号码格式！"), a window that ended otherwise, or a
// refused answer (ReturnedCodesRefused); codecambio then stays as it was.
bool RunJcWebFilter(QWidget* owner, const TJcWebFilterPass& pass, QStringList& FcodeJcdz, QStringList& codecambio);

class TfmFiltercompro : public TfmDgConfirmBase {
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 274;
    static constexpr int OpenHeight = 450;
    static constexpr int MaxMultiple = 999999;

    // multiple: the multiple offered (the betting panel's); count: the number of tickets.
    TfmFiltercompro(QWidget* AOwner, int multiple, int count);

    int FMatchcount = 0;   // tickets
    int FmatchMulti = 1;   // the multiple

    // Stores the multiple and rebuilds the cost text.
    void Setmultiple(int value);
    // The cost text (tickets x 2 x the multiple, at least 1) and the spin edit set to the
    // multiple.
    void Refresh() override;

    QFrame* pnlmultiple;             // "      倍数设置"
    QSpinBox* spsknspndtmultiple;
    SkinCheckBox* spsknchckrdbx5;    // the agreement (agreementBox)

    void FormShow() override;
    void spsknspndtmultipleChange();
};
