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

    // The framework keeps a static list of objects to delete at shutdown, made on
    // first use. Made now, it outlives the initialiser below, whose shutdown
    // walks it; made later (by the plug-in's picture cache) it would be gone by then.
    juce::DeletedAtShutdown::deleteAll();
    static juce::ScopedJuceInitialiser_GUI framework;
    juce::ignoreUnused (home);
}
