// The task box that moves and turns whole parts: click one, then type, or use the buttons or the arrow keys.
// Every change shows at once; Cancel offers to take them back.
#pragma once

#include "Gui/EditTools/Move/TakenParts.h"
#include "Gui/EditTools/ToolTaskBox.h"

class QGroupBox;
class QLineEdit;

namespace CindralGui {

class MoveToolTaskBox : public ToolTaskBox {
    Q_OBJECT

public:
    explicit MoveToolTaskBox(const Host::Document& document, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;
    /// What OK does, while the box stays open.
    void pushButtonApplyReleased();

protected:
    /// Keys other than the arrows are dropped, so that Return and Escape do not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupUi();
    QGroupBox* makePositionGroup();
    QGroupBox* makeRotationGroup();
    QPushButton* makeStepButton(const QString& icon, const QString& toolTip,
                                const std::function<void(Qt::KeyboardModifiers)>& step);

    void onSelectionChanged();
    void takeSelectedPart(bool adding);
    /// False when the user cancels.
    bool settleChanges();
    void takePart(const Host::Object& partGroup);
    void finish() override;

    /// The direction is 1 or -1.
    void stepPosition(QLineEdit& edit, int direction, Qt::KeyboardModifiers modifiers);
    void stepRotation(int direction, Qt::KeyboardModifiers modifiers);
    void posEntered();
    /// In millimetres: the current one while the field still shows it, or holds no number.
    double typedLength(const QLineEdit& edit, double current) const;
    /// In whole degrees: the current one while the field holds no number.
    double typedRotation() const;
    void rotEntered();
    void pushButtonMoveToOriginReleased();

    void moveTo(double x, double y);
    void rotateTo(double degrees);
    void markChanged();
    void showPosition();
    void showLength(QLineEdit& edit, double value) const;
    QString lengthText(double value) const;
    double millimetresPerUnit() const;

    bool m_inches;
    QGroupBox* m_positionGroup = nullptr;
    QGroupBox* m_rotationGroup = nullptr;
    QLineEdit* m_xEdit = nullptr;
    QLineEdit* m_yEdit = nullptr;
    QLineEdit* m_rotationEdit = nullptr;

    TakenParts m_taken;
    /// The lower left corner of the part last taken; after a turn, of all that is held.
    Geometry::Vector3d m_position;
    /// The centre of that part when it was taken. It follows moves, but not turns.
    Geometry::Vector3d m_centre;
    /// Whole degrees.
    double m_rotation = 0.0;
    bool m_changed = false;
    /// From a click until its part is taken.
    bool m_taking = false;
    Host::Connection m_selectionConnection;
};

} // namespace CindralGui
