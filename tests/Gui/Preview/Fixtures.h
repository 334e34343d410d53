// Jobs, stocks and measurements
// that the preview's tests share.
#pragma once

#include "App/Project/JobSettings.h"
#include "Geometry/BoundBox.h"
#include "Gui/JobWriter/JobCommand.h"

#include <QtCore/QJsonObject>
#include <TopoDS_Shape.hxx>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

CindralGui::JobCommand toolChange(float tool);
CindralGui::JobCommand port(float number, float axis, float inches);
CindralGui::JobCommand cutTo(double x, double y, double z = 0.0);
CindralGui::JobCommand slewTo(double x, double y, double z = 0.0);
/// Pixel number i, counted row by row, has the value i modulo 256.
CindralGui::JobCommand picture(int width, int height, float dpi, const Geometry::Vector3d& inches,
                               float turns = 0.0F);

Cindral::JobSettings tube(const std::string& shape, double width, double cornerRadius, double wall);

TopoDS_Shape polygon(const std::vector<Geometry::Vector3d>& corners, bool closed = true);
TopoDS_Shape circle(const Geometry::Vector3d& centre, double radius);

double volumeOf(const TopoDS_Shape& shape);
double lengthOf(const TopoDS_Shape& shape);

testing::AssertionResult isNear(const Geometry::Vector3d& actual, const Geometry::Vector3d& expected,
                                double tolerance = 1e-4);
testing::AssertionResult isNear(const Geometry::BoundBox3d& actual, const Geometry::BoundBox3d& expected,
                                double tolerance = 1e-4);

/// What three.js makes of a screen script; see ViewScript.js. Throws if it cannot be evaluated.
QJsonObject viewScript(const std::string& script);
/// A box of that answer.
Geometry::BoundBox3d boxOf(const QJsonValue& sixNumbers);

} // namespace Testing
