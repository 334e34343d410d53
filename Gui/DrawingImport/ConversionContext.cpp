// What the conversion of one drawing entity knows besides its shape.
// The layer names are translated, so a shop can draw in its own language.
#include "Gui/DrawingImport/ConversionContext.h"

#include <QtCore/QCoreApplication>

namespace CindralGui {

using namespace Cindral;

enKestCamLineStyle getKestCamLineStyle(const Drawing::LineType* lineType)
{
    if (!lineType || lineType->dashes.empty())
        return enKestCamLineStyle::Solid;
    return lineType->dashes.front() == 0.0 ? enKestCamLineStyle::Dotted : enKestCamLineStyle::Dashed;
}

ConversionContext::ConversionContext(const Drawing::Entity& source, ImportRun& run)
    : m_source(source), m_run(run)
{
    const QString layer = QString::fromStdString(source.layer);
    const auto named = [&layer](const char* word) {
        return layer.compare(QCoreApplication::translate("CCindralTeighaParser", word),
                             Qt::CaseInsensitive) == 0;
    };
    for (const Group group : ImportRun::kJobGroups) {
        if (named(groupName(group))) {
            m_layerGroup = group;
            return;
        }
    }
    m_onBendLayer = named("BEND_LINES");
}

void ConversionContext::label(KestCAMEntity& entity, Group guess) const
{
    entity.setLayerName(m_source.layer);
    entity.setGroupId(m_layerGroup == Group::None ? guess : m_layerGroup);
    entity.setCanChangeGroup(m_layerGroup == Group::None && !m_onBendLayer);
}

void ConversionContext::labelCurve(KestCAMGeomEntity& curve, bool closed) const
{
    label(curve, closed ? Group::Cut : Group::Engrave);
    curve.setLineStyle(getKestCamLineStyle(m_source.lineType.get()));
}

void ConversionContext::markAsBend(KestCAMGeomEntity& curve)
{
    curve.setGroupId(Group::Reference);
    curve.setSelectable(false);
    curve.setLineStyle(enKestCamLineStyle::Dashed);
}

} // namespace CindralGui
