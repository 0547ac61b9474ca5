#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

// A file system gives a new file the number of one just freed, often at once
// (ext4 does): what tells a file read earlier from one put in its place since
// must not be its number alone. These make such a newcomer on purpose.
namespace FreedFileNumbers
{
    constexpr int newFilesToTry = 64;

    inline ino_t numberOf (const juce::File& file)
    {
        struct stat info {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : 0;
    }

    // Makes new files holding the text in the folder until one takes the
    // number, and keeps that one; the last one made where none does. The
    // others go.
    inline juce::File newFileNumbered (const juce::File& folder, ino_t number, const juce::String& text = "new")
    {
        juce::File made;

        for (int i = 0; i < newFilesToTry; ++i)
        {
            if (made != juce::File())
                made.deleteFile();

            // Written where it was made: a write through a temporary file would give it another number.
            made = folder.getChildFile ("new " + juce::String (i));
            const int descriptor = ::open (made.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (descriptor < 0)
                return {};

            const auto bytes = text.toStdString();
            const bool written = ::write (descriptor, bytes.data(), bytes.size()) == (ssize_t) bytes.size();
            ::close (descriptor);

            if (! written)
                return {};

            if (numberOf (made) == number)
                break;
        }

        return made;
    }

    // Whether the folder's file system gives a new file the number of one just freed.
    inline bool reusedIn (const juce::File& folder)
    {
        const auto freed = folder.getChildFile ("freed");
        freed.replaceWithText ("freed");
        const auto number = numberOf (freed);
        freed.deleteFile();

        const auto made = newFileNumbered (folder, number);
        const bool reused = made != juce::File() && numberOf (made) == number;
        made.deleteFile();
        return reused;
    }
}

#define SKIP_UNLESS_FREED_NUMBERS_ARE_REUSED_IN(folder)                                                        \
    if (! FreedFileNumbers::reusedIn (folder))                                                                 \
        GTEST_SKIP() << "this file system gave none of " << FreedFileNumbers::newFilesToTry                    \
                     << " new files the number of one just freed, so no file put in the place of one read "  \
                        "earlier can be taken for it"
