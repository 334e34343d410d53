// The fence that keeps exceptions out of the event loops.
// OpenCASCADE's exceptions do not derive from the standard one, hence the second case.
#include "Host/Error.h"

#include "Host/Console.h"

#include <Standard_Failure.hxx>

namespace Host {

std::string currentErrorText()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (const Standard_Failure& error) {
        const std::string text = error.GetMessageString();
        return text.empty() ? error.DynamicType()->Name() : text;
    } catch (...) {
        return "Unknown error";
    }
}

void reportCurrentError() noexcept
{
    Console::error("Cindral could not finish an operation: " + currentErrorText() + "\n");
}

} // namespace Host
