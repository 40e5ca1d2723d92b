#pragma once
// "号码分布": the pick distribution of a play page's code list, as numbers or as bars; saving it
// under a name and opening the saved ones of the same play kind.
//
// A page opens it so:
//   TfmDistribution dlg(this);
//   dlg.loadMatchName2(ids, names);   // the chosen matches in code order
//   dlg.Load(codes);                  // the page's code list
//   dlg.Setflag("d");                 // "d" single-match, "j" jingcai, "r" choose-9
//   UiServices::instance().execDialog(&dlg);
//
// TfmDistribution shows the outcomes 3, 1 and 0; the two-outcome pages derive a window that
// passes its own outcome columns (ui/codes/uDisGrid TDisColumns) to the protected constructor.
// The saved files and the history index are the same for every form.

#include "ui/kit/frmBase.h"
#include "ui/codes/DisBarDelegate.h"
#include "ui/codes/uDisGrid.h"

#include <memory>

class QLabel;
class QTableWidget;
class TfmHisDistribution;

class TfmDistribution : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmDistribution(QWidget* owner = nullptr);

    TCodeDisTable FPassedCodeDis{};

    const QString& flag() const { return xflag; }
    void Setflag(const QString& value) { xflag = value; }
    bool ShowMap() const { return FShowMap; }
    const TDisColumns& Columns() const { return FColumns; }

    // Rows for the matches: number and name per row; the form grows to fit them.
    void loadMatchName2(const QStringList& Valueid, const QStringList& valuename);
    // The name column only.
    void loadMatchName(const QStringList& Value);
    // Counts the picks of the list and fills the outcome cells. No codes: nothing happens.
    void Load(const TDcCode& ACode);
    // The same over a span of codes of len positions.
    void Load(std::span<const TCode> codes, int len);

    void btn1Click();
    // Asks for a name and saves the grid and its index line; the saved file's path, empty when
    // nothing was saved.
    QString btnsaveClick();
    // Opens the history window of the same play tag.
    void btnloadhisClick();

    QTableWidget* AdvStringGrid1;
    TDisBarDelegate* FDelegate;
    SkinButton* btn1;
    SkinButton* btnsave;
    SkinButton* btnloadhis;
    // The legend, one label and colour picture per outcome column (shown with the bars): "3:"
    // with img01, "1:" with img02, "0:" with img03; null where the form has no such outcome.
    QLabel* lbl3 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lbl0 = nullptr;
    QLabel* img01 = nullptr;
    QLabel* img02 = nullptr;
    QLabel* img03 = nullptr;
    // "选择场次" + the outcome digits + "的分布数及比例" (shown with the numbers).
    QLabel* lbltext;

protected:
    // A form of other outcome columns: heightExtra is what loadMatchName2 adds to the rows'
    // height for the window's height, legendPitch the distance from one legend to the next.
    TfmDistribution(QWidget* owner, const TDisColumns& columns, int heightExtra, int legendPitch);
    // The history window "查看历史" opens.
    virtual std::unique_ptr<TfmHisDistribution> NewHistoryWindow();

private:
    void SetShowMap(bool value);
    void PlaceLegend();

    TDisColumns FColumns;
    int FHeightExtra;
    int FLegendPitch;
    QList<QWidget*> FLegend;
    bool FShowMap = true;
    QString xflag;
};

// The small colour picture of the legend.
QLabel* NewDisLegendPicture(QWidget* parent, const char* name, const QColor& colour);

// What the play pages open for their code list: the window with its legends "3:", "1:", "0:" in
// place of the "选择场次…" label, the matches (numbers and names in code order), the codes and
// the play tag ("d", "j", "r"); modal, freed when it closes.
void ShowCodeDistribution(QWidget* owner, const QStringList& ids, const QStringList& names, const TDcCode& codes,
                          const QString& flag);
// The same in a window of the page's own outcome columns (its legends those of its outcomes),
// which it takes over.
void ShowCodeDistribution(TfmDistribution* window, const QStringList& ids, const QStringList& names,
                          const TDcCode& codes, const QString& flag);

