// SPDX-License-Identifier: GPL-3.0-or-later
// Random user actions on the running program: clicks anywhere in the window, picks and keys in
// the lists, coordinates and moves, speech modes, speaking, opening good and broken files, and
// dragging the character, with the event loop pumped in between.
#pragma once

#include "CharacterFileSet.h"
#include "Dice.h"
#include "RecordingPresenter.h"
#include "Watchdog.h"

#include <QPoint>
#include <QTest>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

class Monkey {
public:
    // `trace`: every action is printed as it starts.
    Monkey(bool trace, Dice& dice, Watchdog& watchdog, testing_toolkit::PresenterRecord& presenter,
           const CharacterFileSet& files);

    // Acts until `actions` are done or `timeLimit` is up.
    void Run(int actions, std::chrono::milliseconds timeLimit);
    // Lets the program run for `milliseconds` of real time.
    void Pump(int milliseconds);
    // Runs `work` on a thread of its own while the events go on, so that the monkey's own file
    // writing is not counted as the window failing to answer.
    void Beside(const std::function<void()>& work);
    // Says what comes next to the watchdog, and to the log when tracing.
    void Announce(const std::string& doing);
    // Has the character say a word in a voice of each engine the list offers, picked as a user
    // picks one, each until its balloon has shown and gone: each engine then holds what it keeps
    // for as long as the program runs.
    void SpeakWithEveryEngine();

    // How many actions of each kind ran.
    const std::map<std::string, int>& Counts() const { return counts_; }
    // Opens that were expected to be refused and were not, and good opens that failed.
    const std::vector<std::string>& Surprises() const { return surprises_; }

private:
    struct Action {
        std::string kind;
        int weight;
        std::function<void()> run;
    };

    void ClickAnywhere();
    void TurnWheelAnywhere();
    void PickListItem();
    void PressListKeys();
    void MoveCharacter();
    void PickSpeechMode();
    void TypeSpeechMode();
    void Speak();
    // A paste of up to a mebibyte into the text box, with spaces or with none.
    void PasteLongText();
    // «Читать текст» pressed again and again, faster than any speech ends.
    void SpeakRapidly();
    // `keyboard`: the button is pressed with Space, as a user does while the mouse is busy.
    void OpenFile(bool keyboard);
    void DragCharacterWindow();
    // Opens the file that is changed in place, lets it play, then replaces or cuts it.
    void ChangeShownFile();
    void PressKeysInWindow();
    void ResizeWindow();
    void Rest();
    // Lets the program run until `holds`, or a minute.
    void WaitFor(const std::function<bool()>& holds);

    void EnterCoordinate(QWidget* edit);
    void Press(QWidget* button, bool keyboard = false);
    // Pointer positions are screen positions; the window under them gets the event.
    void MouseAt(QWidget* window, QPoint global, QTest::MouseAction action, Qt::MouseButton button);

    const bool trace_;
    Dice& dice_;
    Watchdog& watchdog_;
    testing_toolkit::PresenterRecord& presenter_;
    const CharacterFileSet& files_;
    std::vector<Action> actions_;
    std::map<std::string, int> counts_;
    std::vector<std::string> surprises_;
    int step_ = 0;
};
