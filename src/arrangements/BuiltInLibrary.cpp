/*
 * Returns the library image compiled into the program's binary data.
 */
#include "arrangements/BuiltInLibrary.h"
#include "BinaryData.h"

juce::MemoryBlock builtInLibraryImage()
{
    return { BinaryData::builtin_library_zt6arrlib, (size_t) BinaryData::builtin_library_zt6arrlibSize };
}
