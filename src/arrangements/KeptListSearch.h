#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <juce_events/juce_events.h>

#include "arrangements/KeptList.h"

// In the flow: as a library page opens, it looks for the lists kept at the
// library's places (KeptList) to take them up. A folder that can be listed
// tells them at once, in one call. Where this user may not list a folder,
// each name a list can take is looked at, thousands of looks, which a
// network file system makes a minute: those are looked up on a thread of
// their own, and each list found reaches the page on the message thread as
// soon as it may, so that no page waits on the looks as it opens, nor until
// the last of them for a list at a low number.
class KeptListSearch : private juce::AsyncUpdater
{
public:
    using Found = std::function<void (std::vector<ReachedFile> lists)>;

    // `foundLater` is called on the message thread with the lists looked up,
    // as they are found, lowest numbers first, and once more (with none, if
    // none are left) as the search ends, unless the search goes first.
    KeptListSearch (const std::vector<KeptList::Place>& places, Found foundLater);
    ~KeptListSearch() override;

    // The lists of the places that could be listed, at once, with those
    // listings.
    const KeptList::Found& foundAtOnce() const noexcept { return listed; }

    // Whether lists are still being looked up, or wait to be told.
    bool isStillLooking() const noexcept { return looking; }

private:
    void handleAsyncUpdate() override;

    KeptList::Found listed;
    Found foundLater;
    std::atomic<bool> stop { false };
    bool looking = false;
    std::thread lookingUp;

    // What the thread found that the message thread has not taken yet, and
    // whether the thread has looked at every name.
    std::mutex handing;
    std::vector<ReachedFile> lookedUp;
    bool lookedAtAll = false;

    JUCE_DECLARE_NON_COPYABLE (KeptListSearch)
};
