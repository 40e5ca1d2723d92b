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

#include "ui/kit/frmBase.h"
#include "ui/codes/DisBarDelegate.h"
#include "ui/codes/uDisGrid.h"

class QLabel;
class QTableWidget;

class TfmDistribution : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmDistribution(QWidget* owner = nullptr);

    TCodeDisTable FPassedCodeDis{};

    const QString& flag() const { return xflag; }
    void Setflag(const QString& value) { xflag = value; }
    bool ShowMap() const { return FShowMap; }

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
    void btnloadhisClick();

    QTableWidget* AdvStringGrid1;
    TDisBarDelegate* FDelegate;
    SkinButton* btn1;
    SkinButton* btnsave;
    SkinButton* btnloadhis;
    QLabel* lbl3;
    QLabel* lbl1;
    QLabel* lbl0;
    QLabel* img01;
    QLabel* img02;
    QLabel* img03;
    QLabel* lbltext;

private:
    void SetShowMap(bool value);
    void PlaceLegend();

    bool FShowMap = true;
    QString xflag;
};

// The small colour picture of the legend.
QLabel* NewDisLegendPicture(QWidget* parent, const char* name, const QColor& colour);
