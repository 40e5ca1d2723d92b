/*
 * Draws the bank pictures and runs the grid of tiles that offers them. The frame reads the stored
 * code first, then makes one tile for each bank it shows and marks the matching one as chosen.
 * Choosing a tile, by click or by code, goes through Tbank::SetActive, which calls back into the
 * frame to clear the whole grid before marking itself. The choice lives only in the tiles' FActive
 * flags, and GetBankCode searches for it there.
 */
#include "ui/purchase/frabank.h"

#include "base/wire/JsonRead.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int PictureWidth = 163;
constexpr int PictureHeight = 42;
// BankPictures reads this many entries of the built-in table and stores the selected pictures this
// far behind the normal ones, so the table, the colours and this count must change together.
constexpr int PictureCount = 21;

// The colour mark of each built-in bank, by "Index".
const QColor kMarkColours[PictureCount] = {
    QColor(0x00, 0x8c, 0x6f), QColor(0xb8, 0x1c, 0x22), QColor(0xd6, 0x28, 0x2f), QColor(0x1d, 0x3f, 0x8f),
    QColor(0x00, 0x6e, 0xb6), QColor(0x00, 0x5b, 0xab), QColor(0xc7, 0x16, 0x2e), QColor(0xe0, 0x2f, 0x36),
    QColor(0x1f, 0x4e, 0x9c), QColor(0x0f, 0x86, 0x4b), QColor(0xc8, 0x10, 0x2e), QColor(0x6a, 0x2c, 0x91),
    QColor(0x00, 0x7b, 0x5f), QColor(0xc5, 0x1f, 0x2c), QColor(0xf0, 0x6a, 0x0f), QColor(0x00, 0x3b, 0x8e),
    QColor(0x0a, 0x3d, 0x8c), QColor(0xf2, 0x8c, 0x00), QColor(0x00, 0x7f, 0x3e), QColor(0x1b, 0x4f, 0xa0),
    QColor(0x12, 0x7e, 0xe0),
};

QFont pictureFont(int pixelSize, bool bold)
{
    // The size is set in pixels so that the text keeps its proportion to the fixed pixmap whatever
    // the screen's resolution.
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
}

QPixmap DrawBankPicture(const QString& name, const QString& code, int index, bool selected)
{
    QPixmap pix(PictureWidth, PictureHeight);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor accent(0xe8, 0x54, 0x1e);
    p.setPen(QPen(selected ? accent : QColor(0xd4, 0xd9, 0xe0), selected ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    // Each rectangle is set in by half its pen width, which keeps the whole stroke on the pixmap:
    // the 2 pixel pen runs at 1, the 1 pixel pen at 0.5.
    if (selected)
        p.drawRect(QRectF(1, 1, PictureWidth - 2, PictureHeight - 2));
    else
        p.drawRect(QRectF(0.5, 0.5, PictureWidth - 1, PictureHeight - 1));

    QRect nameRect(8, 0, PictureWidth - 16, PictureHeight);
    if (index >= 0 && index < PictureCount) {
        // The colour mark with the bank's code.
        const QRectF mark(6, 7, 44, 28);
        QPainterPath path;
        path.addRoundedRect(mark, 4, 4);
        p.fillPath(path, kMarkColours[index]);
        p.setPen(Qt::white);
        QFont codeFont = pictureFont(code.size() > 4 ? 10 : 12, true);
        p.setFont(codeFont);
        p.drawText(mark, Qt::AlignCenter, code);
        // setLeft keeps the right edge, so the room for the name shrinks from 147 to 99 pixels;
        // the font choice and the eliding below both go by this width.
        nameRect.setLeft(56);
    }
    QFont nameFont = pictureFont(13, true);
    // A name too wide at 13 pixels is drawn at 11, and whatever still does not fit ends in an
    // ellipsis.
    if (QFontMetrics(nameFont).horizontalAdvance(name) > nameRect.width())
        nameFont.setPixelSize(11);
    p.setFont(nameFont);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, nameRect.width()));

    if (selected) {
        // The tick in the bottom right corner.
        QPainterPath corner;
        // A triangle with legs of 18 pixels and its right angle at (161, 40), just inside the 2
        // pixel frame.
        corner.moveTo(PictureWidth - 2, PictureHeight - 20);
        corner.lineTo(PictureWidth - 2, PictureHeight - 2);
        corner.lineTo(PictureWidth - 20, PictureHeight - 2);
        corner.closeSubpath();
        p.fillPath(corner, accent);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{PictureWidth - 12.0, PictureHeight - 8.0},
                                {PictureWidth - 9.0, PictureHeight - 5.0},
                                {PictureWidth - 4.0, PictureHeight - 11.0}};
        p.drawPolyline(tick, 3);
    }
    return pix;
}

const QVector<QPixmap>& BankPictures()
{
    // Drawn once, on the first call, and kept until the program ends. A QPixmap needs the
    // QApplication, so the first call must come after that has been made.
    static const QVector<QPixmap> pictures = [] {
        const Json table = BuiltinBankTable();
        QVector<QPixmap> list(2 * PictureCount);
        for (int i = 0; i < PictureCount; ++i) {
            const QString name = JsonRead::Text(table[i], "Name");
            const QString code = JsonRead::Text(table[i], "Code");
            list[i] = DrawBankPicture(name, code, i, false);
            list[i + PictureCount] = DrawBankPicture(name, code, i, true);
        }
        return list;
    }();
    return pictures;
}

