#include "support/FileCallPause.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace
{
    template <typename Act>
    struct Pause
    {
        Act act;
        std::thread::id thread;

        // Acts on the pausing thread alone, and not from within its own act.
        template <typename... Arguments>
        void operator() (Arguments... arguments)
        {
            if (act == nullptr || std::this_thread::get_id() != thread)
                return;

            const int error = errno;
            auto acting = std::move (act);
            acting (arguments...);
            act = std::move (acting);
            errno = error;
        }
    };

    Pause<std::function<void (int, const char*)>> afterRename;
    Pause<std::function<void (int)>> beforeMode;

    struct LookCount
    {
        std::atomic<int> looks { 0 };
        std::atomic<bool> counting { false };
        std::thread::id thread;
    } lookCount;

    struct SyncFailure
    {
        int error = 0;
        std::thread::id thread;
    } syncFailure;
}

FileCallPause::AfterRenameToAFreeName::AfterRenameToAFreeName (std::function<void (int, const char*)> act)
{
    afterRename = { std::move (act), std::this_thread::get_id() };
}

FileCallPause::AfterRenameToAFreeName::~AfterRenameToAFreeName() { afterRename = {}; }

FileCallPause::BeforeModeIsSet::BeforeModeIsSet (std::function<void (int)> act)
{
    beforeMode = { std::move (act), std::this_thread::get_id() };
}

FileCallPause::BeforeModeIsSet::~BeforeModeIsSet() { beforeMode = {}; }

FileCallPause::LooksCounted::LooksCounted()
{
    lookCount.thread = std::this_thread::get_id();
    lookCount.looks = 0;
    lookCount.counting = true;
}

FileCallPause::LooksCounted::~LooksCounted() { lookCount.counting = false; }

int FileCallPause::LooksCounted::count() const { return lookCount.looks; }

FileCallPause::SyncsFail::SyncsFail (int error)
{
    syncFailure = { error, std::this_thread::get_id() };
}

FileCallPause::SyncsFail::~SyncsFail() { syncFailure = {}; }

// A program linked with --wrap for these calls passes them here first; in any
// other the real ones stay unresolved (weak) and these are never called.
extern "C"
{
    int __real_renameat2 (int, const char*, int, const char*, unsigned) __attribute__ ((weak));
    int __real_fchmod (int, mode_t) __attribute__ ((weak));
    int __real_fsync (int) __attribute__ ((weak));
    int __real_fstatat (int, const char*, struct stat*, int) __attribute__ ((weak));

    int __wrap_renameat2 (int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
    {
        const int result = __real_renameat2 (fromFolder, from, toFolder, to, flags);

        if (result == 0 && (flags & RENAME_NOREPLACE) != 0)
            afterRename (toFolder, to);

        return result;
    }

    int __wrap_fchmod (int descriptor, mode_t mode)
    {
        beforeMode (descriptor);
        return __real_fchmod (descriptor, mode);
    }

    int __wrap_fsync (int descriptor)
    {
        if (syncFailure.error != 0 && std::this_thread::get_id() == syncFailure.thread)
        {
            errno = syncFailure.error;
            return -1;
        }

        return __real_fsync (descriptor);
    }

    int __wrap_fstatat (int folder, const char* name, struct stat* info, int flags)
    {
        if (lookCount.counting && std::this_thread::get_id() == lookCount.thread)
            ++lookCount.looks;

        return __real_fstatat (folder, name, info, flags);
    }
}
