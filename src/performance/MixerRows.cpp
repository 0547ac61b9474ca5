/*
 * Turns page widths, program images and row indices into the mixer's layout offset, display texts
 * and refresh targets, with no drawing.
 */
#include "performance/MixerRows.h"

#include "objects/BankStore.h"
#include "objects/ObjectText.h"
#include "parameters/ParamTypes.h"

int MixerRows::margin (int w) noexcept
{
    // w = 1000 gives 13; w = 973 also gives 0, as -1 / 2 truncates to 0.
    return w < 973 ? 0 : (w - 974) / 2;
}

juce::String MixerRows::programNumberText (int programNumber)
{
    return juce::String (programNumber).paddedLeft ('0', 4);
}

juce::String MixerRows::programName (const juce::MemoryBlock& image)
{
    return ObjectText::printable (ObjectBytes::of (image), 0, programNameLength);
}

juce::String MixerRows::programCategory (const juce::MemoryBlock& image)
{
    return programCategoryName (ObjectBytes::of (image).signedAt (categoryByte));
}

MixerRows::Target MixerRows::targetOf (int indexInGroup, int activeControlCount) noexcept
{
    // An index equal to activeControlCount still counts as shown; only those above it go nowhere.
    if (indexInGroup > activeControlCount)
        return Target::none;

    return indexInGroup == ParamRowNumber::program ? Target::program : Target::control;
}
