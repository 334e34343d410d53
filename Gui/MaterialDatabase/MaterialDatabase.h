// The material database of the chosen machine model: where its file is, how the operator
// chooses it, and opening it on Qt's default connection, which all queries use.
#pragma once

#include "Gui/MaterialDatabase/MaterialProperty.h"

#include <QtCore/QStringList>

#include <exception>
#include <vector>

class QWidget;

namespace CindralGui {

/// The tube sections that the chosen machine can cut, in millimetres, inch rows first. Only `shapeCode` and
/// the outer sizes are set. Opens the database if need be; empty when there is none.
std::vector<MaterialProperty> getTubeCatalog();

namespace Materials {

class Catalog;

/// Each model has a database file of its own.
const QStringList& machineModels();

struct DatabaseSettings {
    QString model; ///< As `machineModels` spells it, or as stored when it is none of them; empty when none is
                   ///< chosen.
    QString file;  ///< Empty when the model has none.
};
DatabaseSettings readDatabaseSettings();
void chooseMachineModel(const QString& model);

/// Asks for the file of a model and records it, unless it is missing or on a removable drive. Does not open
/// it.
void selectDatabaseFile(QWidget* parent, const QString& model);

/// (Re)opens the file of the chosen model and upgrades it. A missing file leaves the connection as it was,
/// and is not mentioned when `quiet`.
void openMaterialDatabase(bool quiet);
bool isMaterialDatabaseOpen();

/// The catalogue on the default connection.
Catalog catalog();

/// Writes the error of a failed statement to the host's console.
void printSqlError(const std::exception& error);

} // namespace Materials
} // namespace CindralGui
