// SPDX-License-Identifier: GPL-3.0-or-later
// flite: its built-in English voices as modes, and a piece of text synthesized into a sink.
// Calls are serialized through one lock, as the library keeps shared state.
#include "voices/LeadTrimmer.h"
#include "voices/ModeGuid.h"
#include "voices/PhoneViseme.h"
#include "voices/VoiceEngine.h"

extern "C" {
#include <flite/flite.h>
#include <flite/flite_version.h>
}

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <mutex>
#include <optional>

namespace voices {
namespace {

// Each voice is a library of its own with large tables; it is opened when the voice is first
// used, so that a program that never speaks with flite does not load them at start-up.
struct BuiltInVoice {
    const char* id;
    const char* name;
    const char* library;
    const char* make;
};

constexpr std::array<BuiltInVoice, 5> kVoices{{
    {"kal", "English, US \u2014 kal (flite)", "libflite_cmu_us_kal.so.1", "register_cmu_us_kal"},
    {"kal16", "English, US \u2014 kal16 (flite)", "libflite_cmu_us_kal16.so.1",
     "register_cmu_us_kal16"},
    {"awb", "English, US \u2014 awb (flite)", "libflite_cmu_us_awb.so.1", "register_cmu_us_awb"},
    {"rms", "English, US \u2014 rms (flite)", "libflite_cmu_us_rms.so.1", "register_cmu_us_rms"},
    {"slt", "English, US \u2014 slt (flite)", "libflite_cmu_us_slt.so.1", "register_cmu_us_slt"},
}};

// The voice from its library, or null when the library or its entry point is missing. The
// library stays loaded: the voice lives as long as the program.
cst_voice* OpenVoice(const BuiltInVoice& voice) {
    void* library = dlopen(voice.library, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return nullptr;
    }
    using Register = cst_voice* (*)(const char*);
    const auto make = reinterpret_cast<Register>(dlsym(library, voice.make));
    return make ? make(nullptr) : nullptr;
}

// When the first sound of `word` starts, in seconds; below 0 when it has none (punctuation
// read as a word has no syllables).
float WordStart(const cst_item* word) {
    const cst_item* segment = path_to_item(word, "R:SylStructure.daughter.daughter.R:Segment");
    if (!segment) {
        return -1;
    }
    const cst_item* previous = item_prev(segment);
    return previous ? item_feat_float(previous, "end") : 0;
}

std::int64_t ToSample(float seconds, int rate) {
    return static_cast<std::int64_t>(static_cast<double>(seconds) * rate);
}

// Word marks from the tokens of the utterance: each token is found in the piece's text by its
// name, from where the previous one ended, and starts with its first sounding word.
void MarkWords(const cst_utterance* utterance, const EngineText& text, std::int64_t base, int rate,
               SynthesisSink& sink) {
    std::size_t from = 0;
    for (cst_item* token = relation_head(utt_relation(utterance, "Token")); token;
         token = item_next(token)) {
        const char* name = item_feat_string(token, "name");
        const std::size_t length = name ? std::strlen(name) : 0;
        const std::size_t at = length ? text.utf8.find(name, from, length) : std::string::npos;
        if (at == std::string::npos) {
            continue;
        }
        from = at + length;
        for (const cst_item* word = item_daughter(token); word; word = item_next(word)) {
            const float start = WordStart(word);
            if (start >= 0) {
                sink.Word(
                    {base + ToSample(start, rate), text.offsetOfByte[at], text.offsetOfByte[from]});
                break;
            }
        }
    }
}

void MarkPhones(const cst_utterance* utterance, std::int64_t base, int rate, SynthesisSink& sink) {
    float start = 0;
    for (cst_item* segment = relation_head(utt_relation(utterance, "Segment")); segment;
         segment = item_next(segment)) {
        sink.Phone({base + ToSample(start, rate), PhoneViseme(item_feat_string(segment, "name"))});
        start = item_feat_float(segment, "end");
    }
}

// The piece being synthesized, for flite's streaming callback.
struct StreamCall {
    SinkWriter* out;
    const EngineText* text;
    std::int64_t base;
    // The first piece of a text drops its voice's leading pause.
    bool first;
    std::optional<LeadTrimmer> lead;
    bool marked = false;
};

int OnChunk(const cst_wave* wave, int start, int size, int, cst_audio_streaming_info*,
            StreamCall& call, const cst_utterance* utterance) {
    if (wave->num_channels != 1 || wave->sample_rate <= 0) {
        return CST_AUDIO_STREAM_STOP;
    }
    if (!call.lead) {
        call.lead.emplace(wave->sample_rate, call.first);
        call.out->Begin(wave->sample_rate);
    }
    if (size > 0 && start >= 0 && start + size <= wave->num_samples) {
        const auto passed =
            call.lead->Pass({wave->samples + start, static_cast<std::size_t>(size)});
        if (!call.marked && !call.lead->InLead()) {
            call.marked = true;
            // The utterance's words and sounds are timed before its first samples are made;
            // they are placed once the lead is known.
            const std::int64_t base = call.base - call.lead->Dropped();
            MarkWords(utterance, *call.text, base, wave->sample_rate, call.out->Sink());
            MarkPhones(utterance, base, wave->sample_rate, call.out->Sink());
        }
        call.out->Append(passed);
    }
    return call.out->Sink().Cancelled() ? CST_AUDIO_STREAM_STOP : CST_AUDIO_STREAM_CONT;
}

int OnChunk(const cst_wave* wave, int start, int size, int last,
            cst_audio_streaming_info* streaming) {
    return OnChunk(wave, start, size, last, streaming,
                   *static_cast<StreamCall*>(streaming->userdata), streaming->utt);
}

constexpr char kName[] = "flite";

// Its modes are this fixed list, whatever voice libraries are installed, so the module's file
// stands for them: it lists no sources.
class FliteEngine final : public VoiceEngine {
public:
    FliteEngine();

