/*
 * Checks how the program page builds its face from a program: choosing the organ or synth face,
 * filling the display's lines, placing fixed channel controls plus controls for assigned
 * controllers up to a limit of fifty, showing row values as text, and keeping one painted
 * background per kind. Helpers build bank slots of an exact byte span and measure how far down a
 * fader's value text reaches, so the organ-mark and fader-height checks rest on measured numbers.
 * Each test loads its own bank into the rig and shows a program on the rig's channel.
 */
#include <gtest/gtest.h>

#include "pages/ProgramPageRig.h"
#include "support/PaintedAlone.h"

namespace
{
    using namespace ProgramPageLayout;

    // The bytes every program slot spends on its framing: a slot spans its
    // object's length plus this.
    int programSlotFraming()
    {
        BankStore store;
        constexpr int objectLength = 30;
        // A single 30-byte object fills slot 1; the bank's distance to slot 1, minus 30, leaves
        // the bytes spent on framing, for example 40 - 30 = 10.
        loadPrograms (store, { { 1, bytesOf (juce::String::repeatedString ("p", objectLength)) } }, 1);
        return store.read ([] (const BankStore::View& view) { return view.rawDistance (1); }) - objectLength;
    }

    // Slot 1 spans `span` bytes; slot 2, right behind it, is all "x", so that
    // byte 157 of slot 1 reads "x" whatever the span.
    std::map<int, juce::MemoryBlock> slotSpanning (int span)
    {
        // Taking the framing off the span makes slot 1 span exactly `span` bytes; with 10 bytes of
        // framing, a span of 50 gives a 40-byte object.
        const int length = span - programSlotFraming();
        return { { 1, bytesOf (juce::String::repeatedString ("x", length)) },
                 { 2, bytesOf (juce::String::repeatedString ("x", 400)) } };
    }

    // The lowest pixel row on which a captioned fader draws its value text,
    // found by painting a roomy fader with and without a text.
    int lowestRowOfFaderText (VelmarAudioProcessor& processor)
    {
        StsCont fader (&processor);
        // A 50 by 240 fader over -96 to 24 leaves room below its slot, so no part of the text is
        // clipped.
        fader.setup (0, "Level", 0, 0, 50, 240, -96, 24, StsCont::fader);
        fader.setValueAndText (-12, {});
        const auto withoutText = paintedAlone (fader);
        fader.setValueAndText (-12, "-12 dB");
        const auto withText = paintedAlone (fader);

        // Scans rows from the bottom up and returns the first row where any pixel differs between
        // the two paintings; this is the lowest row the text touches, or -1 if the text changed
        // nothing.
        for (int y = withText.getHeight() - 1; y >= 0; --y)
            for (int x = 0; x < withText.getWidth(); ++x)
                if (withText.getPixelAt (x, y) != withoutText.getPixelAt (x, y))
                    return y;

        return -1;
    }

    struct ProgramPageFacesTest : ::testing::Test
    {
        ProgramPageRig rig;
        PrgSelClass& page = *rig.page;
    };
}

TEST_F (ProgramPageFacesTest, TheOrganMarkChoosesTheFaceOnlyInASlotOfFiftyBytesOrMore)
{
    struct Case { int span; bool organ; const char* engine; };
    const Case cases[] = { { 50, true, "HX7" }, { 49, false, "ZEMA" } };

    for (auto& c : cases)
    {
        // At 50 bytes or more the organ face appears, with engine HX7, a drawbar in slot 7 and at
        // least 25 controls; at 49 the synth face appears, with ZEMA and at least 7.
        rig.loadBank (slotSpanning (c.span));
        page.showProgram (rig.channel, 1);

        EXPECT_EQ (page.pageKind == organKind, c.organ) << c.span;
        EXPECT_EQ (page.lcd->line4, c.engine) << c.span;
        EXPECT_EQ (rig.slot (7).style == StsCont::drawbar, c.organ) << c.span;
        EXPECT_GE (page.controlCount, c.organ ? 25 : 7) << c.span;
    }
}

