// SPDX-License-Identifier: GPL-3.0-or-later
// A place in the manifest: the keys and array indexes that lead to a value, as the reader walks
// them and as a message shows them ("animations.Wave.frames[3].duration", an animation named
// by its name once it is known).
#pragma once

#include <string>
#include <vector>

namespace charfile {

struct PathStep {
    // A key, or, with `index` 0 or more, an element of an array.
    std::string key;
    int index = -1;
    // For an element: the name it is shown by instead of its index, when it has one.
    std::string name;
};

class ManifestPath {
public:
    ManifestPath Key(const std::string& key) const;
    ManifestPath Index(int index) const;
    // The same path, its last step, an element, shown by `name`.
    ManifestPath Named(const std::string& name) const;

    const std::vector<PathStep>& Steps() const { return steps_; }
    bool Empty() const { return steps_.empty(); }
    // "animations.Wave.frames[3].duration"; keys and names with their invisible characters
    // written out.
    std::string Shown() const;

private:
    std::vector<PathStep> steps_;
};

// The path of the animation at `index` of "animations", shown by its name.
ManifestPath AnimationPath(int index, const std::string& name);

} // namespace charfile
