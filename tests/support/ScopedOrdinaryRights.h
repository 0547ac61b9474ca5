#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While the object lives, the calling thread lays down the rights by which
// root reads, writes and searches every file and folder whatever its mode
// (its effective set only, so they come back afterwards): the thread meets
// modes as an ordinary user does. Only the calling thread is affected; for
// any other user it changes nothing.
class ScopedOrdinaryRights
{
public:
    ScopedOrdinaryRights() : dropped (setOverrides (false)) {}

    ~ScopedOrdinaryRights()
    {
        if (dropped)
            setOverrides (true);
    }

private:
    // Adds or removes the rights in the thread's effective set; whether the
    // set could be changed.
    static bool setOverrides (bool on)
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

    const bool dropped;

    ScopedOrdinaryRights (const ScopedOrdinaryRights&) = delete;
    ScopedOrdinaryRights& operator= (const ScopedOrdinaryRights&) = delete;
};
