// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that start-up and memory are measured against: a bare Qt window of the main
// window's size. It prints "painted" on its first paint and quits, or, with --stay, keeps
// running so that its idle CPU and memory can be read from outside. With --two it also shows a
// frameless 128×128 tool window on top, as the program shows its character beside its window.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

class BareWindow final : public QWidget {
public:
    explicit BareWindow(bool stay) : stay_(stay) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (painted_) {
            return;
        }
        painted_ = true;
        std::puts("painted");
        std::fflush(stdout);
        if (!stay_) {
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

private:
    bool stay_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bool stay = false;
    bool two = false;
    for (int i = 1; i < argc; ++i) {
        stay = stay || std::strcmp(argv[i], "--stay") == 0;
        two = two || std::strcmp(argv[i], "--two") == 0;
    }
    BareWindow window(stay);
    window.setWindowTitle("BareWindow");
    window.resize(442, 312);
    window.show();
    QWidget tool(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    tool.resize(128, 128);
    if (two) {
        tool.show();
    }
    return application.exec();
}
