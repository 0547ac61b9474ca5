/*
 * Loads the plug-in through the VST3 entry points of the wrapper linked into this program and
 * plays a DAW's part against it. The constructor's thread is the host's own, and the test drives
 * everything from there. `Plugin` owns the factory, component, controller and processor, and sets
 * them up in the order VST3 asks. It runs an audio thread that calls `process` on silent blocks
 * and copies each block's output parameter values into a map under `valuesLock`. The host-side
 * objects keep fixed reference counts: the call-noting handler, the frame with its run loop, and
 * the output change queues. The run loop is served only inside `serveUntil`/`serveFor`, on the
 * host thread.
 */
#include "Vst3TestHost.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <poll.h>

// The SDK's headers as they stand: the framework's own collection of them
// takes back the macros that the SDK's host classes are written with.
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <X11/Xlib.h>

// The plug-in's VST3 entry points, from its wrapper linked into this program.
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();
extern "C" bool ModuleEntry (void* sharedLibraryHandle);
extern "C" bool ModuleExit();

using namespace Steinberg;

namespace
{
    // These values go to both `setupProcessing` and every block. The blocks' pace comes from the
    // audio thread's 2 ms sleep, not from 256 samples at 48 kHz.
    constexpr int blockSize = 256;
    constexpr double sampleRate = 48000.0;
    // The size of the X window the editor is embedded in, placed at the root window's 0,0.
    constexpr int editorWidth = 1028, editorHeight = 730;

    // The host's objects live as long as the host: the plug-in's references
    // to them are counted by nobody.
    #define ZT6_HOST_OBJECT_REFERENCES                          \
        uint32 PLUGIN_API addRef() override  { return 1; }     \
        uint32 PLUGIN_API release() override { return 1; }

    // Notes every call the plug-in makes, with whether it came on the host's thread.
    class ComponentHandler final : public Vst::IComponentHandler
    {
    public:
        // `Plugin` builds the handler on the thread that constructs the host, so that thread's id
        // becomes the one `onHostThread` compares against.
        explicit ComponentHandler (std::thread::id hostThreadId) : hostThread (hostThreadId) {}

        // Every edit call is noted and answered with `kResultOk`, so the plug-in always sees
        // success.
        tresult PLUGIN_API beginEdit (Vst::ParamID id) override                   { return note (Vst3TestHost::Call::beginEdit, (int) id); }
        tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue) override { return note (Vst3TestHost::Call::performEdit, (int) id); }
        tresult PLUGIN_API endEdit (Vst::ParamID id) override                     { return note (Vst3TestHost::Call::endEdit, (int) id); }
        // The restart's flags go into the id field of the noted call.
        tresult PLUGIN_API restartComponent (int32 flags) override                { return note (Vst3TestHost::Call::restartComponent, flags); }

