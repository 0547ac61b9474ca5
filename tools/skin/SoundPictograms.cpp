/*
 * Maps the cells of the sound-category icon grid to pictograms and draws them as filled and
 * stroked vector shapes. pictureForCell turns a column and row into one Picture value.
 * cellHasPictogram and drawCellPictogram both go through it, so they agree on which picture a cell
 * holds. drawCellPictogram builds a Pen whose transform fits a 100 x 50 design space, centred,
 * into the given box, and every shape helper draws through that Pen in design units. Cells in
 * columns 14 and up below the top row also get pips, one per row, marking their sub-type.
 */
#include "SoundPictograms.h"

namespace
{
    // none marks a cell without a picture. userWave marks one whose picture is a wave chosen by
    // its column.
    enum class Picture
    {
        none, noCategory, mixer,
        grandPiano, uprightPiano, layeredPianos, pianoKeys,
        electricPiano, suitcasePiano, stagePiano, reedPiano,
        clavinet, harpsichord,
        tonewheelOrgan, comboOrgan, transistorOrgan, pipeOrgan,
        violin, stringSection, pad,
        polySynth, sawWave, pulseWave,
        brass, choir, hybrid, guitar, bassGuitar, drumKit, percussion, misc,
        operators, userWave
    };

    // Which picture each cell shows; the display and the icon list pick their
    // cell from the category and the sub-type.
    Picture pictureForCell (int column, int row)
    {
        // Outside the 21 x 5 grid (columns 0 to 20, rows 0 to 4), no cell has a picture.
        if (row < 0 || row > 4 || column < 0 || column > 20)
            return Picture::none;

        // Below the top row, column 14 shows operators and columns 15 to 20 show a user wave, for
        // each of rows 1 to 4. These are the cells that drawCellPictogram also marks with pips.
        if (column >= 14 && row > 0)
            return column == 14 ? Picture::operators : Picture::userWave;

        // The top row holds one main picture per column. Column 11 falls to the default and has
        // none.
        if (row == 0)
        {
            switch (column)
            {
                case 0:  return Picture::noCategory;
                case 1:  return Picture::grandPiano;
                case 2:  return Picture::electricPiano;
                case 3:  return Picture::clavinet;
                case 4:  return Picture::tonewheelOrgan;
                case 5:  return Picture::sawWave;
                case 6:  return Picture::pad;
                case 7:  return Picture::polySynth;
                case 8:  return Picture::pulseWave;
                case 9:  return Picture::violin;
                case 10: return Picture::brass;
                case 12: return Picture::choir;
                case 13: return Picture::guitar;
                case 14: return Picture::bassGuitar;
                case 15: return Picture::drumKit;
                case 16: return Picture::percussion;
                // Columns 17 and 18 reuse the user-wave drawing, for which drawUserWave picks the
                // steps and bumps shapes.
                case 17: case 18: return Picture::userWave;
                case 19: return Picture::hybrid;
                case 20: return Picture::misc;
                default: return Picture::none;
            }
        }

        // Sub-type pictures for rows 1 to 3, indexed by row - 1; for example, row 2 of column 1 is
        // layeredPianos.
        const Picture pianos[] = { Picture::uprightPiano, Picture::layeredPianos, Picture::pianoKeys };
        const Picture electricPianos[] = { Picture::suitcasePiano, Picture::stagePiano, Picture::reedPiano };
        const Picture organs[] = { Picture::comboOrgan, Picture::transistorOrgan, Picture::pipeOrgan };

        // Row 4 exists only for columns 14 and up, handled above. This guard also keeps the row -
        // 1 indexes in 0..2.
        if (row > 3)
            return Picture::none;

        switch (column)
        {
            // Columns 0, 3 and 9 have a sub-type picture in row 1 only. Apart from columns 1, 2
            // and 4, all other columns have none below the top row.
            case 0:  return row == 1 ? Picture::mixer : Picture::none;
            case 1:  return pianos[row - 1];
            case 2:  return electricPianos[row - 1];
            case 3:  return row == 1 ? Picture::harpsichord : Picture::none;
            case 4:  return organs[row - 1];
            case 9:  return row == 1 ? Picture::stringSection : Picture::none;
            default: return Picture::none;
        }
    }

