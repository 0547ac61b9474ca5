/*
 * Drives the MIDI setup page through the bar's MIDI tab, its port fields, its boxes and its
 * buttons, and checks what each action leaves behind. That includes the controller's state, the
 * open ports on the simulated MIDI system, the ports and settings files, and the bytes the
 * simulated instrument received. The fixture's references to the content and the controller are
 * bound from the rig, which is declared before them and so is built first. Closings that start
 * from a page button are deferred, so those tests pump messages until the page is gone.
 */
#include <gtest/gtest.h>

#include "core/PortsFile.h"
#include "core/SettingsList.h"
#include "core/VelmarAudioProcessor.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "support/ByteList.h"
#include "support/FileState.h"
#include "editor/MidiPageRig.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;
    // The tests look for this exact message, whole, among everything the instrument received.
    const std::vector<int> identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

    bool received (const MidiPageRig& rig, const std::vector<int>& message)
    {
        // A match must equal the full message byte for byte; a message that only begins with these
        // bytes does not count.
        const auto all = rig.receivedBytes();
        return std::find (all.begin(), all.end(), message) != all.end();
    }

    class MidiPageTest : public ::testing::Test
    {
    protected:
        // A second instrument for the tests that move the output; it outlives
        // the rig, whose sender thread may still deliver to it as the rig goes.
        SimulatedInstrument second;
        // The rig is declared after the second instrument, so it is destroyed first.
        MidiPageRig rig;
        MainComp& content = rig.content();
        MidiCntrState& controller = rig.controller();
    };
}

TEST_F (MidiPageTest, TheMidiTabOpensThePageOverTheEditorWithEveryPartInPlace)
{
    // Clearing first means the identity request found at the end can only have come from the
    // opening.
    rig.instrument.clearReceived();
    auto& page = rig.openPage();

    EXPECT_TRUE (content.midiPageOpen);
    EXPECT_EQ (page.getParentComponent(), &content);
    // The page starts at the content's top left and stops short of the footer; the resize test
    // shows its height is the content's height less 84.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (page.isAlwaysOnTop());
    EXPECT_EQ (page.panelRect, juce::Rectangle<int> (20, 120, 740, 260));

    const std::pair<juce::Component*, juce::Rectangle<int>> places[] = {
        { &page.okButton,         { 666, 348, 50, 22 } },
        { &page.receiveButton,    { 420, 348, 120, 22 } },
        { &page.statusLabel,      { 20, 126, 400, 14 } },
        { &page.programChangeBox, { 374, 160, 300, 18 } },
        { &page.inputThruBox,     { 374, 190, 300, 18 } },
        { &page.hostThruBox,      { 374, 220, 300, 18 } },
        { &page.clockBox,         { 40, 270, 300, 18 } },
        { &page.latencyPanel,     { 20, 290, 310, 80 } }
    };

    for (const auto& [child, bounds] : places)
    {
        EXPECT_EQ (child->getBounds(), bounds) << child->getName();
        EXPECT_TRUE (child->isVisible());
    }

    // layoutBounds, the button's stored layout rectangle, must agree with where the button
    // actually stands.
    EXPECT_EQ (page.okButton.layoutBounds, page.okButton.getBounds());
    EXPECT_EQ (page.inputField(), juce::Rectangle<int> (40, 180, 290, 24));
    EXPECT_EQ (page.outputField(), juce::Rectangle<int> (40, 230, 290, 24));
    EXPECT_TRUE (received (rig, identityRequest)) << "opening asks the instrument who it is";
}

