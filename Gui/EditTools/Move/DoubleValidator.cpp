// Guards a number field, and says so when the user types more than its maximum.
// The warning is only shown: a validator must not wait in the middle of a keystroke.
#include "Gui/EditTools/Move/DoubleValidator.h"

#include "Gui/DocData/TypedNumbers.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

namespace CindralGui {

DoubleValidator::DoubleValidator(double lowest, double highest, int decimalCount, QObject* parent)
    : QDoubleValidator(lowest, highest, decimalCount, parent),
      m_warning(std::make_unique<QMessageBox>(QMessageBox::Warning, tr("Invalid input value"), QString()))
{
    // Whatever the locale, with a point; a decimal comma is taken for one before the check.
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(numbers);
}

DoubleValidator::~DoubleValidator() = default;

QValidator::State DoubleValidator::validate(QString& input, int& position) const
{
    // The text keeps the comma that was typed, and is read as every number field reads it.
    QString withPoint = input;
    if (input.count(',') == 1 && !input.contains('.'))
        withPoint.replace(',', '.');
    if (const State state = QDoubleValidator::validate(withPoint, position); state != Intermediate)
        return state;
    if (const std::optional<double> number = typedNumber(input); !number || *number <= top())
        return Acceptable;

    m_warning->setText(tr("This value is greater than the allowed maximum value of %1").arg(top()));
    m_warning->show();
    if (auto* edit = qobject_cast<QLineEdit*>(parent()))
        edit->setText(QString::number(top()));
    return Invalid;
}

} // namespace CindralGui
