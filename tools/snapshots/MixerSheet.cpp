// The MIXER page with the factory programs, as the editor first shows it.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "parameters/ParamTypes.h"
#include "performance/ChMixerComp.h"

namespace
{
    // Sends the value to the processor by the editor's own path, then shows it in the strip's row,
    // so the stored parameter and the drawn control agree.
    void edit (ChMixerComp& mixer, int channel, int control, int value)
    {
        const int row = ParamRowNumber::strip (channel, control);
        mixer.processor.setParameterFromEditor (row, value);
        mixer.showRow (row, value);
    }

    void drawMixer (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;
        ChMixerComp mixer (sheet.processor);

        // Each strip shows the program the controller already holds for its channel, so every name
        // slot is filled before the edits.
        for (int channel = 0; channel < ChMixerComp::channelCount; ++channel)
        {
            const int programRow = ParamRowNumber::strip (channel, ParamRowNumber::program);
            mixer.showRow (programRow, controller.paramValue[programRow]);
        }

        // Strips are indexed from 0 while the labels count channels from 1: strips[2] is channel
        // 3, and edit's channel 1 is channel 2.
        mixer.strips[2]->meter->showLevel (110);
        edit (mixer, 1, ParamRowNumber::pan, -40);
        edit (mixer, 4, 4, 80);   // AUX 1 send
        edit (mixer, 3, ParamRowNumber::level, -30);

        sheet.section ("Mixer");
        // One component is used for both layouts; the close-up of strips[1] is taken while the
        // full-height layout still stands.
        mixer.layoutPanel (0, 0, 996, 646);
        sheet.add ("996 x 646: channel 3 meter at 110, channel 2 pan L 40, channel 5 AUX 1 at 80, channel 4 level -30", mixer);

        sheet.add ("channel 2, close up", *mixer.strips[1], 2);

        mixer.layoutPanel (0, 0, 996, 62);
        sheet.add ("62 high, over the program page", mixer);

        // The third strip's meter timer is stopped once the last cell has been painted, before the
        // mixer leaves scope.
        mixer.strips[2]->meter->stopTimer();
    }
}

static const SheetRegistration registration ("mixer", drawMixer);
