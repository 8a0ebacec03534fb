// The floor that start-up and memory are measured against: a bare Qt window of the main
// window's size. It prints "painted" on its first paint and quits, or, with --stay, keeps
// running so that its idle CPU and memory can be read from outside.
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
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    BareWindow window(stay);
    window.setWindowTitle("BareWindow");
    window.resize(442, 312);
    window.show();
    return application.exec();
}