        // Hands out the same pointer for `FUnknown` and `IComponentHandler`. Any other iid gets a
        // null pointer and `kNoInterface`.
        tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
        {
            QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IComponentHandler)
            QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
            *obj = nullptr;
            return kNoInterface;
        }

        ZT6_HOST_OBJECT_REFERENCES

        std::vector<Vst3TestHost::HandlerCall> calls() const { const std::lock_guard<std::mutex> guard (lock); return noted; }
        void forget() { const std::lock_guard<std::mutex> guard (lock); noted.clear(); }

    private:
        tresult note (Vst3TestHost::Call call, int id)
        {
            const std::lock_guard<std::mutex> guard (lock);
            // `onHostThread` is true only when the plug-in calls on the thread that built the
            // host.
            noted.push_back ({ call, id, std::this_thread::get_id() == hostThread });
            return kResultOk;
        }

        const std::thread::id hostThread;
        mutable std::mutex lock;
        std::vector<Vst3TestHost::HandlerCall> noted;
    };

    // One parameter's points within one block. `ParameterChanges` keeps these queues and reuses
    // them from block to block.
    class ValueQueue final : public Vst::IParamValueQueue
    {
    public:
        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override         { return (int32) points.size(); }

        tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
        {
            // For an out-of-range index, `offset` and `value` are left untouched.
            if (! juce::isPositiveAndBelow (index, (int32) points.size()))
                return kResultFalse;

            std::tie (offset, value) = points[(size_t) index];
            return kResultOk;
        }

        // Appends without sorting or merging by offset, and the index returned is the new point's
        // position. For example, the third point added gets index 2.
        tresult PLUGIN_API addPoint (int32 offset, Vst::ParamValue value, int32& index) override
        {
            index = (int32) points.size();
            points.emplace_back (offset, value);
            return kResultOk;
        }

        tresult PLUGIN_API queryInterface (const TUID, void** obj) override { *obj = nullptr; return kNoInterface; }
        ZT6_HOST_OBJECT_REFERENCES

        Vst::ParamID id = 0;
        std::vector<std::pair<int32, Vst::ParamValue>> points;
    };

    // The block's output parameter changes, as the plug-in fills them.
    class ParameterChanges final : public Vst::IParameterChanges
    {
    public:
        // Counts only the queues in use this block. Queues past `used` are kept from earlier
        // blocks for reuse.
        int32 PLUGIN_API getParameterCount() override { return (int32) used; }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return juce::isPositiveAndBelow (index, (int32) used) ? queues[(size_t) index].get() : nullptr;
        }

        // A second add for the same id returns the existing queue and its index. Otherwise the
        // slot at `used` is taken. For example, with `used` 2 and three queues held, slot 2 gets
        // the new id and its points cleared, `used` becomes 3, and `index` is 2.
        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
        {
            for (index = 0; index < (int32) used; ++index)
                if (queues[(size_t) index]->id == id)
                    return queues[(size_t) index].get();

            // A new queue is allocated only when every slot held is already in use.
            if (used == queues.size())
                queues.push_back (std::make_unique<ValueQueue>());

            auto& queue = *queues[used++];
            queue.id = id;
            // A reused slot still holds the points of an earlier block, so they are cleared here.
            queue.points.clear();
            return &queue;
        }

        tresult PLUGIN_API queryInterface (const TUID, void** obj) override { *obj = nullptr; return kNoInterface; }
        ZT6_HOST_OBJECT_REFERENCES

        void clear() { used = 0; }

        // Reports the last point added to each queue, not the one with the largest offset. Queues
        // with no points are skipped.
        template <typename Callback>
        void forEachLastValue (Callback&& callback) const
        {
            for (size_t i = 0; i < used; ++i)
                if (! queues[i]->points.empty())
                    callback ((int) queues[i]->id, queues[i]->points.back().second);
        }

    private:
        // Held through `unique_ptr`, so the queue addresses handed to the plug-in stay put when
        // the vector grows.
        std::vector<std::unique_ptr<ValueQueue>> queues;
        size_t used = 0;
    };

    // The window frame the editor sits in, with the host's run loop: the
    // plug-in hands it the files it waits on, and the host's thread serves them.
    class PlugFrame final : public IPlugFrame,
                            public Linux::IRunLoop
    {
    public:
        // The requested size goes straight to the view's `onSize`; the host's X window is not
        // resized.
        tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
        {
            return view != nullptr ? view->onSize (newSize) : kInvalidArgument;
        }

        // The plug-in may register from any thread, hence the lock. Duplicate handler and file
        // pairs are kept as separate entries.
        tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
        {
            const std::lock_guard<std::mutex> guard (lock);
            handlers.push_back ({ handler, fd });
            return kResultOk;
        }

        // Removes every entry of this handler, whatever its file.
        tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override { return forget (handlers, handler); }

        tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
        {
            const std::lock_guard<std::mutex> guard (lock);
            // `due` is an absolute reading of the millisecond counter: registration time plus the
            // interval.
            timers.push_back ({ handler, milliseconds, juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds });
            return kResultOk;
        }

        tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override { return forget (timers, handler); }

        // Both the frame and the run loop interfaces come from this one object, so a plug-in that
        // holds the frame can query it for the run loop.
        tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
        {
            QUERY_INTERFACE (iid, obj, FUnknown::iid, IPlugFrame)
            QUERY_INTERFACE (iid, obj, IPlugFrame::iid, IPlugFrame)
            QUERY_INTERFACE (iid, obj, Linux::IRunLoop::iid, Linux::IRunLoop)
            *obj = nullptr;
            return kNoInterface;
        }

        ZT6_HOST_OBJECT_REFERENCES

        // Waits up to the time given for the files the plug-in registered, and
        // calls the handlers of those that are ready and of the timers due.
        void serve (int timeoutMs)
        {
            // Copies the handlers under the lock and calls them without it held. A callback may
            // therefore register or unregister without blocking on the lock.
            std::vector<Watch> waiting;
            {
                const std::lock_guard<std::mutex> guard (lock);
                waiting = handlers;
            }

            std::vector<pollfd> files;
            for (auto& watch : waiting)
                files.push_back ({ watch.fd, POLLIN, 0 });

            // With no files registered, the whole timeout is slept away. The result of `poll` is
            // not read; only each entry's `revents` is.
            if (files.empty())
                std::this_thread::sleep_for (std::chrono::milliseconds (timeoutMs));
            else
                poll (files.data(), files.size(), timeoutMs);

            // A watch that an earlier callback in this same pass unregistered is skipped.
            for (size_t i = 0; i < files.size(); ++i)
                if ((files[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && isRegistered (waiting[i]))
                    waiting[i].handler->onFDIsSet (waiting[i].fd);

            // Timers run after the files. Due handlers are collected under the lock and called
            // outside it.
            for (auto* handler : dueTimers())
                handler->onTimer();
        }

    private:
        struct Watch
        {
            Linux::IEventHandler* handler;
            int fd;
        };

        struct Timer
        {
            Linux::ITimerHandler* handler;
            Linux::TimerInterval interval;
            juce::uint32 due;
        };

        // Shared by both unregister calls; it matches entries on their `handler` field alone.
        template <typename Entry, typename Handler>
        tresult forget (std::vector<Entry>& entries, Handler* handler)
        {
            const std::lock_guard<std::mutex> guard (lock);
            entries.erase (std::remove_if (entries.begin(), entries.end(), [handler] (auto& e) { return e.handler == handler; }),
                           entries.end());
            return kResultOk;
        }

        bool isRegistered (const Watch& watch)
        {
            const std::lock_guard<std::mutex> guard (lock);
            return std::any_of (handlers.begin(), handlers.end(),
                                [&watch] (auto& h) { return h.handler == watch.handler && h.fd == watch.fd; });
        }

        std::vector<Linux::ITimerHandler*> dueTimers()
        {
            const std::lock_guard<std::mutex> guard (lock);
            const auto now = juce::Time::getMillisecondCounter();
            std::vector<Linux::ITimerHandler*> due;

            // Each due timer is rescheduled from now rather than from its old due time, so a late
            // serve fires it once. For example, with interval 10 and due 100, a serve at 117 fires
            // it once and sets the next due time to 127.
            for (auto& timer : timers)
                if (now >= timer.due)
                {
                    due.push_back (timer.handler);
                    timer.due = now + (juce::uint32) timer.interval;
                }

            return due;
        }

        std::mutex lock;
        std::vector<Watch> handlers;
        std::vector<Timer> timers;
    };

    // The host's application context, which the host keeps for as long as the plug-in runs.
    class HostContext final : public Vst::HostApplication
    {
    public:
        ZT6_HOST_OBJECT_REFERENCES
    };

    // By the VST3 convention, a successful `queryInterface` adds a reference. Callers therefore
    // release what this returns, as `connect` and the destructor do.
    template <typename Interface>
    Interface* queried (FUnknown* object)
    {
        void* found = nullptr;
        return object != nullptr && object->queryInterface (Interface::iid, &found) == kResultOk ? static_cast<Interface*> (found)
                                                                                               : nullptr;
    }

    void releaseIfHeld (FUnknown* object)
    {
        if (object != nullptr)
            object->release();
    }
}

// Owns the plug-in's objects and threads. Every call except the audio block runs on the thread
// that built it.
struct Vst3TestHost::Plugin
{
    Plugin() : handler (std::this_thread::get_id())
    {
        // Passes a null library handle and ignores the result. `ModuleExit` in the destructor
        // balances it.
        ModuleEntry (nullptr);
        factory = GetPluginFactory();

        // On failure nothing is initialized and no audio thread starts. `processor` stays null, so
        // `loaded()` reports false and the destructor only releases what was created.
        if (! createComponentAndController())
            return;

        // Both objects are initialized with the host context before the handler is set and the
        // connection points are joined.
        component->initialize (&hostContext);
        controller->initialize (&hostContext);
        controller->setComponentHandler (&handler);
        connect (true);

        programParameter = findProgramParameter();
        // Gives the controller the component's starting values before audio begins.
        syncControllerToComponent();

        // Activates bus 0 of each of the four kinds: audio and event, input and output.
        for (auto type : { Vst::kAudio, Vst::kEvent })
            for (auto direction : { Vst::kInput, Vst::kOutput })
                component->activateBus (type, direction, 0, true);

        // VST3 requires `setupProcessing` before `setActive` and `setProcessing`; the destructor
        // undoes them in reverse.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
        processor->setupProcessing (setup);
        component->setActive (true);
        processor->setProcessing (true);

        // Set before the thread starts, so the audio loop's first check already sees it true.
        playing = true;
        audioThread = std::thread ([this] { playBlocks(); });
    }

    ~Plugin()
    {
        // The editor goes first, while the controller is still initialized.
        if (view != nullptr)
            closeEditor();

        // The audio thread is stopped and joined before processing is switched off, so `process`
        // is never called on a terminated component.
        playing = false;

        if (audioThread.joinable())
            audioThread.join();

        if (processor != nullptr)
        {
            processor->setProcessing (false);
            component->setActive (false);
            connect (false);
            controller->setComponentHandler (nullptr);
            controller->terminate();
            component->terminate();
        }

        // The processor reference came from `queryInterface` and is counted separately from the
        // component's, so it is released too.
        for (auto* object : { static_cast<FUnknown*> (processor), static_cast<FUnknown*> (controller),
                              static_cast<FUnknown*> (component), static_cast<FUnknown*> (factory) })
            releaseIfHeld (object);

        // Called last, after every object from the factory has been released.
        ModuleExit();
    }

    bool createComponentAndController()
    {
        if (factory == nullptr)
            return false;

        // Scans every class the factory lists for the audio effect category and creates it as an
        // `IComponent`.
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            {
                void* created = nullptr;
                if (factory->createInstance (info.cid, Vst::IComponent::iid, &created) == kResultOk)
                    component = static_cast<Vst::IComponent*> (created);
            }
        }

        TUID controllerClass {};
        void* created = nullptr;

        // The controller must be a class of its own that the component names. A component with no
        // separate controller leaves the host unloaded.
        if (component == nullptr || component->getControllerClassId (controllerClass) != kResultOk
            || factory->createInstance (controllerClass, Vst::IEditController::iid, &created) != kResultOk)
            return false;

        controller = static_cast<Vst::IEditController*> (created);
        processor = queried<Vst::IAudioProcessor> (component);
        return processor != nullptr;
    }

    // Joins or parts both directions. If either side lacks `IConnectionPoint`, nothing is joined,
    // and whatever was queried is still released.
    void connect (bool shouldConnect)
    {
        auto* componentPoint = queried<Vst::IConnectionPoint> (component);
        auto* controllerPoint = queried<Vst::IConnectionPoint> (controller);

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            if (shouldConnect)
            {
                componentPoint->connect (controllerPoint);
                controllerPoint->connect (componentPoint);
            }
            else
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }
        }

        releaseIfHeld (componentPoint);
        releaseIfHeld (controllerPoint);
    }

    // Takes the first parameter flagged as a program change. For example, a `stepCount` of 3 gives
    // four programs at normalized values 0, 1/3, 2/3 and 1.
    Vst::ParamID findProgramParameter()
    {
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};

            if (controller->getParameterInfo (i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            {
                programCount = info.stepCount + 1;
                return info.id;
            }
        }

        // Without such a parameter, `programCount` stays 0.
        return Vst::kNoParamId;
    }

    void syncControllerToComponent()
    {
        MemoryStream stream;

        if (component->getState (&stream) == kResultOk)
        {
            // `getState` leaves the stream positioned at its end, so it is rewound before the
            // controller reads it.
            stream.seek (0, IBStream::kIBSeekSet, nullptr);
            controller->setComponentState (&stream);
        }
    }

    void playBlocks()
    {
        // One allocation holds four channels: two inputs and two outputs of one block each, all
        // starting at zero.
        std::vector<float> samples ((size_t) blockSize * 4, 0.0f);
        float* inputChannels[] = { samples.data(), samples.data() + blockSize };
        float* outputChannels[] = { samples.data() + 2 * blockSize, samples.data() + 3 * blockSize };
        Vst::AudioBusBuffers input, output;
        input.numChannels = output.numChannels = 2;
        input.channelBuffers32 = inputChannels;
        output.channelBuffers32 = outputChannels;

        Vst::ProcessContext context {};
        context.sampleRate = sampleRate;
        context.tempo = 120.0;
        // Only the tempo is flagged valid. The project time advances by one block after each
        // `process` call.
        context.state = Vst::ProcessContext::kTempoValid;

        while (playing)
        {
            // Emptied before each block, so only this block's output changes are read afterwards.
            blockChanges.clear();

            // Fields not set here keep `ProcessData`'s defaults. No input parameter changes or
            // events are passed in.
            Vst::ProcessData data;
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = blockSize;
            data.numInputs = data.numOutputs = 1;
            data.inputs = &input;
            data.outputs = &output;
            data.outputParameterChanges = &blockChanges;
            data.processContext = &context;
            processor->process (data);
            context.projectTimeSamples += blockSize;

            {
                // The lock guards against the test thread reading the map. Each id keeps its last
                // value across blocks until it is forgotten.
                const std::lock_guard<std::mutex> guard (valuesLock);
                blockChanges.forEachLastValue ([this] (int id, double value) { valuesFromBlocks[id] = value; });
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    bool openEditor()
    {
        // Opens whatever display the environment names.
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, editorWidth, editorHeight, 0, 0, 0);
        XMapWindow (display, window);
        // The sync ensures the window exists on the server before the plug-in embeds into it.
        XSync (display, False);

        view = controller->createView (Vst::ViewType::kEditor);

        // On failure, the view and display are left for `closeEditor` or the destructor to clean
        // up.
        if (view == nullptr || view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
            return false;

        // The frame is set before `attached`, so the plug-in can find the run loop while it
        // attaches.
        view->setFrame (&frame);
        return view->attached (reinterpret_cast<void*> (window), kPlatformTypeX11EmbedWindowID) == kResultTrue;
    }

    void closeEditor()
    {
        // The view is told it was removed before its frame is taken away and it is released. A
        // second call does nothing.
        if (view != nullptr)
        {
            view->removed();
            view->setFrame (nullptr);
            view->release();
            view = nullptr;
        }

        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
            display = nullptr;
        }
    }

    ComponentHandler handler;
    PlugFrame frame;
    HostContext hostContext;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::ParamID programParameter = Vst::kNoParamId;
    int programCount = 0;

    std::thread audioThread;
    std::atomic<bool> playing { false };
    // Touched only by the audio thread, so it needs no lock.
    ParameterChanges blockChanges;   // the audio thread's
    mutable std::mutex valuesLock;
    std::map<int, double> valuesFromBlocks;

    IPlugView* view = nullptr;
    Display* display = nullptr;
    Window window = 0;
};

// All loading happens in `Plugin`'s constructor, on the calling thread.
Vst3TestHost::Vst3TestHost() : plugin (std::make_unique<Plugin>()) {}
Vst3TestHost::~Vst3TestHost() = default;

bool Vst3TestHost::loaded() const { return plugin->processor != nullptr; }

void Vst3TestHost::chooseProgram (int program)
{
    // Maps a program index to a normalized value. For example, with four programs, program 2
    // becomes 2/3.
    plugin->controller->setParamNormalized (plugin->programParameter, (double) program / (double) (plugin->programCount - 1));
}

int Vst3TestHost::programParameterId() const { return (int) plugin->programParameter; }

Vst3TestHost::ProgramShown Vst3TestHost::programShown()
{
    auto& controller = *plugin->controller;
    // `defaultValue` stays -1 if no parameter info carries the program parameter's id.
    ProgramShown shown { -1.0, controller.getParamNormalized (plugin->programParameter), {} };

    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        if (controller.getParameterInfo (i, info) == kResultOk && info.id == plugin->programParameter)
            shown.defaultValue = info.defaultNormalizedValue;
    }

    // Zero-filled, so if the controller gives no text, `text` stays an empty string.
    Vst::String128 text {};
    if (controller.getParamStringByValue (plugin->programParameter, shown.value, text) == kResultOk)
        shown.text = juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));

    return shown;
}

