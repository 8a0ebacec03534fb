// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the default character at start-up, opening another one, and unloading on close.
#include "CharacterId.h"
#include "Form1.h"
#include "text/CodePage.h"
#include "toolkit/InterfaceCast.h"

void TForm1::FormCreate(TObject*) {
    LoadAndShowCharacter(kDefaultCharacterFile);
    FillSpeechModes();
}

void TForm1::Button1Click(TObject*) {
    if (!OpenDialog1->Execute()) {
        return;
    }
    if (FCharacter) {
        Agent1->Unload(kCharacterId);
    }
    LoadAndShowCharacter(OpenDialog1->FileName());
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    Agent1->Unload(kCharacterId);
}

void TForm1::LoadAndShowCharacter(const std::string& loadKey) {
    Agent1->Load(kCharacterId, OleVariant(WideString(ToWide(loadKey))));
    const ComPtr<IAgentCtlCharacter> character = Agent1->Character(kCharacterId);
    // A character that does not answer for the extended interface leaves FCharacter empty.
    FCharacter = nullptr;
    FCharacter = InterfaceCast<IAgentCtlCharacterEx>(character);
    FillAnimationList();
    FLastRequest = TAgent::Show(FCharacter, OleVariant(0));
}
