#pragma once
// Whether a typed solution says what the rebus says: letters and digits
// compared without regard to case, other characters dropped, runs of
// spaces and spaces at either end not counted.

#include <string>
#include <string_view>

namespace rebus {

// Removes what the comparison ignores, in place.
void normaliseSolution(std::string& text);

// `stored` is the solution as the file keeps it (scrambled).
bool solutionMatches(std::string_view stored, std::string_view typed);

// The plain text of a stored solution.
std::string plainSolution(std::string_view stored);

}  // namespace rebus
