#pragma once

#include "arrangements/LibPreview.h"

class ObjProgramBankClass;

// The program number as the preview shows it: four digits at least.
juce::String previewProgramNumber (int program);

// Fills the preview's rows from a 300-byte arrangement record (bytes past the
// end of a shorter block read as 0) and sets its title: each channel's program
// number from the record, and that program's name, category and sub-category
// from the program store. Any number 0..65535 is safe: a program the store
// does not hold has an empty name and category 0. Leaves `blank` alone.
void fillPreview (LibPreview& preview, const juce::MemoryBlock& record, const juce::String& title,
                  const ObjProgramBankClass& programs);
