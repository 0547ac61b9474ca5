#pragma once

#include <functional>
#include <juce_graphics/juce_graphics.h>

// Drawing helpers shared by every family of pictures. Everything here is
// deterministic: textures come from seeded generators, lettering from our own
// stroke shapes (system fonts differ between machines).
namespace skin
{
    //==============================================================================
    // Frames and cells: calls paintCell with a context whose origin is the cell's
    // top left and whose clip is the cell, for cells laid out at a fixed pitch.
    struct CellGrid
    {
        int columns = 1, rows = 1;
        int cellWidth = 0, cellHeight = 0;
        int pitchX = 0, pitchY = 0;
        int originX = 0, originY = 0;
    };

    void forEachCell (juce::Image& sheet, const CellGrid& grid,
                      const std::function<void (juce::Graphics&, int column, int row)>& paintCell);

    // A horizontal film strip: count frames of frameWidth x height at pitch, the first at firstX.
    void forEachFrame (juce::Image& strip, int count, int frameWidth, int pitch, int firstX,
                       const std::function<void (juce::Graphics&, int frame)>& paintFrame);

    //==============================================================================
    // Textures, written pixel by pixel.
    void fillBrushedMetal (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float grain, juce::int64 seed);
    void fillWalnut (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed);

    //==============================================================================
    // Shapes.
    void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom, float corner = 0.0f);
    void fillHorizontal (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour left, juce::Colour right, float corner = 0.0f);

    // A one-pixel rim lit from the top left: light along the top, dark along the bottom.
    void drawBevel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour light, juce::Colour dark, float thickness = 1.0f);

    // A dark moulded face (bars, tabs, plates, buttons) with a soft top sheen.
    void drawMouldedFace (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour base);

    // A lamp lens in its dark bezel, lit or dark, and the glow a lit lamp throws around it.
    void drawLampLens (juce::Graphics& g, juce::Rectangle<float> lens, juce::Colour colour, bool lit);
    void drawLampHalo (juce::Graphics& g, juce::Rectangle<float> lens, juce::Colour colour);

    // The matte black knob with its light rim and white pointer. Angle in radians,
    // clockwise from straight up.
    void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

    // A small arrow head pointing left, right, up or down, filled.
    enum class Direction { left, right, up, down };
    void fillArrow (juce::Graphics& g, juce::Rectangle<float> box, Direction direction, juce::Colour colour);

    //==============================================================================
    // Lettering drawn with our own strokes: capitals and digits on a grid four units
    // wide and six high. Only the characters the skin spells are defined.
    float letteringWidth (juce::StringRef text, float capHeight);
    void drawLettering (juce::Graphics& g, juce::StringRef text, juce::Point<float> topLeft, float capHeight, float strokeWidth);

    //==============================================================================
    // Dot-matrix rendering for the instrument's display: the shape is first drawn
    // into a single-channel mask of (area / pitch) cells, then each covered cell
    // becomes one square dot of ink.
    void drawDotMatrix (juce::Graphics& g, juce::Rectangle<int> area, int pitch, int dotSize, juce::Colour ink,
                        const std::function<void (juce::Graphics& mask, juce::Rectangle<float> maskArea)>& drawShape);
}
