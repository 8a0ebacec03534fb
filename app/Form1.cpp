// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form1.h"

#include "translation/Tr.h"

using translation::Tr;

// Builds the main window from the form resource and ties the names in its definition to this
// class. DeclareMembers hands over the control pointers, two accessible names and the event
// handlers; the destructor takes the controls down before it lets go of the COM references. Form1
// is null until the window is made.
TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(":/forms/TFORM1") {}

TForm1::~TForm1() {
    // The controls go first, Agent1 among them; then the references, in their own order.
    DestroyComponents();
    // Left to the language, the members would go in reverse order of declaration, FTTSEnum first;
    // clearing them here releases the request before its character.
    FLastRequest = nullptr;
    FCharacter = nullptr;
    FTTSEnum = nullptr;
}

void TForm1::DeclareMembers(FormMembers& members) {
    members.Control("Agent1", Agent1);
    members.Control("OpenDialog1", OpenDialog1);
    members.Control("Button1", Button1);
    members.Control("PosX", PosX);
    members.Control("PosY", PosY);
    members.Control("X", X);
    members.Control("Y", Y);
    members.Control("Button2", Button2);
    members.Control("ListBox1", ListBox1);
    members.Control("Label1", Label1);
    members.Control("ComboBox1", ComboBox1);
    members.Control("RichEdit1", RichEdit1);
    members.Control("Button3", Button3);
    // The two boxes that no label stands beside, named for screen readers.
    members.AccessibleName("ComboBox1", Tr("familiar", "Voice"));
    members.AccessibleName("RichEdit1", Tr("familiar", "Text to read"));

    // The names must match those in the window definition. The lambdas hold `this`, so they are
    // good only while the form lives.
    members.Handler("FormCreate", [this](TObject* sender) { FormCreate(sender); });
    members.CloseHandler(
        "FormClose", [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); });
    members.Handler("Button1Click", [this](TObject* sender) { Button1Click(sender); });
    members.Handler("Button2Click", [this](TObject* sender) { Button2Click(sender); });
    members.Handler("ListBox1Click", [this](TObject* sender) { ListBox1Click(sender); });
    members.Handler("ComboBox1Change", [this](TObject* sender) { ComboBox1Change(sender); });
    members.Handler("Button3Click", [this](TObject* sender) { Button3Click(sender); });
}
