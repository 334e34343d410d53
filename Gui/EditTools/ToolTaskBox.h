// What the task boxes of the editing tools have in common:
// each works on one document, and keeps the side panels out of reach until it ends.
#pragma once

#include "Host/Document.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class QPushButton;

namespace CindralGui {

class ToolTaskBox : public QWidget {
    Q_OBJECT

public:
    /// Before OK: false keeps the dialog open, for a field whose text it has refused.
    virtual bool readyToAccept() { return true; }
    /// OK and Cancel.
    virtual void accept() = 0;
    virtual void reject() = 0;

    /// From now on a change of the Combo View's tab closes the dialog. Call it once the box is shown.
    void watchTabs();
    /// Ends the box's work and gives the tabs back, however the dialog was closed. The host deletes a box
    /// only some time later.
    void release();

protected:
    /// The document may be null.
    ToolTaskBox(Host::Document document, const QString& title, const QIcon& icon, QWidget* parent);

    const Host::Document& document() const { return m_document; }
    /// The job has changed, so Process and Job stay off until the stock is accepted again.
    void keepJobTabsDisabled() { m_jobTabsEnabled = false; }
    void restoreTabs() const;
    void recompute() const;
    /// Called when the user has left the Tasks tab, before the dialog is closed.
    virtual void leave() {}
    /// Called by release(), once.
    virtual void finish() {}

    QPushButton* makeLink(const QString& text, const QString& iconPath);

private:
    void slotTabChanged();

    Host::Document m_document;
    bool m_jobTabsEnabled;
    bool m_released = false;
    QMetaObject::Connection m_tabConnection;
};

} // namespace CindralGui
