// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level Qt window of a TForm: it hands the close request to the form and lets the form
// fit its frame once the window manager has put one around it.
#pragma once

#include <QWidget>

class TForm;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TForm& form_;
};
