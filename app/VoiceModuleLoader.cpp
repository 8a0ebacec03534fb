#include "VoiceModuleLoader.h"

#include "voices/VoiceModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string VoiceModuleLoader::BesideProgram() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        return {};
    }
    return (program.parent_path() / FAMILIAR_VOICE_MODULE).lexically_normal().string();
}

VoiceModuleLoader::VoiceModuleLoader() : ready_(loaded_.get_future().share()) {}

void VoiceModuleLoader::Load(const std::string& path) {
    // Never closed: its engines' threads and statics live until the process ends.
    void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        handle
            ? reinterpret_cast<voices::VoiceModuleEntry>(dlsym(handle, voices::kVoiceModuleEntry))
            : nullptr;
    if (entry) {
        module_ = entry();
        modes_ = module_->ModeRecords();
    } else {
        const char* why = dlerror();
        std::fprintf(stderr,
                     "familiar: модуль голосов не загружен (%s): режимов речи нет, речь "
                     "беззвучна.\n",
                     why ? why : "не найден путь к программе");
    }
    loaded_.set_value();
}

voices::VoiceModule* VoiceModuleLoader::Module() const {
    ready_.wait();
    return module_;
}

const std::vector<TTSMODEINFOA>& VoiceModuleLoader::ModeRecords() const {
    ready_.wait();
    return modes_;
}
