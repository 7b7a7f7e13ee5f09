#pragma once

#include <memory>

// The framework's objects (windows, controls, pictures, folder items, shells)
// are shared references: whoever holds one sees every change made through
// another holder, and an empty reference is the framework's nil.
template <class T>
using Ref = std::shared_ptr<T>;
