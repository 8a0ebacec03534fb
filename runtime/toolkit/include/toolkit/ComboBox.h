// SPDX-License-Identifier: GPL-3.0-or-later
// An editable drop-down box. OnChange comes when the user picks an entry (with the mouse, with
// Enter in the drop-down list, the same entry again included; with the arrow keys in the open
// list or the closed box, on each move) and on every change the user makes to the text; never on
// changes by code.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;

class TComboBox : public TControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TNotifyEvent OnChange;

    TStrings& Items();
    // The entry last picked, by the user or by code, or -1; once the user edits the text, -1
    // until the next pick.
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;
    void SetText(const std::string& text);

    // "text TEXT", "item-height N", "style drop-down", "drop-rows N", "sorted no"; event
    // "change".
    bool ApplySetting(const Setting& setting) override;
    bool BindEvent(const std::string& event, TNotifyEvent handler) override;
    // The box's label and its edit field, which holds the focus with it. On Linux Qt names a
    // box by the entry it holds and what it is for by its label; where none stands beside
    // the box, a label the user does not see stands for it.
    void SetAccessibleName(const QString& name) override;

private:
    class ItemList;

    void Changed();

    QComboBox* combo_;
    QPointer<QLabel> unseenLabel_;
    std::unique_ptr<ItemList> items_;
    int itemIndex_ = -1;
};
