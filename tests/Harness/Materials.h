// Gives a host test the starter material database,
// and lets it choose and accept a stock on the real Properties panel.
#pragma once

#include "App/Preferences.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/MainWindow.h"
#include "Support/Environment.h"
#include "tests/Harness/HostTest.h"

#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

namespace Testing {

/// A stock of Resources/StarterMaterials.sql, its sizes in its own unit. The default has a kerf of 0.008 in
/// (0.2032 mm).
struct Stock {
    /// "Sheet", "Round", "Square" or "Rectangle".
    QString shape = "Sheet";
    double thickness = 3.0;
    double width = 0.0;
    double height = 0.0;
    bool metric = true;
    QString material = "Mild Steel";
};

/// Puts a copy of the starter database into the folder, chooses it for the "CR2200", and returns its path.
inline std::string installStarterDatabase(const TempDir& folder)
{
    std::string path = folder.path("StarterMaterials.db");
    QFile::copy(QString::fromStdString(Support::moduleDirectory() + "/StarterMaterials.db"),
                QString::fromStdString(path));
    Cindral::Preferences::kMaterialDatabase.group("CR2200").setString("Filename", path);
    auto* models = find<QComboBox>("comboDatabase");
    models->setCurrentIndex(0);
    models->setCurrentIndex(1);
    return path;
}

/// Both fail the test when the list has no such item.
inline void chooseText(const QString& listName, const QString& text)
{
    auto* list = find<QComboBox>(listName);
    const int index = list->findText(text, Qt::MatchFixedString);
    ASSERT_GE(index, 0) << listName.toStdString() << " does not offer " << text.toStdString();
    list->setCurrentIndex(index);
}

inline void chooseSize(const QString& listName, double size)
{
    auto* list = find<QComboBox>(listName);
    for (int index = 0; index < list->count(); ++index) {
        if (qFuzzyCompare(list->itemText(index).section(' ', 0, 0).toDouble(), size)) {
            list->setCurrentIndex(index);
            return;
        }
    }
    ADD_FAILURE() << listName.toStdString() << " does not offer " << size;
}

/// Brings the Properties panel to the front and sets its lists.
inline void chooseStock(const Stock& stock = {})
{
    Host::setCurrentTab(Host::ComboTab::Properties);
    find<QAbstractButton>(stock.metric ? "m_radioMm" : "m_radioInches")->setChecked(true);
    const bool sheet = stock.shape == "Sheet";
    chooseText("m_comboType", sheet ? "Sheet" : "Tube");
    if (!sheet)
        chooseText("m_comboTubeShape", stock.shape);
    chooseText("m_comboMaterial", stock.material);
    if (!sheet)
        chooseSize("m_comboTubeWidth", stock.width);
    if (stock.shape == "Rectangle")
        chooseSize("m_comboTubeHeight", stock.height);
    chooseSize(sheet ? "comboSheetThickness" : "m_comboTubeThickness", stock.thickness);
}

/// Presses Accept, and tells whether the active document is accepted now.
inline bool pressAccept()
{
    click(find<QAbstractButton>("acceptButton"));
    return CindralGui::ManagerToolPaths::instance().getDocData(Host::Document::active()).makeJob;
}

/// For the active document. Install the database first.
inline bool acceptStock(const Stock& stock = {})
{
    chooseStock(stock);
    return pressAccept();
}

} // namespace Testing
