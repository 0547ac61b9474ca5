#include "SheetRegistry.h"

#include <algorithm>

namespace
{
    // Built on first use, so registrations in any file's static initialisation find it.
    std::vector<RegisteredSheet>& registry()
    {
        static std::vector<RegisteredSheet> sheets;
        return sheets;
    }
}

SheetRegistration::SheetRegistration (const char* name, SheetPainter paint)
{
    registry().push_back ({ name, paint });
}

std::vector<RegisteredSheet> registeredSheets()
{
    auto sheets = registry();
    std::sort (sheets.begin(), sheets.end(), [] (const auto& a, const auto& b) { return a.name < b.name; });
    return sheets;
}