TEST_F (MidiPageTest, TheFieldsShowTheOpenDevicesAndTheBoxesTheOptions)
{
    // The flags are set before opening, because the boxes and lamps take their state when the page
    // is built.
    controller.sendClock = true;
    controller.midiInToHost = true;
    controller.hostToMidiOut = false;
    controller.programChangeAutomation = false;
    auto& page = rig.openPage();

    // Each list holds NONE first, then the devices, so index 1 is the rig's open "ZT6 MIDI" device
    // in both directions.
    EXPECT_EQ (page.inputChoices, juce::StringArray ({ "NONE", "ZT6 MIDI" }));
    EXPECT_EQ (page.outputChoices, juce::StringArray ({ "NONE", "ZT6 MIDI" }));
    EXPECT_EQ (page.inputIndex, 1);
    EXPECT_EQ (page.outputIndex, 1);
    EXPECT_TRUE (page.inputOpenShown);
    EXPECT_TRUE (page.outputOpenShown);
    EXPECT_TRUE (page.clockBox.on);
    EXPECT_TRUE (page.inputThruBox.on);
    EXPECT_FALSE (page.hostThruBox.on);
    EXPECT_FALSE (page.programChangeBox.on);
}

TEST_F (MidiPageTest, ABarTabClosesThePageAndOpensItsOwnAndMidiTogglesIt)
{
    rig.openPage();
    // A second press on the MIDI tab closes the page it opened.
    rig.pressTab (AppBar::midiTab);
    EXPECT_EQ (content.midiPage, nullptr) << "MIDI toggles the page";
    EXPECT_FALSE (content.midiPageOpen);

    rig.openPage();
    // Any other tab closes the page as well as opening its own view.
    rig.pressTab (AppBar::keysTab);
    EXPECT_EQ (content.midiPage, nullptr);
    EXPECT_TRUE (controller.keyboardShown) << "KEYS showed the keyboard as well";

    rig.openPage();
    rig.pressTab (AppBar::controlsTab);
    EXPECT_EQ (content.midiPage, nullptr);
    EXPECT_TRUE (content.controlsOpen);
}

// The page dims the bar but leaves it in reach: a press on a tab finds the tab.
TEST_F (MidiPageTest, ThePagesTabsStayInReachOfTheMouse)
{
    auto& page = rig.openPage();

    for (auto* tab : content.appBar->tabs)
    {
        // The tab's centre is converted into the content's coordinates. The hit must land on the
        // tab itself, not on the always-on-top page that covers the content.
        const auto centre = content.getLocalPoint (tab, tab->getLocalBounds().getCentre());
        EXPECT_EQ (content.getComponentAt (centre), tab) << tab->caption;
    }

    const auto ok = content.getLocalPoint (&page.okButton, page.okButton.getLocalBounds().getCentre());
    EXPECT_EQ (content.getComponentAt (ok), &page.okButton) << "the page keeps its own presses";
}

TEST_F (MidiPageTest, EachPortMenuListsNoneThenTheDevicesWithIdsFromOne)
{
    // The device is added as an input before opening, since the lists are built then. It therefore
    // shows in the input menu only.
    rig.midi.addDevice (true, "ZT6 In");
    rig.openPage();

    rig.pressField (true);
    rig.pressField (false);

    ASSERT_EQ (rig.menus.asked.size(), 2u);
    const auto texts = [] (const MenuAnswerer::Menu& menu)
    {
        std::vector<std::pair<int, juce::String>> items;
        for (auto& item : menu)
            items.emplace_back (item.id, item.text);
        return items;
    };

    using Items = std::vector<std::pair<int, juce::String>>;
    // Menu ids are list indices plus one, so "ZT6 In" at index 2 carries id 3.
    EXPECT_EQ (texts (rig.menus.asked[0]), (Items { { 1, "NONE" }, { 2, "ZT6 MIDI" }, { 3, "ZT6 In" } }));
    EXPECT_EQ (texts (rig.menus.asked[1]), (Items { { 1, "NONE" }, { 2, "ZT6 MIDI" } }));

    // A dismissed menu changes nothing.
    EXPECT_EQ (rig.page().inputIndex, 1);
    EXPECT_EQ (controller.portNames[0], "ZT6 MIDI");
}

