// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ComboBox.h"

#include "FixedRowHeight.h"
#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"
#include "translation/Tr.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <functional>

using translation::Filled;
using translation::Tr;

namespace {

// Says when a key moves the highlight of the open drop-down list. The key goes on to the list,
// which moves the highlight its own way; the mouse moves it too, but only a key makes that a pick.
class HighlightKeys : public QObject {
public:
    HighlightKeys(QAbstractItemView* view, std::function<void(int)> moved)
        : QObject(view), view_(view), moved_(std::move(moved)) {
        // A filter installed later is asked first, so this one sees the key before the filters
        // already on the view.
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The key sent below comes back through this filter; forwarding_ lets that second pass
        // through to the view instead of recursing.
        if (event->type() != QEvent::KeyPress || forwarding_) {
            return false;
        }
        // The row is -1 when nothing is highlighted, so the first move onto row 0 also counts as a
        // change.
        const int before = view_->currentIndex().row();
        forwarding_ = true;
        QCoreApplication::sendEvent(view_, event);
        forwarding_ = false;
        const QModelIndex after = view_->currentIndex();
        if (after.isValid() && after.row() != before) {
            moved_(after.row());
        }
        // The view has already had the key through sendEvent; returning false would deliver it
        // twice.
        return true;
    }

private:
    QAbstractItemView* view_;
    std::function<void(int)> moved_;
    bool forwarding_ = false;
};

} // namespace

// Entries added by code leave the edit field's text and the picked entry as they were; Qt
// would pick the first entry added.
class TComboBox::ItemList : public TStrings {
public:
    ItemList(QComboBox* combo, int& itemIndex) : combo_(combo), itemIndex_(itemIndex) {}

    void Clear() override {
        const QSignalBlocker quiet(combo_);
        // Clearing the combo box empties the edit field too, so the text is kept and put back.
        const QString text = combo_->currentText();
        combo_->clear();
        combo_->setEditText(text);
        itemIndex_ = -1;
    }
    int Add(const std::string& entry) override {
        const QSignalBlocker quiet(combo_);
        const QString text = combo_->currentText();
        combo_->addItem(ToQString(entry));
        // The pick goes back first and the text second, because setting the index overwrites the
        // edit field with that entry's text.
        combo_->setCurrentIndex(itemIndex_);
        combo_->setEditText(text);
        return combo_->count() - 1;
    }
    int Count() const override { return combo_->count(); }

protected:
    std::string Get(int index) const override { return FromQString(combo_->itemText(index)); }

private:
    QComboBox* combo_;
    int& itemIndex_;
};

TComboBox::TComboBox(TComponent* owner)
    : TControl(owner, new QComboBox), combo_(static_cast<QComboBox*>(Widget())),
      items_(std::make_unique<ItemList>(combo_, itemIndex_)) {
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
    combo_->setMaxVisibleItems(8);
    // When an edit ends (Enter, the focus leaving) Qt picks the first entry with the edited
    // text; here the text never picks an entry.
    QObject::disconnect(combo_->lineEdit(), &QLineEdit::returnPressed, combo_, nullptr);
    QObject::disconnect(combo_->lineEdit(), &QLineEdit::editingFinished, combo_, nullptr);
    const auto picked = [this](int index) {
        itemIndex_ = index;
        Changed();
    };
    QObject::connect(combo_, &QComboBox::activated, picked);
    new HighlightKeys(combo_->view(), [this, picked](int row) {
        combo_->setCurrentIndex(row);
        picked(row);
    });
    // Text the user edited stands for no entry, even when it reads as one.
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, [this] {
        itemIndex_ = -1;
        Changed();
    });
}

TComboBox::~TComboBox() {
    delete unseenLabel_.data();
}

TStrings& TComboBox::Items() {
    return *items_;
}

int TComboBox::ItemIndex() const {
    return itemIndex_;
}

void TComboBox::SetItemIndex(int index) {
    const QSignalBlocker quiet(combo_);
    // An index outside the list means no pick: with three entries 0 to 2 are kept, while 3 or -5
    // gives -1.
    itemIndex_ = index >= 0 && index < combo_->count() ? index : -1;
    combo_->setCurrentIndex(itemIndex_);
}

std::string TComboBox::Text() const {
    return FromQString(combo_->currentText());
}

// Only the text changes; itemIndex_ stays, even when the new text equals another entry.
void TComboBox::SetText(const std::string& text) {
    const QSignalBlocker quiet(combo_);
    combo_->setEditText(ToQString(text));
}

void TComboBox::SetAccessibleName(const QString& name) {
    TControl::SetAccessibleName(name);
    combo_->lineEdit()->setAccessibleName(name);
    // Qt looks for a box's labels among the widgets beside it; an & would make a shortcut.
    if (!unseenLabel_) {
        unseenLabel_ = new QLabel(combo_->parentWidget());
        unseenLabel_->setTextFormat(Qt::PlainText);
        unseenLabel_->hide();
        unseenLabel_->setBuddy(combo_);
    }
    unseenLabel_->setText(QString(name).replace(u'&', QStringLiteral("&&")));
}

void TComboBox::Changed() {
    if (OnChange) {
        DispatchEvent([this] { OnChange(this); });
    }
}

bool TComboBox::ApplySetting(const Setting& setting) {
    const std::string& key = setting.Key();
    if (key == "text") {
        setting.ExpectCount(1);
        combo_->setEditText(QString::fromUtf8(setting.String(0)));
    } else if (key == "item-height") {
        setting.ExpectCount(1);
        combo_->setItemDelegate(new FixedRowHeight(setting.Pixels(0), combo_));
    } else if (key == "style") {
        setting.ExpectCount(1);
        if (setting.Word(0) != "drop-down") {
            setting.Fail(Filled(Tr("toolkit", "a combo box is always editable (drop-down)")));
        }
    } else if (key == "drop-rows") {
        setting.ExpectCount(1);
        const int rows = setting.Integer(0);
        if (rows < 1) {
            setting.Fail(Filled(Tr("toolkit", "the number of rows of the list must be positive")));
        }
        combo_->setMaxVisibleItems(rows);
    } else if (key == "sorted") {
        setting.ExpectCount(1);
        if (setting.Boolean(0)) {
            setting.Fail(Filled(Tr("toolkit", "a combo box does not sort its entries")));
        }
    } else {
        return TControl::ApplySetting(setting);
    }
    return true;
}

bool TComboBox::BindEvent(const std::string& event, TNotifyEvent handler) {
    if (event != "change") {
        return false;
    }
    OnChange = std::move(handler);
    return true;
}