TEST_F (ProgramPageFacesTest, TheDisplayShowsNumberNameCategoryAndChannel)
{
    rig.loadBank ({ { 300, pageProgram ("Warm Pad", 6, false) }, { 301, pageProgram ("Full Drawbars", 4, true) } });

    page.showProgram (rig.channel, 300);
    EXPECT_EQ (page.lcd->number, 300);
    EXPECT_EQ (page.lcd->line1.trimEnd(), "Warm Pad");
    EXPECT_EQ (page.lcd->line2, "PAD");
    // The rig's channel is 2, and the display numbers channels from 1.
    EXPECT_EQ (page.lcd->line3, "Ch. 3");
    EXPECT_EQ (page.lcd->category, 6);
    EXPECT_EQ (page.lcd->subType, 1);
    // On a synth face the kind is the program's category, 6 here; the organ flag gives organKind
    // instead.
    EXPECT_EQ (page.pageKind, 6);

    page.showProgram (rig.channel, 301);
    EXPECT_EQ (page.lcd->line2, "ORGAN");
    EXPECT_EQ (page.pageKind, organKind);

    // An empty slot: category 0, no name, the synth engine.
    page.showProgram (rig.channel, 302);
    EXPECT_EQ (page.lcd->number, 302);
    EXPECT_EQ (page.lcd->line1, "");
    EXPECT_EQ (page.lcd->category, 0);
    EXPECT_EQ (page.lcd->line4, "ZEMA");
}

TEST_F (ProgramPageFacesTest, AProgramOfAnotherChannelChangesNothing)
{
    rig.loadBank ({ { 1, pageProgram ("Organ", 4, true) } });
    // The program is shown for a channel that is not the page's, so nothing is laid out and the
    // number stays at 0.
    page.showProgram (rig.channel + 1, 1);

    EXPECT_EQ (page.controlCount, 0);
    EXPECT_EQ (page.lcd->number, 0);
}

TEST_F (ProgramPageFacesTest, TheOrganFacePlacesChannelControlsDrawbarsAndSwitchesOnTheirRows)
{
    rig.loadBank ({ { 101, pageProgram ("Organ", 4, true) } });
    rig.selectAndShow (101);
    const int c = rig.channel;

    ASSERT_EQ (page.controlCount, 25);
    // The organ face holds seven channel-strip rows, nine drawbar controllers (12, 13 and 22 to
    // 28) and nine switch controllers, 25 in all, in this order.
    const std::vector<int> expectedRows =
    {
        c * 16 + 10, c * 16 + 9, c * 16 + 0, c * 16 + 3, c * 16 + 6, c * 16 + 4, c * 16 + 7,
        rig.controllerRow (12), rig.controllerRow (13), rig.controllerRow (22), rig.controllerRow (23), rig.controllerRow (24),
        rig.controllerRow (25), rig.controllerRow (26), rig.controllerRow (27), rig.controllerRow (28),
        rig.controllerRow (80), rig.controllerRow (81), rig.controllerRow (82), rig.controllerRow (83), rig.controllerRow (85),
        rig.controllerRow (86), rig.controllerRow (87), rig.controllerRow (89), rig.controllerRow (90)
    };
    EXPECT_EQ (rig.rowsOfUsedSlots(), expectedRows);

    EXPECT_EQ (rig.slot (0).getBounds(), juce::Rectangle<int> (10, 200, 50, 184));
    EXPECT_EQ (rig.slot (0).style, StsCont::fader);
    EXPECT_EQ (rig.slot (0).minValue, -96);
    EXPECT_EQ (rig.slot (0).maxValue, 24);
    EXPECT_EQ (rig.slot (0).group, ParamGroup::channelStrip);
    EXPECT_EQ (rig.slot (0).channel, c);

    // The 16' drawbar with its brown cap, the 1' drawbar with a white one.
    EXPECT_EQ (rig.slot (7).getBounds(), juce::Rectangle<int> (360, 212, 35, 178));
    EXPECT_EQ (rig.slot (7).style, StsCont::drawbar);
    EXPECT_TRUE (rig.slot (7).image1 == page.drawbarPictures[0]);
    EXPECT_TRUE (rig.slot (15).image1 == page.drawbarPictures[1]);
    EXPECT_EQ (rig.slot (7).group, ParamGroup::midiController);

    EXPECT_EQ (rig.slot (16).getBounds(), juce::Rectangle<int> (350, 130, 52, 34));
    EXPECT_EQ (rig.slot (16).caption, "Brake");
    EXPECT_EQ (rig.slot (16).style, StsCont::switchButton);
    EXPECT_EQ (rig.slot (24).caption, "Key Click");

    // Only the nine switches, slots 16 to 24, carry accent 1.
    for (int slot = 0; slot < 25; ++slot)
        EXPECT_EQ (rig.slot (slot).accent, slot >= 16 ? 1 : 0) << slot;
}

