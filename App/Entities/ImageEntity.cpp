// A raster image of a drawing.
// Projects are sent to other machines, so only a file that decodes as a picture is ever embedded.
#include "App/Entities/ImageEntity.h"

#include "Host/Application.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cmath>

namespace Cindral {

// Turns an image entity into an image plane in the host document and works out the box that its
// turned picture covers. addToDocument() has addImagePlane() check the file and make a labelled
// plane, then gives that plane its size and placement. The plane is kept in m_object. An exception
// on the way ends as a console line and a warning and goes no further.
std::string fileNameFromPath(std::string_view path)
{
    std::size_t separator = path.rfind('\\');
    if (separator == std::string_view::npos)
        separator = path.rfind('/');
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(separator + 1));
}

Host::Object addImagePlane(const Host::Document& document, const Host::Object& group, const std::string& name,
                           const std::string& file)
{
    const QString path = QString::fromStdString(file);
    // Tested before the document is touched. A file can exist and still not decode, so it is read
    // as a picture here.
    if (!QFileInfo(path).isFile() || QImage(path).isNull())
        throw Host::Error("'" + file + "' is missing or is not a picture", Host::Error::Kind::File);

    Host::loadModule(Host::hasGui() ? "ImageGui" : "Image");
    Host::Object plane = document.addObject(Host::Type::kImagePlane, name);
    // From here to dismiss(), an exception takes the half-made plane out of the document again.
    Support::ScopeExit removeAgain([&] { Host::runGuarded([&] { plane.remove(); }); });
    if (group)
        group.addMember(plane);
    plane.set("ImageFile", file);
    plane.setLabel(fileNameFromPath(file));
    removeAgain.dismiss();
    return plane;
}

void KestCAMImageEntity::addToDocument(const Host::Document& document)
{
    if (!document)
        return;
    try {
        m_object = addImagePlane(document, getGroup(), m_imageName, m_activeName);
        m_object.set("XSize", m_xSize);
        m_object.set("YSize", m_ySize);
        m_object.setPlacement({getPosition() + getPositionOffset(), Geometry::Rotation::aboutZ(m_rotation)});
    } catch (...) {
        const std::string reason = Host::currentErrorText();
        Host::Console::error("Error loading image from " + m_imageName + " : " + reason + "\n");
        Host::showWarning(QObject::tr("Error loading image"),
                          QObject::tr("Error loading image from ") +
                              QString::fromStdString(m_imageName + "\n" + reason));
    }
}

Geometry::BoundBox3d KestCAMImageEntity::calculateBoundingBox() const
{
    // Half the extent of the turned rectangle on each axis. A 40 by 20 picture turned by 90
    // degrees has cosine 0 and sine 1, so the corner is (10, 20) and the box is 20 wide and 40
    // high. The absolute values keep the corner positive for every angle.
    const double cosine = std::abs(std::cos(m_rotation));
    const double sine = std::abs(std::sin(m_rotation));
    const Geometry::Vector3d corner((m_xSize * cosine + m_ySize * sine) / 2.0,
                                    (m_xSize * sine + m_ySize * cosine) / 2.0);
    return Geometry::BoundBox3d::spanning(getPosition() - corner, getPosition() + corner);
}

} // namespace Cindral
