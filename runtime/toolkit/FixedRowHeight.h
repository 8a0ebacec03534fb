// SPDX-License-Identifier: GPL-3.0-or-later
// An item delegate that gives every row the same height, as the definition's item height says.
#pragma once

#include <QStyledItemDelegate>

class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};
