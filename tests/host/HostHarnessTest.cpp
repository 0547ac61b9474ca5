#include <functional>
#include <map>
#include <mutex>
#include <iostream>
#include <optional>
#include <gtest/gtest.h>

#include "AlsaMessages.h"
#include "EditorOnScreen.h"
#include "HostedPlugin.h"
#include "LogFailsTheTest.h"
#include "ScreenCapture.h"
#include "ScreenClicks.h"
#include "../support/MessagePump.h"

namespace
{
    constexpr int pluginRows = 2314;
    constexpr int bankChunkSize = 19225;

    juce::File harnessHome()
    {
        static const juce::File home = []
        {
            auto folder = juce::File::createTempFile ("zt6harness");
            folder.createDirectory();
            return folder;
        }();
        return home;
    }

    juce::File bankFileOfHarness() { return harnessHome().getChildFile ("Velmar ZT6/preset bank.zt6arrbank"); }

    // A bank file whose record 5 is named "Harness", so that a restored state
    // shows whether it came through.
    void writeBankFileWithMarkedRecord()
    {
        juce::MemoryBlock chunk;
        chunk.append ("ZT6_Plugin_Bank", 15);
        chunk.append ("Version100", 10);
        juce::MemoryBlock records (19200, false);
        memset (records.getData(), ' ', records.getSize());
        memcpy (static_cast<char*> (records.getData()) + 5 * 300, "Harness", 7);
        chunk.append (records.getData(), records.getSize());
        bankFileOfHarness().getParentDirectory().createDirectory();
        bankFileOfHarness().replaceWithData (chunk.getData(), chunk.getSize());
    }

    int ownParameterCount (juce::AudioPluginInstance& instance)
    {
        int count = 0;
        for (auto* parameter : instance.getParameters())
            if (! juce::StringArray { "Bypass", "Program" }.contains (parameter->getName (64)))
                ++count;
        return count;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        return image.isValid() && stream.openedOk() && png.writeImageToStream (image, stream);
    }

    // What the screen shows of the editor put there, which is then taken off again.
    juce::Image showAndCapture (juce::AudioProcessorEditor& editor)
    {
        putOnScreen (editor);
        auto shown = captureScreenArea (editor.getScreenBounds());
        editor.removeFromDesktop();
        return shown;
    }

    // The change gestures of a hosted plug-in as its host counts them, per row.
    class GestureTally final : public juce::AudioProcessorListener
    {
    public:
        int begun (int row) const { const std::lock_guard<std::mutex> guard (lock); return count (begins, row); }
        int heard (int row) const { const std::lock_guard<std::mutex> guard (lock); return count (values, row); }
        int gesturesBegun() const { const std::lock_guard<std::mutex> guard (lock); return (int) begins.size(); }

        // Every row whose gestures did not all end, with its begins and ends.
        juce::String openRows() const
        {
            const std::lock_guard<std::mutex> guard (lock);
            juce::StringArray open;
            for (auto [row, n] : begins)
                if (n != count (ends, row))
                    open.add (juce::String (row) + ": " + juce::String (n) + " begun, " + juce::String (count (ends, row)) + " ended");
            return open.joinIntoString ("; ");
        }

    private:
        void audioProcessorParameterChanged (juce::AudioProcessor*, int row, float) override { const std::lock_guard<std::mutex> guard (lock); ++values[row]; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int row) override { const std::lock_guard<std::mutex> guard (lock); ++begins[row]; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int row) override { const std::lock_guard<std::mutex> guard (lock); ++ends[row]; }

        static int count (const std::map<int, int>& counts, int row) { auto found = counts.find (row); return found != counts.end() ? found->second : 0; }

        mutable std::mutex lock;
        std::map<int, int> begins, ends, values;
    };

    struct Format
    {
        const char* name;
        HostedInstance (*load)();

        friend void PrintTo (const Format& format, std::ostream* os) { *os << format.name; }
    };

    class HostedPluginTest : public ::testing::TestWithParam<Format>
    {
    protected:
        void SetUp() override
        {
            bankFileOfHarness().deleteFile();
            instance = GetParam().load();
            ASSERT_NE (instance, nullptr) << "the " << GetParam().name << " bundle did not load";
        }

