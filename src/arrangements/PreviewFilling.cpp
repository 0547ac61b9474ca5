/*
 * Turns an arrangement record into the preview's rows. For each channel, a 16-bit program number
 * is read from the record; the program store then gives its name, and two bytes of the program's
 * data give its category and sub-category. Reads out of range give 0 rather than failing.
 */
#include "arrangements/PreviewFilling.h"

#include "core/ArrangementRecord.h"
#include "objects/ObjProgramBankClass.h"

namespace
{
    constexpr int categoryByte = 30, subCategoryByte = 31;
    constexpr int shortestProgram = 50;

    int byteOf (const juce::MemoryBlock& block, int offset)
    {
        // Any offset outside the block, negative or past the end, reads as 0.
        return juce::isPositiveAndBelow (offset, (int) block.getSize()) ? (int) static_cast<const juce::uint8*> (block.getData())[offset] : 0;
    }

    int programOfChannel (const juce::MemoryBlock& record, int channel)
    {
        const int offset = ArrangementRecord::firstProgram + 2 * channel;
        // Each channel takes two bytes, high byte first: channel 3 with bytes 0x01, 0x2C at
        // firstProgram + 6 gives program 300.
        return byteOf (record, offset) << 8 | byteOf (record, offset + 1);
    }

    std::pair<juce::uint8, juce::uint8> categoryOf (const ObjProgramBankClass& programs, int program)
    {
        return programs.bankStore.read ([program] (const BankStore::View& view) -> std::pair<juce::uint8, juce::uint8>
        {
            // A program whose stored data spans fewer than shortestProgram bytes gets category 0
            // and sub-category 0.
            if (view.rawDistance (program) < shortestProgram)
                return { 0, 0 };

            // Each category byte is also checked against the whole view's size, so a read near the
            // end gives 0 rather than running past it.
            const auto at = [&view] (size_t offset) { return offset < view.size() ? view.data()[offset] : (juce::uint8) 0; };
            const auto start = (size_t) view.offsetOf (program);
            return { at (start + categoryByte), at (start + subCategoryByte) };
        });
    }
}

juce::String previewProgramNumber (int program)
{
    // For example, 7 shows as 0007, while 12345 keeps all five digits.
    return juce::String (program).paddedLeft ('0', 4);
}

void fillPreview (LibPreview& preview, const juce::MemoryBlock& record, const juce::String& title,
                  const ObjProgramBankClass& programs)
{
    for (int channel = 0; channel < LibPreview::channels; ++channel)
    {
        const int program = programOfChannel (record, channel);
        preview.programNumbers.set (channel, previewProgramNumber (program));
        preview.programNames.set (channel, programs.programName (program));
        std::tie (preview.categories[channel], preview.subCategories[channel]) = categoryOf (programs, program);
    }

    preview.title = title;
}
