#include "core/ReachedFile.h"
#include "core/FolderRights.h"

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

   #if ZT6_NAMES_BY_DESCRIPTOR
    // Names what stands there without opening it: no device acts, no pipe
    // waits, and a folder this user may only pass through is held too.
    constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
   #else
    constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
   #endif

    // Looks at what stands at the name in the folder, a link not followed,
    // and holds it where it is a link or a folder: 0, or the system's errno.
    // Where the system names a file without opening it, the look is taken
    // through the descriptor held; elsewhere (macOS) a folder is opened
    // after its look and must be the one looked at.
    int lookAtName (int folder, const char* name, HeldDescriptor& held, struct stat& info)
    {
       #if ZT6_NAMES_BY_DESCRIPTOR
        held.reset (::openat (folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        return held.isOpen() && ::fstat (held.get(), &info) == 0 ? 0 : errno;
       #else
        if (::fstatat (folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;

        if (! S_ISDIR (info.st_mode))
            return 0;

        struct stat opened;
        held.reset (::openat (folder, name, folderFlags | O_NOFOLLOW));

        if (! held.isOpen() || ::fstat (held.get(), &opened) != 0)
            return errno;

        return opened.st_dev == info.st_dev && opened.st_ino == info.st_ino ? 0 : ENOENT;
       #endif
    }

    // Whether a user besides this one and root may make files in the folder:
    // its owner, when that is someone else, its group or anyone.
    bool othersMayMakeFilesIn (const struct stat& folder)
    {
        const bool ownedByAnother = folder.st_uid != ::geteuid() && folder.st_uid != 0;

        return (ownedByAnother && FolderRights::ownerMakesFiles (folder)) || FolderRights::groupMakesFiles (folder)
            || FolderRights::anyoneMakesFiles (folder);
    }

    // A link neither this user nor root made, where others may make files,
    // may have been put there to send this user's reads and writes to a file
    // of the user's own that the one who put it there may not touch.
    bool couldBePlanted (const struct stat& link, const struct stat& folder)
    {
        return link.st_uid != ::geteuid() && link.st_uid != 0 && othersMayMakeFilesIn (folder);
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

    // What a link holds, read through the descriptor of the link itself, so
    // that the link judged is the link read; nothing when it cannot be read.
    std::optional<std::string> linkText (const HeldDescriptor& link, int folder, const char* name)
    {
        char text[PATH_MAX];
       #if ZT6_NAMES_BY_DESCRIPTOR
        juce::ignoreUnused (folder, name);
        const auto length = ::readlinkat (link.get(), "", text, sizeof (text));
       #else
        juce::ignoreUnused (link);
        const auto length = ::readlinkat (folder, name, text, sizeof (text));
       #endif

        if (length <= 0 || (size_t) length >= sizeof (text))
            return {};

        return std::string (text, (size_t) length);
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
    int followed = 0, made = 0;

    const auto fail = [&reached] (FileProblem problem) { reached.whyNot = problem; return reached; };

    while (! pending.empty())
    {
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
        struct stat info, folderInfo;

        if (const int error = lookAtName (folder, name.c_str(), at, info); error != 0)
        {
            if (error == ENOENT && isLast)
            {
                last = name;
                break;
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

            if (::fstat (folder, &folderInfo) != 0 || couldBePlanted (info, folderInfo))
                return fail (FileProblem::plantedLink);

            const auto text = linkText (at, folder, name.c_str());

            if (! text.has_value())
                return fail (FileProblem::missing);

            if (text->front() == '/')
                held.resize (1);

            pushNames (pending, *text);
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

int ReachedFile::lookAt (struct stat& info) const noexcept
{
    if (! isReached())
        return ENOENT;

    return ::fstatat (folder(), name(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

bool ReachedFile::isTaken() const noexcept
{
    struct stat info;
    return lookAt (info) == 0;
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

bool reachSameFile (const ReachedFile& a, const ReachedFile& b)
{
    struct stat first, second;
    return a.lookAt (first) == 0 && b.lookAt (second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool reachSameFolder (const ReachedFile& a, const ReachedFile& b)
{
    struct stat first, second;
    return a.isReached() && b.isReached() && ::fstat (a.folder(), &first) == 0 && ::fstat (b.folder(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
