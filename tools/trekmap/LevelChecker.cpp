/*
 * Plays a level through the game's own step function, trying four key choices from each state it
 * expands, until no new state turns up or the limit is met. The game keeps its state in globals,
 * so each try first restores the hero and the map layers, then steps, then reads the result back.
 * Nodes hold the hero and a switch mask, while the layers are kept once per mask, which works only
 * as long as equal masks mean equal maps. Parent links between the nodes give the solution, which
 * `describe` then shortens to runs.
 */
#include "tools/trekmap/LevelChecker.h"

#include <deque>
#include <unordered_map>

#include "trekveld/Camera.h"
#include "trekveld/Commands.h"
#include "trekveld/GameShell.h"
#include "trekveld/Hero.h"
#include "trekveld/PlayLoop.h"
#include "trekveld/Switches.h"
#include "trekveld/WorldRenderer.h"

namespace trekmap {

namespace {

using trek::hero;
using trek::levelMap;

// The shell the search plays through: it holds the keys of the step being
// tried and notes when the level-complete box would open.
class SearchShell final : public trek::GameShell {
public:
    bool isKeyHeld(int scan) override {
        switch (keys) {
            case Keys::left:
                return scan == trek::kbLeft;
            case Keys::right:
                return scan == trek::kbRight;
            case Keys::space:
                return scan == trek::kbSpace;
            default:
                return false;
        }
    }
    // Answering `playOn` lets the step return normally; the search reads the flag afterwards and
    // must clear it before each step.
    trek::LevelCompleteAnswer levelComplete() override {
        reachedExit = true;
        return trek::LevelCompleteAnswer::playOn;
    }
    Keys keys = Keys::none;
    bool reachedExit = false;
};

// The layers that are saved and compared for each switch state. Links and regions are not among
// them, so they stay as `run` set them up.
struct Layers {
    std::vector<uint8_t> tile, kind, trigger;
    bool operator==(const Layers&) const = default;
};

Layers layersOf(const trek::LevelMap& m) { return {m.tile, m.kind, m.trigger}; }

// The hero's part of a state. The camera, the animation and the facing
// only change what is drawn.
uint64_t motionKey(const trek::Hero& h) {
    // Packs 46 bits: X and Y 16 each, the jump counter 8, the state 4 and two flags. The casts to
    // 16 bits stop a negative coordinate from spreading its sign over the other fields: X = -1
    // enters as 0xFFFF. A field added to `Hero` that affects motion must be added here too, or
    // differing states are merged.
    uint64_t k = static_cast<uint16_t>(h.X);
    k = (k << 16) | static_cast<uint16_t>(h.Y);
    k = (k << 8) | (h.jumpCounter & 0xFF);
    k = (k << 4) | (static_cast<uint64_t>(h.state) & 0xF);
    k = (k << 1) | (h.jumping ? 1 : 0);
    k = (k << 1) | (h.falling ? 1 : 0);
    return k;
}

// `parent` is an index into `nodes_`, -1 for the start, and `keys` is what was held on the step
// from the parent to here.
struct Node {
    trek::Hero hero;
    uint32_t switches = 0;
    int64_t parent = -1;
    Keys keys = Keys::none;
};

// The standard library has no hash for pairs. Collisions only cost time, because the map compares
// the whole pair.
struct StateHash {
    size_t operator()(const std::pair<uint64_t, uint32_t>& s) const {
        return std::hash<uint64_t>()(s.first * 1000003u ^ s.second);
    }
};

class Search {
public:
    // Collects switches in either position, in cell order; the place in this list is the switch's
    // bit in every mask.
    explicit Search(const trek::LevelMap& map) : start_(map) {
        for (int i = 0; i < map.W * map.H; ++i) {
            const uint8_t t = map.trigger[static_cast<size_t>(i)];
            if (t == trek::SwitchUp || t == trek::SwitchDown) switchCells_.push_back(static_cast<size_t>(i));
        }
    }

