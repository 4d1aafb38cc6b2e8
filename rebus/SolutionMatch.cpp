#include "rebus/SolutionMatch.h"

#include <vector>

#include "rebus/SolutionScrambler.h"

namespace rebus {

namespace {

bool keptCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void normaliseSolution(std::string& text) {
    // A dropped character also ends a run of spaces, so "A - B" keeps both
    // of its spaces; the stored solution goes through the same steps, so
    // both sides agree.
    std::string out;
    bool keptSpace = false;
    for (char c : text) {
        if (c == ' ') {
            if (!out.empty() && !keptSpace) {
                out.push_back(c);
                keptSpace = true;
            }
            continue;
        }
        keptSpace = false;
        if (keptCharacter(c)) out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    text = out;
}

std::string plainSolution(std::string_view stored) {
    std::vector<char> work(stored.begin(), stored.end());
    work.push_back('\0');
    descramble(work.data());
    return std::string(work.data());
}

bool solutionMatches(std::string_view stored, std::string_view typed) {
    std::string solution = plainSolution(stored);
    std::string entry(typed);
    normaliseSolution(solution);
    normaliseSolution(entry);
    if (solution.size() != entry.size()) return false;
    for (size_t i = 0; i < solution.size(); ++i)
        if (lower(solution[i]) != lower(entry[i])) return false;
    return true;
}

}  // namespace rebus