        void TearDown() override
        {
            instance.reset();
            bankFileOfHarness().deleteFile();
        }

        HostedInstance instance;
    };

    // The tests that put the editor on the one X screen, read it back and
    // click on it: the build runs them alone, so that no other window lies
    // over theirs.
    class HostedEditorTest : public HostedPluginTest
    {
    protected:
        // The first opening of an instance shows the About box over
        // everything: opened and closed once, the editor shows its pages.
        void passTheFirstOpening()
        {
            delete instance->createEditorIfNeeded();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
    };
}

TEST_P (HostedPluginTest, IsAnInstrumentWithMidiInAndOut)
{
    EXPECT_TRUE (instance->getPluginDescription().isInstrument);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());
}

TEST_P (HostedPluginTest, OffersEveryParameterRow)
{
    EXPECT_EQ (ownParameterCount (*instance), pluginRows);
}

TEST_P (HostedPluginTest, NamesTheRowsAsTheHostShowsThem)
{
    const auto& parameters = instance->getParameters();
    ASSERT_GE (parameters.size(), pluginRows);

    juce::StringArray names;
    for (auto* parameter : parameters)
        names.add (parameter->getName (64));

    // An LV2 host lists the parameters in an order of its own; VST3 keeps the rows' order.
    const bool keepsRowOrder = juce::String (GetParam().name) == "VST3";

    for (auto [row, name] : { std::pair { 9, "Pan Ch.1" }, { 36, "Aux 1 Level Ch.3" }, { 330, "MIDI 74 Ch.1" },
                              { 2305, "Playing Mode" } })
    {
        EXPECT_TRUE (names.contains (name)) << name;
        if (keepsRowOrder)
            EXPECT_EQ (names[row], juce::String (name)) << row;
    }
}

TEST_P (HostedPluginTest, OffersTheDefaultArrangementsAsPrograms)
{
    ASSERT_EQ (instance->getNumPrograms(), 64);

    // An LV2 host lists the programs in an order of its own: compare as a multiset.
    juce::StringArray expected { "EDM" + juce::String::repeatedString (" ", 21),
                                 "Hip Hop" + juce::String::repeatedString (" ", 17),
                                 "Rock" + juce::String::repeatedString (" ", 20) };
    while (expected.size() < 64)
        expected.add (juce::String::repeatedString ("-", 24));

    juce::StringArray offered;
    for (int n = 0; n < 64; ++n)
        offered.add (instance->getProgramName (n));

    if (juce::String (GetParam().name) == "VST3")
        EXPECT_EQ (offered, expected);

    expected.sort (false);
    offered.sort (false);
    EXPECT_EQ (offered, expected);
}

TEST_P (HostedPluginTest, SavesTheBankAsItsState)
{
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    const auto chunk = pluginChunkInHostState (state);

    ASSERT_EQ ((int) chunk.getSize(), bankChunkSize);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()), 25), "ZT6_Plugin_BankVersion100");
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 25, 3), "EDM");
}

TEST_P (HostedPluginTest, StateRestoresByteForByteInASecondInstance)
{
    instance.reset();
    writeBankFileWithMarkedRecord();
    auto first = GetParam().load();
    ASSERT_NE (first, nullptr);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    first.reset();
    bankFileOfHarness().deleteFile();

    const auto savedChunk = pluginChunkInHostState (saved);
    ASSERT_EQ ((int) savedChunk.getSize(), bankChunkSize);
    ASSERT_EQ (juce::String::fromUTF8 (static_cast<const char*> (savedChunk.getData()) + 25 + 5 * 300, 7), "Harness");

    auto second = GetParam().load();
    ASSERT_NE (second, nullptr);

    juce::MemoryBlock fresh;
    second->getStateInformation (fresh);
    ASSERT_NE (pluginChunkInHostState (fresh), savedChunk);

    second->setStateInformation (saved.getData(), (int) saved.getSize());

    juce::MemoryBlock restored;
    second->getStateInformation (restored);
    EXPECT_EQ (pluginChunkInHostState (restored), savedChunk);
}

