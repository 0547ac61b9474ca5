/*
 * Checks one table of built-in pictures in three ways. Each picture must be embedded, and must
 * decode to its listed width, height and alpha. The committed skin folder must hold exactly the
 * listed PNG names. The skin generator tool must redraw each picture byte for byte. Adding or
 * resizing a picture therefore needs a table row, a committed file and matching generator output.
 */
#include <gtest/gtest.h>

#include "support/ToolRun.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include "BinaryData.h"

namespace
{
    // Expected decoded width and height. hasAlpha is whether the decoded image carries an alpha
    // channel; zone_keyboard.png and meter_bar.png are listed without one.
    struct ListedPicture
    {
        const char* fileName;
        int width, height;
        bool hasAlpha;
    };

    // Every picture the editor draws, at the size and colour type its users rely on.
    const ListedPicture listedPictures[] = {
        { "gloss_strip.png", 1440, 78, true },        { "list_bar.png", 200, 22, true },
        { "list_cap.png", 14, 22, true },             { "list_gloss.png", 113, 17, true },
        { "knob_strip_a.png", 2584, 46, true },       { "knob_strip_b.png", 2584, 46, true },
        { "knob_base.png", 48, 48, true },            { "fader_cap.png", 36, 13, true },
        { "white_key_up.png", 25, 152, true },        { "white_key_down.png", 25, 152, true },
        { "black_key_up.png", 16, 100, true },        { "black_key_down.png", 16, 100, true },
        { "caption_end_left.png", 12, 26, true },     { "caption_end_right.png", 12, 26, true },
        { "lamp_off.png", 19, 12, true },             { "lamp_on.png", 19, 12, true },
        { "name_plate.png", 54, 13, true },           { "toggle_tab.png", 34, 11, true },
        { "toggle_tab_pressed.png", 34, 11, true },   { "stepper_bar.png", 200, 18, true },
        { "stepper_cap.png", 14, 18, true },          { "check_lamp_on.png", 20, 11, true },
        { "check_lamp_off.png", 20, 11, true },       { "check_lamp_pressed.png", 20, 11, true },
        { "list_background.png", 246, 360, true },    { "scroll_thumb.png", 25, 43, true },
        { "lcd_sheet.png", 4453, 520, true },         { "lcd_small_screen.png", 216, 48, true },
        { "data_knob_1.png", 908, 100, true },        { "data_knob_2.png", 908, 100, true },
        { "data_knob_3.png", 908, 100, true },        { "data_knob_4.png", 908, 100, true },
        { "wheel_strip.png", 2378, 260, true },       { "zone_keyboard.png", 341, 14, false },
        { "meter_bar.png", 3, 107, false },           { "rate_slider.png", 200, 18, true },
        { "rate_slider_pressed.png", 200, 18, true }, { "wood_side.png", 22, 768, true },
        { "panel_edge_top.png", 50, 7, true },        { "panel_edge_bottom.png", 50, 7, true },
        { "panel_edge_left.png", 7, 50, true },       { "panel_edge_right.png", 7, 50, true },
        { "panel_corner_top_left.png", 7, 7, true },  { "panel_corner_top_right.png", 7, 7, true },
        { "panel_corner_bottom_left.png", 7, 7, true }, { "panel_corner_bottom_right.png", 7, 7, true },
        { "panel_rows.png", 1009, 114, true },        { "panel_overlay.png", 953, 253, true },
        { "box_corner_top_left.png", 10, 10, true },  { "box_corner_top_right.png", 10, 10, true },
        { "box_corner_bottom_right.png", 10, 10, true }, { "box_corner_bottom_left.png", 10, 10, true },
        { "box_edge_top.png", 267, 4, true },         { "box_edge_bottom.png", 267, 4, true },
        { "box_edge_left.png", 4, 425, true },        { "box_edge_right.png", 4, 425, true },
        { "logo.png", 564, 62, true },                { "about_picture.png", 500, 375, true },
        { "window_buttons.png", 53, 17, true },       { "window_buttons_marked.png", 53, 17, true },
        { "organ_face.png", 976, 221, true },         { "synth_face.png", 1006, 604, true },
        { "drawbar_brown.png", 32, 151, true },       { "drawbar_white.png", 32, 151, true },
        { "drawbar_black.png", 32, 151, true },       { "zone_assign_bar.png", 181, 22, true },
        { "miniature_background.png", 230, 80, true }, { "miniature_slider_cap.png", 6, 15, true },
        { "miniature_level_bars.png", 33, 42, true }, { "miniature_wheel_marker.png", 13, 17, true },
        { "name_slot_strip.png", 58, 18, true },      { "name_slot_row.png", 58, 44, true },
        { "keyboard_handle.png", 1216, 24, true },    { "wheel_well.png", 81, 206, true },
        { "octave_keyboard.png", 269, 18, true },     { "velocity_box.png", 27, 13, true },
        { "library_button_body.png", 200, 48, true }, { "library_button_cap.png", 10, 48, true },
        { "category_icons.png", 1054, 126, true },
    };

