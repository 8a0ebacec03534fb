// SPDX-License-Identifier: GPL-3.0-or-later
#include "source/FrameLoader.h"

#include <QObject>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace engine {
namespace {

// Reading yields to everything else the machine does: most of it is done ahead of need.
constexpr int kReaderNice = 10;

// A sound, or an image of the set of `scale`, by entry name.
struct Key {
    bool sound = false;
    int scale = 0;
    std::string entry;
    auto operator<=>(const Key&) const = default;
};

Key ImageKey(const std::string& entry, int scale) {
    return {false, scale, entry};
}

Key SoundKey(const std::string& entry) {
    return {true, 0, entry};
}

struct Item {
    QImage image;
    QByteArray bytes;
    std::optional<std::string> failure;
    bool kept = false;
    std::int64_t size = 0;
    // Its place in the order of use, unless it is kept for good.
    std::list<Key>::iterator used;
};

} // namespace

struct FrameLoader::Shared {
    explicit Shared(std::shared_ptr<FrameSource> s) : source(std::move(s)) {}

    // What to read next, and whether it was asked for; none when there is nothing to read.
    std::optional<std::pair<Key, bool>> Next();
    Item Read(const Key& key) const;
    void Store(const Key& key, Item item);
    void Evict(const Key& newest);
    void Rescale(int newScale);
    // Marks an item just used; null when it is not at hand (and then asks for it).
    const Item* Use(const Key& key);
    void Run();

    const std::shared_ptr<FrameSource> source;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Key> asked;
    std::set<std::string> keep;
    std::vector<Key> expected;
    std::set<Key> expectedSet;
    std::size_t nextExpected = 0;
    std::map<Key, Item> items;
    // Most recently used first.
    std::list<Key> order;
    std::int64_t bytes = 0;
    // The set images are read from.
    int scale = 1;
    bool stop = false;
    bool reading = false;
    bool readingAsked = false;
    bool posted = false;
    // Delivers `arrived` on the loader's thread; null once the loader is gone.
    std::function<void()> post;
};

std::optional<std::pair<Key, bool>> FrameLoader::Shared::Next() {
    while (!asked.empty()) {
        if (!items.count(asked.front())) {
            return std::pair{asked.front(), true};
        }
        asked.pop_front();
    }
    for (const std::string& entry : keep) {
        if (!items.count(ImageKey(entry, scale))) {
            return std::pair{ImageKey(entry, scale), false};
        }
    }
    for (; nextExpected < expected.size(); ++nextExpected) {
        if (!items.count(expected[nextExpected])) {
            return std::pair{expected[nextExpected], false};
        }
    }
    return std::nullopt;
}

Item FrameLoader::Shared::Read(const Key& key) const {
    Item item;
    if (key.sound) {
        item.bytes = source->Sound(key.entry);
        item.size = item.bytes.size();
    } else if (Expected<QImage> image = source->Image(key.entry, key.scale)) {
        item.image = std::move(*image);
        item.size = item.image.sizeInBytes();
    } else {
        item.failure = std::move(image).error();
    }
    return item;
}

void FrameLoader::Shared::Store(const Key& key, Item item) {
    // Read for a set that is no longer shown.
    if (!key.sound && key.scale != scale) {
        return;
    }
    item.kept = !key.sound && keep.count(key.entry) > 0;
    const auto [at, added] = items.emplace(key, std::move(item));
    if (!added || at->second.kept) {
        return;
    }
    order.push_front(key);
    at->second.used = order.begin();
    bytes += at->second.size;
    Evict(key);
}

void FrameLoader::Shared::Evict(const Key& newest) {
    // The least recently used go first, and what is expected soon only when nothing else is
    // left; the newest stays whatever its size. Failures stay too, so that they are not read
    // again: they take no room.
    for (const bool spareExpected : {true, false}) {
        // The same frames fit at any scale.
        const std::int64_t budget = kBudgetBytes * scale * scale;
        for (auto it = order.end(); bytes > budget && it != order.begin();) {
            --it;
            const auto item = items.find(*it);
            if (*it == newest || item->second.failure ||
                (spareExpected && expectedSet.count(*it) > 0)) {
                continue;
            }
            bytes -= item->second.size;
            items.erase(item);
            it = order.erase(it);
        }
    }
}

void FrameLoader::Shared::Rescale(int newScale) {
    scale = newScale;
    for (auto it = items.begin(); it != items.end();) {
        if (it->first.sound) {
            ++it;
            continue;
        }
        if (!it->second.kept) {
            bytes -= it->second.size;
            order.erase(it->second.used);
        }
        it = items.erase(it);
    }
    std::erase_if(asked, [](const Key& key) { return !key.sound; });
    for (Key& key : expected) {
        if (!key.sound) {
            key.scale = newScale;
        }
    }
    expectedSet = std::set<Key>(expected.begin(), expected.end());
    nextExpected = 0;
    wake.notify_one();
}

const Item* FrameLoader::Shared::Use(const Key& key) {
    const auto found = items.find(key);
    if (found == items.end()) {
        if (std::find(asked.begin(), asked.end(), key) == asked.end()) {
            asked.push_back(key);
            wake.notify_one();
        }
        return nullptr;
    }
    if (!found->second.kept) {
        order.splice(order.begin(), order, found->second.used);
    }
    return &found->second;
}

