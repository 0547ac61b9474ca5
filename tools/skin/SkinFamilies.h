#pragma once

#include <juce_graphics/juce_graphics.h>

// The painters of every picture, one family per source file. Each paints the
// whole of the image it is given, at the image's own size.

// Knobs, faders and drawbars (KnobPictures.cpp)
void paintKnobStrip (juce::Image&, bool fromCentre);
void paintKnobBase (juce::Image&);
void paintFaderCap (juce::Image&);
void paintDataKnobStrip (juce::Image&, int firstPosition);
void paintDrawbar (juce::Image&, juce::Colour capColour);
void paintMiniatureSliderCap (juce::Image&);

// Keys (KeyboardPictures.cpp)
void paintWhiteKey (juce::Image&, bool held);
void paintBlackKey (juce::Image&, bool held);
void paintZoneKeyboard (juce::Image&);
void paintOctaveKeyboard (juce::Image&);
void paintKeyboardHandle (juce::Image&);
void paintWheelWell (juce::Image&);

// Bars, plates, tabs and slots (BarPictures.cpp)
void paintBarBody (juce::Image&);
void paintListCap (juce::Image&);
void paintListGloss (juce::Image&);
void paintStepperCap (juce::Image&);
void paintCaptionEnd (juce::Image&, bool rightEnd);
void paintNamePlate (juce::Image&);
void paintToggleTab (juce::Image&, bool pressed);
void paintNameSlot (juce::Image&);
void paintLibraryButtonBody (juce::Image&);
void paintLibraryButtonCap (juce::Image&);
void paintVelocityBox (juce::Image&);

// Lamps and window buttons (LampPictures.cpp)
void paintLamp (juce::Image&, bool lit);
enum class CheckLamp { lit, off, pressed };
void paintCheckLamp (juce::Image&, CheckLamp);
void paintWindowButtons (juce::Image&, bool marked);
void paintWheelMarker (juce::Image&);

// Meters, level bars and the rate slider (MeterPictures.cpp)
void paintMeterBar (juce::Image&);
void paintLevelBarStrip (juce::Image&);
void paintRateSlider (juce::Image&, bool arrowsLit);

// The pitch and modulation wheel (WheelPictures.cpp)
void paintWheelStrip (juce::Image&);

// Panel skin, wood, list background (PanelPictures.cpp)
enum class Side { top, bottom, left, right };
enum class Corner { topLeft, topRight, bottomLeft, bottomRight };
void paintPanelEdge (juce::Image&, Side);
void paintPanelCorner (juce::Image&, Corner);
void paintPanelRows (juce::Image&);
void paintPanelOverlay (juce::Image&);
void paintBoxEdge (juce::Image&, Side);
void paintBoxCorner (juce::Image&, Corner);
void paintWoodSide (juce::Image&);
void paintListBackground (juce::Image&);
void paintScrollThumb (juce::Image&);
void paintGlossStrip (juce::Image&);

// The instrument's display and the category icons (LcdPictures.cpp)
void paintLcdSheet (juce::Image&);
void paintSmallScreen (juce::Image&);
void paintCategoryIcons (juce::Image&);

// Page faces (FacePictures.cpp)
void paintOrganFace (juce::Image&);
void paintSynthFace (juce::Image&);
void paintMiniatureBackground (juce::Image&);

// Logo and the picture of the instrument (InstrumentPictures.cpp)
void paintLogo (juce::Image&);
void paintInstrumentPortrait (juce::Image&);
