// A job taken through the real window: imported from a drawing, accepted, edited and saved.
// The plate is 100 x 50, with holes of radius 10 at (30, 25) and of radius 5 at (70, 25).
#pragma once

#include "Gui/Panels/KestTabs.h"
#include "Gui/Preview/ReadJob.h"
#include "Host/Commands.h"
#include "Host/View.h"
#include "tests/Harness/Materials.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

namespace Testing {

/// What is cut between two moves with the beam off, in millimetres.
using Stroke = std::vector<Geometry::Vector3d>;

constexpr double kHalfKerf = 0.1016;

inline std::string dxfRectangle(double x0, double y0, double x1, double y1)
{
    std::string text = "0\nLWPOLYLINE\n8\nCut\n90\n4\n70\n1\n";
    for (const auto& [x, y] : {std::pair(x0, y0), std::pair(x1, y0), std::pair(x1, y1), std::pair(x0, y1)})
        text += QString("10\n%1\n20\n%2\n").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6).toStdString();
    return text;
}

inline std::string dxfCircle(double x, double y, double radius)
{
    return QString("0\nCIRCLE\n8\nCut\n10\n%1\n20\n%2\n40\n%3\n").arg(x).arg(y).arg(radius).toStdString();
}

inline std::string dxfPlate()
{
    return dxfRectangle(0, 0, 100, 50) + dxfCircle(30, 25, 10) + dxfCircle(70, 25, 5);
}

inline Geometry::BoundBox3d boxOf(const Stroke& stroke)
{
    Geometry::BoundBox3d box;
    for (const Geometry::Vector3d& point : stroke)
        box.add(point);
    return box;
}

class PanelsTest : public HostTest {
protected:
    using ComboTab = Host::ComboTab;

    void SetUp() override
    {
        HostTest::SetUp();
        installStarterDatabase(temp);
    }

    /// Answer the command's first question before calling this, if a document is open.
    void importByCommand(const std::string& entities)
    {
        expectFileDialog(writeDrawing(entities));
        expectDialog([](QDialog& dialog) { findButton("Ok", &dialog)->click(); });
        Host::runCommand("Cindral_ImportFile");
        settle(100);
        document = Host::Document::active();
    }

    void importByScript(const std::string& entities)
    {
        python("import CindralGui; CindralGui.Import('" + writeDrawing(entities) + "')");
    }

    /// Into a new document.
    void importAndAccept(const std::string& entities = dxfPlate(), const Stock& stock = {})
    {
        document = Host::Document::create();
        importByScript(entities);
        ASSERT_TRUE(acceptStock(stock));
        lookAtJob();
    }

    void lookAtJob() const
    {
        Host::View(document).viewTop();
        Host::View(document).fitAll();
        settle();
    }

    static void open(ComboTab tab)
    {
        ASSERT_TRUE(Host::isTabEnabled(tab));
        Host::setCurrentTab(tab);
        settle();
    }

    static void press(const QString& caption)
    {
        QAbstractButton* button = findButton(caption, Host::comboTabs()->currentWidget());
        ASSERT_TRUE(button->isVisible()) << caption.toStdString();
        click(button);
    }

