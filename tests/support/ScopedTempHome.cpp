/*
 * Swaps HOME for a fresh temporary folder and back, and unsets XDG_CONFIG_HOME so configuration
 * paths follow HOME.
 */
#include "support/ScopedTempHome.h"

#include <cstdlib>

ScopedTempHome::ScopedTempHome()
    : folder (juce::File::createTempFile ("zt6home"))
{
    folder.createDirectory();

    if (const char* home = std::getenv ("HOME"))
    {
        hadHome = true;
        previousHome = home;
    }

    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
}

ScopedTempHome::~ScopedTempHome()
{
    if (hadHome)
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");

    // The folder goes with everything written into it.
    folder.deleteRecursively();
}