TEST_F (ProgramPageFacesTest, TheSynthFacePlacesTheChannelControlsInItsOwnOrder)
{
    rig.loadBank ({ { 101, pageProgram ("Pad", 6, false, { 74 }) } });
    rig.selectAndShow (101);
    const int c = rig.channel;

    // The synth face places offset 4 before offset 6, unlike the organ face, and puts the assigned
    // controller 74 right after the seven fixed controls.
    const std::vector<int> expectedRows = { c * 16 + 10, c * 16 + 9, c * 16 + 0, c * 16 + 3, c * 16 + 4, c * 16 + 6,
                                            c * 16 + 7, rig.controllerRow (74) };
    EXPECT_EQ (rig.rowsOfUsedSlots(), expectedRows);
    EXPECT_EQ (rig.slot (0).getBounds(), juce::Rectangle<int> (320, 10, 50, 184));
    EXPECT_EQ (rig.slot (6).getBounds(), juce::Rectangle<int> (690, 115, 60, 80));
    EXPECT_EQ (rig.slot (7).getBounds(), juce::Rectangle<int> (20, 230, 74, 80));
    // The slots past the used ones stay hidden.
    EXPECT_FALSE (rig.slot (8).isVisible());
}

TEST_F (ProgramPageFacesTest, AssignedControllersGetControlsBesideWhatTheFaceAlreadyShows)
{
    const std::vector<int> assigned = { 12, 85, 64, 7 };
    rig.loadBank ({ { 101, pageProgram ("Organ", 4, true, assigned) }, { 102, pageProgram ("Synth", 7, false, assigned) } });

    struct Case { int program; std::vector<int> extraControllers; };
    // The organ face already shows controllers 12 and 85, so only 64 and 7 are added after its 25
    // controls; the synth face adds all four after its 7.
    const Case cases[] = { { 101, { 64, 7 } }, { 102, { 12, 85, 64, 7 } } };

    for (auto& c : cases)
    {
        rig.selectAndShow (c.program);
        const int fixed = c.program == 101 ? 25 : 7;
        ASSERT_EQ (page.controlCount, fixed + (int) c.extraControllers.size()) << c.program;

        for (size_t k = 0; k < c.extraControllers.size(); ++k)
            EXPECT_EQ (rig.slot (fixed + (int) k).id, rig.controllerRow (c.extraControllers[k])) << c.program;

        auto* sustain = rig.controlOfRow (rig.controllerRow (64));
        ASSERT_NE (sustain, nullptr);
        EXPECT_EQ (sustain->style, StsCont::switchButton);
        EXPECT_EQ (sustain->getHeight(), 50);
        EXPECT_EQ (sustain->getWidth(), 74);

        auto* volume = rig.controlOfRow (rig.controllerRow (7));
        ASSERT_NE (volume, nullptr);
        EXPECT_EQ (volume->style, StsCont::knob);
        EXPECT_EQ (volume->getHeight(), 80);
        EXPECT_EQ (volume->getWidth(), 74);
        EXPECT_EQ (volume->accent, 0) << "a switch of a synth face is lit in the usual colour";
    }
}