    /// Key by key, and with Tab or Return after it.
    static void type(const char* name, const QString& text, Qt::Key last = Qt::Key_Tab)
    {
        auto* field = find<QLineEdit>(name);
        ASSERT_TRUE(field->isEnabled() && field->isVisible()) << name;
        QApplication::setActiveWindow(Host::mainWindow());
        field->setFocus();
        field->selectAll();
        const auto send = [field](int key, const QString& characters) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, characters);
            QApplication::sendEvent(field, &event);
        };
        for (const QChar character : text)
            send(Qt::Key_unknown, character);
        send(last, {});
        settle();
    }

    static std::string shown(const char* name) { return find<QLineEdit>(name)->text().toStdString(); }

    CindralGui::DocData& job() const { return CindralGui::ManagerToolPaths::instance().getDocData(document); }
    std::string project() const { return temp.path("job" + std::to_string(m_saves) + ".kest"); }

    /// Returns the job's text.
    std::string makeAndSave()
    {
        open(ComboTab::Job);
        ++m_saves;
        expectFileDialog(project());
        click(find<QAbstractButton>("makeButton"));
        EXPECT_EQ(document.fileName(), project());
        return archiveEntry(project(), "process.qvj") + archiveEntry(project(), document.name() + ".qvj");
    }

    std::vector<Stroke> strokesOf(const std::string& text) const
    {
        using CindralGui::JobCommand;
        std::vector<Stroke> strokes;
        Stroke stroke;
        const auto finish = [&] {
            if (stroke.size() > 1)
                strokes.push_back(stroke);
            stroke.clear();
        };
        for (const auto& group : CindralGui::readJob(document, text, 0.02)) {
            for (const JobCommand& command : group) {
                if (command.kind == JobCommand::kPenUpMove)
                    finish();
                if (command.kind == JobCommand::kPenUpMove ||
                    (command.kind == JobCommand::kPenDownMove && command.values.empty()))
                    stroke.push_back(command.point);
            }
        }
        finish();
        return strokes;
    }

    void reopen()
    {
        document.close();
        document = Host::Document::open(project());
        settle();
    }

    /// In a large and in a small window, with the Report view closed, open as the host opens it itself after
    /// a warning, and open as high as it goes. Fails when a caption is cut off, the panel scrolls sideways,
    /// or a button cannot be brought into sight and clicked: lies outside the window or under another widget.
    static void photograph(const std::string& name)
    {
        enum class Report { Closed, Open, Highest };
        auto* report = Host::mainWindow()->findChild<QDockWidget*>("Report view");
        const bool reportShown = report->isVisible();
        for (const Report state : {Report::Closed, Report::Open, Report::Highest}) {
            for (const QSize size : {QSize(1366, 768), QSize(1600, 1000)}) {
                report->setVisible(state != Report::Closed);
                Host::mainWindow()->resize(size);
                settle();
                if (state == Report::Open)
                    Host::mainWindow()->resizeDocks({report}, {size.height() / 4}, Qt::Vertical);
                else if (state == Report::Highest) // the Combo View is then at its lowest
                    Host::mainWindow()->resizeDocks({report}, {size.height()}, Qt::Vertical);
                settle();
                const std::string shot = name + '-' + std::to_string(size.width()) +
                                         (state == Report::Open      ? "-report"
                                          : state == Report::Highest ? "-report-high"
                                                                     : "");
                screenshot(shot);
                EXPECT_EQ(Host::mainWindow()->size(), size);
                const QWidget* panel = Host::comboTabs()->currentWidget();
                EXPECT_FALSE(panel->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible()) << shot;
                for (const auto* button : panel->findChildren<QAbstractButton*>())
                    EXPECT_FALSE(button->isVisible() && button->width() < button->sizeHint().width())
                        << shot << ": " << button->text().toStdString();
                expectButtonsInReach(shot);
            }
        }
        report->setVisible(reportShown);
        settle();
    }

    /// The buttons that finish a panel's work stay in sight without scrolling; any other can be scrolled
    /// into sight, whole. None lies under another widget.
    static void expectButtonsInReach(const std::string& shot)
    {
        QWidget* panel = Host::comboTabs()->currentWidget();
        for (const char* name : {"acceptButton", "stepRepeatApply", "stepRepeatDelete", "makeButton"}) {
            const auto* button = panel->findChild<QAbstractButton*>(name);
            if (button == nullptr || !button->isVisible())
                continue;
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
                << shot << ": " << name << " is not whole in sight";
            const QWidget* hit = QApplication::widgetAt(button->mapToGlobal(button->rect().center()));
            EXPECT_TRUE(hit == button || button->isAncestorOf(hit)) << shot << ": " << name << " is covered";
        }
        // Every control: the buttons, and the lists and fields that the user sets.
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            const bool isControl = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                   qobject_cast<QComboBox*>(control) != nullptr ||
                                   (qobject_cast<QLineEdit*>(control) != nullptr &&
                                    qobject_cast<QComboBox*>(control->parentWidget()) == nullptr);
            if (!isControl || !control->isVisible())
                continue;
            for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget())
                if (auto* scroller = qobject_cast<QScrollArea*>(above))
                    scroller->ensureWidgetVisible(control, 0, 0);
            settle();
            const auto* button = qobject_cast<QAbstractButton*>(control);
            const std::string what =
                (button != nullptr ? '"' + button->text().toStdString() + "\" " : std::string()) + '(' +
                control->objectName().toStdString() + ')';
            // A field may lie a pixel or two under the next row's frame; a button or a list may not.
            if (qobject_cast<QLineEdit*>(control) == nullptr) {
                EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect())
                    << shot << ": " << what << " cannot be brought whole into sight";
            }
            const QWidget* hit = QApplication::widgetAt(control->mapToGlobal(control->rect().center()));
            EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                << shot << ": " << what << " lies under "
                << (hit != nullptr ? hit->metaObject()->className() : "nothing") << ' '
                << (hit != nullptr ? hit->objectName().toStdString() : "");
        }
        for (QScrollArea* scroller : panel->findChildren<QScrollArea*>())
            scroller->verticalScrollBar()->setValue(0);
    }

    Host::Document document;

private:
    std::string writeDrawing(const std::string& entities)
    {
        return temp.write("part" + std::to_string(++m_drawings) + ".dxf",
                          "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                              entities + "0\nENDSEC\n0\nEOF\n");
    }

    int m_drawings = 0;
    int m_saves = 0;
};

} // namespace Testing
