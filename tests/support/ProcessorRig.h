/*
 * Gives the rig's simulated instrument a plug-in instance to talk to, whose controller state tests
 * reach through controller().
 */
#pragma once

#include "core/VelmarAudioProcessor.h"
#include "support/ControllerRig.h"

// A plug-in instance on the simulated instrument's machine.
struct ProcessorRig : InstrumentRig
{
    ProcessorRig() : processor (std::make_unique<VelmarAudioProcessor>())
    {
        // Before the instrument's messages are read, waits until the instance's ports have sent
        // all they hold; skipped once the processor is reset.
        instrument.settleBeforeReading ([this] { if (processor != nullptr) processor->controller.ports->waitUntilSent(); });
    }

    MidiCntrState& controller() { return processor->controller; }

    std::unique_ptr<VelmarAudioProcessor> processor;
};
