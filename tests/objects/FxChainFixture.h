#pragma once

#include "objects/ObjectBuilder.h"

struct TestEffect
{
    int id;
    int valueCount = 4;
};

struct TestChain
{
    juce::String name = "Test Chain";
    std::vector<TestEffect> effects;
    std::vector<TestLabel> labels;
    int countByte = -1;   // the effect count as stored; the number of effects unless given
    int items = -1;       // 4-byte items before the marker; one per effect unless given
};

// A chain of the effects with these IDs, each with four values.
inline TestChain chainOf (std::vector<int> effectIds, const juce::String& name = "Test Chain")
{
    TestChain chain;
    chain.name = name;

    for (auto id : effectIds)
        chain.effects.push_back ({ id });

    return chain;
}

// An FX chain: name, 0x000A, one 4-byte item per effect, four zero bytes, the
// marker byte 20 (at 26 + 4 x the number of items), the effect count 349
// bytes behind it, the effect entries and the control labels.
inline juce::MemoryBlock fxChainObject (const TestChain& chain)
{
    ObjectBuilder object;
    object.text (chain.name, 20).u16 (0x000A);

    const int items = chain.items >= 0 ? chain.items : (int) chain.effects.size();

    for (int i = 0; i < items; ++i)
        object.u16 (0).u8 (i + 1).u8 (0);

    object.zeros (4).u8 (20).zeros (348);
    object.u8 (chain.countByte >= 0 ? chain.countByte : (int) chain.effects.size());

    for (auto& effect : chain.effects)
    {
        object.u16 (effect.id).u32 (0).u16 (effect.valueCount);

        for (int v = 0; v < effect.valueCount; ++v)
            object.u16 (v);
    }

    appendLabels (object, chain.labels);
    return object.block();
}
