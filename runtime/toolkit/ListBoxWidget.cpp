// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListBoxWidget.h"

#include <QMouseEvent>

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // Qt answers a press with nothing under it, or a Ctrl+press on the selected item, by
    // clearing the selection; here the selected item stays.
    if (!index.isValid() || selectionModel()->isSelected(index)) {
        return QItemSelectionModel::NoUpdate;
    }
    return QListWidget::selectionCommand(index, event);
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QList<QListWidgetItem*> before = selectedItems();
    QListWidget::mousePressEvent(event);
    QListWidgetItem* pressed = itemAt(event->position().toPoint());
    // Ctrl makes no difference: a single selection has nothing to add the item to.
    if (pressed && before == selectedItems() && pressed->isSelected()) {
        emit pickedAgain();
    }
}

void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}
