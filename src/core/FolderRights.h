#pragma once

#include <sys/stat.h>

// Which classes of user a folder's mode lets make files in it, and so remove
// and replace them (the sticky bit aside): writing and searching both.
namespace FolderRights
{
    inline bool lets (const struct stat& folder, mode_t writeAndSearch)
    {
        return (folder.st_mode & writeAndSearch) == writeAndSearch;
    }

    inline bool ownerMakesFiles (const struct stat& folder)  { return lets (folder, S_IWUSR | S_IXUSR); }
    inline bool groupMakesFiles (const struct stat& folder)  { return lets (folder, S_IWGRP | S_IXGRP); }
    inline bool anyoneMakesFiles (const struct stat& folder) { return lets (folder, S_IWOTH | S_IXOTH); }
}
