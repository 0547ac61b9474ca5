#include "core/TemporaryBeside.h"

#include <atomic>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // The longest file name, in bytes, that the usual file systems take.
    constexpr int longestName = 255;

    // An extension longer than this is kept as part of the name, which may be shortened.
    constexpr int longestKeptExtension = 16;

    constexpr const char* marker = "_temp";

    // The largest number of hex digits a drawn number has.
    constexpr int longestNumber = 8;

    // Instances write from several threads at once, and the framework's
    // shared generator is not safe for that. Each draw takes the next step of
    // one sequence, started where the process starts, and mixes it (the
    // splitmix64 finaliser). Not a generator per thread: storage per thread in
    // a plug-in's module is what the leak checker misreads when a host that
    // loaded the module ends.
    juce::uint32 drawNumber()
    {
        constexpr juce::uint64 step = 0x9e3779b97f4a7c15ull;
        static std::atomic<juce::uint64> sequence { (juce::uint64) juce::Random().nextInt64() ^ (juce::uint64) ::getpid() };

        auto mixed = sequence.fetch_add (step, std::memory_order_relaxed) + step;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
        return (juce::uint32) (mixed ^ (mixed >> 31));
    }

    juce::String nameWithNumber (const juce::File& target, const juce::String& hexNumber)
    {
        auto name = target.getFileNameWithoutExtension();
        auto extension = target.getFileExtension();

        if (extension.getNumBytesAsUTF8() > (size_t) longestKeptExtension)
        {
            name = target.getFileName();
            extension = {};
        }

        const auto tail = marker + hexNumber + extension;
        const auto room = (size_t) longestName - 1 - tail.getNumBytesAsUTF8();

        while (name.getNumBytesAsUTF8() > room)
            name = name.dropLastCharacters (1);

        return "." + name + tail;
    }

    bool isHexNumber (const juce::String& text)
    {
        return text.isNotEmpty() && text.length() <= longestNumber
               && text.containsOnly ("0123456789abcdef") && (text == "0" || ! text.startsWithChar ('0'));
    }
}

juce::File TemporaryBeside::drawName (const juce::File& target)
{
    return target.getSiblingFile (nameWithNumber (target, juce::String::toHexString ((int) drawNumber())));
}

// The number is the only part a name may vary in: the rest follows from the
// target, so the name is drawn again with the number found in it.
bool TemporaryBeside::isNameFor (const juce::File& target, const juce::String& name)
{
    const int markerAt = name.lastIndexOf (marker);

    if (! name.startsWithChar ('.') || markerAt < 0)
        return false;

    const auto afterMarker = name.substring (markerAt + juce::String (marker).length());
    const auto number = afterMarker.initialSectionContainingOnly ("0123456789abcdef");

    return isHexNumber (number) && nameWithNumber (target, number) == name;
}

void TemporaryBeside::removeLeftOnes (const juce::File& target)
{
    const auto folder = target.getParentDirectory().getFullPathName();
    DIR* listing = ::opendir (folder.toRawUTF8());

    if (listing == nullptr)
        return;

    const auto leftBefore = std::time (nullptr) - leftAfterSeconds;

    while (const auto* entry = ::readdir (listing))
    {
        const auto name = juce::String::fromUTF8 (entry->d_name);

        if (! isNameFor (target, name))
            continue;

        const auto path = target.getSiblingFile (name).getFullPathName();
        struct stat info;

        if (::lstat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode) && info.st_mtime < leftBefore)
            ::unlink (path.toRawUTF8());
    }

    ::closedir (listing);
}
