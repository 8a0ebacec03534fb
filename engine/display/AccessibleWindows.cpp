// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/AccessibleWindows.h"

#include "display/CharacterWindow.h"
#include "display/WordBalloon.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace engine {
namespace {

// The balloon's words as read-only text, with no caret and no selection. Where each character
// stands is not told.
class BalloonInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit BalloonInterface(WordBalloon* balloon)
        : QAccessibleWidget(balloon, QAccessible::Notification) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast must come before the pointer becomes void*: the text interface is a second
            // base, at another address than the object's start.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        // The words are the balloon's accessible name as well, which is why TellBalloonWords also
        // announces a change of name.
        return kind == QAccessible::Name ? Words() : QAccessibleWidget::text(kind);
    }

    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: 2 and 5 give the three characters at 2, 3 and 4.
        return Words().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Words().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    // -1 stands for no character at that point, in keeping with the empty rectangle above.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The range is empty and starts at the offset asked for, as there is no formatting to
    // describe.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    // Read from the widget at each call, so the answers follow the balloon with no copy to keep in
    // step. The cast holds because the constructor takes only a WordBalloon.
    QString Words() const { return static_cast<const WordBalloon*>(widget())->WordsOnShow(); }
};

// Asked only while a screen reader listens, for each object it reaches.
QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
    if (auto* balloon = dynamic_cast<WordBalloon*>(object)) {
        return new BalloonInterface(balloon);
    }
    if (auto* window = dynamic_cast<CharacterWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    // Null lets Qt go on to the other factories, so other widgets keep their usual interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibleWindows() {
    // Qt asks the factories installed last first, so this comes after the application's own.
    static const bool installed = [] {
        QAccessible::installFactory(&WindowInterface);
        return true;
    }();
    static_cast<void>(installed);
}

// Picks the smallest event that describes the change, so that a screen reader can speak just the
// new words as a speech grows. From "Hello" to "Hello you" it tells of " you" inserted at 5; the
// other way round, of " you" removed at 5. An empty text is a prefix of any other, so a first text
// is a whole insertion and a cleared one a whole removal.
void TellBalloonWords(WordBalloon& balloon, const QString& before, const QString& after) {
    const auto at = [](const QString& text) { return static_cast<int>(text.size()); };
    if (after.startsWith(before)) {
        QAccessibleTextInsertEvent inserted(&balloon, at(before), after.mid(before.size()));
        QAccessible::updateAccessibility(&inserted);
    } else if (before.startsWith(after)) {
        QAccessibleTextRemoveEvent removed(&balloon, at(after), before.mid(after.size()));
        QAccessible::updateAccessibility(&removed);
    } else {
        // A line scrolled away, or another speech began.
        QAccessibleTextUpdateEvent updated(&balloon, 0, before, after);
        QAccessible::updateAccessibility(&updated);
    }
    // Sent whichever event came before, for readers that follow the name rather than the text.
    QAccessibleEvent renamed(&balloon, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

} // namespace engine
