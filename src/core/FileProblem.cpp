#include "core/FileProblem.h"

#include <cerrno>

FileProblem problemOf (int error) noexcept
{
    switch (error)
    {
        case 0:       return FileProblem::none;
        case ENOENT:
        case ENOTDIR: return FileProblem::missing;
        case EISDIR:
        case ENXIO:
        case ENODEV:  return FileProblem::notAFile;
        case ELOOP:   return FileProblem::linkLoop;
        case EACCES:
        case EPERM:   return FileProblem::denied;
        case EROFS:   return FileProblem::readOnly;
        case ENOSPC:
        case EDQUOT:  return FileProblem::diskFull;
        case EFBIG:   return FileProblem::tooLarge;
        case ENAMETOOLONG: return FileProblem::nameTooLong;
        default:      return FileProblem::failed;
    }
}
