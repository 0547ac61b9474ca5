#pragma once

#include <juce_core/juce_core.h>

// Points HOME at a fresh folder for the life of the object, so that the
// plug-in's folder ("Velmar ZT6" beside ~/.config) is a private one.
class ScopedTempHome
{
public:
    ScopedTempHome();
    ~ScopedTempHome();

    juce::File home() const { return folder; }
    juce::File pluginFolder() const { return folder.getChildFile ("Velmar ZT6"); }
    juce::File pluginFile (const juce::String& name) const { return pluginFolder().getChildFile (name); }

private:
    juce::File folder;
    juce::String previousHome;
    bool hadHome = false;
};
