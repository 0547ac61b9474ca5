#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "../support/MessagePump.h"

// A host's program is an arrangement: whichever the user chooses, the first
// in a fresh instance and the one chosen last included, its programs and
// playing mode reach the rows the host reads. LV2 here: the framework's VST3
// hosting keeps to itself what the plug-in's blocks hand back, so the VST3
// side is the tests' own VST3 host's (HostProgramChoiceTest).
namespace
{
    constexpr int channels = 16;
    constexpr int recordsOffset = 25, recordSize = 300, nameLength = 24, firstProgram = 24;
    constexpr int lowestProgram = 1, highestProgram = 8191;
    constexpr float programMode = 0.0f, setupMode = 1.0f;   // Playing Mode 1..2 as the host holds it

    juce::File bankFile()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Velmar ZT6/preset bank.zt6arrbank");
    }

    juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (auto* parameter : instance.getParameters())
            if (parameter->getName (64) == name)
                return parameter;

        return nullptr;
    }

    // The host's number of the program with that name (an LV2 host lists them in an order of its own).
    int hostProgramNamed (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (int n = 0; n < instance.getNumPrograms(); ++n)
            if (instance.getProgramName (n).trimEnd() == name)
                return n;

        return -1;
    }

    // The programs of the channels as the arrangement of that name holds them in the plug-in's state.
    std::vector<int> programsInState (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        const auto bank = pluginChunkInHostState (state);
        const auto* bytes = static_cast<const juce::uint8*> (bank.getData());

        for (size_t record = recordsOffset; record + recordSize <= bank.getSize(); record += recordSize)
        {
            if (juce::String (reinterpret_cast<const char*> (bytes + record), nameLength).trimEnd() != name)
                continue;

            std::vector<int> programs;
            for (int c = 0; c < channels; ++c)
                programs.push_back ((bytes[record + firstProgram + 2 * c] << 8) | bytes[record + firstProgram + 2 * c + 1]);
            return programs;
        }

        return {};
    }

    class HostedArrangementsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            bankFile().deleteFile();
            instance = loadLv2();
            ASSERT_NE (instance, nullptr);
            instance->enableAllBuses();
            instance->prepareToPlay (48000.0, blockSize);

            for (int c = 0; c < channels; ++c)
                programRows.push_back (parameterNamed (*instance, "Program Ch." + juce::String (c + 1)));

            playingMode = parameterNamed (*instance, "Playing Mode");
            ASSERT_EQ (std::count (programRows.begin(), programRows.end(), nullptr), 0);
            ASSERT_NE (playingMode, nullptr);
        }

        void TearDown() override
        {
            if (instance != nullptr)
                instance->releaseResources();

            instance.reset();
            bankFile().deleteFile();
        }

        bool readsArrangement (const std::vector<int>& programs) const
        {
            for (int c = 0; c < channels; ++c)
                if (std::abs (programRows[(size_t) c]->getValue() - normalisedProgram (programs[(size_t) c])) > 1.0e-6f)
                    return false;

            return playingMode->getValue() == programMode;
        }

        // The host runs its blocks and its messages until it reads the
        // arrangement's programs on every channel in program mode.
        bool hostComesToRead (const std::vector<int>& programs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + 10000;

            while (! readsArrangement (programs))
            {
                if (juce::Time::getMillisecondCounter() > deadline)
                    return false;

                runBlock();
                pumpMessagesFor (5);
            }

            return true;
        }

        juce::String programsTheHostReads() const
        {
            juce::StringArray shown;
            for (auto* row : programRows)
                shown.add (juce::String (juce::roundToInt (row->getValue() * (highestProgram - lowestProgram)) + lowestProgram));
            return shown.joinIntoString (" ") + ", Playing Mode " + juce::String (playingMode->getValue());
        }

        static float normalisedProgram (int program)
        {
            return (float) (program - lowestProgram) / (float) (highestProgram - lowestProgram);
        }

        void runBlock()
        {
            juce::AudioBuffer<float> audio (juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), blockSize);
            audio.clear();
            juce::MidiBuffer midi;
            instance->processBlock (audio, midi);
        }

        static constexpr int blockSize = 512;
        HostedInstance instance;
        std::vector<juce::AudioProcessorParameter*> programRows;
        juce::AudioProcessorParameter* playingMode = nullptr;
    };
}

TEST_F (HostedArrangementsTest, ChoosingAnArrangementAppliesItTheFirstInAFreshInstanceAndTheCurrentOneIncluded)
{
    const int edm = hostProgramNamed (*instance, "EDM"), rock = hostProgramNamed (*instance, "Rock");
    const auto edmPrograms = programsInState (*instance, "EDM"), rockPrograms = programsInState (*instance, "Rock");
    ASSERT_GE (edm, 0);
    ASSERT_GE (rock, 0);
    ASSERT_EQ (edmPrograms.size(), (size_t) channels);
    runBlock();
    ASSERT_FALSE (readsArrangement (edmPrograms)) << "a fresh instance plays its own programs, not EDM's";

    instance->setCurrentProgram (edm);
    EXPECT_TRUE (hostComesToRead (edmPrograms)) << "the first choice, in a fresh instance: " << programsTheHostReads();

    // The host switches the instrument to setup mode (an LV2 host passes it
    // on with the next block): the arrangement chosen last no longer plays,
    // and choosing it again brings it back.
    playingMode->setValueNotifyingHost (setupMode);
    runBlock();

    instance->setCurrentProgram (edm);
    EXPECT_TRUE (hostComesToRead (edmPrograms)) << "the current one chosen again: " << programsTheHostReads();

    instance->setCurrentProgram (rock);
    EXPECT_TRUE (hostComesToRead (rockPrograms)) << "another: " << programsTheHostReads();
}
