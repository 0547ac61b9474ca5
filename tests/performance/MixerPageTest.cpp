/*
 * Checks ChMixerComp, the per-channel mixer page, built on the processor of a ProcessorRig. The
 * fixture lays the page out and shows every channel's program row, then drains parameter events
 * and received bytes so each test starts quiet. Tests cover layout, controls painting within their
 * bounds, and how showRow routes parameter rows to strip controls and name slots. A mouse edit on
 * a strip must send the instrument the same bytes as host automation of that row, which
 * sentByHostAutomation produces for comparison.
 */
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "performance/ChMixerComp.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"
#include "support/ProcessorRig.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // Indices into a strip's controls, also used as the control part of a row. For channel 2 the
    // level row is 42, as the fader test reads it.
    enum Control { insertChain = 0, insertOutput = 1, fxAlloc = 2, aux1Level = 4, aux2Level = 7, pan = 9, level = 10,
                   program = 11, programBank = 14, programNumber = 15 };

    // The mixer as the editor shell builds it and first refreshes it, on a
    // plug-in instance that talks to the simulated instrument.
    class MixerPageTest : public ::testing::Test
    {
    protected:
        MixerPageTest()
        {
            // The same bounds the page is expected to have in the first layout test.
            mixer.layoutPanel (16, 64, 996, 646);
            // Each program row is shown once with its current value, filling the name slots as
            // they are at startup.
            for (int channel = 0; channel < 16; ++channel)
                mixer.showRow (row (channel, program), controller.paramValue[row (channel, program)]);

            // Drains the setup's events and bytes so the tests see only their own.
            controller.paramEvents.takeAll();
            rig.instrument.clearReceived();
        }

        static int row (int channel, int control) { return ParamRowNumber::strip (channel, control); }

        // The control of that index on the channel's strip.
        StsCont& control (int channel, int index) { return *mixer.strips[channel]->controls[index]; }

        Messages sent()
        {
            auto bytes = rig.receivedBytes();
            rig.instrument.clearReceived();
            return bytes;
        }

        // What the instrument receives when the host automates the row to the value.
        Messages sentByHostAutomation (int r, int value)
        {
            // setParameter is deprecated, so its warnings are silenced around these calls.
            JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
            const int away = value == controller.paramMin[r] ? controller.paramMax[r] : controller.paramMin[r];
            processor.setParameter (r, processor.normalisedValue (r, away));
            // Drops the bytes from the move away.
            sent();
            processor.setParameter (r, processor.normalisedValue (r, value));
            JUCE_END_IGNORE_WARNINGS_GCC_LIKE
            controller.paramEvents.takeAll();
            return sent();
        }

        // A row at a known value, shown on the page, as an earlier edit leaves it.
        void startFrom (int channel, int index, int value)
        {
            // The editor's own setter followed by showRow leaves the row and the control as a page
            // edit would, then both queues are drained.
            processor.setParameterFromEditor (row (channel, index), value);
            mixer.showRow (row (channel, index), value);
            controller.paramEvents.takeAll();
            rig.instrument.clearReceived();
        }

        void setProgramImage (int channel, const juce::MemoryBlock& image)
        {
            auto& buffer = *controller.objects.editBuffers[channel];
            // The image is replaced under the buffer's editLock, the lock the buffer carries for
            // its users.
            const juce::ScopedLock guard (buffer.editLock);
            buffer.image.replaceAll (image.getData(), image.getSize());
        }

        // Declaration order matters: the processor and controller references bind to rig, and the
        // mixer is built on the processor, so rig must come first.
        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
        ChMixerComp mixer { processor };
    };
}

