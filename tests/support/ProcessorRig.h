#pragma once

#include "core/VelmarAudioProcessor.h"
#include "support/ControllerRig.h"

// A plug-in instance on the simulated instrument's machine.
struct ProcessorRig : InstrumentRig
{
    ProcessorRig() : processor (std::make_unique<VelmarAudioProcessor>()) {}

    MidiCntrState& controller() { return processor->controller; }

    std::unique_ptr<VelmarAudioProcessor> processor;
};
