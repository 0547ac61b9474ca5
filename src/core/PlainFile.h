#pragma once

#include <sys/stat.h>

#include "core/ReachedFile.h"

// A plain file opened at a reached name: the one place that asks whether
// what stands there is a plain file. The question is asked of a descriptor
// that names what stands at the name without opening it, and that very file
// is then opened for the access asked: never a device (which an open may set
// going), never a pipe (which an open may wait on), never a link, and never a
// file put at the name between the look and the open.
struct PlainFile
{
    HeldDescriptor descriptor;
    HeldDescriptor looked;                        // names what was looked at, where the system can (O_PATH)
    struct stat info {};                          // what stands at the name, when it could be looked at
    FileProblem problem = FileProblem::none;      // why none was opened

    bool isOpen() const noexcept { return descriptor.isOpen(); }

    // A folder stands at the name.
    bool isFolder() const noexcept { return problem == FileProblem::notAFile && S_ISDIR (info.st_mode); }

    // `access`: O_RDONLY or O_RDWR.
    static PlainFile open (const ReachedFile& reached, int access);
};
