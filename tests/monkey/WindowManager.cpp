#include "WindowManager.h"

#include <QThread>

#include <cstdlib>
#include <stdexcept>

WindowManager::WindowManager() {
    const char* name = std::getenv("FAMILIAR_MONKEY_WM");
    if (!name || !*name) {
        return;
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(name, {});
    if (!process_.waitForStarted(5000)) {
        throw std::runtime_error(std::string("cannot start the window manager ") + name);
    }
    name_ = name;
    // The manager takes the display over after it has started; there is no signal to wait for.
    QThread::msleep(500);
}

WindowManager::~WindowManager() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }
}
