// The task box whose links shift the whole job to the origin, or back.
// Cancel takes no shift back; "Reset Position" does.
#pragma once

#include "Gui/EditTools/ToolTaskBox.h"

#include <functional>

namespace CindralGui {

/// Shifts the job so that it starts at 0 on the chosen axes, or takes the last shift back.
using MoveToOrigin = std::function<void(bool reset, bool x, bool y)>;

class MoveToOriginToolTaskBox : public ToolTaskBox {
    Q_OBJECT

public:
    MoveToOriginToolTaskBox(const Host::Document& document, const MoveToOrigin& moveToOrigin,
                            QWidget* parent = nullptr);

    void accept() override { release(); }
    void reject() override { release(); }

private:
    void finish() override { recompute(); }
};

} // namespace CindralGui
