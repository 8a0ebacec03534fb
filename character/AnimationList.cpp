// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the character's animations, and playing the one the user picks.
#include "Form1.h"
#include "com/EnumVariant.h"
#include "text/CodePage.h"
#include "toolkit/InterfaceCast.h"
#include "toolkit/VariantText.h"

void FillAnimationList() {
    const ComPtr<IAgentCtlAnimationNames> names = TAgent::AnimationNames(Form1->FCharacter);
    const ComPtr<IUnknown> enumObject = TAgent::NewEnum(names);
    const ComPtr<IEnumVARIANT> enumerator = InterfaceCast<IEnumVARIANT>(enumObject);
    enumerator->Reset();
    Form1->ListBox1->Items().Clear();
    OleVariant element;
    for (;;) {
        // A Next that fails writes no count; starting from 0 ends the walk then.
        ULONG fetched = 0;
        enumerator->Next(1, element.Put(), &fetched);
        if (fetched == 0) {
            break;
        }
        const std::string name = VarToStr(element);
        if (!name.empty()) {
            Form1->ListBox1->Items().Add(name);
        }
    }
}

void TForm1::ListBox1Click(TObject*) {
    const OleVariant lastRequest = OleVariant::Dispatch(FLastRequest.Get());
    TAgent::Stop(FCharacter, lastRequest);
    const std::string name = ListBox1->Items().Strings(ListBox1->ItemIndex());
    const WideString animation(ToWide(name));
    FLastRequest = TAgent::Play(FCharacter, animation);
}