TEST_F (MidiPageTest, PressesOutsideTheFieldsAndFieldsWithoutDevicesShowNoMenu)
{
    // Every input and output device is removed before opening, so each list holds only NONE.
    for (bool input : { true, false })
        for (auto& device : rig.midi.availableDevices (input))
            rig.midi.removeDevice (device.identifier);

    auto& page = rig.openPage();
    rig.pressField (true);
    rig.pressField (false);
    EXPECT_TRUE (rig.menus.asked.empty()) << "only NONE to choose";

    rig.midi.addDevice (true, "ZT6 In");
    const auto field = page.inputField();
    // These presses land on the field's left edge and on its bottom, and getBottom is y plus
    // height, one row below the field. "ZT6 In" was added after opening, so it is not in the lists
    // either.
    MouseDriver (page).click (field.getX(), field.getCentreY());
    MouseDriver (page).click (field.getCentreX(), field.getBottom());
    EXPECT_TRUE (rig.menus.asked.empty()) << "the edges are outside, and the lists stay as built at opening";
}

TEST_F (MidiPageTest, ChoosingAnInputAndNoOutputThenOkWritesExactlyThosePorts)
{
    const auto zt6In = rig.midi.addDevice (true, "ZT6 In");
    auto& page = rig.openPage();

    // The answer is set before the press; the menu takes it when it opens. Index 2 follows from
    // NONE, "ZT6 MIDI", "ZT6 In".
    rig.menus.chooseText ("ZT6 In");
    rig.pressField (true);
    EXPECT_EQ (page.inputIndex, 2);
    EXPECT_TRUE (page.inputOpenShown);
    EXPECT_EQ (rig.midi.openPortCount (zt6In), 1);

    rig.menus.chooseText ("NONE");
    rig.pressField (false);
    EXPECT_EQ (page.outputIndex, 0);
    EXPECT_FALSE (page.outputOpenShown);
    EXPECT_FALSE (controller.ports->outputOpen);
    // availableDevices(false)[0] is the output that was open before NONE was chosen, and it must
    // now have no open port.
    EXPECT_EQ (rig.midi.openPortCount (rig.midi.availableDevices (false)[0].identifier), 0) << "no output open";

    rig.pressButtonAndWait (page.okButton);
    ASSERT_EQ (content.midiPage, nullptr);

    juce::MemoryBlock file;
    ASSERT_TRUE (getPortsFilePath().loadFileAsData (file));
    // The expected file holds three names, each followed by its own marker byte: the chosen input,
    // then NONE for the output, then NONE again.
    std::vector<juce::uint8> expected = bytesOfText ("ZT6 In");
    expected.push_back (0x0F);
    for (auto b : bytesOfText ("NONE")) expected.push_back (b);
    expected.push_back (0x10);
    for (auto b : bytesOfText ("NONE")) expected.push_back (b);
    expected.push_back (0x11);
    EXPECT_EQ (bytesIn (file), expected);
}

TEST_F (MidiPageTest, OkClosesThePageThroughItsMouseHandlerAndAsksWhoIsThere)
{
    auto& page = rig.openPage();
    rig.instrument.clearReceived();
    // The file is dated back and its state is kept, so an equal FileState afterwards shows the
    // file was not rewritten.
    const auto ports = datedInThePast (getPortsFilePath());

    MouseDriver (page.okButton).click (5, 5);
    // Right after the click the page must still exist. The pump then waits up to 5000 ms for the
    // deferred close.
    EXPECT_NE (content.midiPage, nullptr) << "not inside its own button's press";
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.midiPage == nullptr; }, 5000));

    EXPECT_FALSE (content.midiPageOpen);
    EXPECT_TRUE (FileState::of (getPortsFilePath()) == ports) << "closing without a new choice leaves the ports file";
    EXPECT_TRUE (received (rig, identityRequest));
}

TEST_F (MidiPageTest, ReceiveDataClosesThePageAndOpensTheReceiveDialog)
{
    auto& page = rig.openPage();
    const auto ports = datedInThePast (getPortsFilePath());
    const auto settings = datedInThePast (settingsListFile());

    MouseDriver (page.receiveButton).click (5, 5);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.midiPage == nullptr; }, 5000));

    ASSERT_NE (content.transferDialog, nullptr);
    EXPECT_EQ (content.transferDialog->mode, TransferDirection::receive);
    EXPECT_TRUE (content.transferDialogOpen);
    EXPECT_TRUE (FileState::of (getPortsFilePath()) == ports) << "no new choice";
    // Unlike the ports file, the settings file's state does change on the way to the receive
    // dialog.
    EXPECT_FALSE (FileState::of (settingsListFile()) == settings);
}

