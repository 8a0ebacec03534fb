// SPDX-License-Identifier: GPL-3.0-or-later
// The program on recording fakes: the real window made from its definition, driven through its
// widgets, with every message box recorded instead of shown.
#pragma once

#include "FakeAgentControl.h"
#include "FakeModeEnumerator.h"
#include "Form1.h"
#include "RecordingPresenter.h"
#include "com/ComObject.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <optional>

class QAbstractItemView;

// Reaches the window's private references.
struct TForm1Probe {
    static const ComPtr<IAgentCtlCharacterEx>& Character() { return Form1->FCharacter; }
    static const ComPtr<IAgentCtlRequest>& LastRequest() { return Form1->FLastRequest; }
    static const ComPtr<ITTSEnumA>& ModeEnumerator() { return Form1->FTTSEnum; }
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Makes the application and the window; FormCreate runs on the scripted fakes.
    void Start();
    // Closes the window as its close box does and destroys the application.
    void Finish();

    // The user's actions, through the widgets.
    void Click(TButton* button);
    void PickListItem(int row);
    void ClickListItem(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Opens the drop-down list of ComboBox1 from the keyboard and clicks the entry.
    void PickComboEntry(int index);
    // Opens the drop-down list of ComboBox1 from the keyboard; returns the list.
    QAbstractItemView* OpenComboDropDown();
    void TypeIntoCombo(const QString& text);
    void TypeInto(TEdit* edit, const std::string& text);
    void TypeInto(TRichEdit* edit, const std::string& text);
    void ChooseInDialog(std::optional<std::string> answer);

    std::vector<std::string> ListItems() const;
    std::vector<std::string> ComboItems() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string>& Log() { return agent->log; }

    static OleVariant Name(std::u16string text) { return OleVariant(WideString(text)); }

    std::shared_ptr<fake::AgentScript> agent = std::make_shared<fake::AgentScript>();
    std::shared_ptr<fake::ModeScript> modes = std::make_shared<fake::ModeScript>();
    std::optional<fake::FakeAgentRegistration> agentRegistration;
    std::optional<fake::FakeModeEnumeratorRegistration> modeRegistration;
    testing_toolkit::RecordingPresenterScope presenter;
    std::unique_ptr<TApplication> application;
    int exitCode = -1;

private:
    long liveAtStart_ = com::LiveObjects();
};

// The calls the fakes logged, from the first that matches `from` on.
std::vector<std::string> CallsFrom(const std::vector<std::string>& log, const std::string& from);
