#include <gtest/gtest.h>

#include "support/AssertionsFailTheTest.h"
#include "support/BareXServer.h"

// The program plays a host: its main thread is the host's own, and nothing
// here starts the framework's message loop. The plug-in's wrapper does that
// itself, on a thread of its own, as it does in any host that loads it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const WindowManagerAtoms windowManagerAtoms;
    passOverVanishedWindowsInTreeQueries();

    AssertionsFailTheTest logger;
    juce::Logger::setCurrentLogger (&logger);
    const int result = RUN_ALL_TESTS();
    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
