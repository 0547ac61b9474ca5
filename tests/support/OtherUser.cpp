#include "support/OtherUser.h"

#include "support/ChildAsUser.h"

#include <sys/stat.h>

namespace
{
    // Longer than any part takes; a part that hangs (a lock a thread of the
    // test held at the fork) is ended and told rather than waited on.
    constexpr int partMilliseconds = 60000;
}

bool OtherUser::canBeMade()
{
    return ::geteuid() == 0;
}

OtherUser::OtherUser() : user (idsOfNoOne (1).front()), group (user) {}

bool OtherUser::shareFolder (const juce::File& folder, int mode) const
{
    const auto above = folder.getParentDirectory().getFullPathName();
    const auto path = folder.getFullPathName();
    return ::chmod (above.toRawUTF8(), 0755) == 0 && ::chown (path.toRawUTF8(), 0, group) == 0
        && ::chmod (path.toRawUTF8(), (mode_t) mode) == 0;
}

bool OtherUser::owns (const juce::File& file, int mode) const
{
    const auto path = file.getFullPathName();
    return ::chown (path.toRawUTF8(), user, group) == 0 && ::chmod (path.toRawUTF8(), (mode_t) mode) == 0;
}

juce::String OtherUser::run (const std::function<juce::String()>& part) const
{
    ChildAsUser child (part, UserIdentity { user, group, { group }, 002 });

    if (! child.started())
        return "no process";

    return child.finish (partMilliseconds) == -1 ? juce::String ("the other user's process hung") : child.output();
}
