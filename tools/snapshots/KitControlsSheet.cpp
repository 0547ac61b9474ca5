// The kit's controls in their styles and states, as a musician meets them.

#include <memory>

#include "BinaryData.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "kit/BrnCont.h"
#include "kit/Check_But.h"
#include "kit/StsBut.h"
#include "kit/StsCont.h"
#include "kit/StsLabel.h"
#include "parameters/ValuePopup.h"

namespace
{
    // Holds the sheet and builds status controls on its processor. Each control carries a value
    // together with that value's text, as the controller's objects render it in a given format.
    struct Maker
    {
        SnapshotSheet& sheet;

        // The format number selects how parameterValueText renders the value. The pan cases below
        // use 107.
        juce::String textOf (int format, int value) const
        {
            return sheet.processor.controller.objects.parameterValueText (format, value);
        }

        // A status control of a style showing a value with its text in a format.
        std::unique_ptr<StsCont> status (int style, const juce::String& caption, int w, int h, int min, int max,
                                         int value, int format = 0) const
        {
            auto control = std::make_unique<StsCont> (&sheet.processor);
            control->setup (1, caption, 0, 0, w, h, min, max, style);

            // A value below min leaves the control with no value set. This is how the unset case
            // works: it passes -1 for a 0..1 range.
            if (value >= min)
                control->setValueAndText (value, textOf (format, value));

            return control;
        }

        // Takes ownership of the control, which is destroyed when this returns. The sheet must
        // therefore have captured it within sheet.add.
        void add (const juce::String& label, std::unique_ptr<StsCont> control, int scale = 1) const
        {
            sheet.add (label, *control, scale);
        }
    };