TEST_F (MixerPageTest, StripsAreLaidOutSideBySideUnderTheNameRow)
{
    EXPECT_EQ (mixer.getBounds(), juce::Rectangle<int> (16, 64, 996, 646));
    EXPECT_EQ (mixer.nameRow->getBounds(), juce::Rectangle<int> (11, 0, 996, 62));
    // Strips are 58 wide on a 61-pixel pitch from x 11, so strip 15 starts at 11 + 915 = 926,
    // under the 62-tall name row.
    EXPECT_EQ (mixer.strips[0]->getBounds(), juce::Rectangle<int> (11, 62, 58, 582));
    EXPECT_EQ (mixer.strips[15]->getBounds(), juce::Rectangle<int> (11 + 61 * 15, 62, 58, 582));
    EXPECT_EQ (mixer.nameRow->slots[3]->getBounds(), juce::Rectangle<int> (183, 18, 58, 44));
    EXPECT_EQ (mixer.strips[0]->meter->getBounds(), juce::Rectangle<int> (4, 406, 5, 109));
    EXPECT_EQ (mixer.strips[0]->nameSlot->getBounds(), juce::Rectangle<int> (0, 565, 58, 18));

    // A page only 62 tall leaves every strip outside its bounds.
    mixer.layoutPanel (16, 64, 996, 62);
    for (auto* strip : mixer.strips)
        EXPECT_FALSE (mixer.getLocalBounds().intersects (strip->getBounds())) << "only the name row shows";
    // Only the first 900 pixels are checked: the 996-wide row starts at x 11 and runs past the
    // page's right edge.
    EXPECT_TRUE (mixer.getLocalBounds().contains (mixer.nameRow->getBounds().withWidth (900)));
}

TEST_F (MixerPageTest, EveryShownStripControlDrawsWithinItsBounds)
{
    // What a control's paint puts down, measured on a canvas with room around
    // the control, so that nothing it draws is clipped by the measurement.
    const auto drawnArea = [] (StsCont& c)
    {
        // The 40-pixel margin lets paint that spills outside the control land on the canvas, where
        // it can be measured.
        constexpr int room = 40;
        juce::Image canvas (juce::Image::ARGB, c.getWidth() + 2 * room, c.getHeight() + 2 * room, true);
        {
            juce::Graphics g (canvas);
            // The control's origin is shifted to (room, room), and each pixel found is mapped back
            // by subtracting room.
            g.setOrigin (room, room);
            c.paint (g);
        }

        juce::Rectangle<int> area;
        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
                if (canvas.getPixelAt (x, y).getAlpha() != 0)
                    area = area.getUnion ({ x - room, y - room, 1, 1 });
        return area;
    };

    // These values give the controls their fullest drawing: the lamp lit, the fader at its lowest
    // and a chain number shown.
    startFrom (0, fxAlloc, 1);
    startFrom (0, level, -96);    // the cap at the bottom of its travel
    startFrom (0, insertChain, 4072);

    // Indices 0 to 10 are the controls drawn on the strip; 11 to 13 lie outside it (see the
    // controls test).
    for (int index = 0; index <= level; ++index)
    {
        auto& c = control (0, index);
        const auto drawn = drawnArea (c);
        EXPECT_FALSE (drawn.isEmpty()) << index;
        EXPECT_TRUE (c.getLocalBounds().contains (drawn)) << "control " << index << " draws " << drawn.toString()
                                                           << " in " << c.getLocalBounds().toString();
        EXPECT_TRUE (juce::Rectangle<int> (0, 0, 58, 582).contains (c.getBounds())) << index;
    }

    // No control may overlap the level meter's bounds.
    const auto meter = mixer.strips[0]->meter->getBounds();
    for (int index = 0; index <= level; ++index)
        EXPECT_FALSE (control (0, index).getBounds().intersects (meter)) << index;
}

