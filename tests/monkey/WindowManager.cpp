#include "WindowManager.h"

#include <QThread>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

WindowManager::WindowManager() {
    const char* name = std::getenv("FAMILIAR_MONKEY_WM");
    if (!name || !*name) {
        return;
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The manager finds its theme in the system's data folders, which the test hides from the
    // program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_DATA_HOME");
    environment.remove("XDG_DATA_DIRS");
    process_.setProcessEnvironment(environment);
    process_.start(name, {});
    if (!process_.waitForStarted(5000)) {
        throw std::runtime_error(std::string("cannot start the window manager ") + name);
    }
    name_ = name;
    // The manager takes the display over after it has started; there is no signal to wait for.
    QThread::msleep(500);
}

WindowManager::~WindowManager() {
    if (name_.empty()) {
        return;
    }
    if (process_.waitForFinished(0)) {
        std::cerr << "monkey: the window manager " << name_ << " ended during the run, "
                  << (process_.exitStatus() == QProcess::CrashExit ? "crashed" : "exit code ")
                  << process_.exitCode() << std::endl;
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}
