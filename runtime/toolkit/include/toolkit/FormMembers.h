// SPDX-License-Identifier: GPL-3.0-or-later
// What a form class declares so that its definition can be bound to it by name: the fields
// that refer to its controls and the handlers its events may name.
#pragma once

#include "toolkit/Component.h"

#include <functional>
#include <map>
#include <string>

class FormMembers {
public:
    // The control of that name, which must exist in the definition and be a T.
    template <class T> void Control(const char* name, T*& field) {
        controls_[name] = [&field](TComponent* component) {
            field = dynamic_cast<T*>(component);
            return field != nullptr;
        };
    }
    void Handler(const char* name, TNotifyEvent handler) { handlers_[name] = std::move(handler); }
    void CloseHandler(const char* name, TCloseEvent handler) {
        closeHandlers_[name] = std::move(handler);
    }

    // Null when no such member is declared.
    const TNotifyEvent* FindHandler(const std::string& name) const;
    const TCloseEvent* FindCloseHandler(const std::string& name) const;
    // The binder of a declared control, or null. It returns false when the kind does not match.
    using Binder = std::function<bool(TComponent*)>;
    const Binder* FindControl(const std::string& name) const;
    std::vector<std::string> ControlNames() const;

private:
    std::map<std::string, Binder> controls_;
    std::map<std::string, TNotifyEvent> handlers_;
    std::map<std::string, TCloseEvent> closeHandlers_;
};
