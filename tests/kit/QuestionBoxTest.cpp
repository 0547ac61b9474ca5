// The question box as it is drawn: its warning sign whole, its title clear
// of the sign, all of its text inside the box above the answers, however long
// a name in it runs.
#include <gtest/gtest.h>

#include "kit/QuestionBox.h"
#include "support/PaintedAlone.h"

namespace
{
    // The smallest rectangle that holds every pixel of the picture the test takes.
    template <typename Test>
    juce::Rectangle<int> boundsOfPixels (const juce::Image& image, Test&& test)
    {
        juce::Rectangle<int> found;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (test (image.getPixelAt (x, y)))
                    found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });

        return found;
    }

    // The sign's warm colour, apart from the box's greys and the title's white.
    bool isSign (juce::Colour c)  { return c.getRed() > c.getBlue() + 60; }
    bool isTitle (juce::Colour c) { return c.getRed() >= 230 && c.getGreen() >= 230 && c.getBlue() >= 230; }

    const juce::String closeText ("1 change to the library is in no file: neither the library nor your folder could take it. "
                                  "Closing this window ends the plug-in, and the change with it.\n\n"
                                  "Keep the window open to SAVE the library elsewhere from the LIBRARY page, or end anyway?");
}

TEST (QuestionBox, TheSignShowsWholeTheTitleBesideItAndTheWholeTextAboveTheAnswers)
{
    struct Case
    {
        const char* what;
        juce::String title, text;
    };

    const Case cases[] {
        { "the question before the Standalone ends", "Library changes in no file", closeText },
        { "a file of a long name of no blanks", "File already exists",
          juce::String::repeatedString ("a", 250) + ".zt6arrlib already exists. Replace it?" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        QuestionBox box (c.title, c.text, "KEEP", "GO ON", QuestionBox::leaveAsIs);
        const auto picture = paintedAlone (box);
        const auto inside = box.getLocalBounds().reduced (1);

        const auto sign = boundsOfPixels (picture, isSign);
        ASSERT_FALSE (sign.isEmpty()) << "no sign drawn";
        EXPECT_TRUE (inside.contains (sign)) << sign.toString();
        EXPECT_GE (sign.getHeight(), sign.getWidth() * 8 / 10) << "the sign's top is cut: " << sign.toString();

        const auto title = boundsOfPixels (picture, isTitle);
        ASSERT_FALSE (title.isEmpty()) << "no title drawn";
        EXPECT_FALSE (title.intersects (sign)) << "the title " << title.toString() << " runs over the sign " << sign.toString();
        EXPECT_GT (title.getX(), sign.getRight());
        EXPECT_TRUE (title.getCentreY() > sign.getY() && title.getCentreY() < sign.getBottom()) << "the title stands beside the sign";
        EXPECT_TRUE (inside.contains (title)) << title.toString();

        auto glyphs = box.textGlyphs();
        int shownCharacters = 0;

        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        {
            const auto& glyph = glyphs.getGlyph (i);

            if (glyph.isWhitespace())
                continue;

            ++shownCharacters;
            const auto at = glyph.getBounds();
            EXPECT_TRUE (inside.toFloat().contains (at)) << "'" << juce::String::charToString (glyph.getCharacter()) << "' at " << at.toString();
            EXPECT_GE (at.getY(), (float) juce::jmax (sign.getBottom(), title.getBottom())) << "the text runs into the sign or the title";

            for (auto* button : { &box.leaveButton, &box.goOnButton })
                EXPECT_LE (at.getBottom(), (float) button->getY()) << "the text runs into " << button->caption;
        }

        EXPECT_EQ (shownCharacters, c.text.removeCharacters (" \n").length()) << "some of the text is not drawn";

        for (auto* button : { &box.leaveButton, &box.goOnButton })
            EXPECT_TRUE (inside.contains (button->getBounds())) << button->caption;

        EXPECT_FALSE (box.leaveButton.getBounds().intersects (box.goOnButton.getBounds()));
    }
}
