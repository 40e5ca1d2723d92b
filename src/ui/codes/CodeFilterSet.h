#pragma once
// The follow-up filter (后续过滤) of the play pages: the conditions a code list is narrowed by
// (ReturnPMT), the dialog that edits and remembers them per lottery family
// (TCodeFilterSetForm), the tests of one code, and the local filter run of a page
// (RunLocalFilter), which also takes the full version's result (Tfmwebfilter).
//
// A code here is one code of a page's list: one byte per position, 3, 1 or 0 for an outcome,
// 4, 5 or 7 for a jingcai handicap outcome, 99 for a match that is not part of the code.

#include "ui/kit/frmBase.h"
#include "lottery/uDcCode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class TR9Items;
class QFrame;

// The conditions: per condition an on-flag and an inclusive range (the prize range is strict).
struct ReturnPMT {
    bool boolS = false;
    int minS = 0;
    int MaxS = 0;
    bool boolP = false;
    int minP = 0;
    int MaxP = 0;
    bool boolF = false;
    int minF = 0;
    int MaxF = 0;
    bool boolSum = false;
    int minSum = 0;
    int MaxSum = 0;
    bool boolBPnt = false;
    int minBPnt = 0;
    int MaxBPnt = 0;
    bool boolBonus = false;
    int minBonus = 0;
    int MaxBonus = 0;
    bool sp = false;
    int msp = 0;
    int xsp = 0;
    bool cp = false;
    int mcp = 0;
    int xcp = 0;
    bool mp = false;
    int mmp = 0;
    int xmp = 0;
    bool sx = false;
    int msx = 0;
    int xsx = 0;
    bool cx = false;
    int mcx = 0;
    int xcx = 0;
    bool mx = false;
    int mmx = 0;
    int xmx = 0;
    bool boolHit = false;
    QString CheckHit;
};

// ---- the tests of one code ---------------------------------------------------------------------
// True when the code fails a count, sum, breaks or prize condition; bonus is the code's prize
// (compared truncated to a whole number, strictly inside minBonus..MaxBonus).
bool CheckCountConditions(const uint8_t* code, int len, const ReturnPMT& pmt, double bonus);
// True when the code fails a condition on hits by odds rank (oddsOrder: favourite, second,
// outsider; skipped unless it holds three texts) or by pick order (pickOrder: first, second,
// third pick). Each text holds one outcome digit per position.
bool CheckOddsRankConditions(const uint8_t* code, int len, const ReturnPMT& pmt, const QStringList& oddsOrder,
                             const QStringList& pickOrder);
// True when the code fails one of the hit-match conditions ("picks|min-max;" items, picks one
// entry per position joined by ",", "#" for none). A character of an entry that is neither a
// digit nor "#" never hits.
bool CheckHitConditions(const uint8_t* code, int len, const QString& conditions);
// The outcome digits by rising odds ("310", "301", "130", "103", "031" or "013"); values within
// 0.001 of each other are equal, and ties keep the order 3, 1, 0.
QString GetOddsOrder(double odds3, double odds1, double odds0);
// Shows the text in the confirmation box (no owner); the answer is not used.
void ShowFilterMessage(const QString& text);

// Deletes every code of the list that fails the conditions (the tests above, the hit-match
// conditions only when boolHit is on) in one compaction pass; the list's page is set to 1
// first. Long lists are tested on several threads (the call returns when all are done). Returns
// the number of codes deleted.
int32_t FilterCodeList(TDcCode& codes, const ReturnPMT& pmt, const QStringList& oddsOrder,
                       const QStringList& pickOrder);

// The pick and odds order texts of the page's match rows (the rows of the group panels in
// MatchGrdList, or the choose-9 rows held there directly); rows without picks are skipped.
// oddsOrder stays empty when an odds value of such a row is 0.01 or less (or not a number).
void BuildFilterOrders(QStringList& pickOrder, QStringList& oddsOrder);

// ---- the dialog ----------------------------------------------------------------------------------
class TCodeFilterSetForm : public TfrmBase {
    Q_OBJECT
public:
    // Single match (playType 1) and jingcai (2): the page's match items and its selected match
    // ids (1-based positions in curitms). Loads the stored conditions of the family.
    TCodeFilterSetForm(QWidget* AOwner, const TDcItems* curitms, const QStringList& SelMatchID, int playType);
    // Choose 9.
    TCodeFilterSetForm(QWidget* AOwner, const TR9Items* curitms);

    int I_PlayType = 0;
    const TDcItems* tempcuritms = nullptr;
    QStringList tempSelMatchID;
    const TR9Items* tempcuritmsR9 = nullptr;
    ReturnPMT MainPMT;
    QString Hitstr;
    int Fcount = 0;

    QString glXML_HTML() const { return FXML; }
    void SetglXML_HTML(const QString& value) { FXML = value; }
    QString glResult_code() const { return glResult_value_code; }
    QString glkey_code() const { return glKey_value_code; }
    QString GetglResult_code() const { return glResult_value_code; }
    QString Getglkey_code() const { return glKey_value_code; }
    void SetglResult_code(const QString& value) { glResult_value_code = value; }
    void Setglkey_code(const QString& value) { glKey_value_code = value; }

