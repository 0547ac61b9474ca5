#pragma once

#include <functional>

// What the library pages of this program changed that is in no file: neither
// the library, nor a waiting file in the user's own folder, nor a file the
// list was saved to elsewhere took it (a full or read-only disk). It lives
// in the pages while they are open, and in what they left once they closed
// (ClosedLibraryPages): the end of the program loses it. Message thread only.
namespace ChangesInNoFile
{
    // Each open page tries its write once more, and what closed pages left
    // is kept in a waiting file where one can be made now: before the
    // program asks whether to end with changes in no file.
    void tryToSaveThem();

    // How many changes, of every page.
    int count();

    // An open page's changes in no file, counted while the object lives, and
    // its write tried again when asked.
    class Counted
    {
    public:
        Counted (std::function<int()> changesOfThePage, std::function<void()> saveAgain);
        ~Counted();

        Counted (const Counted&) = delete;
        Counted& operator= (const Counted&) = delete;

        const std::function<int()> changes;
        const std::function<void()> saveAgain;
    };
}
