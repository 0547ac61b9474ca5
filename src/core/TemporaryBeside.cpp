#include "core/TemporaryBeside.h"
#include "core/FileNameParts.h"
#include "core/NameBeside.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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

    // A long extension is part of the name a temporary's number follows, as
    // it always was for a temporary: the rest is the rule for every name beside a file.
    juce::String nameWithNumber (const juce::String& targetName, const juce::String& hexNumber)
    {
        const auto middle = marker + hexNumber;

        if (FileNameParts::extensionOf (targetName).getNumBytesAsUTF8() > NameBeside::longestKeptExtension)
            return NameBeside::around (targetName, ".", middle);

        return NameBeside::within (targetName, ".", middle);
    }

    bool isHexNumber (const juce::String& text)
    {
        return text.isNotEmpty() && text.length() <= longestNumber
               && text.containsOnly ("0123456789abcdef") && (text == "0" || ! text.startsWithChar ('0'));
    }

    // The name of the file a temporary's name was drawn for, where that name
    // was not cut short; none where the name is no temporary's.
    juce::String targetOf (const juce::String& name)
    {
        const int markerAt = name.lastIndexOf (marker);

        if (! name.startsWithChar ('.') || markerAt < 1)
            return {};

        const auto afterMarker = name.substring (markerAt + juce::String (marker).length());
        const auto number = afterMarker.initialSectionContainingOnly ("0123456789abcdef");
        const auto target = name.substring (1, markerAt) + afterMarker.substring (number.length());

        return TemporaryBeside::isNameFor (target, name) ? target : juce::String();
    }

    bool isMadeBeside (const juce::String& targetName, const juce::String& name)
    {
        return name == targetName
            || (name.startsWith (FileNameParts::stemOf (targetName) + " ") && name.endsWith (FileNameParts::extensionOf (targetName)));
    }

    // A temporary of a name made beside the target that was long enough to
    // be cut short: the mark it took hides the name it was drawn for, so it
    // is known by its shape ("." + the first bytes of that name + its mark +
    // the marker and number) and by those first bytes, which begin as every
    // name made beside the target does: with its stem, or "." and its whole
    // name, as much of either as they hold (up to a mark of the target's).
    bool isOfACutNameBeside (const juce::String& targetName, const juce::String& name)
    {
        const auto parts = NameBeside::partsOf (name);

        if (! parts.has_value() || ! parts->before.startsWithChar ('.') || ! parts->after.startsWith (marker))
            return false;

        const auto afterMarker = parts->after.substring (juce::String (marker).length());
        const auto number = afterMarker.initialSectionContainingOnly ("0123456789abcdef");
        const auto rest = afterMarker.substring (number.length());
        const auto drawnFor = parts->before.substring (1).upToFirstOccurrenceOf ("~", false, false);

        return isHexNumber (number) && (rest.isEmpty() || rest.startsWithChar ('.')) && drawnFor.isNotEmpty()
            && (FileNameParts::stemOf (targetName).startsWith (drawnFor) || ("." + targetName).startsWith (drawnFor));
    }

    // Whether the target's folder is to be listed for what crashed writes
    // left: not when this process listed it for the target lately. Writers
    // of several threads ask.
    bool isDueForAListing (const ReachedFile& target)
    {
        using Clock = std::chrono::steady_clock;
        static std::mutex guard;
        static std::map<juce::String, Clock::time_point> listedAt;

        const auto now = Clock::now();
        const auto lately = now - std::chrono::seconds (TemporaryBeside::leftAfterSeconds);
        const std::lock_guard<std::mutex> hold (guard);

        for (auto listed = listedAt.begin(); listed != listedAt.end();)
            listed = listed->second <= lately ? listedAt.erase (listed) : std::next (listed);

        return listedAt.emplace (target.path().getFullPathName(), now).second;
    }
}

juce::String TemporaryBeside::drawName (const juce::String& targetName)
{
    return nameWithNumber (targetName, juce::String::toHexString ((int) drawNumber()));
}

// The number is the only part a name may vary in: the rest follows from the
// target, so the name is drawn again with the number found in it.
bool TemporaryBeside::isNameFor (const juce::String& targetName, const juce::String& name)
{
    const int markerAt = name.lastIndexOf (marker);

    if (! name.startsWithChar ('.') || markerAt < 0)
        return false;

    const auto afterMarker = name.substring (markerAt + juce::String (marker).length());
    const auto number = afterMarker.initialSectionContainingOnly ("0123456789abcdef");

    return isHexNumber (number) && nameWithNumber (targetName, number) == name;
}

void TemporaryBeside::removeLeftOnes (const ReachedFile& target)
{
    if (! isDueForAListing (target))
        return;

    const auto names = target.namesInFolder();

    if (! names.has_value())
        return;

    const auto targetName = juce::String::fromUTF8 (target.name());
    const auto leftBefore = std::time (nullptr) - leftAfterSeconds;

    for (const auto& name : *names)
    {
        if (! isNameFor (targetName, name) && ! isMadeBeside (targetName, targetOf (name)) && ! isOfACutNameBeside (targetName, name))
            continue;

        const auto temporary = target.sibling (name);

        if (const auto look = temporary.look(); look.isPlainFile() && look.info.st_uid == ::geteuid() && look.info.st_mtime < leftBefore)
            ::unlinkat (temporary.folder(), temporary.name(), 0);
    }
}
