// SPDX-License-Identifier: GPL-3.0-or-later
// What a form class declares so that its definition can be bound to it by name: the fields
// that refer to its controls, the handlers its events may name, and the names a screen reader
// reads for controls that no label stands beside.
#pragma once

#include "toolkit/Component.h"

#include <QString>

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
    // The control of that name, which must exist in the definition, reads as `accessibleName`.
    void AccessibleName(const char* control, QString accessibleName) {
        accessibleNames_[control] = std::move(accessibleName);
    }

    // Null when no such member is declared.
    const TNotifyEvent* FindHandler(const std::string& name) const;
    const TCloseEvent* FindCloseHandler(const std::string& name) const;
    // The binder of a declared control, or null. It returns false when the kind does not match.
    using Binder = std::function<bool(TComponent*)>;
    const Binder* FindControl(const std::string& name) const;
    std::vector<std::string> ControlNames() const;
    const std::map<std::string, QString>& AccessibleNames() const { return accessibleNames_; }

private:
    std::map<std::string, Binder> controls_;
    std::map<std::string, TNotifyEvent> handlers_;
    std::map<std::string, TCloseEvent> closeHandlers_;
    std::map<std::string, QString> accessibleNames_;
};
