#include "toolkit/ComboBox.h"

#include "FixedRowHeight.h"
#include "toolkit/CodePage.h"
#include "toolkit/WindowDefinition.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Enter in the edit field picks nothing: only the user's pick or edit is a change.
class EnterIgnored : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Entries added by code leave the edit field's text and the picked entry as they were; Qt
// would pick the first entry added.
class TComboBox::ItemList : public TStrings {
public:
    ItemList(QComboBox* combo, int& itemIndex) : combo_(combo), itemIndex_(itemIndex) {}

    void Clear() override {
        const QSignalBlocker quiet(combo_);
        const QString text = combo_->currentText();
        combo_->clear();
        combo_->setEditText(text);
        itemIndex_ = -1;
    }
    int Add(const std::string& entry) override {
        const QSignalBlocker quiet(combo_);
        const QString text = combo_->currentText();
        combo_->addItem(ToQString(entry));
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
    combo_->lineEdit()->installEventFilter(new EnterIgnored(combo_));
    QObject::connect(combo_, &QComboBox::activated, [this](int index) {
        itemIndex_ = index;
        Changed();
    });
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        itemIndex_ = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        Changed();
    });
}

TComboBox::~TComboBox() = default;

TStrings& TComboBox::Items() {
    return *items_;
}

int TComboBox::ItemIndex() const {
    return itemIndex_;
}

void TComboBox::SetItemIndex(int index) {
    const QSignalBlocker quiet(combo_);
    itemIndex_ = index >= 0 && index < combo_->count() ? index : -1;
    combo_->setCurrentIndex(itemIndex_);
}

std::string TComboBox::Text() const {
    return FromQString(combo_->currentText());
}

void TComboBox::SetText(const std::string& text) {
    const QSignalBlocker quiet(combo_);
    combo_->setEditText(ToQString(text));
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
            setting.Fail("поле со списком бывает только редактируемым (drop-down)");
        }
    } else if (key == "drop-rows") {
        setting.ExpectCount(1);
        const int rows = setting.Integer(0);
        if (rows < 1) {
            setting.Fail("число строк списка должно быть положительным");
        }
        combo_->setMaxVisibleItems(rows);
    } else if (key == "sorted") {
        setting.ExpectCount(1);
        if (setting.Boolean(0)) {
            setting.Fail("поле со списком не сортирует свои строки");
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