juce::MemoryBlock Vst3TestHost::state()
{
    MemoryStream stream;
    plugin->component->getState (&stream);
    // The component's state bytes are copied into the block.
    return { stream.getData(), (size_t) stream.getSize() };
}

void Vst3TestHost::restoreState (const juce::MemoryBlock& saved)
{
    // Each reader gets a fresh stream over `saved`'s bytes, starting at offset 0, because reading
    // moves a stream's position.
    const auto streamOf = [&saved] { return MemoryStream (const_cast<void*> (saved.getData()), (TSize) saved.getSize()); };

    auto forComponent = streamOf();
    plugin->component->setState (&forComponent);

    auto forController = streamOf();
    plugin->controller->setComponentState (&forController);
}

double Vst3TestHost::valueOf (int id) { return plugin->controller->getParamNormalized ((Vst::ParamID) id); }

void Vst3TestHost::setValue (int id, double normalised) { plugin->controller->setParamNormalized ((Vst::ParamID) id, normalised); }

void Vst3TestHost::syncControllerToComponent() { plugin->syncControllerToComponent(); }

bool Vst3TestHost::openEditor() { return plugin->openEditor(); }
void Vst3TestHost::closeEditor() { plugin->closeEditor(); }

bool Vst3TestHost::serveUntil (const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is checked before any serving, so one that already holds returns true at once.
    // A timeout of 0 checks it just once.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        // Serves in 5 ms slices; a 100 ms timeout therefore gives about twenty passes.
        plugin->frame.serve (5);
    }

    return true;
}

void Vst3TestHost::serveFor (int milliseconds)
{
    // The condition never holds, so it serves for the whole time, and the false result is dropped.
    serveUntil ([] { return false; }, milliseconds);
}

std::vector<Vst3TestHost::HandlerCall> Vst3TestHost::handlerCalls() const { return plugin->handler.calls(); }
void Vst3TestHost::forgetHandlerCalls() { plugin->handler.forget(); }

std::map<int, double> Vst3TestHost::valuesFromBlocks() const
{
    const std::lock_guard<std::mutex> guard (plugin->valuesLock);
    // Returns a copy taken under the audio thread's lock.
    return plugin->valuesFromBlocks;
}

void Vst3TestHost::forgetValuesFromBlocks()
{
    const std::lock_guard<std::mutex> guard (plugin->valuesLock);
    plugin->valuesFromBlocks.clear();
}
