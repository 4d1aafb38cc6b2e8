#pragma once
// Calls that meet a device error on purpose, so that the device-error
// dialog can be tried: the platform is told to fail the next call of a
// kind, and the outcome is reported in the gallery's answer line.

namespace toolkit {
class TextView;
}  // namespace toolkit

namespace gallery {

// Lists the current directory while the drive is "not ready" for the
// first two attempts: Retry twice and the listing succeeds.
void listWithDriveNotReady(toolkit::TextView* answer);
// Reads the first file of the current directory through a read fault
// that lasts one attempt.
void readWithReadFault(toolkit::TextView* answer);
// Writes a line to the printer, which does not respond however often it
// is retried, so nothing reaches a real printer.
void printWithPrinterNotReady(toolkit::TextView* answer);

}  // namespace gallery
