/*
 * Renders one editor window into a snapshot sheet. The processor's editor size is set before the
 * editor is created and reset to MainComp's defaults afterwards. Before the capture, queued
 * updates are flushed into the content and an optional arrange callback runs.
 */
#include "EditorView.h"

#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"

void addEditorView (SnapshotSheet& sheet, const juce::String& label, int w, int h,
                    const std::function<void (MainComp&)>& arrange)
{
    auto& processor = sheet.processor;
    processor.editorWidth = w;
    processor.editorHeight = h;

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    // The reference dynamic_cast throws std::bad_cast if createEditor returns any other editor
    // type.
    auto& content = *dynamic_cast<VelmarAudioProcessorEditor&> (*editor).mainComp;
    content.handleUpdateNowIfNeeded();

    if (arrange)
        arrange (content);

    sheet.section (label);
    sheet.add (juce::String (w) + " x " + juce::String (h), *editor);

    processor.editorWidth = MainComp::defaultWidth;
    processor.editorHeight = MainComp::defaultHeight;
}
