/*
 * Paints the editor's skinned surfaces from pictures built into the binary. Each painter loads the
 * picture set it needs on first use: the panel set for paintPanel and paintFrame, the box set for
 * paintBox. The flags panelLoaded and boxLoaded make sure each set is decoded once. paintPanel and
 * paintFrame compose their surface in an offscreen ARGB image and then draw it at full opacity, so
 * the caller's opacity never fades the result; both share drawPanelBorder. paintBackdrop uses no
 * pictures.
 */
#include "kit/FeelAndLook.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

FeelAndLook::FeelAndLook() = default;
FeelAndLook::~FeelAndLook() = default;

void FeelAndLook::loadPanelSet()
{
    using namespace BinaryData;
    panelEdgeTop = builtInPicture (panel_edge_top_png, panel_edge_top_pngSize);
    panelEdgeBottom = builtInPicture (panel_edge_bottom_png, panel_edge_bottom_pngSize);
    panelEdgeLeft = builtInPicture (panel_edge_left_png, panel_edge_left_pngSize);
    panelEdgeRight = builtInPicture (panel_edge_right_png, panel_edge_right_pngSize);
    panelCorners[topLeft] = builtInPicture (panel_corner_top_left_png, panel_corner_top_left_pngSize);
    panelCorners[topRight] = builtInPicture (panel_corner_top_right_png, panel_corner_top_right_pngSize);
    panelCorners[bottomLeft] = builtInPicture (panel_corner_bottom_left_png, panel_corner_bottom_left_pngSize);
    panelCorners[bottomRight] = builtInPicture (panel_corner_bottom_right_png, panel_corner_bottom_right_pngSize);
    panelRows = builtInPicture (panel_rows_png, panel_rows_pngSize);
    panelOverlay = builtInPicture (panel_overlay_png, panel_overlay_pngSize);
    // Set only after every picture is assigned, since the painters test it to decide whether to
    // load.
    panelLoaded = true;
}

void FeelAndLook::loadBoxSet()
{
    using namespace BinaryData;
    boxCorners[boxTopLeft] = builtInPicture (box_corner_top_left_png, box_corner_top_left_pngSize);
    boxCorners[boxTopRight] = builtInPicture (box_corner_top_right_png, box_corner_top_right_pngSize);
    boxCorners[boxBottomRight] = builtInPicture (box_corner_bottom_right_png, box_corner_bottom_right_pngSize);
    boxCorners[boxBottomLeft] = builtInPicture (box_corner_bottom_left_png, box_corner_bottom_left_pngSize);
    boxEdges[boxTop] = builtInPicture (box_edge_top_png, box_edge_top_pngSize);
    boxEdges[boxBottom] = builtInPicture (box_edge_bottom_png, box_edge_bottom_pngSize);
    boxEdges[boxLeft] = builtInPicture (box_edge_left_png, box_edge_left_pngSize);
    boxEdges[boxRight] = builtInPicture (box_edge_right_png, box_edge_right_pngSize);
    boxLoaded = true;
}

void FeelAndLook::drawPanelBorder (juce::Graphics& g, int w, int h) const
{
    // Each edge is stretched along its side from only its first 7 rows or columns: for w = 300 the
    // top strip is drawn 300 x 7 from the picture's full width.
    g.drawImage (panelEdgeTop, 0, 0, w, 7, 0, 0, panelEdgeTop.getWidth(), 7);
    g.drawImage (panelEdgeBottom, 0, h - 7, w, 7, 0, 0, panelEdgeBottom.getWidth(), 7);
    g.drawImage (panelEdgeLeft, 0, 0, 7, h, 0, 0, 7, panelEdgeLeft.getHeight());
    g.drawImage (panelEdgeRight, w - 7, 0, 7, h, 0, 0, 7, panelEdgeRight.getHeight());

    // Corners are drawn after the edges so they cover the strip ends; they keep their own size and
    // are placed at w - 7 and h - 7.
    g.drawImageAt (panelCorners[topLeft], 0, 0);
    g.drawImageAt (panelCorners[topRight], w - 7, 0);
    g.drawImageAt (panelCorners[bottomLeft], 0, h - 7);
    g.drawImageAt (panelCorners[bottomRight], w - 7, h - 7);
}

