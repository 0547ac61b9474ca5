// Draws every picture of the editor's skin and writes them as PNG files.
//   make_skin <output folder> [<contact sheet.png>]
// The output is the same byte for byte on every run.
#include <iostream>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include "ContactSheet.h"
#include "SkinCatalogue.h"

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: make_skin <output folder> [<contact sheet.png>]\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto outputFolder = cwd.getChildFile (argv[1]);
    if (! outputFolder.createDirectory())
    {
        std::cerr << "cannot create " << outputFolder.getFullPathName() << "\n";
        return 1;
    }

    juce::Array<juce::Image> images;
    juce::StringArray names;

    for (auto& picture : skinPictures())
    {
        const auto image = renderSkinPicture (picture);
        if (! writePng (image, outputFolder.getChildFile (picture.fileName)))
        {
            std::cerr << "cannot write " << picture.fileName << "\n";
            return 1;
        }
        images.add (image);
        names.add (picture.fileName);
    }

    if (argc == 3 && ! writePng (makeContactSheet (images, names), cwd.getChildFile (argv[2])))
    {
        std::cerr << "cannot write the contact sheet\n";
        return 1;
    }

    // The contact sheet's fonts live in the framework's caches until shut-down.
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
