#include "arrangements/UnsavedLibraries.h"

namespace
{
    std::vector<UnsavedLibraries::Unsaved>& kept()
    {
        static std::vector<UnsavedLibraries::Unsaved> lists;
        return lists;
    }
}

void UnsavedLibraries::keep (Unsaved unsaved)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& lists = kept();
    const auto same = std::find_if (lists.begin(), lists.end(),
                                    [&] (const Unsaved& u) { return u.file.path() == unsaved.file.path(); });

    if (same != lists.end())
        lists.erase (same);

    lists.push_back (std::move (unsaved));
}

std::optional<UnsavedLibraries::Unsaved> UnsavedLibraries::takeUp (const juce::File& defaultFile)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& lists = kept();
    const auto same = std::find_if (lists.begin(), lists.end(),
                                    [&] (const Unsaved& u) { return u.file.path() == defaultFile; });

    if (same == lists.end())
        return {};

    auto unsaved = std::move (*same);
    lists.erase (same);
    return unsaved;
}