    // Controls (object names as the fields).
    QLabel* lblnote;
    QFrame* pnlsimple;
    QFrame* pnlfull;
    SkinCheckBox* Tmschkbx_S;
    QComboBox* cbb_minS;
    QComboBox* cbb_maxS;
    SkinCheckBox* Tmschkbx_P;
    QComboBox* cbb_minP;
    QComboBox* cbb_maxP;
    SkinCheckBox* Tmschkbx_F;
    QComboBox* cbb_minF;
    QComboBox* cbb_maxF;
    SkinCheckBox* Tmschkbx_sum;
    QComboBox* cbb_minsum;
    QComboBox* cbb_maxsum;
    SkinCheckBox* Tmschkbx_breakpoint;
    QComboBox* cbb_minbreakpoint;
    QComboBox* cbb_maxbreakpoint;
    SkinCheckBox* Tmschkbx_bonus;
    QLineEdit* edt_minbonus;
    QLineEdit* edt_maxbonus;
    SkinCheckBox* Tmschkbx_sp;
    QComboBox* cbb_msp;
    QComboBox* cbb_xsp;
    SkinCheckBox* Tmschkbx_cp;
    QComboBox* cbb_mcp;
    QComboBox* cbb_xcp;
    SkinCheckBox* Tmschkbx_mp;
    QComboBox* cbb_mmp;
    QComboBox* cbb_xmp;
    SkinCheckBox* Tmschkbx_sx;
    QComboBox* cbb_msx;
    QComboBox* cbb_xsx;
    SkinCheckBox* Tmschkbx_cx;
    QComboBox* cbb_mcx;
    QComboBox* cbb_xcx;
    SkinCheckBox* Tmschkbx_mx;
    QComboBox* cbb_mmx;
    QComboBox* cbb_xmx;
    SkinCheckBox* Tmschkbx_Hit;
    QLineEdit* edt_Hit;
    SkinButton* btnHit;
    SkinButton* btnfilter;

    // "确定", "设置" and "进入完整版".
    void btnOKClick();
    void btnHitClick();
    void btnfilterClick();

    // Checks the settings in their order; shows the first error and answers false.
    bool ValidateConditions();
    // Saves the controls under prefix + "filterSet" in UserSettings (save), or loads them from
    // there when the object exists.
    void SyncConditions(const QString& prefix, bool save);

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Condition {
        SkinCheckBox* box;
        QComboBox* from;
        QComboBox* to;
        const char* label;   // the error text's subject
        bool ReturnPMT::*on;
        int ReturnPMT::*min;
        int ReturnPMT::*max;
        const char* onKey;
        const char* minKey;
        const char* maxKey;
    };

    void Build();
    void AddRow(int column, int row, SkinCheckBox*& box, QComboBox*& from, const QString& caption, QComboBox*& to,
                int top, int preset1, int preset2, const char* name, const char* fromName, const char* toName);
    void EnableCombo(const Condition& c);
    void FormShow();
    void LoadFamily(int playType);
    // Hides and shows the dialog around a nested window without ending a modal loop of its own.
    void SetHidden(bool hidden);

    std::vector<Condition> FConditions;   // the twelve range conditions, in checking order
    QString FXML;
    QString glResult_value_code;
    QString glKey_value_code;
};

// ---- the local filter run of a play page -----------------------------------------------------
// What a play page gives the run.
class TLocalFilterPage {
public:
    virtual ~TLocalFilterPage() = default;
    // 1 single match, 2 jingcai, 3 choose 9.
    virtual int FilterPlayType() const = 0;
    virtual TDcCode& FilterCodes() = 0;
    // The page's match items (single match, jingcai) and the choose-9 items.
    virtual const TDcItems* FilterItems() const { return nullptr; }
    virtual const TR9Items* FilterR9Items() const { return nullptr; }
    // The selected match ids: 1-based positions in FilterItems().
    virtual QStringList FilterSelMatchID() const { return {}; }
    // The full-version form file the page wrote (single-match pages); empty for none.
    virtual QString FullVersionFile() const { return {}; }
    // The list came from the full version.
    virtual void SetChangefilter(bool value) = 0;
    // The page's count of removed codes.
    virtual int32_t BeforeDelCount() const = 0;
    virtual void SetBeforeDelCount(int32_t value) = 0;
    // Shows the codes again.
    virtual void RedrawCodes() = 0;
};

// The page's "后续过滤" command: the dialog, then the local filter or the full version's result.
void RunLocalFilter(TLocalFilterPage& page);
// Replaces the page's codes by the full version's result (glResult: packed codes joined by
// ","), priced over the page's selected matches (all its matches when none are selected),
// rounded to two decimals; a result that does not decode into codes of the
// list's kind is refused with a message and the list stays. True when replaced.
bool ReplaceCodesFromWebFilter(TLocalFilterPage& page, const QString& glResult);