    std::string_view Name() const override { return kName; }
    std::string_view Maker() const override { return "Carnegie Mellon University"; }
    std::string Version() override { return version_; }
    std::vector<VoiceMode> Modes(Listing) override { return modes_; }
    // A voice id of no flite voice speaks with kal. False when the voice could not be set up.
    bool Synthesize(std::u16string_view text, const TextPiece& piece, const VoiceChoice& voice,
                    SinkWriter& out) override;

private:
    cst_voice* Voice(const std::string& id);

    std::mutex mutex_;
    std::vector<VoiceMode> modes_;
    std::vector<cst_voice*> voices_;
    std::string version_;
};

FliteEngine::FliteEngine() : voices_(kVoices.size(), nullptr) {
    flite_init();
    for (const BuiltInVoice& v : kVoices) {
        modes_.push_back({ModeGuid(kName, v.id), kName, v.id, v.name, "en-US"});
    }
    version_ = std::string("flite ") + FLITE_PROJECT_VERSION;
}

cst_voice* FliteEngine::Voice(const std::string& id) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < kVoices.size(); ++i) {
        if (id == kVoices[i].id) {
            index = i;
        }
    }
    if (!voices_[index]) {
        voices_[index] = OpenVoice(kVoices[index]);
    }
    return voices_[index];
}

bool FliteEngine::Synthesize(std::u16string_view text, const TextPiece& piece,
                             const VoiceChoice& voice, SinkWriter& out) {
    std::lock_guard lock(mutex_);
    cst_voice* flite = Voice(voice.voiceId);
    if (!flite) {
        return false;
    }
    const EngineText engineText = ToEngineText(text, piece);
    StreamCall call{&out, &engineText, out.Written(), out.Written() == 0, std::nullopt};
    cst_audio_streaming_info* streaming = new_audio_streaming_info();
    streaming->asc = OnChunk;
    streaming->userdata = &call;
    flite_feat_set(flite->features, "streaming_info", audio_streaming_info_val(streaming));
    cst_utterance* utterance = flite_synth_text(engineText.utf8.c_str(), flite);
    flite_feat_remove(flite->features, "streaming_info");
    if (utterance && !call.lead) {
        // The voice did not stream: the whole wave at once.
        const cst_wave* wave = utt_wave(utterance);
        if (wave && wave->num_samples > 0) {
            OnChunk(wave, 0, wave->num_samples, 1, nullptr, call, utterance);
        }
    }
    delete_utterance(utterance);
    return true;
}

} // namespace

std::unique_ptr<VoiceEngine> NewFliteEngine() {
    return std::make_unique<FliteEngine>();
}

} // namespace voices
