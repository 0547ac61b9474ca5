/*
 * Keeps the tables and arithmetic that place the program page's controls: one static channel-slot
 * array per face, drawbar and organ switch tables indexed 0..8, and grid formulas for the
 * controller slots. It also reads a program's category, sub-type and organ mark from its stored
 * bytes inside the bank store's read call. Finally, it gathers the controllers a channel's program
 * assigns, taking them from four per-channel lists under that channel's edit buffer lock. Apart
 * from the two slot arrays, which are built on first use, nothing here keeps state.
 */
#include "pages/ProgramPageLayout.h"

#include "core/MidiCntrState.h"
#include "kit/StsCont.h"
#include "objects/BankStore.h"
#include "parameters/ParamTypes.h"

namespace ProgramPageLayout
{
    namespace
    {
        using namespace ParamRowNumber;

        // Drawbar k's controller; these are also among the numbers isFixedOrganCc matches.
        constexpr int drawbarControllers[organBarCount] = { 12, 13, 22, 23, 24, 25, 26, 27, 28 };

        struct OrganSwitch
        {
            const char* caption;
            int controller;
        };

        // Two switches share the caption On/Off and differ only by controller, 81 and 85.
        constexpr OrganSwitch organSwitches[organBarCount] =
        {
            { "Brake", 80 }, { "On/Off", 81 }, { "Chor/Vib", 82 }, { "Depth", 83 }, { "On/Off", 85 },
            { "Loud/Soft", 86 }, { "Decay F/S", 87 }, { "Pitch H/L", 89 }, { "Key Click", 90 }
        };

        constexpr const char* footages[organBarCount] = { "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'" };
        constexpr int capColours[organBarCount] = { 0, 0, 1, 1, 2, 1, 2, 2, 1 };

        // All nine organ switch controllers plus 29, 64 and 66; controllerControlStyle makes each
        // of these a switch.
        constexpr int switchControllers[] = { 29, 64, 66, 80, 81, 82, 83, 85, 86, 87, 89, 90 };

        // The slot's program bytes and the span a slot needs to count as holding a program.
        constexpr int categoryByte = 30, subTypeByte = 31, organMarkByte = 157;
        constexpr int shortestProgramSpan = 50;

        // The organ face puts six controllers in its top row, then rows of seven below the
        // drawbars; the synth face uses rows of eleven.
        constexpr int organControllerRowLength = 6, controllerColumns = 7, synthColumns = 11;

        // A captioned fader writes its value text in a box down to 182 px,
        // whose glyphs spill a row below it: the Level fader is tall enough
        // that its dB reading is not cut off.
        constexpr int levelHeight = 184;
    }

    const std::array<ChannelSlot, channelSlotCount>& organChannelSlots()
    {
        // Built once, on the first call; the returned reference stays valid for the life of the
        // program.
        static const std::array<ChannelSlot, channelSlotCount> slots
        { {
            { "Level",      level,       { 10, 200, 50, levelHeight }, StsCont::fader },
            { "Pan",        pan,         { 5, 400, 60, 80 },   StsCont::knob },
            { "Insert",     insertFxChain, { 90, 200, 140, 36 }, StsCont::listBar },
            { "Aux 1 FX",   aux1FxChain, { 90, 260, 140, 36 }, StsCont::listBar },
            { "Aux 2 FX",   aux2FxChain, { 90, 320, 140, 36 }, StsCont::listBar },
            { "Aux 1 Send", 4,           { 90, 400, 60, 80 },  StsCont::knob },
            { "Aux 2 Send", 7,           { 170, 400, 60, 80 }, StsCont::knob }
        } };
        return slots;
    }

    const std::array<ChannelSlot, channelSlotCount>& synthChannelSlots()
    {
        // These are the same controls as on the organ face, but Aux 1 Send comes before Aux 2 FX,
        // so slots 4 and 5 hold different controls on the two faces.
        static const std::array<ChannelSlot, channelSlotCount> slots
        { {
            { "Level",      level,       { 320, 10, 50, levelHeight }, StsCont::fader },
            { "Pan",        pan,         { 390, 115, 60, 80 }, StsCont::knob },
            { "Insert",     insertFxChain, { 480, 10, 140, 36 }, StsCont::listBar },
            { "Aux 1 FX",   aux1FxChain, { 480, 65, 140, 36 }, StsCont::listBar },
            { "Aux 1 Send", 4,           { 520, 115, 60, 80 }, StsCont::knob },
            { "Aux 2 FX",   aux2FxChain, { 650, 65, 140, 36 }, StsCont::listBar },
            { "Aux 2 Send", 7,           { 690, 115, 60, 80 }, StsCont::knob }
        } };
        return slots;
    }

