#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

class VelmarAudioProcessor;

// One picture of many labelled cells, each a component painted whole (with its
// children) or a piece of drawing, for a developer to look at. Cells flow left
// to right in rows; a section starts a new row under its title.
class SnapshotSheet
{
public:
    // Every sheet draws with the one plug-in instance of the run (skins, controller).
    explicit SnapshotSheet (VelmarAudioProcessor& pluginInstance);

    VelmarAudioProcessor& processor;

    void section (const juce::String& title);

    // Paints the component as it stands, at its own size, times scale.
    void add (const juce::String& label, juce::Component& component, int scale = 1);

    // A cell of w x h drawn by the painter, times scale.
    void add (const juce::String& label, int w, int h, const std::function<void (juce::Graphics&)>& painter, int scale = 1);

    juce::Image render() const;

private:
    struct Cell
    {
        juce::String label;
        juce::Image picture;
        int scale = 1;
        juce::String sectionTitle;   // not empty on the first cell of a section
    };

    juce::Array<Cell> cells;
    juce::String pendingTitle;
};
