#pragma once

#include <functional>

// What the library pages of this process changed that is in no file: neither
// the library nor a list kept at one of its places took it (a full or
// read-only disk). It lives in the pages while they are open, and in what
// they left for the next page once they closed (ClosedLibraryPages): the end
// of the process loses it. Message thread only.
namespace ChangesInNoFile
{
    // How many changes, of every page.
    int count();

    // An open page's changes in no file, counted while the object lives.
    class Counted
    {
    public:
        explicit Counted (std::function<int()> changesOfThePage);
        ~Counted();

        Counted (const Counted&) = delete;
        Counted& operator= (const Counted&) = delete;

        const std::function<int()> changes;
    };
}
