/*
 * Checks how LibBut paints and answers presses, and how TextInputCont lays out a question and
 * passes on its answer. Buttons are painted alone at two widths and compared column by column.
 * Presses and clicks go through MouseDriver, and every Recorder in a test logs into one shared
 * vector, so the order of calls across several listeners shows as a single list. The dialog tests
 * size the dialog 900 by 528 and then read back the bounds that each ask gives its prompt, field
 * and buttons.
 */
#include <gtest/gtest.h>

#include "arrangements/LibBut.h"
#include "arrangements/TextInputCont.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // An empty caption and id 1 leave only the shape, painted at the given width and
    // LibBut::placedHeight, so that two widths can be compared column by column.
    juce::Image paintedButton (int width)
    {
        LibBut button ({}, 1);
        button.setSize (width, LibBut::placedHeight);
        return paintedAlone (button);
    }

    // The pixels of one column of a picture, top to bottom.
    std::vector<juce::uint32> column (const juce::Image& image, int x)
    {
        std::vector<juce::uint32> pixels;
        for (int y = 0; y < image.getHeight(); ++y)
            pixels.push_back (image.getPixelAt (x, y).getARGB());
        return pixels;
    }

    // A column is clear only when every pixel's ARGB is 0, which is fully transparent; one drawn
    // pixel of any colour fails it.
    bool columnIsClear (const juce::Image& image, int x)
    {
        for (auto pixel : column (image, x))
            if (pixel != 0)
                return false;
        return true;
    }

    // Both listener kinds write the name with the id, or the name with command/id, into the vector
    // passed in, and the listeners of one test share that vector.
    struct Recorder : LibButListener, textmsgListener
    {
        Recorder (std::vector<std::string>& log, std::string n) : calls (log), name (std::move (n)) {}

        void libButClicked (LibBut*, int id) override          { calls.push_back (name + ":" + std::to_string (id)); }
        void textMessageResult (int command, int id) override   { calls.push_back (name + ":" + std::to_string (command) + "/" + std::to_string (id)); }

        std::vector<std::string>& calls;
        std::string name;
    };
}

TEST (LibBut, TheCapEndsTheButtonOverTheBodyOrAfterAGap)
{
    const auto narrow = paintedButton (100);
    const auto wide = paintedButton (140);

    // Where the cap is opaque it hides the body; its rounded edge lets the body show.
    for (int x = 95; x < 100; ++x)
    {
        int opaque = 0;
        for (int y = 0; y < LibBut::placedHeight; ++y)
        {
            // Column x of the 100-wide button meets column x + 40 of the 140-wide one, so columns
            // 95 to 99 line up with the wide cap's last columns, 135 to 139.
            const auto cap = wide.getPixelAt (x + 40, y);
            if (cap.getAlpha() == 255)
            {
                ++opaque;
                EXPECT_EQ (narrow.getPixelAt (x, y), cap) << "x " << x << ", y " << y;
            }
        }

        if (x < 99)   // the cap's outermost column is all edge
            EXPECT_GT (opaque, 10) << "x " << x;
        EXPECT_NE (column (narrow, x), column (wide, x)) << "the wide button shows the bare body there, x " << x;
    }

    EXPECT_EQ (column (narrow, 50), column (wide, 50)) << "the body is 100 pixels wide in both";

    // The wide button's body ends at column 99 and its cap starts at 135, so columns 100 to 134,
    // 35 in all, stay clear.
    for (int x = 100; x < 135; ++x)
        EXPECT_TRUE (columnIsClear (wide, x)) << "a gap between body and cap, x " << x;

    // The 24-pixel pictures stand centred in the 34-pixel height.
    EXPECT_EQ (narrow.getPixelAt (50, 4).getAlpha(), 0);
    // (34 - 24) / 2 = 5 rows lie above the picture, so rows 5 to 28 hold it and rows 4 and 29 stay
    // empty.
    EXPECT_NE (narrow.getPixelAt (50, 5).getAlpha(), 0);
    EXPECT_NE (narrow.getPixelAt (50, 28).getAlpha(), 0);
    EXPECT_EQ (narrow.getPixelAt (50, 29).getAlpha(), 0);
}

TEST (LibBut, APressCallsEachListenerOnceLastRegisteredFirst)
{
    std::vector<std::string> calls;
    Recorder first (calls, "first"), second (calls, "second");
    LibBut button ("APPLY", 1206);
    button.addListener (&first);
    button.addListener (&second);
    // Adding first again does not make it called twice and does not move it to the end: the press
    // logs second, then first, once each.
    button.addListener (&first);

    MouseDriver mouse (button);
    // The call comes on the press itself; the release below adds nothing to the log.
    mouse.press (10, 10);
    EXPECT_EQ (calls, (std::vector<std::string> { "second:1206", "first:1206" }));

    mouse.release (10, 10);
    EXPECT_EQ (calls.size(), 2u) << "a release does nothing";
}