    //==============================================================================
    // Drawing in a design space of 100 x 50, fitted into the target box.
    struct Pen
    {
        // Held by reference: a Pen is built for one drawCellPictogram call and draws into the
        // caller's context.
        juce::Graphics& g;
        // Maps design units to the target. Every helper applies it when filling or stroking, so
        // all coordinates below are in the 100 x 50 space.
        juce::AffineTransform transform;

        void fill (const juce::Path& p) const                   { g.fillPath (p, transform); }
        // Strokes use curved joints and rounded ends, so each line() is drawn as a capsule.
        void stroke (const juce::Path& p, float width) const
        {
            g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), transform);
        }
        void rect (float x, float y, float w, float h, float corner = 0.0f) const
        {
            juce::Path p;
            // x and y are the top-left corner; corner 0 gives a plain rectangle.
            p.addRoundedRectangle (x, y, w, h, corner);
            fill (p);
        }
        void ellipse (float cx, float cy, float rx, float ry) const
        {
            juce::Path p;
            // The centre and radii are turned into the ellipse's bounding box.
            p.addEllipse (cx - rx, cy - ry, rx * 2.0f, ry * 2.0f);
            fill (p);
        }
        void ring (float cx, float cy, float r, float width) const
        {
            juce::Path p;
            // An outlined circle of radius r, with the stroke centred on the circle.
            p.addEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f);
            stroke (p, width);
        }
        void line (float x1, float y1, float x2, float y2, float width) const
        {
            juce::Path p;
            p.startNewSubPath (x1, y1);
            p.lineTo (x2, y2);
            stroke (p, width);
        }
        // A function graph across x0..x1 around the middle line y, with amplitude a.
        void wave (float x0, float x1, float y, float a, float width, const std::function<float (float phase)>& shape) const
        {
            // The graph is sampled every half unit. phase is (x - x0) / 30, so one cycle spans 30
            // design units and the range 6..94 shows about 2.9 cycles. Positive shape values rise,
            // because design y grows downwards.
            juce::Path p;
            for (float x = x0; x <= x1; x += 0.5f)
            {
                const float v = y - a * shape ((x - x0) / 30.0f);
                // x starts at exactly x0, so the first sample opens the path and the rest join it.
                if (x == x0) p.startNewSubPath (x, v); else p.lineTo (x, v);
            }
            stroke (p, width);
        }
    };

    // The wave shapes take a phase in cycles and return a level in -1..1. fraction makes the
    // periodic ones repeat every whole cycle.
    float sine (float phase)     { return std::sin (phase * juce::MathConstants<float>::twoPi); }
    float fraction (float phase) { return phase - std::floor (phase); }
    // saw climbs from -1 to just under 1 across each cycle; ramp is its mirror image.
    float saw (float phase)      { return 2.0f * fraction (phase) - 1.0f; }
    float ramp (float phase)     { return -saw (phase); }
    float square (float phase)   { return fraction (phase) < 0.5f ? 1.0f : -1.0f; }
    // For triangle, f 0 gives -1, f 0.25 gives 0 and f 0.5 gives 1, falling back towards -1 as f
    // nears 1.
    float triangle (float phase) { const float f = fraction (phase); return f < 0.5f ? 4.0f * f - 1.0f : 3.0f - 4.0f * f; }
    // Four levels per cycle: floor values 0, 1, 2 and 3 give -1, -1/3, 1/3 and 1.
    float steps (float phase)    { return std::floor (fraction (phase) * 4.0f) / 1.5f - 1.0f; }
    // With this scaling the absolute sine has period 1. It gives rounded bumps from -1 at each
    // whole phase up to 1 halfway between.
    float bumps (float phase)    { return 2.0f * std::abs (std::sin (phase * juce::MathConstants<float>::pi)) - 1.0f; }
    float sampled (float phase)
    {
        // A fixed run of held random levels.
        const float levels[] = { 0.6f, -0.4f, 0.9f, -0.9f, 0.1f, 0.7f, -0.6f, 0.3f };
        // Dividing the phase by 3 spreads the eight levels over three cycles. Across 6..94 the
        // phase reaches about 2.93, so the index runs from 0 to 7 and each level appears once.
        // fraction keeps the index below 8, and % 8 keeps it there.
        return levels[(int) std::floor (fraction (phase / 3.0f) * 8.0f) % 8];
    }

    void keyboardSlab (const Pen& pen, float x, float y, float w, float h)
    {
        // A keyboard seen from the front: the case with its row of keys cut out.
        juce::Path slab;
        // Even-odd filling makes the inner rectangle a hole in the case. The same approach is used
        // below for panels, speaker openings, knob holes and pipe mouths.
        slab.setUsingNonZeroWinding (false);
        slab.addRoundedRectangle (x, y, w, h, 2.0f);
        // The opening for the keys sits 4 units in from each side, from 45 to 75 percent of the
        // height.
        slab.addRectangle (x + 4.0f, y + h * 0.45f, w - 8.0f, h * 0.3f);
        pen.fill (slab);
    }

    void grandSilhouette (const Pen& pen, float x, float y, float scale)
    {
        // Maps a point of the 100-unit profile into place: (x, y) shifts it and scale shrinks it,
        // as the three half-size pianos of layeredPianos use.
        const auto at = [x, y, scale] (float px, float py) { return juce::Point<float> (x + px * scale, y + py * scale); };

        juce::Path body;   // the case in profile, its tail rounding off to the right
        body.startNewSubPath (at (0, 22));
        body.lineTo (at (52, 22));
        body.quadraticTo (at (72, 13), at (88, 19));
        body.quadraticTo (at (95, 24), at (88, 32));
        body.lineTo (at (0, 32));
        body.closeSubPath();
        pen.fill (body);

        juce::Path lid;    // raised on its stick
        lid.addTriangle (at (6, 22), at (64, 0), at (86, 17));
        pen.fill (lid);

        // The three uprights and the bar under the middle one use the same scaled units as the
        // case.
        pen.rect (x + 4 * scale, y + 32 * scale, 4 * scale, 16 * scale);
        pen.rect (x + 80 * scale, y + 31 * scale, 4 * scale, 17 * scale);
        pen.rect (x + 44 * scale, y + 32 * scale, 4 * scale, 12 * scale);
        pen.rect (x + 40 * scale, y + 43 * scale, 12 * scale, 4 * scale);
    }

    void violinSilhouette (const Pen& pen, float cx, float cy, float scale, bool withBow)
    {
        // The violin lies on a slant: body low on the left, neck and scroll up to
        // the right, the bow across the strings.
        const auto slant = juce::AffineTransform::rotation (0.85f, cx, cy).followedBy (pen.transform);
        // tilted shares the caller's Graphics and differs only in its transform, so all the
        // helpers work unchanged.
        const Pen tilted { pen.g, slant };
        // Two body ellipses, a block joining them, the neck upward and a small ellipse at its end,
        // all sized by scale.
        tilted.ellipse (cx, cy - 9 * scale, 10 * scale, 9 * scale);
        tilted.ellipse (cx, cy + 10 * scale, 12 * scale, 11 * scale);
        tilted.rect (cx - 6 * scale, cy - 4 * scale, 12 * scale, 12 * scale);
        tilted.rect (cx - 2.5f * scale, cy - 36 * scale, 5 * scale, 28 * scale, 1.0f);
        tilted.ellipse (cx, cy - 38 * scale, 4 * scale, 4 * scale);
        // The bow is a single thick line across the body; stringSection draws it only on the
        // middle violin.
        if (withBow)
            tilted.line (cx - 30 * scale, cy - 2 * scale, cx + 30 * scale, cy + 6 * scale, 3.0f * scale);
    }

    void drawPicture (const Pen& pen, Picture picture)
    {
        switch (picture)
        {
            case Picture::none:
                break;

            case Picture::noCategory:
                // Three dashes across the middle mark a cell with no category.
                for (int i = 0; i < 3; ++i)
                    pen.rect (14.0f + 26.0f * (float) i, 22.0f, 18.0f, 6.0f);
                break;

            case Picture::mixer:
                for (int i = 0; i < 8; ++i)
                {
                    const float x = 12.0f + 11.0f * (float) i;
                    // Each cap's top y runs between 8 and 34, set by a sine of its index; i 0
                    // gives about 28.3. With its height of 6, a cap always stays on its 4..46
                    // track.
                    const float cap = 8.0f + 26.0f * (0.5f + 0.5f * std::sin ((float) i * 1.3f + 0.6f));
                    pen.rect (x - 1.0f, 4.0f, 2.0f, 42.0f);
                    pen.rect (x - 4.5f, cap, 9.0f, 6.0f, 1.0f);
                }
                break;

            case Picture::grandPiano:
                grandSilhouette (pen, 4.0f, 1.0f, 1.0f);
                break;

            case Picture::uprightPiano:
            {
                pen.rect (18.0f, 2.0f, 64.0f, 5.0f, 1.0f);       // lid
                juce::Path upper;                                 // case with two panels
                // Even-odd fill turns the two inner rectangles into panels cut into the upper
                // case.
                upper.setUsingNonZeroWinding (false);
                upper.addRectangle (22.0f, 7.0f, 56.0f, 18.0f);
                upper.addRectangle (28.0f, 11.0f, 20.0f, 10.0f);
                upper.addRectangle (52.0f, 11.0f, 20.0f, 10.0f);
                pen.fill (upper);
                juce::Path keyBed;                                // the keys, a gap along them
                keyBed.setUsingNonZeroWinding (false);
                keyBed.addRectangle (12.0f, 25.0f, 76.0f, 9.0f);
                // The thin inner strip is cut as a gap along the keys.
                keyBed.addRectangle (15.0f, 29.0f, 70.0f, 2.5f);
                pen.fill (keyBed);
                pen.rect (22.0f, 34.0f, 56.0f, 10.0f);           // lower case
                pen.rect (13.0f, 34.0f, 4.0f, 13.0f);            // legs
                pen.rect (83.0f, 34.0f, 4.0f, 13.0f);
                break;
            }

            case Picture::layeredPianos:
                // Three half-size grands: two side by side on top and one centred below.
                grandSilhouette (pen, 2.0f, 0.0f, 0.5f);
                grandSilhouette (pen, 52.0f, 0.0f, 0.5f);
                grandSilhouette (pen, 27.0f, 25.0f, 0.5f);
                break;

            case Picture::pianoKeys:
            {
                juce::Path frame;
                frame.addRectangle (4.0f, 10.0f, 92.0f, 32.0f);
                pen.stroke (frame, 3.0f);
                // Nine lines split the 92-wide frame into ten white keys 9.2 units apart.
                for (int i = 1; i < 10; ++i)
                    pen.line (4.0f + 9.2f * (float) i, 10.0f, 4.0f + 9.2f * (float) i, 42.0f, 1.8f);
                // Black keys sit on the boundaries after white keys 0, 1, 3, 4, 5, 7 and 8,
                // skipping the boundaries after 2 and 6. Each one is centred on its line.
                const int blacks[] = { 0, 1, 3, 4, 5, 7, 8 };
                for (int b : blacks)
                    pen.rect (4.0f + 9.2f * (float) (b + 1) - 3.0f, 10.0f, 6.0f, 19.0f);
                break;
            }

            case Picture::electricPiano:
                // The slab stands on two pairs of crossed legs.
                keyboardSlab (pen, 4.0f, 12.0f, 92.0f, 14.0f);
                pen.line (16.0f, 26.0f, 28.0f, 46.0f, 3.0f);
                pen.line (28.0f, 26.0f, 16.0f, 46.0f, 3.0f);
                pen.line (72.0f, 26.0f, 84.0f, 46.0f, 3.0f);
                pen.line (84.0f, 26.0f, 72.0f, 46.0f, 3.0f);
                break;

            case Picture::suitcasePiano:
            {
                keyboardSlab (pen, 8.0f, 4.0f, 84.0f, 14.0f);
                juce::Path cabinet;
                // Even-odd fill cuts two round openings into the cabinet. The small discs drawn
                // next sit at their centres, at 31.5 and 68.5.
                cabinet.setUsingNonZeroWinding (false);
                cabinet.addRoundedRectangle (12.0f, 20.0f, 76.0f, 27.0f, 3.0f);
                cabinet.addEllipse (22.0f, 24.0f, 19.0f, 19.0f);
                cabinet.addEllipse (59.0f, 24.0f, 19.0f, 19.0f);
                pen.fill (cabinet);
                pen.ellipse (31.5f, 33.5f, 3.5f, 3.5f);
                pen.ellipse (68.5f, 33.5f, 3.5f, 3.5f);
                break;
            }

            case Picture::stagePiano:
                keyboardSlab (pen, 4.0f, 12.0f, 92.0f, 15.0f);
                // Four legs stand in pairs under the ends, with a bar across the middle just below
                // the slab.
                for (float x : { 10.0f, 22.0f, 78.0f, 90.0f })
                    pen.rect (x - 1.5f, 27.0f, 3.0f, 18.0f);
                pen.rect (40.0f, 27.0f, 20.0f, 3.0f);
                break;

            case Picture::reedPiano:
            {
                juce::Path lid;
                // Two quadratic curves meet at the top centre and close along y 26. The slab drawn
                // next overlaps the lid's lower edge.
                lid.startNewSubPath (6.0f, 26.0f);
                lid.quadraticTo (8.0f, 8.0f, 50.0f, 8.0f);
                lid.quadraticTo (92.0f, 8.0f, 94.0f, 26.0f);
                lid.closeSubPath();
                pen.fill (lid);
                keyboardSlab (pen, 6.0f, 22.0f, 88.0f, 10.0f);
                pen.rect (14.0f, 32.0f, 3.0f, 14.0f);
                pen.rect (83.0f, 32.0f, 3.0f, 14.0f);
                break;
            }

            case Picture::clavinet:
            {
                juce::Path wedge;
                // The wedge is 92 units wide at the top and narrows to 84 at the bottom, above two
                // legs.
                wedge.addQuadrilateral (4.0f, 14.0f, 96.0f, 14.0f, 92.0f, 30.0f, 8.0f, 30.0f);
                pen.fill (wedge);
                pen.rect (10.0f, 17.0f, 80.0f, 4.0f);
                for (float x : { 14.0f, 86.0f })
                    pen.rect (x - 1.5f, 30.0f, 3.0f, 16.0f);
                break;
            }

            case Picture::harpsichord:
            {
                juce::Path body;
                // The case runs level to x 36, then slopes down to its tail at x 96.
                body.startNewSubPath (4.0f, 18.0f);
                body.lineTo (36.0f, 18.0f);
                body.lineTo (96.0f, 26.0f);
                body.lineTo (96.0f, 30.0f);
                body.lineTo (4.0f, 30.0f);
                body.closeSubPath();
                pen.fill (body);
                pen.line (8.0f, 18.0f, 60.0f, 4.0f, 3.0f);   // lid
                pen.rect (2.0f, 22.0f, 10.0f, 3.0f);           // two manuals
                pen.rect (2.0f, 26.0f, 10.0f, 3.0f);
                for (float x : { 8.0f, 50.0f, 90.0f })
                    pen.rect (x - 1.5f, 30.0f, 3.0f, 15.0f);
                break;
            }

            case Picture::tonewheelOrgan:
                pen.rect (20.0f, 4.0f, 60.0f, 6.0f, 1.0f);      // lid
                pen.rect (22.0f, 10.0f, 56.0f, 26.0f);          // cabinet
                pen.rect (16.0f, 16.0f, 68.0f, 4.0f);           // upper manual
                pen.rect (16.0f, 22.0f, 68.0f, 4.0f);           // lower manual
                // Two legs stand under the cabinet, and the pedal bar drawn next sits at their
                // feet.
                for (float x : { 24.0f, 74.0f })
                    pen.rect (x, 36.0f, 3.0f, 10.0f);
                pen.rect (30.0f, 43.0f, 40.0f, 3.0f);           // pedals
                break;

            case Picture::comboOrgan:
                keyboardSlab (pen, 6.0f, 8.0f, 88.0f, 13.0f);
                pen.line (22.0f, 21.0f, 78.0f, 21.0f, 3.0f);
                pen.line (78.0f, 21.0f, 22.0f, 45.0f, 3.0f);   // Z stand
                pen.line (22.0f, 45.0f, 80.0f, 45.0f, 3.0f);
                break;

            case Picture::transistorOrgan:
                keyboardSlab (pen, 6.0f, 10.0f, 88.0f, 13.0f);
                pen.line (20.0f, 23.0f, 80.0f, 46.0f, 3.0f);   // X stand
                pen.line (80.0f, 23.0f, 20.0f, 46.0f, 3.0f);
                break;

            case Picture::pipeOrgan:
                for (int i = 0; i < 11; ++i)
                {
                    const float x = 8.0f + 8.0f * (float) i;
                    // Pipe height falls off linearly from 38 at the middle pipe (i 5) to 20 at
                    // both ends. Every pipe ends at y 42, on the base drawn after them.
                    const float height = 38.0f - 3.6f * std::abs ((float) i - 5.0f);
                    juce::Path pipe;
                    pipe.setUsingNonZeroWinding (false);
                    pipe.addRoundedRectangle (x, 42.0f - height, 6.0f, height, 2.0f);
                    // The mouth, at y 32 to 35 for every pipe, lies inside even the shortest pipe,
                    // whose top is at 22. Even-odd filling therefore always cuts it as a hole.
                    pipe.addRectangle (x + 1.5f, 32.0f, 3.0f, 3.0f);   // the mouth
                    pen.fill (pipe);
                }
                pen.rect (4.0f, 42.0f, 92.0f, 5.0f);
                break;

            case Picture::violin:
                violinSilhouette (pen, 46.0f, 30.0f, 0.85f, true);
                break;

            case Picture::stringSection:
                for (int i = 0; i < 3; ++i)
                    violinSilhouette (pen, 24.0f + 26.0f * (float) i, 32.0f, 0.62f, i == 1);
                break;

            case Picture::pad:
            {
                // The slow swell and long fade of a pad's envelope.
                juce::Path envelope;
                envelope.startNewSubPath (4.0f, 44.0f);
                // The curve rises from the base line to a peak at x 34, drops slightly to x 62,
                // then curves down to the base line at the right.
                envelope.quadraticTo (22.0f, 40.0f, 34.0f, 8.0f);
                envelope.lineTo (62.0f, 12.0f);
                envelope.quadraticTo (74.0f, 40.0f, 96.0f, 44.0f);
                pen.stroke (envelope, 3.5f);
                pen.line (4.0f, 46.0f, 96.0f, 46.0f, 2.0f);
                break;
            }

            case Picture::polySynth:
            {
                juce::Path panel;
                panel.setUsingNonZeroWinding (false);
                panel.addRoundedRectangle (4.0f, 8.0f, 92.0f, 18.0f, 2.0f);
                // Even-odd fill cuts six knob holes and a display window out of the panel above
                // the keyboard.
                for (int i = 0; i < 6; ++i)
                    panel.addEllipse (10.0f + 9.0f * (float) i, 12.0f, 6.0f, 6.0f);
                panel.addRectangle (68.0f, 11.0f, 22.0f, 10.0f);
                pen.fill (panel);
                keyboardSlab (pen, 4.0f, 26.0f, 92.0f, 14.0f);
                break;
            }

            case Picture::sawWave:
                // Both basic waves share position, amplitude and width, differing only in shape.
                pen.wave (6.0f, 94.0f, 25.0f, 15.0f, 3.2f, saw);
                break;

            case Picture::pulseWave:
                pen.wave (6.0f, 94.0f, 25.0f, 15.0f, 3.2f, square);
                break;

            case Picture::brass:
            {
                juce::Path bell;
                // The bell flares from 8 units tall at x 58 to 32 units tall at x 94.
                bell.startNewSubPath (58.0f, 20.0f);
                bell.quadraticTo (80.0f, 18.0f, 94.0f, 8.0f);
                bell.lineTo (94.0f, 40.0f);
                bell.quadraticTo (80.0f, 30.0f, 58.0f, 28.0f);
                bell.closeSubPath();
                pen.fill (bell);
                pen.rect (8.0f, 21.0f, 52.0f, 6.0f, 2.0f);          // lead pipe
                juce::Path loop;
                loop.addRoundedRectangle (20.0f, 27.0f, 40.0f, 14.0f, 6.0f);
                pen.stroke (loop, 3.0f);                              // tuning slide
                for (int i = 0; i < 3; ++i)
                    pen.rect (30.0f + 8.0f * (float) i, 10.0f, 4.0f, 12.0f);   // valves
                pen.rect (3.0f, 20.0f, 6.0f, 8.0f, 2.0f);            // mouthpiece
                break;
            }

            case Picture::choir:
                for (int i = 0; i < 3; ++i)
                {
                    const float cx = 24.0f + 26.0f * (float) i;
                    // The middle figure stands 6 units higher than the others.
                    const float top = i == 1 ? 4.0f : 10.0f;
                    pen.ellipse (cx, top + 7.0f, 7.0f, 7.0f);
                    juce::Path shoulders;
                    // JUCE measures these angles clockwise from twelve o'clock, so -π/2 to π/2 is
                    // the upper half of the 26 x 36 ellipse. This forms a dome for the shoulders
                    // under each head.
                    shoulders.addPieSegment (cx - 13.0f, top + 16.0f, 26.0f, 36.0f, -juce::MathConstants<float>::halfPi,
                                             juce::MathConstants<float>::halfPi, 0.0f);
                    pen.fill (shoulders);
                }
                break;

            case Picture::hybrid:
            {
                juce::Path keys;
                // A smaller version of the key drawing: five white keys 8.8 units apart, with
                // black keys centred on boundaries 1, 2 and 4.
                keys.addRectangle (4.0f, 24.0f, 44.0f, 20.0f);
                pen.stroke (keys, 3.0f);
                for (int i = 1; i < 5; ++i)
                    pen.line (4.0f + 8.8f * (float) i, 24.0f, 4.0f + 8.8f * (float) i, 44.0f, 1.8f);
                for (int b : { 1, 2, 4 })
                    pen.rect (4.0f + 8.8f * (float) b - 2.5f, 24.0f, 5.0f, 12.0f);
                // The sine starts at x 40, over the right end of the keys, and runs to the right
                // edge.
                pen.wave (40.0f, 96.0f, 16.0f, 10.0f, 3.0f, sine);
                break;
            }

            case Picture::guitar:
            {
                juce::Path body;
                // Two overlapping ellipses form the body; the default non-zero winding fills their
                // overlap solid.
                body.addEllipse (4.0f, 12.0f, 24.0f, 28.0f);
                body.addEllipse (22.0f, 15.0f, 20.0f, 22.0f);
                pen.fill (body);
                pen.rect (36.0f, 23.5f, 50.0f, 5.0f);            // neck
                pen.rect (84.0f, 21.0f, 12.0f, 10.0f, 2.0f);     // head
                break;
            }

            case Picture::bassGuitar:
            {
                juce::Path body;
                // The outline alternates curves and straight edges, with a horn reaching up to y 4
                // and another down to y 46 on the right side, where the neck joins.
                body.startNewSubPath (4.0f, 26.0f);
                body.quadraticTo (4.0f, 10.0f, 18.0f, 12.0f);
                body.lineTo (30.0f, 4.0f);
                body.quadraticTo (34.0f, 14.0f, 42.0f, 20.0f);
                body.lineTo (42.0f, 32.0f);
                body.quadraticTo (34.0f, 38.0f, 30.0f, 46.0f);
                body.lineTo (18.0f, 40.0f);
                body.quadraticTo (4.0f, 42.0f, 4.0f, 26.0f);
                body.closeSubPath();
                pen.fill (body);
                pen.rect (40.0f, 23.5f, 46.0f, 5.0f);
                pen.rect (84.0f, 20.0f, 12.0f, 12.0f, 2.0f);
                break;
            }

            case Picture::drumKit:
                pen.ring (50.0f, 32.0f, 12.0f, 3.5f);              // bass drum
                pen.ellipse (50.0f, 32.0f, 4.0f, 4.0f);
                pen.rect (34.0f, 12.0f, 13.0f, 9.0f, 2.0f);        // toms
                pen.rect (53.0f, 12.0f, 13.0f, 9.0f, 2.0f);
                pen.rect (16.0f, 28.0f, 16.0f, 9.0f, 2.0f);        // snare
                pen.rect (70.0f, 26.0f, 16.0f, 12.0f, 2.0f);       // floor tom
                pen.line (22.0f, 36.0f, 22.0f, 47.0f, 2.0f);
                pen.line (10.0f, 8.0f, 30.0f, 4.0f, 3.0f);         // cymbals
                pen.line (20.0f, 6.0f, 20.0f, 28.0f, 1.8f);
                pen.line (72.0f, 4.0f, 92.0f, 8.0f, 3.0f);
                pen.line (82.0f, 6.0f, 82.0f, 26.0f, 1.8f);
                break;

            case Picture::percussion:
                for (int i = 0; i < 2; ++i)
                {
                    const float x = 26.0f + 30.0f * (float) i;
                    juce::Path conga;
                    // Each drum tapers from a 20-wide top at y 6 to a 12-wide foot at y 46, with
                    // its sides bulging outward through the quadratic control points.
                    conga.startNewSubPath (x, 6.0f);
                    conga.lineTo (x + 20.0f, 6.0f);
                    conga.quadraticTo (x + 24.0f, 24.0f, x + 16.0f, 46.0f);
                    conga.lineTo (x + 4.0f, 46.0f);
                    conga.quadraticTo (x - 4.0f, 24.0f, x, 6.0f);
                    conga.closeSubPath();
                    pen.fill (conga);
                }
                break;

            case Picture::misc:
                pen.ellipse (34.0f, 38.0f, 8.0f, 6.0f);            // two beamed notes
                pen.ellipse (70.0f, 34.0f, 8.0f, 6.0f);
                pen.rect (39.0f, 8.0f, 3.5f, 30.0f);
                pen.rect (75.0f, 4.0f, 3.5f, 30.0f);
                {
                    juce::Path beam;
                    // The beam joins the tops of both stems, sloping up from the left stem to the
                    // right.
                    beam.addQuadrilateral (39.0f, 8.0f, 78.5f, 4.0f, 78.5f, 11.0f, 39.0f, 15.0f);
                    pen.fill (beam);
                }
                break;

            case Picture::operators:
                // Two stacks of operators, modulators above carriers, to the output.
                for (int i = 0; i < 3; ++i)
                    pen.rect (18.0f, 1.0f + 13.0f * (float) i, 22.0f, 9.0f, 1.5f);
                // The left stack has three boxes at y 1, 14 and 27; the right has two at 14 and
                // 27, so both stacks end at y 36.
                for (int i = 0; i < 2; ++i)
                    pen.rect (50.0f, 14.0f + 13.0f * (float) i, 22.0f, 9.0f, 1.5f);
                // Short links fill the 4-unit gaps between stacked boxes, at x 29 on the left and
                // x 61 on the right.
                for (int i = 0; i < 2; ++i)
                    pen.line (29.0f, 10.0f + 13.0f * (float) i, 29.0f, 14.0f + 13.0f * (float) i, 3.0f);
                pen.line (61.0f, 23.0f, 61.0f, 27.0f, 3.0f);
                // Both stacks drop from y 36 to a shared bar at y 43.
                pen.line (29.0f, 36.0f, 29.0f, 43.0f, 3.0f);
                pen.line (61.0f, 36.0f, 61.0f, 43.0f, 3.0f);
                pen.line (27.0f, 43.0f, 63.0f, 43.0f, 3.0f);
                break;

            case Picture::userWave:
                break;   // drawn with its column's wave below
        }
    }

    // Numbered categories without a name: a wave of their own per column.
    void drawUserWave (const Pen& pen, int column)
    {
        // Columns 15 to 20 get sine, triangle, steps, bumps, sampled and ramp, in that order. The
        // clamp keeps the index in 0..5 for any column.
        const std::function<float (float)> shapes[] = { sine, triangle, steps, bumps, sampled, ramp };
        // The wave is centred at y 21 with amplitude 12, so it spans about y 9 to 33, above the
        // pips at y 41 to 48.
        pen.wave (6.0f, 94.0f, 21.0f, 12.0f, 3.2f, shapes[juce::jlimit (0, 5, column - 15)]);
    }
}

