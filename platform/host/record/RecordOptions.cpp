/*
 * Handles the command line for recording and replaying a run and picks the host to match. The
 * calls build on each other through one RecordOptions: takeRecordOptions strips the options from
 * the arguments, prepareRecordOptions loads the recording or opens the file to write, and hostFor
 * then chooses a replaying, a recording or the plain real host.
 */
#include "platform/host/record/RecordOptions.h"

#include <cerrno>
#include <cstring>

#include "platform/host/record/RecordingHost.h"

namespace host {

// Accepts "--record FILE" and "--record=FILE"; a repeated option overrides the earlier one.
// Arguments it does not know stay in args in their order. On false, args has still lost the
// options and options may be partly filled.
bool takeRecordOptions(std::vector<std::string>& args, RecordOptions& options, std::string& error) {
    std::vector<std::string> rest;
    bool ok = true;
    auto complain = [&](const std::string& what) {
        // The first complaint is the one reported; the loop goes on only to finish sorting the
        // arguments.
        if (ok) error = what;
        ok = false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* slot = nullptr;
        std::string name;
        for (const auto& [option, target] : {std::pair<const char*, std::string*>{"--record", &options.recordPath},
                                             {"--replay", &options.replayPath},
                                             {"--replay-picture", &options.output.picturePath},
                                             {"--replay-frames", &options.output.framesFolder}}) {
            const std::string o = option;
            // Compared whole or up to the equals sign, because "--replay" is also the start of
            // "--replay-picture" and a plain prefix test would confuse them.
            if (a == o || a.rfind(o + "=", 0) == 0) {
                slot = target;
                name = o;
            }
        }
        if (slot == nullptr) {
            rest.push_back(a);
            continue;
        }
        std::string value;
        if (a == name) {
            // The next argument is used up as the value, even if it starts with a dash. At the end
            // of the list the value stays empty and is complained about below.
            if (i + 1 < args.size()) value = args[++i];
        } else {
            value = a.substr(name.size() + 1);
        }
        if (value.empty()) {
            complain(name + " needs a file name");
        } else {
            *slot = value;
        }
    }
    args = std::move(rest);
    if (!ok) return false;
    if (!options.recordPath.empty() && !options.replayPath.empty()) {
        error = "--record and --replay cannot go together";
        return false;
    }
    if (options.replayPath.empty() && (!options.output.picturePath.empty() || !options.output.framesFolder.empty())) {
        error = "--replay-picture and --replay-frames need --replay";
        return false;
    }
    return true;
}

// Expects args already stripped by takeRecordOptions. With neither path set it changes nothing and
// succeeds.
bool prepareRecordOptions(const std::string& program, std::vector<std::string>& args, RecordOptions& options,
                          std::string& error) {
    if (!options.replayPath.empty()) {
        auto recording = std::make_shared<InputRecording>();
        if (!loadRecording(options.replayPath, *recording, error)) return false;
        if (recording->program != program) {
            error = options.replayPath + ": a recording of " + recording->program + ", not of " + program;
            return false;
        }
        // The recorded arguments replace those of this command line entirely, since the same input
        // leads to the same picture only if the program starts the same way.
        args = recording->args;
        options.replay = std::move(recording);
        options.output.program = program;
        return true;
    }
    if (!options.recordPath.empty()) {
        // Opened before the run, so a path that cannot be written is reported at once. An existing
        // file is emptied here.
        std::FILE* f = std::fopen(options.recordPath.c_str(), "w");
        if (f == nullptr) {
            error = options.recordPath + ": cannot be written (" + std::strerror(errno) + ")";
            return false;
        }
        // The deleter closes the file when the last copy of the pointer is gone.
        options.recordFile = std::shared_ptr<std::FILE>(f, [](std::FILE* file) { std::fclose(file); });
        // Recording options are no longer among these, so a replay does not start another
        // recording.
        options.recordedArgs = args;
    }
    return true;
}

std::unique_ptr<Host> hostFor(const std::string& program, const RecordOptions& options,
                              const std::function<std::unique_ptr<Host>()>& makeReal) {
    // makeReal is not called on a replay, so no real host is created. The recording also wins over
    // a record file, should both be set.
    if (options.replay) return std::make_unique<ReplayHost>(*options.replay, options.output);
    std::unique_ptr<Host> real = makeReal();
    if (!options.recordFile) return real;
    // The wrapper takes over the real host, and the caller holds just the wrapper.
    return std::make_unique<RecordingHost>(std::move(real), options.recordFile, program, options.recordedArgs);
}

// The names are repeated from the table in takeRecordOptions and have to be kept in step with it
// by hand.
std::string recordOptionsHelp() {
    return "Recording a run (for a bug report) and playing it again:\n"
           "  --record FILE            write the run's input to FILE\n"
           "  --replay FILE            play FILE again without a window, with the arguments\n"
           "                           it was recorded with, and say whether it ended on the\n"
           "                           recorded last picture\n"
           "  --replay-picture FILE    with --replay: write the last picture to FILE (PNG)\n"
           "  --replay-frames FOLDER   with --replay: write every picture shown into FOLDER\n";
}

}  // namespace host
