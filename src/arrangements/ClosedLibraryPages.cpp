#include "arrangements/ClosedLibraryPages.h"

namespace
{
    using Left = ClosedLibraryPages::Left;

    std::vector<Left>& kept()
    {
        static std::vector<Left> left;
        return left;
    }

    std::vector<Left>::iterator leftFor (const juce::File& defaultFile)
    {
        auto& all = kept();
        return std::find_if (all.begin(), all.end(), [&] (const Left& l) { return l.defaultFile == defaultFile; });
    }
}

void ClosedLibraryPages::leave (Left left)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto same = leftFor (left.defaultFile);

    if (same == kept().end())
    {
        kept().push_back (std::move (left));
        return;
    }

    same->backups.addArray (left.backups);

    for (auto& unsaved : left.unsaved)
        same->unsaved.push_back (std::move (unsaved));
}

std::optional<Left> ClosedLibraryPages::takeUp (const juce::File& defaultFile)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto same = leftFor (defaultFile);

    if (same == kept().end())
        return {};

    auto left = std::move (*same);
    kept().erase (same);
    return left;
}

int ClosedLibraryPages::changesInNoFile()
{
    JUCE_ASSERT_MESSAGE_THREAD
    int changes = 0;

    for (const auto& left : kept())
        for (const auto& unsaved : left.unsaved)
            changes += unsaved.changesInNoFile;

    return changes;
}