// =============================================================================================
// Tbank

Tbank::Tbank(QWidget* parent) : QWidget(parent)
{
    resize(Tfabank::TileWidth, Tfabank::TileHeight);
    setCursor(Qt::PointingHandCursor);
    Fimage_Ant = new QLabel(this);
    Fimage_Ant->setObjectName(QStringLiteral("Fimage_Ant"));
    Fimage_Ele = new QLabel(this);
    Fimage_Ele->setObjectName(QStringLiteral("Fimage_Ele"));
    for (QLabel* image : {Fimage_Ant, Fimage_Ele}) {
        image->setScaledContents(true);
        image->setGeometry(rect());
    }
    Fimage_Ele->hide();
}

QString Tbank::Code() const { return JsonRead::Text(jsdata, "Code"); }

void Tbank::SetActive(bool value)
{
    // The callback makes every tile inactive, this one included, so it has to run before FActive
    // is set; the other way round no tile would stay chosen. Its nested calls pass false and so do
    // not call back again.
    if (value && FOnAcClick)
        FOnAcClick();
    FActive = value;
    Fimage_Ele->setVisible(value);
    Fimage_Ant->setVisible(!value);
}

void Tbank::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // Releasing the button outside the tile drops the click, and a click on the chosen tile does
    // not undo the choice.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || FActive)
        return;
    SetActive(true);
}

// =============================================================================================
// Tfabank

Tfabank::Tfabank(QWidget* AOwner, bool Abrecfg)
    : Tfabase(AOwner), Imglistbanco(BankPictures()), Fcfg(Abrecfg)
{
    setObjectName(QStringLiteral("fabank"));
    if (Fcfg) {
        Config.Bind(QStringLiteral("Tfabank"));
        // The stored code must be in FbankCode before the loop below, which compares each bank
        // with it.
        SetConfig();
    }
    EnsureBankInf();

    const int half = int(Imglistbanco.size()) / 2;
    for (const Json& entry : BankInf) {
        if (!entry.is_object() || JsonRead::Text(entry, "Visible") != QLatin1String("1"))
            continue;
        const QString code = JsonRead::Text(entry, "Code");
        if (!Fcfg && code == WalletBankCode)
            continue;
        auto* tile = new Tbank(this);
        tile->setObjectName(QStringLiteral("zfb%1").arg(Fnum));
        const std::optional<int64_t> index = JsonRead::AsWhole(JsonRead::At(entry, "Index"));
        // With 21 pictures to a half, "Index" 3 takes pictures 3 and 24.
        if (index && *index >= 0 && *index < half) {
            tile->Fimage_Ant->setPixmap(Imglistbanco[int(*index)]);
            tile->Fimage_Ele->setPixmap(Imglistbanco[int(*index) + half]);
        } else {
            // No picture of its own: a plain tile with the bank's name.
            const QString name = JsonRead::Text(entry, "Name");
            tile->Fimage_Ant->setPixmap(DrawBankPicture(name, code, -1, false));
            tile->Fimage_Ele->setPixmap(DrawBankPicture(name, code, -1, true));
        }
        // Fnum counts only the tiles made, so skipped banks leave no gap. Tile 5 lands in column 1
        // of row 1, at (165, 44).
        tile->move((Fnum % PerRow) * StepX, (Fnum / PerRow) * StepY);
        tile->setAutoFillBackground(true);
        QPalette pal = tile->palette();
        pal.setColor(QPalette::Window, Qt::white);
        tile->setPalette(pal);
        tile->FOnAcClick = [this] { ResetTiles(); };
        // The callback and the bank data are set before the tile can be made active below, as
        // SetActive uses the first and Code the second.
        tile->jsdata = entry;
        if (code == FbankCode) {
            tile->SetActive(true);
        } else if (FbankCode.isEmpty()) {
            // With nothing stored the first tile is chosen and its code adopted, which also makes
            // it the code a cancelled dialog reports.
            FbankCode = code;
            tile->SetActive(true);
        }
        Factivestr.emplace_back(QStringLiteral("zfb%1").arg(Fnum), tile);
        ++Fnum;
    }
    // Rounds up: 5 tiles need (5 + 3) / 4 = 2 rows. An empty grid still keeps the height of one
    // row.
    const int rows = (Fnum + PerRow - 1) / PerRow;
    resize(PerRow * StepX, std::max(rows, 1) * StepY);
}

Tfabank::~Tfabank()
{
    // The child tiles are deleted only after this body has run, so GetConfig can still read the
    // choice from them.
    if (Fcfg)
        GetConfig();
}

QString Tfabank::GetBankCode() const
{
    if (Fcancel)
        return FbankCode;
    for (const auto& item : Factivestr)
        if (item.second->FActive)
            return item.second->Code();
    return QString();
}

void Tfabank::SetActiveCode(const QString& code)
{
    for (const auto& item : Factivestr) {
        if (item.second->Code() == code) {
            item.second->SetActive(true);
            return;
        }
    }
}

void Tfabank::SetBanksEnabled(bool enabled)
{
    for (const auto& item : Factivestr)
        item.second->setEnabled(enabled);
}

void Tfabank::GetConfig()
{
    Config["BankCode"] = GetBankCode().toStdString();
}

void Tfabank::SetConfig()
{
    FbankCode = JsonRead::Text(*Config, "BankCode");
}

void Tfabank::ResetTiles()
{
    for (const auto& item : Factivestr)
        item.second->SetActive(false);
}
