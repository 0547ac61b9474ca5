/*
 * Builds and draws the About box: a version label, a built-in picture centred across the box and
 * three credit lines painted under it. A click, Escape or Return, or the end of an optional timer
 * only sends a change message. The listening owner decides what follows.
 */
#include "editor/AboutPanel.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "core/SettingsList.h"

const char* const AboutPanel::creditLines[3] =
{
    "Brennick ZT6 editor, librarian and MIDI bridge",
    "Velmar ZT6 plug-in, built with JUCE",
    "Plays, mixes and keeps the instrument's programs and setups",
};

// The picture is decoded from data built into the binary.
AboutPanel::AboutPanel (MidiCntrState* owner, int durationMs)
    : controller (owner),
      picture (builtInPicture (BinaryData::about_picture_png, BinaryData::about_picture_pngSize))
{
    // Not opaque: the editor is meant to show dimly through the backdrop, and an
    // opaque box would leave whatever the window held last under it.
    versionLabel.setText (juce::String ("Version: ") + pluginVersionText, juce::dontSendNotification);
    versionLabel.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    versionLabel.setJustificationType (juce::Justification::centredLeft);
    versionLabel.setEditable (false, false);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFFFFBFB));
    versionLabel.setBounds (50, 32, 150, 24);
    addAndMakeVisible (versionLabel);

    // With zero or a negative duration no timer starts, so only a click or a key reports.
    if (durationMs > 0)
    {
        timerRunning = true;
        startTimer (durationMs);
    }
}

AboutPanel::~AboutPanel()
{
    stopTimer();
}

void AboutPanel::mouseDown (const juce::MouseEvent& e)
{
    // Stored before the message goes out, so a listener answering it can read where the press
    // landed.
    pressedAt = e.getPosition();
    sendChangeMessage();
}

bool AboutPanel::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey)
        return false;

    sendChangeMessage();
    return true;
}

void AboutPanel::timerCallback()
{
    timerRunning = false;
    // Stopped here so the display time reports only once.
    stopTimer();
    sendChangeMessage();
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xDD000000));

    // In a box 1028 wide, the picture's left edge is (1028 - 500) / 2 = 264.
    const int left = pictureLeft (getWidth());
    g.setOpacity (1.0f);
    g.drawImageAt (picture, left, pictureTop);

    g.setColour (juce::Colour (0xFFDDDDDD));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));

    // Each line starts 10 px right of the picture's edge, on baselines 596, 612 and 628, below the
    // picture's bottom at 575.
    for (int i = 0; i < 3; ++i)
        g.drawSingleLineText (creditLines[i], left + 10, creditBaselines[i]);
}
