// A document's 3D view: its camera, picking, and the mouse.
// Screen positions are device pixels from the view's lower left corner.
#pragma once

#include "Host/Events.h"

#include <optional>

class QWidget;

namespace Host {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct Pick {
    Object object;
    /// Such as "Edge3".
    std::string element;
    /// In world coordinates.
    Geometry::Vector3d point;
};

/// The camera operations do nothing for a document without a 3D view.
class View {
public:
    explicit View(Document document) : m_document(std::move(document)) {}

    const Document& document() const { return m_document; }
    bool exists() const;

    void viewTop() const;
    void viewAxometric() const;
    void fitAll() const;

    /// What lies under a screen position, nearest first.
    std::vector<Pick> pickAll(const ScreenPoint& at) const;
    std::optional<Pick> pick(const ScreenPoint& at) const;
    /// The point of the camera's focal plane that shows at a screen position, and the way back.
    Geometry::Vector3d worldPoint(const ScreenPoint& at) const;
    ScreenPoint screenPoint(const Geometry::Vector3d& world) const;

    /// The widget that receives the view's mouse and key events; null without a view.
    QWidget* widget() const;
    /// Renders the scene into a picture file.
    void saveImage(const std::string& path, int width, int height) const;

private:
    Document m_document;
};

struct MouseEvent {
    enum class Kind { Press, Release, Move };
    enum class Button { None, Left, Right, Middle };

    View view;
    Kind kind = Kind::Move;
    Button button = Button::None;
    ScreenPoint position;
    /// Set it to keep the event from the host's own selection and navigation.
    bool handled = false;
};

/// For the 3D views of all documents, those that appear later included.
Connection onMouseEvent(std::function<void(MouseEvent&)> handler);

/// The grid of the host's Draft workbench in the active view. Failures are only logged.
namespace DraftGrid {
/// Draws it anew from the Draft preferences.
void refresh();
void hide();
} // namespace DraftGrid

} // namespace Host
