#include "arrangements/ChangesInNoFile.h"
#include "arrangements/ClosedLibraryPages.h"

#include <algorithm>
#include <vector>

namespace
{
    std::vector<const ChangesInNoFile::Counted*>& openPages()
    {
        static std::vector<const ChangesInNoFile::Counted*> pages;
        return pages;
    }
}

ChangesInNoFile::Counted::Counted (std::function<int()> changesOfThePage) : changes (std::move (changesOfThePage))
{
    JUCE_ASSERT_MESSAGE_THREAD
    openPages().push_back (this);
}

ChangesInNoFile::Counted::~Counted()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& pages = openPages();
    pages.erase (std::remove (pages.begin(), pages.end(), this), pages.end());
}

int ChangesInNoFile::count()
{
    JUCE_ASSERT_MESSAGE_THREAD
    int changes = ClosedLibraryPages::changesInNoFile();

    for (const auto* page : openPages())
        changes += page->changes();

    return changes;
}
