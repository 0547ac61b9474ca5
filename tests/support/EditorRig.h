#pragma once

#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "support/ProcessorRig.h"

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

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
