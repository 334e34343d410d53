-- The starter material database: enough sheets and tubes to try Cindral without a machine's own file.
-- Every feed and kerf in it is an ILLUSTRATION, not a cutting parameter of any machine.
--
-- Sizes are in the unit of their catalogue. Feeds are inches per second and kerfs inches in both catalogues.

BEGIN;

CREATE TABLE units(unit_id INTEGER PRIMARY KEY, unit_name TEXT);

CREATE TABLE stock_types(
    stock_type_id INTEGER PRIMARY KEY, unit_id INTEGER, stock_type TEXT, tube_shape TEXT,
    FOREIGN KEY(unit_id) REFERENCES units(unit_id) ON DELETE CASCADE);

CREATE TABLE materials(
    material_id INTEGER PRIMARY KEY, stock_type_id INTEGER, material_name TEXT, material_type TEXT,
    FOREIGN KEY(stock_type_id) REFERENCES stock_types(stock_type_id) ON DELETE CASCADE);

CREATE TABLE properties(
    property_id INTEGER PRIMARY KEY, user_id INTEGER DEFAULT 1, process_name TEXT, process_type TEXT,
    thickness_value REAL, diameter REAL, width REAL, height REAL, corner_radius REAL, material_id INTEGER,
    FOREIGN KEY(material_id) REFERENCES materials(material_id) ON DELETE CASCADE);

CREATE TABLE gases(
    gas_id INTEGER PRIMARY KEY, user_id INTEGER DEFAULT 1, gas_name TEXT, property_id INTEGER,
    FOREIGN KEY(property_id) REFERENCES properties(property_id) ON DELETE CASCADE);

CREATE TABLE laser_parameters(
    laser_parameter_id INTEGER PRIMARY KEY, user_id INTEGER DEFAULT 1, unit TEXT, acceleration INTEGER, feedrate REAL,
    power INTEGER, min_power INTEGER, frequency INTEGER, pressure INTEGER, gas_delay INTEGER, nozzle_gap REAL,
    focus_offset REAL, lift_height REAL, laser_mode INTEGER, pierce_laser_mode INTEGER, pierce_power INTEGER,
    pierce_frequency INTEGER, pierce_pulses INTEGER, pierce_duration INTEGER, pierce_nozzle_gap REAL,
    pierce_pressure INTEGER, pierce_gas_delay INTEGER, kerf REAL, gas_id INTEGER, is_default INTEGER DEFAULT 0,
    FOREIGN KEY(gas_id) REFERENCES gases(gas_id) ON DELETE CASCADE);

INSERT INTO units VALUES (1, 'IN'), (2, 'MM');

INSERT INTO stock_types VALUES
    (1, 1, 'Sheet', NULL), (2, 1, 'Tube', 'Round'), (3, 1, 'Tube', 'Square'), (4, 1, 'Tube', 'Rectangle'),
    (5, 2, 'Sheet', NULL), (6, 2, 'Tube', 'Round'), (7, 2, 'Tube', 'Square'), (8, 2, 'Tube', 'Rectangle');

-- One row for each stock that can be cut. Everything below this table is derived from it.
CREATE TEMP TABLE entries(
    unit, shape, material, thickness, width, height, radius, feed, kerf, pierce,
    process DEFAULT 'Cut', variant DEFAULT 'DEFAULT');