    // JUCE's ImageCache keeps decoded images, so repeated calls for the same bundled data reuse
    // one image.
    juce::Image builtIn (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    void addListBarsAndLamps (const Maker& make)
    {
        auto& sheet = make.sheet;
        sheet.section ("Status control: list bar (0), lamps (1, 101), name plate (202), toggle tab (203)");

        // Pan runs from -64 to 64 in format 107. The three list cases show the low end, the centre
        // and the high end, and the last one has no caption.
        make.add ("list, caption, pan L64", make.status (StsCont::listBar, "Pan", 120, 34, -64, 64, -64, 107));
        make.add ("list, caption, centre", make.status (StsCont::listBar, "Pan", 120, 34, -64, 64, 0, 107));
        make.add ("list, no caption, max", make.status (StsCont::listBar, {}, 120, 34, -64, 64, 64, 107));
        // -1 is below the 0..1 range, so this bar is drawn with no value.
        make.add ("list, unset", make.status (StsCont::listBar, "Mode", 120, 34, 0, 1, -1));

        // A right-caption lamp is pressed within its first 25 px, so owners make it about 30 wide.
        make.add ("lamp 1 off", make.status (StsCont::lampRight, {}, 30, 14, 0, 1, 0), 3);
        make.add ("lamp 1 on", make.status (StsCont::lampRight, {}, 30, 14, 0, 1, 1), 3);
        // The lamp with its caption below gets a taller 40 x 28 box than the 30 x 14 right-caption
        // lamp.
        make.add ("lamp 101 off", make.status (StsCont::lampBelow, "Solo", 40, 28, 0, 1, 0), 2);
        make.add ("lamp 101 on", make.status (StsCont::lampBelow, "Solo", 40, 28, 0, 1, 1), 2);

        make.add ("plate 202", make.status (StsCont::namePlate, "Bank", 60, 28, 0, 127, 12), 2);

        // The tab runs 0..2 at value 1, the middle of its three labels. It is drawn unarmed first,
        // then armed.
        for (bool armed : { false, true })
        {
            auto tab = make.status (StsCont::toggleTab, {}, 34, 11, 0, 2, 1);
            tab->valueLabels = { "OFF", "ON", "HOLD" };
            tab->armed = armed;
            make.add (armed ? "tab 203 armed" : "tab 203", std::move (tab), 3);
        }
    }

    void addKnobs (const Maker& make)
    {
        make.sheet.section ("Status control: knob (3), strips A and B, min / middle / max");

        // Six knobs: strip A, then strip B, each at 0, 64 and 127. Their labels read like "A 64".
        for (bool stripB : { false, true })
            for (int value : { 0, 64, 127 })
            {
                auto knob = make.status (StsCont::knob, "Cutoff", 66, 80, 0, 127, value);
                knob->knobStrip = stripB;
                make.add (juce::String (stripB ? "B " : "A ") + juce::String (value), std::move (knob));
            }

        // Without a caption the knob is given 62 pixels of height instead of 80.
        make.add ("no caption, 100", make.status (StsCont::knob, {}, 66, 62, 0, 127, 100));
        // min and max are both 5, so the range has no span.
        make.add ("empty range", make.status (StsCont::knob, "Fixed", 66, 80, 5, 5, 5));
    }

    void addFadersAndSwitches (const Maker& make)
    {
        make.sheet.section ("Status control: fader (4), switch button (13)");

        // Level faders over -96..24 at the bottom, at 0 and at the top.
        for (int value : { -96, 0, 24 })
            make.add ("fader " + juce::String (value), make.status (StsCont::fader, "Level", 50, 184, -96, 24, value));

        make.add ("no caption", make.status (StsCont::fader, {}, 50, 172, -96, 24, -30));

        auto dragging = make.status (StsCont::fader, "Level", 50, 184, -96, 24, -30);
        // The drag look comes from setting the flag directly; no mouse is involved.
        dragging->dragging = true;
        make.add ("dragging", std::move (dragging));

        // Each case sets a value, an accent and an armed flag. Only the last case has a caption,
        // and every button shows the text HOLD.
        struct Switch { const char* label; int value, accent; bool armed; const char* caption; };
        for (const auto& s : { Switch { "switch off", 0, 0, false, "" }, Switch { "switch on", 1, 0, false, "" },
                               Switch { "on, accent", 1, 1, false, "" }, Switch { "caption, armed", 1, 0, true, "Hold" } })
        {
            auto button = make.status (StsCont::switchButton, s.caption, 64, 40, 0, 1, s.value);
            button->buttonText = "HOLD";
            button->accent = s.accent;
            button->armed = s.armed;
            make.add (s.label, std::move (button), 2);
        }

    }

    void addDrawbars (const Maker& make)
    {
        make.sheet.section ("Status control: the three drawbars (77) at min / middle / max");
        // The brown, white and black images pair by index with the values 0, 64 and 127.
        const juce::Image bars[] = { builtIn (BinaryData::drawbar_brown_png, BinaryData::drawbar_brown_pngSize),
                                     builtIn (BinaryData::drawbar_white_png, BinaryData::drawbar_white_pngSize),
                                     builtIn (BinaryData::drawbar_black_png, BinaryData::drawbar_black_pngSize) };
        const int values[] = { 0, 64, 127 };

        // i runs over both three-entry arrays together.
        for (int i = 0; i < 3; ++i)
        {
            auto bar = make.status (StsCont::drawbar, {}, 40, 165, 0, 127, values[i]);
            bar->image1 = bars[i];
            make.add ("drawbar " + juce::String (values[i]), std::move (bar));
        }
    }

    void addGrabbedBackground (const Maker& make)
    {
        auto& sheet = make.sheet;
        sheet.section ("A knob over its owner's grabbed panel");

        // A transparent 200 x 110 ARGB image is painted with the look's panel in a half-alpha
        // black.
        juce::Image panel (juce::Image::ARGB, 200, 110, true);
        {
            // The Graphics is scoped so that it has finished drawing before the image is used.
            juce::Graphics g (panel);
            sheet.processor.controller.feelAndLook.paintPanel (g, 200, 110, juce::Colour (0x80000000));
        }

        auto knob = make.status (StsCont::knob, "Reso", 66, 80, 0, 127, 90);
        // The knob's position is set before grabBackground is given the whole panel image.
        knob->setTopLeftPosition (67, 15);
        knob->grabBackground (panel);
        // The panel is drawn as painted, without the knob on it; the grabbed knob follows as its
        // own picture.
        sheet.add ("panel", 200, 110, [&panel] (juce::Graphics& g) { g.drawImageAt (panel, 0, 0); });
        sheet.add ("knob alone, background grabbed", *knob);
    }

    void addInstrumentControls (SnapshotSheet& sheet)
    {
        sheet.section ("Instrument-parameter control: list bar (0), stepper (50), plain bar (54) with the zone bar");
        auto* controller = &sheet.processor.controller;

        // Each case gives a style, a value format, a range, a value and a width. Every bar is 22
        // pixels high.
        struct Bar { const char* label; int style, format, min, max, value, width; };
        for (const auto& b : { Bar { "list 0, pan", BrnCont::listBar, 107, -64, 64, -20, 140 },
                               Bar { "stepper 50, wide range", BrnCont::stepperBar, 0, 0, 127, 100, 140 },
                               Bar { "stepper 50, 0..3", BrnCont::stepperBar, 778, 0, 1, 1, 140 },
                               Bar { "stepper 50, zone key A#-1", BrnCont::stepperBar, 777, 0, 127, 10, 36 },
                               Bar { "plain 54, key", BrnCont::plainBar, 0, 0, 127, 36, 180 } })
        {
            // Range and format are set before setup, and the value is set after it.
            BrnCont bar (controller);
            bar.minValue = b.min;
            bar.maxValue = b.max;
            bar.format = b.format;
            bar.setup (0, 0, b.width, 22, b.style);

            // Only the plain bar gets the zone-assign image.
            if (b.style == BrnCont::plainBar)
                bar.image1 = builtIn (BinaryData::zone_assign_bar_png, BinaryData::zone_assign_bar_pngSize);

            bar.setValueQuietly (b.value);
            sheet.add (b.label, bar, 2);
        }
    }

    void addLabelsAndCheckBoxes (SnapshotSheet& sheet)
    {
        sheet.section ("Labels (styles -1, 0, 1, 2) and check boxes with their captions");

        struct LabelCase { const char* label; int style; };
        // The four styles are picture, text only, filled and framed. Each label gets the same
        // picture, text, font and colours, so only the style differs.
        for (const auto& l : { LabelCase { "picture", StsLabel::pictureStyle }, LabelCase { "text", StsLabel::textOnly },
                               LabelCase { "fill", StsLabel::filled }, LabelCase { "fill, frame", StsLabel::framed } })
        {
            StsLabel label;
            label.setBounds (0, 0, 120, 20);
            label.style = l.style;
            label.picture = builtIn (BinaryData::name_slot_row_png, BinaryData::name_slot_row_pngSize);
            label.text = "MIDI Channel";
            label.fontName = "Arial";
            label.fontHeight = 13.0f;
            label.textColour = juce::Colours::white;
            label.fillColour = juce::Colour (0xff303848);
            label.frameColour = juce::Colour (0xff8090a0);
            sheet.add (l.label, label, 2);
        }

        struct BoxCase { const char* label; bool on, pressed; };
        for (const auto& b : { BoxCase { "check off", false, false }, BoxCase { "check on", true, false },
                               BoxCase { "check held", true, true } })
        {
            // The box lives in a 160 x 19 owner at 2, 2 with a size of 100 x 15. The picture is
            // the owner's size.
            juce::Component owner;
            owner.setSize (160, 19);
            Check_But box;
            owner.addAndMakeVisible (box);
            box.setBounds (2, 2, 100, 15);
            box.on = b.on;
            box.pressed = b.pressed;
            box.caption = "MIDI clock out";
            box.captionColour = juce::Colours::white;

            // The owner is painted with the box as its child. The box's caption is then drawn
            // separately on the same context.
            sheet.add (b.label, 160, 19, [&owner, &box] (juce::Graphics& g)
            {
                owner.paintEntireComponent (g, false);
                box.drawCaption (g);
            }, 2);
        }
    }

    void addMenuLook (SnapshotSheet& sheet)
    {
        sheet.section ("Value menu look");

        // The popup look is owned here and deleted when the function ends. The lambda uses it by
        // reference within sheet.add.
        const std::unique_ptr<juce::LookAndFeel> look (makePopupMenuLookAndFeel());
        const char* items[] = { "L: 2", "L: 1", "< 0 >", "R: 1", "R: 2" };
        // The menu is five items of 22 plus 4, so 5 x 22 + 4 = 114 high. Items start at y 2, and
        // the last one ends at 112.
        constexpr int itemHeight = 22, menuWidth = 120;

        sheet.add ("pan menu, < 0 > highlighted", menuWidth, itemHeight * 5 + 4, [&] (juce::Graphics& g)
        {
            look->drawPopupMenuBackground (g, menuWidth, itemHeight * 5 + 4);

            // All five items are drawn active with no separator, tick or submenu. Only the third
            // item, "< 0 >", is highlighted (i == 2).
            for (int i = 0; i < 5; ++i)
                look->drawPopupMenuItem (g, { 0, 2 + i * itemHeight, menuWidth, itemHeight }, false, true, i == 2, false, false,
                                         items[i], {}, nullptr, nullptr);
        }, 2);
    }

    void addButtons (SnapshotSheet& sheet)
    {
        sheet.section ("Push button");

        for (bool on : { false, true })
        {
            StsBut button ("PLAY", 1, false, 20, 12.0f);
            // The button is placed in an 80 x 30 box and drawn off, then on.
            button.place ({ 0, 0, 80, 30 });
            button.setOn (on);
            sheet.add (on ? "on" : "off", button, 2);
        }
    }

    void drawKitControls (SnapshotSheet& sheet)
    {
        // One Maker serves the status-control groups; the later groups take the sheet directly.
        // Sections appear in the order of these calls.
        const Maker make { sheet };
        addListBarsAndLamps (make);
        addKnobs (make);
        addFadersAndSwitches (make);
        addDrawbars (make);
        addGrabbedBackground (make);
        addInstrumentControls (sheet);
        addLabelsAndCheckBoxes (sheet);
        addMenuLook (sheet);
        addButtons (sheet);
    }
}

static const SheetRegistration registration ("kit-controls", drawKitControls);