    CheckReport run(size_t limit) {
        CheckReport report;
        report.switchCount = static_cast<int>(switchCells_.size());
        // The masks are `uint32_t`, one bit per switch.
        if (switchCells_.size() > 32) {
            report.problem = "more than 32 switch cells";
            return report;
        }
        levelMap = start_;
        trek::computeRegions();
        start_.regions = levelMap.regions;
        trek::play = trek::PlayState{};
        trek::hero = trek::Hero{};
        trek::resetWorld();
        // Taken after `resetWorld`, so the first stored layers are those play really starts with.
        const uint32_t first = switchState();
        layers_.emplace(first, layersOf(levelMap));

        trek::setShell(&shell_);
        trek::setRenderer(nullptr);
        nodes_.push_back(Node{hero, first, -1, Keys::none});
        visited_.emplace(std::make_pair(motionKey(hero), first), 0);
        bool everyWinAllDown = true;
        int64_t bestWin = -1;
        const uint32_t allDown = allDownState();
        // `nodes_` is also the queue: `at` moves forward while new nodes go on the end, which
        // makes the search breadth-first. Indices stay valid when the vector grows; references
        // would not.
        for (size_t at = 0; at < nodes_.size(); ++at) {
            // Tested once per node, so the limit can be overrun slightly: with a limit of 10, 9
            // nodes may still grow to 13.
            if (nodes_.size() >= limit) {
                report.truncated = true;
                break;
            }
            for (Keys keys : {Keys::none, Keys::left, Keys::right, Keys::space}) {
                const Node from = nodes_[at];
                restore(from);
                shell_.keys = keys;
                shell_.reachedExit = false;
                trek::step();
                const uint32_t after = switchState();
                // Must come before a node is stored, since `restore` looks up the layers of its
                // mask with `at()`.
                if (!noteLayers(after, report)) return finish(report);
                if (shell_.reachedExit) {
                    if (after != allDown) everyWinAllDown = false;
                    // Breadth-first order makes the first win a shortest one, so only that is
                    // stored. Later wins still count for `everyWinAllDown`.
                    if (bestWin < 0) {
                        nodes_.push_back(Node{hero, after, static_cast<int64_t>(at), keys});
                        bestWin = static_cast<int64_t>(nodes_.size() - 1);
                    }
                    continue;
                }
                if (!hero.controls) continue;  // a trap caught him; only a restart goes on from here
                auto [it, fresh] = visited_.emplace(std::make_pair(motionKey(hero), after), nodes_.size());
                if (fresh) nodes_.push_back(Node{hero, after, static_cast<int64_t>(at), keys});
            }
        }
        report.statesVisited = visited_.size();
        report.finishable = bestWin >= 0;
        // A truncated search may have missed a win with a switch still up, so it cannot claim
        // this. A finishable level without switches does get true, as both masks are 0.
        report.needsEverySwitch = report.finishable && everyWinAllDown && !report.truncated;
        // Stops at node 0, the start, which no key led to; without a win `bestWin` is -1 and the
        // solution stays empty.
        for (int64_t n = bestWin; n > 0; n = nodes_[static_cast<size_t>(n)].parent)
            report.solution.insert(report.solution.begin(), nodes_[static_cast<size_t>(n)].keys);
        return finish(report);
    }

private:
    // The shell is a member of this search, so the game must let go of it before the search is
    // destroyed.
    CheckReport finish(CheckReport& report) {
        trek::setShell(nullptr);
        return report;
    }

    // Bit i is set when switch i is down: with the first and third of three down the mask is 5.
    uint32_t switchState() const {
        uint32_t s = 0;
        for (size_t i = 0; i < switchCells_.size(); ++i)
            if (levelMap.trigger[switchCells_[i]] == trek::SwitchDown) s |= 1u << i;
        return s;
    }

    // The shift is done in 64 bits because 32 switches would shift a 32-bit value by its full
    // width, which is undefined. Three switches give 7.
    uint32_t allDownState() const {
        return switchCells_.empty() ? 0 : static_cast<uint32_t>((uint64_t{1} << switchCells_.size()) - 1);
    }

    // The map of each switch state is kept once; a state met again must
    // show the same map, or the search's states would not be states.
    bool noteLayers(uint32_t state, CheckReport& report) {
        auto it = layers_.find(state);
        if (it == layers_.end()) {
            layers_.emplace(state, layersOf(levelMap));
            return true;
        }
        if (hero.controls && !(it->second == layersOf(levelMap))) {
            report.problem = "the map differs between two visits with the same switch positions";
            return false;
        }
        return true;
    }

    // The camera is not part of a state, so it is reset to make every step from a state begin
    // alike.
    void restore(const Node& n) {
        const Layers& l = layers_.at(n.switches);
        levelMap.tile = l.tile;
        levelMap.kind = l.kind;
        levelMap.trigger = l.trigger;
        hero = n.hero;
        trek::camera = trek::Camera{};
    }

    trek::LevelMap start_;
    std::vector<size_t> switchCells_;
    SearchShell shell_;
    std::vector<Node> nodes_;
    std::unordered_map<std::pair<uint64_t, uint32_t>, size_t, StateHash> visited_;
    std::unordered_map<uint32_t, Layers> layers_;
};

}  // namespace

// Overwrites the game's global map, hero and play state, so it must not run beside a game or
// another check.
CheckReport checkLevel(const trek::LevelMap& map, size_t stateLimit) { return Search(map).run(stateLimit); }

// Equal neighbours become one run: right, right, space gives "right x2, space x1". `names` must
// keep the order of `Keys`.
std::string describe(const std::vector<Keys>& solution) {
    static const char* names[] = {"wait", "left", "right", "space"};
    std::string out;
    for (size_t i = 0; i < solution.size();) {
        size_t j = i;
        while (j < solution.size() && solution[j] == solution[i]) ++j;
        if (!out.empty()) out += ", ";
        out += std::string(names[static_cast<int>(solution[i])]) + " x" + std::to_string(j - i);
        i = j;
    }
    return out;
}

}  // namespace trekmap
