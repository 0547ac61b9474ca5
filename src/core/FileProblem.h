#pragma once

// Why a file could not be reached, read or written, from what the system
// said (errno) or what the plug-in found there.
enum class FileProblem
{
    none,
    missing,       // nothing stands at the name, or a folder on the way is missing
    notAFile,      // a folder, a pipe, a device or a socket stands there, or where its links lead
    plantedLink,   // the way leads through a link another user could have put there
    linkLoop,      // the links on the way lead round, or are too many to follow
    denied,        // this user's rights do not let it
    readOnly,      // the file system may not be written
    diskFull,      // no room is left on the disk, or in the user's share of it
    tooLarge,      // larger than what reads it can hold, or than the file system lets it grow
    lockNameTaken, // another user's file that this user may not open holds the name of the writers' lock
    lockNotAFile,  // something that is not a plain file (a folder, a pipe, a link) holds the name of the writers' lock
    lockShut,      // a file of this user's own at the name of the writers' lock lets no one open it, and could not be opened up
    lockNotALockFile, // a file that holds bytes (no lock file holds any), whoever's, holds the name of the writers' lock
    lockHeld,      // another writer held the writers' lock all the while a writer may wait
    nameTooLong,   // a name on the way is longer than its file system takes
    failed         // anything else the system refused (a failing disk...)
};

// The problem a failed system call's errno names.
FileProblem problemOf (int error) noexcept;
