/*
 * Builds the program page once and shows programs on it. The constructor loads the built-in
 * pictures, makes the hidden browser with its buttons, close button and list reporting to this
 * page, then the display, one hidden control per slot and the name label. showForChannel places
 * the page and re-lays the browser if it is open. showProgram, for the page's channel only, fills
 * the display, picks the organ or synth face, shows each control's value and repaints. resized
 * forgets the drawn kind so that layoutPage draws the background again at the new size.
 */
#include "pages/PrgSelClass.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "objects/BankStore.h"
#include "parameters/ParamTypes.h"

namespace
{
    using namespace ProgramPageLayout;

    const juce::Rectangle<int> nameLabelBounds (50, 176, 200, 14);
    // The display stays here until showProgram moves it to lcdHome with the browser closed, or
    // openBrowser moves it to lcdOverBrowser.
    constexpr juce::Point<int> lcdAtConstruction (50, 34);
    constexpr int lcdWidth = 280, lcdHeight = 150;

    juce::Image builtIn (const char* data, int size)
    {
        return builtInPicture (data, size);
    }
}

PrgSelClass::PrgSelClass (VelmarAudioProcessor& owningProcessor)
    : processor (owningProcessor),
      organPicture (builtIn (BinaryData::organ_face_png, BinaryData::organ_face_pngSize)),
      synthPicture (builtIn (BinaryData::synth_face_png, BinaryData::synth_face_pngSize)),
      drawbarPictures { builtIn (BinaryData::drawbar_brown_png, BinaryData::drawbar_brown_pngSize),
                        builtIn (BinaryData::drawbar_white_png, BinaryData::drawbar_white_pngSize),
                        builtIn (BinaryData::drawbar_black_png, BinaryData::drawbar_black_pngSize) }
{
    setOpaque (true);

    browser = std::make_unique<ProgPanel> (&processor.controller);
    addChildComponent (*browser);

    // Bank, category and keypad buttons all report to stsbutClicked, which tells them apart by the
    // group that holds them.
    for (auto* buttons : { &browser->bankButtons, &browser->categoryButtons, &browser->keypadButtons })
        for (auto* button : *buttons)
            button->addListener (this);

    browser->closeButton->addListener (this);
    // The list's words and the display's presses both reach changeListenerCallback, which checks
    // the source.
    browser->programList->addChangeListener (this);

    lcd = std::make_unique<LCD_Comp> (LcdScreen::program, lcdWidth, lcdHeight);
    addAndMakeVisible (*lcd);
    lcd->setTopLeftPosition (lcdAtConstruction);
    lcd->addChangeListener (this);

    // Four parallel arrays hold each slot's x, y, width and height, all zero until a face is
    // built.
    controlX.insertMultiple (0, 0, slotCount);
    controlY.insertMultiple (0, 0, slotCount);
    controlW.insertMultiple (0, 0, slotCount);
    controlH.insertMultiple (0, 0, slotCount);

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto* control = controls.add (new StsCont (&processor));
        addChildComponent (*control);
        control->addListener (this);
        control->reportsHover = slot >= firstHoverSlot;
    }

    // There is one style byte per controller number, 0 to 127, filled once here.
    for (int cc = 0; cc < (int) ccStyles.size(); ++cc)
        ccStyles[(size_t) cc] = (juce::uint8) controllerControlStyle (cc);

    nameLabel = std::make_unique<StsLabel>();
    nameLabel->fontName = "Arial";
    nameLabel->fontHeight = 12.0f;
    nameLabel->textColour = juce::Colour (0xffe6c86c);
    nameLabel->justification = juce::Justification::centred;
    nameLabel->setBounds (nameLabelBounds);
    addAndMakeVisible (*nameLabel);
}

PrgSelClass::~PrgSelClass()
{
    // The timer is stopped before the children go, so a pending refresh cannot run against them.
    stopTimer();
    controls.clear();
    browser.reset();
    lcd.reset();
    nameLabel.reset();
}

void PrgSelClass::addListener (PrgSelListener* listener)
{
    // The lock guards the listener list; a listener added twice is kept once.
    const juce::ScopedLock guard (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void PrgSelClass::showForChannel (int newChannel, int x, int y, int w, int h)
{
    channel = newChannel;
    shown = true;
    bringToFront (*this);
    setVisible (true);

    auto& controller = processor.controller;
    // previousPage is overwritten on every call, even when the program page is already current.
    controller.previousPage = controller.currentPage;
    controller.currentPage = EditorCode::programPage;

    // pageWidth is the width the backgrounds stretch to.
    pageWidth = w;
    setBounds (x, y, w, h);

    // An open browser is laid out again at the new size, and the display is brought back in front
    // of it.
    if (browserOpen)
    {
        browser->showPanel (channel, getWidth(), getHeight());
        bringToFront (*lcd);
    }
}

void PrgSelClass::bringToFront (juce::Component& component)
{
    component.setAlwaysOnTop (false);
    component.setAlwaysOnTop (true);
}

void PrgSelClass::showProgram (int programChannel, int programId)
{
    // A program for another channel is ignored.
    if (programChannel != channel)
        return;

    auto& objects = processor.controller.objects;
    const auto look = readProgramLook (objects.programBank->bankStore, programId);

    // The channel is zero-based here, so channel 0 shows as "Ch. 1".
    lcd->setContents (programId, look.category, look.subType, objects.programBank->programName (programId),
                      programCategoryName (look.category), "Ch. " + juce::String (channel + 1),
                      look.organ ? "HX7" : "ZEMA");

    if (look.organ)
    {
        pageKind = organKind;
        buildOrganPage();
    }
    else
    {
        // A synth program's category serves as the kind, so layoutPage draws a new background when
        // the category changes.
        pageKind = look.category;
        buildSynthPage();
    }

    showValuesOfControls();

    // While the browser is open, the display stays at its place over the browser.
    if (! browserOpen)
        moveLcdHome();

    repaint();
}

void PrgSelClass::showValuesOfControls()
{
    const auto& controller = processor.controller;

    // Only the first controlCount slots are shown; each reads its value from the row named by its
    // id.
    for (int slot = 0; slot < controlCount; ++slot)
    {
        auto& control = *controls[slot];
        const int value = controller.paramValue[control.id];
        control.setValueAndText (value, valueTextOf (control.id, value));
    }
}

// A controller that the program names without giving it a value holds -1:
// its control shows no number rather than that placeholder.
juce::String PrgSelClass::valueTextOf (int row, int value) const
{
    const auto& controller = processor.controller;

    if (value < 0 && controller.paramGroup[row] == ParamGroup::midiController)
        return {};

    return controller.objects.parameterValueText (controller.paramFormat[row], value);
}

void PrgSelClass::moveLcdHome()
{
    // The display is moved only when it is not already at its home.
    if (lcd->getPosition() != lcdHome)
        lcd->setTopLeftPosition (lcdHome);
}

void PrgSelClass::paint (juce::Graphics& g)
{
    // Nothing is drawn while the browser is open, before a picture exists, or when the clip is
    // empty.
    if (shown && ! browserOpen && pagePicture.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageAt (pagePicture, 0, 0);
}

void PrgSelClass::resized()
{
    // -1 matches no kind, so the background is drawn anew. A zero size leaves the picture empty
    // and the kind unset, so the next resize draws it.
    laidOutKind = -1;
    layoutPage();
}
