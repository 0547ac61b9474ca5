#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/HostClassification.h"
#include "support/ToolRun.h"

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

namespace
{
    constexpr const char* runAsRecognisedHost = "ZT6_RUN_AS_RECOGNISED_HOST";
}

// Each process classifies the program that runs it: this test program is not
// the recognised host, and the same program started under the recognised
// host's file name (a hard link or a copy, which keeps the name it was
// started by) is.
TEST (HostClassification, IsDecidedOncePerProcessFromTheRunningProgram)
{
    if (std::getenv (runAsRecognisedHost) != nullptr)
    {
        EXPECT_TRUE (hostIsLogicForThisProcess());
        EXPECT_TRUE (hostIsLogicForThisProcess());
        return;
    }

    EXPECT_FALSE (hostIsLogicForThisProcess());

    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto disguised = folder.getFile().getChildFile ("Logic Pro X");
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName().toStdString();
    std::error_code error;
    std::filesystem::create_hard_link (program, disguised.getFullPathName().toStdString(), error);

    // A user may not link a program that another user (root, who built it) owns: a copy does as well.
    if (error)
        std::filesystem::copy_file (program, disguised.getFullPathName().toStdString(), error);

    ASSERT_FALSE (error) << error.message();

    setenv (runAsRecognisedHost, "1", 1);
    const ToolRun run ({ disguised.getFullPathName(),
                         "--gtest_filter=HostClassification.IsDecidedOncePerProcessFromTheRunningProgram" });
    unsetenv (runAsRecognisedHost);
    folder.getFile().deleteRecursively();

    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("[  PASSED  ] 1 test")) << run.output;
}
