#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KitFont.h"
#include "kit/LCD_Comp.h"
#include "kit/RenameCnt.h"
#include "objects/ProgBar.h"
#include "support/ControllerRig.h"

// A name or number shown in a field keeps the whole height of its letters: the
// part of the field that changes when the text is shown is as tall as the
// letters' outline, descenders included, and ends above the field's edge.
namespace
{
    const juce::String descenders ("Tgjpqy");

    // The rows of the component's picture that change when the text is shown.
    juce::Range<int> rowsChangedBy (juce::Component& component, const std::function<void (const juce::String&)>& show)
    {
        show ({});
        const auto blank = component.createComponentSnapshot (component.getLocalBounds());
        show (descenders);
        const auto shown = component.createComponentSnapshot (component.getLocalBounds());

        const auto differs = [] (juce::Colour a, juce::Colour b)
        {
            constexpr int threshold = 24;
            return std::abs (a.getRed() - b.getRed()) > threshold || std::abs (a.getGreen() - b.getGreen()) > threshold
                || std::abs (a.getBlue() - b.getBlue()) > threshold;
        };

        int top = -1, bottom = -1;

        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                if (differs (blank.getPixelAt (x, y), shown.getPixelAt (x, y)))
                {
                    top = top < 0 ? y : top;
                    bottom = y + 1;
                    break;
                }

        return { juce::jmax (0, top), juce::jmax (0, bottom) };
    }

    // The height of the text's letters from the highest to the lowest point of their outline.
    int outlineHeight (const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, descenders, 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        return (int) std::floor (outline.getBounds().getHeight());
    }

    // The letters keep their whole height and end above the field's lowest row, its own edge.
    void expectWhole (juce::Component& field, const juce::Font& font,
                      const std::function<void (const juce::String&)>& show, const char* name)
    {
        const auto rows = rowsChangedBy (field, show);
        const auto where = juce::String (name) + ": rows " + juce::String (rows.getStart()) + ".." + juce::String (rows.getEnd())
                             + " of " + juce::String (field.getHeight());

        EXPECT_GE (rows.getLength(), outlineHeight (font)) << where;
        EXPECT_LT (rows.getEnd(), field.getHeight()) << where;
    }

    void expectWhole (juce::TextEditor& editor, const char* name)
    {
        expectWhole (editor, editor.getFont(), [&editor] (const juce::String& text) { editor.setText (text, false); }, name);
    }
}

TEST (WholeTextLines, TheWriteDialogsRenameBoxShowsItsLettersWhole)
{
    RenamePanel panel ("");
    expectWhole (*panel.editor, "rename box");
}

TEST (WholeTextLines, TheSmallDisplayShowsItsNameWhole)
{
    LCD_Comp display (LcdScreen::small, 0, 0);
    expectWhole (display, arialFont (17.0f, true),   // the name's font
                 [&display] (const juce::String& name) { display.setContents (4096, 0, 0, name, {}, {}, {}); }, "name");
}

TEST (WholeTextLines, TheReceivePanelsFromAndToShowTheirNumbersWhole)
{
    ControllerRig rig;
    ProgBar panel (rig.controller.get(), 996, 646);
    expectWhole (*panel.fromEditor, "From");
    expectWhole (*panel.toEditor, "To");
}
