#include "core/PlainFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>

namespace
{
    constexpr int openFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

    bool sameFile (const struct stat& a, const struct stat& b)
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    // Opens by name where the system has no descriptor that names a file
    // without opening it: what the open reached must be the file looked at.
    HeldDescriptor openByName (const ReachedFile& reached, int access, const struct stat& looked)
    {
        HeldDescriptor opened (::openat (reached.folder(), reached.name(), access | openFlags));
        struct stat info;

        if (opened.isOpen() && (::fstat (opened.get(), &info) != 0 || ! sameFile (info, looked)))
        {
            opened.reset();
            errno = ENOENT;
        }

        return opened;
    }
}

PlainFile PlainFile::open (const ReachedFile& reached, int access)
{
    PlainFile file;

    if (! reached.isReached())
    {
        file.problem = reached.problem();
        return file;
    }

   #if ZT6_NAMES_BY_DESCRIPTOR
    file.looked.reset (::openat (reached.folder(), reached.name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const bool looked = file.looked.isOpen() && ::fstat (file.looked.get(), &file.info) == 0;
   #else
    const bool looked = ::fstatat (reached.folder(), reached.name(), &file.info, AT_SYMLINK_NOFOLLOW) == 0;
   #endif

    if (! looked)
    {
        file.problem = problemOf (errno);
        return file;
    }

    if (! S_ISREG (file.info.st_mode))
    {
        file.problem = FileProblem::notAFile;
        return file;
    }

   #if ZT6_NAMES_BY_DESCRIPTOR
    // Opened again through the descriptor's own entry: the file looked at,
    // whatever stands at its name by now. Without /proc, by name.
    file.descriptor.reset (::open (("/proc/self/fd/" + std::to_string (file.looked.get())).c_str(), access | (openFlags & ~O_NOFOLLOW)));

    if (! file.descriptor.isOpen() && errno == ENOENT)
        file.descriptor = openByName (reached, access, file.info);
   #else
    file.descriptor = openByName (reached, access, file.info);
   #endif

    if (! file.descriptor.isOpen())
        file.problem = problemOf (errno);

    return file;
}
