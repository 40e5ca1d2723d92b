#pragma once
// The bank tiles: every recharge dialog shows the banks of BankInf (base/state/uBankTable) as a
// grid of picture tiles from which the user picks one; the bank-card dialog does the same.
//
//   Tbank    one tile (161 x 40): the bank's normal picture, or its selected picture while it is
//            the chosen one. A click on the normal picture chooses it.
//   Tfabank  the grid: a tile for every visible bank, four to a row (165 pixels apart across,
//            44 down), exactly one chosen. Made with Abrecfg it also shows the online wallet
//            ("ZFB") and keeps its choice in UserSettings["Tfabank"]["BankCode"]: read when it
//            is made, written back when it is deleted (GetConfig). A dialog closed with Cancel
//            sets Fcancel first, so the choice it started with is kept.
//
// The pictures are drawn here: 42 of 163 x 42 pixels, the normal ones by the bank's "Index"
// (0 to 20) and the selected ones 21 further. A bank whose "Index" is no picture's gets a plain
// tile with its name.
//
// Main thread.

#include "base/state/uBankTable.h"
#include "ui/pages/fraBet.h"

#include <QPixmap>
#include <QVector>
#include <functional>
#include <utility>
#include <vector>

class QLabel;

// The tile pictures: [0, 21) normal by "Index", [21, 42) selected.
const QVector<QPixmap>& BankPictures();
// One picture (163 x 42) of a bank: its name beside a colour mark with its code, framed and
// ticked when selected. index -1 draws the plain picture of a bank without a colour of its own.
QPixmap DrawBankPicture(const QString& name, const QString& code, int index, bool selected);

class Tbank : public QWidget {
    Q_OBJECT
public:
    explicit Tbank(QWidget* parent = nullptr);

    QLabel* Fimage_Ant;   // the normal picture, stretched over the tile
    QLabel* Fimage_Ele;   // the selected picture, stretched over the tile
    bool FActive = false;
    bool FDblClick = false;
    // Called before the tile becomes the chosen one (the frame makes every tile inactive).
    std::function<void()> FOnAcClick;
    Json jsdata;   // the tile's bank from the table

    bool Active() const { return FActive; }
    // True: FOnAcClick, then the tile is the chosen one. False: the normal picture again.
    void SetActive(bool value);
    // The bank's "Code".
    QString Code() const;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class Tfabank : public Tfabase {
    Q_OBJECT
public:
    explicit Tfabank(QWidget* AOwner = nullptr, bool Abrecfg = true);
    // Writes the choice back (GetConfig) when the frame keeps one.
    ~Tfabank() override;

    const QVector<QPixmap>& Imglistbanco;
    int Fnum = 0;
    QString FbankCode;   // the stored code, else the first tile's
    bool Fcfg;
    TSettingsMember Config{&UserSettings};
    // The tiles in order, named "zfb" + running number.
    std::vector<std::pair<QString, Tbank*>> Factivestr;
    bool Fcancel = false;

    // FbankCode when cancelled; otherwise the first chosen tile's code, empty when none is.
    QString GetBankCode() const;
    // Chooses the first tile with the code (nothing when none has it).
    void SetActiveCode(const QString& code);
    // Enables or disables every tile.
    void SetBanksEnabled(bool enabled);

    // "BankCode" := GetBankCode(); SetConfig reads it into FbankCode.
    void GetConfig();
    void SetConfig();

    static constexpr int TileWidth = 161;
    static constexpr int TileHeight = 40;
    static constexpr int StepX = 165;
    static constexpr int StepY = 44;
    static constexpr int PerRow = 4;

private:
    void ResetTiles();
};
