#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>

class BankStore;
class MidiCntrState;

// Where the program page's controls stand on its two faces, and what of the
// program and the channel decides them. Nothing here draws.
namespace ProgramPageLayout
{
    constexpr int slotCount = 50;
    constexpr int channelSlotCount = 7;
    constexpr int organBarCount = 9;
    constexpr int firstDrawbarSlot = channelSlotCount;                  // 7
    constexpr int firstSwitchSlot = firstDrawbarSlot + organBarCount;   // 16
    constexpr int firstOrganControllerSlot = firstSwitchSlot + organBarCount;   // 25
    constexpr int firstHoverSlot = channelSlotCount;
    constexpr int organKind = 99;
    constexpr int organMark = 'x';

    // One of the channel's mixer controls: its strip control (row c x 16 + control).
    struct ChannelSlot
    {
        const char* caption;
        int stripControl;
        juce::Rectangle<int> bounds;
        int style;
    };

    const std::array<ChannelSlot, channelSlotCount>& organChannelSlots();
    const std::array<ChannelSlot, channelSlotCount>& synthChannelSlots();

    // Drawbar k (0..8) and the organ switch k above it.
    juce::Rectangle<int> drawbarBounds (int k);
    juce::Rectangle<int> organSwitchBounds (int k);
    int drawbarController (int k);
    int organSwitchController (int k);
    const char* organSwitchCaption (int k);
    const char* drawbarFootage (int k);

    // Brown 0, white 1, black 2.
    int drawbarCapColour (int k);

    // The place of a controller slot (25..49 on the organ face, 7..49 on the synth face).
    juce::Rectangle<int> organControllerBounds (int slot);
    juce::Rectangle<int> synthControllerBounds (int slot);

    // The controllers the organ face shows in any case: its drawbars and switches.
    bool isFixedOrganCc (int cc);

    // The status-control style of a controller's control: a switch for the
    // on/off controllers, a knob for the rest.
    int controllerControlStyle (int cc);

    // What the page shows of a program slot: absent programs, and programs whose
    // slot spans fewer than 50 bytes, read as category 0, sub-type 0, no organ.
    struct ProgramLook
    {
        int category = 0, subType = 0;
        bool organ = false;
    };

    ProgramLook readProgramLook (const BankStore& programs, int programId);

    // The controllers the channel's program assigns, lists 1..4 in order,
    // copied in one step under the channel's edit buffer lock; list bytes
    // outside 0..127 are left out.
    juce::Array<int> assignedControllers (MidiCntrState& controller, int channel);
}
