// The program page's background, drawn once per page kind (and size) into the
// page picture that paint blits and the controls copy their backgrounds from.

#include "pages/PrgSelClass.h"

using namespace ProgramPageLayout;

namespace
{
    const juce::Colour pageColour (0xff131313);
    const juce::Colour captionColour (0xff2cadd3);

    // The organ band: the picture's first 100 columns, then the whole picture,
    // then its column 956 stretched to the right edge of a wide page.
    constexpr int bandTop = 12, bandHeight = 221, bandLead = 100, organPictureWidth = 976;
    constexpr int stretchColumn = 956, stretchColumnWidth = 10;

    // The synth head: rows 0..141 stretched to 198, column 960 stretched to the
    // right edge, and the strip below it across the page.
    constexpr int headWidth = 960, headRows = 142, headHeight = 198, stripRows = 24, stripLeadWidth = 100;
}

void PrgSelClass::layoutPage()
{
    if (pageKind == laidOutKind)
        return;

    // A page without a size has nothing to draw yet; the next size draws it.
    if (getWidth() <= 0 || getHeight() <= 0)
    {
        pagePicture = {};
        return;
    }

    laidOutKind = pageKind;
    pagePicture = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::Graphics g (pagePicture);
    g.fillAll (pageColour);
    g.setOpacity (1.0f);

    if (pageKind == organKind)
        drawOrganBackground (g);
    else
        drawSynthBackground (g);
}

void PrgSelClass::drawOrganBackground (juce::Graphics& g)
{
    const auto& picture = organPicture;
    g.drawImage (picture, 0, bandTop, bandLead, bandHeight, 0, 0, bandLead, bandHeight);
    g.drawImage (picture, bandLead, bandTop, organPictureWidth, bandHeight, 0, 0, organPictureWidth, bandHeight);

    const int stretchStart = bandLead + organPictureWidth;

    if (pageWidth > organPictureWidth && pageWidth > stretchStart)
        g.drawImage (picture, stretchStart, bandTop, pageWidth - stretchStart, bandHeight,
                     stretchColumn, 0, stretchColumnWidth, bandHeight);

    drawOrganCaptions (g);
}

void PrgSelClass::drawOrganCaptions (juce::Graphics& g)
{
    g.setColour (captionColour);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));

    const int drawbarTop = controlY[firstDrawbarSlot];

    for (int k = 0; k < organBarCount; ++k)
    {
        const int slot = firstDrawbarSlot + k;
        g.drawText (drawbarFootage (k), controlX[slot] - 2, drawbarTop + 178, controlW[slot], 12,
                    juce::Justification::centred, false);
    }

    const auto centreOfSwitch = [this] (int j) { return controlX[switchStart + j] + controlW[switchStart + j] / 2; };

    const auto bracket = [&] (int first, int last, int top, int stub, const char* caption)
    {
        const int left = centreOfSwitch (first), right = centreOfSwitch (last);
        const int bottom = drawbarTop - 16;
        g.drawVerticalLine (left, (float) (drawbarTop - top), (float) bottom);
        g.drawVerticalLine (right, (float) (drawbarTop - top), (float) bottom);
        g.drawHorizontalLine (bottom, (float) left, (float) (left + stub));
        g.drawHorizontalLine (bottom, (float) (right - stub), (float) right);
        g.drawText (caption, left, drawbarTop - 24, right - left, 12, juce::Justification::centred, false);
    };

    bracket (1, 3, 30, 16, "Chorus / Vibrato");
    bracket (4, 7, 26, 54, "Percussion");
}

void PrgSelClass::drawSynthBackground (juce::Graphics& g)
{
    const auto& picture = synthPicture;
    g.drawImage (picture, 0, 0, headWidth, headHeight, 0, 0, headWidth, headRows);

    if (pageWidth > headWidth)
        g.drawImage (picture, headWidth, 0, pageWidth - headWidth, headHeight, headWidth, 0, stretchColumnWidth, headRows);

    g.drawImage (picture, 0, headHeight, pageWidth, stripRows, 0, headRows, stripLeadWidth, stripRows);
}
