#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/StsCont.h"
#include "performance/MixButt.h"
#include "performance/Mixer_Channel.h"

class VelmarAudioProcessor;

// The MIXER page: the 16 channel strips under the row of program name slots.
// Each control proposes its row's value to the processor's editor setter; what
// the page shows follows the values the editor shell hands back by showRow. A
// strip's chain slot and a name slot report to the shell by a code-12 word in
// eventQueue.
class ChMixerComp : public juce::Component,
                    public StsContListener,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int channelCount = 16;
    static constexpr int pageWidth = 944, pageHeight = 678;
    static constexpr int pictureWidth = 984;

    explicit ChMixerComp (VelmarAudioProcessor& processor);
    ~ChMixerComp() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

    // Places the page and centres the name row and the strips in its width;
    // 62 high, only the name row shows.
    void layoutPanel (int x, int y, int w, int h);

    // The one rule for refreshing a channel-strip row on the page, for the page
    // itself and the editor shell alike: the program row goes to the name
    // slots, the other rows up to the active count to their controls, the rest
    // nowhere.
    void showRow (int row, int value);

    // Applies a control's word (codes 1, 6 and 7) to the row channel x 16 +
    // index: shows the value and proposes it to the processor, as made by the
    // strip's control `changedBy` when one is given.
    void applyControlEvent (juce::uint64 word, bool send, const juce::Component* changedBy = nullptr);

    // Shows a channel's program number, name and category and refreshes its strip.
    void showChannelProgram (int row, int programNumber);

    // Shows one row's value with its display text on its control.
    void showControlValue (int row, int value);

    void stsContChanged (StsCont* source, juce::uint64 word) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    VelmarAudioProcessor& processor;
    juce::Image pagePicture;
    bool isShown = false;
    juce::Rectangle<int> savedBounds;
    juce::Array<juce::uint64> eventQueue;   // the editor shell reads and empties it after each change message
    float scale = 1.0f;
    std::unique_ptr<MixButt> nameRow;
    juce::OwnedArray<Mixer_Channel> strips;   // index = MIDI channel
    int activeControlCount = 0;
    int margin = 0;

private:
    juce::Image renderStripPicture() const;
    void renderPagePicture();
    void queueControlEvent (int control, int channel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChMixerComp)
};
