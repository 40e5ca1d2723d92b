#include "ui/codes/frmEntryMatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

TfmEntryMatch::TfmEntryMatch(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmEntryMatch"));
    setWindowTitle(QStringLiteral("录入场次"));
    setClientSize(380, 150);
    QWidget* client = clientArea();

    lbltext = new QLabel(QStringLiteral("请输入场次序号："), client);
    lbltext->setObjectName(QStringLiteral("lbltext"));
    SetSkin(lbltext, QStringLiteral("label"));
    lbltext->setGeometry(24, 14, 332, 20);

    edmatch = new QLineEdit(client);
    edmatch->setObjectName(QStringLiteral("edmatch"));
    edmatch->setGeometry(24, 38, 332, 26);

    lblformat = new QLabel(QStringLiteral("标准格式：\"1 2 5 6 8 10\";\"1,2,5,6,8,10\""), client);
    lblformat->setObjectName(QStringLiteral("lblformat"));
    lblformat->setTextFormat(Qt::PlainText);
    lblformat->setStyleSheet(QStringLiteral("color: #808080;"));
    lblformat->setGeometry(24, 70, 332, 20);

    btnok->move(106, 110);
    btncancel->move(200, 110);
}

std::vector<int> TfmEntryMatch::MatchNumbers(const QString& text)
{
    static const QRegularExpression digits(
        QStringLiteral("(\\d+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    std::vector<int> numbers;
    for (auto it = digits.globalMatch(text); it.hasNext();) {
        bool ok = false;
        const int n = it.next().captured(1).toInt(&ok);
        numbers.push_back(ok ? n : 1000);
    }
    return numbers;
}

std::vector<int> TfmEntryMatch::MatchNumbers() const { return MatchNumbers(edmatch->text()); }
