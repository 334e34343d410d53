// The base of the three side panels, with the preference and number helpers that they share.
// What they need of the job's objects is in Gui/DocData/JobObjects.h.
#pragma once

#include "Host/Document.h"

#include <QtWidgets/QWidget>

namespace CindralGui {

class KestTabBase : public QWidget {
    Q_OBJECT

public:
    explicit KestTabBase(QWidget* parent = nullptr) : QWidget(parent) {}

    /// Called when the document becomes the active one.
    virtual void updateFromDocument(const Host::Document& /*document*/) {}

    /// A text of the workbench's preferences; empty when missing.
    static QString getParameter(const QString& key);
    static void setParameter(const QString& key, const QString& value);

    /// 1.0 for a null document.
    static double getDocumentCornerRadius(const Host::Document& document);
    static double getDocumentWidth(const Host::Document& document);

    /// With at most that many decimals, and at least one: "12.5", "12.0".
    static QString formatNumber(double value, int decimals);

protected:
    /// Qt passes the focus on when its holder is hidden or disabled. Next in line after the panels is the
    /// view of the oldest document, which would come to the front unasked; so the focus is dropped instead.
    bool focusNextPrevChild(bool next) override;
};

} // namespace CindralGui
