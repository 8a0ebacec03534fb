// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window's thread goes without handling an event while a character is opened from
// slow storage: the longest time between the ticks of a 1 ms timer on that thread, during the
// engine's Load of the file, against the same file read on that thread, as the Load did before
// it read on a thread of its own. Run it under SlowReads (LD_PRELOAD, FAMILIAR_SLOW_READ_MS) to
// make the storage slow. Usage: SlowOpenProbe [FILE], Genie by default. Needs a display (Xvfb)
// or QT_QPA_PLATFORM=offscreen.
#include "Figures.h"

#include "agent/AgentInterfaces.h"
#include "com/Bstr.h"
#include "com/Variant.h"
#include "engine/AgentControl.h"
#include "source/FileFrameSource.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The longest time between two ticks of a timer of this thread, from just before `work` until
// the first tick after it.
double LongestWait(const std::function<void()>& work) {
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    Clock::time_point last = Clock::now();
    Clock::duration longest{};
    bool worked = false;
    bool tickedAfter = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
        tickedAfter = worked;
    });
    ticker.start();
    last = Clock::now();
    work();
    worked = true;
    while (!tickedAfter) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return Milliseconds(longest);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string file = argc > 1 ? argv[1] : FAMILIAR_BUILD_CHARACTERS "/Genie.acs";

    Clock::time_point start = Clock::now();
    bool read = false;
    const double onThread = LongestWait([&] { read = bool(engine::LoadCharacterFile(file)); });
    const double readMs = Milliseconds(Clock::now() - start);

    engine::EngineServices services;
    services.windows = false;
    const ComPtr<IUnknown> control = engine::CreateAgentControl(services);
    ComPtr<IAgentCtlEx> agent;
    control->QueryInterface(IAgentCtlEx::iid, agent.PutVoid());
    ComPtr<IAgentCtlCharacters> characters;
    agent->get_Characters(characters.Put());
    const WideString id(u"probe");
    HRESULT loaded = E_FAIL;
    start = Clock::now();
    const double inLoad = LongestWait([&] {
        ComPtr<IAgentCtlRequest> request;
        loaded = characters->Load(
            id.Get(), OleVariant(WideString(QString::fromStdString(file).toStdU16String())).Raw(),
            request.Put());
    });
    const double loadMs = Milliseconds(Clock::now() - start);
    characters->Unload(id.Get());
    if (!read || FAILED(loaded)) {
        std::fprintf(stderr, "%s cannot be read\n", file.c_str());
        return 1;
    }
    std::printf("read on the window's thread %.0f ms, Load %.0f ms\n", readMs, loadMs);
    bench::Report("longest wait of the window's thread in Load", inLoad,
                  "the read on the window's thread", onThread, "ms", "<= 1000 ms at 100 ms a read");
    return 0;
}
