// What the conversion of one drawing entity knows besides its shape.
// The layer names are translated, so a shop can draw in its own language.
#include "Gui/DrawingImport/ConversionContext.h"

#include <QtCore/QCoreApplication>

namespace CindralGui {

using namespace Cindral;

namespace {

// The whole layer name must match the word as translated in the context of CCindralTeighaParser;
// only case is ignored, so "cut" matches "CUT" but "CUT_2" does not.
bool isNamed(const std::string& layer, const char* word)
{
    return QString::fromStdString(layer).compare(QCoreApplication::translate("CCindralTeighaParser", word),
                                                 Qt::CaseInsensitive) == 0;
}

enKestCAMGroups groupOfLayer(const std::string& layer)
{
    // The first group whose name matches wins. None tells the caller that the layer decides
    // nothing.
    for (const enKestCAMGroups group : ImportRun::kJobGroups)
        if (isNamed(layer, groupName(group)))
            return group;
    return enKestCAMGroups::None;
}

bool isBendLayer(const std::string& layer)
{
    return isNamed(layer, "BEND_LINES");
}

} // namespace

enKestCamLineStyle getKestCamLineStyle(const Drawing::LineType* lineType)
{
    if (!lineType || lineType->dashes.empty())
        return enKestCamLineStyle::Solid;
    // Only the first dash counts: 0, -2 is dotted, while 5, -2, 0, -2 is dashed although it has a
    // dot too.
    return lineType->dashes.front() == 0.0 ? enKestCamLineStyle::Dotted : enKestCamLineStyle::Dashed;
}

// The bend flag is worked out from m_layerGroup, so that member must stay declared before it. A
// name that matches a group is not tested as the bend layer.
ConversionContext::ConversionContext(const Drawing::Entity& source, ImportRun& run)
    : m_source(source),
      m_run(run),
      m_layerGroup(groupOfLayer(source.layer)),
      m_onBendLayer(m_layerGroup == Group::None && isBendLayer(source.layer))
{}

void ConversionContext::warnIfShownOtherwise() const
{
    if (m_source.hidden && m_layerGroup != Group::Reference && !m_onBendLayer)
        m_run.warnOnce(QObject::tr("Hidden entities"),
                       QObject::tr("File contains entities that are invisible, or on a layer that is off or "
                                   "frozen.\nThey are imported like all others.\n"
                                   "Please check the part before cutting."));
    const std::string& inherited = m_source.inheritedLayer;
    // The inherited layer is only reported. The group still comes from the entity's own layer in
    // label().
    if (!inherited.empty() && (groupOfLayer(inherited) != Group::None || isBendLayer(inherited)))
        m_run.warnOnce(QObject::tr("Block layer"),
                       QObject::tr("File contains a block on layer %1 whose entities are on layer 0.\n"
                                   "They are cut if closed and engraved if open.\n"
                                   "Please check their groups before cutting.")
                           .arg(QString::fromStdString(inherited)));
}

void ConversionContext::label(KestCAMEntity& entity, Group guess) const
{
    entity.setLayerName(m_source.layer);
    // A group named by the layer beats the guess: an open line on the cut layer goes into Cut, not
    // Engrave.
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
    // Overwrites the group and style that labelCurve() sets, so it must be called after that.
    curve.setGroupId(Group::Reference);
    curve.setSelectable(false);
    curve.setLineStyle(enKestCamLineStyle::Dashed);
}

} // namespace CindralGui
