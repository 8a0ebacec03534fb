// SPDX-License-Identifier: GPL-3.0-or-later
// Objects and components: a component has a name and owns the components made for it, which it
// destroys in the reverse order of their making.
#pragma once

#include "toolkit/Events.h"

#include <memory>
#include <string>
#include <vector>

class Setting;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr) : owner_(owner) {}
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Takes ownership of `component` and returns it.
    TComponent* InsertComponent(std::unique_ptr<TComponent> component);
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index).get(); }
    // The owned component of that name, or null.
    TComponent* FindComponent(const std::string& name) const;
    // Destroys the owned components, the last made first.
    void DestroyComponents();

    // One setting of a window definition; false when this kind has no such setting.
    virtual bool ApplySetting(const Setting& setting);
    // Binds `handler` to the event of that name; false when this kind has no such event.
    virtual bool BindEvent(const std::string& event, TNotifyEvent handler);
    // Called once the whole definition has been read.
    virtual void Loaded() {}

private:
    TComponent* owner_;
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};
