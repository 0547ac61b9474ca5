#include <algorithm>
#include <map>
#include <vector>
#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "../support/ChangedProgramBank.h"

// What a host that keeps the plug-in's defaults gets: the default of every
// row, the values it reads, and audio blocks in the default bus layout.
namespace
{
    // The plug-in's own rows by name, several to a name where rows share one
    // (the three FX chain slots of a channel): the VST3 wrapper adds a bypass
    // and a program parameter, and an LV2 host lists the rows in an order of
    // its own.
    std::multimap<juce::String, juce::AudioProcessorParameter*> ownParametersByName (juce::AudioPluginInstance& instance)
    {
        std::multimap<juce::String, juce::AudioProcessorParameter*> rows;

        for (auto* parameter : instance.getParameters())
            if (! juce::StringArray { "Bypass", "Program" }.contains (parameter->getName (64)))
                rows.emplace (parameter->getName (64), parameter);

        return rows;
    }

    // Per name, the sorted figures that the rows of that name give.
    std::map<juce::String, std::vector<float>> figuresByName (const std::multimap<juce::String, juce::AudioProcessorParameter*>& rows,
                                                              float (juce::AudioProcessorParameter::*figure)() const)
    {
        std::map<juce::String, std::vector<float>> figures;

        for (auto& [name, parameter] : rows)
            figures[name].push_back ((parameter->*figure)());

        for (auto& entry : figures)
            std::sort (entry.second.begin(), entry.second.end());

        return figures;
    }

    struct Format
    {
        const char* name;
        HostedInstance (*load)();
        bool busesOnByDefault;

        friend void PrintTo (const Format& format, std::ostream* os) { *os << format.name; }
    };

    class HostedDefaultLayoutTest : public ::testing::TestWithParam<Format> {};
}

// A host's reset to default sends the declared default: each row declares
// what a fresh instance shows with the factory banks (Level 0 dB, Pan centre,
// Aux 1 at 32), to VST3 and in the LV2 description, which a host reads
// without running the plug-in and which was written once, at build time. In
// a home whose program 1 is the user's own, the defaults stay the factory's,
// and each format's host reads the value the plug-in uses and shows: VST3's
// when it loads, LV2's with the first block.
TEST (HostedDefaultsTest, EveryRowDeclaresTheFactoryValueAndTheHostReadsWhatThePluginShows)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto userProgramBank = home.getChildFile ("Velmar ZT6/B_ProgramData.dat");
    userProgramBank.deleteFile();

    std::map<juce::String, std::vector<float>> factory;
    {
        auto fresh = loadVst3();
        ASSERT_NE (fresh, nullptr);
        const auto rows = ownParametersByName (*fresh);
        ASSERT_EQ (rows.size(), 2314u);
        factory = figuresByName (rows, &juce::AudioProcessorParameter::getValue);

        for (auto name : { "Level Ch.1", "Pan Ch.1", "Aux 1 Level Ch.1" })
            EXPECT_GT (rows.find (name)->second->getValue(), 0.0f) << name << " starts above the bottom of its range";
    }

    ChangedProgramBank::writeInto (home, juce::File (ZT6_SOURCE_DIR).getChildFile ("src/resources/banks/factory_programs.bin"));
    const juce::ScopeGuard freshAgain { [&] { userProgramBank.deleteFile(); } };

    auto vst3 = loadVst3();
    auto lv2 = loadLv2();
    ASSERT_NE (vst3, nullptr);
    ASSERT_NE (lv2, nullptr);

    lv2->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (juce::jmax (lv2->getTotalNumInputChannels(), lv2->getTotalNumOutputChannels()), 512);
    juce::MidiBuffer midi;
    lv2->processBlock (audio, midi);
    lv2->releaseResources();

    const std::pair<const char*, HostedInstance*> formats[] { { "VST3", &vst3 }, { "LV2", &lv2 } };
    std::map<juce::String, std::vector<float>> valuesOf[2];

    for (int f = 0; f < 2; ++f)
    {
        const auto [format, instance] = formats[f];
        const auto rows = ownParametersByName (**instance);
        const auto defaults = figuresByName (rows, &juce::AudioProcessorParameter::getDefaultValue);
        valuesOf[f] = figuresByName (rows, &juce::AudioProcessorParameter::getValue);
        ASSERT_EQ (defaults.size(), factory.size()) << format;

        // The LV2 description writes the default as a decimal text of six digits.
        for (auto& [name, declared] : defaults)
        {
            ASSERT_EQ (factory.count (name), 1u) << format << " " << name;
            ASSERT_EQ (declared.size(), factory.at (name).size()) << format << " " << name;

            for (size_t i = 0; i < declared.size(); ++i)
                EXPECT_NEAR (declared[i], factory.at (name)[i], 1.0e-5) << format << " " << name;
        }
    }

    for (auto& [name, values] : valuesOf[0])
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (valuesOf[1][name][i], values[i], 1.0e-5) << name << ": LV2 reads what VST3 reads";

    const struct { const char* name; bool userChangedIt; } kinds[] =
    {
        { "Level Ch.1", true }, { "Level Ch.16", true }, { "Aux 1 Level Ch.3", true }, { "Pan Ch.1", false },
        { "MIDI 74 Ch.1", false }, { "Playing Mode", false },
    };

    for (auto& kind : kinds)
        for (int f = 0; f < 2; ++f)
            EXPECT_EQ (valuesOf[f][kind.name] != factory[kind.name], kind.userChangedIt)
                << formats[f].first << " " << kind.name << (kind.userChangedIt ? ": reads the user's program 1" : ": reads the factory value");
}

// The host keeps the layout the plug-in declares as its default, prepares and
// runs blocks: an LV2 host connects buffers only to the ports the description
// requires.
TEST_P (HostedDefaultLayoutTest, RunsBlocksInItsDefaultLayout)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);

    for (bool isInput : { true, false })
    {
        const auto* bus = instance->getBus (isInput, 0);
        ASSERT_NE (bus, nullptr);
        EXPECT_EQ (bus->isEnabledByDefault(), GetParam().busesOnByDefault) << (isInput ? "input" : "output");
        EXPECT_EQ (bus->isEnabled(), GetParam().busesOnByDefault) << (isInput ? "input" : "output");
    }

    instance->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), 512);

    for (int block = 0; block < 8; ++block)
    {
        audio.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        instance->processBlock (audio, midi);

        for (int c = 0; c < audio.getNumChannels(); ++c)
            EXPECT_EQ (audio.getMagnitude (c, 0, 512), 0.0f) << "block " << block << ", channel " << c;
    }

    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedDefaultLayoutTest,
                          ::testing::Values (Format { "VST3", &loadVst3, false }, Format { "LV2", &loadLv2, true }),
                          [] (const ::testing::TestParamInfo<Format>& info) { return std::string (info.param.name); });
