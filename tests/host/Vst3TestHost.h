#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <juce_core/juce_core.h>

// A small VST3 host, written against the VST3 interfaces as the framework
// ships them: JUCE's own hosting keeps its component handler, its run loop and
// the audio callback's output to itself. It drives the plug-in's VST3 wrapper,
// linked into this program beside the simulated instrument, as a DAW does: the
// thread that builds the host is the host's own (it makes every call into the
// plug-in but the audio callback, and serves the run loop while an editor is
// open), and a thread of the host's plays audio blocks without pause.
//
// It notes the thread of every call the plug-in makes into the host, and the
// values the plug-in hands back with the audio blocks.
class Vst3TestHost
{
public:
    enum class Call { beginEdit, performEdit, endEdit, restartComponent };

    struct HandlerCall
    {
        Call call;
        int id;          // the parameter's, or the restart's flags
        bool onHostThread;
    };

    // Loads the plug-in and starts its audio blocks; loaded() tells whether that worked.
    Vst3TestHost();
    ~Vst3TestHost();

    bool loaded() const;

    // Chooses a host program through the controller's program parameter, as hosts do.
    void chooseProgram (int program);

    // The program parameter as a host shows it: its declared default, its
    // value, and the text of that value.
    struct ProgramShown
    {
        double defaultValue;
        double value;
        juce::String text;
    };

    ProgramShown programShown();

    // The id of the controller's program parameter, as the host's handler hears it.
    int programParameterId() const;

    // The component's state, and the state given back to component and controller.
    juce::MemoryBlock state();
    void restoreState (const juce::MemoryBlock& saved);

    // What the controller tells a host that asks.
    double valueOf (int id);

    // A value the user sets in the host's own control of a parameter, outside automation.
    void setValue (int id, double normalised);

    // Hands the component's state to the controller, as hosts do after loading:
    // the controller then reads every value from the plug-in itself.
    void syncControllerToComponent();

    // The plug-in's editor inside an X window of the host's at the screen's
    // corner, attached with the host's run loop, and taken away again.
    bool openEditor();
    void closeEditor();

    // Serves the run loop on the host's thread until the condition holds or the time is up.
    bool serveUntil (const std::function<bool()>& condition, int timeoutMs);
    void serveFor (int milliseconds);

    std::vector<HandlerCall> handlerCalls() const;
    void forgetHandlerCalls();

    // The last value of each parameter the plug-in handed back with an audio block.
    std::map<int, double> valuesFromBlocks() const;
    void forgetValuesFromBlocks();

private:
    struct Plugin;
    std::unique_ptr<Plugin> plugin;
};
