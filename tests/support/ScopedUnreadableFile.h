#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

// A file the calling thread cannot read while the object lives: its mode
// gives no one the right to read it, and the thread lays down the rights by
// which root reads every file anyway (its effective set only, so they come
// back afterwards). Works for root as for any other user, which is how tests
// run here and in CI. Only the calling thread is affected.
class ScopedUnreadableFile
{
public:
    explicit ScopedUnreadableFile (juce::File f) : file (std::move (f))
    {
        struct stat info;

        if (::stat (path(), &info) == 0)
            oldMode = info.st_mode & 07777;

        ::chmod (path(), 0);
        overridesDropped = setReadOverrides (false);
    }

    ~ScopedUnreadableFile()
    {
        if (overridesDropped)
            setReadOverrides (true);

        ::chmod (path(), oldMode);
    }

    // Whether an open for reading now fails, as it would for the instance.
    bool denies() const
    {
        const int descriptor = ::open (path(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);

        if (descriptor < 0)
            return errno == EACCES;

        ::close (descriptor);
        return false;
    }

private:
    const char* path() const { return file.getFullPathName().toRawUTF8(); }

    // Adds or removes the rights to read any file and search any folder in
    // the thread's effective set; whether the set could be changed.
    static bool setReadOverrides (bool on)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};

        if (::syscall (SYS_capget, &header, data) != 0)
            return false;

        const __u32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective = on ? (data[0].effective | (overrides & data[0].permitted))
                               : (data[0].effective & ~overrides);
        return ::syscall (SYS_capset, &header, data) == 0;
    }

    const juce::File file;
    mode_t oldMode = 0644;
    bool overridesDropped = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedUnreadableFile)
};
