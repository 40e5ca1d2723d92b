#pragma once
// Rows of the single-match lottery pages: the win/draw/lose row with its banker box, the
// win/lose row and panel (two outcomes, any sport) and one code-group line of the batch frame.

#include "ui/rows/uMatchPanel.h"

// The single-match win/draw/lose row: the base row plus the banker box.
class TDcDetailRowGrd : public TDetailRowGrd {
    Q_OBJECT
public:
    // The banker box; made on first use (it stays hidden until the page shows the banker column).
    SkinCheckBox* rbdan();
    // The banker box when it has been made, else null.
    SkinCheckBox* rbdanIfMade() const { return Frbdan; }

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
    // After each pick click: no pick unticks the banker box (its click runs); the box is enabled
    // exactly while something is picked and the row's panel allows bankers (DanEnabled).
    void DanRule();
    bool AnyPicked() const;

private:
    SkinCheckBox* Frbdan = nullptr;
};

// The win/lose row: outcomes 3 and 0 only; the draw box is hidden; shows the sport.
class TDcSfDetailRowGrd : public TDcDetailRowGrd {
    Q_OBJECT
public:
    QLabel* lblTm = nullptr;
    // The row's item as the win/lose item it is (FDataItm is the one reference).
    TDcSfItem* SfItem() const { return static_cast<TDcSfItem*>(FDataItm.get()); }

    void rballClick(QObject* Sender) override;
    void rbsp3Click(QObject* Sender) override;
    void rbsp0Click(QObject* Sender) override;
    void UpdateSort310(int digit, bool picked) override;
    void RefreshPickImages() override;
    void RefreshPickImage(int digit) override;
    void Setsort310value(const QString& value) override;
    void SetmatchRes(int value) override;
    void init() override;

    // The information web site the sport label opens.
    static QString InfoSiteUrl();

protected:
    friend class TDetailRowGrd;
    using TDcDetailRowGrd::TDcDetailRowGrd;
    void PickClick(int digit, QObject* Sender);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The win/lose group panel.
class TDcSfMatchStapGrd : public TMatchStapGrd {
    Q_OBJECT
public:
    using TMatchStapGrd::TMatchStapGrd;

    void Setshowtimetype(TShowTimeType value) override;
    void SetShowScoreType(TShowScoreType value) override;
    void KjOpt(TDcItem* itm, TDetailRowGrd* dg) override;
    bool canopt(const TDcItem* itm) override;
    virtual void AddDetailRowSF(std::shared_ptr<TDcSfItem> itm, int xid);
};

// One code group of the batch-betting frame.
class TDcGroupBetRowGrd : public QWidget {
    Q_OBJECT
public:
    explicit TDcGroupBetRowGrd(QWidget* owner);
    int oid = -1;
    QLabel* lblxuhao;
    QLabel* lblgrpcodes1;
    QLabel* lblgrpcodes;
    QLabel* lblgrpcodes2;
    QLabel* lblgrpbonus;
    QLabel* lblgrpcount;
    TPngView* imdel;
    // The group's codes as a comma list, on one to three lines; an empty value changes nothing.
    void Setgrpcodes(const QString& value);

signals:
    void onDelclick(QObject* Sender, int Id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
