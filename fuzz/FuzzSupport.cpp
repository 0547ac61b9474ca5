#include "FuzzSupport.h"

#include <cstdlib>
#include <juce_events/juce_events.h>

namespace
{
    std::vector<std::function<void()>>& endingsBeforeTheFramework()
    {
        static std::vector<std::function<void()>> endings;
        return endings;
    }
}

void endBeforeTheFramework (std::function<void()> ending)
{
    endingsBeforeTheFramework().push_back (std::move (ending));
}

void prepareFuzzingEnvironment()
{
    static const auto home = []
    {
        static const auto folder = juce::File::createTempFile ("zt6fuzz");
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");

        // Registered before any instance a fuzzer keeps in a static, so that it
        // runs after that instance has written its files there at its end.
        std::atexit ([] { folder.deleteRecursively(); });

        // The framework keeps a static list of objects to delete at shutdown, made on
        // first use. Made now, it outlives the initialiser below, whose shutdown
        // walks it; made later (by the plug-in's picture cache) it would be gone by then.
        juce::DeletedAtShutdown::deleteAll();

        // So with the framework's record of which thread is which: made now, it
        // outlives the instance a fuzzer keeps in a static, whose end asks
        // which thread it runs on; made later, it would be gone by then.
        juce::ignoreUnused (juce::Thread::getCurrentThread());
        return folder;
    }();

    static juce::ScopedJuceInitialiser_GUI framework;
    juce::ignoreUnused (home);

    // The first input makes the framework's singletons (desktop, fonts, timers)
    // and, with them, the counters its leak check keeps per class. Deleted from
    // here on the way out, they go before those counters, so the check reports
    // no leak; a handler registered earlier would run after the counters are gone.
    static int calls = 0;

    if (++calls == 2)
        std::atexit ([]
        {
            auto& endings = endingsBeforeTheFramework();

            for (auto ending = endings.rbegin(); ending != endings.rend(); ++ending)
                (*ending)();

            endings.clear();
            juce::DeletedAtShutdown::deleteAll();
        });
}
