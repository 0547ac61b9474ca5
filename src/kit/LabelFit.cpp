/*
 * Repeats the label's layout off-screen with its own font, border, justification, line count and
 * minimum scale, then compares the characters drawn, spaces removed, with the text. A glyph lost
 * to the cut, or replaced by an ellipsis, makes them differ.
 */
#include "kit/LabelFit.h"

bool labelShowsWhole (juce::Label& label, int width, int height)
{
    auto& look = label.getLookAndFeel();
    const auto font = look.getLabelFont (label);
    const auto area = look.getLabelBorderSize (label).subtractedFrom (juce::Rectangle<int> (width, height)).toFloat();
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          label.getJustificationType(), juce::jmax (1, (int) (area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());

    juce::String drawn;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        if (! glyphs.getGlyph (i).isWhitespace())
            drawn += glyphs.getGlyph (i).getCharacter();

    return drawn == label.getText().removeCharacters (" ");
}