TEST_F (MidiPageTest, TheStatusLineShowsOffLineThenTheInstrumentsNameOnLine)
{
    // A silent instrument never replies. The status shows its placeholder until the rig drains,
    // then "OFF-LINE".
    rig.instrument.setSilent (true);
    auto& page = rig.openPage();
    EXPECT_EQ (page.statusLabel.text, "------");

    rig.drain();
    EXPECT_EQ (page.statusLabel.text, "OFF-LINE");

    rig.instrument.setSilent (false);
    // Once the instrument is heard again, its reply puts the controller's device name before ":
    // ON-LINE". The footer shows the same text.
    rig.instrument.send (SimulatedInstrument::identityReply ({}));
    ASSERT_TRUE (pumpMessagesUntil ([&page] { return page.statusLabel.text.endsWith (": ON-LINE"); }, 5000));
    EXPECT_EQ (page.statusLabel.text, controller.deviceName.get() + ": ON-LINE");
    EXPECT_TRUE (controller.deviceName.get().isNotEmpty());
    EXPECT_EQ (content.footer->statusText, page.statusLabel.text);
}

TEST_F (MidiPageTest, EachBoxSwitchesItsOptionAndWritesItsSettingsEntry)
{
    struct Case
    {
        // Pointers to members pair each box with the controller flag it switches and the settings
        // entry it writes, so one loop covers all four boxes.
        Check_But MIDI_Setup::* box;
        std::atomic<bool> MidiCntrState::* flag;
        int entry;
    };

    const Case cases[] = {
        { &MIDI_Setup::hostThruBox,      &MidiCntrState::hostToMidiOut,           8 },
        { &MIDI_Setup::clockBox,         &MidiCntrState::sendClock,               43 },
        { &MIDI_Setup::inputThruBox,     &MidiCntrState::midiInToHost,            46 },
        { &MIDI_Setup::programChangeBox, &MidiCntrState::programChangeAutomation, 47 }
    };

    // Every flag starts false, so for each box the first press turns it on and the second turns it
    // off.
    for (const auto& c : cases)
        (controller.*(c.flag)) = false;

    auto& page = rig.openPage();

    for (const auto& c : cases)
    {
        for (const bool on : { true, false })
        {
            rig.instrument.clearReceived();
            rig.pressBox (page.*(c.box));

            EXPECT_EQ ((controller.*(c.flag)).load(), on) << c.entry;
            EXPECT_EQ (controller.settings[c.entry], on ? "1" : "0") << c.entry;
            // savedSettings reads the file back, so this shows the entry was written at the press,
            // not at closing.
            EXPECT_EQ (savedSettings()[c.entry], on ? "1" : "0") << "written at once: " << c.entry;
            // Every toggle, on or off, also sends the identity request.
            EXPECT_TRUE (received (rig, identityRequest)) << c.entry;
        }
    }
}

TEST_F (MidiPageTest, TurningTheHostThruOffStopsHostMidiAtTheNextBlock)
{
    auto& processor = *rig.processor;
    // The processor is prepared at 48000 Hz with 256-sample blocks before any block is processed.
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    controller.hostToMidiOut = false;
    auto& page = rig.openPage();

    const auto playNote = [&processor]
    {
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        processor.processBlock (audio, midi);
    };

    // The flag starts false, so this first press turns host thru on and the note reaches the
    // instrument. The second press turns it off, and the next block sends nothing.
    rig.pressBox (page.hostThruBox);
    rig.instrument.clearReceived();
    playNote();
    EXPECT_TRUE (received (rig, { 0x90, 60, 100 }));

    rig.pressBox (page.hostThruBox);
    rig.instrument.clearReceived();
    playNote();
    EXPECT_FALSE (received (rig, { 0x90, 60, 100 }));
}