TEST_F (MixerPageTest, ChainNamesAndTabLabelsStayOnTheirPlates)
{
    // The area where two paintings of the control differ: what its text adds.
    const auto textArea = [] (StsCont& c, const juce::String& text)
    {
        // Each painting sets valueText first, so the control is left holding the last text
        // painted.
        const auto painted = [&c] (const juce::String& t)
        {
            c.valueText = t;
            return paintedAlone (c);
        };
        const auto without = painted ({}), with = painted (text);

        juce::Rectangle<int> area;
        for (int y = 0; y < with.getHeight(); ++y)
            for (int x = 0; x < with.getWidth(); ++x)
                if (with.getPixelAt (x, y) != without.getPixelAt (x, y))
                    area = area.getUnion ({ x, y, 1, 1 });
        return area;
    };

    auto& plate = control (0, insertChain);
    const auto name = textArea (plate, "4072 Big Shimmer Hall");
    EXPECT_GT (name.getWidth(), plate.getWidth() / 2) << "the name is drawn";
    // The rim leaves out 3 pixels on each side of the plate.
    const juce::Rectangle<int> rim (3, 0, plate.getWidth() - 6, plate.getHeight());
    EXPECT_TRUE (rim.contains (name)) << "a long name ends inside the plate's rim: " << name.toString();

    // The tab draws its label from its value, not from the value text. The
    // faint edge a round letter's overshoot leaves below its baseline counts
    // as nothing.
    const auto visiblyDifferent = [] (juce::Colour a, juce::Colour b)
    {
        // A brightness gap over 0.15 ignores the faint anti-aliased fringe below the baseline.
        return std::abs (a.getBrightness() - b.getBrightness()) > 0.15f;
    };
    auto& tab = control (0, insertOutput);
    for (int value : { 0, 1 })
    {
        startFrom (0, insertOutput, value);
        const auto withLabel = paintedAlone (tab);
        // The label for the current value is removed for one painting, then restored to its text
        // for that value.
        tab.valueLabels.set (value, {});
        const auto withoutLabel = paintedAlone (tab);
        tab.valueLabels.set (value, value == 0 ? "PRG" : "PRE");

        // The lowest row where the two paintings differ visibly must lie above the last two rows.
        int lowest = -1;
        for (int y = 0; y < tab.getHeight(); ++y)
            for (int x = 0; x < tab.getWidth(); ++x)
                if (visiblyDifferent (withLabel.getPixelAt (x, y), withoutLabel.getPixelAt (x, y)))
                    lowest = y;

        EXPECT_GE (lowest, 0) << value;
        EXPECT_LT (lowest, tab.getHeight() - 2) << "the label's last row is clear of the tab's bottom bevel, " << value;
    }
}

TEST_F (MixerPageTest, StripControlsStandForTheirChannelsRows)
{
    // Each strip has 14 controls, indices 0 to 13, each carrying its index as id, its channel and
    // group 15.
    EXPECT_EQ (mixer.activeControlCount, 14);

    for (int channel : { 0, 7, 15 })
        for (int index = 0; index < 14; ++index)
        {
            auto& c = control (channel, index);
            EXPECT_EQ (c.id, index);
            EXPECT_EQ (c.channel, channel);
            EXPECT_EQ (c.group, 15);
            EXPECT_TRUE (c.isVisible());
        }

    // The program bank control exists but is hidden.
    EXPECT_FALSE (control (0, programBank).isVisible());
    EXPECT_EQ (control (2, pan).value, controller.paramValue[row (2, pan)]);
    // Control text comes from the controller's formatter applied to the row's format and value.
    EXPECT_EQ (control (2, level).valueText,
               controller.objects.parameterValueText (controller.paramFormat[row (2, level)], controller.paramValue[row (2, level)]));

    // Controls 11 to 13 are visible but placed outside the strip's 58 by 582 area.
    for (int index : { 11, 12, 13 })
        EXPECT_FALSE (juce::Rectangle<int> (0, 0, 58, 582).intersects (control (0, index).getBounds())) << index;
}

