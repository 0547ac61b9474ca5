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
    diskFull,      // no room is left on the disk
    tooLarge,      // larger than what reads it can hold, or than the file system lets it grow
    largerThanItsReaders, // what was to be written is larger than the plug-in reads such a file: nothing was written
    lockNameTaken, // another user's file that this user may not open holds the name of the writers' lock
    lockNotAFile,  // something that is not a plain file (a folder, a pipe, a link) holds the name of the writers' lock
    lockShut,      // a file of this user's own at the name of the writers' lock lets no one open it, and could not be opened up
    lockNotALockFile, // a file that holds bytes (no lock file holds any), whoever's, holds the name of the writers' lock
    lockHeld,      // another writer held the writers' lock all the while a writer may wait
    nameTooLong,   // a name on the way is longer than its file system takes
    changedMeanwhile,   // something else took a name the plug-in was making a file at beside it, or moved away
                        // what it had just made or looked at there
    notUsersOwnFolder,  // the folder that would keep the user's waiting changes is not theirs alone
    namesUsedUp,        // every numbered name beside the file (for a backup) is taken
    diskFailed,         // the disk failed to read or write, or its file system is damaged
    networkLost,        // a network file system lost track of the file or its folder
    networkUnreachable, // the network, or the computer that holds a network file system, does not answer
    disconnected,       // the file system is no longer connected (a network share, or one a program provides, that ended)
    diskRemoved,        // the disk (a card, a disc) was taken out
    remoteFailed,       // the computer or program that provides the file system failed at the call
    lockUnavailable,    // the system had no lock to give the file (a network file system's lock service is missing)
    keyMissing,         // the key that unlocks the file's encrypted folder, or its network file system, is missing or ran out
    inUse,              // the system or another program holds it in a way that lets no other use it (a mount, a lease)
    tooManyOpen,        // the program or the system holds as many files open as it may
    outOfMemory,        // the system had no memory left for the call
    interrupted,        // a signal, or the system, broke the call off
    nameNotAllowed,     // the file system does not allow the name (characters it does not take)
    tooManyLinks,       // the file system allows no more links to the file, or folders in its folder
    otherDisk,          // a move would have to take the file to another file system
    unsupported,        // the file system cannot do what the call asks
    quotaFull,          // the user's share of the disk is used up
    shorterThanItsSize, // it held fewer bytes than its size said as it was read (cut short meanwhile)
    failed              // anything else the system refused, that no cause above names (a fault of the plug-in's own)
};

// The problem a failed system call's errno names.
FileProblem problemOf (int error) noexcept;
