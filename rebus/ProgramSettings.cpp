/*
 * Holds the one settings object, built on the first call and kept until the program ends.
 */
#include "rebus/ProgramSettings.h"

namespace rebus {

ProgramSettings& programSettings() {
    static ProgramSettings settings;
    return settings;
}

}  // namespace rebus
