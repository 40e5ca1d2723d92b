#pragma once
// Number edits of the play pages' dialogs: the priority key filter (digits and one "." with at
// most two decimals) and the conversions between their texts and numbers.

#include <QString>
#include <QValidator>

class QLineEdit;

// Accepts a text only when it is digits with at most one "." and at most two digits after it
// (empty included). A typed key is judged on the text it would leave once it replaced the
// selection, so a key that would break the rule has no effect; deleting always works.
class TPriorityValidator : public QValidator {
    Q_OBJECT
public:
    explicit TPriorityValidator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    static bool Accepts(const QString& text);
};

// Puts a TPriorityValidator on an edit.
void UsePriorityFilter(QLineEdit* edit);

// The number a decimal text stands for; false for empty text, "." alone or any other text that
// is no number.
bool ParseDecimal(const QString& text, double& value);
// The range of a pair of priority edits: each text that is no number gives -1 (no bound); false
// when both bounds are set and the lowest is above the highest.
bool PriorityRange(const QString& lowest, const QString& highest, double& min, double& max);
// The number, or fallback when the text is no number.
double DecimalOr(const QString& text, double fallback);
// The shortest general text of a number: 1.5 gives "1.5", 0 gives "0", 99.99 gives "99.99".
QString GeneralNumberText(double value);
