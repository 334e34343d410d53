// The translation context of what the tool paths say to the user.
// Private to this folder.
#pragma once

#include <QtCore/QCoreApplication>

namespace CindralGui {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CindralGui::ManagerToolPaths)
};

} // namespace CindralGui
