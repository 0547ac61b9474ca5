#include "FuzzSupport.h"

#include <cstdlib>
#include <juce_events/juce_events.h>

void prepareFuzzingEnvironment()
{
    static const auto home = []
    {
        auto folder = juce::File::createTempFile ("zt6fuzz");
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
        return folder;
    }();

    static juce::ScopedJuceInitialiser_GUI framework;
    juce::ignoreUnused (home);
}