void FeelAndLook::paintPanel (juce::Graphics& g, int w, int h, juce::Colour overlayColour)
{
    // Loaded before the size check, so even an empty paint decodes the set.
    if (! panelLoaded)
        loadPanelSet();

    // A zero size or a fully clipped context draws nothing, which also avoids building a
    // zero-sized image.
    if (w <= 0 || h <= 0 || g.getClipBounds().isEmpty())
        return;

    // Cleared to transparent, so what the pictures leave uncovered stays see-through.
    juce::Image panel (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics pg (panel);
        // Opaque, because image drawing takes the current colour's opacity; the border pictures
        // therefore draw at full strength.
        pg.setColour (juce::Colours::black);
        drawPanelBorder (pg, w, h);

        // The brushed surface in bands of 114 rows from y 5, the last one cut to
        // end 5 px above the bottom. Narrow panels show the left part of the
        // surface unscaled, wide ones stretch it.
        const int sourceWidth = w < rowsPictureWidth ? w - 10 : rowsPictureWidth;
        if (sourceWidth > 0)
        {
            // Bands for h = 300: they start at 5, 119 and 233, with heights 114, 114 and min(114,
            // 300 - 5 - 233) = 62, ending at 295. Each band samples the picture from its top row.
            // For w = 400 the left 390 columns are drawn 1:1; for w = 1200 all 1009 columns
            // stretch to 1190. A width of 10 or less leaves no surface.
            for (int top = 5; top < h - 5; top += rowsPictureHeight)
            {
                const int bandHeight = juce::jmin (rowsPictureHeight, h - 5 - top);
                pg.drawImage (panelRows, 5, top, w - 10, bandHeight, 0, 0, sourceWidth, bandHeight);
            }
        }

        // The overlay is drawn with this colour's opacity, which is what sets how strongly it
        // shades the panel.
        pg.setColour (overlayColour);
        pg.drawImage (panelOverlay, 0, 0, w, h, 0, 0, panelOverlay.getWidth(), panelOverlay.getHeight());
    }

    // The save state restores the caller's opacity afterwards, so forcing 1 here affects only this
    // draw.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageAt (panel, 0, 0);
}

void FeelAndLook::paintFrame (juce::Graphics& g, int x, int y, int w, int h)
{
    if (! panelLoaded)
        loadPanelSet();

    if (w <= 0 || h <= 0)
        return;

    // Unlike paintPanel there is no clip check, and the result is placed at (x, y) instead of the
    // origin.
    juce::Image frame (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics fg (frame);
        // The fill goes first so the border pictures lie over it.
        fg.fillAll (juce::Colour (0xff161616));
        fg.setColour (juce::Colours::black);
        drawPanelBorder (fg, w, h);
    }

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageAt (frame, x, y);
}

void FeelAndLook::paintBackdrop (juce::Graphics& g, int x, int y, int w, int h, int childW, int childH)
{
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black);
    // Centres the block on the child. With a 100 x 50 child at (20, 30) and a 120 x 70 block, the
    // corner is (20 - 10, 30 - 10) = (10, 20). Odd differences round toward zero.
    g.fillRect (x - (w - childW) / 2, y - (h - childH) / 2, w, h);
}

void FeelAndLook::paintBox (juce::Graphics& g, int x, int y, int w, int h)
{
    if (! boxLoaded)
        loadBoxSet();

    juce::Graphics::ScopedSaveState state (g);
    // Opaque black so the pictures draw at full opacity; the save state gives the caller back its
    // colour.
    g.setColour (juce::Colours::black);

    g.drawImageAt (boxCorners[boxTopLeft], x - 6, y - 6);
    g.drawImageAt (boxCorners[boxTopRight], x + w - 4, y - 6);
    g.drawImageAt (boxCorners[boxBottomRight], x + w - 4, y + h - 4);
    g.drawImageAt (boxCorners[boxBottomLeft], x - 6, y + h - 4);

    const auto& left = boxEdges[boxLeft];
    const auto& right = boxEdges[boxRight];
    const auto& top = boxEdges[boxTop];
    const auto& bottom = boxEdges[boxBottom];
    // The side edges fill 4-px strips standing 2 px clear of the rectangle (x - 6 to x - 2, and x
    // + w + 2 to x + w + 6). They run h - 8 rows from y + 4, between the corners. Top and bottom
    // do the same over w - 8 from x + 4. Each edge is stretched from its picture's first 4 columns
    // or rows.
    g.drawImage (left, x - 6, y + 4, 4, h - 8, 0, 0, 4, left.getHeight());
    g.drawImage (right, x + w + 2, y + 4, 4, h - 8, 0, 0, 4, right.getHeight());
    g.drawImage (top, x + 4, y - 6, w - 8, 4, 0, 0, top.getWidth(), 4);
    g.drawImage (bottom, x + 4, y + h + 2, w - 8, 4, 0, 0, bottom.getWidth(), 4);
}
