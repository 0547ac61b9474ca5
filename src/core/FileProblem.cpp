#include "core/FileProblem.h"

#include <cerrno>

// What each call on a file (an open, a look, a move, a link, a removal, a
// folder made, a read, a write, a flush, a lock) can say, where the plug-in's
// own calls can meet it, network file systems and those a program provides
// (FUSE) too. EEXIST: each name the plug-in makes a file at, it found free a
// moment before. ENOTEMPTY: a file moved over a folder. EINVAL: the plug-in
// asks nothing a file system refuses as invalid but a name. What is left
// (EBADF, EFAULT...) only a fault of the plug-in's own gives.
FileProblem problemOf (int error) noexcept
{
    switch (error)
    {
        case 0:         return FileProblem::none;
        case ENOENT:
        case ENOTDIR:   return FileProblem::missing;
        case EISDIR:
        case ENXIO:
        case ENODEV:
        case ENOTEMPTY: return FileProblem::notAFile;
        case ELOOP:     return FileProblem::linkLoop;
        case EACCES:
        case EPERM:     return FileProblem::denied;
        case EROFS:     return FileProblem::readOnly;
        case ENOSPC:    return FileProblem::diskFull;
        case EDQUOT:    return FileProblem::quotaFull;
        case EFBIG:
        case EOVERFLOW: return FileProblem::tooLarge;
        case ENAMETOOLONG: return FileProblem::nameTooLong;
        case EEXIST:    return FileProblem::changedMeanwhile;
        case EIO:
       #ifdef EUCLEAN
        case EUCLEAN:
       #endif
        case EBADMSG:   return FileProblem::diskFailed;
        case ESTALE:    return FileProblem::networkLost;
        case ETIMEDOUT:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ENETDOWN:
        case ENETUNREACH:
        case ENETRESET:
        case ECONNREFUSED:
        case ECONNRESET:
        case ECONNABORTED:
       #ifdef ENOLINK
        case ENOLINK:
       #endif
       #ifdef ECOMM
        case ECOMM:
       #endif
                        return FileProblem::networkUnreachable;
        case ENOTCONN:
        case ESHUTDOWN: return FileProblem::disconnected;
       #ifdef ENOMEDIUM
        case ENOMEDIUM: return FileProblem::diskRemoved;
       #endif
       #ifdef EREMOTEIO
        case EREMOTEIO:
       #endif
        case EPROTO:    return FileProblem::remoteFailed;
        case ENOLCK:    return FileProblem::lockUnavailable;
       #ifdef ENOKEY
        case ENOKEY:
       #endif
       #ifdef EKEYEXPIRED
        case EKEYEXPIRED:
       #endif
       #ifdef EKEYREVOKED
        case EKEYREVOKED:
       #endif
       #ifdef EKEYREJECTED
        case EKEYREJECTED:
       #endif
                        return FileProblem::keyMissing;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
       #if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
       #endif
                        return FileProblem::inUse;
        case EMFILE:
        case ENFILE:    return FileProblem::tooManyOpen;
        case ENOMEM:    return FileProblem::outOfMemory;
        case EINTR:
        case ECANCELED: return FileProblem::interrupted;
        case EINVAL:
        case EILSEQ:    return FileProblem::nameNotAllowed;
        case EMLINK:    return FileProblem::tooManyLinks;
        case EXDEV:     return FileProblem::otherDisk;
        case ENOSYS:
        case ENOTSUP:
       #if EOPNOTSUPP != ENOTSUP
        case EOPNOTSUPP:
       #endif
                        return FileProblem::unsupported;
        default:        return FileProblem::failed;
    }
}
