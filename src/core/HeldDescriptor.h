#pragma once

#include <cerrno>
#include <utility>
#include <unistd.h>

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
