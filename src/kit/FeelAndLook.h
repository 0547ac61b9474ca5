#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's panel skin and the painters that draw with it: the brushed panel
// with its 7-px border, the dark framed box, the black backdrop and the box
// border. Built empty with the controller; each set of pictures is decoded on
// the message thread when a painter first needs it. Never shown.
class FeelAndLook : public juce::Component
{
public:
    FeelAndLook();
    ~FeelAndLook() override;

    // A w x h panel at (0, 0): border, brushed surface in 114-px bands, and the
    // shading over all of it at the overlay colour's opacity.
    void paintPanel (juce::Graphics& g, int w, int h, juce::Colour overlayColour);

    // A dark box of w x h at (x, y) in the panel's border.
    void paintFrame (juce::Graphics& g, int x, int y, int w, int h);

    // A black w x h block centred on a child of childW x childH whose top left is (x, y).
    static void paintBackdrop (juce::Graphics& g, int x, int y, int w, int h, int childW, int childH);

    // The eight-piece border just outside the rectangle (x, y, w, h).
    void paintBox (juce::Graphics& g, int x, int y, int w, int h);

    enum CornerIndex { topLeft, topRight, bottomLeft, bottomRight };   // order of panelCorners
    enum BoxCornerIndex { boxTopLeft, boxTopRight, boxBottomRight, boxBottomLeft };
    enum BoxEdgeIndex { boxTop, boxBottom, boxLeft, boxRight };

    juce::Image panelEdgeTop, panelEdgeBottom, panelEdgeLeft, panelEdgeRight;
    juce::Image panelCorners[4];
    juce::Image panelRows, panelOverlay;
    juce::Image boxCorners[4];
    juce::Image boxEdges[4];
    bool panelLoaded = false, boxLoaded = false;

    static constexpr int rowsPictureWidth = 1009;
    static constexpr int rowsPictureHeight = 114;

private:
    void loadPanelSet();
    void loadBoxSet();
    void drawPanelBorder (juce::Graphics& g, int w, int h) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeelAndLook)
};
