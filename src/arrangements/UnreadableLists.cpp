#include "arrangements/UnreadableLists.h"
#include "core/Backup.h"
#include "core/SameBytes.h"

#include <string_view>

namespace
{
    size_t hashOf (const juce::MemoryBlock& bytes)
    {
        return std::hash<std::string_view>() (std::string_view (static_cast<const char*> (bytes.getData()), bytes.getSize()));
    }
}

std::optional<juce::MemoryBlock> UnreadableLists::bytesOf (OpenedFile& file)
{
    juce::MemoryBlock bytes;

    if (file.size() > largestMatched || file.readAll (bytes, largestMatched) != FileRead::whole)
        return {};

    return bytes;
}

UnreadableLists::UnreadableLists (std::vector<KeptList::Listing> listingsOfPlaces)
    : listings (std::move (listingsOfPlaces))
{
}

// The backups are looked at once, as the first file of the place is backed
// up: one look each, for its size.
UnreadableLists::Backups& UnreadableLists::backupsAt (const ReachedFile& place)
{
    for (auto& backups : places)
        if (reachSameFolder (backups.place, place))
            return backups;

    auto& backups = places.emplace_back();
    backups.place = place;
    backups.names.listed = KeptList::namesListedAt (listings, place);

    if (backups.names.listed == nullptr)
        return backups;

    const auto listName = juce::String::fromUTF8 (KeptList::keptName (place, 1).name());

    for (const auto& name : *backups.names.listed)
    {
        const auto backupName = juce::String::fromUTF8 (name.c_str());

        if (! Backup::isBackupName (listName, backupName))
            continue;

        const auto backup = place.sibling (backupName);

        if (const auto look = backup.look(); look.isPlainFile())
            backups.unreadBySize.emplace ((juce::int64) look.info.st_size, backup);
    }

    return backups;
}

// Only the backups of the file's size may hold its bytes: those are read
// once, and known by their bytes from then on.
std::optional<ReachedFile> UnreadableLists::standingFor (Backups& backups, const juce::MemoryBlock& bytes)
{
    const auto [unreadFirst, unreadLast] = backups.unreadBySize.equal_range ((juce::int64) bytes.getSize());

    for (auto unread = unreadFirst; unread != unreadLast; ++unread)
    {
        OpenedFile backup (unread->second);

        // The hash is taken before the bytes move into the map: the order a
        // call's arguments are evaluated in is the compiler's to choose.
        if (auto held = backup.isOpen() ? bytesOf (backup) : std::nullopt)
        {
            const auto hash = hashOf (*held);
            backups.byBytes.emplace (hash, std::make_pair (std::move (*held), unread->second));
        }
    }

    backups.unreadBySize.erase (unreadFirst, unreadLast);
    const auto [first, last] = backups.byBytes.equal_range (hashOf (bytes));

    for (auto backup = first; backup != last; ++backup)
    {
        if (sameBytes (backup->second.first, bytes))
        {
            const auto standing = backup->second.second;
            backups.byBytes.erase (backup);
            return standing;
        }
    }

    return {};
}

UnreadableLists::BackedUp UnreadableLists::backUp (KeptListClaim& list, const ReachedFile& place)
{
    auto& backups = backupsAt (place);

    if (const auto bytes = bytesOf (list.file()))
        if (const auto standing = standingFor (backups, *bytes))
            return list.remove() ? BackedUp { standing->path(), true } : BackedUp {};

    return { list.moveToBackup (place, backups.names).backup, false };
}
