// SPDX-License-Identifier: GPL-3.0-or-later
// The program's memory after it has played every animation of both shipped characters twice,
// as a user would: each name of the animation list clicked in turn, played to its end or for a
// second at most (the looping ones never end), the second character opened in the first one's
// place, then the first again. It runs `familiar`'s own start-up and prints, after each character's
// round, its resident memory and its peak, in KiB: "round N CHARACTER rss KIB hwm KIB"; then
// "done".
#include "CharacterId.h"
#include "Form1.h"
#include "Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <functional>

struct TForm1Probe {
    static void Open(const std::string& file) {
        Form1->Agent1->Unload(kCharacterId);
        Form1->LoadAndShowCharacter(file);
    }
    static bool LastRequestDone() {
        LONG status = RequestComplete;
        if (Form1->FLastRequest) {
            Form1->FLastRequest->get_Status(&status);
        }
        return status != RequestPending && status != RequestInProgress;
    }
};

namespace {

long StatusKiB(const char* key) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(static_cast<qsizetype>(std::strlen(key)))
                .trimmed()
                .split(' ')[0]
                .toLong();
        }
    }
    return -1;
}

void Run(
    int milliseconds, const std::function<bool()>& done = [] { return false; }) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && !done()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void PlayEveryAnimation() {
    for (int i = 0; i < Form1->ListBox1->Items().Count(); ++i) {
        Form1->ListBox1->SetItemIndex(i);
        Form1->ListBox1Click(nullptr);
        Run(1000, TForm1Probe::LastRequestDone);
    }
}

} // namespace

int main(int argc, char** argv) {
    Program program(argc, argv, FAMILIAR_BUILD_VOICE_MODULE);
    program.CreateMainWindow();
    Run(3000);
    int round = 0;
    QElapsedTimer roundTime;
    for (const char* file : {"Genie.acs", "Robot.acs", "Genie.acs", "Robot.acs"}) {
        roundTime.start();
        if (round > 0) {
            TForm1Probe::Open(file);
            Run(1000);
        }
        PlayEveryAnimation();
        std::printf("round %d %s rss %ld hwm %ld seconds %.1f\n", ++round, file,
                    StatusKiB("VmRSS:"), StatusKiB("VmHWM:"),
                    static_cast<double>(roundTime.elapsed()) / 1000);
        std::fflush(stdout);
    }
    std::puts("done");
    return 0;
}
