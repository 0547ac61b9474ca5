/*
 * Holds what closed pages could not write in one static list. leave appends to it, and takeUp
 * moves out every entry for a library. anyFor and changesInNoFile only read the list.
 * keepInUsersFolders drops each entry whose changes it could write to a waiting file beside the
 * library's place in the user's own folder.
 */
#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/WaitingFile.h"
#include "core/FileContent.h"
#include "core/InstanceFolder.h"

#include <algorithm>

namespace
{
    using Left = ClosedLibraryPages::Left;

    std::vector<Left>& kept()
    {
        static std::vector<Left> left;
        return left;
    }

    bool isFor (const Left& left, const juce::File& library)
    {
        return left.library == library;
    }
}

void ClosedLibraryPages::leave (Left left)
{
    JUCE_ASSERT_MESSAGE_THREAD
    kept().push_back (std::move (left));
}

std::vector<Left> ClosedLibraryPages::takeUp (const juce::File& library)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& all = kept();
    std::vector<Left> taken;
    // Entries for other libraries move to the front in their order, so this library's entries form
    // the tail in the order left. For example, left A,B,A keeps B and takes A,A.
    const auto firstTaken = std::stable_partition (all.begin(), all.end(), [&] (const Left& l) { return ! isFor (l, library); });
    std::move (firstTaken, all.end(), std::back_inserter (taken));
    all.erase (firstTaken, all.end());
    return taken;
}

bool ClosedLibraryPages::anyFor (const juce::File& library)
{
    JUCE_ASSERT_MESSAGE_THREAD
    return std::any_of (kept().begin(), kept().end(), [&] (const Left& l) { return isFor (l, library); });
}

int ClosedLibraryPages::changesInNoFile()
{
    JUCE_ASSERT_MESSAGE_THREAD
    int changes = 0;

    for (const auto& left : kept())
        changes += left.changesInNoFile;

    return changes;
}

// Kept unlocked: no page holds them, so the next write that reads the
// library whole takes them up.
void ClosedLibraryPages::keepInUsersFolders()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& all = kept();

    all.erase (std::remove_if (all.begin(), all.end(), [] (const Left& left)
    {
        const auto place = InstanceFolder (left.library.getParentDirectory()).atItsName (left.library, true);

        // An entry whose place is outside the user's own folder stays for a later try.
        if (! WaitingFile::isInUsersOwnFolder (place))
            return false;

        const auto name = place.sibling (WaitingFile::drawName (juce::String::fromUTF8 (place.name())));
        return (bool) createPrivateFileContent (name, left.changes);
    }), all.end());
}