TEST_F (ProgramPageFacesTest, AFaceHoldsAtMostFiftyControlsInListOrder)
{
    const auto sixty = firstControllers (60);
    rig.loadBank ({ { 101, pageProgram ("Organ", 4, true, sixty) }, { 102, pageProgram ("Synth", 7, false, sixty) } });

    rig.selectAndShow (102);
    ASSERT_EQ (page.controlCount, 50);
    // Synth: 7 fixed controls plus the first 43 listed controllers make 50, and slot s holds list
    // entry s - 7.
    for (int slot = 7; slot < 50; ++slot)
        EXPECT_EQ (rig.slot (slot).id, rig.controllerRow (sixty[(size_t) slot - 7])) << slot;

    rig.selectAndShow (101);
    ASSERT_EQ (page.controlCount, 50);
    std::vector<int> others;
    // Organ: 25 fixed controls plus the first 25 listed controllers that the organ face does not
    // already show, kept in list order.
    for (const int cc : sixty)
        if (! isFixedOrganCc (cc) && others.size() < 25)
            others.push_back (rig.controllerRow (cc));

    const auto rows = rig.rowsOfUsedSlots();
    EXPECT_EQ (std::vector<int> (rows.begin() + 25, rows.end()), others);
}

TEST_F (ProgramPageFacesTest, ControllerListsAreReadWithinTheirBounds)
{
    auto& controller = rig.controller();
    rig.loadBank ({ { 101, pageProgram ("Synth", 7, false) } });
    rig.selectAndShow (101);

    {
        // The counts and lists are written under the channel's edit lock; each channel's list
        // takes 128 bytes.
        const juce::ScopedLock guard (controller.objects.editBuffers[rig.channel]->editLock);
        auto* counts = static_cast<juce::int8*> (controller.programCcCounts[1].getData());
        auto* list = static_cast<juce::uint8*> (controller.programCcLists[1].getData()) + rig.channel * 128;
        counts[rig.channel] = 3;
        list[0] = 20;
        // The 200 entry yields no control, which leaves only rows 20 and 21 after the seven fixed
        // controls.
        list[1] = 200;   // no controller
        list[2] = 21;
    }

    page.showProgram (rig.channel, 101);
    const std::vector<int> expected = { rig.controllerRow (20), rig.controllerRow (21) };
    const auto rows = rig.rowsOfUsedSlots();
    EXPECT_EQ (std::vector<int> (rows.begin() + 7, rows.end()), expected);
}

TEST_F (ProgramPageFacesTest, ControlsShowTheRowsValuesAsText)
{
    auto& controller = rig.controller();
    rig.loadBank ({ { 101, pageProgram ("Synth", 7, false, { 74 }) } });
    rig.selectAndShow (101);

    const int levelRow = rig.channel * 16 + 10;
    controller.paramValue.set (levelRow, -6);
    // Showing the program again picks up the row's new value of -6.
    page.showProgram (rig.channel, 101);

    EXPECT_EQ (rig.slot (0).value, -6);
    EXPECT_EQ (rig.slot (0).valueText, controller.objects.parameterValueText (ParamFormat::levelDb, -6));
    EXPECT_EQ (rig.slot (7).value, 64) << "the table's value of the assigned controller";
}

TEST_F (ProgramPageFacesTest, TheLevelFaderShowsItsWholeReadingOnBothFaces)
{
    const int textBottom = lowestRowOfFaderText (*rig.processor);
    // The measured text bottom has to lie below row 150 for the height checks to test the text and
    // not just the slot.
    ASSERT_GT (textBottom, 150) << "the reading lies under the fader's slot";

    rig.loadBank ({ { 101, pageProgram ("Pad", 6, false) }, { 102, pageProgram ("Organ", 4, true) } });

    for (const int program : { 101, 102 })
    {
        rig.selectAndShow (program);
        // A fader taller than the lowest text row shows the full reading.
        EXPECT_GT (rig.slot (0).getHeight(), textBottom) << program;
    }
}

