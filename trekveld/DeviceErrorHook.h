#pragma once
// The game's critical-error handler: it notes which device error DOS met
// and lets the failing call return, so that the program itself can offer
// the retry after each operation.

namespace platform {
class DosFileSystem;
}

namespace trek {

// From now on every device error of `dos` is recorded as its code plus one
// (1 = write-protected disk; 0 stays "no error") and answered with ignore.
void installDeviceErrorHook(platform::DosFileSystem& dos);
void removeDeviceErrorHook(platform::DosFileSystem& dos);

// The recorded number, reset to 0.
int takeDeviceError();

}  // namespace trek
