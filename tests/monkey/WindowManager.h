// A window manager on the virtual display for as long as this object lives, when
// FAMILIAR_MONKEY_WM names one (openbox): the main window then gets a frame to fit, and
// activation and moves go through the manager as on a desktop.
#pragma once

#include <QProcess>

#include <string>

class WindowManager {
public:
    WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager();

    // The manager's name, or empty when none runs.
    const std::string& Name() const { return name_; }

private:
    QProcess process_;
    std::string name_;
};