    juce::String resourceNameOf (const char* fileName)
    {
        // For example, "logo.png" becomes "logo_png", the form of name looked up in BinaryData.
        return juce::String (fileName).replaceCharacter ('.', '_');
    }

    juce::File committedSkinFolder()
    {
        // The committed pictures sit under src/resources/skin below ZT6_SOURCE_DIR.
        return juce::File (ZT6_SOURCE_DIR).getChildFile ("src/resources/skin");
    }
}

TEST (BuiltInPictures, EveryListedPictureIsEmbeddedAndDecodesAtItsSize)
{
    for (auto& listed : listedPictures)
    {
        SCOPED_TRACE (listed.fileName);
        int size = 0;
        // The lookup returns null for an unknown name and fills size with the resource's byte
        // count. The ASSERT stops that picture's checks, so the decode is never tried on null.
        const auto* data = BinaryData::getNamedResource (resourceNameOf (listed.fileName).toRawUTF8(), size);
        ASSERT_NE (data, nullptr);

        // The decoder is chosen from the data itself, so a file that is not a valid image fails
        // isValid.
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), listed.width);
        EXPECT_EQ (image.getHeight(), listed.height);
        EXPECT_EQ (image.hasAlphaChannel(), listed.hasAlpha);
    }
}

TEST (BuiltInPictures, CommittedSkinFolderHoldsExactlyTheListedPictures)
{
    juce::StringArray committed;
    // Searches the folder without recursion, for *.png only, so other files in it are not
    // compared.
    for (auto& file : committedSkinFolder().findChildFiles (juce::File::findFiles, false, "*.png"))
        committed.add (file.getFileName());

    juce::StringArray listed;
    for (auto& picture : listedPictures)
        listed.add (picture.fileName);

    // Both lists are sorted the same way, so table order does not matter. A missing, extra or
    // duplicated name still makes them differ.
    committed.sort (false);
    listed.sort (false);
    EXPECT_EQ (committed, listed);
}

TEST (BuiltInPictures, GeneratorRedrawsTheCommittedPicturesByteForByte)
{
    // createTempFile only yields an unused name; the directory is made from it on the next line.
    const auto output = juce::File::createTempFile ("zt6skin");
    ASSERT_TRUE (output.createDirectory());

    // Runs the generator with the output directory as its only argument. On a non-zero exit the
    // tool's output is printed.
    const ToolRun generator ({ ZT6_MAKE_SKIN, output.getFullPathName() });
    ASSERT_EQ (generator.exitCode, 0) << generator.output;

    for (auto& listed : listedPictures)
    {
        SCOPED_TRACE (listed.fileName);
        juce::MemoryBlock drawn, committed;
        ASSERT_TRUE (output.getChildFile (listed.fileName).loadFileAsData (drawn));
        ASSERT_TRUE (committedSkinFolder().getChildFile (listed.fileName).loadFileAsData (committed));
        // Exact byte equality, so any change in the encoder or drawing shows up even when the
        // image looks alike.
        EXPECT_TRUE (drawn == committed);
    }

    output.deleteRecursively();
}
