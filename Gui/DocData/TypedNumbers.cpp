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

namespace CindralGui {
namespace {

/// In a context of its own: inside the guard, tr() would be QObject's.
QString translated(const char* text)
{
    return QCoreApplication::translate("CindralGui::TypedNumbers", text);
}

class NumberGuard : public QObject {
public:
    NumberGuard(QLineEdit* field, NumberReader reader, NumberKind kind)
        : QObject(field), m_field(field), m_reader(std::move(reader)), m_kind(kind), m_kept(field->text())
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
        if (m_reader(text)) {
            m_kept = text;
            return true;
        }
        // The field first: the warning takes the focus from it, which ends the edit once more.
        m_field->setText(m_kept);
        const bool tooSmall = m_kind == NumberKind::Positive && typedNumber(text).has_value();
        const QString problem = tooSmall ? translated("%1: \"%2\" is not above 0.")
                                : m_kind == NumberKind::Whole
                                    ? translated("%1: \"%2\" is not a whole number.")
                                    : translated("%1: \"%2\" is not a number.");
        const QString kept = m_kept.isEmpty() ? translated("The field stays empty.")
                                              : translated("The field keeps its value, %1.").arg(m_kept);
        const QString hint =
            tooSmall ? QString()
                     : '\n' + translated("Write the decimals after a point or a comma, and no separator "
                                         "between thousands.");
        Host::showWarning(translated("Invalid input value"),
                          problem.arg(m_field->accessibleName(), text) + ' ' + kept + hint);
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
    QLineEdit* m_field;
    NumberReader m_reader;
    NumberKind m_kind;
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

void guard(QLineEdit* field, const QString& name, NumberReader reader, NumberKind kind)
{
    field->setAccessibleName(name);
    if (guardOf(field) == nullptr)
        new NumberGuard(field, std::move(reader), kind);
}

} // namespace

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

void guardNumberField(QLineEdit* field, const QString& name, NumberKind kind)
{
    guard(
        field, name, [kind](const QString& text) { return typedNumber(text, kind); }, kind);
}

void guardNumberField(QLineEdit* field, const QString& name, NumberReader reader)
{
    guard(field, name, std::move(reader), NumberKind::Decimal);
}

bool checkNumberField(QLineEdit* field)
{
    NumberGuard* guard = guardOf(field);
    return guard == nullptr || guard->check();
}

} // namespace CindralGui
