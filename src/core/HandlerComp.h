#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Never shown: its broadcaster tells the processor that parameter changes wait
// for the host.
class HandlerComp : public juce::Component,
                    public juce::ChangeBroadcaster
{
};
