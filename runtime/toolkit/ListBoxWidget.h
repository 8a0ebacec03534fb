// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt list behind TListBox, made to behave as a single-selection list box: the user moves the
// one selected item with a left click or the keyboard but cannot unselect it (Ctrl+click,
// Ctrl+Space, a click below the items), and the other mouse buttons select nothing. A left click,
// with Ctrl or without, on the item already selected changes no selection, yet the user has
// picked it again; this widget says so.
#pragma once

#include <QListWidget>

class ListBoxWidget : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

signals:
    void pickedAgain();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