TEST_F (MixerPageTest, AChannelsProgramIsShownFromItsEditBuffer)
{
    // A 64-byte zeroed image, with the name written into its first 20 bytes.
    juce::MemoryBlock clav (64, true);
    clav.copyFrom ("Bright Clav\x80       ", 0, 20);
    clav[30] = 3;

    juce::MemoryBlock shortImage (19, true);
    shortImage.copyFrom ("Electric Piano\0Soft", 0, 19);

    struct Case { int number; juce::MemoryBlock image; const char* numberText; const char* line1; const char* line2; const char* category; };
    // Number text is zero-padded to four digits, and wider numbers show whole. A zeroed or empty
    // image gives empty name lines and the dashed category.
    const Case cases[] =
    {
        { 7, clav, "0007", "Bright", "Clav      ", "CLAV" },
        { 128, juce::MemoryBlock (30, true), "0128", "", "", "-----------" },
        { 12345, shortImage, "12345", "Electric", "PianoSof", "-----------" },
        { 1, {}, "0001", "", "", "-----------" },
    };

    for (auto& c : cases)
    {
        // The image must be in place first, since showRow reads the name from the edit buffer.
        setProgramImage (5, c.image);
        mixer.showRow (row (5, program), c.number);

        const auto& slot = *mixer.nameRow->slots[5];
        EXPECT_EQ (slot.numberText, c.numberText) << c.number;
        EXPECT_EQ (slot.nameLine1, c.line1) << c.number;
        EXPECT_EQ (slot.nameLine2, c.line2) << c.number;
        EXPECT_EQ (mixer.strips[5]->nameSlot->categoryText, c.category) << c.number;
        // Showing the program row fills the name slot, not the program control.
        EXPECT_EQ (control (5, program).value, -1) << "the program control is not given the number";
    }
}

TEST_F (MixerPageTest, AProgramRefreshShowsTheStripsRowsAgain)
{
    // The values are set without showing them, so only the refresh can move the controls.
    controller.paramValue.set (row (4, pan), -30);
    controller.paramValue.set (row (4, level), 0);

    // A program refresh reads the strip's other rows from paramValue again.
    mixer.showChannelProgram (row (4, program), 1);

    EXPECT_EQ (control (4, pan).value, -30);
    EXPECT_EQ (control (4, pan).valueText, controller.objects.parameterValueText (controller.paramFormat[row (4, pan)], -30));
    EXPECT_EQ (control (4, level).value, 0);
}

TEST_F (MixerPageTest, TheRowRuleLeavesTheLastRowAloneAndWritesTheHiddenControl)
{
    const auto before = control (6, level).valueText;
    // The program number row, the last strip row, puts its value into no control's text, and the
    // level text stays as it was.
    mixer.showRow (row (6, programNumber), 9);
    for (int index = 0; index < 15; ++index)
        EXPECT_NE (control (6, index).valueText, "9") << index;
    EXPECT_EQ (control (6, level).valueText, before);

    // The bank row does write its hidden control's text.
    mixer.showRow (row (6, programBank), 2);
    EXPECT_EQ (control (6, programBank).valueText,
               controller.objects.parameterValueText (controller.paramFormat[row (6, programBank)], 2));

    // A controller row with the same channel and number updates no strip control; control 7 keeps
    // its strip row's text.
    mixer.showRow (ParamRowNumber::controller (6, 7), 100);
    EXPECT_EQ (control (6, 7).valueText, controller.objects.parameterValueText (controller.paramFormat[row (6, 7)], controller.paramValue[row (6, 7)]))
        << "a controller row is not a strip row";
}

