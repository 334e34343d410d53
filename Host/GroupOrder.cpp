// The order of a group's members.
// The host knows no insertion, so the whole list is assigned.
#include "Host/GroupOrder.h"

#include "Host/Python/Bridge.h"

namespace Host {

void insertMember(const Object& group, const Object& object, std::size_t index)
{
    Python::call([&] {
        const py::object members = Python::require(group).attr("Group");
        members.attr("insert")(index, Python::require(object));
        Python::require(group).attr("Group") = members;
    });
}

} // namespace Host
