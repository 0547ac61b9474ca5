/*
 * Draws each StsCont style from the control's public fields, over the background copy the control
 * kept from its owner. paint picks one free function per style, and each one takes the control as
 * const and reads its value, texts, colours, pictures and derived positions. Pictures are drawn
 * with a chosen current colour, because drawing an image takes that colour's opacity.
 */
#include "kit/StsCont.h"

#include "core/VelmarAudioProcessor.h"

namespace
{
    juce::Font arial (float size, int styleFlags = juce::Font::plain)
    {
        return juce::Font ("Arial", size, styleFlags);
    }

    // Text is drawn on one line without an ellipsis, so a line wider than its area is cut.
    void text (juce::Graphics& g, const juce::String& line, juce::Colour colour, float size,
               juce::Rectangle<int> area, juce::Justification justification = juce::Justification::centred)
    {
        g.setColour (colour);
        g.setFont (arial (size));
        g.drawText (line, area, justification, false);
    }

    // Pictures take the opacity of the current colour.
    void opaque (juce::Graphics& g)
    {
        g.setColour (juce::Colours::black);
    }

    void paintListBar (juce::Graphics& g, const StsCont& c)
    {
        opaque (g);
        // The bar picture is squeezed from 18 source rows into 16 at y 16 and is always 200 pixels
        // wide. The end cap fills the last 14 pixels, and the gloss stretches 100 source columns
        // across the whole width.
        g.drawImage (c.image1, 0, 16, 200, 16, 0, 0, 200, 18);
        g.drawImage (c.image2, c.width - 14, 16, 14, 16, 0, 0, 14, 18);
        g.drawImage (c.image3, 0, 16, c.width, 18, 0, 0, 100, 18);
        text (g, c.caption, c.captionColour, 12.0f, { 0, 0, c.width, 12 });
        text (g, c.valueText, c.valueColour, 12.0f, { 0, 16, c.width, 16 });
    }

