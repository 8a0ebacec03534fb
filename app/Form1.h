// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its controls, the state the character and speech handlers share, and the
// handlers the window definition binds by name.
#pragma once

#include "agent/TAgent.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/RichEdit.h"
#include "tts/TextToSpeech.h"

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    TAgent* Agent1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* PosX = nullptr;
    TEdit* PosY = nullptr;
    TLabel* X = nullptr;
    TLabel* Y = nullptr;
    TButton* Button2 = nullptr;
    TListBox* ListBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TRichEdit* RichEdit1 = nullptr;
    TButton* Button3 = nullptr;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ListBox1Click(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void Button3Click(TObject* Sender);

    // The character the window acts on, for the bus to act on the same one.
    const ComPtr<IAgentCtlCharacterEx>& ShownCharacter() const { return FCharacter; }

protected:
    void DeclareMembers(FormMembers& members) override;

private:
    friend void FillAnimationList();
    friend struct TForm1Probe;

    void LoadAndShowCharacter(const std::string& loadKey);
    void FillSpeechModes();

    ComPtr<IAgentCtlRequest> FLastRequest;
    ComPtr<IAgentCtlCharacterEx> FCharacter;
    ComPtr<ITTSEnumA> FTTSEnum;
};

// The one main window, set from the moment the window object exists.
extern TForm1* Form1;

// Rebuilds ListBox1 from the animation names of Form1's character.
void FillAnimationList();
