#pragma once

#include <functional>
#include <vector>
#include <juce_graphics/juce_graphics.h>

// Every picture of the editor's skin: its file, its size, whether it keeps an
// alpha channel, and the painter that draws it.
struct SkinPicture
{
    juce::String fileName;
    int width = 0, height = 0;
    bool hasAlpha = true;
    std::function<void (juce::Image&)> paint;
};

const std::vector<SkinPicture>& skinPictures();

// Draws one picture into a new image of its size.
juce::Image renderSkinPicture (const SkinPicture&);