TEST_P (HostedPluginTest, ProcessesAnAudioBlockWithMidi)
{
    instance->enableAllBuses();
    instance->prepareToPlay (48000.0, 512);

    const int channels = juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (channels, 512);
    audio.clear();

    for (int block = 0; block < 8; ++block)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 100);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 300);
        instance->processBlock (audio, midi);

        // The plug-in makes no sound.
        for (int c = 0; c < audio.getNumChannels(); ++c)
            EXPECT_EQ (audio.getMagnitude (c, 0, 512), 0.0f);
    }

    instance->releaseResources();
}

TEST_P (HostedPluginTest, RunsThousandsOfBlocksUnderALoopingPlayHeadWhileProgramsChange)
{
    struct LoopingHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (133.0);
            info.setIsLooping (true);
            info.setLoopPoints (LoopPoints { 0.0, 8.0 });
            info.setTimeInSamples (samples);
            info.setTimeInSeconds ((double) samples / 48000.0);
            info.setPpqPosition (std::fmod ((double) samples * 133.0 / 60.0 / 48000.0, 8.0));
            return info;
        }
        juce::int64 samples = 0;
    } head;

    instance->enableAllBuses();
    instance->setPlayHead (&head);
    instance->prepareToPlay (48000.0, 1024);

    const int channels = juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    juce::Random random (7);
    int loudBlocks = 0, blocksWithMidiBack = 0;

    for (int block = 0; block < 3000; ++block)
    {
        const int size = 16 + random.nextInt (1009);
        juce::AudioBuffer<float> audio (channels, size);
        audio.clear();

        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1 + block % 16, 36 + block % 48, (juce::uint8) 90), 0);
        midi.addEvent (juce::MidiMessage::noteOff (1 + block % 16, 36 + block % 48), size - 1);
        instance->processBlock (audio, midi);
        head.samples += size;

        for (int c = 0; c < channels; ++c)
            if (audio.getMagnitude (c, 0, size) != 0.0f)
                ++loudBlocks;

        // With no instrument connected nothing comes back: the host's notes went out, not back.
        if (! midi.isEmpty())
            ++blocksWithMidiBack;

        if (block % 500 == 499)
        {
            const int program = (block / 500) % 3;
            instance->setCurrentProgram (program);
            EXPECT_EQ (instance->getCurrentProgram(), program) << "after block " << block;
        }
    }

    instance->releaseResources();
    instance->setPlayHead (nullptr);
    EXPECT_EQ (loudBlocks, 0);
    EXPECT_EQ (blocksWithMidiBack, 0);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    EXPECT_EQ ((int) pluginChunkInHostState (state).getSize(), bankChunkSize);
}

TEST_P (HostedPluginTest, AValueSetThroughTheWrapperReadsBackWithItsText)
{
    for (auto* parameter : instance->getParameters())
    {
        if (parameter->getName (64) != "Pan Ch.1")
            continue;

        parameter->setValue (0.25f);
        EXPECT_FLOAT_EQ (parameter->getValue(), 0.25f);

        // LV2 carries no value texts: its host writes the number itself.
        if (juce::String (GetParam().name) == "VST3")
            EXPECT_EQ (parameter->getCurrentValueAsText(), "L: 32");

        juce::MemoryBlock state;
        instance->getStateInformation (state);
        EXPECT_EQ ((int) pluginChunkInHostState (state).getSize(), bankChunkSize);
        return;
    }

    FAIL() << "no parameter named Pan Ch.1";
}

