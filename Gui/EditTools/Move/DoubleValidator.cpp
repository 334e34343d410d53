// Guards a number field, and says so when the user types more than its maximum.
// The warning is only shown: a validator must not wait in the middle of a keystroke.
#include "Gui/EditTools/Move/DoubleValidator.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

namespace CindralGui {

DoubleValidator::DoubleValidator(double lowest, double highest, int decimalCount, QObject* parent)
    : QDoubleValidator(lowest, highest, decimalCount, parent),
      m_warning(std::make_unique<QMessageBox>(QMessageBox::Warning, tr("Invalid input value"), QString()))
{
    // What passes must be what the tools can read, or "1,5" would count as 0.
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(numbers);
}

DoubleValidator::~DoubleValidator() = default;

QValidator::State DoubleValidator::validate(QString& input, int& position) const
{
    if (const State state = QDoubleValidator::validate(input, position); state != Intermediate)
        return state;
    if (input.toDouble() <= top())
        return Acceptable;

    m_warning->setText(tr("This value is greater than the allowed maximum value of %1").arg(top()));
    m_warning->show();
    if (auto* edit = qobject_cast<QLineEdit*>(parent()))
        edit->setText(QString::number(top()));
    return Invalid;
}

} // namespace CindralGui
