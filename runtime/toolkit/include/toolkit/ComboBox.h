// An editable drop-down box. OnChange comes when the user picks an entry (every pick, the same
// entry again included) and on every change the user makes to the text; never on changes by code.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

#include <memory>

class QComboBox;

class TComboBox : public TControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TNotifyEvent OnChange;

    TStrings& Items();
    // The picked entry; after the user edits the text, the first entry with exactly that text,
    // or -1.
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;
    void SetText(const std::string& text);

    // "text TEXT", "item-height N", "style drop-down", "drop-rows N", "sorted no"; event
    // "change".
    bool ApplySetting(const Setting& setting) override;
    bool BindEvent(const std::string& event, TNotifyEvent handler) override;

private:
    class ItemList;

    void Changed();

    QComboBox* combo_;
    std::unique_ptr<ItemList> items_;
    int itemIndex_ = -1;
};
