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

bool UnreadableLists::Ends::operator== (const Ends& other) const
{
    return size == other.size && sameBytes (first, other.first) && sameBytes (last, other.last);
}

size_t UnreadableLists::Ends::hash() const
{
    return hashOf (first) ^ (hashOf (last) * 31) ^ std::hash<juce::int64>() (size);
}

// A file of no more than twice the bytes matched is matched whole.
std::optional<UnreadableLists::Ends> UnreadableLists::endsOf (OpenedFile& file)
{
    Ends ends;
    ends.size = file.size();
    const auto endBytes = juce::jmin ((juce::int64) endBytesMatched, ends.size);
    ends.first.setSize ((size_t) endBytes);
    ends.last.setSize ((size_t) endBytes);

    if (file.readAt (ends.first.getData(), ends.first.getSize(), 0) != ends.first.getSize())
        return {};

    if (ends.size <= endBytes)
        ends.last = ends.first;
    else if (file.readAt (ends.last.getData(), ends.last.getSize(), ends.size - endBytes) != ends.last.getSize())
        return {};

    return ends;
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

// Only the backups of the file's size may match it: their ends are read
// once, and known by them from then on.
std::optional<ReachedFile> UnreadableLists::standingFor (Backups& backups, const Ends& ends)
{
    const auto [unreadFirst, unreadLast] = backups.unreadBySize.equal_range (ends.size);

    for (auto unread = unreadFirst; unread != unreadLast; ++unread)
    {
        OpenedFile backup (unread->second);

        if (const auto backupEnds = backup.isOpen() ? endsOf (backup) : std::nullopt)
            backups.byEnds.emplace (backupEnds->hash(), std::make_pair (*backupEnds, unread->second));
    }

    backups.unreadBySize.erase (unreadFirst, unreadLast);
    const auto [first, last] = backups.byEnds.equal_range (ends.hash());

    for (auto backup = first; backup != last; ++backup)
    {
        if (backup->second.first == ends)
        {
            const auto standing = backup->second.second;
            backups.byEnds.erase (backup);
            return standing;
        }
    }

    return {};
}

UnreadableLists::BackedUp UnreadableLists::backUp (KeptListClaim& list, const ReachedFile& place)
{
    auto& backups = backupsAt (place);

    if (const auto ends = endsOf (list.file()); ends.has_value() && ends->holdTheWholeFile())
    {
        if (const auto standing = standingFor (backups, *ends))
            return list.remove() ? BackedUp { standing->path(), true } : BackedUp {};
    }

    return { list.moveToBackup (place, backups.names).backup, false };
}
