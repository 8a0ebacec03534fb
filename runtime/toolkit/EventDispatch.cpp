// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Application.h"
#include "toolkit/Events.h"
#include "toolkit/Exception.h"
#include "toolkit/Presenter.h"
#include "translation/Tr.h"

using translation::Filled;
using translation::Tr;

namespace {

// Runs event handlers and turns what they throw into a report to the user. DispatchEvent returns
// true only if the handler finished; the report goes through the application object, or straight
// to the presenter while there is none.
void Report(const std::exception& failure) {
    if (Application) {
        Application->ShowException(failure);
    } else {
        CurrentPresenter().ShowMessage({}, failure.what(), MessageIcon::Error);
    }
}

} // namespace

bool DispatchEvent(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        Report(failure);
    } catch (...) {
        Report(Exception(Filled(Tr("toolkit", "Unknown failure"))));
    }
    return false;
}
