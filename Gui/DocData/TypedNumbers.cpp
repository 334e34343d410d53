// Fields in which people type numbers: with a decimal point, or with a decimal comma in its place.
// The text to go back to is the last one that the program showed, or that the user finished as a number.
#include "Gui/DocData/TypedNumbers.h"

#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Support/Numbers.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace CindralGui {
namespace {

/// In a context of its own: inside the guard, tr() would be QObject's.
QString translated(const char* text)
{
    return QCoreApplication::translate("CindralGui::TypedNumbers", text);
}

QString numberText(double number)
{
    return QString::number(number, 'g', 6);
}

/// Why a text that is no number of its kind was refused, in words that never contradict the refusal.
QString hintFor(const QString& text, NumberKind kind)
{
    const std::string bytes = text.toStdString();
    if (Support::mayGroupThousands(bytes)) {
        const QChar separator = text.contains(',') ? ',' : '.';
        const QString whole = text.trimmed().remove(separator);
        if (kind == NumberKind::Whole)
            return translated("Three digits after a point or a comma may group thousands: write %1.")
                .arg(whole);
        return translated("Three digits after a comma may group thousands: write %1 or %2.")
            .arg(text.trimmed().replace(',', '.'), whole);
    }
    if (kind == NumberKind::Whole)
        return translated("Write the number without decimals, and with no separator between thousands.");
    if (text.contains(',') && text.contains('.'))
        return translated("A comma beside a point may group thousands: write the decimals after one point "
                          "or one comma, and no separator between thousands.");
    return translated("Write the decimals after a point or a comma, and no separator between thousands.");
}

class NumberGuard : public QObject {
public:
    NumberGuard(QLineEdit* field, NumberReader reader, NumberKind kind, RangeOf range)
        : QObject(field),
          m_field(field),
          m_reader(std::move(reader)),
          m_kind(kind),
          m_range(std::move(range)),
          m_kept(field->text())
    {
        // A text that the program sets leaves the field unmodified; one that the user types does not.
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!m_field->isModified())
                m_kept = text;
        });
        connect(field, &QLineEdit::editingFinished, this, Host::guarded([this] { check(); }));
        // An editable list takes the keys before its field, and would add a refused text to its items.
        field->installEventFilter(this);
        if (auto* list = qobject_cast<QComboBox*>(field->parent()))
            list->installEventFilter(this);
    }

    bool check()
    {
        const QString text = m_field->text();
        if (text == m_kept)
            return true;
        const std::optional<double> number = m_reader(text);
        const NumberRange range = this->range();
        if (number && range.holds(*number)) {
            m_kept = text;
            return true;
        }
        // The field first: the warning takes the focus from it, which ends the edit once more.
        m_field->setText(m_kept);
        const QString name = m_field->accessibleName();
        const QString kept = m_kept.isEmpty() ? translated("The field stays empty.")
                                              : translated("The field keeps its value, %1.").arg(m_kept);
        QString message;
        if (!number && Support::mayGroupThousands(text.toStdString())) {
            message = translated("%1: \"%2\" can be read two ways.").arg(name, text) + ' ' + kept + '\n' +
                      hintFor(text, m_kind);
        } else if (number) {
            message =
                translated("%1: \"%2\" is out of range: it must be %3.").arg(name, text, range.described()) +
                ' ' + kept;
        } else if (m_kind == NumberKind::Whole) {
            const QString problem =
                range.unit.isEmpty()
                    ? translated("%1: \"%2\" is not a whole number.").arg(name, text)
                    : translated("%1: \"%2\" is not a whole number of %3.").arg(name, text, range.unit);
            message = problem + ' ' + kept + '\n' + hintFor(text, m_kind);
        } else {
            message = translated("%1: \"%2\" is not a number.").arg(name, text) + ' ' + kept + '\n' +
                      hintFor(text, m_kind);
        }
        Host::showWarning(translated("Invalid input value"), message);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool refused = false;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Host::runGuarded([&] { refused = !check(); });
        return refused;
    }

private:
    NumberRange range() const
    {
        if (m_range)
            return m_range();
        return m_kind == NumberKind::Positive ? above(0.0) : NumberRange();
    }

    QLineEdit* m_field;
    NumberReader m_reader;
    NumberKind m_kind;
    RangeOf m_range;
    QString m_kept;
};

NumberGuard* guardOf(QLineEdit* field)
{
    // Not findChild(): without a meta-object of its own, the guard would pass for any child.
    for (QObject* child : field->children())
        if (auto* guard = dynamic_cast<NumberGuard*>(child))
            return guard;
    return nullptr;
}

void guard(QLineEdit* field, const QString& name, NumberReader reader, NumberKind kind, RangeOf range)
{
    field->setAccessibleName(name);
    if (guardOf(field) == nullptr)
        new NumberGuard(field, std::move(reader), kind, std::move(range));
}

} // namespace

bool NumberRange::holds(double number) const
{
    return (aboveLowest ? number > lowest : number >= lowest) && number <= highest;
}

QString NumberRange::described() const
{
    const bool bottom = std::isfinite(lowest);
    const bool top = std::isfinite(highest);
    QString text;
    if (bottom && top)
        text = aboveLowest ? translated("above %1 and at most %2") : translated("from %1 to %2");
    else if (bottom)
        text = aboveLowest ? translated("above %1") : translated("at least %1");
    else if (top)
        text = translated("at most %2");
    else
        text = translated("a number");
    text =
        text.replace("%1", numberText(lowest / perSaidUnit)).replace("%2", numberText(highest / perSaidUnit));
    return unit.isEmpty() ? text : text + ' ' + unit;
}

NumberRange saidIn(NumberRange range, const QString& unit, double perSaidUnit)
{
    range.unit = unit;
    range.perSaidUnit = perSaidUnit;
    return range;
}

NumberRange atLeast(double lowest, const QString& unit)
{
    return {lowest, std::numeric_limits<double>::infinity(), false, unit};
}

NumberRange above(double lowest, const QString& unit)
{
    return {lowest, std::numeric_limits<double>::infinity(), true, unit};
}

NumberRange between(double lowest, double highest, const QString& unit)
{
    return {lowest, highest, false, unit};
}

NumberRange aboveUpTo(double lowest, double highest, const QString& unit)
{
    return {lowest, highest, true, unit};
}

std::optional<double> typedNumber(const QString& text, NumberKind kind)
{
    const std::string bytes = text.toStdString();
    if (kind == NumberKind::Whole) {
        const std::optional<int> count = Support::parseTypedCount(bytes);
        return count ? std::optional<double>(*count) : std::nullopt;
    }
    const std::optional<double> number = Support::parseTypedNumber(bytes);
    return kind == NumberKind::Positive && number && *number <= 0.0 ? std::nullopt : number;
}

void guardNumberField(QLineEdit* field, const QString& name, NumberKind kind, RangeOf range)
{
    // Positive is the range above 0, stated as such when refused; the reader takes any decimal.
    const NumberKind reading = kind == NumberKind::Whole ? kind : NumberKind::Decimal;
    guard(
        field, name, [reading](const QString& text) { return typedNumber(text, reading); }, kind,
        std::move(range));
}

void guardNumberField(QLineEdit* field, const QString& name, NumberReader reader, RangeOf range)
{
    guard(field, name, std::move(reader), NumberKind::Decimal, std::move(range));
}

bool checkNumberField(QLineEdit* field)
{
    NumberGuard* guard = guardOf(field);
    return guard == nullptr || guard->check();
}

} // namespace CindralGui
