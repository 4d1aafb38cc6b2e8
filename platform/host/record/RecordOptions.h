#pragma once
// The options every program takes for recording a run and playing one
// again: taken out of the arguments with the window's options, before the
// old switch rules see them.
//
//   --record FILE            write the run's input to FILE
//   --replay FILE            play FILE again without a window, with the
//                            arguments it was recorded with
//   --replay-picture FILE    ... and write its last frame to FILE (PNG)
//   --replay-frames FOLDER   ... and every frame it showed, numbered

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/record/InputRecording.h"
#include "platform/host/record/ReplayHost.h"

namespace host {

struct RecordOptions {
    std::string recordPath;
    std::string replayPath;
    ReplayOutput output;
    // Filled by prepareRecordOptions.
    std::shared_ptr<std::FILE> recordFile;
    std::shared_ptr<const InputRecording> replay;
    std::vector<std::string> recordedArgs;
};

// False, with `error` naming the option, when one is malformed or two
// contradict each other; `args` keeps the rest.
bool takeRecordOptions(std::vector<std::string>& args, RecordOptions& options, std::string& error);

// Opens the file to record into, or reads the one to replay (which must be
// a recording of `program`) and puts its arguments in place of `args`.
bool prepareRecordOptions(const std::string& program, std::vector<std::string>& args, RecordOptions& options,
                          std::string& error);

// The host the program runs on: the real one `makeReal` makes, a recorder
// over it, or (replaying) the headless host, in which case no real one is
// made at all.
std::unique_ptr<Host> hostFor(const std::string& program, const RecordOptions& options,
                              const std::function<std::unique_ptr<Host>()>& makeReal);

// Lines for a program's --help.
std::string recordOptionsHelp();

}  // namespace host