TEST_F (MixerPageTest, AWheelStepOnAChainSlotMovesOneChainAndAsksForTheChainPage)
{
    const int r = row (0, insertChain);
    const int first = controller.paramMin[r], last = controller.paramMax[r];
    // The range must reach past 4096 so the cases around 4072 and 2048 lie inside it.
    ASSERT_GT (last, 4096) << "the bank holds chains beyond the first 2048";

    struct Case { int from; float delta; int to; };
    // One wheel step moves the chain by 1 and stops at the range ends.
    const Case cases[] =
    {
        { 100, 1.0f, 101 },
        { 4072, -1.0f, 4071 },     // the factory Insert chain
        { 4072, 1.0f, 4073 },
        { 2048, 1.0f, 2049 },
        { last, 1.0f, last },
        { first, -1.0f, first },
    };

    for (const auto& c : cases)
    {
        startFrom (0, insertChain, c.from);
        // Cleared so only the wheel's own page request is counted.
        mixer.eventQueue.clear();
        MouseDriver (control (0, insertChain)).wheel (c.delta, 20, 20);

        EXPECT_EQ (controller.paramValue[r], c.to) << c.from << " " << c.delta;
        EXPECT_EQ (control (0, insertChain).value, c.to);
        EXPECT_EQ (control (0, insertChain).valueText, controller.objects.parameterValueText (controller.paramFormat[r], c.to));

        // At a range end the value does not change and no page request is queued.
        const auto expectedWords = c.from == c.to ? juce::Array<juce::uint64>() : juce::Array<juce::uint64> ({ KitEventWord::make (12, 0, 0, 0, 0) });
        EXPECT_EQ (mixer.eventQueue, expectedWords) << c.from << " " << c.delta;

        const auto fromMixer = sent();
        // Compared only when the value changed, since the automation helper needs a change to
        // produce bytes.
        if (c.from != c.to)
            EXPECT_EQ (fromMixer, sentByHostAutomation (r, c.to)) << "the instrument gets the chain shown, " << c.to;
    }
}

TEST_F (MixerPageTest, EveryChainSlotShowsAChainAboveTheFirst2048AsItIs)
{
    // Slots 0, 3 and 6 are chain slots. Each keeps 4072 as given and has the row's full range.
    for (const int slot : { 0, 3, 6 })
    {
        const int r = row (9, slot);
        mixer.showRow (r, 4072);
        EXPECT_EQ (control (9, slot).value, 4072) << slot;
        EXPECT_EQ (control (9, slot).minValue, controller.paramMin[r]) << slot;
        EXPECT_EQ (control (9, slot).maxValue, controller.paramMax[r]) << slot;
    }
}

TEST_F (MixerPageTest, TheLevelFaderProposesItsRangeEnds)
{
    startFrom (2, level, 0);
    MouseDriver fader (control (2, level));
    fader.press (10, 80);
    // A drag to near the top reaches the fader's upper end of 24. Row 42 is channel 2's level.
    fader.drag (10, 6);
    EXPECT_EQ (controller.paramValue[42], 24);
    EXPECT_EQ (control (2, level).value, 24);

    // A drag far below reaches the lower end of -96. The fader queues no page request.
    fader.drag (10, 150);
    fader.release (10, 150);
    EXPECT_EQ (controller.paramValue[42], -96);
    EXPECT_TRUE (mixer.eventQueue.isEmpty());
}

TEST_F (MixerPageTest, AStripEditReachesTheInstrumentAsHostAutomationDoes)
{
    struct Gesture { const char* name; int channel, control, start; std::function<void (MouseDriver&)> perform; };
    // Each gesture starts from a known value and must change it.
    const Gesture gestures[] =
    {
        { "level fader", 3, level, 0, [] (MouseDriver& m) { m.press (10, 80); m.drag (10, 40); m.release (10, 40); } },
        { "pan knob", 1, pan, 0, [] (MouseDriver& m) { m.press (20, 40); m.drag (20, 20); m.release (20, 20); } },
        { "AUX 1 send", 4, aux1Level, 50, [] (MouseDriver& m) { m.press (20, 30); m.drag (30, 20); m.release (30, 20); } },
        { "AUX 2 send", 4, aux2Level, 60, [] (MouseDriver& m) { m.press (20, 30); m.drag (12, 30); m.release (12, 30); } },
        { "Insert output", 6, insertOutput, 0, [] (MouseDriver& m) { m.click (10, 5); } },
    };

    for (auto& g : gestures)
    {
        const int r = row (g.channel, g.control);
        startFrom (g.channel, g.control, g.start);
        const int before = controller.paramValue[r];
        MouseDriver mouse (control (g.channel, g.control));
        g.perform (mouse);

        const int value = controller.paramValue[r];
        // ASSERT ends the test here, since an unchanged value would make the byte comparison
        // meaningless.
        ASSERT_NE (value, before) << g.name;
        EXPECT_EQ (control (g.channel, g.control).value, value) << g.name;
        // The edit queues an echo word for the row and value in the controller's parameter events.
        EXPECT_TRUE (controller.paramEvents.takeAll().contains (MidiCntrState::parameterEchoWord (r, value))) << g.name;

        const auto fromMixer = sent();
        EXPECT_FALSE (fromMixer.empty()) << g.name;
        EXPECT_EQ (fromMixer, sentByHostAutomation (r, value)) << g.name;
    }
}

