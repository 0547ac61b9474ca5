#pragma once

#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "support/ProcessorRig.h"
#include "support/SettledTraffic.h"

// A plug-in instance on the simulated instrument's machine with its window
// open, as the host opens it (not on the desktop). By default the window is
// not the instance's first, so no About box lies over it.
struct EditorRig : ProcessorRig
{
    enum class Opening { first, later };

    explicit EditorRig (Opening opening = Opening::later)
    {
        controller().splashShown = opening == Opening::later;
        editor.reset (processor->createEditor());
    }

    ~EditorRig() { editor.reset(); }

    VelmarAudioProcessorEditor& window() { return dynamic_cast<VelmarAudioProcessorEditor&> (*editor); }
    MainComp& content() { return *window().mainComp; }

    // What the message thread would do next: take every word queued for the editor.
    void drain() { content().handleUpdateNowIfNeeded(); }

    // What the opening of the window set going has run its course: the identity
    // request is answered, what the answer makes the plug-in send has reached
    // the instrument, and the words it left for the editor are taken, as the
    // window's wake check and the content's update take them. False on time-out.
    bool settleOpening (int timeoutMilliseconds = 10000)
    {
        if (! settleTraffic (instrument, *controller().ports, timeoutMilliseconds))
            return false;

        controller().wakeEditorIfMarked();
        drain();
        return true;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
