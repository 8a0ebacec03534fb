// SPDX-License-Identifier: GPL-3.0-or-later
// Reads and decodes a character's images and sounds on a thread of its own, ahead of when they
// are shown, so that the thread that shows them never waits on the disk: a slow or stalled one
// holds up only the frames still to be read. What is read is kept within a budget, the least
// recently used going first; what is kept for good (the mouth shapes) is outside it.
#pragma once

#include "source/FrameSource.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QObject;

namespace engine {

// The image set shown on a screen of `devicePixelRatio`: the 2× set from 1.5 device pixels to
// a logical pixel on, when the character has one, else the 1× set.
inline int ImageScale(const charfile::CharacterModel& model, double devicePixelRatio) {
    return !model.images2x.empty() && devicePixelRatio >= 1.5 ? 2 : 1;
}

class FrameLoader {
public:
    // Decoded images (and sound bytes) kept, in bytes, at a scale of 1; at a scale of 2, four
    // times as much, so that as many frames are kept. A window releases what it has made, so
    // this holds what is read ahead: about sixteen frames of 176 × 180.
    static constexpr std::int64_t kBudgetBytes = 2ll << 20;

    // `arrived` runs on the thread that makes the loader, through its event loop, each time
    // something that was asked for and not at hand has been read, or has failed to be.
    FrameLoader(std::shared_ptr<FrameSource> source, std::function<void()> arrived);
    // Returns at once, even with a read under way: the thread then ends when the read does.
    ~FrameLoader();
    FrameLoader(const FrameLoader&) = delete;
    FrameLoader& operator=(const FrameLoader&) = delete;

    // The image, of the set of Scale(), once it is read; until then none, and it is read before
    // anything expected.
    std::optional<QImage> Image(const std::string& entry);
    // The sound's bytes once they are read (empty for none); until then none, as for images.
    std::optional<QByteArray> Sound(const std::string& entry);
    // Why the image cannot be read, once that has been found.
    std::optional<std::string> Failure(const std::string& entry) const;

    // What is likely to be shown next, soonest first: read while nothing is asked for. Each
    // call replaces what the one before expected.
    void Expect(std::vector<std::string> images, std::vector<std::string> sounds);
    // Images read as soon as the thread is free and kept whatever the budget.
    void Keep(const std::vector<std::string>& images);
    // The images are needed no more (what they make is kept elsewhere): they go now, unless
    // kept for good, and are read again only when asked for or expected afresh.
    void Release(const std::vector<std::string>& images);
    // The image set read from now on, 1 or 2 (the 2× set); what was read from the other set is
    // dropped. At first 1.
    void SetScale(int scale);
    int Scale() const;

    // Nothing asked for is still to be read.
    bool Settled() const;
    // What is kept now, in bytes, outside what is kept for good.
    std::int64_t KeptBytes() const;

private:
    struct Shared;
    // What the reading thread shares with the loader; the thread holds it too, so that it
    // may outlive the loader while a read it cannot leave goes on.
    std::shared_ptr<Shared> shared_;
    // Where `arrived` is delivered; deleted with the loader, it drops calls still on their way.
    std::unique_ptr<QObject> context_;
    std::thread thread_;
};

} // namespace engine