// The program's controller entry without a value reads -1, which means none.
TEST_F (ProgramPageFacesTest, AControllerWithoutAValueShowsNoNumber)
{
    auto& controller = rig.controller();
    rig.loadBank ({ { 101, pageProgram ("Synth", 7, false, { 74, 75 }) } });
    rig.selectAndShow (101);

    const int cutoffRow = rig.controllerRow (74);
    controller.paramValue.set (cutoffRow, -1);
    page.showProgram (rig.channel, 101);

    auto* cutoff = rig.controlOfRow (cutoffRow);
    ASSERT_NE (cutoff, nullptr);
    // A -1 leaves the knob at 0 with no text, while controller 75 keeps the table's 64.
    EXPECT_EQ (cutoff->value, 0) << "the knob rests at the bottom";
    EXPECT_EQ (cutoff->valueText, "");
    EXPECT_EQ (rig.controlOfRow (rig.controllerRow (75))->valueText, "64");

    page.showParameterValue (cutoffRow, 12);
    EXPECT_EQ (cutoff->valueText, "12");
    page.showParameterValue (cutoffRow, -1);
    EXPECT_EQ (cutoff->valueText, "") << "an echo of no value";

    const int levelRow = rig.channel * 16 + 10;
    page.showParameterValue (levelRow, -1);
    // The no-value reading applies only to controller rows; on the level row -1 is formatted as -1
    // dB.
    EXPECT_EQ (rig.slot (0).valueText, controller.objects.parameterValueText (ParamFormat::levelDb, -1)) << "a level of -1 dB is a value";
}

TEST_F (ProgramPageFacesTest, TheBackgroundIsDrawnOncePerKind)
{
    rig.loadBank ({ { 1, pageProgram ("Pad A", 6, false) }, { 2, pageProgram ("Pad B", 6, false) },
                    { 3, pageProgram ("Organ", 4, true) } });

    page.showProgram (rig.channel, 1);
    // The pixel data pointer tells whether the background was drawn again or kept.
    const auto* firstDrawing = page.pagePicture.getPixelData();

    page.showProgram (rig.channel, 2);
    EXPECT_EQ (page.pagePicture.getPixelData(), firstDrawing) << "same category: not drawn again";

    page.showProgram (rig.channel, 3);
    EXPECT_NE (page.pagePicture.getPixelData(), firstDrawing);
    EXPECT_EQ (page.laidOutKind, organKind);
}

TEST_F (ProgramPageFacesTest, TheOrganBandStretchesOnlyOnPagesWiderThanItsPicture)
{
    rig.loadBank ({ { 1, pageProgram ("Organ", 4, true) } });
    const auto& organ = page.organPicture;
    constexpr int bandY = 100;
    // Page rows in the band lie 12 below the picture's rows, hence bandY + 12 on the page against
    // bandY in the picture.
    const auto pixel = [this] (int x) { return page.pagePicture.getPixelAt (x, bandY + 12); };

    // At 1100 wide the page is wider than the organ picture, so the band is stretched to the right
    // edge.
    page.showForChannel (rig.channel, 16, 126, 1100, 584);
    page.showProgram (rig.channel, 1);
    EXPECT_NE (pixel (1099), juce::Colour (0xff131313)) << "the stretched column reaches the right edge";
    EXPECT_EQ (page.pagePicture.getPixelAt (1099, 5), juce::Colour (0xff131313)) << "above the band";

    page.showForChannel (rig.channel, 16, 126, 1028, 584);
    EXPECT_EQ (page.pagePicture.getWidth(), 1028);
    // At 1028 the band is drawn 100 columns to the right of the picture's own columns, so page
    // column 1027 shows picture column 927.
    EXPECT_EQ (pixel (1027), organ.getPixelAt (927, bandY)) << "the picture itself, not the stretched column";
    EXPECT_EQ (pixel (50), organ.getPixelAt (50, bandY)) << "the lead repeats the picture's first columns";
}
