#include "arrangements/KeptListSearch.h"

KeptListSearch::KeptListSearch (const std::vector<KeptList::Place>& places, Found laterFound)
    : foundLater (std::move (laterFound))
{
    std::vector<ReachedFile> unlisted;

    for (const auto& place : places)
    {
        if (const auto names = place.library.namesInFolder())
        {
            const auto lists = KeptList::listsAmong (place.library, *names);
            listed.lists.insert (listed.lists.end(), lists.begin(), lists.end());
            listed.listings.push_back ({ place.library, NumberedNames::listedFrom (*names) });
        }
        else
        {
            unlisted.push_back (place.library);
        }
    }

    if (unlisted.empty())
        return;

    looking = true;
    lookingUp = std::thread ([this, unlisted]
    {
        for (const auto& place : unlisted)
        {
            KeptList::lookUpAt (place, stop, [this] (const ReachedFile& list)
            {
                const std::lock_guard<std::mutex> hand (handing);
                lookedUp.push_back (list);
                triggerAsyncUpdate();
            });
        }

        const std::lock_guard<std::mutex> hand (handing);
        lookedAtAll = true;
        triggerAsyncUpdate();
    });
}

KeptListSearch::~KeptListSearch()
{
    stop = true;

    if (lookingUp.joinable())
        lookingUp.join();

    cancelPendingUpdate();
}

// What the thread found so far is the message thread's now; once it has
// looked at every name, it has ended or is about to.
void KeptListSearch::handleAsyncUpdate()
{
    std::vector<ReachedFile> found;
    bool ended = false;

    {
        const std::lock_guard<std::mutex> hand (handing);
        found.swap (lookedUp);
        ended = lookedAtAll;
    }

    if (ended && lookingUp.joinable())
    {
        lookingUp.join();
        looking = false;
    }

    // The end is told too, found or not: what the page holds back until the
    // search is over is told then.
    if (! found.empty() || ended)
        foundLater (std::move (found));
}
