// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the voices module ahead of the first Speak once the user starts typing, which is how a
// text to speak begins: a start that never speaks still never opens it, and one that does finds
// it open at the click instead of opening it then, on the user-interface thread.
#pragma once

#include <QObject>

#include <memory>

class VoiceModuleLoader;

class VoicesOnTyping final : public QObject {
public:
    // Watches the application's events until the first key press.
    explicit VoicesOnTyping(std::shared_ptr<const VoiceModuleLoader> loader);
    ~VoicesOnTyping() override;
    VoicesOnTyping(const VoicesOnTyping&) = delete;
    VoicesOnTyping& operator=(const VoicesOnTyping&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<const VoiceModuleLoader> loader_;
};
