#pragma once

#include <functional>

// Moments inside the plug-in's file work where a test acts, as another
// process or the disk could act at that moment: right after a file was moved
// to a free name, right before a file's mode is set, as a file is flushed to
// the disk, right before a name in a folder changes, right before a link is
// read; or counts the looks at names and the listings of folders a thread
// takes, or slows the looks. The test program's link sends those system calls
// through here (--wrap=renameat2, --wrap=fchmod, --wrap=fsync,
// --wrap=fstatat, --wrap=readlinkat, --wrap=fdopendir, --wrap=pread; a helper program's
// also --wrap=renameat, --wrap=linkat, --wrap=unlinkat); in a program linked
// without, nothing passes here. Each pause acts only on calls of the thread
// that made it, and while it lives; only LooksSlowed acts on every thread's.
namespace FileCallPause
{
    class AfterRenameToAFreeName
    {
    public:
        // `act` takes the folder and the name the file was moved to.
        explicit AfterRenameToAFreeName (std::function<void (int folder, const char* name)> act);
        ~AfterRenameToAFreeName();
    };

    class BeforeModeIsSet
    {
    public:
        // `act` takes the descriptor of the file whose mode is about to be set.
        explicit BeforeModeIsSet (std::function<void (int descriptor)> act);
        ~BeforeModeIsSet();
    };

    // Right before each rename, link or removal of a name in a folder: the
    // steps between which a process that dies leaves the folder as it stands.
    class BeforeNameChange
    {
    public:
        explicit BeforeNameChange (std::function<void()> act);
        ~BeforeNameChange();
    };

    // Right before a symbolic link's text is read, after the link was looked at.
    class BeforeLinkIsRead
    {
    public:
        explicit BeforeLinkIsRead (std::function<void()> act);
        ~BeforeLinkIsRead();
    };

    // Counts the looks at names (fstatat) this thread takes while it lives.
    class LooksCounted
    {
    public:
        LooksCounted();
        ~LooksCounted();

        int count() const;
    };

    // Counts the listings of a folder's names this thread takes while it lives.
    class ListingsCounted
    {
    public:
        ListingsCounted();
        ~ListingsCounted();

        int count() const;
    };

    // Every look at a name, on every thread (the plug-in looks on threads of
    // its own too), waits this long first while it lives, as on a slow
    // network file system.
    class LooksSlowed
    {
    public:
        explicit LooksSlowed (int microseconds);
        ~LooksSlowed();
    };

    // The reads of a file's bytes, after the first `passing`, fail with this
    // errno, `failing` of them, as on a failing disk (EIO) or a network share
    // that stopped answering (ETIMEDOUT).
    class ReadsFail
    {
    public:
        ReadsFail (int error, int failing, int passing = 0);
        ~ReadsFail();

        // How many failed so far.
        int failed() const;
    };

    // Counts the bytes of files this thread reads while it lives.
    class BytesReadCounted
    {
    public:
        BytesReadCounted();
        ~BytesReadCounted();

        long long count() const;
    };

    // Every flush to the disk, after the first `passing`, fails with this
    // errno, as on a full disk (ENOSPC), where the last blocks of a file find no room.
    class SyncsFail
    {
    public:
        explicit SyncsFail (int error, int passing = 0);
        ~SyncsFail();
    };
}
