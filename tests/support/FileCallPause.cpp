/*
 * Makes the guards of FileCallPause hooks on wrapped system calls. Each guard puts its act,
 * counter or failure plan in a file-level OnOneThread slot when constructed and clears it when
 * destroyed. The __wrap_ functions, reached only when the linker redirects the calls, look up the
 * calling thread's slot and act, count or fail around the real call. Each kind has a single slot,
 * so a second guard of that kind replaces the first, and destroying either clears it. The slowing
 * of looks is one atomic read by every thread.
 */
#include "support/FileCallPause.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
    // What one thread set up for its own calls: other threads only ever read
    // whose it is, an atomic, so setting it up and taking it away races with
    // none of them.
    template <typename Payload>
    struct OnOneThread
    {
        // The default id belongs to no thread, so an empty slot matches none. setUp fills the
        // payload before naming the owner, and takeAway removes the owner before clearing the
        // payload, so a thread that finds itself owner finds the payload in place.
        std::atomic<std::thread::id> owner {};
        Payload payload {};

        void setUp (Payload what)
        {
            payload = std::move (what);
            owner = std::this_thread::get_id();
        }

        void takeAway()
        {
            owner = std::thread::id();
            payload = {};
        }

        Payload* forThisThread() noexcept
        {
            return owner.load() == std::this_thread::get_id() ? &payload : nullptr;
        }
    };

    // Acts on the pausing thread alone, and not from within its own act.
    template <typename Act, typename... Arguments>
    void pause (OnOneThread<Act>& pausing, Arguments... arguments)
    {
        // The act is moved out while it runs, so a wrapped call it makes itself finds an empty act
        // and does not re-enter. errno is kept so that the act leaves the caller's view of the
        // wrapped call unchanged.
        auto* act = pausing.forThisThread();

        if (act == nullptr || *act == nullptr)
            return;

        const int error = errno;
        auto acting = std::move (*act);
        acting (arguments...);
        *act = std::move (acting);
        errno = error;
    }

    OnOneThread<std::function<void (int, const char*)>> afterRename;
    OnOneThread<std::function<void (int)>> beforeMode;
    OnOneThread<std::function<void()>> beforeNameChange;
    OnOneThread<std::function<void()>> beforeLinkRead;
    OnOneThread<int> looksCounted;
    OnOneThread<int> listingsCounted;
    // Shared by every thread, unlike the slots.
    std::atomic<int> lookWaitMicroseconds { 0 };
    struct SyncFailure
    {
        // `passing` counts down by one on each flush; from 0 on, every flush fails with `error`,
        // without limit.
        int error = 0, passing = 0;
    };

    OnOneThread<SyncFailure> syncFailure;

    struct ReadFailure
    {
        // For example, ReadsFail (EIO, 2, 1): the first read passes as passing drops to 0, the
        // second and third fail (failed 1, then 2), and the fourth passes because failed has
        // reached failing.
        int error = 0, failing = 0, passing = 0, failed = 0;
    };

    OnOneThread<ReadFailure> readFailure;
    OnOneThread<long long> bytesRead;
}

FileCallPause::AfterRenameToAFreeName::AfterRenameToAFreeName (std::function<void (int, const char*)> act)
{
    afterRename.setUp (std::move (act));
}

FileCallPause::AfterRenameToAFreeName::~AfterRenameToAFreeName() { afterRename.takeAway(); }

FileCallPause::BeforeModeIsSet::BeforeModeIsSet (std::function<void (int)> act)
{
    beforeMode.setUp (std::move (act));
}

FileCallPause::BeforeModeIsSet::~BeforeModeIsSet() { beforeMode.takeAway(); }

FileCallPause::BeforeNameChange::BeforeNameChange (std::function<void()> act)
{
    beforeNameChange.setUp (std::move (act));
}

FileCallPause::BeforeNameChange::~BeforeNameChange() { beforeNameChange.takeAway(); }

FileCallPause::BeforeLinkIsRead::BeforeLinkIsRead (std::function<void()> act)
{
    beforeLinkRead.setUp (std::move (act));
}

FileCallPause::BeforeLinkIsRead::~BeforeLinkIsRead() { beforeLinkRead.takeAway(); }

FileCallPause::LooksCounted::LooksCounted() { looksCounted.setUp (0); }

FileCallPause::LooksCounted::~LooksCounted() { looksCounted.takeAway(); }

int FileCallPause::LooksCounted::count() const { return looksCounted.payload; }

FileCallPause::ListingsCounted::ListingsCounted() { listingsCounted.setUp (0); }

FileCallPause::ListingsCounted::~ListingsCounted() { listingsCounted.takeAway(); }

int FileCallPause::ListingsCounted::count() const { return listingsCounted.payload; }

FileCallPause::LooksSlowed::LooksSlowed (int microseconds) { lookWaitMicroseconds = microseconds; }

