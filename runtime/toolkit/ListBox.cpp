// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ListBox.h"

#include "FixedRowHeight.h"
#include "ListBoxWidget.h"
#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"
#include "translation/Tr.h"

#include <QSignalBlocker>

using translation::Filled;
using translation::Tr;

// Wraps a Qt list as a control with at most one selected item. The user's choice reaches OnClick
// by two signals: one for a changed selection, and pickedAgain for a press on the item already
// selected. Filling the list or setting the index from code blocks the list's signals, so OnClick
// does not run for it.
class TListBox::ItemList : public TStrings {
public:
    explicit ItemList(QListWidget* list) : list_(list) {}

    void Clear() override {
        const QSignalBlocker quiet(list_);
        list_->clear();
    }
    int Add(const std::string& text) override {
        const QSignalBlocker quiet(list_);
        list_->addItem(ToQString(text));
        return list_->count() - 1;
    }
    int Count() const override { return list_->count(); }

protected:
    std::string Get(int index) const override { return FromQString(list_->item(index)->text()); }

private:
    QListWidget* list_;
};

TListBox::TListBox(TComponent* owner)
    : TControl(owner, new ListBoxWidget), list_(static_cast<ListBoxWidget*>(Widget())),
      items_(std::make_unique<ItemList>(list_)) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    const auto clicked = [this] {
        // Tested at each click, so a handler can be set or replaced after construction.
        if (OnClick) {
            DispatchEvent([this] { OnClick(this); });
        }
    };
    QObject::connect(list_, &QListWidget::itemSelectionChanged, clicked);
    QObject::connect(list_, &ListBoxWidget::pickedAgain, clicked);
}

TListBox::~TListBox() = default;

TStrings& TListBox::Items() {
    return *items_;
}

int TListBox::ItemIndex() const {
    // Asks for the selection and not the current row, because Qt keeps a current row even after
    // the selection is cleared.
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void TListBox::SetItemIndex(int index) {
    const QSignalBlocker quiet(list_);
    if (index >= 0 && index < list_->count()) {
        list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // Any index out of range clears the selection, so -1 from ItemIndex can be passed back.
        list_->clearSelection();
    }
}

void TListBox::SetItemHeight(int pixels) {
    // Qt's views do not own their delegate; with the list as parent it is deleted along with it.
    list_->setItemDelegate(new FixedRowHeight(pixels, list_));
    list_->setUniformItemSizes(true);
}

bool TListBox::ApplySetting(const Setting& setting) {
    const std::string& key = setting.Key();
    if (key == "item-height") {
        setting.ExpectCount(1);
        SetItemHeight(setting.Pixels(0));
    } else if (key == "selection") {
        setting.ExpectCount(1);
        // The constructor has already set single selection, so the word is only checked.
        if (setting.Word(0) != "single") {
            setting.Fail(Filled(Tr("toolkit", "a list selects one item only (single)")));
        }
    } else if (key == "sorted") {
        setting.ExpectCount(1);
        list_->setSortingEnabled(setting.Boolean(0));
    } else {
        return TControl::ApplySetting(setting);
    }
    return true;
}

bool TListBox::BindEvent(const std::string& event, TNotifyEvent handler) {
    // False makes ReadControl fail with the name of the unknown event.
    if (event != "click") {
        return false;
    }
    OnClick = std::move(handler);
    return true;
}
