// SPDX-License-Identifier: GPL-3.0-or-later
// Festival, through its C++ library: the voices installed in its voice folders as modes, and a
// piece of text synthesized into a sink with its words and phones from the utterance's Token,
// Word and Segment relations. Festival's state is global and bound to the thread that set it up:
// every Festival call is made in Synthesize, which runs on this engine's one synthesis thread.
// The voices are listed from the folders alone, without Festival.
#include "voices/LeadTrimmer.h"
#include "voices/ModeGuid.h"
#include "voices/PhoneViseme.h"
#include "voices/VoiceEngine.h"

#include <festival/festival.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace voices {
namespace {

constexpr char kName[] = "festival";
// Where Debian's voice packages install them: a folder for each language, holding a folder for
// each voice with its definition in festvox/VOICE.scm.
constexpr char kVoiceFolder[] = "/usr/share/festival/voices";
// Its heap, in cells: an utterance's structures must fit whole, and a part of this many
// characters fits with room to spare even when every word is spelled out; a part that does not
// fit is said in halves.
constexpr int kHeapCells = 1000000;
constexpr std::size_t kLongestPart = 160;
constexpr std::size_t kShortestPart = 8;

struct Language {
    std::string_view folder;
    std::string_view tag;
    std::string_view name;
};

constexpr std::array<Language, 10> kLanguages{{
    {"us", "en-US", "English, US"},
    {"english", "en-GB", "English, GB"},
    {"russian", "ru", "Russian"},
    {"spanish", "es", "Spanish"},
    {"czech", "cs", "Czech"},
    {"finnish", "fi", "Finnish"},
    {"italian", "it", "Italian"},
    {"catalan", "ca", "Catalan"},
    {"welsh", "cy", "Welsh"},
    {"german", "de", "German"},
}};

// The folder's entries that are folders, in name order.
std::vector<std::string> Folders(const std::string& path) {
    std::vector<std::string> names;
    DIR* folder = opendir(path.c_str());
    if (!folder) {
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (name[0] != '.' && stat((path + '/' + name).c_str(), &status) == 0 &&
            S_ISDIR(status.st_mode)) {
            names.push_back(name);
        }
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// Festival names a voice's function after its folder; anything else could not be a name.
bool PlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// `text` as a Scheme string, its quotes and backslashes escaped: Festival reads it as text only.
std::string SchemeString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

std::int64_t ToSample(float seconds, int rate) {
    return static_cast<std::int64_t>(static_cast<double>(seconds) * rate);
}

// When the first sound of `word` starts, in seconds; below 0 when it has none.
float WordStart(const EST_Item* word) {
    const EST_Item* syllable = daughter1(as(word, "SylStructure"));
    const EST_Item* segment = as(daughter1(syllable), "Segment");
    if (!segment) {
        return -1;
    }
    const EST_Item* previous = iprev(segment);
    return previous ? previous->F("end") : 0;
}

// Word marks from the tokens: each is found in the piece's text by its name, from where the
// previous one ended, and starts with its first sounding word.
void MarkWords(EST_Utterance& utterance, const EngineText& text, std::int64_t base, int rate,
               SynthesisSink& sink) {
    EST_Relation* tokens = utterance.relation("Token", 0);
    std::size_t from = 0;
    for (EST_Item* token = tokens ? tokens->head() : nullptr; token; token = inext(token)) {
        const EST_String name = token->name();
        const std::string_view spelled(name.str(), static_cast<std::size_t>(name.length()));
        const std::size_t at = spelled.empty() ? std::string::npos : text.utf8.find(spelled, from);
        if (at == std::string::npos) {
            continue;
        }
        from = at + spelled.size();
        for (const EST_Item* word = daughter1(token); word; word = inext(word)) {
            const float start = WordStart(word);
            if (start >= 0) {
                sink.Word(
                    {base + ToSample(start, rate), text.offsetOfByte[at], text.offsetOfByte[from]});
                break;
            }
        }
    }
}

void MarkPhones(EST_Utterance& utterance, std::int64_t base, int rate, SynthesisSink& sink) {
    EST_Relation* segments = utterance.relation("Segment", 0);
    float start = 0;
    for (EST_Item* segment = segments ? segments->head() : nullptr; segment;
         segment = inext(segment)) {
        const EST_String name = segment->name();
        sink.Phone(
            {base + ToSample(start, rate),
             PhoneViseme(std::string_view(name.str(), static_cast<std::size_t>(name.length())))});
        start = segment->F("end", start);
    }
}

class FestivalEngine final : public VoiceEngine {
public:
    std::string_view Name() const override { return kName; }
    std::string_view Maker() const override { return "University of Edinburgh"; }
    std::string Version() override { return std::string("Festival ") + festival_version; }
    std::vector<VoiceMode> Modes(Listing) override;
    ModeSources Sources() override { return {{}, {kVoiceFolder}, {kVoiceFolder}}; }
    int SampleRate(const VoiceChoice& voice) override;
    bool Synthesize(std::u16string_view text, const TextPiece& piece, const VoiceChoice& voice,
                    SinkWriter& out) override;

private:
    // On the synthesis thread.
    bool Select(const std::string& voiceId);
    bool SynthesizePart(std::u16string_view text, const TextPiece& part, const VoiceChoice& voice,
                        SinkWriter& out);
    // The part, or, when Festival cannot hold it, its halves.
    void SayPart(std::u16string_view text, const TextPiece& part, const VoiceChoice& voice,
                 SinkWriter& out);

    bool initialized_ = false;
    std::string selected_;
    // Each voice's rate once it has spoken, for the output to be taken before it speaks again.
    std::mutex ratesMutex_;
    std::map<std::string, int> rates_;
};

std::vector<VoiceMode> FestivalEngine::Modes(Listing) {
    std::vector<VoiceMode> modes;
    for (const Language& language : kLanguages) {
        const std::string folder = std::string(kVoiceFolder) + '/' + std::string(language.folder);
        for (const std::string& voice : Folders(folder)) {
            struct stat status {};
            const std::string definition = folder + '/' + voice + "/festvox/" + voice + ".scm";
            if (PlainName(voice) && stat(definition.c_str(), &status) == 0) {
                modes.push_back({ModeGuid(kName, voice), kName, voice,
                                 std::string(language.name) + " \u2014 " + voice + " (Festival)",
                                 std::string(language.tag)});
            }
        }
    }
    return modes;
}

int FestivalEngine::SampleRate(const VoiceChoice& voice) {
    std::lock_guard lock(ratesMutex_);
    const auto known = rates_.find(voice.voiceId);
    return known == rates_.end() ? 0 : known->second;
}

bool FestivalEngine::Select(const std::string& voiceId) {
    if (!initialized_) {
        initialized_ = true;
        festival_initialize(1, kHeapCells);
    }
    if (voiceId == selected_) {
        return true;
    }
    selected_.clear();
    if (!PlainName(voiceId) || !festival_eval_command(("(voice_" + voiceId + ")").c_str())) {
        return false;
    }
    selected_ = voiceId;
    return true;
}

bool FestivalEngine::Synthesize(std::u16string_view text, const TextPiece& piece,
                                const VoiceChoice& voice, SinkWriter& out) {
    if (!Select(voice.voiceId)) {
        return false;
    }
    const std::u16string_view whole = text.substr(piece.begin, piece.end - piece.begin);
    for (const TextPiece& part : SplitIntoPieces(whole, kLongestPart)) {
        if (out.Sink().Cancelled()) {
            break;
        }
        SayPart(text, {piece.begin + part.begin, piece.begin + part.end}, voice, out);
    }
    return true;
}

void FestivalEngine::SayPart(std::u16string_view text, const TextPiece& part,
                             const VoiceChoice& voice, SinkWriter& out) {
    const std::size_t length = part.end - part.begin;
    if (SynthesizePart(text, part, voice, out) || length < kShortestPart) {
        return;
    }
    const std::u16string_view whole = text.substr(part.begin, length);
    for (const TextPiece& half : SplitIntoPieces(whole, (length + 1) / 2)) {
        SayPart(text, {part.begin + half.begin, part.begin + half.end}, voice, out);
    }
}

bool FestivalEngine::SynthesizePart(std::u16string_view text, const TextPiece& piece,
                                    const VoiceChoice& voice, SinkWriter& out) {
    const EngineText engineText = ToEngineText(text, piece);
    // A Text utterance reads its text as text: no mode of Festival's that reads markup is on.
    const std::string command = "(set! familiar_utterance (utt.synth (Utterance Text " +
                                SchemeString(engineText.utf8) + ")))";
    if (!festival_eval_command(command.c_str()) ||
        !festival_eval_command("(set! familiar_wave (utt.wave familiar_utterance))")) {
        return false;
    }
    const LISP made = siod_get_lval("familiar_utterance", nullptr);
    const LISP sound = siod_get_lval("familiar_wave", nullptr);
    if (!utterance_p(made) || !wave_p(sound)) {
        return false;
    }
    EST_Utterance* spoken = ::utterance(made);
    EST_Wave* wave = ::wave(sound);
    if (wave->num_channels() != 1 || wave->sample_rate() <= 0) {
        return false;
    }
    const int rate = wave->sample_rate();
    {
        std::lock_guard lock(ratesMutex_);
        rates_[voice.voiceId] = rate;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(wave->num_samples()));
    if (!samples.empty()) {
        wave->copy_channel(0, samples.data());
    }
    // The first part of a text drops the voice's leading pause.
    LeadTrimmer lead(rate, out.Written() == 0);
    const auto passed = lead.Pass(samples);
    if (lead.InLead()) {
        return true;
    }
    out.Begin(rate);
    const std::int64_t base = out.Written() - lead.Dropped();
    MarkWords(*spoken, engineText, base, rate, out.Sink());
    MarkPhones(*spoken, base, rate, out.Sink());
    out.Append(passed);
    return true;
}

} // namespace

std::unique_ptr<VoiceEngine> NewFestivalEngine() {
    return std::make_unique<FestivalEngine>();
}

} // namespace voices
