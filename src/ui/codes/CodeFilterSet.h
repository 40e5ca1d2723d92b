#pragma once
// The follow-up filter (后续过滤) of the play pages, its window side: the dialog that edits and
// remembers the conditions per lottery family (TCodeFilterSetForm), the order texts of the
// page's match rows, and the local filter run of a page (RunLocalFilter), which also takes the
// full version's result (Tfmwebfilter). The conditions and the run over a code list are the
// engine in lottery/CodeFilter. Main thread only.

#include "ui/kit/frmBase.h"
#include "lottery/CodeFilter.h"
#include "lottery/uDcCode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <cstdint>
#include <vector>

class TR9Items;
class QFrame;

// Shows the text in the confirmation box (no owner); the answer is not used.
void ShowFilterMessage(const QString& text);

// The pick and odds order texts of the page's match rows (the rows of the group panels in
// MatchGrdList, or the choose-9 rows held there directly), as the engine's BuildFilterOrders
// makes them: a position per picked row, or per row on the choose-9 page.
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
    // The characters a code of the page may hold ("#" for a match outside the code): the full
    // version's answer is refused when a code holds another.
    virtual QString FilterAlphabet() const { return QStringLiteral("013457#"); }
    // The list came from the full version.
    virtual void SetChangefilter(bool value) = 0;
    // The page's count of removed codes.
    virtual int32_t BeforeDelCount() const = 0;
    virtual void SetBeforeDelCount(int32_t value) = 0;
    // Shows the codes again.
    virtual void RedrawCodes() = 0;
};

// The page's "后续过滤" command: the dialog, then the local filter (the codes shown again from
// page 1) or the full version's result.
void RunLocalFilter(TLocalFilterPage& page);
// Replaces the page's codes by the full version's result (glResult: packed codes joined by
// ","), priced over the page's selected matches (all its matches when none are selected),
// rounded to two decimals; a result that does not decode into codes of the list's length and
// the page's alphabet is refused with a message and the list stays. When the count changed the
// page's count of removed codes becomes former count - new count. True when replaced.
bool ReplaceCodesFromWebFilter(TLocalFilterPage& page, const QString& glResult);
