// Tells whether a file lies on a drive that can be pulled out.
// The only code of this folder that depends on the operating system.
#pragma once

#include <QtCore/QString>

namespace CindralGui::Materials {

/// False when the system cannot tell, as for network and virtual file systems.
bool isOnRemovableDrive(const QString& path);

/// Linux: whether the block device with this sysfs folder, or the disk that it is a partition of, has
/// removable media.
bool isRemovableBlockDevice(const QString& sysfsFolder);

} // namespace CindralGui::Materials
