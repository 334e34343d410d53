// The catalogue's queries and the upgrade of older files,
// on real SQLite files.
#include "Gui/MaterialDatabase/Acceptance.h"
#include "Gui/MaterialDatabase/Catalog.h"
#include "Gui/MaterialDatabase/DatabaseUpgrade.h"
#include "Gui/MaterialDatabase/RemovableDrive.h"
#include "Gui/MaterialDatabase/SizeLists.h"
#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/Words.h"
#include "tests/Harness/Files.h"

#include <QtCore/QDir>
#include <QtSql/QSqlRecord>

#include <gmock/gmock.h>

namespace CindralGui::Materials {
namespace {

using testing::ElementsAre;

// A small file of the first form, made so that mixed-up ids show. Each feed is 10 times its
// process id, while the gas ids run the other way: process 1 has gas 19 and process 6 has gas 14.
// A feed joined through the wrong id would thus end up on another process. Processes 2 and 3
// differ only in upper and lower case, and process 1 has an empty type.
constexpr const char* kFirstForm = R"(
    CREATE TABLE units(unit_id INTEGER PRIMARY KEY, unit_name);
    CREATE TABLE stock_types(stock_type_id INTEGER PRIMARY KEY, unit_id, stock_type, tube_shape);
    CREATE TABLE materials(material_id INTEGER PRIMARY KEY, stock_type_id, material_name, material_type);
    CREATE TABLE dimensions(dimension_id INTEGER PRIMARY KEY, user_id, thickness_value, diameter, width, height,
                            corner_radius, material_id);
    CREATE TABLE processes(process_id INTEGER PRIMARY KEY, process_name, process_type, dimension_id);
    CREATE TABLE gases(gas_id INTEGER PRIMARY KEY, user_id, gas_name, process_id REFERENCES processes ON DELETE CASCADE);
    CREATE TABLE laser_parameters(laser_parameter_id INTEGER PRIMARY KEY, user_id, acceleration, feedrate, power, min_power,
        frequency, pressure, gas_delay, nozzle_gap, focus_offset, lift_height, laser_mode, pierce_power, pierce_frequency,
        pierce_pulses, pierce_duration, pierce_nozzle_gap, pierce_pressure, pierce_gas_delay,
        gas_id REFERENCES gases ON DELETE CASCADE, is_default);
    INSERT INTO units VALUES (1, 'in');
    INSERT INTO stock_types VALUES (1, 1, 'SHEET', NULL);
    INSERT INTO materials VALUES (1, 1, 'Steel', 'A'), (2, 1, 'Brass', 'B');
    INSERT INTO dimensions(dimension_id, thickness_value, material_id) VALUES (1, 0.25, 1), (2, 0.125, 2);
    INSERT INTO processes VALUES (1, 'CUT', '', 1), (2, 'Engrave', 'Fine', 1), (3, 'ENGRAVE', 'fine', 1),
                                 (4, 'Raster', 'Fine', 1), (5, 'Cut', 'Fast', 2), (6, 'Engrave', 'Fine', 2);
    INSERT INTO gases SELECT 20 - process_id, 1, 'Air', process_id FROM processes;
    INSERT INTO laser_parameters(feedrate, gas_id) SELECT 10 * process_id, gas_id FROM gases;
)";

class DatabaseTest : public testing::Test {
protected:
    // The handle must be given up first, because Qt warns and leaves queries unusable when a
    // connection is removed while a QSqlDatabase still refers to it. Removing the name lets the
    // next test add "test" again.
    void TearDown() override
    {
        database = {};
        QSqlDatabase::removeDatabase("test");
    }

    QString path() const { return QString::fromStdString(temp.path("materials.db")); }

    /// Through SQLite's own shell.
    void run(const std::string& script) const
    {
        // With -bail the shell stops at the first failing statement and returns an error code, so
        // a broken script is not half applied in silence. Needs the sqlite3 program on the search
        // path.
        const auto result = Testing::runProgram("sqlite3", {"-bail", path().toStdString()}, script);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }

    // Opens the file under the connection name that TearDown removes. The check is an EXPECT,
    // since an ASSERT cannot be used in a function that returns a value.
    Catalog open()
    {
        database = QSqlDatabase::addDatabase("QSQLITE", "test");
        database.setDatabaseName(path());
        EXPECT_TRUE(database.open());
        return Catalog(database);
    }

    Catalog openStarter(const std::string& changes = {})
    {
        // .read is a command of the shell and not SQL, so it needs a line of its own, and the
        // changes follow after the line break. They are made before Qt opens the file.
        run(".read '" + Testing::sourcePath("Resources/StarterMaterials.sql") + "'\n" + changes);
        return open();
    }

