// SPDX-License-Identifier: GPL-3.0-or-later
// speech-dispatcher: the voices of the output modules the user's server has, each module's own
// voices (their variants left out), as modes after every other engine's; a text is said by the
// server through its own output. Its modules take about a second to list, so that is done on a
// thread of its own, and until it is done the engine lists none: a listing at once asks only a
// server that runs, a whole listing starts one as speech-dispatcher starts itself. With no
// server to reach, it lists nothing and says nothing.
#include "DispatcherUtterance.h"
#include "voices/Engines.h"
#include "voices/ModeGuid.h"
#include "voices/VoiceEngine.h"

#include <speech-dispatcher/libspeechd.h>
#include <speech-dispatcher/libspeechd_version.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace voices {
namespace {

constexpr char kName[] = "speech-dispatcher";
// A module lists its voices' variants too: espeak-ng's over thirteen thousand. Those past this
// many of a module are left out.
constexpr std::size_t kMostVoicesOfAModule = 400;
// The longest a whole listing is waited for.
constexpr auto kLongestListing = std::chrono::seconds(15);

std::string Environment(const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : otherwise;
}

// Every module's voices, asked of the server; none when it cannot be reached. `start`: the
// server is started if it is not running.
std::optional<std::vector<VoiceMode>> ListVoices(bool start) {
    std::vector<VoiceMode> modes;
    char* failure = nullptr;
    SPDConnection* connection =
        spd_open2("familiar", "voices", nullptr, SPD_MODE_SINGLE, nullptr, start ? 1 : 0, &failure);
    std::free(failure);
    if (!connection) {
        return std::nullopt;
    }
    char** modules = spd_list_modules(connection);
    for (char** module = modules; module && *module; ++module) {
        if (spd_set_output_module(connection, *module) != 0) {
            continue;
        }
        SPDVoice** voices = spd_list_synthesis_voices(connection);
        std::size_t listed = 0;
        for (SPDVoice** v = voices; v && *v && listed < kMostVoicesOfAModule; ++v) {
            const SPDVoice& voice = **v;
            const bool plain =
                !voice.variant || !voice.variant[0] || std::strcmp(voice.variant, "none") == 0;
            if (!voice.name || !voice.name[0] || !plain) {
                continue;
            }
            const std::string id = std::string(*module) + '/' + voice.name;
            modes.push_back(
                {ModeGuid(kName, id), kName, id,
                 std::string(voice.name) + " \u2014 " + *module + " (speech-dispatcher)",
                 voice.language ? voice.language : ""});
            ++listed;
        }
        free_spd_voices(voices);
    }
    free_spd_modules(modules);
    spd_close(connection);
    return modes;
}

class SpeechDispatcherEngine final : public VoiceEngine {
public:
    ~SpeechDispatcherEngine() override {
        if (listing_.joinable()) {
            listing_.join();
        }
    }

    std::string_view Name() const override { return kName; }
    std::string_view Maker() const override { return "Brailcom"; }
    std::string Version() override {
        return "speech-dispatcher " + std::to_string(LIBSPEECHD_MAJOR_VERSION) + '.' +
               std::to_string(LIBSPEECHD_MINOR_VERSION) + '.' +
               std::to_string(LIBSPEECHD_MICRO_VERSION);
    }
    std::vector<VoiceMode> Modes(Listing listing) override;
    // The server's configuration and its modules' programs, where its voices come from.
    ModeSources Sources() override {
        const std::string config =
            Environment("XDG_CONFIG_HOME", (Environment("HOME", "") + "/.config").c_str()) +
            "/speech-dispatcher";
        return {{"XDG_CONFIG_HOME", "HOME", "SPEECHD_ADDRESS"},
                {"/etc/speech-dispatcher", config, "/usr/lib/speech-dispatcher-modules"},
                {"/etc/speech-dispatcher", config, "/usr/lib/speech-dispatcher-modules"}};
    }
    bool SpeaksItself() const override { return true; }
    std::unique_ptr<Utterance> Speak(const std::u16string& text, const VoiceChoice& voice,
                                     std::int64_t) override {
        return std::make_unique<DispatcherUtterance>(text, voice);
    }

private:
    // With the lock held; the listing before is over.
    void StartListing(bool startServer);

    std::mutex mutex_;
    std::condition_variable listed_;
    // A listing has begun, and whether it may start the server.
    bool begun_ = false;
    bool mayStart_ = false;
    bool done_ = false;
    // The server was reached.
    bool reached_ = false;
    std::vector<VoiceMode> modes_;
    std::thread listing_;
};

void SpeechDispatcherEngine::StartListing(bool startServer) {
    if (listing_.joinable()) {
        listing_.join();
    }
    begun_ = true;
    mayStart_ = startServer;
    done_ = false;
    listing_ = std::thread([this, startServer] {
        std::optional<std::vector<VoiceMode>> modes = ListVoices(startServer);
        {
            std::lock_guard done(mutex_);
            reached_ = modes.has_value();
            if (modes) {
                modes_ = std::move(*modes);
            }
            done_ = true;
        }
        listed_.notify_all();
        if (modes) {
            ModesChanged();
        }
    });
}

std::vector<VoiceMode> SpeechDispatcherEngine::Modes(Listing listing) {
    std::unique_lock lock(mutex_);
    if (!begun_) {
        // At once, only a server that runs already is asked: none is started for a listing
        // that the user may never need.
        StartListing(listing == Listing::Whole);
    }
    if (listing == Listing::Whole) {
        listed_.wait_for(lock, kLongestListing, [this] { return done_; });
        if (!reached_ && !mayStart_) {
            StartListing(true);
            listed_.wait_for(lock, kLongestListing, [this] { return done_; });
        }
    }
    return modes_;
}

} // namespace

std::unique_ptr<VoiceEngine> NewSpeechDispatcherEngine() {
    return std::make_unique<SpeechDispatcherEngine>();
}

} // namespace voices
