// SPDX-License-Identifier: GPL-3.0-or-later
// A single-selection list box. OnClick comes on every change of the selection by the user, with
// the mouse or the keyboard, and on a click on the item already selected; never when code fills,
// empties or selects.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

#include <memory>

class ListBoxWidget;

class TListBox : public TControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TNotifyEvent OnClick;

    TStrings& Items();
    // The selected item's index, or -1.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int pixels);

    // "item-height N", "selection single", "sorted no"; event "click".
    bool ApplySetting(const Setting& setting) override;
    bool BindEvent(const std::string& event, TNotifyEvent handler) override;

private:
    class ItemList;

    ListBoxWidget* list_;
    std::unique_ptr<ItemList> items_;
};
