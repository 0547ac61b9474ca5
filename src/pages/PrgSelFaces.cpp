// The two faces of the program page: which control stands in which slot, bound
// to which row, in which style.

#include "pages/PrgSelClass.h"

#include "core/VelmarAudioProcessor.h"
#include "parameters/ParamTypes.h"

using namespace ProgramPageLayout;

// Slots are set up in order from 0 (channel slots, drawbars, then switches), so controlCount ends
// at 25, firstOrganControllerSlot, which addControllerControls then takes as its first free slot.
void PrgSelClass::buildOrganPage()
{
    skinPicture = organPicture;
    hideAllControls();

    setUpChannelSlots (organChannelSlots());
    const auto& controller = processor.controller;

    for (int k = 0; k < organBarCount; ++k)
    {
        const int slot = firstDrawbarSlot + k;
        setSlotBounds (slot, drawbarBounds (k));
        // Each drawbar's row is its panel control row shifted by one block of
        // controllersPerChannel rows per channel number, over the full range 0..127.
        setUpSlot (slot, {}, controller.panelControlRows[k] + ParamRowNumber::controllersPerChannel * channel, 0, 127,
                   StsCont::drawbar);
        // The cap picture follows the bar's colour index: drawbar 2 (8') has colour 1 and so takes
        // drawbarPictures[1].
        controls[slot]->image1 = drawbarPictures[(size_t) drawbarCapColour (k)];
    }

    switchStart = firstSwitchSlot;

    for (int k = 0; k < organBarCount; ++k)
    {
        const int slot = switchStart + k;
        setSlotBounds (slot, organSwitchBounds (k));
        setUpSlot (slot, organSwitchCaption (k), ParamRowNumber::controller (channel, organSwitchController (k)), 0, 127,
                   StsCont::switchButton);
        // Set after setUpSlot, which clears accent on every slot it sets up.
        controls[slot]->accent = 1;
    }

    // Only bounds are set here: a slot from 25 up is shown only if addControllerControls fills it.
    for (int slot = firstOrganControllerSlot; slot < slotCount; ++slot)
        setSlotBounds (slot, organControllerBounds (slot));

    layoutPage();
    grabBackgrounds();
    // true leaves out the controllers that the drawbars and switches already show.
    addControllerControls (true);
}

void PrgSelClass::buildSynthPage()
{
    skinPicture = synthPicture;
    layoutPage();
    hideAllControls();

    setUpChannelSlots (synthChannelSlots());
    grabBackgrounds();

    // On this face controller slots follow straight after the seven channel slots, so up to 43
    // assigned controllers can be shown.
    for (int slot = channelSlotCount; slot < slotCount; ++slot)
        setSlotBounds (slot, synthControllerBounds (slot));

    addControllerControls (false);
}

void PrgSelClass::hideAllControls()
{
    for (auto* control : controls)
        control->setVisible (false);

    // setUpSlot counts up from here, so controlCount names the next free slot as long as slots are
    // set up in ascending order from 0.
    controlCount = 0;
}

// setUpSlot reads these per-slot arrays, so a slot's bounds must be set before the slot is set up.
void PrgSelClass::setSlotBounds (int slot, juce::Rectangle<int> bounds)
{
    controlX.set (slot, bounds.getX());
    controlY.set (slot, bounds.getY());
    controlW.set (slot, bounds.getWidth());
    controlH.set (slot, bounds.getHeight());
}

void PrgSelClass::setUpChannelSlots (const std::array<ChannelSlot, channelSlotCount>& slots)
{
    const auto& controller = processor.controller;

    for (int slot = 0; slot < channelSlotCount; ++slot)
    {
        const auto& spec = slots[(size_t) slot];
        const int row = ParamRowNumber::strip (channel, spec.stripControl);
        setSlotBounds (slot, spec.bounds);
        // The range comes from the row's own limits, unlike drawbars and controllers, which use
        // 0..127.
        setUpSlot (slot, spec.caption, row, controller.paramMin[row], controller.paramMax[row], spec.style);
    }
}

// The second lit colour belongs to the organ switches alone: every build
// starts a slot without it.
void PrgSelClass::setUpSlot (int slot, const juce::String& caption, int row, int min, int max, int style)
{
    auto& control = *controls[slot];
    control.setup (slot, caption, controlX[slot], controlY[slot], controlW[slot], controlH[slot], min, max, style);
    control.accent = 0;
    control.id = row;
    control.channel = channel;
    control.group = processor.controller.paramGroup[row];
    control.setVisible (true);
    ++controlCount;
}

void PrgSelClass::grabBackgrounds()
{
    // Only slots set up so far grab a background; controller slots added later grab their own.
    for (int slot = 0; slot < controlCount; ++slot)
        controls[slot]->grabBackground (pagePicture);
}

void PrgSelClass::addControllerControls (bool skipFixedOrganControllers)
{
    auto& controller = processor.controller;

    for (const int cc : assignedControllers (controller, channel))
    {
        // Stops once all 50 slots are in use; any remaining controllers are not shown.
        if (controlCount >= slotCount)
            return;

        if (skipFixedOrganControllers && isFixedOrganCc (cc))
            continue;

        const int slot = controlCount;
        const int style = ccStyles[(size_t) cc];
        const int row = ParamRowNumber::controller (channel, cc);

        // A switch gets a 50 px height, which setUpSlot then reads; each build sets the controller
        // slots' bounds again, so this height does not carry over to the next build.
        if (style == StsCont::switchButton)
            controlH.set (slot, 50);

        setUpSlot (slot, controller.paramNameCode[row], row, 0, 127, style);
        controls[slot]->grabBackground (pagePicture);
    }
}
