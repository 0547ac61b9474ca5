/*
 * Lists every skin picture the tool can render, each with its file name, pixel size, alpha flag
 * and painting function, and renders one picture on request. buildCatalogue assembles the list.
 * skinPictures hands out that one cached list, and renderSkinPicture turns an entry into a cleared
 * image of the listed size and format, then runs its painter on it. Since the painters draw at
 * fixed coordinates, each entry's size has to agree with what its painter expects.
 */
#include "SkinCatalogue.h"
#include "SkinFamilies.h"

namespace
{
    // The braced list sets the entry's members in their declared order, here with the alpha flag
    // true, so renderSkinPicture gives the entry an ARGB image; the painter is moved in.
    SkinPicture picture (const char* fileName, int width, int height, std::function<void (juce::Image&)> paint)
    {
        return { fileName, width, height, true, std::move (paint) };
    }

    // Same as picture but with the alpha flag false, so the entry is rendered as an RGB image with
    // no transparency.
    SkinPicture opaquePicture (const char* fileName, int width, int height, std::function<void (juce::Image&)> paint)
    {
        return { fileName, width, height, false, std::move (paint) };
    }

    // Several painters serve more than one entry at different sizes: paintBarBody draws the 200 x
    // 22, 200 x 18 and 181 x 22 bars, and paintNameSlot draws slots 18 and 44 px tall. Those
    // painters have to take their layout from the image they are given.
    std::vector<SkinPicture> buildCatalogue()
    {
        using I = juce::Image;

        // Sizes here are tied to the painters' fixed layouts. The window buttons are 53 x 17 for
        // cells ending at x 48.5, and the meter bar is 3 px wide for its 3-px rows. The level bars
        // are 33 px wide for eleven 3-px frames, and the rate slider is 200 px wide for its 18-px
        // end buttons. The panel edges are 7 px deep for the seven colours of the panel band.
        // Changing a size means checking its painter.
        return {
            // The knob, list-bar and key pictures every page shares.
            picture ("gloss_strip.png",          1440, 78,  paintGlossStrip),
            picture ("list_bar.png",              200, 22,  paintBarBody),
            picture ("list_cap.png",               14, 22,  paintListCap),
            picture ("list_gloss.png",            113, 17,  paintListGloss),
            picture ("knob_strip_a.png",         2584, 46,  [] (I& i) { paintKnobStrip (i, false); }),
            picture ("knob_strip_b.png",         2584, 46,  [] (I& i) { paintKnobStrip (i, true); }),
            picture ("knob_base.png",              48, 48,  paintKnobBase),
            picture ("fader_cap.png",              36, 13,  paintFaderCap),
            picture ("white_key_up.png",           25, 152, [] (I& i) { paintWhiteKey (i, false); }),
            picture ("white_key_down.png",         25, 152, [] (I& i) { paintWhiteKey (i, true); }),
            picture ("black_key_up.png",           16, 100, [] (I& i) { paintBlackKey (i, false); }),
            picture ("black_key_down.png",         16, 100, [] (I& i) { paintBlackKey (i, true); }),

            // Caption bars, lamps, plates and tabs of the controls.
            picture ("caption_end_left.png",       12, 26,  [] (I& i) { paintCaptionEnd (i, false); }),
            picture ("caption_end_right.png",      12, 26,  [] (I& i) { paintCaptionEnd (i, true); }),
            picture ("lamp_off.png",               19, 12,  [] (I& i) { paintLamp (i, false); }),
            picture ("lamp_on.png",                19, 12,  [] (I& i) { paintLamp (i, true); }),
            picture ("name_plate.png",             54, 13,  paintNamePlate),
            picture ("toggle_tab.png",             34, 11,  [] (I& i) { paintToggleTab (i, false); }),
            picture ("toggle_tab_pressed.png",     34, 11,  [] (I& i) { paintToggleTab (i, true); }),
            picture ("stepper_bar.png",           200, 18,  paintBarBody),
            picture ("stepper_cap.png",            14, 18,  paintStepperCap),
            picture ("check_lamp_on.png",          20, 11,  [] (I& i) { paintCheckLamp (i, CheckLamp::lit); }),
            picture ("check_lamp_off.png",         20, 11,  [] (I& i) { paintCheckLamp (i, CheckLamp::off); }),
            picture ("check_lamp_pressed.png",     20, 11,  [] (I& i) { paintCheckLamp (i, CheckLamp::pressed); }),

            // Lists, the display, the data knob, wheels, meters, slider and side cheeks.
            picture ("list_background.png",       246, 360, paintListBackground),
            picture ("scroll_thumb.png",           25, 43,  paintScrollThumb),
            picture ("lcd_sheet.png",            4453, 520, paintLcdSheet),
            picture ("lcd_small_screen.png",      216, 48,  paintSmallScreen),
            picture ("data_knob_1.png",           908, 100, [] (I& i) { paintDataKnobStrip (i, 0); }),
            picture ("data_knob_2.png",           908, 100, [] (I& i) { paintDataKnobStrip (i, 9); }),
            picture ("data_knob_3.png",           908, 100, [] (I& i) { paintDataKnobStrip (i, 18); }),
            picture ("data_knob_4.png",           908, 100, [] (I& i) { paintDataKnobStrip (i, 27); }),
            picture ("wheel_strip.png",          2378, 260, paintWheelStrip),
            opaquePicture ("zone_keyboard.png",   341, 14,  paintZoneKeyboard),
            opaquePicture ("meter_bar.png",         3, 107, paintMeterBar),
            picture ("rate_slider.png",           200, 18,  [] (I& i) { paintRateSlider (i, false); }),
            picture ("rate_slider_pressed.png",   200, 18,  [] (I& i) { paintRateSlider (i, true); }),
            picture ("wood_side.png",              22, 768, paintWoodSide),

            // The panel skin: edges, corners, brushed surface, shading and the box border.
            picture ("panel_edge_top.png",         50, 7,   [] (I& i) { paintPanelEdge (i, Side::top); }),
            picture ("panel_edge_bottom.png",      50, 7,   [] (I& i) { paintPanelEdge (i, Side::bottom); }),
            picture ("panel_edge_left.png",         7, 50,  [] (I& i) { paintPanelEdge (i, Side::left); }),
            picture ("panel_edge_right.png",        7, 50,  [] (I& i) { paintPanelEdge (i, Side::right); }),
            picture ("panel_corner_top_left.png",     7, 7, [] (I& i) { paintPanelCorner (i, Corner::topLeft); }),
            picture ("panel_corner_top_right.png",    7, 7, [] (I& i) { paintPanelCorner (i, Corner::topRight); }),
            picture ("panel_corner_bottom_left.png",  7, 7, [] (I& i) { paintPanelCorner (i, Corner::bottomLeft); }),
            picture ("panel_corner_bottom_right.png", 7, 7, [] (I& i) { paintPanelCorner (i, Corner::bottomRight); }),
            picture ("panel_rows.png",           1009, 114, paintPanelRows),
            picture ("panel_overlay.png",         953, 253, paintPanelOverlay),
            picture ("box_corner_top_left.png",     10, 10, [] (I& i) { paintBoxCorner (i, Corner::topLeft); }),
            picture ("box_corner_top_right.png",    10, 10, [] (I& i) { paintBoxCorner (i, Corner::topRight); }),
            picture ("box_corner_bottom_right.png", 10, 10, [] (I& i) { paintBoxCorner (i, Corner::bottomRight); }),
            picture ("box_corner_bottom_left.png",  10, 10, [] (I& i) { paintBoxCorner (i, Corner::bottomLeft); }),
            picture ("box_edge_top.png",          267, 4,   [] (I& i) { paintBoxEdge (i, Side::top); }),
            picture ("box_edge_bottom.png",       267, 4,   [] (I& i) { paintBoxEdge (i, Side::bottom); }),
            picture ("box_edge_left.png",           4, 425, [] (I& i) { paintBoxEdge (i, Side::left); }),
            picture ("box_edge_right.png",          4, 425, [] (I& i) { paintBoxEdge (i, Side::right); }),

            // The editor shell.
            picture ("logo.png",                  564, 62,  paintLogo),
            picture ("about_picture.png",         500, 375, paintInstrumentPortrait),
            picture ("window_buttons.png",         53, 17,  [] (I& i) { paintWindowButtons (i, false); }),
            picture ("window_buttons_marked.png",  53, 17,  [] (I& i) { paintWindowButtons (i, true); }),

            // Object pages.
            picture ("organ_face.png",            976, 221, paintOrganFace),
            picture ("synth_face.png",           1006, 604, paintSynthFace),
            picture ("drawbar_brown.png",          32, 151, [] (I& i) { paintDrawbar (i, juce::Colour (0xff6b3a1e)); }),
            picture ("drawbar_white.png",          32, 151, [] (I& i) { paintDrawbar (i, juce::Colour (0xffeeeae0)); }),
            picture ("drawbar_black.png",          32, 151, [] (I& i) { paintDrawbar (i, juce::Colour (0xff1b1b1d)); }),
            picture ("zone_assign_bar.png",       181, 22,  paintBarBody),

            // Performance pages.
            picture ("miniature_background.png",  230, 80,  paintMiniatureBackground),
            picture ("miniature_slider_cap.png",    6, 15,  paintMiniatureSliderCap),
            picture ("miniature_level_bars.png",   33, 42,  paintLevelBarStrip),
            picture ("miniature_wheel_marker.png", 13, 17,  paintWheelMarker),
            picture ("name_slot_strip.png",        58, 18,  paintNameSlot),
            picture ("name_slot_row.png",          58, 44,  paintNameSlot),
            picture ("keyboard_handle.png",      1216, 24,  paintKeyboardHandle),
            picture ("wheel_well.png",             81, 206, paintWheelWell),
            picture ("octave_keyboard.png",       269, 18,  paintOctaveKeyboard),
            picture ("velocity_box.png",           27, 13,  paintVelocityBox),

            // The arrangement library.
            picture ("library_button_body.png",   200, 48,  paintLibraryButtonBody),
            picture ("library_button_cap.png",     10, 48,  paintLibraryButtonCap),
            picture ("category_icons.png",       1054, 126, paintCategoryIcons),
        };
    }
}

// Returns the same list on every call, built on the first one, and the reference stays valid for
// the rest of the program.
const std::vector<SkinPicture>& skinPictures()
{
    // A function-local static is initialised only once, and the language makes that first
    // initialisation thread-safe, so concurrent first calls still build the catalogue once.
    static const auto catalogue = buildCatalogue();
    return catalogue;
}

juce::Image renderSkinPicture (const SkinPicture& picture)
{
    // The last argument clears the new image, so an ARGB picture starts fully transparent and an
    // RGB one black; painters that leave pixels untouched rely on this.
    juce::Image image (picture.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, picture.width, picture.height, true);
    // Runs the entry's painter on the image; an empty std::function would throw
    // std::bad_function_call here.
    picture.paint (image);
    return image;
}
