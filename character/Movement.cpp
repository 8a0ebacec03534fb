// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the character to the coordinates typed into PosX and PosY.
#include "Form1.h"
#include "toolkit/IntegerText.h"

void TForm1::Button2Click(TObject*) {
    const OleVariant lastRequest = OleVariant::Dispatch(FLastRequest.Get());
    TAgent::Stop(FCharacter, lastRequest);
    const OleVariant speed(1);
    const std::int32_t y = StrToInt(PosY->Text());
    const std::int32_t x = StrToInt(PosX->Text());
    // Narrowed to the low 16 bits, read as signed: 40000 arrives as -25536.
    FLastRequest = TAgent::MoveTo(FCharacter, static_cast<SHORT>(x), static_cast<SHORT>(y), speed);
}
