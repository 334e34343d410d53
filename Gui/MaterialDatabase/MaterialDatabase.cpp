// The material database of the chosen machine model: where its file is, how the operator
// chooses it, and opening it on Qt's default connection, which all queries use.
#include "Gui/MaterialDatabase/MaterialDatabase.h"

#include "App/Preferences.h"
#include "Gui/MaterialDatabase/Catalog.h"
#include "Gui/MaterialDatabase/DatabaseUpgrade.h"
#include "Gui/MaterialDatabase/RemovableDrive.h"
#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"

#include <QtCore/QDir>
#include <QtWidgets/QFileDialog>

namespace CindralGui {
namespace Materials {

namespace {

using Cindral::Preferences::kMaterialDatabase;

constexpr const char* kDriver = "QSQLITE";

/// Asking Qt for the connection would otherwise open it.
QSqlDatabase defaultConnection()
{
    return QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
}

// Each model has its own group in the preferences, so changing the model does not lose the file
// chosen for another.
QString fileOf(const QString& model)
{
    return QString::fromStdString(kMaterialDatabase.group(model.toStdString()).getString("Filename"));
}

void upgrade(const QSqlDatabase& database)
{
    // Tested here as well as in upgradeMaterialDatabase, so that the message appears only when
    // there is something to upgrade.
    if (schemaFormOf(database) == SchemaForm::Current)
        return;
    Host::Console::message("Updating previous version of Material Database. Please wait....\n");
    // A failed upgrade is only printed, and the connection stays open on the file.
    try {
        upgradeMaterialDatabase(database);
    } catch (const SqlError& error) {
        printSqlError(error);
    }
}

} // namespace

const QStringList& machineModels()
{
    static const QStringList kModels{"CR2200", "CR4400", "CR6600"};
    return kModels;
}

// Returns the model as machineModels spells it, not as it was stored. A stored name that matches
// none comes back with an empty path, on which openMaterialDatabase returns without a message.
DatabaseSettings readDatabaseSettings()
{
    const QString stored = QString::fromStdString(kMaterialDatabase.getString("Database"));
    for (const QString& model : machineModels())
        if (sameWord(model, stored))
            return {model, fileOf(model)};
    return {stored, {}};
}

// Stores the choice only; an open connection stays on its file until openMaterialDatabase runs.
void chooseMachineModel(const QString& model)
{
    kMaterialDatabase.setString("Database", model.toStdString());
}

// Stores the path only when the file exists and is not on a removable drive; otherwise the earlier
// choice stands. It does not open the database.
void selectDatabaseFile(QWidget* parent, const QString& model)
{
    QFileDialog dialog(parent, Words::tr("Select %1 Material Database").arg(model), fileOf(model),
                       Words::tr("DB Database (*.db)"));
    // This mode also accepts a typed name that no file has, hence the test for existence below.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
    if (path.isEmpty())
        return;

    if (!QFile::exists(path))
        Host::showWarning(Words::tr("Database Missing"),
                          Words::tr("The database file chosen doesn't exist."));
    else if (isOnRemovableDrive(path))
        Host::showWarning(Words::tr("Database Location"),
                          Words::tr("The database should not be installed on a removable drive. "
                                    "Please copy the database to a fixed drive before selecting it."));
    else
        kMaterialDatabase.group(model.toStdString()).setString("Filename", path.toStdString());
}

// With `quiet`, only the warning about a missing file is left out; a file that is there but cannot
// be opened is still reported.
void openMaterialDatabase(bool quiet)
{
    const auto [model, path] = readDatabaseSettings();
    if (path.isEmpty())
        return;
    // SQLite would create an empty database under a name that does not exist, so the file is
    // looked for before opening.
    if (!QFile::exists(path)) {
        if (!quiet)
            Host::showWarning(
                Words::tr("Warning"),
                Words::tr("The %1 database file (%2) not found !!\nDatabase not loaded.").arg(model, path));
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return;

    // The default connection is added once and used again after that, since adding it a second
    // time would replace the one in use.
    QSqlDatabase database =
        QSqlDatabase::contains() ? defaultConnection() : QSqlDatabase::addDatabase(kDriver);
    // A new file name takes effect only when the connection is next opened, so it is closed first.
    database.close();
    database.setDatabaseName(path);
    if (database.open())
        upgrade(database);
    else
        Host::showWarning(Words::tr("Warning"),
                          Words::tr("The database file (%1) not found or loading problem !!").arg(path));
}

// Also false before any connection has been added, as Qt then returns an invalid one that is not
// open.
bool isMaterialDatabaseOpen()
{
    return defaultConnection().isOpen();
}

Catalog catalog()
{
    return Catalog(defaultConnection());
}

void printSqlError(const std::exception& error)
{
    Host::Console::message(std::string(error.what()) + '\n');
}

} // namespace Materials

// Opens the database on first need, with its warnings shown, and lists the sections in inches
// before those in millimetres.
std::vector<MaterialProperty> getTubeCatalog()
{
    using namespace Materials;
    if (!isMaterialDatabaseOpen())
        openMaterialDatabase(false);

    std::vector<MaterialProperty> sections;
    for (const Unit unit : {Unit::Inch, Unit::Millimetre}) {
        // Caught for each unit separately, so that a failed query for one still leaves the
        // sections of the other.
        try {
            const std::vector<MaterialProperty> found = catalog().tubeSections(unit);
            sections.insert(sections.end(), found.begin(), found.end());
        } catch (const SqlError& error) {
            printSqlError(error);
        }
    }
    return sections;
}

} // namespace CindralGui
