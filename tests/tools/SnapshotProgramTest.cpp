/*
 * Runs the snapshot program as a child process and checks the PNG files it reports. Every output
 * line ending in ".png" counts as a written file; the list must hold both kit sheets, match the
 * number of PNGs in the folder, and each file must decode to at least 200 by 50 pixels. The second
 * test names one sheet and expects exactly one PNG, then expects a non-zero exit for an unknown
 * name.
 */
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include "support/ToolRun.h"

// The snapshot program writes one PNG per sheet into the folder it is given and
// names each file it wrote; every one must decode to a picture.
TEST (SnapshotProgram, WritesEverySheetAsADecodablePicture)
{
    juce::TemporaryFile output;
    const auto folder = output.getFile();

    const ToolRun snapshots ({ ZT6_SNAPSHOTS, folder.getFullPathName() });
    ASSERT_EQ (snapshots.exitCode, 0) << snapshots.output;

    juce::StringArray written;

    // The program must print each written file as a full path on a line of its own, since paths
    // are compared whole.
    for (const auto& line : juce::StringArray::fromLines (snapshots.output))
        if (line.endsWith (".png"))
            written.add (line);

    ASSERT_FALSE (written.isEmpty()) << snapshots.output;
    for (const auto* sheet : { "kit-controls.png", "kit-lists.png" })
        EXPECT_TRUE (written.contains (folder.getChildFile (sheet).getFullPathName())) << sheet << snapshots.output;
    // Equal counts tie the printed list to the folder: a PNG written but never printed would make
    // them differ.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.png").size(), written.size());

    for (const auto& path : written)
    {
        const auto picture = juce::ImageFileFormat::loadFrom (juce::File (path));
        ASSERT_TRUE (picture.isValid()) << path;
        EXPECT_GE (picture.getWidth(), 200) << path;
        EXPECT_GE (picture.getHeight(), 50) << path;
    }

    folder.deleteRecursively();
}

TEST (SnapshotProgram, WritesOnlyTheSheetsNamedAndRefusesAnUnknownName)
{
    juce::TemporaryFile output;
    const auto folder = output.getFile();

    const ToolRun chosen ({ ZT6_SNAPSHOTS, folder.getFullPathName(), "kit-controls" });
    ASSERT_EQ (chosen.exitCode, 0) << chosen.output;
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.png").size(), 1);

    const ToolRun unknown ({ ZT6_SNAPSHOTS, folder.getFullPathName(), "no-such-sheet" });
    // Only the exit code is checked here, not what the folder holds afterwards.
    EXPECT_NE (unknown.exitCode, 0);

    folder.deleteRecursively();
}
