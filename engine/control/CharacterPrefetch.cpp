// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CharacterPrefetch.h"

#include "control/CharacterFolders.h"
#include "source/FileFrameSource.h"

#include <future>
#include <mutex>
#include <optional>

namespace engine {

// Reads a character's file on a thread of its own before it is asked for, and hands the outcome to
// the first load of that same path. The constructor starts the read, and a loader from Loader()
// takes it through Take or else reads the file itself. The prefetch and its loaders share one
// Read, so a loader may outlive the prefetch.
struct CharacterPrefetch::Read {
    std::string path;
    std::mutex mutex;
    std::optional<std::future<Expected<std::unique_ptr<FrameSource>>>> result;

    // What was read for `file`, once; none for another file or a failed read.
    std::unique_ptr<FrameSource> Take(const std::string& file) {
        // Held through the wait below, so a second caller waits too, then finds the result gone.
        const std::lock_guard lock(mutex);
        if (!result || file != path) {
            return nullptr;
        }
        Expected<std::unique_ptr<FrameSource>> source = result->get();
        result.reset();
        // A failed read becomes null, so the loader reads again and reports that read's own error.
        return source ? std::move(*source) : nullptr;
    }
};

CharacterPrefetch::CharacterPrefetch(const std::string& key,
                                     const std::vector<std::string>& folders)
    : read_(std::make_shared<Read>()) {
    const std::vector<std::string> files = CharacterFileCandidates(key, folders);
    if (files.empty()) {
        return;
    }
    read_->path = files.front();
    // The async policy starts the read now; a deferred one would run only when waited for.
    read_->result = std::async(std::launch::async, LoadCharacterFile, read_->path);
}

CharacterPrefetch::~CharacterPrefetch() {
    const std::lock_guard lock(read_->mutex);
    if (read_->result) {
        // Waits without taking: a loader still alive can have the result afterwards.
        read_->result->wait();
    }
}

CharacterLoader CharacterPrefetch::Loader() const {
    return [read = read_](const std::string& path) -> Expected<std::unique_ptr<FrameSource>> {
        if (std::unique_ptr<FrameSource> source = read->Take(path)) {
            return source;
        }
        return LoadCharacterFile(path);
    };
}

} // namespace engine
