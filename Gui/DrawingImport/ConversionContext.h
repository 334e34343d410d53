// What the conversion of one drawing entity knows besides its shape: the run, the unit, the layer's group,
// the style. Shared by the converters of the several kinds.
#pragma once

#include "Drawing/Model.h"
#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// Lengths below this, in drawing units, make nothing.
constexpr double kNoLength = 1e-6;
/// How far, in millimetres, chords and fitted arcs may stray from the curve that they stand for.
constexpr double kCurveTolerance = 0.01;

/// Dotted when the pattern starts with a dot, dashed for any other pattern, and solid without one.
Cindral::enKestCamLineStyle getKestCamLineStyle(const Drawing::LineType* lineType);

class ConversionContext {
public:
    using Group = Cindral::enKestCAMGroups;

    /// Both must outlive the context.
    ConversionContext(const Drawing::Entity& source, ImportRun& run);

    ImportRun& run() const { return m_run; }
    /// Millimetres for each unit of the drawing.
    double scale() const { return m_run.settings.scale(); }
    Geometry::Vector3d scaled(const Drawing::Point& point) const { return point * scale(); }
    bool onBendLayer() const { return m_onBendLayer; }

    /// Tells the user, once a run, when the machine would not do what the drawing program shows: the entity
    /// is hidden there, or takes a group's layer from a block reference.
    void warnIfShownOtherwise() const;

    /// Sets layer and group. On a layer that names no group the entity gets `guess`, which joining may
    /// change. The bend layer names none either, but there the guess is final.
    void label(Cindral::KestCAMEntity& entity, Group guess) const;
    /// Also sets the line style. The guess is that closed curves are cut and open ones engraved.
    void labelCurve(Cindral::KestCAMGeomEntity& curve, bool closed) const;
    /// Makes it a dashed reference that cannot be selected.
    static void markAsBend(Cindral::KestCAMGeomEntity& curve);

private:
    const Drawing::Entity& m_source;
    ImportRun& m_run;
    Group m_layerGroup;
    bool m_onBendLayer;
};

} // namespace CindralGui
