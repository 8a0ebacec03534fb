#include "ListBoxWidget.h"

#include <QMouseEvent>

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    const QList<QListWidgetItem*> before = selectedItems();
    QListWidget::mousePressEvent(event);
    QListWidgetItem* pressed = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed && before == selectedItems() &&
        pressed->isSelected()) {
        emit pickedAgain();
    }
}