FileCallPause::LooksSlowed::~LooksSlowed() { lookWaitMicroseconds = 0; }

FileCallPause::ReadsFail::ReadsFail (int error, int failing, int passing) { readFailure.setUp ({ error, failing, passing, 0 }); }

FileCallPause::ReadsFail::~ReadsFail() { readFailure.takeAway(); }

int FileCallPause::ReadsFail::failed() const { return readFailure.payload.failed; }

FileCallPause::BytesReadCounted::BytesReadCounted() { bytesRead.setUp (0); }

FileCallPause::BytesReadCounted::~BytesReadCounted() { bytesRead.takeAway(); }

long long FileCallPause::BytesReadCounted::count() const { return bytesRead.payload; }

FileCallPause::SyncsFail::SyncsFail (int error, int passing) { syncFailure.setUp ({ error, passing }); }

FileCallPause::SyncsFail::~SyncsFail() { syncFailure.takeAway(); }

// A program linked with --wrap for these calls passes them here first; in any
// other the real ones stay unresolved (weak) and these are never called.
extern "C"
{
    int __real_renameat2 (int, const char*, int, const char*, unsigned) __attribute__ ((weak));
    int __real_renameat (int, const char*, int, const char*) __attribute__ ((weak));
    int __real_linkat (int, const char*, int, const char*, int) __attribute__ ((weak));
    int __real_unlinkat (int, const char*, int) __attribute__ ((weak));
    int __real_fchmod (int, mode_t) __attribute__ ((weak));
    int __real_fsync (int) __attribute__ ((weak));
    int __real_fstatat (int, const char*, struct stat*, int) __attribute__ ((weak));
    ssize_t __real_readlinkat (int, const char*, char*, size_t) __attribute__ ((weak));
    DIR* __real_fdopendir (int) __attribute__ ((weak));
    ssize_t __real_pread (int, void*, size_t, off_t) __attribute__ ((weak));

    // beforeNameChange runs even when the rename then fails. afterRename runs only after a
    // successful rename made with RENAME_NOREPLACE, with the target folder and name as passed in.
    int __wrap_renameat2 (int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
    {
        pause (beforeNameChange);
        const int result = __real_renameat2 (fromFolder, from, toFolder, to, flags);

        if (result == 0 && (flags & RENAME_NOREPLACE) != 0)
            pause (afterRename, toFolder, to);

        return result;
    }

    int __wrap_renameat (int fromFolder, const char* from, int toFolder, const char* to)
    {
        pause (beforeNameChange);
        return __real_renameat (fromFolder, from, toFolder, to);
    }

    int __wrap_linkat (int fromFolder, const char* from, int toFolder, const char* to, int flags)
    {
        pause (beforeNameChange);
        return __real_linkat (fromFolder, from, toFolder, to, flags);
    }

    int __wrap_unlinkat (int folder, const char* name, int flags)
    {
        pause (beforeNameChange);
        return __real_unlinkat (folder, name, flags);
    }

    int __wrap_fchmod (int descriptor, mode_t mode)
    {
        pause (beforeMode, descriptor);
        return __real_fchmod (descriptor, mode);
    }

    // The failure check comes before the real read, so a failed read adds no bytes. Only a
    // positive result is counted.
    ssize_t __wrap_pread (int descriptor, void* bytes, size_t count, off_t position)
    {
        if (auto* failure = readFailure.forThisThread();
             failure != nullptr && failure->passing-- <= 0 && failure->failed < failure->failing)
        {
            ++failure->failed;
            errno = failure->error;
            return -1;
        }

        const auto read = __real_pread (descriptor, bytes, count, position);

        if (auto* counted = bytesRead.forThisThread(); counted != nullptr && read > 0)
            *counted += read;

        return read;
    }

    int __wrap_fsync (int descriptor)
    {
        if (auto* failure = syncFailure.forThisThread(); failure != nullptr && failure->passing-- <= 0)
        {
            errno = failure->error;
            return -1;
        }

        return __real_fsync (descriptor);
    }

    ssize_t __wrap_readlinkat (int folder, const char* name, char* text, size_t room)
    {
        pause (beforeLinkRead);
        return __real_readlinkat (folder, name, text, room);
    }

    // The count is per thread, while the wait applies to every thread's look.
    int __wrap_fstatat (int folder, const char* name, struct stat* info, int flags)
    {
        if (auto* looks = looksCounted.forThisThread())
            ++*looks;

        if (const int wait = lookWaitMicroseconds.load(); wait > 0)
            std::this_thread::sleep_for (std::chrono::microseconds (wait));

        return __real_fstatat (folder, name, info, flags);
    }

    DIR* __wrap_fdopendir (int folder)
    {
        if (auto* listings = listingsCounted.forThisThread())
            ++*listings;

        return __real_fdopendir (folder);
    }
}
