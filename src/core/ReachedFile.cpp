#include "core/ReachedFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <vector>

namespace
{
    // The kernel's own limit on links followed in one path.
    constexpr int mostLinksFollowed = 40;

    // More folders than a path holds: a folder made and removed again and
    // again by someone else ends the walk rather than holding it.
    constexpr int mostFoldersMade = 64;

    // A link found changed between its look and its reading is looked at
    // again: a user pointing a link of theirs elsewhere changes it once, but
    // one that keeps changing under the walk is someone's doing, and is
    // refused as a link another user could have put there.
    constexpr int mostLinkChanges = 8;

   #if ZT6_NAMES_BY_DESCRIPTOR
    // Names what stands there without opening it: no device acts, no pipe
    // waits, and a folder this user may only pass through is held too.
    constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
   #elif defined (O_SEARCH)
    // Opened for passing through alone: a folder this user may not list is held too.
    constexpr int folderFlags = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
   #elif defined (O_EXEC)
    constexpr int folderFlags = O_EXEC | O_DIRECTORY | O_CLOEXEC;
   #else
    // Holding a folder then needs the right to list it.
    constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
   #endif

    // Looks at what stands at the name in the folder, a link not followed,
    // and holds it where it is a link or a folder: 0, or the system's errno.
    // Where the system names a file without opening it, the look is taken
    // through the descriptor held; elsewhere (macOS) a folder is opened
    // after its look, only where it is to be held (`onTheWay`: not at the
    // last name), and must be the one looked at.
    int lookAtName (int folder, const char* name, bool onTheWay, HeldDescriptor& held, struct stat& info)
    {
       #if ZT6_NAMES_BY_DESCRIPTOR
        juce::ignoreUnused (onTheWay);
        held.reset (::openat (folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        return held.isOpen() && ::fstat (held.get(), &info) == 0 ? 0 : errno;
       #else
        if (::fstatat (folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;

        if (! S_ISDIR (info.st_mode) || ! onTheWay)
            return 0;

        struct stat opened;
        held.reset (::openat (folder, name, folderFlags | O_NOFOLLOW));

        if (! held.isOpen() || ::fstat (held.get(), &opened) != 0)
            return errno;

        return opened.st_dev == info.st_dev && opened.st_ino == info.st_ino ? 0 : ENOENT;
       #endif
    }

    // A link this user or root owns is followed wherever it leads. Another
    // user's leads wherever that user points it, at any moment: it is
    // followed only into what that user rules, so that it never takes the
    // walk from what that user controls to what someone else owns (this
    // user's private files above all).
    bool leadsAnywhere (const struct stat& link)
    {
        return link.st_uid == ::geteuid() || link.st_uid == 0;
    }

    // The names of a path, pushed so that the first is taken next.
    void pushNames (std::vector<std::string>& pending, const std::string& path)
    {
        std::vector<std::string> names;

        for (size_t from = 0; from <= path.size();)
        {
            const auto slash = std::min (path.find ('/', from), path.size());
            names.push_back (path.substr (from, slash - from));
            from = slash + 1;
        }

        pending.insert (pending.end(), names.rbegin(), names.rend());
    }

    struct HeldFolder
    {
        std::shared_ptr<HeldDescriptor> descriptor;
        std::string path;   // "" for the root
    };

   #if ! ZT6_NAMES_BY_DESCRIPTOR
    const struct timespec& changeTime (const struct stat& info)
    {
       #ifdef __APPLE__
        return info.st_ctimespec;
       #else
        return info.st_ctim;
       #endif
    }

    // Whether the link looked at again after its reading is the one looked
    // at before, unchanged, and holds what was read: a link put in its place
    // or pointed elsewhere meanwhile is another file, or was changed since.
    bool sameLinkAsRead (const struct stat& before, const struct stat& after, ssize_t length)
    {
        return S_ISLNK (after.st_mode) && after.st_dev == before.st_dev && after.st_ino == before.st_ino
            && after.st_uid == before.st_uid && after.st_size == before.st_size && after.st_size == (off_t) length
            && changeTime (after).tv_sec == changeTime (before).tv_sec && changeTime (after).tv_nsec == changeTime (before).tv_nsec;
    }
   #endif

    enum class LinkRead { read, changed, unreadable };

    // What the link looked at leads to. Read through the descriptor of the
    // link itself where there is one, so that the link judged is the link
    // read; elsewhere by its name, and looked at again after, so that a link
    // changed between the look and the reading is known as such.
    LinkRead readLink (const HeldDescriptor& link, int folder, const char* name, const struct stat& looked, std::string& text)
    {
        char read[PATH_MAX];
       #if ZT6_NAMES_BY_DESCRIPTOR
        juce::ignoreUnused (folder, name, looked);
        const auto length = ::readlinkat (link.get(), "", read, sizeof (read));
       #else
        juce::ignoreUnused (link);
        const auto length = ::readlinkat (folder, name, read, sizeof (read));
        struct stat after;

        if (length < 0 || ((size_t) length < sizeof (read) && (::fstatat (folder, name, &after, AT_SYMLINK_NOFOLLOW) != 0
                                                                || ! sameLinkAsRead (looked, after, length))))
            return LinkRead::changed;
       #endif

        if (length <= 0 || (size_t) length >= sizeof (read))
            return LinkRead::unreadable;

        text.assign (read, (size_t) length);
        return LinkRead::read;
    }

    // Whose what stands at the name in the folder is, as another user's link
    // that leads there is judged: by what no write changes, since a write
    // makes the file its writer's. A folder (the name "." too) is its owner's;
    // anything else at the name, and a name not there yet, is the owner's of
    // the folder that holds it. A plain file with another name is no one's:
    // that name may be anyone's file, made a second name of at this one. No
    // one's either where it could not be looked at.
    std::optional<uid_t> judgedOwner (int folder, const std::string& name)
    {
        struct stat info {};

        if (name != ".")
        {
            if (::fstatat (folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            {
                if (S_ISDIR (info.st_mode))
                    return info.st_uid;

                if (S_ISREG (info.st_mode) && info.st_nlink != 1)
                    return {};
            }
            else if (errno != ENOENT)
            {
                return {};
            }
        }

        if (::fstat (folder, &info) != 0)
            return {};

        return info.st_uid;
    }
}

ReachedFile ReachedFile::reach (const juce::File& path, Folders folders, LastName lastName)
{
    ReachedFile reached;

    // No path names no file (not the root).
    if (path == juce::File())
        return reached;
    std::vector<HeldFolder> held { { std::make_shared<HeldDescriptor> (::open ("/", folderFlags)), {} } };

    if (! held.front().descriptor->isOpen())
    {
        reached.whyNot = problemOf (errno);
        return reached;
    }

    std::vector<std::string> pending;   // the names still to take, the next one last
    pushNames (pending, path.getFullPathName().toStdString());
    std::string last = ".";             // a path or link that ends at a folder names the folder itself
    int followed = 0, made = 0, changed = 0;

    // Other users' links whose names are being taken: how many names were
    // pending besides them, and whose they are. Once the walk is back to
    // that many, what it stands on is what the link leads to.
    struct Judged { size_t depth; RefusedLink link; };
    std::vector<Judged> judged;

    const auto fail = [&reached] (FileProblem problem) { reached.whyNot = problem; return reached; };

    const auto refuse = [&reached] (const RefusedLink& link)
    {
        reached.whyNot = FileProblem::plantedLink;
        reached.refused = link;
        return reached;
    };

    // The first of the links judged from `first` on that does not lead to
    // its owner's own, the walk standing at `name` in the folder held last;
    // none where each does.
    const auto firstNotToItsOwners = [&] (const std::string& name, size_t first) -> std::optional<RefusedLink>
    {
        const auto owner = judgedOwner (held.back().descriptor->get(), name);

        for (auto link = judged.begin() + (std::ptrdiff_t) first; link != judged.end(); ++link)
            if (! owner.has_value() || link->link.owner != *owner)
                return link->link;

        return {};
    };

    // The first link whose names are all taken that does not lead to its
    // owner's own, the walk standing at `name` in the folder held last;
    // those links are judged then, once.
    const auto notLedToTheirOwn = [&] (const std::string& name) -> std::optional<RefusedLink>
    {
        auto first = judged.size();

        while (first > 0 && judged[first - 1].depth == pending.size())
            --first;

        const auto refused = first == judged.size() ? std::nullopt : firstNotToItsOwners (name, first);
        judged.resize (first);
        return refused;
    };

    while (! pending.empty())
    {
        if (const auto refused = notLedToTheirOwn ("."))
            return refuse (*refused);

        const auto name = std::move (pending.back());
        pending.pop_back();
        const bool isLast = pending.empty();

        if (name.empty() || name == "." || name == "..")
        {
            if (name == ".." && held.size() > 1)
                held.pop_back();

            last = ".";
            continue;
        }

        if (isLast && lastName == LastName::asNamed)
        {
            last = name;
            break;
        }

        const int folder = held.back().descriptor->get();
        HeldDescriptor at;
        struct stat info;

        if (const int error = lookAtName (folder, name.c_str(), ! isLast, at, info); error != 0)
        {
            if (error == ENOENT && isLast)
            {
                last = name;
                break;
            }

            // A name missing on the way of other users' links is judged as
            // one not there yet, by the folder that would hold it. Nothing is
            // made there: a folder this user made would be this user's, where
            // those links may not lead.
            if (error == ENOENT && ! judged.empty())
            {
                const auto refused = firstNotToItsOwners (".", 0);

                if (folders == Folders::mustExist && ! refused.has_value())
                    return fail (FileProblem::missing);

                return refuse (refused.value_or (judged.front().link));
            }

            if (error == ENOENT && folders == Folders::madeWhenMissing && ++made <= mostFoldersMade
                 && (::mkdirat (folder, name.c_str(), 0777) == 0 || errno == EEXIST))
            {
                pending.push_back (name);
                continue;
            }

            return fail (problemOf (error));
        }

        if (S_ISLNK (info.st_mode))
        {
            if (++followed > mostLinksFollowed)
                return fail (FileProblem::linkLoop);

            std::string text;
            const auto read = readLink (at, folder, name.c_str(), info, text);

            if (read == LinkRead::changed && ++changed <= mostLinkChanges)
            {
                --followed;
                pending.push_back (name);
                continue;
            }

            const RefusedLink link { juce::File (juce::String::fromUTF8 ((held.back().path + "/" + name).c_str())), info.st_uid };

            if (read == LinkRead::changed)
                return refuse (link);

            if (read != LinkRead::read)
                return fail (FileProblem::missing);

            if (! leadsAnywhere (info))
                judged.push_back ({ pending.size(), link });

            if (text.front() == '/')
                held.resize (1);

            pushNames (pending, text);
            continue;
        }

        if (isLast)
        {
            last = name;
            break;
        }

        if (! S_ISDIR (info.st_mode))
            return fail (FileProblem::missing);

        held.push_back ({ std::make_shared<HeldDescriptor> (std::move (at)), held.back().path + "/" + name });
    }

    if (const auto refused = notLedToTheirOwn (last))
        return refuse (*refused);

    reached.folderHeld = std::move (held.back().descriptor);
    reached.folderPath = std::move (held.back().path);
    reached.lastName = std::move (last);
    reached.whyNot = FileProblem::none;
    return reached;
}

juce::File ReachedFile::path() const
{
    const auto full = lastName == "." ? (folderPath.empty() ? std::string ("/") : folderPath)
                                      : folderPath + "/" + lastName;
    return juce::File (juce::String::fromUTF8 (full.c_str()));
}

ReachedFile ReachedFile::sibling (const juce::String& name) const
{
    auto other = *this;
    other.lastName = name.toStdString();
    return other;
}

ReachedFile::Look ReachedFile::look() const noexcept
{
    Look look;

    if (isReached())
        look.error = ::fstatat (folder(), name(), &look.info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;

    return look;
}

std::optional<juce::StringArray> ReachedFile::namesInFolder() const
{
    const int listable = isReached() ? ::openat (folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    DIR* const listing = listable >= 0 ? ::fdopendir (listable) : nullptr;

    if (listing == nullptr)
    {
        if (listable >= 0)
            ::close (listable);

        return {};
    }

    juce::StringArray names;

    while (const auto* entry = ::readdir (listing))
        names.add (juce::String::fromUTF8 (entry->d_name));

    ::closedir (listing);
    return names;
}

bool ReachedFile::folderIsRemoved() const noexcept
{
    struct stat info;
    return ! isReached() || ::fstat (folder(), &info) != 0 || info.st_nlink == 0;
}

bool reachSameFile (const ReachedFile& a, const ReachedFile& b)
{
    const auto first = a.look();
    return first.isTaken() && b.look().isSameFileAs (first.info);
}

bool reachSameFolder (const ReachedFile& a, const ReachedFile& b)
{
    struct stat first, second;
    return a.isReached() && b.isReached() && ::fstat (a.folder(), &first) == 0 && ::fstat (b.folder(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
