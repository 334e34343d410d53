// Reads the host's description of a document in one pass.
// Nothing is reserved or repeated on the word of a count; counts are only compared with what is there.
#include "App/Project/DocumentXml.h"

#include "Host/Error.h"
#include "Support/Numbers.h"

#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace Cindral {
namespace {

// Parses the XML as a stream, descending one element at a time, and fills a list of plain objects.
// Listed objects are created first and wait in a map until their data arrives, while view
// providers are created and filled in one step. Each reading function starts on an element's start
// tag and must leave the stream at its end tag, or the loops above it would lose their level.
// Structural errors end in rejectProject, which throws, so no partial list is returned.
bool isObjectName(std::string_view name)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isAllowed = [&](char c) {
        return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    return !name.empty() && !isDigit(name.front()) && std::all_of(name.begin(), name.end(), isAllowed);
}

class Reader {
public:
    // QByteArray copies the text, so the view need not outlive the reader. The cast to int relies
    // on the size check in readDocumentXml.
    explicit Reader(std::string_view xml) : m_xml(QByteArray(xml.data(), static_cast<int>(xml.size())))
    {
        // Prefixed names are then plain names, and a prefix without a declaration is no error.
        m_xml.setNamespaceProcessing(false);
    }

    std::vector<XmlObject> read()
    {
        // The host writes no document type, whose entities could blow a small text up.
        while (!m_xml.atEnd() && !m_xml.isStartElement() && !m_xml.isDTD())
            m_xml.readNext();
        // Also catches a document type, at which the loop above stops, and text that ends or
        // breaks before its first element.
        if (!m_xml.isStartElement() || !isAt("Document"))
            rejectProject("it holds no document");

        // The list has to come before the data: data met earlier matches no listed object and is
        // skipped, and the object then counts as having none.
        while (nextChild()) {
            if (isAt("Objects"))
                readCounted("Count", "Object", [this] { declareObject(); });
            else if (isAt("ObjectData"))
                readCounted("Count", "Object", [this] { readObject(declared()); });
            else if (isAt("ViewProviderData"))
                readCounted("Count", "ViewProvider", [this] { readObject(addObject()); });
            else
                m_xml.skipCurrentElement();
        }
        if (!m_withoutData.empty())
            rejectProject('"' + m_withoutData.begin()->first + "\" has no data");
        return std::move(m_objects);
    }

private:
    bool isAt(const char* element) const { return m_xml.qualifiedName() == QLatin1String(element); }

    std::string attribute(const char* name) const
    {
        return m_xml.attributes().value(QLatin1String(name)).toString().toStdString();
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        rejectProject(reason + " (line " + std::to_string(m_xml.lineNumber()) + " of its description)");
    }

    bool nextChild()
    {
        // False means either the parent's end or a parse error, so the error is checked
        // separately. This also brings up errors met while skipping an element, since the stream
        // stays in its error state.
        const bool found = m_xml.readNextStartElement();
        if (m_xml.hasError())
            fail(m_xml.errorString().toStdString());
        return found;
    }

    /// Hands each child of that name to `readChild`, which must read it to its end.
    template <typename ReadChild>
    void readCounted(const char* countAttribute, const char* child, const ReadChild& readChild)
    {
        // Must be read before the first nextChild, which moves the stream off this element's
        // attributes.
        const std::optional<int> count = Support::parseInt(attribute(countAttribute));
        int found = 0;
        while (nextChild()) {
            if (isAt(child)) {
                readChild();
                ++found;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // An empty optional differs from every int, so a missing or unreadable count is rejected
        // as well.
        if (count != found)
            fail(std::string("the count of \"") + child + "\" elements is wrong");
    }

    XmlObject& addObject()
    {
        XmlObject object{attribute("name"), attribute("type"), {}};
        if (!isObjectName(object.name))
            fail("an object has no valid name");
        // The reference holds only until the next object is added, as the vector may then move its
        // elements.
        return m_objects.emplace_back(std::move(object));
    }

    void declareObject()
    {
        // An index stays right while the vector grows, where a pointer would not. It is taken
        // before addObject lengthens the list.
        const std::size_t index = m_objects.size();
        if (!m_withoutData.emplace(addObject().name, index).second)
            fail("two objects have the same name");
        m_xml.skipCurrentElement();
    }

    /// Null for the data of an object that is not listed.
    XmlObject* declared()
    {
        // Taking the entry out marks the object as served. A second data element for the same name
        // finds nothing and is skipped, so the first one holds.
        const auto entry = m_withoutData.extract(attribute("name"));
        return entry ? &m_objects[entry.mapped()] : nullptr;
    }

    void readObject(XmlObject* object)
    {
        if (object != nullptr)
            readObject(*object);
        else
            m_xml.skipCurrentElement();
    }

    void readObject(XmlObject& object)
    {
        while (nextChild()) {
            if (isAt("Properties"))
                readCounted("Count", "Property", [&] { readProperty(object.properties[attribute("name")]); });
            else
                m_xml.skipCurrentElement();
        }
    }

    void readProperty(XmlProperty& property)
    {
        // The type is read while the stream is still on the property itself. Assigning the whole
        // value also clears what an earlier property of the same name left.
        property = {attribute("type"), {}, {}};
        // A property without a child element keeps its type and has no value; the stream is
        // already at its end.
        if (!nextChild())
            return;
        // Copied before the children are read, because the attributes belong to the current
        // element only.
        for (const QXmlStreamAttribute& each : m_xml.attributes())
            property.attributes[each.qualifiedName().toString().toStdString()] =
                each.value().toString().toStdString();

        const auto readItem = [&] {
            property.items.push_back(attribute("value"));
            m_xml.skipCurrentElement();
        };
        if (isAt("StringList"))
            readCounted("count", "String", readItem);
        else if (isAt("LinkList"))
            readCounted("count", "Link", readItem);
        else
            m_xml.skipCurrentElement();
        m_xml.skipCurrentElement(); // the rest of the property, such as the choices of an enumeration
    }

    QXmlStreamReader m_xml;
    std::vector<XmlObject> m_objects;
    /// The listed objects whose data is still to come, with their index.
    std::map<std::string, std::size_t> m_withoutData;
};

} // namespace

void rejectProject(const std::string& reason)
{
    throw Host::Error("Invalid project file: " + reason, Host::Error::Kind::File);
}

std::string XmlProperty::attribute(const std::string& name) const
{
    const auto found = attributes.find(name);
    return found != attributes.end() ? found->second : std::string();
}

std::vector<XmlObject> readDocumentXml(std::string_view xml)
{
    // QByteArray's length is passed as an int here, so a larger size would be cut short by the
    // cast in Reader.
    if (xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        rejectProject("its description is too large");
    return Reader(xml).read();
}

} // namespace Cindral
