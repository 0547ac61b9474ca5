#pragma once

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

#include <juce_core/juce_core.h>

#include "core/FileProblem.h"
#include "core/HeldDescriptor.h"

// One way to reach a file, taken by every reader and writer of the plug-in.
//
// A path is resolved once, name by name from the root, each folder held open
// by a descriptor that names that folder and nothing else (O_PATH where the
// system has it; elsewhere opened for passing through where the system can).
// Each symbolic link met is looked at through a descriptor of the link itself
// (elsewhere looked at again after its reading, and read again if it changed
// meanwhile) and judged on who owns what, never on a folder's mode, which its
// owner may change at any moment: a link this user or root owns is followed;
// another user's only where what it leads to, once its names are taken, is
// that user's folder or a name in one (for a name not there yet, on the way
// or at the end, the folder that would hold it, judged before anything is
// made there), so that it never leads from what that user controls to what
// someone else owns. It is judged by what no write changes: a write makes
// the file its writer's, so the file's own owner decides nothing; a plain
// file there with another name too, which may be anyone's file, is refused.
// Every link on the way and at the last name is judged so, and a link that
// leads through another is judged on where the walk ends up; a link refused
// is told as one another user could have planted, and a loop of links as
// such. What comes back is the open folder that holds the last name, and that
// name, which is never a link the walk followed.
//
// Every act then happens relative to that folder and never through the path
// again: a read opens what stands at the name without following a link, asks
// the descriptor whether it is a plain file and reads that descriptor; a write
// makes its temporary there exclusively, born readable by its owner alone, and
// renames it over the name; a lock, a claim and a backup act on names in
// that folder. Another user who swaps a folder or a link on the path after the
// walk changes nothing the act reaches: the act reaches what the walk judged,
// or fails and says why.
class ReachedFile
{
public:
    // Whether the walk makes the folders on the way that are missing, as a
    // writer does.
    enum class Folders { mustExist, madeWhenMissing };

    // Whether a link at the last name is followed (to the file it names), or
    // the last name is taken as it stands in the folder that holds it.
    enum class LastName { followed, asNamed };

    static ReachedFile reach (const juce::File& path, Folders folders = Folders::mustExist,
                              LastName lastName = LastName::followed);

    ReachedFile() = default;

    bool isReached() const noexcept { return folderHeld != nullptr; }

    // Why the walk did not reach the folder (none once it did).
    FileProblem problem() const noexcept { return whyNot; }

    // A link the walk refused (plantedLink): where it stands, and whose it
    // is, for the user to be told who may remove it.
    struct RefusedLink
    {
        juce::File path;
        uid_t owner = 0;
    };

    const std::optional<RefusedLink>& refusedLink() const noexcept { return refused; }

    // The folder that holds the name, and the name: for the *at calls.
    int folder() const noexcept { return folderHeld != nullptr ? folderHeld->get() : -1; }
    const char* name() const noexcept { return lastName.c_str(); }

    // The path the walk found, links followed: to name the file to the user.
    juce::File path() const;

    // Another name in the same folder, reached through the same descriptor.
    ReachedFile sibling (const juce::String& name) const;

    // What stood at the name at one look, a link not followed: the one way
    // the plug-in asks what stands at a name.
    struct Look
    {
        int error = ENOENT;   // 0 where something stood there, else the system's errno
        struct stat info {};

        // Nothing stood there (nor was the name's folder reached).
        bool isFree() const noexcept { return error == ENOENT; }

        // Anything at all stood there, a link that leads nowhere too.
        bool isTaken() const noexcept { return error == 0; }

        // Something that is not a folder stood there.
        bool isFile() const noexcept { return isTaken() && ! S_ISDIR (info.st_mode); }

        bool isPlainFile() const noexcept { return isTaken() && S_ISREG (info.st_mode); }
        bool isLink() const noexcept { return isTaken() && S_ISLNK (info.st_mode); }
        bool isFolder() const noexcept { return isTaken() && S_ISDIR (info.st_mode); }

        // It is the very file `other` describes (a descriptor's fstat, say).
        bool isSameFileAs (const struct stat& other) const noexcept
        {
            return isTaken() && info.st_dev == other.st_dev && info.st_ino == other.st_ino;
        }
    };

    Look look() const noexcept;

    // The names in the folder; nothing where this user may not list it.
    std::optional<juce::StringArray> namesInFolder() const;

    // The folder that holds the name was removed since it was reached (or
    // none was reached): what the descriptor holds is no longer anywhere.
    bool folderIsRemoved() const noexcept;

private:
    std::shared_ptr<const HeldDescriptor> folderHeld;
    std::string folderPath;   // "" for the root
    std::string lastName;
    FileProblem whyNot = FileProblem::missing;
    std::optional<RefusedLink> refused;
};

// Whether the walk that reached `a` and the one that reached `b` found one
// and the same file standing there.
bool reachSameFile (const ReachedFile& a, const ReachedFile& b);

// Whether both were reached in one and the same folder.
bool reachSameFolder (const ReachedFile& a, const ReachedFile& b);