void FrameLoader::Shared::Run() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kReaderNice);
    std::unique_lock lock(mutex);
    while (!stop) {
        const std::optional<std::pair<Key, bool>> next = Next();
        if (!next) {
            wake.wait(lock);
            continue;
        }
        const Key key = next->first;
        reading = true;
        readingAsked = next->second;
        lock.unlock();
        Item item = Read(key);
        lock.lock();
        reading = false;
        readingAsked = false;
        if (stop) {
            break;
        }
        Store(key, std::move(item));
        // Asked for while it was being read ahead: whoever asked is told too.
        bool waitedOn = next->second;
        for (auto it = asked.begin(); it != asked.end();) {
            if (*it == key) {
                waitedOn = true;
                it = asked.erase(it);
            } else {
                ++it;
            }
        }
        if (waitedOn && post && !posted) {
            posted = true;
            post();
        }
    }
}

FrameLoader::FrameLoader(std::shared_ptr<FrameSource> source, std::function<void()> arrived)
    : shared_(std::make_shared<Shared>(std::move(source))), context_(std::make_unique<QObject>()) {
    QObject* context = context_.get();
    const std::weak_ptr<Shared> weak = shared_;
    shared_->post = [context, weak, arrived = std::move(arrived)] {
        QMetaObject::invokeMethod(
            context,
            [weak, arrived] {
                const std::shared_ptr<Shared> shared = weak.lock();
                if (!shared) {
                    return;
                }
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->posted = false;
                }
                arrived();
            },
            Qt::QueuedConnection);
    };
    thread_ = std::thread([shared = shared_] { shared->Run(); });
}

FrameLoader::~FrameLoader() {
    bool reading = false;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->post = nullptr;
        reading = shared_->reading;
    }
    shared_->wake.notify_all();
    // A read that does not come back (a stalled disk) must not hold up whoever unloads the
    // character: the thread is left to end with it, holding what it shares.
    if (reading) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

std::optional<QImage> FrameLoader::Image(const std::string& entry) {
    const std::lock_guard lock(shared_->mutex);
    const Item* item = shared_->Use(ImageKey(entry, shared_->scale));
    if (!item || item->failure) {
        return std::nullopt;
    }
    return item->image;
}

std::optional<QByteArray> FrameLoader::Sound(const std::string& entry) {
    const std::lock_guard lock(shared_->mutex);
    const Item* item = shared_->Use(SoundKey(entry));
    if (!item) {
        return std::nullopt;
    }
    return item->bytes;
}

std::optional<std::string> FrameLoader::Failure(const std::string& entry) const {
    const std::lock_guard lock(shared_->mutex);
    const auto found = shared_->items.find(ImageKey(entry, shared_->scale));
    if (found == shared_->items.end()) {
        return std::nullopt;
    }
    return found->second.failure;
}

void FrameLoader::Expect(std::vector<std::string> images, std::vector<std::string> sounds) {
    const std::lock_guard lock(shared_->mutex);
    std::vector<Key>& expected = shared_->expected;
    expected.clear();
    for (std::string& entry : images) {
        expected.push_back(ImageKey(std::move(entry), shared_->scale));
    }
    for (std::string& entry : sounds) {
        expected.push_back(SoundKey(std::move(entry)));
    }
    shared_->expectedSet = std::set<Key>(expected.begin(), expected.end());
    shared_->nextExpected = 0;
    // Each shown frame says what comes next; most often all of it is read already, and the
    // thread is left asleep.
    if (!shared_->reading && shared_->Next()) {
        shared_->wake.notify_one();
    }
}

void FrameLoader::SetScale(int scale) {
    const std::lock_guard lock(shared_->mutex);
    if (scale != shared_->scale) {
        shared_->Rescale(scale);
    }
}

int FrameLoader::Scale() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->scale;
}

void FrameLoader::Keep(const std::vector<std::string>& images) {
    const std::lock_guard lock(shared_->mutex);
    shared_->keep.insert(images.begin(), images.end());
    shared_->wake.notify_one();
}

void FrameLoader::Release(const std::vector<std::string>& images) {
    const std::lock_guard lock(shared_->mutex);
    Shared& shared = *shared_;
    for (const std::string& entry : images) {
        const Key key = ImageKey(entry, shared.scale);
        const auto found = shared.items.find(key);
        if (found == shared.items.end() || found->second.kept || found->second.failure) {
            continue;
        }
        shared.bytes -= found->second.size;
        shared.order.erase(found->second.used);
        shared.items.erase(found);
        // Expected still, it would be read straight back.
        if (shared.expectedSet.erase(key) > 0) {
            const auto at = std::find(shared.expected.begin(), shared.expected.end(), key);
            if (static_cast<std::size_t>(at - shared.expected.begin()) < shared.nextExpected) {
                --shared.nextExpected;
            }
            shared.expected.erase(at);
        }
    }
}

bool FrameLoader::Settled() const {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->readingAsked) {
        return false;
    }
    for (const Key& key : shared_->asked) {
        if (!shared_->items.count(key)) {
            return false;
        }
    }
    return true;
}

std::int64_t FrameLoader::KeptBytes() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->bytes;
}

} // namespace engine
