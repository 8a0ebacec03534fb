// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "CharacterId.h"
#include "Form1.h"
#include "StartupPrefetch.h"
#include "agent/TAgent.h"
#include "com/Apartment.h"
#include "translation/Catalog.h"

#include <malloc.h>

Program::OwnMappings::OwnMappings() {
    mallopt(M_MMAP_THRESHOLD, kBytes);
}

Program::Program(int& argc, char** argv, const std::string& voiceModule)
    : prefetch_(std::make_unique<StartupPrefetch>(kDefaultCharacterFile)),
      application_(argc, argv) {
    // Messages follow the user's locale, the voices module's too, which the listing may say on
    // its thread; the window's captions are Russian.
    translation::InstallCatalog();
    prefetch_->ListVoices(voiceModule, ModeCacheFile(ModeCacheFile::UserFolder()));
    typing_.emplace(prefetch_->Voices());
    // A failure is not reported; the window still opens, and only then is COM left alone at
    // the end.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // Quit on the tray closes the main window, as its close box does.
    classes_.emplace(*prefetch_, [] {
        if (Form1) {
            Form1->Close();
        }
    });
    RegisterAgentComponent();
}

Program::~Program() {
    bus_.reset();
    classes_.reset();
    if (comInitialized_) {
        CoUninitialize();
    }
}

void Program::CreateMainWindow() {
    Application->CreateForm(Form1);
}

void Program::OfferOnSessionBus() {
    if (!Form1) {
        return;
    }
    bus_.emplace(bus::ShownCharacter{Form1->Agent1->ControlUnknown(), kCharacterId.Str(),
                                     [] { return Form1 ? Form1->ShownCharacter() : nullptr; }});
}

int Program::Run() {
    const int code = Application->Run();
    bus_.reset();
    return code;
}
