/*
 * Implements the drawing helpers that every skin painter shares: cell and frame iteration over
 * sprite sheets, seeded pixel textures, gradient shapes, lamps, knobs, arrows, stroke lettering
 * and dot-matrix output. forEachFrame is a one-row case of forEachCell. forEachCell hands each
 * cell a fresh Graphics that is clipped to the cell and shifted to its corner, so painters draw in
 * cell-local coordinates. The two textures write pixels directly through BitmapData and take every
 * random value from a juce::Random built from the caller's seed, so a given seed and area always
 * yield the same image. letteringWidth measures the same glyph advances that drawLettering steps
 * through, minus the gap after the last character. drawDotMatrix first draws its shape into a
 * small mask, then turns each covered mask pixel into one dot.
 */
#include "SkinDrawing.h"
#include "SkinPalette.h"

namespace skin
{
    //==============================================================================
    void forEachCell (juce::Image& sheet, const CellGrid& grid,
                      const std::function<void (juce::Graphics&, int, int)>& paintCell)
    {
        // Cells are visited row by row, left to right. Cell (column, row) starts at the origin
        // plus column times pitchX and row times pitchY. A pitch larger than the cell size leaves
        // gutters; a smaller one makes neighbouring cells overlap, and later cells paint over
        // earlier ones.
        for (int row = 0; row < grid.rows; ++row)
        {
            for (int column = 0; column < grid.columns; ++column)
            {
                const juce::Rectangle<int> cell (grid.originX + column * grid.pitchX, grid.originY + row * grid.pitchY,
                                                 grid.cellWidth, grid.cellHeight);
                // A new Graphics for each cell starts from the whole sheet, so the clip and origin
                // of one cell never carry into the next.
                juce::Graphics g (sheet);
                // The clip is set while the coordinates are still the sheet's. Setting the origin
                // first would shift the clip rectangle by the cell position a second time.
                g.reduceClipRegion (cell);
                g.setOrigin (cell.getPosition());
                // paintCell draws with (0, 0) at the cell's top left and cannot mark pixels
                // outside the cell.
                paintCell (g, column, row);
            }
        }
    }

    void forEachFrame (juce::Image& strip, int count, int frameWidth, int pitch, int firstX,
                       const std::function<void (juce::Graphics&, int)>& paintFrame)
    {
        // This builds a single row of cells as tall as the strip: rows stays 1, and pitchY and
        // originY stay 0. With count 3, frameWidth 40, pitch 44 and firstX 2, the frames begin at
        // x 2, 46 and 90.
        CellGrid grid;
        grid.columns = count;
        grid.cellWidth = frameWidth;
        grid.cellHeight = strip.getHeight();
        grid.pitchX = pitch;
        grid.originX = firstX;
        // The lambda drops the row index, which is always 0 here.
        forEachCell (strip, grid, [&] (juce::Graphics& g, int column, int) { paintFrame (g, column); });
    }

    //==============================================================================
    namespace
    {
        // Rounds to the nearest integer and clamps to 0..255, so large positive or negative deltas
        // saturate instead of wrapping.
        juce::uint8 channel (float value)
        {
            return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (value));
        }

