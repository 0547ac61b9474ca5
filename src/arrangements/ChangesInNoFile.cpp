/*
 * Keeps a list of every live Counted in a function-local static vector: the constructor adds the
 * object, and the destructor removes it. count adds the open pages' changes to what closed pages
 * left. tryToSaveThem retries the write of each open page that reports changes, then asks
 * ClosedLibraryPages to move its leftovers into waiting files.
 */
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

ChangesInNoFile::Counted::Counted (std::function<int()> changesOfThePage, std::function<void()> saveTheirsAgain)
    : changes (std::move (changesOfThePage)), saveAgain (std::move (saveTheirsAgain))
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

// A page's write may tell what came of it in its dialog, which closes no page.
void ChangesInNoFile::tryToSaveThem()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto pages = openPages();

    for (const auto* page : pages)
        if (page->changes() > 0)
            page->saveAgain();

    ClosedLibraryPages::keepInUsersFolders();
}

int ChangesInNoFile::count()
{
    JUCE_ASSERT_MESSAGE_THREAD
    int changes = ClosedLibraryPages::changesInNoFile();

    for (const auto* page : openPages())
        changes += page->changes();

    return changes;
}
