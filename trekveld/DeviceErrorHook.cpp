/*
 * Keeps the latest DOS critical error until it is taken, and answers every one with ignore.
 */
#include "trekveld/DeviceErrorHook.h"

#include "platform/dos/DosFileSystem.h"

namespace trek {

namespace {
int recorded = 0;
}  // namespace

void installDeviceErrorHook(platform::DosFileSystem& dos) {
    dos.setCriticalErrorHandler([](const platform::CriticalError& error) {
        // One is added so that code 0 differs from no error.
        recorded = error.code + 1;
        return int{platform::answerIgnore};
    });
}

void removeDeviceErrorHook(platform::DosFileSystem& dos) { dos.setCriticalErrorHandler({}); }

int takeDeviceError() {
    int number = recorded;
    recorded = 0;
    return number;
}

}  // namespace trek