        // Adds the same offset to red and green and 1.1 times it to blue, so darkening leans
        // slightly warm and brightening slightly cool. For delta 10 on 100,100,100 the result is
        // 110,110,111. The three-channel constructor gives an opaque colour whatever the base's
        // alpha.
        juce::Colour shifted (juce::Colour base, float delta)
        {
            return juce::Colour (channel ((float) base.getRed() + delta),
                                 channel ((float) base.getGreen() + delta),
                                 channel ((float) base.getBlue() + delta * 1.1f));
        }
    }

    void fillBrushedMetal (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float grain, juce::int64 seed)
    {
        // Clipping the area to the image keeps every setPixelColour call inside the bitmap. An
        // area wholly outside the image leaves nothing to write.
        area = area.getIntersection (image.getBounds());
        // All values come from this one generator in a fixed order: two per row, then two per
        // pixel. The same seed and area therefore give the same texture, and any extra nextFloat
        // call would change everything drawn after it.
        juce::Random random (seed);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            // Each row is one pass of the brush: its own overall shade plus long
            // streaks that drift slowly along it.
            const float rowShade = (random.nextFloat() - 0.5f) * grain;
            float streak = (random.nextFloat() - 0.5f) * grain;

            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                // The streak decays by 1.5 percent per pixel and gets a small random push. This
                // makes a slow random walk that stays near zero instead of growing without bound.
                streak = streak * 0.985f + (random.nextFloat() - 0.5f) * grain * 0.12f;
                // The fine noise is at most ±0.175 grain. With grain 20, the row shade spans ±10,
                // the starting streak ±10 and the fine noise ±3.5 per channel.
                const float fine = (random.nextFloat() - 0.5f) * grain * 0.35f;
                pixels.setPixelColour (x, y, shifted (base, rowShade + streak + fine));
            }
        }
    }

    void fillWalnut (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed)
    {
        // This uses the same clipping as the brushed metal. columnTone below is sized to the
        // clipped width, so its index x - area.getX() is always in range.
        area = area.getIntersection (image.getBounds());
        juce::Random random (seed);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        // The grain runs along the height; each column has a tone of its own and
        // the grain lines wander slowly sideways.
        std::vector<float> columnTone ((size_t) area.getWidth());
        // One random tone per column in 0..1 is drawn before anything else. It gives each vertical
        // fibre its own fixed shade over the whole height.
        for (auto& tone : columnTone)
            tone = random.nextFloat();

        // Two random phases in about 0..2π offset the two sine waves of the sideways wander, so
        // different seeds place the bends at different heights.
        const float phaseA = random.nextFloat() * 6.28f, phaseB = random.nextFloat() * 6.28f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            // This is the sideways offset of row y, at most 2.6 + 1.1 = 3.7 pixels either way.
            // Adding it to u bends the grain lines, while columnTone stays tied to the real
            // column.
            const float wander = 2.6f * std::sin ((float) y / 41.0f + phaseA) + 1.1f * std::sin ((float) y / 13.0f + phaseB);

            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const float u = (float) (x - area.getX()) + wander;
                // grainLine and figure each lie in 0..1. grainLine makes fine lines across u,
                // warped by a slower sine; figure makes broad diagonal bands.
                const float grainLine = 0.5f + 0.5f * std::sin (u * 1.7f + 0.9f * std::sin (u * 0.31f + (float) y / 97.0f));
                const float figure = 0.5f + 0.5f * std::sin ((float) y / 23.0f + u * 0.45f);
                // The weights 0.45, 0.2, 0.25 and 0.1 sum to 1 and each term is in 0..1, so tone
                // stays in 0..1.
                const float tone = 0.45f * grainLine + 0.2f * figure + 0.25f * columnTone[(size_t) (x - area.getX())]
                                   + 0.1f * random.nextFloat();

                // A two-segment ramp through the palette: tone 0.25 gives the midpoint of
                // walnutDark and walnut, tone 0.5 gives plain walnut, and tone 0.75 gives the
                // midpoint of walnut and walnutLight.
                const auto colour = tone < 0.5f ? palette::walnutDark.interpolatedWith (palette::walnut, tone * 2.0f)
                                                : palette::walnut.interpolatedWith (palette::walnutLight, (tone - 0.5f) * 2.0f);
                pixels.setPixelColour (x, y, colour);
            }
        }
    }

    //==============================================================================
    void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom, float corner)
    {
        // Only the y positions of the gradient points matter for a vertical blend, so x is fixed
        // at 0. The colours run from the area's top edge to its bottom edge.
        g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
        g.fillRoundedRectangle (area, corner);
    }

    void fillHorizontal (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour left, juce::Colour right, float corner)
    {
        // The horizontal counterpart: x runs from the left edge to the right edge, and y is fixed.
        g.setGradientFill (juce::ColourGradient (left, area.getX(), 0.0f, right, area.getRight(), 0.0f, false));
        g.fillRoundedRectangle (area, corner);
    }

    void drawBevel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour light, juce::Colour dark, float thickness)
    {
        // The stroke is centred on its path, so insetting by half the thickness keeps the whole
        // rim inside area. The corner radius shrinks by the same amount, never below zero.
        const auto inner = area.reduced (thickness * 0.5f);
        g.setGradientFill (juce::ColourGradient (light, 0.0f, area.getY(), dark, 0.0f, area.getBottom(), false));
        g.drawRoundedRectangle (inner, juce::jmax (0.0f, corner - thickness * 0.5f), thickness);
    }

    void drawMouldedFace (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour base)
    {
        // The base runs from 35 percent brighter at the top to 35 percent darker at the bottom.
        fillVertical (g, area, base.brighter (0.35f), base.darker (0.35f), corner);

        // The upper half catches the light.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.12f), 0.0f, area.getY(),
                                                 juce::Colours::white.withAlpha (0.0f), 0.0f, area.getCentreY(), false));
        // Only the top half is filled with the fading white. The gradient reaches zero at the
        // centre line, where this half ends, so the sheen has no hard lower edge.
        g.fillRoundedRectangle (area.withHeight (area.getHeight() * 0.5f), corner);

        // The rim is drawn last so the sheen does not cover it. It uses drawBevel's default
        // one-pixel thickness.
        drawBevel (g, area, corner, juce::Colours::white.withAlpha (0.28f), juce::Colours::black.withAlpha (0.7f));
    }

    void drawLampHalo (juce::Graphics& g, juce::Rectangle<float> lens, juce::Colour colour)
    {
        const auto centre = lens.getCentre();
        // The halo reaches 0.95 lens widths from the centre, nearly twice the lens width across.
        const float haloRadius = lens.getWidth() * 0.95f;
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.55f), centre.x, centre.y,
                                                 colour.withAlpha (0.0f), centre.x + haloRadius, centre.y, true));
        // The halo keeps the lens's proportions but is at least 4 pixels taller than the lens. A
        // 10 x 6 lens gets a 19 x 11.4 halo, while a 10 x 1 lens gets 19 x 5.
        const float haloHeight = juce::jmax (haloRadius * 2.0f * lens.getHeight() / lens.getWidth(), lens.getHeight() + 4.0f);
        g.fillEllipse (lens.withSizeKeepingCentre (haloRadius * 2.0f, haloHeight));
    }

    void drawLampLens (juce::Graphics& g, juce::Rectangle<float> lens, juce::Colour colour, bool lit)
    {
        const auto centre = lens.getCentre();

        // Bezel.
        g.setColour (juce::Colour (0xff0b0b0c));
        // The bezel is the lens grown by one pixel, so a one-pixel dark ring remains around the
        // filled lens.
        g.fillEllipse (lens.expanded (1.0f));

        // Lit lamps run from a much brighter core to the full colour. Dark lamps use darkened,
        // desaturated versions of the same colour, so they still read as that hue.
        const auto core = lit ? colour.brighter (0.9f) : colour.darker (1.6f).withMultipliedSaturation (0.55f);
        const auto edge = lit ? colour : colour.darker (2.6f).withMultipliedSaturation (0.5f);
        // A radial gradient is centred 15 percent of the height above the middle, with its radius
        // reaching the bottom edge, so the brightest part sits high in the lens.
        g.setGradientFill (juce::ColourGradient (core, centre.x, centre.y - lens.getHeight() * 0.15f,
                                                 edge, centre.x, lens.getBottom(), true));
        g.fillEllipse (lens);

        // Specular highlight on the upper left of the lens.
        const auto glint = lens.withSizeKeepingCentre (lens.getWidth() * 0.45f, lens.getHeight() * 0.3f)
                               .translated (-lens.getWidth() * 0.1f, -lens.getHeight() * 0.22f);
        // The glint is 45 by 30 percent of the lens, moved left and up. It stays visible on a dark
        // lamp, at a lower opacity.
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.28f));
        g.fillEllipse (glint);
    }

    void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
    {
        // outer is the full knob disc, two radii on each side, centred on centre.
        const auto outer = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

        // Skirt with the light rim, lit from the top left.
        g.setGradientFill (juce::ColourGradient (palette::rimLight, outer.getX(), outer.getY(),
                                                 juce::Colour (0xff2a2c30), outer.getRight(), outer.getBottom(), false));
        // A diagonal gradient runs from rimLight at the top left to near black at the bottom
        // right. After the inner fills, only a thin ring of it remains, as the lit rim.
        g.fillEllipse (outer);

        // Inside 7 percent of the radius come a black disc and then a slightly smaller gradient
        // disc. The 0.6-pixel inset leaves a hairline of black between the rim and the skirt.
        const auto skirt = outer.reduced (radius * 0.07f);
        g.setColour (juce::Colours::black);
        g.fillEllipse (skirt);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b2d31), 0.0f, skirt.getY(),
                                                 juce::Colour (0xff0f1012), 0.0f, skirt.getBottom(), false));
        g.fillEllipse (skirt.reduced (0.6f));

        // Matte top face, a little lighter at the top.
        const auto face = outer.reduced (radius * 0.2f);
        // The top face sits 20 percent of the radius inside the rim. It shades from dark grey at
        // its top to knobBlack at its bottom and gets a faint white outline.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34363b), face.getCentreX(), face.getY(),
                                                 palette::knobBlack, face.getCentreX(), face.getBottom(), false));
        g.fillEllipse (face);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.drawEllipse (face.reduced (0.5f), 1.0f);

        // The pointer: a white line from near the middle to the rim.
        const auto direction = juce::Point<float> (std::sin (angle), -std::cos (angle));
        // direction is (sin angle, -cos angle), so angle 0 points up and π/2 points right. Because
        // y grows downwards, positive angles turn clockwise.
        juce::Path pointerLine;
        pointerLine.startNewSubPath (centre + direction * (radius * 0.34f));
        pointerLine.lineTo (centre + direction * (radius * 0.9f));
        g.setColour (palette::pointer);
        // The pointer runs from 34 to 90 percent of the radius. Its width is 13 percent of the
        // radius but never under 1.6, so a radius of 20 gives 2.6 and a radius of 8 gives 1.6.
        g.strokePath (pointerLine, juce::PathStrokeType (juce::jmax (1.6f, radius * 0.13f), juce::PathStrokeType::curved,
                                                         juce::PathStrokeType::rounded));
    }

    void fillArrow (juce::Graphics& g, juce::Rectangle<float> box, Direction direction, juce::Colour colour)
    {
        juce::Path arrow;
        // Each triangle has its base on the side opposite the direction and its apex at the centre
        // of the side it points to. box sets the arrow's full extent.
        switch (direction)
        {
            case Direction::left:  arrow.addTriangle (box.getRight(), box.getY(), box.getRight(), box.getBottom(), box.getX(), box.getCentreY()); break;
            case Direction::right: arrow.addTriangle (box.getX(), box.getY(), box.getX(), box.getBottom(), box.getRight(), box.getCentreY()); break;
            case Direction::up:    arrow.addTriangle (box.getX(), box.getBottom(), box.getRight(), box.getBottom(), box.getCentreX(), box.getY()); break;
            case Direction::down:  arrow.addTriangle (box.getX(), box.getY(), box.getRight(), box.getY(), box.getCentreX(), box.getBottom()); break;
        }
        g.setColour (colour);
        g.fillPath (arrow);
    }

    //==============================================================================
    namespace
    {
        // width is the glyph's advance in grid units before the letter gap. That is why 'I', with
        // its single stroke at x 0, has width 0 and '1' has width 2.
        struct Glyph
        {
            char character;
            float width;
            const char* strokes;   // polylines separated by '|', points "x,y" separated by blanks
        };

        // Chamfered capitals and digits, in the manner of a hardware front-panel logo.
        const Glyph glyphs[] = {
            { 'B', 4, "0,0 0,6|0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6" },
            { 'C', 4, "4,0 1,0 0,1 0,5 1,6 4,6" },
            { 'E', 4, "4,0 0,0 0,6 4,6|0,3 3,3" },
            { 'I', 0, "0,0 0,6" },
            { 'K', 4, "0,0 0,6|4,0 1,3 4,6|0,3 1,3" },
            { 'N', 4, "0,6 0,0 4,6 4,0" },
            { 'R', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6" },
            { 'T', 4, "0,0 4,0|2,0 2,6" },
            { 'Z', 4, "0,0 4,0 0,6 4,6" },
            { '1', 2, "0,1 1,0 1,6" },
            { '2', 4, "0,1 1,0 3,0 4,1 4,2 0,6 4,6" },
            { '3', 4, "0,1 1,0 3,0 4,1 4,2 3,3 1,3|3,3 4,4 4,5 3,6 1,6 0,5" },
            { '4', 4, "3,6 3,0 0,4 4,4" },
            { '5', 4, "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6" },
            { '6', 4, "4,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3" },
            { '7', 4, "0,0 4,0 1,6" },
            { '8', 4, "1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1 1,0|1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3" },
        };

        // A linear, exact-match search. Lower-case letters and any character not in the table
        // return nullptr, which both lettering functions treat as a space.
        const Glyph* findGlyph (juce::juce_wchar c)
        {
            for (auto& glyph : glyphs)
                if ((juce::juce_wchar) glyph.character == c)
                    return &glyph;
            return nullptr;
        }

        // letteringWidth adds letterGap after every character but the last. spaceWidth stands in
        // for any character without a glyph.
        constexpr float letterGap = 1.6f;   // in grid units
        constexpr float spaceWidth = 3.0f;
    }

    float letteringWidth (juce::StringRef text, float capHeight)
    {
        // One grid unit in pixels. For example, "B1" at capHeight 12 has unit 2 and measures (4 +
        // 1.6) + 2 = 7.6 units, or 15.2 pixels; the last character adds no gap.
        const float unit = capHeight / 6.0f;
        float width = 0.0f;
        for (auto p = text.text; ! p.isEmpty(); )
        {
            const auto c = p.getAndAdvance();
            const auto* glyph = findGlyph (c);
            width += (glyph != nullptr ? glyph->width : spaceWidth) + (p.isEmpty() ? 0.0f : letterGap);
        }
        return width * unit;
    }

    void drawLettering (juce::Graphics& g, juce::StringRef text, juce::Point<float> topLeft, float capHeight, float strokeWidth)
    {
        const float unit = capHeight / 6.0f;
        const float inset = strokeWidth * 0.5f;   // keeps the strokes inside the cap height
        // The six grid units are squeezed into capHeight minus one stroke width. Together with the
        // half-stroke inset, this makes the square stroke ends reach exactly from topLeft.y to
        // topLeft.y + capHeight.
        const float scale = (capHeight - strokeWidth) / 6.0f;
        float x = topLeft.x;

        for (auto p = text.text; ! p.isEmpty(); )
        {
            const auto* glyph = findGlyph (p.getAndAdvance());
            if (glyph == nullptr)
            {
                // An unknown character advances like a space plus the gap, matching
                // letteringWidth's measure.
                x += (spaceWidth + letterGap) * unit;
                continue;
            }

            juce::Path path;
            // Each '|' separates polylines. Within one polyline, the blank-separated "x,y" pairs
            // are joined in order, and the first pair starts a new sub-path.
            for (auto& stroke : juce::StringArray::fromTokens (glyph->strokes, "|", ""))
            {
                bool first = true;
                for (auto& point : juce::StringArray::fromTokens (stroke, " ", ""))
                {
                    const juce::Point<float> at (x + inset + point.upToFirstOccurrenceOf (",", false, false).getFloatValue() * scale,
                                                 topLeft.y + inset + point.fromFirstOccurrenceOf (",", false, false).getFloatValue() * scale);
                    if (first)
                        path.startNewSubPath (at);
                    else
                        path.lineTo (at);
                    first = false;
                }
            }

            // The whole glyph is stroked once, in the caller's current colour. Mitered joints give
            // the chamfered shapes sharp corners.
            g.strokePath (path, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
            // The advance uses unit rather than scale, so glyph spacing matches letteringWidth
            // even though the strokes are drawn slightly smaller.
            x += (glyph->width + letterGap) * unit;
        }
    }

    //==============================================================================
    void drawDotMatrix (juce::Graphics& g, juce::Rectangle<int> area, int pitch, int dotSize, juce::Colour ink,
                        const std::function<void (juce::Graphics&, juce::Rectangle<float>)>& drawShape)
    {
        // Integer division: a 100 x 42 area with pitch 4 gives a 25 x 10 mask, and the leftover 2
        // pixels at the bottom stay blank. An area smaller than one pitch draws nothing.
        const int columns = area.getWidth() / pitch, rows = area.getHeight() / pitch;
        if (columns <= 0 || rows <= 0)
            return;

        // The mask is cleared to transparent on creation, so only what drawShape paints counts as
        // covered.
        juce::Image mask (juce::Image::SingleChannel, columns, rows, true);
        {
            juce::Graphics maskGraphics (mask);
            maskGraphics.setColour (juce::Colours::white);
            // drawShape works in mask pixels. maskArea is the mask's whole bounds, one unit per
            // dot.
            drawShape (maskGraphics, mask.getBounds().toFloat());
        }

        // The inner scope has already ended the mask's Graphics, so the mask is read only after
        // its drawing is done.
        g.setColour (ink);
        const juce::Image::BitmapData coverage (mask, juce::Image::BitmapData::readOnly);
        // A dot is placed wherever mask coverage exceeds 110 of 255, so thin or faintly
        // anti-aliased edges drop out. Each dot is a dotSize square at its cell's top left, so a
        // dotSize below pitch leaves gaps between dots.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                if (coverage.getPixelColour (column, row).getAlpha() > 110)
                    g.fillRect (area.getX() + column * pitch, area.getY() + row * pitch, dotSize, dotSize);
    }
}
