// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManifestCycles.h"

#include "Error.h"
#include "ManifestError.h"

#include "translation/Tr.h"

#include <unordered_map>
#include <unordered_set>

namespace charfile {
namespace {

// Two searches for circles, each throwing ManifestError at the first one found. CheckTimeAdvances
// walks one animation's frames of 0 ms depth first, taking links from Successors, and hands the
// open path to FailCycle when a link leads back into it. CheckReturnChains follows the single
// return of each animation by name across the model. Both remember what they have cleared, so
// nothing cleared is walked again. Branch and exit targets index the frames directly, so they must
// be in range before the time check runs.
std::vector<int> Successors(const Animation& animation, int frame) {
    const Frame& f = animation.frames[static_cast<std::size_t>(frame)];
    std::vector<int> next;
    if (frame + 1 < static_cast<int>(animation.frames.size())) {
        next.push_back(frame + 1);
    }
    for (const Branch& branch : f.branches) {
        next.push_back(branch.toFrame);
    }
    if (f.exitFrame) {
        next.push_back(*f.exitFrame);
    }
    return next;
}

bool Stands(const Animation& animation, int frame) {
    return animation.frames[static_cast<std::size_t>(frame)].durationMs > 0;
}

// `start` must be on `path`, or the search for it would not end. Frames before it only led into
// the circle and are left out: path 0, 2, 4, 3 with start 2 gives "2 → 4 → 3 → 2".
[[noreturn]] void FailCycle(const ManifestPath& where, const std::vector<int>& path, int start) {
    std::string frames;
    std::size_t from = 0;
    while (path[from] != start) {
        ++from;
    }
    constexpr std::size_t kShown = 12;
    for (std::size_t i = from; i < path.size() && i < from + kShown; ++i) {
        frames += std::to_string(path[i]) + " → ";
    }
    // A circle of up to 12 frames is closed with its start; of a longer one, 12 are shown and then
    // "…".
    frames += path.size() - from > kShown ? "…" : std::to_string(start);
    throw ManifestError(
        where.Key("frames"),
        translation::Filled(translation::Tr("charfile", "time does not advance: frames %1 last "
                                                        "0 ms each and follow each other in a "
                                                        "circle"),
                            frames));
}

} // namespace

void CheckTimeAdvances(const Animation& animation, const ManifestPath& where) {
    enum class Mark { New, Open, Done };
    const int count = static_cast<int>(animation.frames.size());
    // New is not reached yet, Open is on the current path, Done is explored without a circle. The
    // marks outlast each root, so a frame is entered once at most.
    std::vector<Mark> marks(static_cast<std::size_t>(count), Mark::New);
    // An iterative depth-first search over frames of 0 ms: a link back to an open frame closes
    // a circle.
    for (int root = 0; root < count; ++root) {
        if (Stands(animation, root) || marks[static_cast<std::size_t>(root)] != Mark::New) {
            continue;
        }
        std::vector<int> path{root};
        // pending[i] holds the links of path[i] not yet followed; the two grow and shrink
        // together.
        std::vector<std::vector<int>> pending{Successors(animation, root)};
        marks[static_cast<std::size_t>(root)] = Mark::Open;
        while (!path.empty()) {
            if (pending.back().empty()) {
                marks[static_cast<std::size_t>(path.back())] = Mark::Done;
                path.pop_back();
                pending.pop_back();
                continue;
            }
            const int next = pending.back().back();
            pending.back().pop_back();
            // A circle through a frame that lasts takes time, so the search stops there and leaves
            // it unmarked.
            if (Stands(animation, next)) {
                continue;
            }
            const Mark mark = marks[static_cast<std::size_t>(next)];
            // A frame that links to itself is caught here too, being Open while its own links are
            // followed.
            if (mark == Mark::Open) {
                FailCycle(where, path, next);
            }
            if (mark == Mark::New) {
                marks[static_cast<std::size_t>(next)] = Mark::Open;
                path.push_back(next);
                pending.push_back(Successors(animation, next));
            }
        }
    }
}

void CheckReturnChains(const CharacterModel& model) {
    std::unordered_map<std::string, const Animation*> byName;
    std::unordered_map<const Animation*, int> indexOf;
    for (const Animation& animation : model.animations) {
        byName.emplace(animation.name, &animation);
        // The size before the insertion is the animation's index in the model, which the error's
        // path needs.
        indexOf.emplace(&animation, static_cast<int>(indexOf.size()));
    }
    std::unordered_set<std::string> settled;
    for (const Animation& start : model.animations) {
        std::vector<std::string> chain;
        const Animation* at = &start;
        const Animation* last = nullptr;
        // An animation returns to one other at most, so a chain needs no branching. It ends at a
        // name no animation has or at one already settled.
        while (at != nullptr && !settled.count(at->name)) {
            for (const std::string& seen : chain) {
                if (seen == at->name) {
                    std::string text;
                    for (const std::string& name : chain) {
                        text += Quoted(name) + " → ";
                    }
                    // For A → B → C → B, `at` is B again and `last` is C, so the error stands at
                    // C's return; the text keeps the lead-in A.
                    throw ManifestError(
                        AnimationPath(indexOf.at(last), last->name).Key("return"),
                        translation::Filled(
                            translation::Tr("charfile",
                                            "the animations return through each other in a "
                                            "circle: %1"),
                            text + Quoted(at->name)));
                }
            }
            chain.push_back(at->name);
            last = at;
            const auto next = byName.find(at->returnAnimation);
            at = next == byName.end() ? nullptr : next->second;
        }
        // Settled only once the chain has ended: settled during the walk, a name met again would
        // stop the loop instead of showing the circle.
        for (const std::string& name : chain) {
            settled.insert(name);
        }
    }
}

} // namespace charfile
