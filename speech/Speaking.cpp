// SPDX-License-Identifier: GPL-3.0-or-later
// Speaking the text typed into RichEdit1.
#include "Form1.h"
#include "text/CodePage.h"

void TForm1::Button3Click(TObject*) {
    const OleVariant url{WideString(u"")};
    const std::string text = RichEdit1->Text();
    const OleVariant spoken{WideString(ToWide(text))};
    FLastRequest = TAgent::Speak(FCharacter, spoken, url);
}