TEST_F (MidiPageTest, AfterNoneTheReopenedPageShowsNoneAndTheClosedLamp)
{
    rig.openPage();
    // NONE on the input closes that port and stores NONE. The MIDI tab then closes the page, so
    // the reopened page reads the stored choices.
    rig.menus.chooseText ("NONE");
    rig.pressField (true);
    EXPECT_FALSE (controller.ports->inputOpen);
    EXPECT_EQ (controller.portNames[0], "NONE");
    rig.pressTab (AppBar::midiTab);

    auto& reopened = rig.openPage();
    EXPECT_EQ (reopened.inputIndex, 0);
    EXPECT_FALSE (reopened.inputOpenShown);
    EXPECT_EQ (reopened.outputIndex, 1) << "the output was left alone";
    EXPECT_TRUE (reopened.outputOpenShown);
}

TEST_F (MidiPageTest, ChoosingAnotherOutputMovesTheInstrumentsMessagesThere)
{
    // The new output device is wired to the fixture's second instrument. waitUntilSent lets the
    // sender thread deliver before that instrument's bytes are read.
    const auto secondOut = rig.midi.addDevice (false, "ZT6 Second", &second);
    rig.openPage();

    rig.menus.chooseText ("ZT6 Second");
    rig.pressField (false);

    EXPECT_EQ (controller.portNames[1], "ZT6 Second");
    EXPECT_EQ (rig.midi.openPortCount (secondOut), 1);
    EXPECT_EQ (rig.midi.openPortCount (rig.midi.availableDevices (false)[0].identifier), 0);

    controller.ports->waitUntilSent();
    const auto reached = second.receivedBytes();
    EXPECT_NE (std::find (reached.begin(), reached.end(), identityRequest), reached.end())
        << "the choice's identity request goes to the new output";
}

TEST_F (MidiPageTest, ClosingTheEditorWithThePageOpenKeepsThePortChoices)
{
    rig.openPage();
    rig.menus.chooseText ("NONE");
    rig.pressField (true);

    // The editor goes while the page is open, and the NONE chosen for the input must already be in
    // the ports file.
    rig.editor.reset();

    juce::MemoryBlock file;
    ASSERT_TRUE (getPortsFilePath().loadFileAsData (file));
    // Two empty names are given, one for each direction, for loadPortNames to fill from the file.
    juce::StringArray names { "", "" };
    loadPortNames (file.getData(), file.getSize(), names);
    EXPECT_EQ (names, juce::StringArray ({ "NONE", "ZT6 MIDI" }));
}

TEST_F (MidiPageTest, AMenuAnswerThatClosesTheEditorLeavesThePortsAlone)
{
    rig.openPage();
    rig.menus.chooseText ("NONE");
    // The editor is reset while the menu is still open, so the NONE answer must not reach the
    // controller: the stored name and the open input stay as they were.
    rig.menus.whileOpen = [this] { rig.editor.reset(); };

    rig.pressField (true);

    EXPECT_EQ (rig.editor, nullptr);
    EXPECT_EQ (controller.portNames[0], "ZT6 MIDI");
    EXPECT_TRUE (controller.ports->inputOpen);
}

TEST_F (MidiPageTest, ADeviceGoneSinceOpeningKeepsTheStoredNameAndLeavesThatDirectionClosed)
{
    const auto zt6In = rig.midi.addDevice (true, "ZT6 In");
    auto& page = rig.openPage();
    // The device goes after opening while the list still shows it. Choosing it then fails to open,
    // keeps the stored name and leaves the input closed, its lamp off.
    rig.midi.removeDevice (zt6In);

    rig.menus.chooseText ("ZT6 In");
    rig.pressField (true);

    EXPECT_EQ (controller.portNames[0], "ZT6 MIDI");
    EXPECT_FALSE (controller.ports->inputOpen);
    EXPECT_FALSE (page.inputOpenShown);
}

TEST_F (MidiPageTest, AResizedEditorKeepsThePageInPlaceAboveTheFooter)
{
    auto& page = rig.openPage();
    // The page follows the content's new size down to the footer, while the OK button keeps its
    // fixed place.
    content.setSize (1100, 800);

    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 1100, 800 - 84));
    EXPECT_EQ (page.okButton.getBounds(), juce::Rectangle<int> (666, 348, 50, 22));
}
