#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <juce_events/juce_events.h>

#include "arrangements/KeptList.h"

// In the flow: as a library page opens, it looks for the lists kept at the
// library's places (KeptList) to take them up. A folder that can be listed
// tells them at once, in one call. Where this user may not list a folder,
// each name a list can take is looked at, thousands of looks, which a
// network file system makes seconds: those are looked up on a thread of
// their own, and what they found reaches the page on the message thread
// later, so that no page waits on them as it opens.
class KeptListSearch : private juce::AsyncUpdater
{
public:
    using Found = std::function<void (std::vector<ReachedFile> lists)>;

    // `foundLater` is called once, on the message thread, with what was
    // looked up, unless the search goes first.
    KeptListSearch (const std::vector<KeptList::Place>& places, Found foundLater);
    ~KeptListSearch() override;

    // The lists of the places that could be listed, at once.
    const std::vector<ReachedFile>& foundAtOnce() const noexcept { return listed; }

    // Whether lists are still being looked up, or wait to be told.
    bool isStillLooking() const noexcept { return looking; }

private:
    void handleAsyncUpdate() override;

    std::vector<ReachedFile> listed, lookedUp;
    Found foundLater;
    std::atomic<bool> stop { false };
    bool looking = false;
    std::thread lookingUp;

    JUCE_DECLARE_NON_COPYABLE (KeptListSearch)
};