INSERT INTO entries(unit, shape, material, thickness, width, height, radius, feed, kerf, pierce) VALUES
    ('IN', NULL,        'Mild Steel',      0.036, NULL, NULL, NULL,  3.0, 0.005,  50),
    ('IN', NULL,        'Mild Steel',      0.06,  NULL, NULL, NULL,  2.0, 0.006, 100),
    ('IN', NULL,        'Mild Steel',      0.125, NULL, NULL, NULL,  1.0, 0.008, 250),
    ('IN', NULL,        'Mild Steel',      0.25,  NULL, NULL, NULL,  0.5, 0.010, 600),
    ('IN', NULL,        'Stainless Steel', 0.036, NULL, NULL, NULL,  2.8, 0.004,  50),
    ('IN', NULL,        'Stainless Steel', 0.06,  NULL, NULL, NULL,  1.8, 0.005, 120),
    ('IN', NULL,        'Stainless Steel', 0.125, NULL, NULL, NULL,  0.7, 0.007, 300),
    ('IN', NULL,        'Aluminum',        0.063, NULL, NULL, NULL,  2.2, 0.006, 100),
    ('IN', NULL,        'Aluminum',        0.125, NULL, NULL, NULL,  0.8, 0.008, 300),
    ('IN', 'Round',     'Mild Steel',      0.065, 1,    NULL, NULL,  1.6, 0.006, 100),
    ('IN', 'Round',     'Mild Steel',      0.065, 1.5,  NULL, NULL,  1.6, 0.006, 100),
    ('IN', 'Round',     'Mild Steel',      0.065, 2,    NULL, NULL,  1.6, 0.006, 100),
    ('IN', 'Round',     'Mild Steel',      0.12,  2,    NULL, NULL,  0.9, 0.008, 250),
    ('IN', 'Round',     'Stainless Steel', 0.065, 1,    NULL, NULL,  1.4, 0.005, 120),
    ('IN', 'Square',    'Mild Steel',      0.065, 1,    NULL, 0.125, 1.6, 0.006, 100),
    ('IN', 'Square',    'Mild Steel',      0.065, 1.5,  NULL, 0.125, 1.6, 0.006, 100),
    ('IN', 'Square',    'Mild Steel',      0.12,  2,    NULL, 0.25,  0.9, 0.008, 250),
    ('IN', 'Rectangle', 'Mild Steel',      0.065, 1.5,  0.75, 0.125, 1.6, 0.006, 100),
    ('IN', 'Rectangle', 'Mild Steel',      0.065, 2,    1,    0.125, 1.6, 0.006, 100),
    ('IN', 'Rectangle', 'Mild Steel',      0.12,  2,    1.5,  0.25,  0.9, 0.008, 250),
    ('MM', NULL,        'Mild Steel',      1,     NULL, NULL, NULL,  2.8, 0.005,  50),
    ('MM', NULL,        'Mild Steel',      1.5,   NULL, NULL, NULL,  2.0, 0.006, 100),
    ('MM', NULL,        'Mild Steel',      2,     NULL, NULL, NULL,  1.5, 0.007, 150),
    ('MM', NULL,        'Mild Steel',      3,     NULL, NULL, NULL,  1.0, 0.008, 250),
    ('MM', NULL,        'Mild Steel',      6,     NULL, NULL, NULL,  0.5, 0.010, 600),
    ('MM', NULL,        'Stainless Steel', 1,     NULL, NULL, NULL,  2.6, 0.004,  50),
    ('MM', NULL,        'Stainless Steel', 2,     NULL, NULL, NULL,  1.3, 0.006, 180),
    ('MM', NULL,        'Stainless Steel', 3,     NULL, NULL, NULL,  0.7, 0.007, 300),
    ('MM', NULL,        'Aluminum',        1.5,   NULL, NULL, NULL,  2.2, 0.006, 100),
    ('MM', NULL,        'Aluminum',        3,     NULL, NULL, NULL,  0.8, 0.008, 300),
    ('MM', 'Round',     'Mild Steel',      1.5,   25,   NULL, NULL,  1.7, 0.006, 100),
    ('MM', 'Round',     'Mild Steel',      2,     40,   NULL, NULL,  1.3, 0.007, 150),
    ('MM', 'Round',     'Mild Steel',      2,     50,   NULL, NULL,  1.3, 0.007, 150),
    ('MM', 'Round',     'Mild Steel',      3,     50,   NULL, NULL,  0.9, 0.008, 250),
    ('MM', 'Round',     'Stainless Steel', 1.5,   25,   NULL, NULL,  1.5, 0.005, 120),
    ('MM', 'Square',    'Mild Steel',      1.5,   25,   NULL, 2.25,  1.7, 0.006, 100),
    ('MM', 'Square',    'Mild Steel',      2,     40,   NULL, 2,     1.3, 0.007, 150),
    ('MM', 'Square',    'Mild Steel',      3,     40,   NULL, 4.5,   0.9, 0.008, 250),
    ('MM', 'Square',    'Mild Steel',      2.5,   50,   NULL, 3.75,  1.1, 0.007, 200),
    ('MM', 'Rectangle', 'Mild Steel',      2,     40,   20,   2,     1.3, 0.007, 150),
    ('MM', 'Rectangle', 'Mild Steel',      2,     60,   30,   3,     1.3, 0.007, 150),
    ('MM', 'Rectangle', 'Mild Steel',      2.5,   60,   40,   3.75,  1.1, 0.007, 200);

-- Marking does not depend on the size, so each material has one set of engrave and raster rows.
WITH marks(process, variant, feed) AS (
    VALUES ('Engrave', 'DEFAULT', 4.0), ('Engrave', 'Light', 4.0), ('Raster', 'DEFAULT', 20.0), ('Raster', 'Dark', 20.0))
INSERT INTO entries(unit, shape, material, process, variant, feed, kerf, pierce)
    SELECT unit, shape, material, marks.process, marks.variant, marks.feed, 0, 0
    FROM (SELECT DISTINCT unit, shape, material FROM entries), marks
    WHERE NOT (shape IS 'Round' AND marks.process = 'Raster')
    ORDER BY unit, shape, material, marks.process, marks.variant <> 'DEFAULT';

CREATE TEMP VIEW placed AS
    SELECT entries.rowid AS entry_id, entries.*, stock_type_id
    FROM entries JOIN units ON unit_name = unit JOIN stock_types ON stock_types.unit_id = units.unit_id AND tube_shape IS shape;

INSERT INTO materials(stock_type_id, material_name, material_type)
    SELECT stock_type_id, material, 'Illustration only' FROM placed GROUP BY stock_type_id, material ORDER BY min(entry_id);

INSERT INTO properties(
        property_id, process_name, process_type, thickness_value, diameter, width, height, corner_radius, material_id)
    SELECT entry_id, process, variant, thickness, CASE WHEN shape = 'Round' THEN width END,
           CASE WHEN shape <> 'Round' THEN width END, height, radius, material_id
    FROM placed JOIN materials ON materials.stock_type_id = placed.stock_type_id AND material_name = material;

INSERT INTO gases(gas_id, gas_name, property_id) SELECT entry_id, 'Air', entry_id FROM placed;

INSERT INTO laser_parameters(unit, acceleration, feedrate, pierce_laser_mode, pierce_duration, kerf, gas_id, is_default)
    SELECT 'IN', 2, feed, 2, pierce, kerf, entry_id, 1 FROM placed ORDER BY entry_id;

COMMIT;
