// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng: its voices as modes, and a piece of text synthesized into a sink. The library
// keeps global state and is not thread-safe, so every call goes through one lock here.
#include "voices/ModeGuid.h"
#include "voices/VoiceEngine.h"

#include <espeak-ng/speak_lib.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <mutex>

namespace voices {
namespace {

// The piece being synthesized on this thread, for the library's callback.
struct PieceCall {
    SinkWriter* out;
    const EngineText* text;
    std::int64_t base;
    int sampleRate;
};
thread_local PieceCall* tCall = nullptr;

Viseme EspeakViseme(const char* name) {
    switch (name[0]) {
    case '_':
    case '\0':
        return Viseme::Silence;
    case 'o':
    case 'O':
    case 'u':
    case 'U':
    case 'w':
        return Viseme::Round;
    case 'i':
    case 'I':
    case 'e':
    case 'E':
    case 'j':
    case 'y':
        return Viseme::Narrow;
    default:
        return Viseme::Neutral;
    }
}

std::size_t OffsetOf(const EngineText& text, int codePoint) {
    const auto last = static_cast<int>(text.offsetOfCodePoint.size()) - 1;
    return text.offsetOfCodePoint[static_cast<std::size_t>(std::clamp(codePoint, 0, last))];
}

int OnSynthesized(short* samples, int count, espeak_EVENT* events) {
    PieceCall* call = tCall;
    if (!call) {
        return 0;
    }
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        const std::int64_t at =
            call->base + std::int64_t{e->audio_position} * call->sampleRate / 1000;
        if (e->type == espeakEVENT_WORD) {
            // Positions count code points from 1.
            const int first = e->text_position - 1;
            call->out->Sink().Word({at, OffsetOf(*call->text, first),
                                    OffsetOf(*call->text, first + std::max(e->length, 0))});
        } else if (e->type == espeakEVENT_PHONEME) {
            char name[9] = {};
            std::copy_n(e->id.string, 8, name);
            call->out->Sink().Phone({at, EspeakViseme(name)});
        }
    }
    if (samples && count > 0) {
        call->out->Append({samples, static_cast<std::size_t>(count)});
    }
    return call->out->Sink().Cancelled() ? 1 : 0;
}

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.pop_back();
    }
    return s;
}

// A language tag as espeak-ng matches it ("en-us"), or empty when it is not a plain tag:
// the library reads other syntax in the name (a '+' names a variant file to load).
std::string LanguageName(const std::string& tag) {
    std::string name;
    for (const char c : tag) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80) {
            name.push_back(static_cast<char>(std::tolower(u)));
        } else if (c == '-' || c == '_') {
            name.push_back('-');
        } else {
            return {};
        }
    }
    return name.size() <= 35 ? name : std::string();
}

constexpr char kName[] = "espeak-ng";

class EspeakEngine final : public VoiceEngine {
public:
    EspeakEngine();
    ~EspeakEngine() override;
    EspeakEngine(const EspeakEngine&) = delete;
    EspeakEngine& operator=(const EspeakEngine&) = delete;

    std::string_view Name() const override { return kName; }
    std::string_view Maker() const override { return "eSpeak NG contributors"; }
    std::string Version() override { return version_; }
    std::vector<VoiceMode> Modes(Listing) override { return modes_; }
    ModeSources Sources() override;
    bool ChoosesByLanguage() const override { return sampleRate_ > 0; }
    int SampleRate(const VoiceChoice&) override { return sampleRate_; }
    // The text is plain text: no markup of any kind is switched on. False when no voice could
    // be chosen for `voice` (nor the English fallback for a language).
    bool Synthesize(std::u16string_view text, const TextPiece& piece, const VoiceChoice& voice,
                    SinkWriter& out) override;

private:
    bool Select(const VoiceChoice& voice);

    std::mutex mutex_;
    int sampleRate_ = 0;
    std::vector<VoiceMode> modes_;
    std::string version_;
    // The choice that espeak-ng is set to now, as "voice|language".
    std::string selected_;
};

EspeakEngine::EspeakEngine() {
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                          espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        return;
    }
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (std::size_t i = 0; list && list[i]; ++i) {
        const espeak_VOICE& v = *list[i];
        if (!v.identifier || !v.name) {
            continue;
        }
        // The language list is pairs of a priority byte and a name; the first is the main one.
        const std::string language = v.languages && v.languages[0] ? v.languages + 1 : "";
        modes_.push_back({ModeGuid(kName, v.identifier), kName, v.identifier,
                          Trimmed(v.name) + " (espeak-ng)", language});
    }
    if (modes_.empty()) {
        espeak_Terminate();
        return;
    }
    espeak_SetSynthCallback(OnSynthesized);
    version_ = std::string("espeak-ng ") + Trimmed(espeak_Info(nullptr));
    sampleRate_ = rate;
}

EspeakEngine::~EspeakEngine() {
    if (sampleRate_ > 0) {
        espeak_Terminate();
    }
}

bool EspeakEngine::Select(const VoiceChoice& voice) {
    const std::string key = voice.voiceId + "|" + voice.languageTag;
    if (key == selected_) {
        return true;
    }
    selected_.clear();
    bool chosen = false;
    if (!voice.voiceId.empty()) {
        chosen = espeak_SetVoiceByName(voice.voiceId.c_str()) == EE_OK;
    } else {
        for (const std::string& language : {LanguageName(voice.languageTag), std::string("en")}) {
            espeak_VOICE wanted{};
            wanted.languages = language.c_str();
            if (!language.empty() && espeak_SetVoiceByProperties(&wanted) == EE_OK) {
                chosen = true;
                break;
            }
        }
    }
    if (chosen) {
        selected_ = key;
    }
    return chosen;
}

bool EspeakEngine::Synthesize(std::u16string_view text, const TextPiece& piece,
                              const VoiceChoice& voice, SinkWriter& out) {
    if (sampleRate_ <= 0) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (!Select(voice)) {
        return false;
    }
    const EngineText engineText = ToEngineText(text, piece, Symbols::Apart);
    out.Begin(sampleRate_);
    PieceCall call{&out, &engineText, out.Written(), sampleRate_};
    tCall = &call;
    espeak_Synth(engineText.utf8.c_str(), engineText.utf8.size() + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, nullptr);
    tCall = nullptr;
    return true;
}

ModeSources EspeakEngine::Sources() {
    ModeSources sources;
    // espeak-ng takes the first folder of these that is there, else the one it was built with;
    // which of them are there says whether it would still take the one it took.
    sources.environment = {"ESPEAK_DATA_PATH", "HOME"};
    if (const char* path = std::getenv("ESPEAK_DATA_PATH")) {
        sources.paths.push_back(std::string(path) + "/espeak-ng-data");
        sources.paths.push_back(path);
    }
    if (const char* home = std::getenv("HOME")) {
        sources.paths.push_back(std::string(home) + "/espeak-ng-data");
    }
    const char* data = nullptr;
    espeak_Info(&data);
    if (data && data[0]) {
        // The voices and languages it lists, and the phonemes its version reads.
        const std::string folder = data;
        sources.paths.push_back(folder);
        sources.paths.push_back(folder + "/phondata");
        sources.trees = {folder + "/voices", folder + "/lang"};
    }
    // The library it loaded: the records carry its version.
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&espeak_Info), &library) && library.dli_fname) {
        sources.paths.push_back(library.dli_fname);
    }
    return sources;
}

} // namespace

std::unique_ptr<VoiceEngine> NewEspeakEngine() {
    return std::make_unique<EspeakEngine>();
}

} // namespace voices
