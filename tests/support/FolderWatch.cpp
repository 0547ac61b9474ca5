/*
 * Watches one folder through a non-blocking inotify queue. namesTouched drains the queued events
 * into a set that keeps growing across calls, and returns when nothing is left. If inotify fails,
 * the read fails at once and the set stays empty.
 */
#include "support/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::FolderWatch (const juce::File& folder)
    : queue (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
{
    if (queue >= 0)
        watch = ::inotify_add_watch (queue, folder.getFullPathName().toRawUTF8(),
                                     IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE);
}

FolderWatch::~FolderWatch()
{
    if (queue >= 0)
        ::close (queue);
}

std::set<juce::String> FolderWatch::namesTouched()
{
    alignas (inotify_event) char events[64 * 1024];

    for (;;)
    {
        const auto got = ::read (queue, events, sizeof (events));

        if (got <= 0)
            return touched;

        for (auto* at = events; at < events + got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*> (at);

            // An event of the folder itself (a listing opens it) holds no name.
            if (event->len > 0)
                touched.insert (juce::String::fromUTF8 (event->name));

            // Each record is the fixed header followed by `len` bytes of padded name.
            at += sizeof (inotify_event) + event->len;
        }
    }
}
