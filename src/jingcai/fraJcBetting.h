#pragma once
// The jingcai betting panel: the right part of the jingcai page in the direct-betting layout,
// where the chosen matches are bet at once as a parlay, without smart filtering.
//
// The page feeds it its selection (ChangeMatch: the chosen items and the selection text
// "k=p/p/T,..." with "T" for a banker, "F" otherwise); the panel lists one bet row per match,
// offers the pass types "2串1" to "8串247" the selection allows, a fuzzy-banker range and the
// multiple, and keeps the bet expression (Code), its bet count (Count) and the multiple
// (Multiple) that the page's purchase sends, with the amount and the theoretical highest prize
// on show. Clicks on a row's pictures change nothing here: they go to the page through
// OnMatchChange (match id, outcome 3/1/0/7/5/4, 8 banker, 2 remove; picked or not), and the page
// answers with a new ChangeMatch.
//
// The multiple edit is kept in the page's settings ("MultiCode100"); the buy button and the
// follow-up filter link are wired by the page. Main thread only.

#include "ui/pages/fraBet.h"

#include <QMutex>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class SkinCheckBox;
class TJcBetRowGrd;

class TfaJcBetting : public TfaBetting {
    Q_OBJECT
public:
    // Rows are this high, row i at top i x RowHeight in the scroll box.
    static constexpr int RowHeight = 46;
    // Above this many single bets the prize is not worked out.
    static constexpr int64_t MaxPrizeBets = 100000;
    static constexpr int MaxMultiple = 999999;

    explicit TfaJcBetting(QWidget* AOwner = nullptr);
    ~TfaJcBetting() override;

    // Set by the page: empties the page's codes from the web follow-up filter. Runs after every
    // click on a pass-type box.
    std::function<void()> OnClearWebCodes;

    // Hides the buy button and the follow-up filter link (sales stopped).
    void HideBuying();

    // The selection changed: Value holds the chosen items (valid during the call only; the
    // panel keeps its own shares of them), ACode the selection text. Null or empty: no match.
    void ChangeMatch(const TDcItems* Value, const QString& ACode) override;
    // Replay: the buy button is disabled while it is on.
    void SetAllowRegain(bool value) override;

    // Recomputes the pass types on offer, the bet expression, the multiple, the bet count, the
    // amount and the prize line.
    void CalcCount();
    // Runs the prize calculator over the selection (under FLock) and shows the highest prize.
    void CalcCodesDetail();
    // The checked, enabled pass types in bar order as "2*1,3*1".
    QString GetSelMode() const;
    // Banker range changed by the user or by the panel.
    void advcbb1Change();
    void advcbb2Change();
    // A pass-type box was clicked.
    void ck21Click();
    // The prize line's "查看明细": the prize forecast, or why there is none.
    void splbl4Click();
    // The help centre on its betting tab.
    void spsknbtn1Click();

    // The pass-type box with a caption such as "3串4" (null when there is none).
    SkinCheckBox* PassBox(const QString& caption) const;
    // The bet rows, in order.
    QList<TJcBetRowGrd*> Rows() const;
    // The chosen matches as the panel keeps them.
    const TDcItems& SelectedItems() const { return SelList; }
    // The amount of the bet in yuan: count x multiple x 2 (saturating).
    int64_t Amount() const;

    // ---- fields ----
    int FMatchCount = 0;
    QString tmpcode;
    int FDdCount = 0;
    int FTuoCount = 0;
    bool FBdd = false;
    // The rows by name ("jcrow" + index), in index order.
    QStringList lstrows;
    Json matchjs = Json::array();
    Json codesjs = Json::array();
    QMutex FLock;
    TDcItems SelList;   // shares of the page's items
    QString SelCode;
    QString SelSms;
    bool BFtFlag = false;

    // ---- controls ----
    QLabel* spSkinLabel2;        // "模糊定胆-胆命中范围"
    QComboBox* advcbb1;          // fewest bankers that must hit
    QLabel* spSkinLabel3;        // "场——"
    QComboBox* advcbb2;          // most bankers that may hit
    QLabel* spSkinLabel5;        // "场"
    SkinButton* spsknbtn1;       // help
    QFrame* pnlrowtitle;         // "序号" "主队" "让" "客队" "选单" "胆" "全删"
    QScrollArea* spsknscrlbxrow;
    QWidget* pnlrows;            // the scroll box's content
    QList<SkinCheckBox*> passBoxes;   // the 39 pass types in bar order, Tag = matches
    QLabel* spSkinLabel6;        // "理论最高奖金："
    QLabel* splbl2;              // the prize line (rich text with the "查看明细" link)
    QLabel* splbl3;              // "计算中..."
    QLabel* splbl8;              // "混合投注目前只支持N串1"
    QLabel* spSkinEdit1;         // the amount, "0元"

private:
    void BuildFuzzyBar();
    void BuildRowArea();
    void BuildPassBar();
    void BuildBottomBar();
    TJcBetRowGrd* RowNamed(const QString& name) const;
    TJcBetRowGrd* MakeRow(int index);
    void FillRow(TJcBetRowGrd* row, const TDcItem& item, const QString& picks);
    // Frees the rows beyond count, from the end.
    void FreeRowsFrom(int count);
    void RowClick(QObject* Sender, int Index);
    // Enables a pass-type box; under BFtFlag only the "N串1" ones.
    void EnablePassBox(SkinCheckBox* box);
    void SetPassTags(int from, int to, bool enabled);
    void ShowPrizeLine(const QString& text);
    // The multiple the edit's text asks for: rounded up, at most MaxMultiple, at least 1.
    int MultipleOfEdit() const;
    // Selecting an entry by code runs the combo's handler when it is attached.
    void SelectCombo(QComboBox* box, int index);
    // Refills a combo with from..to, then selects its former entry again with its handler
    // detached, or else the entry at fallback (-1: the last) with the handler as it is.
    void Refill(QComboBox* box, int from, int to, int fallback);
    static int ComboNumber(const QComboBox* box);

    bool FCbb1Attached = false;
    bool FCbb2Attached = false;
};
