#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// A second user of the machine, for a test that root runs: a process forked
// from the test takes the user's ids (a user and a group no account holds)
// and runs a part of the test there, as a second user of shared files would.
class OtherUser
{
public:
    // Only root can give a process another user's ids.
    static bool canBeMade();

    OtherUser();

    // Gives a folder to the user's group with this mode (03770: all of the
    // group may create files in it, each removes only its own), and lets every
    // user through the folder that holds it.
    bool shareFolder (const juce::File& folder, int mode) const;

    // The user owns the file, in its group, with this mode.
    bool owns (const juce::File& file, int mode) const;

    // Runs the part in a process of this user, with the umask 002 of a shared
    // folder's users: what it returned, or what went wrong.
    juce::String run (const std::function<juce::String()>& part) const;

private:
    uid_t user;
    gid_t group;
};

#define SKIP_UNLESS_ANOTHER_USER_CAN_BE_MADE()                                                       \
    if (! OtherUser::canBeMade())                                                                    \
        GTEST_SKIP() << "a second user's process needs root, which gives it that user's ids"
