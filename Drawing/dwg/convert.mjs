// node convert.mjs to-dxf|to-dwg: converts the drawing on the standard input to the standard output.
// A failure is one line on the standard error stream and the exit code 1.
import * as acad from '@node-projects/acad-ts';

// The library passes over objects that it cannot read. For these kinds that would lose a contour without a word.
const neededKinds = new Set([
    'TEXT', 'ATTDEF', 'ATTRIB', 'MTEXT', 'IMAGE', 'INSERT', 'MINSERT', 'BLOCK_HEADER', 'LINE', 'ARC', 'CIRCLE',
    'ELLIPSE', 'SPLINE', 'LWPOLYLINE', 'POLYLINE_2D', 'POLYLINE_3D', 'VERTEX_2D', 'VERTEX_3D']);

// What the library's notice says has been lost, if that matters.
function lossIn(notice) {
    if (/^(Exception while reading LwPolyline|Vertex \d+ not found for polyline)/.test(notice))
        return 'a polyline is damaged.';
    const [, type, handle] = /^Could not read (\w+) .*handle: (\d+)/.exec(notice) ?? [];
    const kind = /^\d+$/.test(type) ? acad.ObjectType[type] : type;
    if (neededKinds.has(kind))
        return `the ${kind} with the handle ${Number(handle).toString(16).toUpperCase()} is damaged.`;
    return undefined;
}

function readDwg(bytes) {
    let lost;
    const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    const drawing = acad.DwgReader.readFromStream(buffer, (_, event) => { lost ??= lossIn(event.message); });
    if (lost)
        throw new Error(lost);
    return drawing;
}

// The library takes an alpha of 0 for "by block", and so makes a fully transparent entity visible.
function keepFullTransparency() {
    const alphaOfZero = 0x02000000;
    const clear = new acad.Transparency(90);
    const { fromAlphaValue, toAlphaValue } = acad.Transparency;
    acad.Transparency.fromAlphaValue = (value) =>
        (value & (alphaOfZero | 0xFF)) === alphaOfZero ? clear : fromAlphaValue(value);
    acad.Transparency.toAlphaValue = (value) => value === clear ? alphaOfZero : toAlphaValue(value);
}

// The library leaves out entities that it finds invalid, such as an ellipse whose axis leaves its plane by rounding.
function keepInvalidEntities() {
    for (const kind of [acad.Entity, acad.Ellipse, acad.Insert])
        kind.prototype.validate = () => [];
}

// The library writes attributes as plain texts, without what ties them to their definitions or hides them.
function keepAttributeFields() {
    const section = acad.DxfSectionWriterBase.prototype;
    const writeText = section._writeTextEntity;
    section._writeTextEntity = function (text, map) {
        writeText.call(this, text, map);
        if (text instanceof acad.AttributeBase) {
            this._writer.write(2, text.tag);
            this._writer.write(70, text.flags);
            this._writer.write(74, text.verticalAlignment);
        }
    };
}

function toDxf(bytes) {
    const pieces = [];
    const writer = new acad.DxfWriter({ write: (text) => pieces.push(text) }, readDwg(bytes));
    // Without a fixed precision the library strips the zeros off exponents too, and 1.2e-10 becomes 1.2e-1.
    writer.configuration.decimalPrecision = 20;
    writer.write();
    // The library's own choice of code page does not matter: the text is UTF-8, and says so with its first bytes.
    return Buffer.from('\ufeff' + pieces.join(''), 'utf8');
}

function toDwg(bytes) {
    // The library reads even UTF-8 formats in a code page, so it is given ASCII with escapes.
    const escape = (character) => '\\U+' + character.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0');
    const ascii = bytes.toString('utf8').replace(/[\u0080-\uffff]/g, escape);
    return acad.DwgWriter.writeToBuffer(acad.DxfReader.readFromStream(new TextEncoder().encode(ascii)));
}

try {
    console.log = console.warn = () => {}; // Nothing but the drawing may reach the output.
    keepFullTransparency();
    keepInvalidEntities();
    keepAttributeFields();
    const convert = { 'to-dxf': toDxf, 'to-dwg': toDwg }[process.argv[2]];
    if (!convert)
        throw new Error('usage: node convert.mjs to-dxf|to-dwg');
    const chunks = [];
    for await (const chunk of process.stdin)
        chunks.push(chunk);
    process.stdout.write(convert(Buffer.concat(chunks)));
} catch (error) {
    process.stderr.write(`${error?.message ?? error}\n`);
    process.exitCode = 1;
}
