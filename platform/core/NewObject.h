#pragma once

#include "platform/core/Ref.h"

#include <utility>

// Objects that the framework hands out through accessors (the application,
// the windows, the menu bar) can only be made by the framework: their
// constructors take this key, which only RuntimeNewObject can make. An
// accessor that shares its class's name therefore can never be mistaken for
// a constructor call that builds a stray temporary.
class NewObjectKey {
    NewObjectKey() = default;

    template <class T, class... Args>
    friend Ref<T> RuntimeNewObject(Args&&... args);
};

template <class T, class... Args>
Ref<T> RuntimeNewObject(Args&&... args)
{
    return std::make_shared<T>(NewObjectKey{}, std::forward<Args>(args)...);
}
