#include <algorithm>
#include <map>
#include <vector>
#include <gtest/gtest.h>

#include "HostedPlugin.h"

// What a host that keeps the plug-in's defaults gets: the default of every
// row, and audio blocks in the default bus layout.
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

// A host's reset to default sends the declared default: each row declares the
// value a fresh instance starts with (Level 0 dB, Pan centre), to VST3 and in
// the LV2 description, which a host reads without running the plug-in.
TEST (HostedDefaultsTest, EveryRowDeclaresTheValueAFreshInstanceStartsWith)
{
    auto vst3 = loadVst3();
    ASSERT_NE (vst3, nullptr);
    const auto vst3Rows = ownParametersByName (*vst3);
    ASSERT_EQ (vst3Rows.size(), 2314u);

    for (auto& [name, parameter] : vst3Rows)
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), parameter->getValue()) << "VST3 " << name;

    for (auto name : { "Level Ch.1", "Pan Ch.1", "Aux 1 Level Ch.1" })
        EXPECT_GT (vst3Rows.find (name)->second->getDefaultValue(), 0.0f) << name << " starts above the bottom of its range";

    auto lv2 = loadLv2();
    ASSERT_NE (lv2, nullptr);
    const auto lv2Defaults = figuresByName (ownParametersByName (*lv2), &juce::AudioProcessorParameter::getDefaultValue);
    const auto freshValues = figuresByName (vst3Rows, &juce::AudioProcessorParameter::getValue);
    ASSERT_EQ (lv2Defaults.size(), freshValues.size());

    // The description writes the default as a decimal text of six digits.
    for (auto& [name, defaults] : lv2Defaults)
    {
        ASSERT_EQ (freshValues.count (name), 1u) << "LV2 " << name;
        const auto& values = freshValues.at (name);
        ASSERT_EQ (defaults.size(), values.size()) << "LV2 " << name;

        for (size_t i = 0; i < defaults.size(); ++i)
            EXPECT_NEAR (defaults[i], values[i], 1.0e-5) << "LV2 " << name;
    }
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
