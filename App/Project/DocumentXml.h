// The host's description of a document, "Document.xml", and of its looks, "GuiDocument.xml".
// Read into plain values without the host, and without trusting a count.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Cindral {

/// Throws Host::Error of the kind File: "Invalid project file: " and the reason.
[[noreturn]] void rejectProject(const std::string& reason);

struct XmlProperty {
    /// Such as "App::PropertyFloat".
    std::string type;
    /// Of the element that holds the value, such as <Float value="1.5"/>.
    std::map<std::string, std::string> attributes;
    /// The values of that element's children: the texts of a string list, the names of a link list.
    std::vector<std::string> items;

    /// Empty when it is missing.
    std::string attribute(const std::string& name) const;
};

struct XmlObject {
    std::string name;
    /// Empty for a view provider.
    std::string type;
    std::map<std::string, XmlProperty> properties;
};

/// The objects or the view providers, in the order of the file. Rejects a text that is no such description,
/// a count that is not true, and a name that the host cannot have given.
std::vector<XmlObject> readDocumentXml(std::string_view xml);

} // namespace Cindral
