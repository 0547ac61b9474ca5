#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// What a link in a kept file's place may name that is not a plain file.
enum class NodeKind { pipe, zeroDevice, socket, folder };

inline const char* nameOf (NodeKind kind)
{
    switch (kind)
    {
        case NodeKind::pipe:       return "pipe";
        case NodeKind::zeroDevice: return "zeroDevice";
        case NodeKind::socket:     return "socket";
        case NodeKind::folder:     return "folder";
    }

    return "";
}

// Such a thing, made in the test's own folder: never the machine's /dev. Any
// user makes a pipe, a socket or a folder; only a process that may make
// devices (root, outside a confined container) makes the zero device node. A
// pipe keeps its reading end open while the object lives, so bytes written
// into it stay there to be found, and a writer that opens it does not wait.
// Every opening of the node, or of anything in the folder, is seen: opening a
// device may be all it takes to make it act.
class NodeInTheWay
{
public:
    // Made in a folder of its own, which it makes.
    NodeInTheWay (NodeKind k, juce::File at) : kind (k), file (std::move (at))
    {
        if (! file.getParentDirectory().createDirectory() || make() != 0
             || (held = ::open (path(), O_PATH | O_NOFOLLOW | O_CLOEXEC)) < 0 || ::fstat (held, &asMade) != 0)
        {
            whyNot = juce::String ("no ") + nameOf (kind) + " can be made here by this user: "
                   + juce::String (std::strerror (errno));
            return;
        }

        made = true;

        if (kind == NodeKind::pipe)
            readingEnd = ::open (path(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

        opens = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);

        if (opens < 0 || ::inotify_add_watch (opens, path(), IN_OPEN) < 0)
            whyNot = "no watch can be kept on the opening of a " + juce::String (nameOf (kind)) + ": "
                   + juce::String (std::strerror (errno));

        namesBeside = namesInFolder();
    }

    ~NodeInTheWay()
    {
        if (opens >= 0)
            ::close (opens);

        if (readingEnd >= 0)
            ::close (readingEnd);

        if (held >= 0)
            ::close (held);

        // Not through the framework, which takes a socket for a folder.
        if (made && kind != NodeKind::folder)
            ::unlink (path());
        else if (made)
            file.deleteRecursively();
    }

    const juce::File& at() const noexcept { return file; }
    bool isMade() const noexcept          { return whyNot.isEmpty(); }

    // A file the test expects beside the node from now on (the user's own
    // waiting changes, in the user's own folder).
    void expectBeside (const juce::String& name) { namesBeside.insert (name); }
    const juce::String& whyNotMade() const noexcept { return whyNot; }

    // The same node stands at its name, of its kind and device numbers,
    // nothing opened it since the last look, and nothing was put in it (a
    // pipe holds no bytes, a folder no file) or beside it.
    ::testing::AssertionResult standsAsMade() const
    {
        if (openedSinceTheLastLook())
            return ::testing::AssertionFailure() << "the " << nameOf (kind) << " was opened";

        // The look into a folder opens it.
        const struct Forget { const NodeInTheWay& node; ~Forget() { node.openedSinceTheLastLook(); } } ownLook { *this };

        struct stat now;

        if (::lstat (path(), &now) != 0)
            return ::testing::AssertionFailure() << "the " << nameOf (kind) << " is gone";

        if (now.st_dev != asMade.st_dev || now.st_ino != asMade.st_ino
             || (now.st_mode & S_IFMT) != (asMade.st_mode & S_IFMT) || now.st_rdev != asMade.st_rdev)
            return ::testing::AssertionFailure() << "something else stands in the " << nameOf (kind) << "'s place";

        char byte;

        if (readingEnd >= 0 && ::read (readingEnd, &byte, 1) > 0)
            return ::testing::AssertionFailure() << "bytes were written into the pipe";

        if (kind == NodeKind::folder && file.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") > 0)
            return ::testing::AssertionFailure() << "something was put in the folder";

        if (namesInFolder() != namesBeside)
            return ::testing::AssertionFailure() << "something was put beside the " << nameOf (kind);

        return ::testing::AssertionSuccess();
    }

private:
    const char* path() const { return file.getFullPathName().toRawUTF8(); }

    int make() const
    {
        switch (kind)
        {
            case NodeKind::pipe:       return ::mkfifo (path(), 0600);
            case NodeKind::zeroDevice: return ::mknod (path(), S_IFCHR | 0666, ::makedev (1, 5));
            case NodeKind::socket:     return ::mknod (path(), S_IFSOCK | 0600, 0);
            case NodeKind::folder:     return ::mkdir (path(), 0700);
        }

        return -1;
    }

    bool openedSinceTheLastLook() const
    {
        alignas (inotify_event) char events[4096];
        bool opened = false;

        for (ssize_t got; (got = ::read (opens, events, sizeof (events))) > 0;)
            for (ssize_t at = 0; at < got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (events + at);
                opened = opened || (event->mask & IN_OPEN) != 0;
                at += (ssize_t) (sizeof (inotify_event) + event->len);
            }

        return opened;
    }

    std::set<juce::String> namesInFolder() const
    {
        std::set<juce::String> names;

        // Hidden names too: a temporary or a lock file would be one.
        for (const auto& entry : juce::RangedDirectoryIterator (file.getParentDirectory(), false, "*",
                                                                juce::File::findFilesAndDirectories))
            names.insert (entry.getFile().getFileName());

        return names;
    }

    const NodeKind kind;
    const juce::File file;
    struct stat asMade {};
    // Held open, so that no other node can take its number: the number, the
    // kind and the device numbers then tell it from anything put in its place.
    int held = -1;
    int readingEnd = -1;
    int opens = -1;         // the watch on its opening
    bool made = false;
    juce::String whyNot;
    std::set<juce::String> namesBeside;

    JUCE_DECLARE_NON_COPYABLE (NodeInTheWay)
};

// Skips the running test, with the reason, where the node cannot be made.
#define SKIP_UNLESS_MADE(node)      \
    if (! (node).isMade())          \
        GTEST_SKIP() << (node).whyNotMade()

// Names the instances of a test over node kinds.
inline std::string nodeKindName (const ::testing::TestParamInfo<NodeKind>& info)
{
    return nameOf (info.param);
}

// Every kind of node; the zero device's instance skips where it cannot be made.
#define ALL_NODE_KINDS ::testing::Values (NodeKind::pipe, NodeKind::zeroDevice, NodeKind::socket, NodeKind::folder)
