// The Qt list behind TListBox. A press on the item already selected changes no selection, yet
// the user has picked it again; this widget says so.
#pragma once

#include <QListWidget>

class ListBoxWidget : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

signals:
    void pickedAgain();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
