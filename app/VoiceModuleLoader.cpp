// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoiceModuleLoader.h"

#include "translation/Tr.h"
#include "voices/VoiceModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

using translation::Filled;
using translation::Tr;

namespace {

bool Same(const std::vector<TTSMODEINFOA>& a, const std::vector<TTSMODEINFOA>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TTSMODEINFOA)) == 0);
}

} // namespace

std::string VoiceModuleLoader::BesideProgram() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        return {};
    }
    return (program.parent_path() / FAMILIAR_VOICE_MODULE).lexically_normal().string();
}

VoiceModuleLoader::VoiceModuleLoader(std::string path, ModeCacheFile cache)
    : path_(std::move(path)), cache_(std::move(cache)), ready_(listed_.get_future().share()) {}

VoiceModuleLoader::~VoiceModuleLoader() {
    // First: the opening ahead may start the check.
    if (ahead_.joinable()) {
        ahead_.join();
    }
    if (checking_.joinable()) {
        checking_.join();
    }
}

void VoiceModuleLoader::ListModes() {
    if (std::optional<std::vector<TTSMODEINFOA>> kept =
            path_.empty() ? std::nullopt : cache_.Read(path_)) {
        modes_ = std::move(*kept);
        fromCache_ = true;
    } else {
        std::call_once(opening_, [this] { Open(); });
        if (voices::VoiceModule* module = module_.load()) {
            // Start-up waits for this list: only what the engines have at once. The whole list
            // (a server's voices too) is made when the module is first needed, as after a
            // start from the cache.
            modes_ = module->ModeRecords(false);
            cache_.Write(path_, module->ListedFrom(), modes_);
        }
    }
    listed_.set_value();
}

void VoiceModuleLoader::Open() const {
    // Never closed: its engines' threads and statics live until the process ends.
    void* handle = path_.empty() ? nullptr : dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        handle
            ? reinterpret_cast<voices::VoiceModuleEntry>(dlsym(handle, voices::kVoiceModuleEntry))
            : nullptr;
    opened_ = true;
    if (entry) {
        module_ = entry();
        return;
    }
    const char* why = dlerror();
    const std::string said = Filled(
        Tr("familiar", "familiar: the voices module is not loaded (%1): there are no speech "
                       "modes, and speech is silent."),
        why ? QString::fromLocal8Bit(why) : Tr("familiar", "the program's path is not found"));
    std::fprintf(stderr, "%s\n", said.c_str());
}

voices::VoiceModule* VoiceModuleLoader::Module() const {
    ready_.wait();
    std::call_once(opening_, [this] {
        Open();
        if (fromCache_ && !module_.load()) {
            // The kept modes cannot be spoken: the next start lists them from the module.
            cache_.Forget();
        }
    });
    std::call_once(checkingOnce_, [this] {
        // Listing reads every voice file and may start a server: not on the thread that asked
        // for a sound.
        if (voices::VoiceModule* module = module_.load()) {
            checking_ = std::thread([this, module] { Keep(*module, modes_); });
        }
    });
    return module_;
}

void VoiceModuleLoader::OpenAhead() const {
    std::call_once(openingAhead_, [this] { ahead_ = std::thread([this] { Module(); }); });
}

void VoiceModuleLoader::Keep(voices::VoiceModule& module,
                             const std::vector<TTSMODEINFOA>& shown) const {
    const std::vector<TTSMODEINFOA> listed = module.ModeRecords(true);
    if (!Same(listed, shown)) {
        cache_.Write(path_, module.ListedFrom(), listed);
    }
}

const std::vector<TTSMODEINFOA>& VoiceModuleLoader::ModeRecords() const {
    ready_.wait();
    return modes_;
}

bool VoiceModuleLoader::Opened() const {
    return opened_;
}
