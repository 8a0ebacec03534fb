// say: a text spoken in a mode into a 16-bit PCM WAV file, through the same synthesis as the
// character's speech. The file is written beside its place and put there only when it is whole.
#include "Commands.h"
#include "Staging.h"
#include "ToolFiles.h"

#include "text/CodePage.h"
#include "voices/SynthesizeToPcm.h"
#include "voices/SystemSpeaker.h"
#include "voices/WaveFile.h"

#include <cstdio>

namespace tools {

// Arguments: --mode GUID, --out FILE.wav, in either order, and the text.
int Say(const Arguments& arguments) {
    std::string mode, out, text;
    bool haveText = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if ((arguments[i] == "--mode" || arguments[i] == "--out") && i + 1 < arguments.size()) {
            (arguments[i] == "--mode" ? mode : out) = arguments[i + 1];
            ++i;
        } else if (!haveText) {
            text = arguments[i];
            haveText = true;
        } else {
            return Fail("Лишний аргумент \"" + arguments[i] +
                        "\": текст передаётся одним аргументом");
        }
    }
    if (mode.empty() || out.empty() || !haveText) {
        return Fail("Нужны --mode GUID, --out ФАЙЛ.wav и текст");
    }
    const std::optional<GUID> id = GUIDFromString(ToWide(mode));
    const auto& catalog = *voices::VoiceCatalog::Installed();
    if (!id || !catalog.Find(*id)) {
        return Fail("Голос " + mode + " не установлен; список голосов: acstool voices");
    }
    const voices::Pcm pcm =
        voices::SynthesizeToPcm(ToWide(text), voices::ChooseVoice(catalog, id, ""));
    if (pcm.samples.empty()) {
        return Fail("В тексте нечего произнести");
    }
    const Expected<std::unique_ptr<Staging>> staging = Staging::Beside(out);
    if (!staging) {
        return Fail("Запись в \"" + out + "\": " + staging.error());
    }
    if (!voices::WriteWaveFile((*staging)->StagedPath(), pcm.sampleRate, pcm.samples)) {
        return Fail("Не удалось записать файл \"" + out + "\"");
    }
    if (const auto placed = (*staging)->PlaceFile(); !placed) {
        return Fail("Запись в \"" + out + "\": " + placed.error());
    }
    if (pcm.cut) {
        std::printf("Текст слишком длинный: записаны первые %d с\n", voices::kMaxPcmSeconds);
    }
    std::printf("%s: %.1f с, %d Гц, слов %zu\n", out.c_str(),
                static_cast<double>(pcm.samples.size()) / pcm.sampleRate, pcm.sampleRate,
                pcm.words.size());
    return 0;
}

} // namespace tools
