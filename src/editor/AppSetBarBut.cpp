/*
 * On release stores the library manager's code and broadcasts a change; paint draws three 20-by-3
 * bars.
 */
#include "editor/AppSetBarBut.h"

#include "editor/EditorCode.h"

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    code = EditorCode::libraryManager;
    sendChangeMessage();
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF999999));

    for (const int y : { 8, 14, 20 })
        g.fillRect (8, y, 20, 3);
}
