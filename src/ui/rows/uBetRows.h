#pragma once
// The jingcai betting frame's match row and the rows of the choose-9 (任九) page:
//
//   TJcBetRowGrd     one chosen match of the jingcai betting frame: tiles for 3, 1, 0, the
//                    handicap outcomes, the banker and delete marks; a click reports the tile's
//                    fixed index and changes nothing (the frame decides what it means)
//   TR9DetailRowGrd  the choose-9 match row: a match row with a banker box, laid out narrower
//   TR9CodeTitleGrd  the choose-9 code title and code rows: 14 columns, no prize
//   TR9CodeRowGrd
//   TR9ParamRowGrd   one parameter set of the choose-9 filter frame (prize range, filter kind,
//                    notes, multiple), read and written as a small JSON object

#include "base/state/uAppVar.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uMatchPanel.h"

#include <cstdint>

// ---- TJcBetRowGrd ----------------------------------------------------------------------------
class TJcBetRowGrd : public QWidget {
    Q_OBJECT
public:
    explicit TJcBetRowGrd(QWidget* parent);
    QLabel* lblxuhao;
    QLabel* lblhost;
    QLabel* lblaway;
    TPngView* imsp3;
    TPngView* imsp1;
    TPngView* imsp0;
    TPngView* imdan;
    TPngView* imdel;
    QLabel* lblrq;
    TPngView* imrqsp3;
    TPngView* imrqsp1;
    TPngView* imrqsp0;
    // A plain value for the frame.
    int id = 0;
    // The index a tile reports: 3, 1, 0; handicap 7, 5, 4; banker 8; delete 2 (-1: no tile).
    static int TileIndex(const QObject* tile);

signals:
    void onspclick(QObject* Sender, int Index);
    // Held for the frame; the row never raises it.
    void onfocusclick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// ---- TR9DetailRowGrd -------------------------------------------------------------------------
class TR9DetailRowGrd : public TDetailRowGrd {
    Q_OBJECT
public:
    SkinCheckBox* rbdan = nullptr;

    void rballClick(QObject* Sender) override;
    void rbsp3Click(QObject* Sender) override;
    void rbsp1Click(QObject* Sender) override;
    void rbsp0Click(QObject* Sender) override;
    // The banker box was clicked (by the user or by code with its handling active).
    void rbdanClick(QObject* Sender);
    void init() override;

protected:
    friend class TDetailRowGrd;
    using TDetailRowGrd::TDetailRowGrd;
    // After a pick click: with nothing picked the banker box is unticked (its click runs).
    void DanFollowsPicks();
    bool AnyPicked() const;
};

// ---- choose-9 code title and code row --------------------------------------------------------
class TR9CodeTitleGrd : public TCodeTitleGrd {
    Q_OBJECT
public:
    explicit TR9CodeTitleGrd(QWidget* parent);
};

class TR9CodeRowGrd : public TCodeRowGrd {
    Q_OBJECT
public:
    explicit TR9CodeRowGrd(QWidget* parent);
};

// ---- TR9ParamRowGrd --------------------------------------------------------------------------
class TR9ParamRowGrd : public QWidget {
    Q_OBJECT
public:
    explicit TR9ParamRowGrd(QWidget* parent);
    QLabel* lblbonusfw;
    QLabel* lblfiltertype;
    TDigitEdit* edzhushu;
    QLabel* lblzhushu;
    TDigitEdit* edmulti;
    QLabel* lblmulti;
    TPngView* imdel;

    const QString& zgjj() const { return Fzgjj; }
    void Setzgjj(const QString& value);
    int flttype() const { return Fflttype; }
    void Setflttype(int value);
    int zhu() const { return Fzhu; }
    void Setzhu(int value);
    int multi() const { return Fmulti; }
    void Setmulti(int value);
    // Notes x multiple, each counted as at least 1.
    int64_t subcount() const { return Fsubcount; }
    // {"bo": zgjj, "ct": flttype, "nu": zhu, "mu": multi}.
    Json Getparamcfg() const;
    Json paramcfg() const { return Getparamcfg(); }
    // Nothing for a value that is no object; otherwise the four setters in the order above.
    void Setparamcfg(const Json& value);

signals:
    void OnChange(QObject* Sender);
    void OnDelClick(QObject* Sender);
    // Held for the frame; the row never raises it.
    void onfocusclick(QObject* Sender);

protected:
    void ZhuTextChanged();
    void MultiTextChanged();
    void RecountSubcount();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString Fzgjj;
    int Fflttype = 0;
    int Fzhu = 0;
    int Fmulti = 0;
    int64_t Fsubcount = 1;
};