    // Bars are 66 px apart: bar 0 is at x 360 and bar 8 at x 888.
    juce::Rectangle<int> drawbarBounds (int k)      { return { 360 + 66 * k, 212, 35, 178 }; }
    // A switch starts 10 px left of its bar and is 17 px wider, so it sits roughly centred above
    // the bar.
    juce::Rectangle<int> organSwitchBounds (int k)  { return { drawbarBounds (k).getX() - 10, 130, 52, 34 }; }
    int drawbarController (int k)                   { return drawbarControllers[k]; }
    int organSwitchController (int k)               { return organSwitches[k].controller; }
    const char* organSwitchCaption (int k)          { return organSwitches[k].caption; }
    const char* drawbarFootage (int k)              { return footages[k]; }
    int drawbarCapColour (int k)                    { return capColours[k]; }

    juce::Rectangle<int> organControllerBounds (int slot)
    {
        const int index = slot - firstOrganControllerSlot;

        // Slots 25..30 form the top row; for example, slot 27 is at (556, 36).
        if (index < organControllerRowLength)
            return { 372 + 92 * index, 36, 74, 80 };

        const int below = index - organControllerRowLength;
        // The remaining slots fill rows of seven from y 416: slot 31 is at (312, 416) and slot 38
        // at (312, 502).
        return { 312 + 92 * (below % controllerColumns), 416 + 86 * (below / controllerColumns), 74, 80 };
    }

    juce::Rectangle<int> synthControllerBounds (int slot)
    {
        const int index = slot - channelSlotCount;
        // Slot 7 is at (20, 230); slot 18, the twelfth, starts the second row at (20, 320).
        return { 20 + 88 * (index % synthColumns), 230 + 90 * (index / synthColumns), 74, 80 };
    }

    bool isFixedOrganCc (int cc)
    {
        for (int k = 0; k < organBarCount; ++k)
            if (cc == drawbarControllers[k] || cc == organSwitches[k].controller)
                return true;

        return false;
    }

    int controllerControlStyle (int cc)
    {
        for (const int on : switchControllers)
            if (cc == on)
                return StsCont::switchButton;

        return StsCont::knob;
    }

    ProgramLook readProgramLook (const BankStore& programs, int programId)
    {
        return programs.read ([programId] (const BankStore::View& view)
        {
            ProgramLook look;

            // A slot that is too short returns the defaults without reading any byte.
            if (view.rawDistance (programId) < shortestProgramSpan)
                return look;

            const auto bytes = view.objectBytes (programId);
            look.category = bytes.signedAt (categoryByte);
            look.subType = bytes.at (subTypeByte);
            look.organ = bytes.at (organMarkByte) == organMark;
            return look;
        });
    }

    juce::Array<int> assignedControllers (MidiCntrState& controller, int channel)
    {
        juce::Array<int> controllers;

        // An out-of-range channel yields an empty list without taking any lock.
        if (! juce::isPositiveAndBelow (channel, controller.objects.editBuffers.size()))
            return controllers;

        // The MIDI input thread rewrites the lists when the channel's program changes.
        const juce::ScopedLock guard (controller.objects.editBuffers[channel]->editLock);

        for (int list = 0; list < 4; ++list)
        {
            // Each list keeps one count byte per channel, plus controllersPerChannel entry bytes
            // per channel.
            const auto* counts = static_cast<const juce::int8*> (controller.programCcCounts[list].getData());
            const auto* entries = static_cast<const juce::int8*> (controller.programCcLists[list].getData())
                                    + channel * controllersPerChannel;
            // A count above controllersPerChannel is cut down to it, so reading stays within the
            // channel's own entries; a zero or negative count reads nothing.
            const int count = juce::jmin ((int) counts[channel], controllersPerChannel);

            // Negative entries are skipped, and a controller named in several lists is added once
            // for each list.
            for (int k = 0; k < count; ++k)
                if (entries[k] >= 0)
                    controllers.add (entries[k]);
        }

        return controllers;
    }
}