TEST (TextInputCont, AskPlacesTheFieldAndTheAnswerButtonsByHowManyThereAre)
{
    TextInputCont dialog;
    dialog.setSize (900, 528);

    // Three answers: three 100-wide buttons with 20-pixel gaps take 340 pixels, and (900 - 340) /
    // 2 = 280 places the first one; cancel, no and ok run left to right.
    dialog.ask ("Save changes?", {}, "CANCEL", "YES", "NO", 1211);
    EXPECT_EQ (dialog.cancelButton.getBounds(), juce::Rectangle<int> (280, 116, 100, 34));
    EXPECT_EQ (dialog.noButton.getBounds(),     juce::Rectangle<int> (400, 116, 100, 34));
    EXPECT_EQ (dialog.okButton.getBounds(),     juce::Rectangle<int> (520, 116, 100, 34));
    EXPECT_EQ (dialog.okButton.caption, "YES");
    EXPECT_TRUE (dialog.noButton.isVisible());
    EXPECT_EQ (dialog.promptLabel.getText(), "Save changes?");
    EXPECT_EQ (dialog.pendingCommand, 1211);

    // With no "no" answer that button is hidden, and the two remaining buttons take 220 pixels
    // starting at (900 - 220) / 2 = 340. The 280-wide field starts at (900 - 280) / 2 = 310, and
    // the prompt keeps 20 pixels on each side of 900.
    dialog.ask ("Rename EDM:", "EDM", "CANCEL", "OK", {}, 1203);
    EXPECT_EQ (dialog.cancelButton.getBounds(), juce::Rectangle<int> (340, 116, 100, 34));
    EXPECT_EQ (dialog.okButton.getBounds(),     juce::Rectangle<int> (460, 116, 100, 34));
    EXPECT_FALSE (dialog.noButton.isVisible());
    EXPECT_EQ (dialog.okButton.caption, "OK");
    EXPECT_EQ (dialog.textField.getBounds(), juce::Rectangle<int> (310, 64, 280, 24));
    EXPECT_EQ (dialog.promptLabel.getBounds(), juce::Rectangle<int> (20, 24, 860, 30));
    EXPECT_EQ (dialog.textField.getText(), "EDM");
}

// A message that names a file and its backup does not fit one line: without
// a field it takes the lines down to the buttons, and shows whole.
TEST (TextInputCont, AMessageTooLongForOneLineTakesTheLinesAboveTheButtons)
{
    TextInputCont dialog;
    dialog.setSize (900, 528);
    // With the field hidden, the prompt may grow down toward the buttons.
    dialog.textField.setVisible (false);
    const juce::String message ("Lib.zt6arrlib was cut short: only its whole entries are shown. "
                                "The earlier library was kept as Lib backup(2).zt6arrlib.");
    dialog.ask (message, {}, {}, "OK", {}, 0);

    const auto area = dialog.promptLabel.getBounds();
    const auto font = dialog.promptLabel.getFont();
    EXPECT_EQ (area.getY(), 24);
    EXPECT_LE (area.getBottom(), dialog.okButton.getY());
    // This is the number of whole lines that fit the label's inner height, rounded down by the int
    // cast.
    const int lines = (int) ((float) (area.getHeight() - dialog.promptLabel.getBorderSize().getTopAndBottom()) / font.getHeight());
    const auto textWidth = (float) (area.getWidth() - dialog.promptLabel.getBorderSize().getLeftAndRight());
    EXPECT_GE ((float) lines * textWidth, font.getStringWidthFloat (message) * 1.2f) << "room for the words, with room to break between them";

    dialog.ask ("Save changes?", {}, "CANCEL", "YES", "NO", 1211);
    EXPECT_EQ (dialog.promptLabel.getBounds(), juce::Rectangle<int> (20, 24, 860, 30)) << "a short question keeps its line";
}

TEST (TextInputCont, AnAnswerGoesWithItsCommandToEachListenerOnceLastRegisteredFirst)
{
    std::vector<std::string> calls;
    Recorder page (calls, "page"), other (calls, "other");
    TextInputCont dialog;
    dialog.addListener (&page);
    dialog.addListener (&other);
    dialog.addListener (&page);
    dialog.setBounds (0, 0, 900, 528);
    dialog.setVisible (true);
    // 1204 is the command the answers carry; the expected log shows OK answering 1201 and cancel
    // answering 1202.
    dialog.ask ("Delete Rock ?", {}, "CANCEL", "OK", {}, 1204);

    MouseDriver (dialog.okButton).press (5, 5);
    MouseDriver (dialog.cancelButton).press (5, 5);

    EXPECT_EQ (calls, (std::vector<std::string> { "other:1204/1201", "page:1204/1201", "other:1204/1202", "page:1204/1202" }));
    EXPECT_TRUE (dialog.isVisible()) << "hiding the dialog is the page's work";
}

TEST (TextInputCont, TheBackgroundSwallowsClicksAndPassesKeysOn)
{
    juce::Component page;
    page.setBounds (0, 0, 900, 528);
    page.setVisible (true);
    std::vector<std::string> calls;
    Recorder listener (calls, "page");
    LibBut beneath ("APPLY", 1206);
    beneath.addListener (&listener);
    page.addAndMakeVisible (beneath);
    beneath.setBounds (780, 448, 100, 34);

    TextInputCont dialog;
    page.addChildComponent (dialog);
    // Asked over the page, the dialog takes the page's whole bounds and shows no text field, as
    // the checks below find.
    dialog.askOver (page, false, "Save changes?", {}, "CANCEL", "YES", "NO", 1211);

    EXPECT_EQ (dialog.getBounds(), page.getLocalBounds());
    EXPECT_FALSE (dialog.textField.isVisible());
    auto* hit = page.getComponentAt (800, 460);
    ASSERT_EQ (hit, &dialog) << "the dialog lies over the page's button";

    // The click lands on the dialog, so the button beneath logs nothing; keyPressed returning
    // false lets keys go on to the page.
    MouseDriver (*hit).click (800, 460);
    EXPECT_TRUE (calls.empty());
    EXPECT_FALSE (dialog.keyPressed (juce::KeyPress ('a')));

    // Dismissing hides the dialog and parks it at (-100, -100), off the page, so hit tests find
    // the button beneath again.
    dialog.dismiss();
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (-100, -100, 50, 50));
    EXPECT_EQ (page.getComponentAt (800, 460), &beneath);
}