TEST_F (MixerPageTest, AnEchoMovesTheControlAndItsText)
{
    mixer.showRow (row (8, pan), 20);
    EXPECT_EQ (control (8, pan).value, 20);
    EXPECT_EQ (control (8, pan).valueText, controller.objects.parameterValueText (controller.paramFormat[row (8, pan)], 20));

    mixer.showRow (row (8, level), 500);
    // An echo of 500 on the level row is clamped to the control's top of 24.
    EXPECT_EQ (control (8, level).value, 24) << "the control keeps to its range";
}

TEST_F (MixerPageTest, TheOutputToggleStepsAndWraps)
{
    mixer.showRow (row (9, insertOutput), 1);
    // valueLabels is indexed by value, and value 1 is labelled PRE.
    EXPECT_EQ (control (9, insertOutput).valueLabels[control (9, insertOutput).value], "PRE");

    // A click steps 1 to 0, and the next click wraps back to 1.
    MouseDriver (control (9, insertOutput)).click (10, 5);
    EXPECT_EQ (controller.paramValue[row (9, insertOutput)], 0);
    EXPECT_EQ (control (9, insertOutput).value, 0);

    MouseDriver (control (9, insertOutput)).click (10, 5);
    EXPECT_EQ (controller.paramValue[row (9, insertOutput)], 1);
}

TEST_F (MixerPageTest, AClickOnTheFxAllocLampTogglesItsRow)
{
    mixer.showRow (row (10, fxAlloc), 0);
    // Both the control and the row start at 0, so the first click must give 1.
    controller.paramValue.set (row (10, fxAlloc), 0);

    MouseDriver lamp (control (10, fxAlloc));
    lamp.click (7, 4);
    EXPECT_EQ (controller.paramValue[row (10, fxAlloc)], 1);
    EXPECT_EQ (control (10, fxAlloc).value, 1);

    lamp.click (7, 4);
    EXPECT_EQ (controller.paramValue[row (10, fxAlloc)], 0);
    // Toggling the lamp queues no page request.
    EXPECT_TRUE (mixer.eventQueue.isEmpty());
}

TEST_F (MixerPageTest, ReleasingANameSlotAsksForTheChannelsProgramPage)
{
    auto& slot = *mixer.nameRow->slots[5];
    MouseDriver mouse (slot);

    mouse.press (20, 20);
    EXPECT_TRUE (slot.pressed);
    mouse.release (20, 20);
    EXPECT_FALSE (slot.pressed);

    // Called directly, as the slot's change notice would call it. The request carries channel 5
    // and goes to the mixer's queue, not the slot's.
    mixer.changeListenerCallback (&slot);
    EXPECT_EQ (mixer.eventQueue, juce::Array<juce::uint64> ({ KitEventWord::make (12, 0, 11, 5, 0) }));
    EXPECT_TRUE (slot.eventQueue.isEmpty());

    // The strip's own name slot is not listened to, so this call adds nothing.
    mixer.changeListenerCallback (mixer.strips[5]->nameSlot.get());
    EXPECT_EQ (mixer.eventQueue.size(), 1) << "the strip's own slot is not listened to";
}
