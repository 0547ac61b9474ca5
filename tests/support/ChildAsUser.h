#pragma once

#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

#include <juce_core/juce_core.h>

// Who a child process runs as: numeric ids, which need no entry in the
// system's lists of users and groups, so nothing is left to remove.
struct UserIdentity
{
    uid_t uid;
    gid_t gid;                   // the user's own group
    std::vector<gid_t> groups;   // the groups it is a member of besides
    mode_t umask;
};

// Ids that no user and no group of this machine has, from `count` on: for
// users and groups that live only as long as a test.
std::vector<uid_t> idsOfNoOne (int count);

// Whether a user that is neither the owner nor in the group of any of them
// may reach the path through every folder above it.
bool reachableByAnyone (const juce::File& path);

// A program run in a process of its own, as the given user when one is given
// (which only root may ask), its standard output and error read into one
// text. Runs at once from the construction; a child still running when the
// object goes is killed.
class ChildAsUser
{
public:
    explicit ChildAsUser (const juce::StringArray& arguments, std::optional<UserIdentity> as = {});

    // A part of the test itself, run in the forked process as the user: the
    // text it returns is the child's output.
    ChildAsUser (const std::function<juce::String()>& part, const UserIdentity& as);
    ~ChildAsUser();

    bool started() const noexcept { return pid > 0; }

    // Reads the output to its end and waits for the child to end, killing it
    // when it has not within the wait: its exit code, or -1 when it did not
    // exit of its own, or could not be run at all.
    int finish (int waitMilliseconds);

    const juce::String& output() const noexcept { return text; }

private:
    // Forks; the child sends what it outputs into the pipe it is given and
    // never returns.
    void start (const std::function<void (int output)>& child);

    pid_t pid = -1;
    int reading = -1;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE (ChildAsUser)
};
