// SPDX-License-Identifier: GPL-3.0-or-later
// The speech modes of the installed engines in ComboBox1, and applying the one picked.
#include "Form1.h"
#include "com/ClassRegistry.h"

#include <cstring>

void TForm1::FillSpeechModes() {
    CoCreateInstance(CLSID_TTSEnumerator, nullptr, CLSCTX_ALL, ITTSEnumA::iid, FTTSEnum.PutVoid());
    if (!FTTSEnum) {
        return;
    }
    FTTSEnum->Reset();
    TTSMODEINFOA mode{};
    ULONG fetched = 0;
    FTTSEnum->Next(1, &mode, &fetched);
    while (fetched > 0) {
        ComboBox1->Items().Add(
            std::string(mode.szModeName, strnlen(mode.szModeName, TTSI_NAMELEN)));
        fetched = 0;
        FTTSEnum->Next(1, &mode, &fetched);
    }
}

void TForm1::ComboBox1Change(TObject*) {
    try {
        CoCreateInstance(CLSID_TTSEnumerator, nullptr, CLSCTX_ALL, ITTSEnumA::iid,
                         FTTSEnum.PutVoid());
        if (!FTTSEnum) {
            return;
        }
        FTTSEnum->Reset();
        const int index = ComboBox1->ItemIndex();
        if (index == -1) {
            return;
        }
        FTTSEnum->Skip(static_cast<ULONG>(index));
        TTSMODEINFOA mode{};
        ULONG fetched = 0;
        FTTSEnum->Next(1, &mode, &fetched);
        if (fetched == 0) {
            return;
        }
        std::u16string modeId;
        StringFromCLSID(mode.gModeID, modeId);
        TAgent::SetTTSModeID(FCharacter, WideString(modeId));
    } catch (...) {
        // A mode that cannot be applied leaves the old one; there is nothing to tell the user.
    }
}
