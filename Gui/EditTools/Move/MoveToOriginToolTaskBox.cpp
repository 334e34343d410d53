// The task box whose links shift the whole job to the origin, or back.
// The shifting is the Properties panel's, which also redraws the stock.
#include "Gui/EditTools/Move/MoveToOriginToolTaskBox.h"

#include "Host/Error.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {

MoveToOriginToolTaskBox::MoveToOriginToolTaskBox(const Host::Document& document,
                                                 const MoveToOrigin& moveToOrigin, QWidget* parent)
    : ToolTaskBox(document, tr("Move to Origin"), QIcon(":/icons/MoveToOrigin.png"), parent)
{
    auto* group = new QGroupBox;
    (new QVBoxLayout(this))->addWidget(group);
    auto* links = new QVBoxLayout(group);
    const auto addLink = [&](const QString& text, const QString& icon, bool x, bool y) {
        QPushButton* link = makeLink(text, icon);
        links->addWidget(link);
        connect(link, &QPushButton::clicked, this, Host::guarded([=] { moveToOrigin(!x && !y, x, y); }));
        return link;
    };

    QPushButton* origin = addLink(tr("  Move to Origin"), ":/icons/MoveToOrigin.png", true, true);
    origin->setObjectName("moveToOrigin");
    origin->setToolTip(tr("Move part to origin."));
    addLink(tr("  Move to X Origin"), ":/icons/MoveToXOrigin.png", true, false);
    addLink(tr("  Move to Y Origin"), ":/icons/MoveToYOrigin.png", false, true);
    addLink(tr(" Reset Position"), ":/icons/ResetPosition.png", false, false);
}

} // namespace CindralGui
