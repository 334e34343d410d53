// OpenCASCADE's sampler judges a chord by its middle, where an S-bend crosses it, and so can cut a wave
// straight. Its chords are checked here, and those that stray are split.
#include "Geometry/CurveSampling.h"

#include <Adaptor3d_Curve.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TColStd_Array1OfReal.hxx>

#include <algorithm>

namespace Geometry {

namespace {

/// The sampler aims at the deflection itself; a chord just beyond it is not worth another point.
constexpr double kSlack = 1.2;
/// Between two knots a curve is one polynomial of low degree, which cannot hide a bend from so many probes.
constexpr int kProbesPerSpan = 5;
/// Bounds the work on a curve that jumps, or is absurdly large.
constexpr int kDeepestSplit = 14;

double distanceToChord(const gp_Pnt& point, const gp_Pnt& from, const gp_Pnt& to)
{
    const gp_Vec chord(from, to);
    const double squared = chord.SquareMagnitude();
    const double t = squared > 0 ? std::clamp(gp_Vec(from, point).Dot(chord) / squared, 0.0, 1.0) : 0;
    return point.Distance(from.Translated(chord * t));
}

class ChordSplitter {
public:
    ChordSplitter(const Adaptor3d_Curve& curve, double limit) : m_curve(curve), m_limit(limit)
    {
        TColStd_Array1OfReal knots(1, curve.NbIntervals(GeomAbs_CN) + 1);
        curve.Intervals(knots, GeomAbs_CN);
        m_knots.assign(knots.begin(), knots.end());
    }

    /// Appends `to`, after whatever it takes to get there from the last parameter.
    void reach(std::vector<double>& parameters, double to, int depth = 0) const
    {
        const double from = parameters.back();
        if (depth < kDeepestSplit && strays(from, to)) {
            reach(parameters, middleOf(from, to), depth + 1);
            reach(parameters, to, depth + 1);
        } else {
            parameters.push_back(to);
        }
    }

private:
    /// The ends of a stretch, and the knots between them.
    std::vector<double> spansOf(double from, double to) const
    {
        const auto first = std::upper_bound(m_knots.begin(), m_knots.end(), from);
        std::vector<double> bounds = {from};
        bounds.insert(bounds.end(), first, std::lower_bound(first, m_knots.end(), to));
        bounds.push_back(to);
        return bounds;
    }

    /// A knot if there is one, since that is where a curve may have a corner.
    double middleOf(double from, double to) const
    {
        const std::vector<double> bounds = spansOf(from, to);
        return bounds.size() > 2 ? bounds[bounds.size() / 2] : (from + to) / 2;
    }

    bool strays(double from, double to) const
    {
        const gp_Pnt start = m_curve.Value(from);
        const gp_Pnt end = m_curve.Value(to);
        const std::vector<double> bounds = spansOf(from, to);
        for (std::size_t span = 1; span < bounds.size(); ++span) {
            const double step = (bounds[span] - bounds[span - 1]) / (kProbesPerSpan + 1);
            for (int probe = 0; probe <= kProbesPerSpan; ++probe) {
                if (distanceToChord(m_curve.Value(bounds[span - 1] + probe * step), start, end) > m_limit)
                    return true;
            }
        }
        return false;
    }

    const Adaptor3d_Curve& m_curve;
    double m_limit;
    std::vector<double> m_knots;
};

} // namespace

std::vector<double> sampleParameters(const Adaptor3d_Curve& curve, double first, double last,
                                     double deflection)
{
    const GCPnts_QuasiUniformDeflection sampler(curve, deflection, first, last, GeomAbs_C1);
    if (!sampler.IsDone() || sampler.NbPoints() == 0)
        return {};
    const ChordSplitter splitter(curve, kSlack * deflection);
    std::vector<double> parameters = {sampler.Parameter(1)};
    for (int i = 2; i <= sampler.NbPoints(); ++i)
        splitter.reach(parameters, sampler.Parameter(i));
    return parameters;
}

} // namespace Geometry
