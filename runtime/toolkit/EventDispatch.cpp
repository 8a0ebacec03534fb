#include "Application.h"
#include "Events.h"
#include "Exception.h"

bool DispatchEvent(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        Application->ShowException(failure);
    } catch (...) {
        Application->ShowException(Exception("Неизвестная ошибка"));
    }
    return false;
}
