#include "core/VelmarAudioProcessorEditor.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MainComp.h"
#include "kit/PressesHeldAtClose.h"

VelmarAudioProcessorEditor::VelmarAudioProcessorEditor (VelmarAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    // Applying the limits resizes the empty editor, which would overwrite the kept size.
    const int keptWidth = processor.editorWidth, keptHeight = processor.editorHeight;

    mainComp = new MainComp (p);

    {
        // A content hears of the words queued from its registration on, not of older ones.
        const juce::ScopedLock lock (p.controller.midiLock);
        p.controller.editorWakeMarked = false;
        p.controller.listeners.addIfNotAlreadyThere (mainComp);
    }

    mainComp->setVisible (true);
    addChildComponent (mainComp);
    mainComp->setBounds (0, 0, 10, 10);

    resizer = new juce::ResizableCornerComponent (this, &constrainer);
    resizer->setVisible (true);
    addChildComponent (resizer);

    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setConstrainer (&constrainer);
    setResizable (true, false);   // the grip above is the window's own
    setSize (keptWidth, keptHeight);
    startTimer (wakeCheckMilliseconds);

    // A Standalone's own window opens at this size, where the framework puts
    // it: on a smaller screen the window is made to fit as it first shows.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        fitsOnScreen = std::make_unique<FitOnFirstShow> (*this, juce::Point<int> (minWidth, minHeight));
}

VelmarAudioProcessorEditor::~VelmarAudioProcessorEditor()
{
    stopTimer();

    // The host may close the window, or the user from the keyboard, while a
    // control is still held: the control goes without hearing a release (the
    // host gestures it held end as it goes), and the framework is told after
    // that the press is over.
    const PressesHeldAtClose heldPresses (*this);

    // Children go last added first: the grip, then MainComp, which leaves the
    // controller's listener list on its way out.
    for (int i = getNumChildComponents(); --i >= 0;)
        delete getChildComponent (i);

    // A VST3 host's run loop serves the message thread only while a window is
    // open: a gesture still settling would end later on a thread that is no
    // longer the host's, so every gesture ends now, on the host's thread.
    processor.gestures.endAll();
}

void VelmarAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void VelmarAudioProcessorEditor::resized()
{
    const int w = getWidth(), h = getHeight();

    if (mainComp != nullptr)
        mainComp->showInWindow (w, h);

    if (resizer != nullptr)
        resizer->setBounds (w - gripSize, h - gripSize, gripSize, gripSize);

    processor.editorWidth = w;
    processor.editorHeight = h;
}

void VelmarAudioProcessorEditor::timerCallback()
{
    processor.controller.wakeEditorIfMarked();
}
