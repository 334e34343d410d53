// Turns the strings of a DXF file into UTF-8.
// Code pages come from Qt's codecs.
#include "Drawing/Dxf/TextDecoder.h"

#include "Drawing/Dxf/Records.h"

#include <QtCore/QString>
#include <QtCore/QTextCodec>

#include <algorithm>
#include <optional>

namespace Drawing::Dxf {
namespace {

// The constructor picks one codec for the file and decides whether UTF-8 is tried before it;
// `decode` then applies that choice to each string. Bytes become Unicode first, and only then are
// the escapes for single characters resolved. `decodeContents` builds on `decode` and resolves
// caret codes as well. Versions are compared as strings, which orders names of this form
// correctly.
constexpr std::string_view kFirstUtf8Version = "AC1021";

// Null means that the page is not one of these four, which the constructor takes as a sign of a
// single-byte code page.
QTextCodec* doubleByteCodec(int codePage)
{
    switch (codePage) {
    case 932: return QTextCodec::codecForName("Shift_JIS");
    case 936: return QTextCodec::codecForName("GBK");
    case 949: return QTextCodec::codecForName("windows-949");
    case 950: return QTextCodec::codecForName("Big5");
    default: return nullptr;
    }
}

/// Names look like "ANSI_1251", "DOS850" or "ISO8859-2".
QTextCodec* singleByteCodec(const QByteArray& name)
{
    QTextCodec* codec = nullptr;
    // "ANSI_1251" becomes "windows-1251" and "DOS850" becomes "IBM850". Unknown names, and pages
    // for which Qt has no codec, end up as windows-1252.
    if (name.startsWith("ANSI_"))
        codec = QTextCodec::codecForName("windows-" + name.mid(5));
    else if (name.startsWith("DOS"))
        codec = QTextCodec::codecForName("IBM" + name.mid(3));
    else if (name.startsWith("ISO"))
        codec = QTextCodec::codecForName(name);
    return codec ? codec : QTextCodec::codecForName("windows-1252");
}

std::optional<ushort> fourHexDigits(const QString& text, int at)
{
    bool valid = false;
    const ushort value = text.midRef(at, 4).toUShort(&valid, 16);
    // Near the end of the text the slice is shorter than four digits but may still parse, so the
    // length is checked too.
    return valid && at + 4 <= text.size() ? std::optional(value) : std::nullopt;
}

/// \M+nXXXX is two bytes in the n-th of the East Asian code pages.
QString doubleByteCharacter(int codePageIndex, ushort value)
{
    // The digit counts from 1. Page 1361 has no codec in `doubleByteCodec`, so it gives the
    // replacement character, as does an index outside 1 to 5.
    constexpr int kCodePages[] = {932, 950, 949, 1361, 936};
    QTextCodec* codec =
        codePageIndex >= 1 && codePageIndex <= 5 ? doubleByteCodec(kCodePages[codePageIndex - 1]) : nullptr;
    // The high byte comes first: 82A0 becomes the bytes 82 and A0.
    const char bytes[] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
    return codec ? codec->toUnicode(bytes, 2) : QString(QChar::ReplacementCharacter);
}

QString resolveEscapes(const QString& text)
{
    QString resolved;
    for (int i = 0; i < text.size(); ++i) {
        const QStringRef start = text.midRef(i, 3);
        const auto unicode = start == QLatin1String("\\U+") ? fourHexDigits(text, i + 3) : std::nullopt;
        const auto doubleByte = start == QLatin1String("\\M+") ? fourHexDigits(text, i + 4) : std::nullopt;
        if (unicode) {
            // This appends one UTF-16 unit, so two escapes in a row that form a surrogate pair
            // join into one character.
            resolved += QChar(*unicode);
            // Together with the step of the loop this passes the 7 characters of the escape; the
            // other form has 8.
            i += 6;
        } else if (doubleByte) {
            resolved += doubleByteCharacter(text[i + 3].digitValue(), *doubleByte);
            i += 7;
        } else {
            resolved += text[i];
        }
    }
    return resolved;
}

} // namespace

TextDecoder::TextDecoder(std::string_view version, std::string_view codePage, bool markedAsUtf8)
{
    const QByteArray name = QByteArray::fromStdString(nameKey(codePage));
    // The last three digits are enough to tell the double-byte pages: "ANSI_932" gives 932, while
    // "ANSI_1251" gives 251, which matches none.
    m_codec = doubleByteCodec(name.right(3).toInt());
    // Many programs write UTF-8 whatever their header says. In a single-byte code page, real words are all
    // but never valid UTF-8 by chance; in a double-byte one they can be.
    m_preferUtf8 = !m_codec || markedAsUtf8 || version >= kFirstUtf8Version;
    if (!m_codec)
        m_codec = singleByteCodec(name);
}

std::string TextDecoder::decode(std::string_view raw) const
{
    // Plain ASCII is returned as it is. A backslash rules this out, since it may begin an escape.
    if (std::all_of(raw.begin(), raw.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; }))
        return std::string(raw);
    const QByteArray bytes(raw.data(), static_cast<int>(raw.size()));
    QString text = QString::fromUtf8(bytes);
    // Qt puts replacement characters in place of invalid UTF-8, so the bytes come back unchanged
    // only if they were valid.
    if (!m_preferUtf8 || text.toUtf8() != bytes)
        text = m_codec->toUnicode(bytes);
    return resolveEscapes(text).toStdString();
}

std::string TextDecoder::decodeContents(std::string_view raw) const
{
    // Decoding comes first because in a double-byte page the second byte of a character can equal
    // a caret. In UTF-8 a caret byte is always a caret.
    const std::string text = decode(raw);
    std::string contents;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = text[i] == '^' && i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == ' ' || next == 'I' || next == 'J' || next == 'M') {
            contents += next == ' ' ? '^' : static_cast<char>(next - '@');
            ++i;
        } else {
            contents += text[i];
        }
    }
    return contents;
}

} // namespace Drawing::Dxf
