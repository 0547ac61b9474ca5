/*
 * Lays out the top bar's seven page tabs from a fixed table of captions, codes and bounds, beside
 * a settings button and a hidden window-tools component. Tab clicks, settings-button changes and
 * drags on the bar all pass through report, which stores a code in reportedId and sends a change
 * message. paint only draws a shadow under each visible tab.
 */
#include "editor/AppBar.h"

#include "editor/EditorCode.h"

namespace
{
    // One row per tab: its caption, the code reported when it is clicked, and its place in the
    // bar.
    struct Tab
    {
        const char* caption;
        int code;
        juce::Rectangle<int> bounds;
    };

    // In the order of AppBar::TabIndex; on screen they read PROGRAM, MULTI,
    // MIXER, CONTROLS, MIDI, KEYS, ABOUT.
    const Tab tabTable[AppBar::tabCount] =
    {
        { "PROGRAM",  EditorCode::programTab,  {  42, 12, 96, 33 } },
        { "MULTI",    EditorCode::multiTab,    { 143, 12, 96, 33 } },
        { "MIDI",     EditorCode::midiTab,     { 477, 12, 60, 33 } },
        { "KEYS",     EditorCode::keysTab,     { 542, 12, 60, 33 } },
        { "MIXER",    EditorCode::mixerTab,    { 252, 12, 90, 33 } },
        { "CONTROLS", EditorCode::controlsTab, { 347, 12, 90, 33 } },
        { "ABOUT",    EditorCode::aboutTab,    { 607, 12, 60, 33 } },
    };

    const juce::Colour shadowColour (0x6C000000);
    constexpr float tabFontHeight = 12.0f;
}

// Every row is scanned because the table is not in left-to-right order; the ABOUT tab gives 607 +
// 60 = 667.
int AppBar::tabsRight()
{
    int right = 0;

    for (const auto& tab : tabTable)
        right = juce::jmax (right, tab.bounds.getRight());

    return right;
}

AppBar::AppBar()
{
    settingsButton = std::make_unique<AppSetBarBut>();
    settingsButton->setBounds (0, 14, settingsButtonSize, settingsButtonSize);
    addAndMakeVisible (*settingsButton);
    settingsButton->addChangeListener (this);

    // The tabs are added in table order, so tabs[i] matches tabTable[i] and the TabIndex values.
    for (const auto& tab : tabTable)
        addChildComponent (tabs.add (new StsBut (tab.caption, tab.code, true, tabFaceHeight, tabFontHeight)));

    for (auto* tab : tabs)
    {
        tab->addListener (this);
        tab->fontHeight = tabFontHeight;
        tab->noPressedLook = true;
        tab->setVisible (true);
    }

    // Each index places its own tab from its own row, so the order of this list changes nothing.
    for (const int index : { programTab, multiTab, mixerTab, controlsTab, midiTab, keysTab, aboutTab })
        tabs[index]->place (tabTable[index].bounds);

    // Kept for the window's own use; the bar never shows it.
    windowTools = std::make_unique<WinMovCan> (true, true);
    addChildComponent (*windowTools);

    setSize (width, height);
}

AppBar::~AppBar()
{
    // The bar stops listening before its members, the button among them, are destroyed.
    settingsButton->removeChangeListener (this);
}

void AppBar::report (int code)
{
    // Each report overwrites the last, so a listener that answers late sees only the newest code.
    reportedId = code;
    sendChangeMessage();
}

void AppBar::stsbutClicked (StsBut* source, int)
{
    // The clicked button is found by its place in tabs; a source that is not a tab reports
    // nothing.
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i] == source)
            return report (tabTable[i].code);
}

void AppBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == settingsButton.get())
        report (settingsButton->code);
}

void AppBar::mouseDown (const juce::MouseEvent& e)
{
    // A press only stores its position; the drag that follows is what reports.
    pressPos = e.getPosition();
}

void AppBar::mouseDrag (const juce::MouseEvent& e)
{
    dragPos = e.getPosition();
    // Every drag event reports barDragged, with dragPos updated first.
    report (EditorCode::barDragged);
}

void AppBar::resized()
{
    // Placed even though hidden, so its bounds are ready if it is shown.
    windowTools->setBounds (2, 1, 54, 22);
}

void AppBar::paint (juce::Graphics& g)
{
    g.setColour (shadowColour);

    // Each visible tab's shadow, 2 px right of and below its face.
    for (auto* tab : tabs)
    {
        if (! tab->isVisible())
            continue;

        const auto& b = tab->layoutBounds;
        // The face is centred in the layout box: a height of 33 with a face of 20 puts the face
        // top 6 px down, since integer division rounds 13 / 2 down.
        const int faceTop = b.getY() + (b.getHeight() - tab->faceHeight) / 2;
        g.fillRoundedRectangle ((float) b.getX() + 2.0f, (float) faceTop + 2.0f, (float) b.getWidth(),
                                (float) tab->faceHeight + 3.0f, 3.0f);
    }
}
