// Guards a number field, and says so when the user types more than its maximum.
// Numbers have a decimal point or a decimal comma, whatever the locale.
#pragma once

#include <QtGui/QDoubleValidator>

#include <memory>

class QMessageBox;

namespace CindralGui {

class DoubleValidator : public QDoubleValidator {
    Q_OBJECT

public:
    /// The parent is the line edit that it guards.
    DoubleValidator(double lowest, double highest, int decimalCount, QObject* parent);
    ~DoubleValidator() override;

    /// A value above the top is refused with a warning, and the field gets the top. Unfinished input, such as
    /// none at all, is acceptable.
    State validate(QString& input, int& position) const override;

private:
    std::unique_ptr<QMessageBox> m_warning;
};

} // namespace CindralGui
