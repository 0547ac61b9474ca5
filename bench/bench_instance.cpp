// A plug-in instance's construction and destruction, in one run beside:
// - a bare juce::AudioProcessor;
// - the file work it cannot avoid, done with plain C file calls: reading the
//   three bank data files, and reading them and atomically rewriting one;
// - the same rewrite made durable: the temporary file's bytes are flushed to
//   the disk before it is moved, as the plug-in's writer does, so that a crash
//   right after the move cannot leave an empty file in the old one's place.
// An instance that changed nothing should cost about the reading; one whose
// program store received an object about reading three and rewriting one.
// Four instances that live at once (a project reopened) beside reading the
// three files four times.
// Last, an instance and the reading of the three files taken in turns within
// one loop, each timed on its own: what drifts over a run (the machine's other
// load, its caches) then weighs on both alike, and the ratio it prints holds
// from one run to the next where the pairs above, measured seconds apart, vary.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchmarkMain.h"

#include "core/SettingsList.h"
#include "core/VelmarAudioProcessor.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    struct BareProcessor : juce::AudioProcessor
    {
        BareProcessor() : juce::AudioProcessor (BusesProperties()
                                                    .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), false)) {}
        const juce::String getName() const override { return "bare"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return true; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

    using BankFilePaths = std::array<std::string, 3>;   // programs, setups, FX chains

    // The bank data files exist and hold what an instance leaves there; their paths.
    BankFilePaths leaveTheBankFiles()
    {
        {
            VelmarAudioProcessor first;
        }

        return { pathOf (getProgramDataFilePath()), pathOf (getSetupDataFilePath()), pathOf (getFxChainDataFilePath()) };
    }

    // What a program received from the instrument leaves in its slot.
    juce::MemoryBlock receivedProgram()
    {
        juce::MemoryBlock object (3000);

        for (size_t i = 0; i < object.getSize(); ++i)
            object[i] = (char) (i * 7 + 3);

        object.copyFrom ("Received Program    ", 0, 20);
        return object;
    }

    struct FileBytes
    {
        std::unique_ptr<char[]> bytes;
        long size = 0;
    };

    FileBytes readWholeFile (const std::string& path)
    {
        FileBytes result;

        if (auto* file = std::fopen (path.c_str(), "rb"))
        {
            std::fseek (file, 0, SEEK_END);
            result.size = std::ftell (file);
            std::fseek (file, 0, SEEK_SET);
            result.bytes.reset (new char[(size_t) result.size]);
            result.size = (long) std::fread (result.bytes.get(), 1, (size_t) result.size, file);
            std::fclose (file);
        }

        return result;
    }

    void readEach (const BankFilePaths& paths)
    {
        for (auto& path : paths)
            benchmark::DoNotOptimize (readWholeFile (path).bytes.get());
    }

    enum class Flush { no, toDisk };

    void writeAtomically (const std::string& path, const FileBytes& content, Flush flush = Flush::no)
    {
        const auto temporary = path + ".tmp";

        if (auto* file = std::fopen (temporary.c_str(), "wb"))
        {
            std::fwrite (content.bytes.get(), 1, (size_t) content.size, file);

            if (flush == Flush::toDisk && std::fflush (file) == 0)
                fsync (fileno (file));

            std::fclose (file);
            std::rename (temporary.c_str(), path.c_str());
        }
    }

    void BM_BareProcessorLifetime (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<BareProcessor>();
            benchmark::DoNotOptimize (processor.get());
        }
    }

    void BM_InstanceWithUnchangedFiles (benchmark::State& state)
    {
        leaveTheBankFiles();

        for (auto _ : state)
        {
            auto processor = std::make_unique<VelmarAudioProcessor>();
            benchmark::DoNotOptimize (processor.get());
        }
    }

    void BM_InstanceReceivingOneProgram (benchmark::State& state)
    {
        leaveTheBankFiles();
        const auto program = receivedProgram();

        for (auto _ : state)
        {
            auto processor = std::make_unique<VelmarAudioProcessor>();
            processor->controller.objects.programBank->bankStore.replaceSlot (4096, program, nullptr, 0);
        }
    }

    void BM_FourInstancesAtOnce (benchmark::State& state)
    {
        leaveTheBankFiles();

        for (auto _ : state)
        {
            std::unique_ptr<VelmarAudioProcessor> processors[4];

            for (auto& processor : processors)
                processor = std::make_unique<VelmarAudioProcessor>();

            benchmark::DoNotOptimize (processors[3].get());
        }
    }

    void readThreeFiles (benchmark::State& state, int times)
    {
        const auto paths = leaveTheBankFiles();

        for (auto _ : state)
            for (int i = 0; i < times; ++i)
                readEach (paths);
    }

    void BM_ReadThreeFiles (benchmark::State& state)           { readThreeFiles (state, 1); }
    void BM_ReadThreeFilesFourTimes (benchmark::State& state)  { readThreeFiles (state, 4); }

    void readThreeFilesRewriteOne (benchmark::State& state, Flush flush)
    {
        const auto paths = leaveTheBankFiles();

        for (auto _ : state)
        {
            const auto programs = readWholeFile (paths[0]);
            benchmark::DoNotOptimize (readWholeFile (paths[1]).bytes.get());
            benchmark::DoNotOptimize (readWholeFile (paths[2]).bytes.get());
            writeAtomically (paths[0], programs, flush);
        }
    }

    double threadCpuSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
    }

    void BM_InstanceAndReadingThreeFilesInTurns (benchmark::State& state)
    {
        const auto paths = leaveTheBankFiles();
        double instanceSeconds = 0, readingSeconds = 0;

        for (auto _ : state)
        {
            const auto start = threadCpuSeconds();
            benchmark::DoNotOptimize (std::make_unique<VelmarAudioProcessor>().get());
            const auto instanceEnd = threadCpuSeconds();

            readEach (paths);

            instanceSeconds += instanceEnd - start;
            readingSeconds += threadCpuSeconds() - instanceEnd;
        }

        const auto perIteration = 1.0e6 / (double) state.iterations();
        state.counters["instance us"] = instanceSeconds * perIteration;
        state.counters["read three us"] = readingSeconds * perIteration;
        state.counters["instance / read three"] = instanceSeconds / readingSeconds;
    }

    void BM_ReadThreeFilesRewriteOne (benchmark::State& state)
    {
        readThreeFilesRewriteOne (state, Flush::no);
    }

    void BM_ReadThreeFilesRewriteOneDurably (benchmark::State& state)
    {
        readThreeFilesRewriteOne (state, Flush::toDisk);
    }
}

BENCHMARK (BM_BareProcessorLifetime)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_InstanceWithUnchangedFiles)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReadThreeFiles)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_InstanceReceivingOneProgram)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReadThreeFilesRewriteOne)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReadThreeFilesRewriteOneDurably)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FourInstancesAtOnce)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ReadThreeFilesFourTimes)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_InstanceAndReadingThreeFilesInTurns)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_InstanceWithUnchangedFiles", "BM_BareProcessorLifetime" },
                                        { "BM_InstanceWithUnchangedFiles", "BM_ReadThreeFiles" },
                                        { "BM_InstanceReceivingOneProgram", "BM_ReadThreeFilesRewriteOne" },
                                        { "BM_InstanceReceivingOneProgram", "BM_ReadThreeFilesRewriteOneDurably" },
                                        { "BM_FourInstancesAtOnce", "BM_ReadThreeFilesFourTimes" } });
}
