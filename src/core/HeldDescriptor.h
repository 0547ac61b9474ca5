#pragma once

#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

// Whether a descriptor can name a file or a folder without opening it
// (O_PATH), so that what was looked at is what is then acted on. Where it
// cannot (macOS), or in a build made to walk by name (ZT6_WALK_BY_NAME, so
// that Linux builds and tests that branch too), files are named again by
// their names, and each look is checked against the one before.
#if defined (O_PATH) && ! defined (ZT6_WALK_BY_NAME)
 #define ZT6_NAMES_BY_DESCRIPTOR 1
#else
 #define ZT6_NAMES_BY_DESCRIPTOR 0
#endif

// A file descriptor this object alone closes: none when negative.
class HeldDescriptor
{
public:
    HeldDescriptor() noexcept = default;
    explicit HeldDescriptor (int opened) noexcept : descriptor (opened) {}
    ~HeldDescriptor() { reset(); }

    HeldDescriptor (HeldDescriptor&& other) noexcept : descriptor (std::exchange (other.descriptor, -1)) {}

    HeldDescriptor& operator= (HeldDescriptor&& other) noexcept
    {
        if (this != &other)
            reset (std::exchange (other.descriptor, -1));

        return *this;
    }

    HeldDescriptor (const HeldDescriptor&) = delete;
    HeldDescriptor& operator= (const HeldDescriptor&) = delete;

    int get() const noexcept { return descriptor; }
    bool isOpen() const noexcept { return descriptor >= 0; }

    // Closes what is held and holds the other descriptor instead. The
    // system's own error is kept: a caller reads errno after a failed open.
    void reset (int opened = -1) noexcept
    {
        if (descriptor >= 0)
        {
            const int error = errno;
            ::close (descriptor);
            errno = error;
        }

        descriptor = opened;
    }

    // Closes it now: whether the system took the close without an error
    // (a write a file system finishes only then may fail there).
    bool close() noexcept
    {
        const bool closed = descriptor < 0 || ::close (descriptor) == 0;
        descriptor = -1;
        return closed;
    }

private:
    int descriptor = -1;
};