    void paintLamp (juce::Graphics& g, const StsCont& c)
    {
        // An on lamp is drawn at opacity 0xe6 and an off one is dimmed to 0x66; any non-zero value
        // counts as on.
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (c.value != 0 ? 0xe6 : 0x66)));
        const auto& lamp = c.value != 0 ? c.image2 : c.image1;
        const int left = (c.width - 19) / 2;

        if (c.style == StsCont::lampRight)
        {
            g.drawImage (lamp, left, (c.height - 12) / 2, 19, 12, 0, 0, 19, 12);

            if (c.caption.isNotEmpty())
                text (g, c.caption, c.captionColour, 12.0f, { 36, 0, c.width, c.height }, juce::Justification::topLeft);
        }
        else
        {
            // A below-style lamp sits at the top and is squeezed to the control's width when that
            // is narrower than 19. Its caption row starts at y 10.
            g.drawImage (lamp, left, 0, c.width < 19 ? c.width : 19, 12, 0, 0, 19, 12);

            if (c.caption.isNotEmpty())
                text (g, c.caption, c.captionColour, 12.0f, { 0, 10, c.width, 16 });
        }
    }

    void paintKnob (juce::Graphics& g, const StsCont& c)
    {
        // The skin draws the knob 23 pixels left of centre, 16 pixels lower when a caption takes
        // the top row. The value text follows the same shift (64 against 46).
        c.processor->controller.stsResor.paintKnob (g, c.width / 2 - 23, c.hasCaption ? 30 : 14, c.knobFrame, c.knobStrip, 1.0f);

        if (c.hasCaption)
            text (g, c.caption, c.captionColour, 12.0f, { 0, 0, c.width, 14 });

        text (g, c.valueText, c.valueColour, 11.0f, { 0, c.hasCaption ? 64 : 46, c.width, 14 });
    }

    void paintFader (juce::Graphics& g, const StsCont& c)
    {
        // A caption adds 14 pixels above the ticks, the cap and the value text. The slot moves on
        // its own, 18 against 4.
        const int offset = c.hasCaption ? 14 : 0;
        g.setColour (juce::Colour (0xffbbbbbb));

        // These are the long ticks; without a caption they land at y 8, 74 and 140.
        for (int d : { 24, 90, 156 })
            g.fillRect (36.0f, (float) (offset - 16 + d), 10.0f, 2.0f);

        for (int d : { 40, 56, 72, 106, 122, 138 })
            g.fillRect (36.0f, (float) (offset - 16 + d), 6.5f, 1.0f);

        const juce::Rectangle<float> slot (14.0f, c.hasCaption ? 18.0f : 4.0f, 8.0f, 140.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (slot, 7.0f);
        g.setColour (juce::Colour (0xff434242));
        g.drawRoundedRectangle (slot, 7.0f, 1.0f);

        const int capTop = c.sliderPos + offset;
        g.setColour (juce::Colour (0xaa070707));
        g.fillRoundedRectangle ((float) (1 + (c.dragging ? 1 : 0)), (float) (capTop + 1), 38.0f, 15.0f, 5.0f);
        opaque (g);
        g.drawImageAt (c.processor->controller.stsResor.faderCap, 0, capTop);

        if (c.hasCaption)
            text (g, c.caption, c.captionColour, 12.0f, { 0, 0, c.width, 12 });

        text (g, c.valueText, c.valueColour, 11.0f, { 0, c.hasCaption ? 170 : 158, c.width, 12 });
    }

    void paintSwitchButton (juce::Graphics& g, const StsCont& c)
    {
        // The caption here is always white rather than captionColour.
        if (c.caption.isNotEmpty())
            text (g, c.caption, juce::Colours::white, 12.0f, { 0, 0, c.width, 14 });

        const juce::Rectangle<int> face (2, c.height - 20, c.width - 4, 19);
        g.setColour (juce::Colour (0xff292929));
        g.fillRoundedRectangle (face.toFloat(), 2.0f);

        // One colour serves the text and the outline: grey at zero or below, pink when accent is
        // 1, blue otherwise.
        const juce::Colour colour (c.value <= 0 ? 0xff7e7e7e : c.accent == 1 ? 0xffff80c0 : 0xff0063e8);

        if (c.buttonText.isNotEmpty())
        {
            g.setColour (colour);
            g.setFont (arial (14.0f, juce::Font::bold));
            g.drawText (c.buttonText, face, juce::Justification::centred, false);
        }

        g.setColour (colour);
        g.drawRoundedRectangle (face.toFloat(), 2.0f, 2.0f);
    }

    void paintDrawbar (juce::Graphics& g, const StsCont& c)
    {
        // Higher values lift the bar. Value 0 puts its top at y -3 and value 100 at y -75, so the
        // part above the control is cut off.
        const float y0 = -(0.72f * (float) c.value + 3.0f);
        const float x0 = (float) ((c.width - 32) / 2);
        const juce::Colour shadow (0x44000000);

        g.setColour (shadow);
        g.fillRect (x0 + 5.0f, y0 + 101.0f, 32.0f, 54.0f);
        g.fillRect (x0 + 26.0f, y0, 8.0f, 100.0f);

        opaque (g);
        g.drawImage (c.image1, { x0, y0, 32.0f, 151.0f }, juce::RectanglePlacement::stretchToFit);

        text (g, c.valueText, c.valueColour, 11.0f, { 0, 150, c.width, 12 });

        g.setColour (shadow);
        // Three bands of falling darkness cover the top 10 pixels. They are drawn after the bar so
        // they lie over it.
        g.fillRect (x0, 0.0f, 32.0f, 7.0f);
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (x0, 7.0f, 32.0f, 2.0f);
        g.setColour (juce::Colour (0x22000000));
        g.fillRect (x0, 9.0f, 32.0f, 1.0f);
    }

    void paintNamePlate (juce::Graphics& g, const StsCont& c)
    {
        const juce::Rectangle<int> plate ((c.width - 54) / 2, c.height - 13, 54, 13);
        opaque (g);
        g.drawImage (c.image1, plate.getX(), plate.getY(), 54, 13, 0, 0, 54, 13);
        text (g, c.caption, c.captionColour, 12.0f, { 0, 0, c.width, 12 });

        // A chain name longer than the plate ends in an ellipsis inside the
        // plate's rim instead of being cut at its edge.
        g.setColour (c.valueColour);
        g.setFont (arial (9.0f));
        g.drawText (c.valueText, plate.reduced (3, 0), juce::Justification::centred, true);
    }

    void paintToggleTab (juce::Graphics& g, const StsCont& c)
    {
        opaque (g);
        g.drawImage (c.armed ? c.image2 : c.image1, 0, 0, 34, 11, 0, 0, 34, 11);

        // The label stands on the tab's face, its baseline on the bottom
        // bevel, which would otherwise hide the letters' last row.
        constexpr int bevel = 2;
        // A value outside the labels shows no text rather than reading past the array.
        const auto label = juce::isPositiveAndBelow (c.value, c.valueLabels.size()) ? c.valueLabels[c.value] : juce::String();
        // While pressed, the label takes captionColour and grows from 9 to 10 points.
        g.setColour (c.armed ? c.captionColour : c.valueColour);
        g.setFont (arial (c.armed ? 10.0f : 9.0f));
        g.drawSingleLineText (label, 17, 11 - bevel, juce::Justification::horizontallyCentred);
    }
}

void StsCont::paint (juce::Graphics& g)
{
    // The grabbed background goes down first so each style draws over a fresh copy. Nothing is
    // drawn when the clip is empty.
    if (hasBackground && ! g.isClipEmpty())
        g.drawImageAt (background, 0, 0);

    switch (style)
    {
        case listBar:       paintListBar (g, *this); break;
        case lampRight:
        case lampBelow:     paintLamp (g, *this); break;
        case knob:          paintKnob (g, *this); break;
        case fader:         paintFader (g, *this); break;
        case switchButton:  paintSwitchButton (g, *this); break;
        case drawbar:       paintDrawbar (g, *this); break;
        case namePlate:     paintNamePlate (g, *this); break;
        case toggleTab:     paintToggleTab (g, *this); break;
        // noStyle, or any other number, shows only the background.
        default:            break;
    }
}
