#include <gtest/gtest.h>

#include "core/HostClassification.h"

TEST (HostClassification, OnlyTheRecognisedHostByItsFileName)
{
    const std::pair<const char*, bool> cases[] =
    {
        { "/Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", true },
        { "/Applications/Logic Pro.app/Contents/MacOS/Logic Pro",     true },
        { "/Applications/logic.app/Contents/MacOS/logic",             false },   // case matters
        { "/Applications/Live 8.app/Contents/MacOS/Logic",            false },   // old Live on the path
        { "/Applications/LIVE 7.1/Logic",                             false },
        { "/Applications/Ableton/Live Logic",                         false },   // "Live" in the file name
        { "/Applications/Adobe Premiere Logic",                       false },
        { "/usr/bin/Logic/reaper",                                    false },   // only the file name counts
        { "/usr/bin/reaper",                                          false },
        { "",                                                         false },
    };

    for (auto& [path, isLogic] : cases)
        EXPECT_EQ (isLogicHostPath (path), isLogic) << path;
}

TEST (HostClassification, IsDecidedOncePerProcess)
{
    EXPECT_EQ (hostIsLogicForThisProcess(), hostIsLogicForThisProcess());
    EXPECT_FALSE (hostIsLogicForThisProcess());
}