TEST_P (HostedEditorTest, CreatesAndDeletesItsEditorTwice)
{
    // The framework's LV2 host embeds the editor's window at once, and under Xvfb
    // that embedding fails with an X error (BadAtom) that ends the process.
    if (std::string (GetParam().name) == "LV2")
        GTEST_SKIP() << "LV2 editor embedding fails under Xvfb";

    ASSERT_TRUE (instance->hasEditor());

    for (int opening = 0; opening < 2; ++opening)
    {
        // Outlives the editor: its window on screen raises X errors until it is gone.
        std::optional<ScopedLenientXErrors> lenientWhileShown;
        if (opening == 1)
            lenientWhileShown.emplace();

        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1028);
        EXPECT_EQ (editor->getHeight(), 730);

        // The second opening as the user sees it: no About box, the window on screen.
        if (opening == 1)
        {
            const auto shown = showAndCapture (*editor);
            const auto file = juce::File (ZT6_CAPTURE_DIR).getChildFile ("host-" + juce::String (GetParam().name).toLowerCase() + "-editor.png");
            EXPECT_TRUE (writePng (shown, file)) << file.getFullPathName();
            EXPECT_EQ (shown.getWidth(), 1028);
            EXPECT_TRUE (showsMoreThanAFlatColour (shown)) << "the window shows more than a flat colour: " << file.getFullPathName();
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}

// A tab pressed on the window on screen opens its page; the host then closes
// the editor with that page open.
TEST_P (HostedEditorTest, ClosesItsEditorWhileMultiOrControlsIsOpen)
{
    if (std::string (GetParam().name) == "LV2")
        GTEST_SKIP() << "LV2 editor embedding fails under Xvfb";

    passTheFirstOpening();

    // The tabs' centres on the bar, which begins 16 px in.
    const std::pair<const char*, juce::Point<int>> tabs[] { { "MULTI", { 16 + 143 + 48, 12 + 16 } },
                                                            { "CONTROLS", { 16 + 347 + 45, 12 + 16 } } };

    for (auto& [tab, centre] : tabs)
    {
        ScopedLenientXErrors lenientWhileShown;
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        putOnScreen (*editor);
        const auto mixer = captureScreenArea (editor->getScreenBounds());

        const juce::Rectangle<int> pageArea (16, 64, 996, 646);
        const auto replacedTheMixer = [&] (const juce::Image& shown)
        {
            return shown.getBounds() == mixer.getBounds() && differingPixels (mixer, shown, pageArea, 8) > 1000;
        };

        ASSERT_TRUE (clickScreenAt (editor->getScreenPosition() + centre)) << "no XTEST on this display";
        const auto page = captureOnceShown (*editor, replacedTheMixer);

        EXPECT_TRUE (showsMoreThanAFlatColour (mixer)) << "the mixer was on screen";
        EXPECT_TRUE (replacedTheMixer (page)) << tab << " replaced the mixer";
        editor->removeFromDesktop();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}

// PROGRAM opens the program page under the mixer's strip, a press on the
// page's display opens the browser, and the host closes the editor with the
// browser open.
TEST_P (HostedEditorTest, OpensTheProgramPageAndClosesWithTheBrowserOpen)
{
    if (std::string (GetParam().name) == "LV2")
        GTEST_SKIP() << "LV2 editor embedding fails under Xvfb";

    passTheFirstOpening();

    ScopedLenientXErrors lenientWhileShown;
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    putOnScreen (*editor);

    const juce::Rectangle<int> belowTheStrip (16, 126, 996, 560);
    const auto mixer = captureScreenArea (editor->getScreenBounds());
    const auto differsBelowTheStripFrom = [&] (const juce::Image& before)
    {
        return [&before, belowTheStrip] (const juce::Image& shown)
        {
            return shown.getBounds() == before.getBounds() && differingPixels (before, shown, belowTheStrip, 2) > 20000;
        };
    };

    // Each press is given once: a second press on the display would close the browser again.
    ASSERT_TRUE (clickScreenAt (editor->getScreenPosition() + juce::Point<int> (16 + 42 + 48, 12 + 16))) << "no XTEST on this display";   // PROGRAM
    const auto programPage = captureOnceShown (*editor, differsBelowTheStripFrom (mixer));
    ASSERT_TRUE (differsBelowTheStripFrom (mixer) (programPage)) << "PROGRAM replaced the mixer by the page";

    const juce::Point<int> browserPlainPanel (616, 576);
    const auto browserShown = [&] (const juce::Image& shown)
    {
        return differsBelowTheStripFrom (programPage) (shown) && shown.getPixelAt (browserPlainPanel.x, browserPlainPanel.y) == juce::Colour (0xff131313);
    };

    ASSERT_TRUE (clickScreenAt (editor->getScreenPosition() + juce::Point<int> (166, 211)));   // the page's display
    const auto browser = captureOnceShown (*editor, browserShown);
    EXPECT_TRUE (browserShown (browser)) << "the display opened the browser, whose plain panel lies below its categories";

    const auto captures = juce::File (ZT6_CAPTURE_DIR);
    writePng (programPage, captures.getChildFile ("host-vst3-program-page.png"));
    writePng (browser, captures.getChildFile ("host-vst3-program-browser.png"));

    editor->removeFromDesktop();
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

// A DAW recording touch or latch automation holds a row from the begin of its
// gesture to the end: every gesture the plug-in begins, for a control pressed
// in its editor, ends while the instance lives, and the host's own programs
// begin none. Gestures begin only while the window is open: the host's run
// loop then serves the plug-in's messages.
TEST_P (HostedEditorTest, EndsEveryGestureItBeganWhileTheInstanceLives)
{
    if (std::string (GetParam().name) == "LV2")
        GTEST_SKIP() << "LV2 editor embedding fails under Xvfb";

    GestureTally tally;
    instance->addListener (&tally);
    const juce::ScopeGuard stopListening { [&] { instance->removeListener (&tally); } };   // also after an early ASSERT

    juce::Array<int> bankAndNumberRows;
    for (int channel = 0; channel < 16; ++channel)
        bankAndNumberRows.addArray ({ channel * 16 + 14, channel * 16 + 15 });

    passTheFirstOpening();

    {
        ScopedLenientXErrors lenientWhileShown;
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        putOnScreen (*editor);

        // A host's program holds no row: its rows are heard without a gesture.
        for (int program : { 3, 5 })
        {
            std::vector<int> heardBefore;
            for (auto row : bankAndNumberRows)
                heardBefore.push_back (tally.heard (row));

            instance->setCurrentProgram (program);

            const auto everyRowHeard = [&]
            {
                for (size_t i = 0; i < heardBefore.size(); ++i)
                    if (tally.heard (bankAndNumberRows[(int) i]) <= heardBefore[i])
                        return false;
                return true;
            };

            EXPECT_TRUE (pumpMessagesUntil (everyRowHeard, 30000)) << "after host program " << program;
            EXPECT_EQ (tally.gesturesBegun(), 0) << "after host program " << program << ": " << tally.openRows();
        }

        constexpr int playingModeRow = 2305;
        const int modeGesturesBefore = tally.begun (playingModeRow);
        ASSERT_TRUE (clickScreenAt (editor->getScreenPosition() + juce::Point<int> (16 + 143 + 48, 12 + 16))) << "no XTEST on this display";   // MULTI

        EXPECT_TRUE (pumpMessagesUntil ([&] { return tally.begun (playingModeRow) > modeGesturesBefore && tally.openRows().isEmpty(); }, 30000))
            << "after MULTI was pressed: " << tally.openRows();

        editor->removeFromDesktop();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}

namespace
{
    const Format formats[] { { "VST3", &loadVst3 }, { "LV2", &loadLv2 } };

    std::string formatName (const ::testing::TestParamInfo<Format>& info) { return info.param.name; }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPluginTest, ::testing::ValuesIn (formats), formatName);
INSTANTIATE_TEST_SUITE_P (Formats, HostedEditorTest, ::testing::ValuesIn (formats), formatName);

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    setenv ("HOME", harnessHome().getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");

    StandardErrorCapture standardError;
    reportAlsaErrorsButAMissingSequencer();
    ::testing::UnitTest::GetInstance()->listeners().Append (new LogFailsTheTest (standardError));

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI framework;
        result = RUN_ALL_TESTS();
    }
    harnessHome().deleteRecursively();

    // The framework's shut-down unloads the bundles, after the last test.
    for (auto& fault : LogFailsTheTest::faultsIn (standardError.takeLines()))
    {
        std::cout << "logged after the last test: " << fault << std::endl;
        result = 1;
    }

    return result;
}
