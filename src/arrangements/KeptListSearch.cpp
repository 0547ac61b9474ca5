#include "arrangements/KeptListSearch.h"

KeptListSearch::KeptListSearch (const std::vector<KeptList::Place>& places, Found laterFound)
    : foundLater (std::move (laterFound))
{
    std::vector<ReachedFile> unlisted;

    for (const auto& place : places)
    {
        if (auto lists = KeptList::listedAt (place.library))
            listed.insert (listed.end(), lists->begin(), lists->end());
        else
            unlisted.push_back (place.library);
    }

    if (unlisted.empty())
        return;

    looking = true;
    lookingUp = std::thread ([this, unlisted]
    {
        for (const auto& place : unlisted)
        {
            const auto lists = KeptList::lookedUpAt (place, stop);
            lookedUp.insert (lookedUp.end(), lists.begin(), lists.end());
        }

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

// The thread has ended by now (it asks for this as its last step): what it
// looked up is the message thread's.
void KeptListSearch::handleAsyncUpdate()
{
    if (lookingUp.joinable())
        lookingUp.join();

    looking = false;
    foundLater (std::move (lookedUp));
}