    /// "process/type feed kerf" for each entry of a sheet material.
    std::vector<std::string> entries(const QString& material) const
    {
        std::vector<std::string> lines;
        for (const MaterialProperty& e : Catalog(database).properties({1, "Sheet", {}, material, {}}, -1.0))
            lines.push_back(QString("%1/%2 %3 %4")
                                .arg(e.processName, e.processType)
                                .arg(e.feedrate)
                                .arg(e.kerf)
                                .toStdString());
        return lines;
    }

    // The raw content of the file, by which a test can tell whether anything at all was written to
    // it.
    QByteArray bytes() const
    {
        QFile file(path());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    Testing::TempDir temp;
    QSqlDatabase database;
};

// Keeps just what a size list shows, in the order of the list.
std::vector<std::string> texts(const std::vector<SizeItem>& items)
{
    std::vector<std::string> result;
    result.reserve(items.size());
    for (const SizeItem& item : items)
        result.push_back(item.text.toStdString());
    return result;
}

TEST_F(DatabaseTest, FirstFormKeepsEachFeedOnItsOwnProcess)
{
    run(kFirstForm);
    open();
    // One call takes the file one form further, so a file of the first form needs two calls to
    // become current.
    upgradeMaterialDatabase(database);
    EXPECT_EQ(schemaFormOf(database), SchemaForm::Second);
    upgradeMaterialDatabase(database);
    EXPECT_EQ(schemaFormOf(database), SchemaForm::Current);

    // The 30 of process 3 is gone, because 'ENGRAVE/fine' repeats 'Engrave/Fine' and the earlier
    // entry wins. The empty type has become DEFAULT. The first form has no kerf, hence the 0 at
    // each end.
    EXPECT_THAT(entries("Steel"), ElementsAre("CUT/DEFAULT 10 0", "Engrave/Fine 20 0", "Raster/Fine 40 0"));
    EXPECT_THAT(entries("Brass"), ElementsAre("Cut/Fast 50 0", "Engrave/Fine 60 0"));
    // Six entries less the repeated one make five, and each must have been given the unit and the
    // pierce mode.
    EXPECT_EQ(
        runSql(database, "SELECT * FROM laser_parameters WHERE unit = 'IN' AND pierce_laser_mode = 2").size(),
        5U);
    // Rows that point to a deleted parent would be listed here. The first form has seven tables
    // and the current one six, so a table left behind by the copying would show in the count.
    EXPECT_TRUE(runSql(database, "PRAGMA foreign_key_check").empty());
    EXPECT_EQ(database.tables().size(), 6);
}

TEST_F(DatabaseTest, SecondFormKeepsFeedsAndKerfsAndGetsTheCurrentColumns)
{
    openStarter();
    // The columns of a current file are noted before one is removed, to compare the upgraded table
    // with them.
    const auto current = runSql(database, "SELECT name, type FROM pragma_table_info('laser_parameters')");
    // Without the `unit` column the file counts as one of the second form, while its feeds and
    // kerfs are still there to be kept.
    runSql(database, "ALTER TABLE laser_parameters DROP COLUMN unit");
    ASSERT_EQ(schemaFormOf(database), SchemaForm::Second);

    upgradeMaterialDatabase(database);
    EXPECT_EQ(runSql(database, "SELECT name, type FROM pragma_table_info('laser_parameters')"), current);
    EXPECT_EQ(entries("Aluminum").at(0), "Cut/DEFAULT 2.2 0.006");
    EXPECT_EQ(entries("Stainless Steel").at(2), "Cut/DEFAULT 0.7 0.007");
}

TEST_F(DatabaseTest, UpgradeThatFailsMidwayLeavesTheFileAsItWas)
{
    // The last table to be copied lacks a column.
    run(std::string(kFirstForm) + "ALTER TABLE laser_parameters DROP COLUMN focus_offset;");
    // Read before the connection is opened, so that the comparison covers the opening as well as
    // the failed upgrade.
    const QByteArray before = bytes();
    open();
    EXPECT_THROW(upgradeMaterialDatabase(database), SqlError);
    // Compared as a plain truth value, since EXPECT_EQ would print both files on failure.
    EXPECT_TRUE(bytes() == before);

    // The same connection is used again, so the failed upgrade must not leave a transaction open.
    // After this one call the file has the second form, which the catalogue can read as well.
    runSql(database, "ALTER TABLE laser_parameters ADD COLUMN focus_offset");
    upgradeMaterialDatabase(database);
    EXPECT_THAT(entries("Brass"), ElementsAre("Cut/Fast 50 0", "Engrave/Fine 60 0"));
}

TEST_F(DatabaseTest, NamesHaveNoWildcards)
{
    const Catalog catalog = openStarter(
        "UPDATE materials SET material_name = '%Steel' WHERE material_name = 'Aluminum';"
        "UPDATE materials SET material_name = 'Mild_Steel' WHERE material_name = 'Stainless Steel';");
    // To LIKE, "%steel" would also fit "Mild_Steel", and "Mild_Steel" would also fit "Mild Steel".
    // As plain names each finds itself only, though upper and lower case are still treated alike.
    EXPECT_EQ(catalog.materialTypes({1, "SHEET", {}, "%steel", {}}).size(), 1U);
    EXPECT_EQ(entries("%Steel").size(), 6U);
    EXPECT_EQ(entries("Mild_Steel").at(0), "Cut/DEFAULT 2.8 0.004");
    // Quotes in a name are part of the name and do not end the text in the query, so nothing is
    // found. An empty name finds nothing either, unlike an empty material type.
    EXPECT_TRUE(entries("' OR ''='").empty());
    EXPECT_TRUE(entries("").empty());
}

TEST_F(DatabaseTest, NarrowsFromUnitToCornerRadius)
{
    const Catalog catalog = openStarter();
    // The key is filled down to the material type, with the stock type and shape in a different
    // case from the catalogue's. If the unit were missing, -1 would stand for its id.
    MaterialKey key{catalog.unitId(Unit::Millimetre).value_or(-1), "TUBE", "rectangle", "Mild Steel",
                    "Illustration only"};
    // Each list offers every choice at its own level: the key already says TUBE and rectangle, yet
    // Sheet and the other shapes are still listed.
    EXPECT_EQ(catalog.stockTypes(key), QStringList({"Sheet", "Tube"}));
    EXPECT_EQ(catalog.tubeShapes(key), QStringList({"Round", "Square", "Rectangle"}));
    EXPECT_EQ(catalog.materials(key), QStringList{"Mild Steel"});

    const auto rectangles = catalog.properties(key, 0.0);
    // Each list is narrowed by the sizes picked before it: width 60 leaves the heights 30 and 40,
    // then 60 by 40 leaves one wall, and that wall one radius.
    EXPECT_THAT(texts(tubeWidths(rectangles)), ElementsAre("40", "60"));
    EXPECT_THAT(texts(tubeHeights(rectangles, 60)), ElementsAre("30", "40"));
    EXPECT_THAT(texts(tubeWalls(rectangles, 60, 40)), ElementsAre("2.5000"));
    EXPECT_THAT(texts(cornerRadii(rectangles, 60, 40, 2.5)), ElementsAre("3.75"));
    EXPECT_EQ(processTypes(rectangles, "Engrave"), QStringList({"DEFAULT", "Light"}));

    // For a round tube the diameter takes the place of the height, so a width of 50 offers the
    // height 50.
    key.tubeShape = "Round";
    EXPECT_THAT(texts(tubeHeights(catalog.properties(key, 0.0), 50)), ElementsAre("50"));
    key = {key.unitId, "Sheet", {}, "Aluminum", {}};
    EXPECT_THAT(texts(sheetThicknesses(catalog.properties(key, 0.0), Unit::Millimetre)),
                ElementsAre("1.5000 mm (0.0591 in)", "3.0000 mm (0.1181 in)"));
}

TEST_F(DatabaseTest, FindsTubesBySection)
{
    const Catalog catalog = openStarter();
    // Sections are handed out in millimetres even when inches are asked for, so a one inch tube
    // has a diameter of 25.4.
    const MaterialProperty first = catalog.tubeSections(Unit::Inch).at(0);
    EXPECT_EQ(first.shapeCode, MaterialProperty::kRound);
    EXPECT_DOUBLE_EQ(first.diameter, 25.4);

    // Wall and section are passed in millimetres whatever the unit, which is why the inch tube
    // below has its wall multiplied by 25.4.
    const auto found = [&](Unit unit, double wall, TubeSection tube) {
        return catalog.findMaterial(unit, wall, tube).has_value();
    };
    // A size may differ by about half a thousandth: 0.0004 still matches and 0.0006 no longer
    // does. A 60 by 30 tube is in the catalogue, but not with this wall and radius, so the sizes
    // must match together and not one by one.
    EXPECT_TRUE(found(Unit::Millimetre, 2.5, {TubeShape::Rectangle, 60.0004, 40, 3.75}));
    EXPECT_FALSE(found(Unit::Millimetre, 2.5, {TubeShape::Rectangle, 60.0006, 40, 3.75}));
    EXPECT_FALSE(found(Unit::Millimetre, 2.5, {TubeShape::Rectangle, 60, 30, 3.75}));
    EXPECT_FALSE(found(Unit::Millimetre, 2.5, {TubeShape::Square, 60, 60, 3.75}));
    EXPECT_TRUE(found(Unit::Inch, 0.12 * 25.4, {TubeShape::Round, 50.8}));
}

TEST_F(DatabaseTest, NewCornerRadiusCopiesEveryProcessOfThatTubeOnly)
{
    // The change also gives the 'Light' entries of other shapes the width, wall and radius of the
    // square tube. They must not be copied along with it.
    const Catalog catalog = openStarter("UPDATE properties SET width = 40, thickness_value = 2, "
                                        "corner_radius = 2 WHERE process_type = 'Light';");
    StockChoice tube;
    tube.isTube = true;
    tube.key = {2, "Tube", "Square", "Mild Steel", "Illustration only"};
    tube.thickness = 2;
    tube.section = {TubeShape::Square, 40, 40, 3.5};
    ASSERT_TRUE(isNewCornerRadius(tube.section, catalog.properties(tube.key, 0.0)));

    EXPECT_EQ(catalog.addCornerRadius(tube, 2), 2);
    // The entries are fetched again, because the list used above was read before the new radius
    // was added. The old radius of 2 must still be offered beside the new 3.5.
    const auto after = catalog.properties(tube.key, 0.01);
    EXPECT_FALSE(isNewCornerRadius(tube.section, after));
    EXPECT_THAT(texts(cornerRadii(after, 40, 40, 2)), ElementsAre("2", "3.5"));
    EXPECT_DOUBLE_EQ(processParameters(tube, after).kerfOffset, 0.254);
}

TEST(SizeLists, MergeLikeSizesAndKeepTheWallsInCatalogueOrder)
{
    // Makes a square entry in which only the id, the width and the wall vary; all share one corner
    // radius.
    const auto cut = [](int id, float width, float wall) {
        MaterialProperty entry;
        entry.propertyId = id;
        entry.processName = "CUT";
        entry.width = entry.height = width;
        entry.thickness = wall;
        entry.cornerRadius = 0.0625;
        return entry;
    };
    // The widths differ by less than the lists show and must merge into one. The walls come out by
    // ascending id, 3, 7 and 9, which is neither the order given here nor the order of size.
    const std::vector entries{cut(7, 1.0004F, 0.12F), cut(3, 1.0001F, 0.25F), cut(9, 1, 0.0595F)};
    EXPECT_THAT(texts(tubeWidths(entries)), ElementsAre("1"));
    EXPECT_THAT(texts(tubeWalls(entries, 1, 1)), ElementsAre("0.2500", "0.1200", "0.0595"));

    // The radius makes a round trip through its displayed text. If that text were rounded too far,
    // a radius picked from the list would count as new.
    const auto radii = cornerRadii(entries, 1, 1, 0.0595);
    ASSERT_EQ(radii.size(), 1U);
    EXPECT_FALSE(isNewCornerRadius({TubeShape::Square, 1, 1, numberOf(radii[0].text)}, entries));
}

TEST(RemovableDrive, APartitionIsAsRemovableAsItsDisk)
{
    // Imitates the kernel's sysfs: a disk's folder holds `removable`, and the partition's folder
    // inside it holds only `partition`. Here sda is fixed and sdb is removable.
    const Testing::TempDir sysfs;
    const QDir root(QString::fromStdString(sysfs.path()));
    for (const std::string disk : {"sda", "sdb"}) {
        root.mkpath(QString::fromStdString(disk + "/one"));
        sysfs.write(disk + "/one/partition", "1\n");
        sysfs.write(disk + "/removable", disk == "sdb" ? "1\n" : "0\n");
    }
    // The link stands beside the disks and not inside one, so it has to be resolved before the
    // parent folder leads to sdb and its `removable` file.
    QFile::link(root.filePath("sdb/one"), root.filePath("sdb1"));
    EXPECT_TRUE(isRemovableBlockDevice(root.filePath("sdb1")));
    EXPECT_TRUE(isRemovableBlockDevice(root.filePath("sdb")));
    EXPECT_FALSE(isRemovableBlockDevice(root.filePath("sda/one")));
    // /proc is not stored on any block device, so there is no disk to ask and the answer must be
    // no.
    EXPECT_FALSE(isOnRemovableDrive("/proc/version"));
}

} // namespace
} // namespace CindralGui::Materials
