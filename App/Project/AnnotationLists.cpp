// Brings back the texts of a project that stores them as annotation lists.
// They are read from the file a second time, with the reader of the project import.
#include "App/Project/AnnotationLists.h"

#include "App/GroupColor.h"
#include "App/Project/ProjectReader.h"
#include "App/Text/TextObject.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/GroupOrder.h"
#include "Support/Files.h"

#include <algorithm>

namespace Cindral {
namespace {

void restore(const Host::Document& document, std::vector<ImportedObject> records)
{
    // From the front, so that each one's predecessors are in the group before it.
    std::stable_sort(records.begin(), records.end(), [](const ImportedObject& a, const ImportedObject& b) {
        return a.orderIndex < b.orderIndex;
    });
    for (ImportedObject& record : records) {
        if (record.kind != ImportedObject::Kind::Text || isText(document.object(record.name)))
            continue;
        record.text.colors = {groupColor(groupKind(record.groupName))};
        const TextObject text = TextObject::create(document, record.name, record.text);
        text.setLabel(record.label);
        if (const Host::Object group = document.object(record.groupName))
            Host::insertMember(group, text, record.orderIndex);
    }
}

} // namespace

void restoreAnnotationLists(const Host::Document& document)
{
    if (!Support::contains(document.readEntry("Document.xml").value_or(""), "type=\"App::AnnotationList\""))
        return;
    try {
        restore(document, readProject(Support::readFile(document.fileName())).objects);
    } catch (...) {
        Host::showWarning(
            QObject::tr("Warning"),
            QObject::tr("The texts of this project could not be read, and are missing from its job.\n%1")
                .arg(QString::fromStdString(Host::currentErrorText())));
    }
}

} // namespace Cindral
