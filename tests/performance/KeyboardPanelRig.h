#pragma once

#include <gtest/gtest.h>

#include "performance/KeyBrd.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

// The keyboard panel as the editor first places it, on a plug-in instance that
// plays into the simulated instrument.
class KeyboardPanelRig : public ::testing::Test
{
protected:
    using Messages = std::vector<std::vector<int>>;

    KeyboardPanelRig()
    {
        panel.setPanelBounds (KeyBrd::defaultTop, KeyBrd::defaultWidth, KeyBrd::defaultHeight);
        rig.instrument.clearReceived();
    }

    PianoKey& key (int index) { return *pad.keys[index]; }

    // What the instrument received since the last call.
    Messages played()
    {
        auto bytes = rig.receivedBytes();
        rig.instrument.clearReceived();
        return bytes;
    }

    ProcessorRig rig;
    MidiCntrState& controller = rig.controller();
    KeyBrd panel { controller };
    PianoPad& pad = *panel.pad;
    KeyOverlay& overlay = pad.overlay;
    MouseDriver keys { overlay };
};