bool cellHasPictogram (int column, int row)
{
    // True for every cell that pictureForCell maps to a picture, including user-wave cells, whose
    // shape comes from drawUserWave.
    return pictureForCell (column, row) != Picture::none;
}

// Everything is drawn in g's current colour. The pips for row n run right to left from x 90 in
// steps of 9, so row 3 gets 6 x 7 pips at x 90, 81 and 72.
void drawCellPictogram (juce::Graphics& g, int column, int row, juce::Rectangle<float> box)
{
    const auto picture = pictureForCell (column, row);
    // RectanglePlacement::centred scales the 100 x 50 design space uniformly to fit box and
    // centres it. A box that is not 2:1 leaves margins on two opposite sides.
    const Pen pen { g, juce::RectanglePlacement (juce::RectanglePlacement::centred)
                           .getTransformToFit ({ 0.0f, 0.0f, 100.0f, 50.0f }, box) };

    // userWave cells need the column to choose their shape; every other picture depends on the
    // Picture value alone.
    if (picture == Picture::userWave)
        drawUserWave (pen, column);
    else
        drawPicture (pen, picture);

    // Sub-types 1 to 4 of the numbered categories: as many pips at the lower right.
    if (column >= 14 && row > 0)
        for (int pip = 0; pip < row; ++pip)
            pen.rect (90.0f - 9.0f * (float) pip, 41.0f, 6.0f, 7.0f);
}
