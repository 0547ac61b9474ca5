#include "core/PortsFile.h"

namespace
{
    constexpr juce::uint8 inputEnd = 0x0F;
    constexpr juce::uint8 outputEnd = 0x10;
    constexpr juce::uint8 thirdEnd = 0x11;

    // Names are written as UTF-8, which never holds the three marks. Bytes that
    // are not UTF-8 (a file written one byte per character) are read one byte
    // per character. A name ends at its first zero byte. The characters are
    // encoded afresh, so that a name's text is always the standard form of them.
    juce::String nameFromBytes (const juce::uint8* bytes, size_t size)
    {
        size_t length = 0;

        while (length < size && bytes[length] != 0)
            ++length;

        // A terminated copy, so that no decoder can read past the name.
        juce::HeapBlock<char> text (length + 1, true);
        std::memcpy (text, bytes, length);

        juce::Array<juce::juce_wchar> characters;

        if (juce::CharPointer_UTF8::isValidString (text, (int) length))
        {
            for (juce::CharPointer_UTF8 utf8 (text); ! utf8.isEmpty();)
                characters.add (utf8.getAndAdvance());
        }
        else
        {
            for (size_t i = 0; i < length; ++i)
                characters.add (bytes[i]);
        }

        characters.add (0);
        return juce::String (juce::CharPointer_UTF32 (characters.getRawDataPointer()));
    }

    int lastPositionOf (juce::uint8 mark, const juce::uint8* bytes, size_t size)
    {
        for (size_t i = size; i > 0; --i)
            if (bytes[i - 1] == mark)
                return (int) (i - 1);

        return -1;
    }
}

juce::File getPortsFilePath (const juce::File& folder)
{
    return fileInFolder (folder, "zt6ports.dat");
}

juce::MemoryBlock portsFileBytes (const juce::StringArray& names)
{
    juce::MemoryOutputStream out;
    const juce::uint8 marks[] { inputEnd, outputEnd, thirdEnd };

    for (int i = 0; i < 3; ++i)
    {
        const auto name = names[i];
        out.write (name.toRawUTF8(), name.getNumBytesAsUTF8());
        out.writeByte ((char) marks[i]);
    }

    return out.getMemoryBlock();
}

void loadPortNames (const void* data, size_t size, juce::StringArray& names)
{
    if (data == nullptr || size > (size_t) largestPortsFile)
        return;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const int inputMark = lastPositionOf (inputEnd, bytes, size);
    const int outputMark = lastPositionOf (outputEnd, bytes, size);

    if (inputMark <= 0 || outputMark <= 0)
        return;

    names.set (0, nameFromBytes (bytes, (size_t) inputMark));

    if (outputMark > inputMark)
        names.set (1, nameFromBytes (bytes + inputMark + 1, (size_t) (outputMark - inputMark - 1)));
}
