#pragma once

#include <gtest/gtest.h>

#include "core/HeldDescriptor.h"

// Whether the walk to a file holds a folder on the way that the user may pass
// through but not list (0711, 2330): where a descriptor names a folder
// without opening it (O_PATH), or where the system opens a folder for
// passing through alone (O_SEARCH, O_EXEC, as macOS does). Linux built to
// walk by name has neither, and opens each folder it holds for reading.
#if ZT6_NAMES_BY_DESCRIPTOR || defined (O_SEARCH) || defined (O_EXEC)
 #define ZT6_HOLDS_UNLISTABLE_FOLDERS 1
#else
 #define ZT6_HOLDS_UNLISTABLE_FOLDERS 0
#endif

#define WHY_NO_UNLISTABLE_FOLDER_IS_HELD                                                              \
    "this build walks by name where the system has no open for passing through alone (O_SEARCH, "     \
    "O_EXEC): it holds a folder by opening it for reading, which a folder the user may not list refuses"

#define SKIP_UNLESS_UNLISTABLE_FOLDERS_ARE_HELD()                                                     \
    if (! ZT6_HOLDS_UNLISTABLE_FOLDERS)                                                               \
        GTEST_SKIP() << WHY_NO_UNLISTABLE_FOLDER_IS_HELD
