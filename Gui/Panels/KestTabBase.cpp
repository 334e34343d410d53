// The base of the three side panels.
// Preferences are stored as UTF-8, so that any material's name comes back whole.
#include "Gui/Panels/KestTabBase.h"

#include "App/Preferences.h"
#include "Gui/DocData/ManagerToolPaths.h"

namespace CindralGui {

// Steps in only when the window's focus widget is hidden or disabled; otherwise Tab and Shift+Tab
// move on as usual. Returning true tells Qt that the move is done, so it looks for no other
// widget.
bool KestTabBase::focusNextPrevChild(bool next)
{
    QWidget* holder = window()->focusWidget();
    if (holder == nullptr || (holder->isVisible() && holder->isEnabled()))
        return QWidget::focusNextPrevChild(next);
    holder->clearFocus();
    return true;
}

QString KestTabBase::getParameter(const QString& key)
{
    return QString::fromStdString(Cindral::Preferences::kWorkbench.getString(key.toStdString()));
}

void KestTabBase::setParameter(const QString& key, const QString& value)
{
    Cindral::Preferences::kWorkbench.setString(key.toStdString(), value.toStdString());
}

double KestTabBase::getDocumentCornerRadius(const Host::Document& document)
{
    return document ? ManagerToolPaths::instance().getDocData(document).cornerRadius : 1.0;
}

double KestTabBase::getDocumentWidth(const Host::Document& document)
{
    return document ? ManagerToolPaths::instance().getDocData(document).tubeWidth : 1.0;
}

QString KestTabBase::formatNumber(double value, int decimals)
{
    // QString::number writes a point in every locale, which the test for ".0" below relies on.
    QString text = QString::number(value, 'f', decimals);
    // With three decimals, 12.5 goes from "12.500" to "12.5", and 12 stops at "12.0". Without
    // decimals nothing is cut, or "120" would become "12".
    while (decimals > 0 && text.endsWith('0') && !text.endsWith(".0"))
        text.chop(1);
    return text;
}

} // namespace CindralGui
