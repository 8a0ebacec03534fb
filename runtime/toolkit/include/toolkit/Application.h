// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: its title, its forms, the message loop and the failure reports.
#pragma once

#include "toolkit/Form.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QApplication;
class QEventLoop;

class TApplication {
public:
    // Makes the Qt application unless one exists, sets the locale from the environment and
    // becomes the global Application.
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // The executable's file name without folder or extension, unless set.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Makes a form: `reference` designates it before its definition is read, then OnCreate runs
    // (a failure there is reported and creation goes on). When the window itself cannot be made,
    // `reference` goes back to null, the "Application Error" box reports it and Run returns 1.
    // The first form made becomes the main form.
    template <class F, class... Args> void CreateForm(F*& reference, Args&&... args);
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the loop until it closes, then destroys the forms: 0.
    // 1 without running the loop when a form could not be made.
    int Run();
    // The common failure report: the message in an error box captioned with the title.
    void ShowException(const std::exception& failure);
    // Handles the events that are waiting, then returns.
    void ProcessMessages();

private:
    friend class TForm;

    void ReportCreationFailure(const std::exception& failure, const std::string& site);
    void AddForm(std::unique_ptr<TForm> form);
    void FormClosed(TForm* form);

    std::unique_ptr<QApplication> ownApplication_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool creationFailed_ = false;
    bool mainFormClosed_ = false;
    QEventLoop* loop_ = nullptr;
};

extern TApplication* Application;

template <class F, class... Args> void TApplication::CreateForm(F*& reference, Args&&... args) {
    if (creationFailed_) {
        return;
    }
    std::unique_ptr<F> form;
    try {
        form = std::make_unique<F>(std::forward<Args>(args)...);
        reference = form.get();
        form->ReadDefinition();
    } catch (const std::exception& failure) {
        const std::string site = form ? form->ReadingSite() : std::string();
        form.reset();
        reference = nullptr;
        ReportCreationFailure(failure, site);
        return;
    }
    form->RunOnCreate();
    AddForm(std::move(form));
}
