#include "arrangements/UnreadableLists.h"
#include "arrangements/KeptList.h"
#include "core/Backup.h"
#include "core/SameBytes.h"

#include <string_view>

namespace
{
    size_t hashOf (const juce::MemoryBlock& bytes)
    {
        return std::hash<std::string_view>() (std::string_view (static_cast<const char*> (bytes.getData()), bytes.getSize()));
    }

    bool holds (const ReachedFile& file, const juce::MemoryBlock& bytes)
    {
        juce::MemoryBlock held;
        return OpenedFile (file).readAll (held, (juce::int64) bytes.getSize()) == FileRead::whole && sameBytes (held, bytes);
    }
}

// The backups are read once, as the first list of the place is kept aside.
UnreadableLists::Backups& UnreadableLists::backupsAt (const ReachedFile& place)
{
    for (auto& backups : places)
        if (reachSameFolder (backups.place, place))
            return backups;

    auto& backups = places.emplace_back();
    backups.place = place;
    const auto listName = juce::String::fromUTF8 (KeptList::keptName (place, 1).name());

    for (const auto& name : place.namesInFolder().value_or (juce::StringArray()))
    {
        juce::MemoryBlock bytes;
        const auto backup = place.sibling (name);

        if (Backup::isBackupName (listName, name) && OpenedFile (backup).readAll (bytes, KeptList::largestFile) == FileRead::whole)
            backups.byBytes.emplace (hashOf (bytes), backup);
    }

    return backups;
}

// Only a list read whole is known by its bytes.
juce::File UnreadableLists::keepAside (KeptListClaim& list, const ReachedFile& place)
{
    auto& backups = backupsAt (place);

    if (list.readWhole())
    {
        const auto [first, last] = backups.byBytes.equal_range (hashOf (list.bytes()));

        for (auto backup = first; backup != last; ++backup)
        {
            if (holds (backup->second, list.bytes()))
            {
                const auto standingFor = backup->second.path();
                backups.byBytes.erase (backup);
                list.remove();
                return standingFor;
            }
        }
    }

    const auto kept = list.keepAside (place, backups.nextNumber);

    if (kept)
        backups.nextNumber = kept.number + 1;

    return kept.backup;
}
